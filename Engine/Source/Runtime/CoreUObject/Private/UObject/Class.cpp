// Reflection objects (UField, UStruct, UScriptStruct, UClass, UEnum, UFunction), their registration from generated code,
// the intrinsic classes of CoreUObject and the processing of newly loaded types.
#include "FieldMetaDataText.h"
#include "ObjectArrayPrivate.h"

#include "Misc/ConfigCacheIni.h"
#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/UObjectIterator.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

#include <new>

using namespace UE::CoreUObject::Private;

namespace
{
	// A function-local static gives GetMetaData a string that stays valid for as long as callers
	// hold the returned reference, even when no key was found.
	const FString& EmptyString()
	{
		static const FString Empty;
		return Empty;
	}

	// Intrinsic classes of CoreUObject, created together on first use.
	enum class EIntrinsic : int32
	{
		Object,
		Field,
		Struct,
		ScriptStruct,
		Class,
		Enum,
		Function,
		Package,
		Count
	};

	// Filled once by CreateIntrinsicClasses; every StaticClass of the intrinsic types reads from
	// here through GetIntrinsicClass.
	UClass* GIntrinsicClasses[static_cast<int32>(EIntrinsic::Count)] = {};
	// Set before creation starts, so any StaticClass call made while the classes are being built
	// does not start a second creation.
	bool GIntrinsicsReady = false;

	// Serves as the ClassConstructor of the intrinsic classes: it runs T's default constructor in
	// memory that the object system has already allocated for X's object.
	template <typename T>
	void PlacementConstruct(const FObjectInitializer& X)
	{
		::new (static_cast<void*>(X.GetObj())) T();
	}

	// Allocates and constructs an object of a reflection class while the class objects themselves may not exist yet.
	template <typename T>
	T* ConstructBootstrapObject(UClass* Class, UObject* Outer, const TCHAR* Name, EObjectFlags Flags)
	{
		// The alignment is never below that of UObject, so even a smaller type gets memory that
		// suits the object base.
		void* Memory = ::operator new(sizeof(T), std::align_val_t(alignof(T) < alignof(UObject) ? alignof(UObject) : alignof(T)));
		// The initializer is built over the raw memory before the constructor runs, with a null
		// class allowed because UClass may not exist yet.
		FObjectInitializer Initializer(static_cast<UObject*>(Memory), Class, Outer, FName(Name), Flags, nullptr);
		T* Object = ::new (Memory) T();
		// The object table is shared, so the lookup and flag change happen under the object mutex;
		// an object with no table entry is returned unchanged.
		std::lock_guard Lock(GetObjectMutex());
		if (FObjectItem* Item = FindItem(Object))
		{
			Item->Flags &= ~EInternalObjectFlags::PendingConstruction;
		}
		return Object;
	}

	// One row per intrinsic class; Super holds Count when there is no super class, and Size and
	// Alignment become the class's struct size.
	struct FIntrinsicInfo
	{
		const TCHAR* Name;
		EIntrinsic Super;
		uint32 Size;
		uint32 Alignment;
		UClass::ClassConstructorType Constructor;
		EClassFlags Flags;
	};

	// Runs once through EnsureIntrinsicClasses; the classes get their own class, super, size and
	// flags only after every class object exists, because each one needs the Class class and often
	// another class as super.
	void CreateIntrinsicClasses()
	{
		const EObjectFlags ClassFlags = RF_Public | RF_Standalone | RF_Transient | RF_MarkAsNative;
		const FIntrinsicInfo Infos[] = {
			{ TEXT("Object"), EIntrinsic::Count, sizeof(UObject), alignof(UObject), &UObject::__DefaultConstructor, CLASS_Abstract },
			{ TEXT("Field"), EIntrinsic::Object, sizeof(UField), alignof(UField), &PlacementConstruct<UField>, CLASS_Abstract },
			{ TEXT("Struct"), EIntrinsic::Field, sizeof(UStruct), alignof(UStruct), &PlacementConstruct<UStruct>, CLASS_None },
			{ TEXT("ScriptStruct"), EIntrinsic::Struct, sizeof(UScriptStruct), alignof(UScriptStruct), &PlacementConstruct<UScriptStruct>, CLASS_None },
			{ TEXT("Class"), EIntrinsic::Struct, sizeof(UClass), alignof(UClass), &PlacementConstruct<UClass>, CLASS_None },
			{ TEXT("Enum"), EIntrinsic::Field, sizeof(UEnum), alignof(UEnum), &PlacementConstruct<UEnum>, CLASS_None },
			{ TEXT("Function"), EIntrinsic::Struct, sizeof(UFunction), alignof(UFunction), &PlacementConstruct<UFunction>, CLASS_None },
			{ TEXT("Package"), EIntrinsic::Object, sizeof(UPackage), alignof(UPackage), &PlacementConstruct<UPackage>, CLASS_None },
		};

		// The package and the class objects are made before UClass and UPackage exist; their class is set afterwards.
		UPackage* Package = ConstructBootstrapObject<UPackage>(nullptr, nullptr, TEXT("/Script/CoreUObject"), RF_Public | RF_Standalone | RF_MarkAsNative);
		// The package's class and the class objects' class are set in the loops below, once the
		// Package and Class entries exist.
		for (int32 Index = 0; Index < static_cast<int32>(EIntrinsic::Count); ++Index)
		{
			GIntrinsicClasses[Index] = ConstructBootstrapObject<UClass>(nullptr, Package, Infos[Index].Name, ClassFlags);
		}
		UClass* ClassClass = GIntrinsicClasses[static_cast<int32>(EIntrinsic::Class)];
		// The bootstrap package was made with a null class; it gets the Package intrinsic here.
		FObjectBaseAccess::SetClass(Package, GIntrinsicClasses[static_cast<int32>(EIntrinsic::Package)]);
		for (int32 Index = 0; Index < static_cast<int32>(EIntrinsic::Count); ++Index)
		{
			UClass* Class = GIntrinsicClasses[Index];
			const FIntrinsicInfo& Info = Infos[Index];
			// Every intrinsic, Class itself included, gets Class as its class, so
			// UClass::StaticClass()->GetClass() returns the same object.
			FObjectBaseAccess::SetClass(Class, ClassClass);
			FReflectionAccess::SetStructSize(Class, static_cast<int32>(Info.Size), static_cast<int32>(Info.Alignment));
			Class->ClassConstructor = Info.Constructor;
			Class->ClassAddReferencedObjects = &UObject::AddReferencedObjects;
			// CLASS_Intrinsic and CLASS_Constructed are added on top of the per-row flags, so
			// Object and Field keep CLASS_Abstract next to them.
			Class->ClassFlags = Info.Flags | CLASS_Native | CLASS_RequiredAPI | CLASS_Intrinsic | CLASS_Constructed;
			// Only Object has Count as super, so it alone is left without a super class; e.g.
			// Class gets Struct, which gets Field, which gets Object.
			if (Info.Super != EIntrinsic::Count)
			{
				Class->SetSuperStruct(GIntrinsicClasses[static_cast<int32>(Info.Super)]);
			}
			Class->SetMetaData(TEXT("ModuleRelativePath"), TEXT("Public/UObject/Object.h"));
		}
		Package->SetPackageFlags(PKG_CompiledIn);
		// Rooting the package keeps it and, through it, the intrinsic classes from being
		// collected.
		Package->AddToRoot();
		// Default objects are not made here; they are queued so the next
		// ProcessNewlyLoadedUObjects creates them, in Object-first array order.
		for (UClass* Class : GIntrinsicClasses)
		{
			AddClassPendingDefaultObject(Class);
		}
	}

	// The first StaticClass call of any intrinsic type is what builds all of them.
	UClass* GetIntrinsicClass(EIntrinsic Which)
	{
		EnsureIntrinsicClasses();
		return GIntrinsicClasses[static_cast<int32>(Which)];
	}

	// Types of libraries loaded since the last ProcessNewlyLoadedUObjects.
	struct FPendingRegistrations
	{
		std::vector<UClass* (*)()> Classes;
		std::vector<UScriptStruct* (*)()> Structs;
		std::vector<UEnum* (*)()> Enums;
		std::vector<UClass*> ClassesPendingDefaultObject;
		// Marks a running ProcessNewlyLoadedUObjects, so a nested call returns at once and leaves
		// the queued work to the running loop.
		bool bProcessing = false;
	};

	FPendingRegistrations& Pending()
	{
		// Allocated on first call and not deleted, so registrars built during static
		// initialization in any translation unit find it ready regardless of initialization order.
		static FPendingRegistrations* Instance = new FPendingRegistrations();
		return *Instance;
	}

	// Newly loaded modules make their types known right away, before the module starts.
	struct FProcessOnModuleLoad
	{
		FProcessOnModuleLoad()
		{
			FModuleManager::Get().OnModulesChanged().AddLambda([](FName, EModuleChangeReason Reason)
			{
				if (Reason == EModuleChangeReason::ModuleLoaded)
				{
					ProcessNewlyLoadedUObjects();
				}
			});
		}
	} GProcessOnModuleLoad;
}

namespace UE::CoreUObject::Private
{
	// Idempotent: only the first call creates the classes, and later calls do nothing.
	void EnsureIntrinsicClasses()
	{
		if (!GIntrinsicsReady)
		{
			GIntrinsicsReady = true;
			CreateIntrinsicClasses();
		}
	}

	void AddClassPendingDefaultObject(UClass* Class)
	{
		Pending().ClassesPendingDefaultObject.push_back(Class);
	}

	// The function goes into both the ordered own list and the name map; a second function with
	// the same name replaces the first in the map but stays in the list.
	void FReflectionAccess::AddFunction(UClass* Class, UFunction* Function)
	{
		Class->OwnFunctions.Add(Function);
		Class->FuncMap.Add(Function->GetFName(), Function);
	}

	// The struct's own properties come first, then each super's, so derived members precede base
	// members in Out; with bIncludeSuper false only the struct itself is read.
	void CollectProperties(const UStruct* Struct, bool bIncludeSuper, TArray<FProperty*>& Out)
	{
		for (const UStruct* Current = Struct; Current; Current = bIncludeSuper ? Current->GetSuperStruct() : nullptr)
		{
			for (FProperty* Property : Current->GetOwnProperties())
			{
				Out.Add(Property);
			}
		}
	}

	// Only UClass links in the chain contribute, since own functions are kept on classes; plain
	// structs in the chain are passed over.
	void CollectFunctions(const UStruct* Struct, bool bIncludeSuper, TArray<UFunction*>& Out)
	{
		for (const UStruct* Current = Struct; Current; Current = bIncludeSuper ? Current->GetSuperStruct() : nullptr)
		{
			if (const UClass* Class = Cast<UClass>(const_cast<UStruct*>(Current)))
			{
				for (UFunction* Function : Class->GetOwnFunctions())
				{
					Out.Add(Function);
				}
			}
		}
	}

	// Called by generated getters: a non-null OutClass means the class was already built and is
	// returned unchanged, so the getters can be called any number of times.
	void ConstructClass(UClass*& OutClass, const FClassParams& Params)
	{
		if (OutClass)
		{
			return;
		}
		UPackage* Package = GetOrCreateScriptPackage(Params.PackageName);
		UClass* Class = static_cast<UClass*>(ConstructObjectInternal(UClass::StaticClass(), Package, FName(Params.Name), RF_Public | RF_Standalone | RF_Transient | RF_MarkAsNative, nullptr, false));
		// OutClass is set before the super getter and Construct run, so a getter re-entered
		// through them sees the class and returns instead of building it twice.
		OutClass = Class;
		FReflectionAccess::SetStructSize(Class, static_cast<int32>(Params.Size), static_cast<int32>(Params.Alignment));
		Class->ClassConstructor = Params.ClassConstructor;
		Class->ClassAddReferencedObjects = Params.AddReferencedObjects ? Params.AddReferencedObjects : &UObject::AddReferencedObjects;
		UClass* Super = Params.SuperClassGetter ? Params.SuperClassGetter() : nullptr;
		// A super getter that returns the class itself is treated as no super, so the class never
		// becomes its own parent.
		if (Super == Class)
		{
			Super = nullptr;
		}
		Class->SetSuperStruct(Super);
		EClassFlags Flags = Params.ClassFlags | CLASS_Constructed;
		if (Super)
		{
			// Only the CLASS_ScriptInherit flags of the super are carried over, along with its
			// ClassWithin.
			Flags |= Super->ClassFlags & (CLASS_ScriptInherit);
			Class->ClassWithin = Super->ClassWithin;
		}
		// Cleared flags are removed last, so they can also strip flags that were just inherited
		// from the super.
		Flags &= ~Params.ClearedFlags;
		Class->ClassFlags = Flags;
		// An explicit config name wins; otherwise the super's is used, and a class with neither
		// keeps its default.
		if (Params.ConfigName)
		{
			Class->ClassConfigName = FName(Params.ConfigName);
		}
		else if (Super)
		{
			Class->ClassConfigName = Super->ClassConfigName;
		}
		if (Params.Construct)
		{
			Params.Construct(Class);
		}
		// The default object is queued rather than built, since it may need types that later
		// getters of the same batch create.
		AddClassPendingDefaultObject(Class);
	}

	// Same idempotent pattern as ConstructClass: OutStruct is published before the super getter
	// and Construct run.
	void ConstructScriptStruct(UScriptStruct*& OutStruct, const FStructParams& Params)
	{
		if (OutStruct)
		{
			return;
		}
		UPackage* Package = GetOrCreateScriptPackage(Params.PackageName);
		UScriptStruct* Struct = static_cast<UScriptStruct*>(ConstructObjectInternal(UScriptStruct::StaticClass(), Package, FName(Params.Name), RF_Public | RF_Standalone | RF_Transient | RF_MarkAsNative, nullptr, false));
		OutStruct = Struct;
		UScriptStruct::ICppStructOps* Ops = Params.CppStructOpsGetter ? Params.CppStructOpsGetter() : nullptr;
		FReflectionAccess::SetCppStructOps(Struct, Ops);
		// Size and alignment come only from the C++ struct ops; without ops the struct keeps
		// whatever size it has.
		if (Ops)
		{
			FReflectionAccess::SetStructSize(Struct, Ops->GetSize(), Ops->GetAlignment());
		}
		// The flags are assigned, not merged, so any earlier struct flag is replaced by
		// STRUCT_Native.
		Struct->StructFlags = STRUCT_Native;
		if (Params.SuperGetter)
		{
			Struct->SetSuperStruct(Params.SuperGetter());
		}
		if (Params.Construct)
		{
			Params.Construct(Struct);
		}
	}

	void ConstructEnum(UEnum*& OutEnum, const FEnumParams& Params)
	{
		if (OutEnum)
		{
			return;
		}
		UPackage* Package = GetOrCreateScriptPackage(Params.PackageName);
		UEnum* Enum = static_cast<UEnum*>(ConstructObjectInternal(UEnum::StaticClass(), Package, FName(Params.Name), RF_Public | RF_Standalone | RF_Transient | RF_MarkAsNative, nullptr, false));
		OutEnum = Enum;
		TArray<TPair<FName, int64>> Names;
		// Enumerators with a null name are skipped, so Names can be shorter than NumEnumerators
		// and indices shift; e.g. three entries with the middle name null give indices 0 and 1.
		for (int32 Index = 0; Index < Params.NumEnumerators; ++Index)
		{
			if (Params.Enumerators[Index].Name)
			{
				Names.Emplace(FName(Params.Enumerators[Index].Name), Params.Enumerators[Index].Value);
			}
		}
		// Without an explicit C++ type name the enum's own name stands in.
		Enum->CppType = Params.CppType ? FString(Params.CppType) : FString(Params.Name);
		Enum->SetEnums(Names, Params.CppForm);
		if (Params.Construct)
		{
			Params.Construct(Enum);
		}
	}

	UFunction* ConstructFunction(UClass* Outer, const FFunctionParams& Params)
	{
		UFunction* Function = static_cast<UFunction*>(ConstructObjectInternal(UFunction::StaticClass(), Outer, FName(Params.Name), RF_Public | RF_Transient | RF_MarkAsNative, nullptr, false));
		Function->FunctionFlags = Params.FunctionFlags;
		Function->ParmsSize = static_cast<uint16>(Params.ParmsSize);
		// An alignment of zero is taken as 1; the size is both the struct size and ParmsSize.
		FReflectionAccess::SetStructSize(Function, static_cast<int32>(Params.ParmsSize), static_cast<int32>(Params.ParmsAlignment ? Params.ParmsAlignment : 1));
		Function->SetNativeFunc(Params.NativeFunc);
		// Parameter count and return offset are read after Construct, the step that can add the
		// function's properties.
		if (Params.Construct)
		{
			Params.Construct(Function);
		}
		int32 NumParms = 0;
		for (FProperty* Property : Function->GetOwnProperties())
		{
			// Only CPF_Parm properties are counted; if several carry CPF_ReturnParm, the last
			// one's offset is kept.
			if (Property->HasAnyPropertyFlags(CPF_Parm))
			{
				++NumParms;
			}
			if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				Function->ReturnValueOffset = static_cast<uint16>(Property->GetOffset_ForUFunction());
			}
		}
		// Stored as uint8, so the count is kept modulo 256.
		Function->NumParms = static_cast<uint8>(NumParms);
		// The function is reachable by name only after this registration on its outer class.
		FReflectionAccess::AddFunction(Outer, Function);
		return Function;
	}

	// Only queues the getters; they run later in ProcessNewlyLoadedUObjects, in the order
	// registrars added them.
	FCompiledInRegistrar::FCompiledInRegistrar(const TCHAR* PackageName, UClass* (*const* Classes)(), int32 NumClasses, UScriptStruct* (*const* Structs)(), int32 NumStructs,
		UEnum* (*const* Enums)(), int32 NumEnums)
	{
		FPendingRegistrations& P = Pending();
		for (int32 Index = 0; Index < NumEnums; ++Index)
		{
			P.Enums.push_back(Enums[Index]);
		}
		for (int32 Index = 0; Index < NumStructs; ++Index)
		{
			P.Structs.push_back(Structs[Index]);
		}
		for (int32 Index = 0; Index < NumClasses; ++Index)
		{
			P.Classes.push_back(Classes[Index]);
		}
	}
}

// Drains the queues in batches: enums, then structs, then classes, then default objects; getters
// run in one batch can queue more work, which the loop picks up in the next pass.
void ProcessNewlyLoadedUObjects(FName Package, bool bCanProcessNewlyLoadedObjects)
{
	FPendingRegistrations& P = Pending();
	// A nested call, e.g. from a module loaded by a getter, returns here and its work is handled
	// by the outer loop.
	if (P.bProcessing || !bCanProcessNewlyLoadedObjects)
	{
		return;
	}
	// Nothing to do: intrinsics exist and every queue is empty.
	if (GIntrinsicsReady && P.Enums.empty() && P.Structs.empty() && P.Classes.empty() && P.ClassesPendingDefaultObject.empty())
	{
		return;
	}
	P.bProcessing = true;
	// Intrinsics are made first so that the getters can construct objects of the reflection
	// classes.
	EnsureIntrinsicClasses();
	while (!P.Enums.empty() || !P.Structs.empty() || !P.Classes.empty() || !P.ClassesPendingDefaultObject.empty())
	{
		std::vector<UEnum* (*)()> Enums;
		std::vector<UScriptStruct* (*)()> Structs;
		std::vector<UClass* (*)()> Classes;
		// Swapping into locals empties the shared queues, so anything queued while these getters
		// run goes into fresh vectors and is handled by the next pass instead of being lost.
		Enums.swap(P.Enums);
		Structs.swap(P.Structs);
		Classes.swap(P.Classes);
		for (auto Getter : Enums)
		{
			Getter();
		}
		for (auto Getter : Structs)
		{
			Getter();
		}
		for (auto Getter : Classes)
		{
			Getter();
		}
		// Default objects after all types of the batch exist (a super class's first).
		std::vector<UClass*> NeedDefaults;
		// The queue is swapped out as well, so default objects queued during these
		// GetDefaultObject calls are made in the next pass.
		NeedDefaults.swap(P.ClassesPendingDefaultObject);
		for (UClass* Class : NeedDefaults)
		{
			Class->GetDefaultObject();
		}
	}
	P.bProcessing = false;
}

// UField

void UField::__DefaultConstructor(const FObjectInitializer& X)
{
	PlacementConstruct<UField>(X);
}

UClass* UField::StaticClass()
{
	return GetIntrinsicClass(EIntrinsic::Field);
}

// The walk starts at the field itself, so a UClass returns itself; otherwise the nearest class
// among its outers is returned, or null if there is none.
UClass* UField::GetOwnerClass() const
{
	for (const UObject* Object = this; Object; Object = Object->GetOuter())
	{
		if (const UClass* Class = Cast<UClass>(const_cast<UObject*>(Object)))
		{
			return const_cast<UClass*>(Class);
		}
	}
	return nullptr;
}

// Same outer walk as GetOwnerClass, but any UStruct matches, so a UFunction returns itself.
UStruct* UField::GetOwnerStruct() const
{
	for (const UObject* Object = this; Object; Object = Object->GetOuter())
	{
		if (const UStruct* Struct = Cast<UStruct>(const_cast<UObject*>(Object)))
		{
			return const_cast<UStruct*>(Struct);
		}
	}
	return nullptr;
}

#if WITH_EDITORONLY_DATA
bool UField::HasMetaData(const FName& Key) const
{
	return MetaDataMap.Contains(Key);
}

const FString& UField::GetMetaData(const FName& Key) const
{
	const FString* Found = MetaDataMap.Find(Key);
	// A missing key yields the shared empty string, never a dangling reference.
	return Found ? *Found : EmptyString();
}

const FString* UField::FindMetaData(const FName& Key) const
{
	return MetaDataMap.Find(Key);
}

void UField::SetMetaData(const FName& Key, const FString& InValue)
{
	// Add replaces an existing value with the same key.
	MetaDataMap.Add(Key, InValue);
}

void UField::RemoveMetaData(const TCHAR* Key)
{
	MetaDataMap.Remove(FName(Key));
}

bool UField::GetBoolMetaData(const TCHAR* Key) const
{
	// Only the text "true" in any case counts; a missing key reads as an empty string and so as
	// false.
	return GetMetaData(Key).Equals(TEXT("true"), ESearchCase::IgnoreCase);
}

FText UField::GetDisplayNameText() const
{
	return UE::CoreUObject::Private::GetDisplayNameTextFromMetaData(*this);
}

FText UField::GetToolTipText(bool bShortTooltip) const
{
	return UE::CoreUObject::Private::GetToolTipTextFromMetaData(*this, bShortTooltip);
}
#endif

// UStruct

void UStruct::__DefaultConstructor(const FObjectInitializer& X)
{
	PlacementConstruct<UStruct>(X);
}

UClass* UStruct::StaticClass()
{
	return GetIntrinsicClass(EIntrinsic::Struct);
}

// The struct owns its own properties and deletes them; properties of super structs are left to
// their owners.
UStruct::~UStruct()
{
	for (FProperty* Property : OwnProperties)
	{
		delete Property;
	}
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	if (!SomeBase)
	{
		return false;
	}
	for (const UStruct* Current = this; Current; Current = Current->GetSuperStruct())
	{
		if (Current == SomeBase)
		{
			return true;
		}
	}
	return false;
}

// The property is linked after the last own property through Next; the first one becomes
// ChildProperties, so the chain keeps the order of addition.
void UStruct::AddCppProperty(FProperty* Property)
{
	if (!OwnProperties.IsEmpty())
	{
		OwnProperties.Last()->Next = Property;
	}
	else
	{
		ChildProperties = Property;
	}
	OwnProperties.Add(Property);
}

// Own properties are searched before the super's, so a derived member hides a base member of the
// same name.
FProperty* UStruct::FindPropertyByName(FName InName) const
{
	for (const UStruct* Current = this; Current; Current = Current->GetSuperStruct())
	{
		for (FProperty* Property : Current->OwnProperties)
		{
			if (Property->GetFName() == InName)
			{
				return Property;
			}
		}
	}
	return nullptr;
}

// Initializes ArrayDim consecutive elements spaced PropertiesSize apart; e.g. with PropertiesSize
// 16 and ArrayDim 3 the elements start at offsets 0, 16 and 32.
void UStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	TArray<FProperty*> Properties;
	CollectProperties(this, true, Properties);
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* Element = static_cast<uint8*>(Dest) + static_cast<SIZE_T>(Index) * PropertiesSize;
		for (FProperty* Property : Properties)
		{
			Property->InitializeValue_InContainer(Element);
		}
	}
}

// Mirrors InitializeStruct with the same element stride and property set, calling each property's
// destroy instead.
void UStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	TArray<FProperty*> Properties;
	CollectProperties(this, true, Properties);
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* Element = static_cast<uint8*>(Dest) + static_cast<SIZE_T>(Index) * PropertiesSize;
		for (FProperty* Property : Properties)
		{
			Property->DestroyValue_InContainer(Element);
		}
	}
}

// Writes the form "(A=1,B=2)": properties that ShouldPort rejects are left out without leaving a
// stray comma, and values are written delimited.
void UStruct::ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope) const
{
	TArray<FProperty*> Properties;
	CollectProperties(this, true, Properties);
	ValueStr += TEXT("(");
	bool bFirst = true;
	for (FProperty* Property : Properties)
	{
		if (!Property->ShouldPort(PortFlags))
		{
			continue;
		}
		if (!bFirst)
		{
			ValueStr += TEXT(",");
		}
		bFirst = false;
		ValueStr += Property->GetName();
		ValueStr += TEXT("=");
		Property->ExportTextItem_InContainer(ValueStr, Value, Defaults ? Property->ContainerPtrToValuePtr<void>(Defaults) : nullptr, OwnerObject, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

// Reads the form written by ExportText and returns the position after the closing parenthesis, or
// null on malformed input such as a missing "(" or "=" or an unexpected end.
const TCHAR* UStruct::ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer != TEXT('('))
	{
		return nullptr;
	}
	++Buffer;
	for (;;)
	{
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer == TEXT(')'))
		{
			return Buffer + 1;
		}
		if (*Buffer == 0)
		{
			return nullptr;
		}
		FString Name;
		const TCHAR* AfterName = ReadToken(Buffer, Name);
		if (!AfterName)
		{
			return nullptr;
		}
		Buffer = SkipWhitespace(AfterName);
		if (*Buffer != TEXT('='))
		{
			return nullptr;
		}
		Buffer = SkipWhitespace(Buffer + 1);
		FProperty* Property = FindPropertyByName(FName(*Name));
		const TCHAR* AfterValue = nullptr;
		if (Property)
		{
			AfterValue = Property->ImportText_InContainer(Buffer, Value, OwnerObject, PortFlags | PPF_Delimited, ErrorText);
		}
		if (!AfterValue)
		{
			// Unknown member or unreadable value: skip it, as the engine does, and go on with the next member.
			UE_LOG(LogProperty, Warning, TEXT("ImportText (%s): cannot read member '%s'"), *GetName(), *Name);
			AfterValue = SkipValue(Buffer);
		}
		Buffer = SkipWhitespace(AfterValue);
		// After each member there must be a comma or the closing parenthesis; a trailing comma
		// before ")" is accepted.
		if (*Buffer == TEXT(','))
		{
			++Buffer;
		}
		else if (*Buffer != TEXT(')'))
		{
			return nullptr;
		}
	}
}

// UScriptStruct

void UScriptStruct::__DefaultConstructor(const FObjectInitializer& X)
{
	PlacementConstruct<UScriptStruct>(X);
}

UClass* UScriptStruct::StaticClass()
{
	return GetIntrinsicClass(EIntrinsic::ScriptStruct);
}

// With C++ struct ops the native constructor builds each element; without them the generic
// per-property path of UStruct is used.
void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	if (!CppStructOps)
	{
		UStruct::InitializeStruct(Dest, ArrayDim);
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CppStructOps->Construct(static_cast<uint8*>(Dest) + static_cast<SIZE_T>(Index) * PropertiesSize);
	}
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	if (!CppStructOps)
	{
		UStruct::DestroyStruct(Dest, ArrayDim);
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CppStructOps->Destruct(static_cast<uint8*>(Dest) + static_cast<SIZE_T>(Index) * PropertiesSize);
	}
}

// With ops the whole array is copied in one call; otherwise each element is copied member by
// member at the same offset in source and destination.
void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
	if (CppStructOps)
	{
		CppStructOps->Copy(Dest, Src, ArrayDim);
		return;
	}
	TArray<FProperty*> Properties;
	CollectProperties(this, true, Properties);
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		const SIZE_T Offset = static_cast<SIZE_T>(Index) * PropertiesSize;
		for (FProperty* Property : Properties)
		{
			Property->CopyCompleteValue_InContainer(static_cast<uint8*>(Dest) + Offset, static_cast<const uint8*>(Src) + Offset);
		}
	}
}

// Destroying before initializing returns every element to its default state without leaking what
// it held.
void UScriptStruct::ClearScriptStruct(void* Dest, int32 ArrayDim) const
{
	DestroyStruct(Dest, ArrayDim);
	InitializeStruct(Dest, ArrayDim);
}

// Equal only if every property, the supers' included, is identical; a struct with no properties
// always compares equal.
bool UScriptStruct::CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const
{
	TArray<FProperty*> Properties;
	CollectProperties(this, true, Properties);
	for (FProperty* Property : Properties)
	{
		if (!Property->Identical_InContainer(A, B, 0, PortFlags))
		{
			return false;
		}
	}
	return true;
}

// UClass

void UClass::__DefaultConstructor(const FObjectInitializer& X)
{
	PlacementConstruct<UClass>(X);
}

UClass* UClass::StaticClass()
{
	return GetIntrinsicClass(EIntrinsic::Class);
}

// The super's default object is made first so the subclass's can be built on top of it; the check
// is repeated because that step can already create this class's default object.
UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	if (!ClassDefaultObject && bCreateIfNeeded)
	{
		if (UClass* Super = GetSuperClass())
		{
			Super->GetDefaultObject();
		}
		if (!ClassDefaultObject)
		{
			UObject* Outer = GetOuter();
			// The default object is named "Default__" plus the class name, e.g.
			// "Default__MyActor", inside the class's outer.
			const FName Name(*(FString(TEXT("Default__")) + GetName()));
			ConstructObjectInternal(this, Outer, Name, RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject, nullptr, false);
		}
	}
	// With bCreateIfNeeded false this returns the current value, which can be null.
	return ClassDefaultObject;
}

UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper) const
{
	// Each class checks only its own map; with ExcludeSuper the loop stops after this class.
	for (const UClass* Current = this; Current; Current = IncludeSuper == EIncludeSuperFlag::IncludeSuper ? Current->GetSuperClass() : nullptr)
	{
		if (UFunction* const* Found = Current->FuncMap.Find(InName))
		{
			return *Found;
		}
	}
	return nullptr;
}

// The map key is given separately, so a function can be reachable under a name other than its own.
void UClass::AddFunctionToFunctionMap(UFunction* Function, FName FuncName)
{
	FuncMap.Add(FuncName, Function);
}

// A config name that matches a known short name, ignoring case, maps to that global ini path, but
// only once the path is set; e.g. "Game" returns GGameIni when it is not empty.
FString UClass::GetConfigName() const
{
	const FString Name = ClassConfigName.ToString();
	struct FKnownIni
	{
		const TCHAR* Name;
		const FString* Path;
	};
	const FKnownIni Known[] = {
		{ TEXT("Engine"), &GEngineIni },
		{ TEXT("Editor"), &GEditorIni },
		{ TEXT("Game"), &GGameIni },
		{ TEXT("Input"), &GInputIni },
		{ TEXT("EditorPerProjectUserSettings"), &GEditorPerProjectIni },
		{ TEXT("EditorSettings"), &GEditorSettingsIni },
		{ TEXT("EditorKeyBindings"), &GEditorKeyBindingsIni },
		{ TEXT("EditorLayout"), &GEditorLayoutIni },
		{ TEXT("GameUserSettings"), &GGameUserSettingsIni },
		{ TEXT("Scalability"), &GScalabilityIni },
		{ TEXT("Hardware"), &GHardwareIni },
	};
	for (const FKnownIni& Entry : Known)
	{
		if (Name.Equals(Entry.Name, ESearchCase::IgnoreCase) && !Entry.Path->IsEmpty())
		{
			return *Entry.Path;
		}
	}
	// The config system also knows its files by their short names.
	return Name;
}

// "A" when the class or any ancestor is Actor in /Script/Engine, otherwise "U".
const TCHAR* UClass::GetPrefixCPP() const
{
	for (const UClass* Current = this; Current; Current = Current->GetSuperClass())
	{
		if (Current->GetFName() == FName(TEXT("Actor")) && Current->GetOuter() && Current->GetOuter()->GetFName() == FName(TEXT("/Script/Engine")))
		{
			return TEXT("A");
		}
	}
	return TEXT("U");
}

// UEnum

void UEnum::__DefaultConstructor(const FObjectInitializer& X)
{
	PlacementConstruct<UEnum>(X);
}

UClass* UEnum::StaticClass()
{
	return GetIntrinsicClass(EIntrinsic::Enum);
}

// If no name already ends in "_MAX", one is added with the largest value plus one; e.g. values 0,
// 1 and 5 add a max of 6, and an empty list adds a max of 0.
bool UEnum::SetEnums(TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing)
{
	Names = InNames;
	CppForm = InCppForm;
	if (bAddMaxKeyIfMissing && !ContainsExistingMax())
	{
		int64 MaxValue = -1;
		for (const TPair<FName, int64>& Entry : Names)
		{
			MaxValue = Entry.Value > MaxValue ? Entry.Value : MaxValue;
		}
		// Regular enums use the shared prefix, e.g. "EColor_MAX"; other forms use
		// "Name::Name_MAX".
		const FString MaxName = (CppForm == ECppForm::Regular ? GenerateEnumPrefix() : GetName() + TEXT("::") + GetName()) + TEXT("_MAX");
		Names.Emplace(FName(*MaxName), MaxValue + 1);
	}
	return true;
}

bool UEnum::ContainsExistingMax() const
{
	// The check is case-sensitive, so a name ending in "_Max" does not count.
	const FString Suffix = TEXT("_MAX");
	for (const TPair<FName, int64>& Entry : Names)
	{
		if (Entry.Key.ToString().EndsWith(Suffix, ESearchCase::CaseSensitive))
		{
			return true;
		}
	}
	return false;
}

// Takes the longest common prefix of all names and cuts it at its last underscore; e.g.
// "EColor_Red" and "EColor_Green" share "EColor_", giving "EColor".
FString UEnum::GenerateEnumPrefix() const
{
	if (Names.IsEmpty())
	{
		return GetName();
	}
	FString Prefix = Names[0].Key.ToString();
	for (int32 Index = 1; Index < Names.Num() && !Prefix.IsEmpty(); ++Index)
	{
		const FString Name = Names[Index].Key.ToString();
		int32 Common = 0;
		while (Common < Prefix.Len() && Common < Name.Len() && Prefix[Common] == Name[Common])
		{
			++Common;
		}
		Prefix = Prefix.Left(Common);
	}
	int32 Underscore = INDEX_NONE;
	// A prefix without an underscore, or with one only at position 0, is discarded, and the enum's
	// name is used instead.
	if (Prefix.FindLastChar(TEXT('_'), Underscore) && Underscore > 0)
	{
		Prefix = Prefix.Left(Underscore);
	}
	else
	{
		Prefix.Empty();
	}
	return Prefix.IsEmpty() ? GetName() : Prefix;
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : FName();
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	// An invalid index returns INDEX_NONE widened to int64.
	return Names.IsValidIndex(Index) ? Names[Index].Value : static_cast<int64>(INDEX_NONE);
}

// Drops everything up to the first "::", so "EFoo::Bar" gives "Bar" and an unscoped name is
// returned whole.
FString UEnum::GetNameStringByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index))
	{
		return FString();
	}
	const FString Name = Names[Index].Key.ToString();
	const int32 Scope = Name.Find(TEXT("::"), ESearchCase::CaseSensitive);
	return Scope == INDEX_NONE ? Name : Name.Mid(Scope + 2);
}

int32 UEnum::GetIndexByValue(int64 InValue) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Value == InValue)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 InValue) const
{
	return GetNameByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
	return GetNameStringByIndex(GetIndexByValue(InValue));
}

// A name matches on the full name or on the short form of both sides, ignoring case; e.g.
// "EFoo::Bar" and "bar" both find the entry "EFoo::Bar".
int32 UEnum::GetIndexByNameString(const FString& SearchString) const
{
	FString ShortSearch = SearchString;
	const int32 Scope = SearchString.Find(TEXT("::"), ESearchCase::CaseSensitive);
	if (Scope != INDEX_NONE)
	{
		ShortSearch = SearchString.Mid(Scope + 2);
	}
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Key.ToString().Equals(SearchString, ESearchCase::IgnoreCase) || GetNameStringByIndex(Index).Equals(ShortSearch, ESearchCase::IgnoreCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int32 UEnum::GetIndexByName(const FName InName) const
{
	return GetIndexByNameString(InName.ToString());
}

int64 UEnum::GetValueByName(const FName InName) const
{
	return GetValueByIndex(GetIndexByName(InName));
}

int64 UEnum::GetValueByNameString(const FString& SearchString) const
{
	return GetValueByIndex(GetIndexByNameString(SearchString));
}

// Starts at zero, so an enum whose values are all negative, or that has none, reports 0.
int64 UEnum::GetMaxEnumValue() const
{
	int64 MaxValue = 0;
	for (const TPair<FName, int64>& Entry : Names)
	{
		MaxValue = Entry.Value > MaxValue ? Entry.Value : MaxValue;
	}
	return MaxValue;
}

FText UEnum::GetDisplayNameTextByIndex(int32 NameIndex) const
{
#if WITH_EDITORONLY_DATA
	// A per-entry DisplayName is used when present; otherwise the short entry name is shown.
	if (HasMetaData(TEXT("DisplayName"), NameIndex))
	{
		return FText::FromString(GetMetaData(TEXT("DisplayName"), NameIndex));
	}
#endif
	return FText::FromString(GetNameStringByIndex(NameIndex));
}

FText UEnum::GetDisplayNameTextByValue(int64 Value) const
{
	const int32 Index = GetIndexByValue(Value);
	// An unknown value gives empty text rather than a name.
	return Index == INDEX_NONE ? FText::GetEmpty() : GetDisplayNameTextByIndex(Index);
}

FText UEnum::GetToolTipTextByIndex(int32 NameIndex) const
{
#if WITH_EDITORONLY_DATA
	return FText::FromString(GetMetaData(TEXT("ToolTip"), NameIndex));
#else
	return FText::GetEmpty();
#endif
}

#if WITH_EDITORONLY_DATA
// INDEX_NONE reads the enum's own metadata; other indices use the key "ShortName.Key", e.g.
// "Bar.ToolTip" for entry "EFoo::Bar".
FString UEnum::GetMetaData(const TCHAR* Key, int32 NameIndex, bool bAllowRemap) const
{
	if (NameIndex == INDEX_NONE)
	{
		return UField::GetMetaData(Key);
	}
	return UField::GetMetaData(*(GetNameStringByIndex(NameIndex) + TEXT(".") + Key));
}

bool UEnum::HasMetaData(const TCHAR* Key, int32 NameIndex) const
{
	if (NameIndex == INDEX_NONE)
	{
		return UField::HasMetaData(Key);
	}
	return UField::HasMetaData(*(GetNameStringByIndex(NameIndex) + TEXT(".") + Key));
}

void UEnum::SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex)
{
	if (NameIndex == INDEX_NONE)
	{
		UField::SetMetaData(Key, InValue);
		return;
	}
	UField::SetMetaData(*(GetNameStringByIndex(NameIndex) + TEXT(".") + Key), InValue);
}
#endif

// UFunction

void UFunction::__DefaultConstructor(const FObjectInitializer& X)
{
	PlacementConstruct<UFunction>(X);
}

UClass* UFunction::StaticClass()
{
	return GetIntrinsicClass(EIntrinsic::Function);
}

// Only the function's own properties are searched, and the first one with CPF_ReturnParm is
// returned.
FProperty* UFunction::GetReturnProperty() const
{
	for (FProperty* Property : OwnProperties)
	{
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return Property;
		}
	}
	return nullptr;
}

UClass* UFunction::GetOuterUClass() const
{
	return Cast<UClass>(GetOuter());
}

// With no native function set the call does nothing and the result memory is left as it was.
void UFunction::Invoke(UObject* Obj, FFrame& Stack, RESULT_DECL)
{
	if (Func)
	{
		Func(Obj, Stack, RESULT_PARAM);
	}
}

// UObject and UPackage classes

UClass* UObject::StaticClass()
{
	return GetIntrinsicClass(EIntrinsic::Object);
}

UClass* UPackage::StaticClass()
{
	return GetIntrinsicClass(EIntrinsic::Package);
}

void UPackage::__DefaultConstructor(const FObjectInitializer& X)
{
	PlacementConstruct<UPackage>(X);
}

// For generated code that refers to CoreUObject's classes.
COREUOBJECT_API UClass* Z_Construct_UClass_UObject_NoRegister()
{
	return UObject::StaticClass();
}
COREUOBJECT_API UClass* Z_Construct_UClass_UClass_NoRegister()
{
	return UClass::StaticClass();
}
COREUOBJECT_API UClass* Z_Construct_UClass_UPackage_NoRegister()
{
	return UPackage::StaticClass();
}
COREUOBJECT_API UClass* Z_Construct_UClass_UScriptStruct_NoRegister()
{
	return UScriptStruct::StaticClass();
}
COREUOBJECT_API UClass* Z_Construct_UClass_UEnum_NoRegister()
{
	return UEnum::StaticClass();
}
COREUOBJECT_API UClass* Z_Construct_UClass_UFunction_NoRegister()
{
	return UFunction::StaticClass();
}
COREUOBJECT_API UClass* Z_Construct_UClass_UStruct_NoRegister()
{
	return UStruct::StaticClass();
}
COREUOBJECT_API UClass* Z_Construct_UClass_UField_NoRegister()
{
	return UField::StaticClass();
}
