// Object creation, lookup, loading and garbage collection: NewObject, FindObject, LoadObject, GetDefault, CollectGarbage.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Misc/AssertionMacros.h"

class UObject;
template <typename T>
struct TObjectPtr;
class UClass;
class UPackage;
class FReferenceCollector;
class FOutputDevice;
class FArchive;
class FObjectInstancingGraph;
class FLinkerInstancingContext;
class FProperty;
class UPackageMap;

/** The state of an object under construction; NewObject makes one, constructors may read it through Get(). */
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags, UObject* InTemplate);
	~FObjectInitializer();

	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	FORCEINLINE UObject* GetObj() const { return Obj; }
	FORCEINLINE UClass* GetClass() const { return Class; }
	/** The object whose values the new object starts from: the template given to NewObject, else the class default object. */
	UObject* GetArchetype() const;

	/** The initializer of the innermost object under construction on this thread. */
	static FObjectInitializer& Get();

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, bool bTransient = false) const
	{
		UClass* ReturnType = TReturnType::StaticClass();
		return static_cast<TReturnType*>(CreateDefaultSubobject(InOuter, SubobjectName, ReturnType, ReturnType, true, bTransient));
	}
	UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired = true, bool bIsTransient = false) const;

private:
	friend struct FObjectInitializerAccess;
	UObject* Obj = nullptr;
	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags Flags = RF_NoFlags;
	UObject* Template = nullptr;

public:
	// Stand-in accessors used by the object system while it sets the object up.
	UE_STANDIN_ONLY UObject* GetOuterForConstruction() const { return Outer; }
	UE_STANDIN_ONLY FName GetNameForConstruction() const { return Name; }
	UE_STANDIN_ONLY EObjectFlags GetFlagsForConstruction() const { return Flags; }
	UE_STANDIN_ONLY UObject* GetTemplate() const { return Template; }
};

/** Everything StaticConstructObject_Internal needs. */
struct FStaticConstructObjectParameters
{
	const UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	EInternalObjectFlags InternalSetFlags = EInternalObjectFlags::None;
	bool bCopyTransientsFromClassDefaults = false;
	bool bAssumeTemplateIsArchetype = false;
	UObject* Template = nullptr;
	FObjectInstancingGraph* InstanceGraph = nullptr;
	UPackage* ExternalPackage = nullptr;

	explicit FStaticConstructObjectParameters(const UClass* InClass)
		: Class(InClass)
	{
	}
};

/** Creates an object: NewObject goes through here. Returns null (and logs) for an abstract class or a bad outer. */
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

/** Creates an object of class T (or of Class, a subclass of T). A null outer means the transient package. */
template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr,
	bool bCopyTransientsFromClassDefaults = false, FObjectInstancingGraph* InInstanceGraph = nullptr, UPackage* InExternalPackage = nullptr)
{
	if (Class == nullptr)
	{
		Class = T::StaticClass();
	}
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	Params.bCopyTransientsFromClassDefaults = bCopyTransientsFromClassDefaults;
	Params.InstanceGraph = InInstanceGraph;
	Params.ExternalPackage = InExternalPackage;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass());
}

template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr, bool bCopyTransientsFromClassDefaults = false,
	FObjectInstancingGraph* InInstanceGraph = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass(), Name, Flags, Template, bCopyTransientsFromClassDefaults, InInstanceGraph);
}

/** A name not used by any object of Outer: BaseName (or the class name) followed by _N. */
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

/** Finds an object by name in Outer, or by path ("/Script/Module.Class", "/Game/Pkg.Asset:Sub") when Outer is null. */
COREUOBJECT_API UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass = false);
COREUOBJECT_API UObject* StaticFindFirstObject(UClass* Class, const TCHAR* Name);

template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, ExactClass));
}

template <class T>
T* FindObject(UObject* Outer, const FString& Name, bool ExactClass = false)
{
	return FindObject<T>(Outer, *Name, ExactClass);
}

template <class T>
T* FindObjectFast(UObject* Outer, FName Name, bool ExactClass = false)
{
	return static_cast<T*>(StaticFindObjectFast(T::StaticClass(), Outer, Name, ExactClass));
}

template <class T>
T* FindFirstObject(const TCHAR* Name)
{
	return static_cast<T*>(StaticFindFirstObject(T::StaticClass(), Name));
}

template <class T>
T* FindObjectChecked(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	T* Result = FindObject<T>(Outer, Name, ExactClass);
	check(Result != nullptr);
	return Result;
}

/** Finds the object, else asks the asset system (the loader hook) to load it. Logs a warning when it fails, unless LOAD_NoWarn. */
COREUOBJECT_API UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
	UPackageMap* Sandbox = nullptr, bool bAllowObjectReconciliation = true, const FLinkerInstancingContext* InstancingContext = nullptr);
COREUOBJECT_API UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
	UPackageMap* Sandbox = nullptr);
COREUOBJECT_API UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags, FArchive* InReaderOverride = nullptr,
	const FLinkerInstancingContext* InstancingContext = nullptr);

template <class T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, UPackageMap* Sandbox = nullptr,
	const FLinkerInstancingContext* InstancingContext = nullptr)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox, true, InstancingContext));
}

template <class T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, UPackageMap* Sandbox = nullptr)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox);
}

namespace UE::CoreUObject
{
	/**
	 * Stand-in: how objects that are not in memory are loaded. The asset system installs these; without them
	 * StaticLoadObject and LoadPackage only find objects that already exist.
	 */
	using FLoadObjectHook UE_STANDIN_ONLY = UObject* (*)(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags);
	using FLoadPackageHook UE_STANDIN_ONLY = UPackage* (*)(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags);
	UE_STANDIN_ONLY COREUOBJECT_API void SetLoadObjectHook(FLoadObjectHook Hook);
	UE_STANDIN_ONLY COREUOBJECT_API void SetLoadPackageHook(FLoadPackageHook Hook);

	/** Stand-in: called by UObject::Modify so that an open transaction can record the object. */
	using FModifyObjectHook UE_STANDIN_ONLY = bool (*)(UObject* Object, bool bAlwaysMarkDirty);
	UE_STANDIN_ONLY COREUOBJECT_API void SetModifyObjectHook(FModifyObjectHook Hook);

	/** Stand-in: told of objects created inside an open transaction (spawned actors), so that undo can remove them. */
	using FObjectCreatedHook UE_STANDIN_ONLY = void (*)(UObject* Object);
	UE_STANDIN_ONLY COREUOBJECT_API void SetObjectCreatedHook(FObjectCreatedHook Hook);
	/** Passes a newly created transactional object to the created-object hook, if one is set. */
	UE_STANDIN_ONLY COREUOBJECT_API void NoteObjectCreated(UObject* Object);
}

namespace UE::CoreUObject::Private
{
	COREUOBJECT_API UObject* GetDefaultObjectOfClass(const UClass* Class);
}

/** The class default object of T. */
template <class T>
const T* GetDefault()
{
	return static_cast<const T*>(UE::CoreUObject::Private::GetDefaultObjectOfClass(T::StaticClass()));
}

template <class T>
const T* GetDefault(UClass* Class)
{
	return static_cast<const T*>(UE::CoreUObject::Private::GetDefaultObjectOfClass(Class));
}

template <class T>
T* GetMutableDefault()
{
	return static_cast<T*>(UE::CoreUObject::Private::GetDefaultObjectOfClass(T::StaticClass()));
}

template <class T>
T* GetMutableDefault(UClass* Class)
{
	return static_cast<T*>(UE::CoreUObject::Private::GetDefaultObjectOfClass(Class));
}

/** A copy of SourceObject (all reflected properties) under Outer. */
COREUOBJECT_API UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter, const FName DestName = NAME_None, EObjectFlags FlagMask = RF_AllFlags,
	UClass* DestClass = nullptr);

template <class T>
T* DuplicateObject(const T* SourceObject, UObject* Outer, const FName Name = NAME_None)
{
	return SourceObject ? static_cast<T*>(StaticDuplicateObject(SourceObject, Outer, Name)) : nullptr;
}

/**
 * Mark and sweep: keeps rooted objects, objects with KeepFlags or RF_Standalone, class default objects, reflection
 * objects, objects reported by FGCObjects, and everything reachable from them through reflected object references and
 * outers. Everything else gets BeginDestroy and FinishDestroy and is deleted; weak pointers to it become null.
 */
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags = RF_NoFlags, bool bPerformFullPurge = true);
COREUOBJECT_API bool IsGarbageCollecting();

/** True for a live object that is not marked as garbage. */
COREUOBJECT_API bool IsValid(const UObject* Test);

COREUOBJECT_API UPackage* GetTransientPackage();
/** Finds or creates the package with this long name ("/Game/Folder/Name"). */
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);

/** Makes the classes, structs and enums of newly loaded libraries known and creates their default objects. */
COREUOBJECT_API void ProcessNewlyLoadedUObjects(FName Package = NAME_None, bool bCanProcessNewlyLoadedObjects = true);

/** Whether the object system is up (always, once CoreUObject is loaded). */
COREUOBJECT_API bool UObjectInitialized();

/** Receives the object references that the garbage collector follows; a reference set to null is dropped. */
class COREUOBJECT_API FReferenceCollector
{
public:
	virtual ~FReferenceCollector() = default;

	/** Handles one reference; the collector may clear it (references to objects marked as garbage). */
	virtual void HandleObjectReference(UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) = 0;

	template <class UObjectType>
	void AddReferencedObject(UObjectType*& Object, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		HandleObjectReference(*reinterpret_cast<UObject**>(const_cast<std::remove_const_t<UObjectType>**>(&Object)), ReferencingObject, ReferencingProperty);
	}

	template <class UObjectType>
	void AddReferencedObject(TObjectPtr<UObjectType>& Object, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		HandleObjectReference(*reinterpret_cast<UObject**>(&Object), ReferencingObject, ReferencingProperty);
	}

	template <class UObjectType>
	void AddStableReference(UObjectType** Object)
	{
		AddReferencedObject(*Object);
	}

	template <class UObjectType>
	void AddReferencedObjects(TArray<UObjectType*>& ObjectArray, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (UObjectType*& Object : ObjectArray)
		{
			AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
		}
	}

	template <class UObjectType>
	void AddReferencedObjects(TArray<TObjectPtr<UObjectType>>& ObjectArray, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (TObjectPtr<UObjectType>& Object : ObjectArray)
		{
			AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
		}
	}

	template <class UObjectType>
	void AddReferencedObjects(TSet<UObjectType*>& ObjectSet, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (UObjectType* Object : ObjectSet)
		{
			// Set elements are keys: they are kept alive but never cleared in place.
			UObjectType* Copy = Object;
			AddReferencedObject(Copy, ReferencingObject, ReferencingProperty);
		}
	}

	template <class KeyType, class UObjectType>
	void AddReferencedObjects(TMap<KeyType, UObjectType*>& Map, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (auto& Pair : Map)
		{
			AddReferencedObject(Pair.Value, ReferencingObject, ReferencingProperty);
		}
	}

	template <class KeyType, class UObjectType>
	void AddReferencedObjects(TMap<KeyType, TObjectPtr<UObjectType>>& Map, const UObject* ReferencingObject = nullptr, const FProperty* ReferencingProperty = nullptr)
	{
		for (auto& Pair : Map)
		{
			AddReferencedObject(Pair.Value, ReferencingObject, ReferencingProperty);
		}
	}
};

struct FPropertyChangedEvent;

/** Object-system events of the editor. */
struct COREUOBJECT_API FCoreUObjectDelegates
{
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnObjectModified, UObject*);
	/** Broadcast by UObject::Modify. */
	static FOnObjectModified OnObjectModified;

	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnObjectPropertyChanged, UObject*, FPropertyChangedEvent&);
	/** Broadcast by UObject::PostEditChangeProperty (and so by PostEditChange). */
	static FOnObjectPropertyChanged OnObjectPropertyChanged;
};
