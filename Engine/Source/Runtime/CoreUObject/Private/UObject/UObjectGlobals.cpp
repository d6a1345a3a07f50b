// Object creation (NewObject), unique names, lookup by name and path, loading through the asset hooks, packages.
#include "ObjectArrayPrivate.h"

#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

#include <cstring>
#include <new>

namespace UE::CoreUObject
{
	namespace
	{
		// Process-wide hooks, all null until a setter runs. Each setter simply replaces the
		// previous hook, and passing null switches that feature off. Every caller in this file
		// tests its hook for null before calling through it.
		FLoadObjectHook GLoadObjectHook = nullptr;
		FLoadPackageHook GLoadPackageHook = nullptr;
		FModifyObjectHook GModifyObjectHook = nullptr;
		FObjectCreatedHook GObjectCreatedHook = nullptr;
	}

	void SetObjectCreatedHook(FObjectCreatedHook Hook)
	{
		GObjectCreatedHook = Hook;
	}

	void NoteObjectCreated(UObject* Object)
	{
		// Only objects carrying RF_Transactional reach the creation hook. A null object or an
		// unset hook makes this call do nothing.
		if (GObjectCreatedHook && Object && Object->HasAnyFlags(RF_Transactional))
		{
			GObjectCreatedHook(Object);
		}
	}

	void SetLoadObjectHook(FLoadObjectHook Hook)
	{
		GLoadObjectHook = Hook;
	}

	void SetLoadPackageHook(FLoadPackageHook Hook)
	{
		GLoadPackageHook = Hook;
	}

	void SetModifyObjectHook(FModifyObjectHook Hook)
	{
		GModifyObjectHook = Hook;
	}

	namespace Private
	{
		// Gives other private code read access to the modify hook, which is otherwise local to
		// this file; the result may be null.
		FModifyObjectHook GetModifyObjectHook()
		{
			return GModifyObjectHook;
		}
	}
}

namespace UE::CoreUObject::Private
{
	bool IsObjectA(const UObject* Object, const UClass* Class)
	{
		// These helpers accept null: a null object is of no class, a null object has no class and
		// a null class has no default object.
		return Object && Object->IsA(Class);
	}

	const UClass* GetObjectClass(const UObject* Object)
	{
		return Object ? Object->GetClass() : nullptr;
	}

	void CastCheckFailed(const UObject* Object, const UClass* Class)
	{
		// Logged at Fatal severity; a null class prints as None.
		UE_LOG(LogUObjectGlobals, Fatal, TEXT("Cast of %s to %s failed"), *Object->GetFullName(), Class ? *Class->GetName() : TEXT("None"));
	}

	bool IsClassChildOf(const UClass* Class, const UClass* Base)
	{
		// A null class is a child of nothing.
		return Class && Class->IsChildOf(Base);
	}

	UObject* GetDefaultObjectOfClass(const UClass* Class)
	{
		return Class ? Class->GetDefaultObject() : nullptr;
	}

	void DeleteObjectMemory(UObject* Object)
	{
		// The alignment must equal the one ConstructObjectInternal allocated with, so the same
		// floor of alignof(UObject) is applied. A class whose minimum alignment is 4 is therefore
		// released with alignof(UObject), just as it was allocated.
		const UClass* Class = Object->GetClass();
		const SIZE_T Alignment = Class ? static_cast<SIZE_T>(Class->GetMinAlignment()) : alignof(UObject);
		// The destructor runs by hand because the memory came from raw operator new; the raw block
		// is released afterwards.
		Object->~UObject();
		::operator delete(static_cast<void*>(Object), std::align_val_t(Alignment < alignof(UObject) ? alignof(UObject) : Alignment));
	}

	void CopyPropertiesWithFlags(const UClass* Class, UObject* Dest, const UObject* Src, EPropertyFlags RequiredFlags, EPropertyFlags SkipFlags)
	{
		// Nothing is copied without a class, without either object, or when both pointers are the
		// same object.
		if (!Class || !Dest || !Src || Dest == Src)
		{
			return;
		}
		TArray<FProperty*> Properties;
		CollectProperties(Class, true, Properties);
		for (FProperty* Property : Properties)
		{
			// CPF_None as RequiredFlags means no requirement; otherwise a property needs at least
			// one of those flags. SkipFlags is checked afterwards and wins, so a property holding
			// both a required and a skip flag is left alone. ConstructObjectInternal passes
			// (CPF_Config, CPF_None) to copy only config values.
			if (RequiredFlags != CPF_None && !Property->HasAnyPropertyFlags(RequiredFlags))
			{
				continue;
			}
			if (Property->HasAnyPropertyFlags(SkipFlags))
			{
				continue;
			}
			Property->CopyCompleteValue_InContainer(Dest, Src);
		}
	}

	UObject* ConstructObjectInternal(const UClass* InClass, UObject* Outer, FName Name, EObjectFlags Flags, UObject* Template, bool bCopyTransientsFromClassDefaults)
	{
		UClass* Class = const_cast<UClass*>(InClass);
		// Failure is reported by logging and returning null, so every caller must handle a null
		// result.
		if (!Class || !Class->ClassConstructor)
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: no class (or the class cannot be constructed)"));
			return nullptr;
		}
		const bool bIsDefaultObject = (Flags & RF_ClassDefaultObject) != 0;
		// An abstract class may only get its class default object.
		if (Class->HasAnyClassFlags(CLASS_Abstract) && !bIsDefaultObject)
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: class %s is abstract"), *Class->GetName());
			return nullptr;
		}
		// Packages alone may stay without an outer. Any other object given no outer is placed in
		// the transient package.
		const bool bIsPackage = Class->IsChildOf(UPackage::StaticClass());
		if (!Outer && !bIsPackage)
		{
			Outer = GetTransientPackage();
		}
		// A class with ClassWithin set can only live inside an outer of that class or one of its
		// subclasses.
		if (Outer && Outer->GetClass() && Class->ClassWithin && !Outer->IsA(Class->ClassWithin))
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: %s must be created inside a %s, not %s"), *Class->GetName(), *Class->ClassWithin->GetName(), *Outer->GetFullName());
			return nullptr;
		}
		if (Name.IsNone())
		{
			// With no name given, one is generated from the class name and a counter, such as
			// Foo_0.
			Name = MakeUniqueObjectName(Outer, Class);
		}

		void* Memory = nullptr;
		const SIZE_T Size = static_cast<SIZE_T>(Class->GetPropertiesSize());
		// Alignment is at least alignof(UObject), matching what DeleteObjectMemory passes when the
		// object is freed.
		const SIZE_T Alignment = static_cast<SIZE_T>(Class->GetMinAlignment() < static_cast<int32>(alignof(UObject)) ? alignof(UObject) : Class->GetMinAlignment());

		// An object of the same name in the same outer is replaced in place, as the engine does.
		if (UObject* Existing = FindObjectInHash(Outer, Name))
		{
			// Replacement reuses the old memory, which only fits because the class, and therefore
			// Size, is the same. A class default object is never replaced. Pointers to the old
			// object afterwards point at the new one.
			if (Existing->GetClass() != Class || Existing->HasAnyFlags(RF_ClassDefaultObject))
			{
				UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject: cannot replace %s with an object of class %s"), *Existing->GetFullName(), *Class->GetName());
				return nullptr;
			}
			// The old object is fully destroyed and unregistered, and its destructor is run,
			// before its storage is zeroed and reused.
			Existing->ConditionalBeginDestroy();
			Existing->ConditionalFinishDestroy();
			UnregisterObject(Existing);
			Existing->~UObject();
			Memory = Existing;
		}
		else
		{
			// The aligned operator new here pairs with the aligned delete in DeleteObjectMemory.
			Memory = ::operator new(Size, std::align_val_t(Alignment));
		}
		// Object memory starts zeroed, as the engine allocates it.
		std::memset(Memory, 0, Size);

		UObject* Object = static_cast<UObject*>(Memory);
		{
			// The initializer pushes itself when constructed and pops itself when destroyed. As a
			// result, FObjectInitializer::Get finds it throughout ClassConstructor and
			// PostInitProperties, because this inner scope ends only after PostInitProperties.
			FObjectInitializer Initializer(Object, Class, Outer, Name, Flags, Template);
			if (bIsDefaultObject)
			{
				// The class default object is set before the constructor runs, so code that asks
				// the class for its default object during construction gets this object.
				FReflectionAccess::DefaultObject(Class) = Object;
			}
			Class->ClassConstructor(Initializer);

			// Values from the archetype: all properties of an explicit template, else the config values of the class default object.
			if (!bIsDefaultObject)
			{
				// An explicit template only counts if it is of Class, and its transient properties
				// are copied only when bCopyTransientsFromClassDefaults is set. Without such a
				// template, a config class takes just its config properties from the default
				// object.
				if (Template && Template->IsA(Class))
				{
					CopyPropertiesWithFlags(Class, Object, Template, CPF_None, bCopyTransientsFromClassDefaults ? CPF_None : CPF_Transient);
				}
				else if (Class->HasAnyClassFlags(CLASS_Config))
				{
					if (UObject* DefaultObject = Class->GetDefaultObject())
					{
						CopyPropertiesWithFlags(Class, Object, DefaultObject, CPF_Config, CPF_None);
					}
				}
			}
			// Config is loaded for the default object of a config class. For ordinary instances it
			// is loaded only when the class also has CLASS_PerObjectConfig.
			if (Class->HasAnyClassFlags(CLASS_Config) && (bIsDefaultObject || Class->HasAnyClassFlags(CLASS_PerObjectConfig)))
			{
				Object->LoadConfig();
			}
			{
				// The pending-construction mark is cleared under the object mutex, and before
				// PostInitProperties runs.
				std::lock_guard Lock(GetObjectMutex());
				if (FObjectItem* Item = FindItem(Object))
				{
					Item->Flags &= ~EInternalObjectFlags::PendingConstruction;
				}
			}
			Object->PostInitProperties();
		}
		return Object;
	}
}

using namespace UE::CoreUObject::Private;

// FObjectInitializer

FObjectInitializer::FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags, UObject* InTemplate)
	: Obj(InObj), Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags), Template(InTemplate)
{
	// Initializers form a stack. A default subobject made inside a constructor pushes its own
	// initializer above this one, and destruction pops them in reverse order, so initializers must
	// be destroyed in the order opposite to their creation.
	PushInitializer(this);
}

FObjectInitializer::~FObjectInitializer()
{
	PopInitializer(this);
}

UObject* FObjectInitializer::GetArchetype() const
{
	// An explicit template wins. A class default object has no archetype; any other object's
	// archetype is its class default object.
	if (Template)
	{
		return Template;
	}
	if ((Flags & RF_ClassDefaultObject) != 0 || !Class)
	{
		return nullptr;
	}
	return Class->GetDefaultObject();
}

FObjectInitializer& FObjectInitializer::Get()
{
	FObjectInitializer* Current = GetCurrentInitializer();
	if (!Current)
	{
		UE_LOG(LogUObjectGlobals, Fatal, TEXT("FObjectInitializer::Get() called outside of an object's construction"));
	}
	return *Current;
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const
{
	UClass* ClassToCreate = ClassToCreateByDefault ? ClassToCreateByDefault : ReturnType;
	// A subobject inherits only the RF_PropagateToSubObjects bits of its owner and is marked
	// RF_DefaultSubObject. Subobjects of a class default object or an archetype are archetypes
	// too. The outer defaults to the object under construction, and no template is used.
	EObjectFlags SubobjectFlags = (Flags & RF_PropagateToSubObjects) | RF_DefaultSubObject;
	if ((Flags & (RF_ClassDefaultObject | RF_ArchetypeObject)) != 0)
	{
		SubobjectFlags |= RF_ArchetypeObject;
	}
	if (bIsTransient)
	{
		SubobjectFlags |= RF_Transient;
	}
	return ConstructObjectInternal(ClassToCreate, InOuter ? InOuter : Obj, SubobjectFName, SubobjectFlags, nullptr, false);
}

// Creation

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	// Pending newly loaded objects are processed before any object is built.
	ProcessNewlyLoadedUObjects();
	return ConstructObjectInternal(Params.Class, Params.Outer, Params.Name, Params.SetFlags, Params.Template, Params.bCopyTransientsFromClassDefaults);
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	// The base is BaseName, else the class name, else Object.
	const FString Base = BaseName.IsNone() ? (Class ? Class->GetName() : FString(TEXT("Object"))) : BaseName.ToString();
	UClass* MutableClass = const_cast<UClass*>(Class);
	// Only names derived from the class continue from the class's ClassUnique counter; an explicit
	// BaseName restarts at 0 on each call. Example: for class Foo with ClassUnique 3 and Foo_3
	// taken, the loop tries Foo_3, then Foo_4, returns Foo_4 and stores 5.
	int32 Counter = MutableClass && BaseName.IsNone() ? MutableClass->ClassUnique : 0;
	for (;;)
	{
		const FName Candidate(*FString::Printf(TEXT("%s_%d"), *Base, Counter));
		++Counter;
		// The loop ends only on a name that has no object under Outer.
		if (!FindObjectInHash(Outer, Candidate))
		{
			if (MutableClass && BaseName.IsNone())
			{
				MutableClass->ClassUnique = Counter;
			}
			return Candidate;
		}
	}
}

// Lookup

namespace
{
	bool MatchesClass(const UObject* Object, const UClass* Class, bool bExactClass)
	{
		// A null class matches every object. Otherwise the object must have exactly that class or
		// pass IsA, depending on bExactClass.
		if (!Class)
		{
			return true;
		}
		return bExactClass ? Object->GetClass() == Class : Object->IsA(Class);
	}

	bool IsFindable(const UObject* Object)
	{
		// An object without an entry in the object array, or one marked unreachable, cannot be
		// found.
		std::lock_guard Lock(GetObjectMutex());
		FObjectItem* Item = FindItem(Object);
		return Item && (Item->Flags & EInternalObjectFlags::Unreachable) == EInternalObjectFlags::None;
	}

	// Removes a Class'...' wrapper and surrounding quotes from an object reference.
	FString NormalizeObjectPath(const TCHAR* InName)
	{
		// A null name becomes empty. Example: the text Foo'/Game/T.T' with surrounding spaces and
		// double quotes yields /Game/T.T. The opening single quote must not be the last character.
		FString Name(InName ? InName : TEXT(""));
		Name.TrimStartAndEndInline();
		if (Name.Len() >= 2 && Name[0] == TEXT('"') && Name[Name.Len() - 1] == TEXT('"'))
		{
			Name = Name.Mid(1, Name.Len() - 2);
		}
		const int32 Quote = Name.Find(TEXT("'"), ESearchCase::CaseSensitive);
		if (Quote != INDEX_NONE && Name.Len() >= 2 && Name[Name.Len() - 1] == TEXT('\'') && Quote < Name.Len() - 1)
		{
			Name = Name.Mid(Quote + 1, Name.Len() - Quote - 2);
		}
		return Name;
	}

	// Walks "A.B:C" from Outer; the first segment is looked up in Outer (a null outer means top-level objects).
	UObject* ResolveRelativePath(UObject* Outer, const FString& Path)
	{
		UObject* Current = Outer;
		int32 Start = 0;
		const int32 Length = Path.Len();
		// Both '.' and ':' separate segments, and each segment is looked up under the previous
		// result. Example: A.B:C from Outer finds A in Outer, B in A and C in B. An empty segment,
		// as in A..B or after a trailing '.', fails.
		while (Start <= Length)
		{
			int32 End = Start;
			while (End < Length && Path[End] != TEXT('.') && Path[End] != TEXT(':'))
			{
				++End;
			}
			const FString Segment = Path.Mid(Start, End - Start);
			if (Segment.IsEmpty())
			{
				return nullptr;
			}
			Current = FindObjectInHash(Current, FName(*Segment));
			if (!Current)
			{
				return nullptr;
			}
			Start = End + 1;
			if (End >= Length)
			{
				break;
			}
		}
		return Current;
	}
}

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass)
{
	// This is a single lookup of the name under InOuter with no path parsing, followed by the
	// findable and class checks.
	if (InName.IsNone())
	{
		return nullptr;
	}
	UObject* Found = FindObjectInHash(InOuter, InName);
	if (Found && IsFindable(Found) && MatchesClass(Found, Class, ExactClass))
	{
		return Found;
	}
	return nullptr;
}

UObject* StaticFindFirstObject(UClass* Class, const TCHAR* Name)
{
	ProcessNewlyLoadedUObjects();
	const FString Path = NormalizeObjectPath(Name);
	// Anything path-like goes to StaticFindObject with no outer. StaticFindObject hands back only
	// names without '.', ':' or a leading '/', so the two cannot call each other endlessly.
	if (Path.Contains(TEXT(".")) || Path.Contains(TEXT(":")) || Path.StartsWith(TEXT("/")))
	{
		return StaticFindObject(Class, nullptr, *Path);
	}
	TArray<UObject*> Candidates;
	FindObjectsByName(FName(*Path), Candidates);
	// The first findable candidate of Class wins, in the order FindObjectsByName returned them. A
	// bare name is matched with IsA.
	for (UObject* Candidate : Candidates)
	{
		if (IsFindable(Candidate) && MatchesClass(Candidate, Class, false))
		{
			return Candidate;
		}
	}
	return nullptr;
}

UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* InName, bool ExactClass)
{
	ProcessNewlyLoadedUObjects();
	const FString Name = NormalizeObjectPath(InName);
	// An empty name or the literal None finds nothing.
	if (Name.IsEmpty() || Name == TEXT("None"))
	{
		return nullptr;
	}
	UObject* Found = nullptr;
	const bool bIsPath = Name.Contains(TEXT(".")) || Name.Contains(TEXT(":"));
	if (InOuter)
	{
		// With an outer, a path is walked from that outer and a plain name is a single lookup in
		// it.
		Found = bIsPath ? ResolveRelativePath(InOuter, Name) : FindObjectInHash(InOuter, FName(*Name));
	}
	else if (bIsPath || Name.StartsWith(TEXT("/")))
	{
		// "/Package/Path.Object:Sub": the package is the part before the first '.'.
		const int32 Dot = Name.Find(TEXT("."), ESearchCase::CaseSensitive);
		// Example: /Game/Maps/Level.Level:Sub looks up the top-level package /Game/Maps/Level and
		// then walks Level:Sub from it. A path without '.' names the package itself.
		const FString PackageName = Dot == INDEX_NONE ? Name : Name.Left(Dot);
		UObject* Package = FindObjectInHash(nullptr, FName(*PackageName));
		if (Package && Dot != INDEX_NONE)
		{
			Found = ResolveRelativePath(Package, Name.Mid(Dot + 1));
		}
		else
		{
			Found = Package;
		}
	}
	else
	{
		// A bare name: the first object of that name in any package.
		return StaticFindFirstObject(Class, *Name);
	}
	if (Found && IsFindable(Found) && MatchesClass(Found, Class, ExactClass))
	{
		return Found;
	}
	return nullptr;
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, UPackageMap* Sandbox,
	bool bAllowObjectReconciliation, const FLinkerInstancingContext* InstancingContext)
{
	const FString Path = NormalizeObjectPath(Name);
	if (Path.IsEmpty() || Path == TEXT("None"))
	{
		return nullptr;
	}
	// An object that is already present is returned without calling the load hook.
	if (UObject* Found = StaticFindObject(Class, InOuter, *Path))
	{
		return Found;
	}
	// A package path without the object name refers to the asset named like the package: /Game/A/B is /Game/A/B.B.
	FString FullPath = Path;
	if (!InOuter && Path.StartsWith(TEXT("/")) && !Path.Contains(TEXT(".")))
	{
		int32 Slash = INDEX_NONE;
		Path.FindLastChar(TEXT('/'), Slash);
		// Example: /Game/A/B becomes /Game/A/B.B, which is also the path passed to the load hook.
		FullPath = Path + TEXT(".") + Path.Mid(Slash + 1);
		if (UObject* Found = StaticFindObject(Class, nullptr, *FullPath))
		{
			return Found;
		}
	}
	if (UE::CoreUObject::GLoadObjectHook)
	{
		if (UObject* Loaded = UE::CoreUObject::GLoadObjectHook(Class, InOuter, *FullPath, Filename, LoadFlags))
		{
			// A hook result of the wrong class is discarded, and the call falls through to the
			// failure warning.
			if (!Class || Loaded->IsA(Class))
			{
				return Loaded;
			}
		}
	}
	// LOAD_NoWarn or LOAD_Quiet silences the warning; the result is null either way.
	if ((LoadFlags & (LOAD_NoWarn | LOAD_Quiet)) == 0)
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find object '%s %s'"), Class ? *Class->GetName() : TEXT("Object"), *FullPath);
	}
	return nullptr;
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, UPackageMap* Sandbox)
{
	// The object is loaded as a UClass. One that does not derive from BaseClass is rejected with a
	// warning regardless of the load flags, while a null BaseClass accepts any class.
	UClass* Class = Cast<UClass>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags, Sandbox));
	if (Class && BaseClass && !Class->IsChildOf(BaseClass))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("LoadClass: %s is not a child of %s"), *Class->GetName(), *BaseClass->GetName());
		return nullptr;
	}
	return Class;
}

UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags, FArchive* InReaderOverride, const FLinkerInstancingContext* InstancingContext)
{
	// A package that is already present is returned without calling the hook.
	if (UPackage* Existing = FindPackage(InOuter, InLongPackageName))
	{
		return Existing;
	}
	if (UE::CoreUObject::GLoadPackageHook)
	{
		// When a hook is installed, its result is returned as is, including null, and the warning
		// below is not logged.
		return UE::CoreUObject::GLoadPackageHook(InOuter, InLongPackageName, LoadFlags);
	}
	if ((LoadFlags & (LOAD_NoWarn | LOAD_Quiet)) == 0)
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to load package '%s'"), InLongPackageName ? InLongPackageName : TEXT(""));
	}
	return nullptr;
}

UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter, const FName DestName, EObjectFlags FlagMask, UClass* DestClass)
{
	if (!SourceObject)
	{
		return nullptr;
	}
	UClass* Class = DestClass ? DestClass : SourceObject->GetClass();
	// The source's flags are masked by FlagMask, and the class default, archetype and root-set
	// flags are always dropped, so the copy is an ordinary object.
	const EObjectFlags Flags = SourceObject->GetFlags() & FlagMask & ~(RF_ClassDefaultObject | RF_ArchetypeObject | RF_MarkAsRootSet);
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = DestOuter;
	Params.Name = DestName;
	Params.SetFlags = Flags;
	UObject* Copy = StaticConstructObject_Internal(Params);
	if (Copy)
	{
		// All properties, transient ones included, are copied from the source. PostDuplicate then
		// runs on the finished copy.
		CopyPropertiesWithFlags(Class, Copy, SourceObject, CPF_None, CPF_None);
		Copy->PostDuplicate(false);
	}
	return Copy;
}

bool IsValid(const UObject* Test)
{
	if (!Test)
	{
		return false;
	}
	std::lock_guard Lock(GetObjectMutex());
	FObjectItem* Item = FindItem(Test);
	// Null, unregistered, garbage or unreachable objects are not valid.
	return Item && (Item->Flags & (EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable)) == EInternalObjectFlags::None;
}

bool UObjectInitialized()
{
	return true;
}

// Packages

UPackage* GetTransientPackage()
{
	static UPackage* TransientPackage = nullptr;
	// The package is built once, on first use. A null outer is allowed here because the class is a
	// package, so construction does not re-enter this function. Adding it to the root keeps it
	// alive for the rest of the process.
	if (!TransientPackage)
	{
		EnsureIntrinsicClasses();
		TransientPackage = static_cast<UPackage*>(ConstructObjectInternal(UPackage::StaticClass(), nullptr, FName(TEXT("/Engine/Transient")), RF_Public | RF_Transient, nullptr, false));
		TransientPackage->AddToRoot();
	}
	return TransientPackage;
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	// A null or empty name finds nothing.
	if (!PackageName || !*PackageName)
	{
		return nullptr;
	}
	// Looks up the exact name under InOuter, restricted to packages.
	return Cast<UPackage>(StaticFindObjectFast(UPackage::StaticClass(), InOuter, FName(PackageName)));
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	FString Name = PackageName ? FString(PackageName) : FString();
	if (Name.IsEmpty())
	{
		// Untitled names share one counter across calls and skip names already taken, for example
		// /Temp/Untitled_0 and then /Temp/Untitled_1.
		static int32 UntitledCounter = 0;
		do
		{
			Name = FString::Printf(TEXT("/Temp/Untitled_%d"), UntitledCounter++);
		} while (FindPackage(nullptr, *Name));
	}
	// An existing package is returned unchanged and does not get PKG_NewlyCreated.
	if (UPackage* Existing = FindPackage(nullptr, *Name))
	{
		return Existing;
	}
	FStaticConstructObjectParameters Params(UPackage::StaticClass());
	Params.Name = FName(*Name);
	Params.SetFlags = RF_Public;
	UPackage* Package = static_cast<UPackage*>(StaticConstructObject_Internal(Params));
	if (Package)
	{
		Package->SetPackageFlags(PKG_NewlyCreated);
	}
	return Package;
}

namespace UE::CoreUObject::Private
{
	UPackage* GetOrCreateScriptPackage(const TCHAR* PackageName)
	{
		EnsureIntrinsicClasses();
		// Any object already registered at that top-level name is returned as the package.
		if (UObject* Existing = FindObjectInHash(nullptr, FName(PackageName)))
		{
			return static_cast<UPackage*>(Existing);
		}
		// New script packages are standalone, native, flagged PKG_CompiledIn and added to the
		// root.
		UPackage* Package = static_cast<UPackage*>(ConstructObjectInternal(UPackage::StaticClass(), nullptr, FName(PackageName), RF_Public | RF_Standalone | RF_MarkAsNative, nullptr, false));
		Package->SetPackageFlags(PKG_CompiledIn);
		Package->AddToRoot();
		return Package;
	}
}
