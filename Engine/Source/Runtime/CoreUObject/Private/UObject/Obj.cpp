// UObject: names and paths, flags and root set, renaming, destruction, reflected calls and config loading and saving.
#include "ObjectArrayPrivate.h"

#include "Misc/ConfigCacheIni.h"
#include "Templates/Casts.h"
#include "UObject/Stack.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

namespace UE::CoreUObject::Private
{
	UE::CoreUObject::FModifyObjectHook GetModifyObjectHook();
}

using namespace UE::CoreUObject::Private;

namespace
{
	/** Sets or clears an internal flag in the object's array entry (nothing for an object not in the array). */
	void SetInternalFlag(const UObjectBase* Object, EInternalObjectFlags Flag, bool bSet)
	{
		std::lock_guard Lock(GetObjectMutex());
		if (FObjectItem* Item = FindItem(Object))
		{
			if (bSet)
			{
				Item->Flags |= Flag;
			}
			else
			{
				Item->Flags &= ~Flag;
			}
		}
	}
}

void UObject::__DefaultConstructor(const FObjectInitializer& X)
{
	::new (static_cast<void*>(X.GetObj())) UObject(X);
}

UObject::UObject()
{
}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
}

UObject::~UObject()
{
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
	if (this == StopOuter)
	{
		return FString(TEXT("None"));
	}
	FString Result;
	UObject* ObjOuter = GetOuter();
	if (ObjOuter && ObjOuter != StopOuter)
	{
		Result = ObjOuter->GetPathName(StopOuter);
		// ':' marks a subobject of an object that lives directly in a package.
		UObject* OuterOuter = ObjOuter->GetOuter();
		const bool bOuterIsPackage = ObjOuter->GetClass() && ObjOuter->GetClass()->IsChildOf(UPackage::StaticClass());
		const bool bOuterOuterIsPackage = OuterOuter && OuterOuter->GetClass() && OuterOuter->GetClass()->IsChildOf(UPackage::StaticClass());
		Result += (!bOuterIsPackage && bOuterOuterIsPackage) ? TEXT(":") : TEXT(".");
	}
	Result += GetName();
	return Result;
}

FString UObject::GetFullName(const UObject* StopOuter) const
{
	return (GetClass() ? GetClass()->GetName() : FString(TEXT("None"))) + TEXT(" ") + GetPathName(StopOuter);
}

UPackage* UObject::GetOutermost() const
{
	const UObject* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	return Cast<UPackage>(const_cast<UObject*>(Top));
}

UObject* UObject::GetOutermostObject() const
{
	const UObject* Top = this;
	while (Top->GetOuter() && !Top->GetOuter()->IsA(UPackage::StaticClass()))
	{
		Top = Top->GetOuter();
	}
	return const_cast<UObject*>(Top);
}

UObject* UObject::GetTypedOuter(UClass* Target) const
{
	for (UObject* Next = GetOuter(); Next; Next = Next->GetOuter())
	{
		if (Next->IsA(Target))
		{
			return Next;
		}
	}
	return nullptr;
}

bool UObject::IsIn(const UObject* SomeOuter) const
{
	for (UObject* Next = GetOuter(); Next; Next = Next->GetOuter())
	{
		if (Next == SomeOuter)
		{
			return true;
		}
	}
	return false;
}

bool UObject::IsInPackage(const UPackage* SomePackage) const
{
	return GetOutermost() == SomePackage;
}

bool UObject::Rename(const TCHAR* InName, UObject* NewOuter, ERenameFlags Flags)
{
	UObject* TargetOuter = NewOuter ? NewOuter : GetOuter();
	FName NewName = InName ? FName(InName) : MakeUniqueObjectName(TargetOuter, GetClass());
	UObject* Existing = FindObjectInHash(TargetOuter, NewName);
	if (Existing && Existing != this)
	{
		if ((Flags & REN_Test) == 0)
		{
			UE_LOG(LogObj, Warning, TEXT("Rename: %s already exists in %s"), *NewName.ToString(), TargetOuter ? *TargetOuter->GetPathName() : TEXT("None"));
		}
		return false;
	}
	if ((Flags & REN_Test) != 0)
	{
		return true;
	}
	UObject* OldOuter = GetOuter();
	const FName OldName = GetFName();
	FObjectBaseAccess::Rename(this, NewName, TargetOuter);
	if ((Flags & REN_DoNotDirty) == 0)
	{
		MarkPackageDirty();
	}
	PostRename(OldOuter, OldName);
	return true;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	const UClass* Class = GetClass();
	return Class && SomeBase && Class->IsChildOf(SomeBase);
}

void UObject::SetFlagsTo(EObjectFlags NewFlags)
{
	FObjectBaseAccess::SetFlags(this, NewFlags);
}

void UObject::AddToRoot()
{
	SetInternalFlag(this, EInternalObjectFlags::RootSet, true);
}

void UObject::RemoveFromRoot()
{
	SetInternalFlag(this, EInternalObjectFlags::RootSet, false);
}

bool UObject::IsRooted() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::RootSet);
}

void UObject::MarkAsGarbage()
{
	SetInternalFlag(this, EInternalObjectFlags::Garbage, true);
}

void UObject::ClearGarbage()
{
	SetInternalFlag(this, EInternalObjectFlags::Garbage, false);
}

bool UObject::IsUnreachable() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::Unreachable);
}

bool UObject::HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const
{
	std::lock_guard Lock(GetObjectMutex());
	const FObjectItem* Item = FindItem(this);
	return Item && (Item->Flags & FlagsToCheck) != EInternalObjectFlags::None;
}

bool UObject::IsTemplate(EObjectFlags TemplateTypes) const
{
	for (const UObject* Object = this; Object; Object = Object->GetOuter())
	{
		if (Object->HasAnyFlags(TemplateTypes))
		{
			return true;
		}
	}
	return false;
}

UObject* UObject::GetArchetype() const
{
	if (HasAnyFlags(RF_ClassDefaultObject) || !GetClass())
	{
		return nullptr;
	}
	// A default subobject starts from the same-named subobject of its outer's archetype, as the constructor made it there.
	if (HasAnyFlags(RF_DefaultSubObject) && GetOuter())
	{
		if (UObject* OuterArchetype = GetOuter()->GetArchetype())
		{
			UObject* Subobject = StaticFindObjectFast(nullptr, OuterArchetype, GetFName());
			if (Subobject && Subobject != this && Subobject->GetClass() == GetClass())
			{
				return Subobject;
			}
		}
	}
	return GetClass()->GetDefaultObject();
}

void UObject::PostInitProperties()
{
}

void UObject::PostLoad()
{
}

void UObject::BeginDestroy()
{
	SetFlags(RF_BeginDestroyed);
}

void UObject::FinishDestroy()
{
	SetFlags(RF_FinishDestroyed);
}

bool UObject::ConditionalBeginDestroy()
{
	if (HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	BeginDestroy();
	SetFlags(RF_BeginDestroyed);
	return true;
}

bool UObject::ConditionalFinishDestroy()
{
	if (HasAnyFlags(RF_FinishDestroyed))
	{
		return false;
	}
	FinishDestroy();
	SetFlags(RF_FinishDestroyed);
	return true;
}

#if WITH_EDITOR
void UObject::PreEditChange(FProperty* PropertyAboutToChange)
{
	Modify();
}

void UObject::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	FCoreUObjectDelegates::OnObjectPropertyChanged.Broadcast(this, PropertyChangedEvent);
}

void UObject::PostEditChange()
{
	FPropertyChangedEvent Event(nullptr);
	PostEditChangeProperty(Event);
}

bool UObject::CanEditChange(const FProperty* InProperty) const
{
	return InProperty && !InProperty->HasAnyPropertyFlags(CPF_EditConst);
}
#endif

bool UObject::Modify(bool bAlwaysMarkDirty)
{
	bool bSavedToTransaction = false;
	if (UE::CoreUObject::FModifyObjectHook Hook = GetModifyObjectHook())
	{
		bSavedToTransaction = Hook(this, bAlwaysMarkDirty);
	}
	FCoreUObjectDelegates::OnObjectModified.Broadcast(this);
	if (bAlwaysMarkDirty)
	{
		MarkPackageDirty();
	}
	return bSavedToTransaction;
}

bool UObject::MarkPackageDirty() const
{
	UPackage* Package = GetOutermost();
	if (!Package || Package->HasAnyFlags(RF_Transient) || HasAnyFlags(RF_Transient | RF_ClassDefaultObject) || Package->HasAnyPackageFlags(PKG_CompiledIn))
	{
		return false;
	}
	Package->SetDirtyFlag(true);
	return true;
}

UWorld* UObject::GetWorld() const
{
	return nullptr;
}

FString UObject::GetDetailedInfo() const
{
	return GetDetailedInfoInternal();
}

void UObject::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
}

UFunction* UObject::FindFunction(FName InName) const
{
	return GetClass() ? GetClass()->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* Function = FindFunction(InName);
	if (!Function)
	{
		UE_LOG(LogObj, Fatal, TEXT("Failed to find function %s in %s"), *InName.ToString(), *GetFullName());
	}
	return Function;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	if (!Function)
	{
		UE_LOG(LogObj, Error, TEXT("ProcessEvent on %s: no function"), *GetFullName());
		return;
	}
	if (!Function->HasAnyFunctionFlags(FUNC_Native) || !Function->GetNativeFunc())
	{
		// An event without a native implementation does nothing.
		return;
	}
	FFrame Stack(this, Function, Parms);
	uint8* ReturnValue = (Parms && Function->ReturnValueOffset != 0xffff) ? static_cast<uint8*>(Parms) + Function->ReturnValueOffset : nullptr;
	Function->Invoke(this, Stack, ReturnValue);
}

// Config

namespace
{
	FString ConfigSectionFor(const UObject* Object, const UClass* Class)
	{
		if (Class->HasAnyClassFlags(CLASS_PerObjectConfig) && !Object->HasAnyFlags(RF_ClassDefaultObject))
		{
			return Object->GetName() + TEXT(" ") + Class->GetName();
		}
		return Class->GetPathName();
	}
}

void UObject::LoadConfig(UClass* ConfigClass, const TCHAR* InFilename, uint32 PropagationFlags, FProperty* PropertyToLoad)
{
	UClass* Class = ConfigClass ? ConfigClass : GetClass();
	if (!Class || !Class->HasAnyClassFlags(CLASS_Config) || !GConfig)
	{
		return;
	}
	const FString Filename = InFilename ? FString(InFilename) : Class->GetConfigName();
	TArray<FProperty*> Properties;
	CollectProperties(Class, true, Properties);
	for (FProperty* Property : Properties)
	{
		if (!Property->HasAnyPropertyFlags(CPF_Config) || (PropertyToLoad && Property != PropertyToLoad))
		{
			continue;
		}
		// Global config properties live in the section of the class that declares them.
		UClass* SectionClass = Class;
		if (Property->HasAnyPropertyFlags(CPF_GlobalConfig) && Property->GetOwnerClass())
		{
			SectionClass = Property->GetOwnerClass();
		}
		const FString Section = ConfigSectionFor(this, SectionClass);
		const FString Key = Property->GetName();
		void* Value = Property->ContainerPtrToValuePtr<void>(this);
		if (FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			TArray<FString> Entries;
			if (GConfig->GetArray(*Section, *Key, Entries, Filename) > 0)
			{
				FScriptArrayHelper Helper(ArrayProperty, Value);
				Helper.EmptyValues();
				for (const FString& Entry : Entries)
				{
					const int32 Index = Helper.AddValue();
					if (!ArrayProperty->Inner->ImportText_Direct(*Entry, Helper.GetRawPtr(Index), this, PPF_None))
					{
						UE_LOG(LogObj, Warning, TEXT("LoadConfig: cannot read '%s' as an element of %s in [%s]"), *Entry, *Key, *Section);
						Helper.RemoveValues(Index);
					}
				}
			}
			continue;
		}
		FString Text;
		if (GConfig->GetString(*Section, *Key, Text, Filename))
		{
			if (!Property->ImportText_Direct(*Text, Value, this, PPF_None))
			{
				UE_LOG(LogObj, Warning, TEXT("LoadConfig: cannot read '%s' as the value of %s in [%s]"), *Text, *Key, *Section);
			}
		}
	}
}

void UObject::ReloadConfig(UClass* ConfigClass, const TCHAR* Filename, uint32 PropagationFlags, FProperty* PropertyToLoad)
{
	LoadConfig(ConfigClass, Filename, PropagationFlags, PropertyToLoad);
}

void UObject::SaveConfig(EPropertyFlags RequiredPropertyFlags, const TCHAR* InFilename, FConfigCacheIni* Config, bool bAllowCopyToDefaultObject)
{
	UClass* Class = GetClass();
	FConfigCacheIni* Target = Config ? Config : GConfig;
	if (!Class || !Class->HasAnyClassFlags(CLASS_Config) || !Target)
	{
		return;
	}
	const FString Filename = InFilename ? FString(InFilename) : Class->GetConfigName();
	UObject* DefaultObject = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : Class->GetDefaultObject();
	TArray<FProperty*> Properties;
	CollectProperties(Class, true, Properties);
	for (FProperty* Property : Properties)
	{
		if (!Property->HasAnyPropertyFlags(RequiredPropertyFlags))
		{
			continue;
		}
		UClass* SectionClass = Class;
		if (Property->HasAnyPropertyFlags(CPF_GlobalConfig) && Property->GetOwnerClass())
		{
			SectionClass = Property->GetOwnerClass();
		}
		const FString Section = ConfigSectionFor(this, SectionClass);
		const FString Key = Property->GetName();
		const void* Value = Property->ContainerPtrToValuePtr<void>(this);
		if (FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Helper(ArrayProperty, Value);
			TArray<FString> Entries;
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				FString Entry;
				ArrayProperty->Inner->ExportTextItem_Direct(Entry, Helper.GetRawPtr(Index), nullptr, this, PPF_None);
				Entries.Add(Entry);
			}
			Target->SetArray(*Section, *Key, Entries, Filename);
		}
		else
		{
			FString Text;
			Property->ExportTextItem_Direct(Text, Value, nullptr, this, PPF_None);
			Target->SetString(*Section, *Key, *Text, Filename);
		}
		// The class default object follows, so that new objects start from the saved values.
		if (DefaultObject && bAllowCopyToDefaultObject && !Class->HasAnyClassFlags(CLASS_PerObjectConfig))
		{
			Property->CopyCompleteValue_InContainer(DefaultObject, this);
		}
	}
	Target->Flush(false, Filename);
}

FString UObject::GetDefaultConfigFilename() const
{
	const UClass* Class = GetClass();
	return Class ? FString::Printf(TEXT("Default%s.ini"), *Class->ClassConfigName.ToString()) : FString();
}

UObject* UObject::CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient)
{
	FObjectInitializer* Current = GetCurrentInitializer();
	if (Current && Current->GetObj() == this)
	{
		return Current->CreateDefaultSubobject(this, SubobjectFName, ReturnType, ClassToCreateByDefault, bIsRequired, bIsTransient);
	}
	UE_LOG(LogObj, Error, TEXT("CreateDefaultSubobject can only be used in the constructor of %s"), *GetFullName());
	return nullptr;
}

FCoreUObjectDelegates::FOnObjectModified FCoreUObjectDelegates::OnObjectModified;
FCoreUObjectDelegates::FOnObjectPropertyChanged FCoreUObjectDelegates::OnObjectPropertyChanged;
