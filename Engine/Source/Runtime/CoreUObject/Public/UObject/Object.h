// UObject: the base class of reflected objects: names and paths, flags, root set, reflection calls and config.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectBase.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/ObjectPtr.h"

class UFunction;
class UWorld;
class FProperty;
class FConfigCacheIni;
class FReferenceCollector;
struct FPropertyChangedEvent;

class COREUOBJECT_API UObject : public UObjectBase
{
public:
	typedef UObject ThisClass;
	typedef UObject Super;

	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }
	static void __DefaultConstructor(const FObjectInitializer& X);

	UObject();
	UObject(const FObjectInitializer& ObjectInitializer);
	virtual ~UObject() override;

	// Names and paths.
	FString GetName() const { return GetFName().ToString(); }
	/** Outer chain joined by '.', with ':' before a subobject of a top-level object: /Game/Pkg.Asset:Sub. */
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	/** Class name, a space and the path name. */
	FString GetFullName(const UObject* StopOuter = nullptr) const;
	UPackage* GetOutermost() const;
	UPackage* GetPackage() const { return GetOutermost(); }
	UObject* GetOutermostObject() const;
	UObject* GetTypedOuter(UClass* Target) const;
	template <typename T>
	T* GetTypedOuter() const
	{
		return static_cast<T*>(GetTypedOuter(T::StaticClass()));
	}
	bool IsIn(const UObject* SomeOuter) const;
	bool IsInOuter(const UObject* SomeOuter) const { return IsIn(SomeOuter); }
	bool IsInPackage(const UPackage* SomePackage) const;

	/** Changes name and/or outer. With REN_Test only checks that the rename is possible. */
	virtual bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, ERenameFlags Flags = REN_None);

	// Class checks.
	bool IsA(const UClass* SomeBase) const;
	template <typename T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}

	// Flags.
	FORCEINLINE void SetFlags(EObjectFlags NewFlags) { SetFlagsTo(GetFlags() | NewFlags); }
	FORCEINLINE void ClearFlags(EObjectFlags FlagsToClear) { SetFlagsTo(GetFlags() & ~FlagsToClear); }
	FORCEINLINE bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (GetFlags() & FlagsToCheck) != 0; }
	FORCEINLINE bool HasAllFlags(EObjectFlags FlagsToCheck) const { return (GetFlags() & FlagsToCheck) == FlagsToCheck; }
	EObjectFlags GetMaskedFlags(EObjectFlags Mask = RF_AllFlags) const { return GetFlags() & Mask; }

	// Root set: rooted objects are never collected.
	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const;

	// Garbage: an object marked as garbage is destroyed by the next CollectGarbage even when referenced; references
	// to it through reflected properties are cleared then.
	void MarkAsGarbage();
	void ClearGarbage();
	bool IsUnreachable() const;
	bool HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const;

	bool IsTemplate(EObjectFlags TemplateTypes = RF_ArchetypeObject | RF_ClassDefaultObject) const;
	/** The object this one was initialised from: its class default object. */
	UObject* GetArchetype() const;

	// Lifetime.
	virtual void PostInitProperties();
	virtual void PostLoad();
	virtual void PostRename(UObject* OldOuter, const FName OldName) {}
	virtual void PostDuplicate(bool bDuplicateForPIE) {}
	virtual void BeginDestroy();
	virtual bool IsReadyForFinishDestroy() { return true; }
	virtual void FinishDestroy();
	bool ConditionalBeginDestroy();
	bool ConditionalFinishDestroy();

#if WITH_EDITOR
	virtual void PreEditChange(FProperty* PropertyAboutToChange);
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent);
	/** Tells the object that it was edited, without naming a property. */
	void PostEditChange();
	virtual bool CanEditChange(const FProperty* InProperty) const;
	/** Called after an undo or redo restored the object's recorded state. */
	virtual void PostEditUndo() {}
#endif

	/** Records the object in the current transaction (if any) and marks its package dirty. */
	virtual bool Modify(bool bAlwaysMarkDirty = true);
	bool MarkPackageDirty() const;

	virtual UWorld* GetWorld() const;
	virtual FString GetDesc() { return FString(); }
	virtual FString GetDetailedInfoInternal() const { return FString(TEXT("No_Detailed_Info_Specified")); }
	FString GetDetailedInfo() const;

	/** Reports objects this object keeps alive beyond its reflected properties. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// Reflected functions.
	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const;
	/** Calls Function with Parms laid out by its parameter properties; results are written back into Parms. */
	virtual void ProcessEvent(UFunction* Function, void* Parms);

	// Config. The section is the class path ("/Script/Module.Class"); keys are the names of the Config properties.
	void LoadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr, uint32 PropagationFlags = 0, FProperty* PropertyToLoad = nullptr);
	/** Writes the properties with RequiredPropertyFlags to the class's config file (Config null means GConfig). */
	void SaveConfig(EPropertyFlags RequiredPropertyFlags = CPF_Config, const TCHAR* Filename = nullptr, FConfigCacheIni* Config = nullptr, bool bAllowCopyToDefaultObject = true);
	void ReloadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr, uint32 PropagationFlags = 0, FProperty* PropertyToLoad = nullptr);
	FString GetDefaultConfigFilename() const;

	// Subobjects created in a constructor.
	UObject* CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient);
	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		UClass* ReturnType = TReturnType::StaticClass();
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, ReturnType, ReturnType, true, bTransient));
	}
	template <class TReturnType, class TClassToConstructByDefault>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass(), TClassToConstructByDefault::StaticClass(), true, bTransient));
	}

private:
	void SetFlagsTo(EObjectFlags NewFlags);
};

#include "UObject/WeakObjectPtrTemplates.h"
