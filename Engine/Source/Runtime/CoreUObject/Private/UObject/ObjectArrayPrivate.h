// Internal state of the object system: the global object array, the name hash and object construction helpers.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "UObject/Package.h"

#include <mutex>
#include <vector>

DECLARE_LOG_CATEGORY_EXTERN(LogUObjectGlobals, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogGarbage, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogClass, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogProperty, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogObj, Log, All);

namespace UE::CoreUObject::Private
{
	/** One slot of the object array. */
	struct FObjectItem
	{
		UObject* Object = nullptr;
		int32 SerialNumber = 0;
		EInternalObjectFlags Flags = EInternalObjectFlags::None;
	};

	/** Guards the object array and the name hash. */
	std::recursive_mutex& GetObjectMutex();

	/** Slots (live objects and free slots). */
	std::vector<FObjectItem>& GetObjectItems();

	/** The slot of a registered object, or null when the pointer is not a live registered object. */
	FObjectItem* FindItem(const UObjectBase* Object);

	/** Adds an object to the array and the name hash; removes it again. */
	void RegisterObject(UObjectBase* Object);
	void UnregisterObject(UObjectBase* Object);

	/** The name hash: object with Name directly inside Outer (null outer: top-level objects such as packages). */
	UObject* FindObjectInHash(const UObject* Outer, FName Name);
	/** Every live object with that name, in any outer. */
	void FindObjectsByName(FName Name, TArray<UObject*>& Out);

	/** Field access for the object system. */
	struct FObjectBaseAccess
	{
		static void SetClass(UObjectBase* Object, UClass* Class) { Object->ClassPrivate = Class; }
		static void SetFlags(UObjectBase* Object, EObjectFlags Flags) { Object->ObjectFlags = Flags; }
		static int32 GetIndex(const UObjectBase* Object) { return Object->InternalIndex; }
		static void SetIndex(UObjectBase* Object, int32 Index) { Object->InternalIndex = Index; }
		/** Changes name and outer, keeping the name hash up to date. */
		static void Rename(UObjectBase* Object, FName NewName, UObject* NewOuter);
		static void InitFromInitializer(UObjectBase* Object, const FObjectInitializer& Initializer);
		static FName GetName(const UObjectBase* Object) { return Object->NamePrivate; }
		static UObject* GetOuter(const UObjectBase* Object) { return Object->OuterPrivate; }
	};

	/** The initializer of the innermost object under construction on this thread, or null. */
	FObjectInitializer* GetCurrentInitializer();
	void PushInitializer(FObjectInitializer* Initializer);
	void PopInitializer(FObjectInitializer* Initializer);

	/** Creates an object without running the lazy registration of newly loaded types. */
	UObject* ConstructObjectInternal(const UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags, UObject* Template, bool bCopyTransientsFromClassDefaults);

	/** Deletes an object that is already unregistered: destructor and memory. */
	void DeleteObjectMemory(UObject* Object);

	/**
	 * Points every reference to a key of Replacements at its value: reflected properties and each class's own report
	 * of every live object, and the FGCObject referencers.
	 */
	void ReplaceObjectReferences(const TMap<UObject*, UObject*>& Replacements);

	/** The "/Script/<Module>" package, created and rooted on first use. */
	UPackage* GetOrCreateScriptPackage(const TCHAR* PackageName);

	/** Makes sure UObject, UClass, UPackage and the other reflection classes exist. */
	void EnsureIntrinsicClasses();

	/** Classes constructed since the last ProcessNewlyLoadedUObjects; their default objects are still to be made. */
	void AddClassPendingDefaultObject(UClass* Class);

	/** Access to reflection object internals. */
	struct FReflectionAccess
	{
		static void SetStructSize(UStruct* Struct, int32 Size, int32 Alignment)
		{
			Struct->PropertiesSize = Size;
			Struct->MinAlignment = Alignment;
		}
		static void SetCppStructOps(UScriptStruct* Struct, UScriptStruct::ICppStructOps* Ops) { Struct->CppStructOps = Ops; }
		static UObject*& DefaultObject(const UClass* Class) { return Class->ClassDefaultObject; }
		static void AddFunction(UClass* Class, UFunction* Function);
	};

	/** Copies the values of properties with any of RequiredFlags (all properties when CPF_None) from Src to Dest. */
	void CopyPropertiesWithFlags(const UClass* Class, UObject* Dest, const UObject* Src, EPropertyFlags RequiredFlags, EPropertyFlags SkipFlags);

	// Text helpers shared by the property kinds.
	const TCHAR* SkipWhitespace(const TCHAR* Buffer);
	/** Reads a name-like token (letters, digits, _ - + . : /); returns null when there is none. */
	const TCHAR* ReadToken(const TCHAR* Buffer, FString& OutToken, bool bDottedNames = false);
	/** Reads a double-quoted string with backslash escapes; returns null when Buffer is not at a quote or the quote is not closed. */
	const TCHAR* ReadQuotedString(const TCHAR* Buffer, FString& OutString);
	/** Skips one value (balanced parentheses and quoted strings) up to a ',' or ')' at its level. */
	const TCHAR* SkipValue(const TCHAR* Buffer);
	FString QuoteString(const FString& Value);
}
