// What HeaderTool's .gen.cpp files include: the reflection types and the registration functions they call.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "UObject/Package.h"
#include "UObject/Stack.h"
#include "UObject/UObjectGlobals.h"

#include <new>

namespace UE::CoreUObject::Private
{
	struct FClassParams
	{
		const TCHAR* Name;              // without the U/A prefix
		const TCHAR* PackageName;       // "/Script/<Module>"
		uint32 Size;
		uint32 Alignment;
		UClass::ClassConstructorType ClassConstructor;
		UClass* (*SuperClassGetter)();
		EClassFlags ClassFlags;         // the class's own flags; inherited ones are added at registration
		EClassFlags ClearedFlags;       // NotEditInlineNew, NonTransient, ...: removed from the inherited flags
		const TCHAR* ConfigName;        // null: the super class's
		void (*Construct)(UClass*);     // adds properties, functions and metadata
		UClass::ClassAddReferencedObjectsType AddReferencedObjects = nullptr;
	};

	struct FStructParams
	{
		const TCHAR* Name;              // without the F prefix
		const TCHAR* PackageName;
		UScriptStruct::ICppStructOps* (*CppStructOpsGetter)();
		UScriptStruct* (*SuperGetter)();
		void (*Construct)(UScriptStruct*);
	};

	struct FEnumeratorParam
	{
		const TCHAR* Name;              // "E::Name" for enum classes, "Name" for plain enums
		int64 Value;
	};

	struct FEnumParams
	{
		const TCHAR* Name;
		const TCHAR* PackageName;
		const FEnumeratorParam* Enumerators;
		int32 NumEnumerators;
		UEnum::ECppForm CppForm;
		const TCHAR* CppType;
		void (*Construct)(UEnum*);
	};

	struct FFunctionParams
	{
		const TCHAR* Name;
		EFunctionFlags FunctionFlags;
		uint32 ParmsSize;
		uint32 ParmsAlignment;
		FNativeFuncPtr NativeFunc;
		void (*Construct)(UFunction*);  // adds parameter properties and metadata
	};

	/** Creates the UClass (once: OutClass is set before its properties are built, so that types may refer to each other). */
	COREUOBJECT_API void ConstructClass(UClass*& OutClass, const FClassParams& Params);
	COREUOBJECT_API void ConstructScriptStruct(UScriptStruct*& OutStruct, const FStructParams& Params);
	COREUOBJECT_API void ConstructEnum(UEnum*& OutEnum, const FEnumParams& Params);
	COREUOBJECT_API UFunction* ConstructFunction(UClass* Outer, const FFunctionParams& Params);

	/** Records the types of one generated file; they are constructed (and class default objects created) by ProcessNewlyLoadedUObjects. */
	class COREUOBJECT_API FCompiledInRegistrar
	{
	public:
		FCompiledInRegistrar(const TCHAR* PackageName, UClass* (*const* Classes)(), int32 NumClasses, UScriptStruct* (*const* Structs)(), int32 NumStructs,
			UEnum* (*const* Enums)(), int32 NumEnums);
	};

	/** The C++ operations of a USTRUCT type. */
	template <typename T>
	class TCppStructOps final : public UScriptStruct::ICppStructOps
	{
	public:
		TCppStructOps() : ICppStructOps(static_cast<int32>(sizeof(T)), static_cast<int32>(alignof(T))) {}
		virtual void Construct(void* Dest) override { ::new (Dest) T(); }
		virtual void Destruct(void* Dest) override { static_cast<T*>(Dest)->~T(); }
		virtual bool Copy(void* Dest, const void* Src, int32 ArrayDim) override
		{
			for (int32 Index = 0; Index < ArrayDim; ++Index)
			{
				static_cast<T*>(Dest)[Index] = static_cast<const T*>(Src)[Index];
			}
			return true;
		}

		static UScriptStruct::ICppStructOps* Get()
		{
			static TCppStructOps Ops;
			return &Ops;
		}
	};
}
