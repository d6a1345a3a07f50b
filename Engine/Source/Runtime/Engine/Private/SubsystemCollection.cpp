// Subsystem discovery by reflection, creation, dependency initialisation and tear-down.
#include "Subsystems/SubsystemCollection.h"

#include "Modules/ModuleManager.h"
#include "Subsystems/Subsystem.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"

FSubsystemCollectionBase::FSubsystemCollectionBase(FBaseTypeGetter InBaseType)
	: BaseType(InBaseType)
{
}

FSubsystemCollectionBase::~FSubsystemCollectionBase()
{
	FModuleManager::Get().OnModulesChanged().Remove(ModulesChangedHandle);
}

void FSubsystemCollectionBase::Initialize(UObject* NewOuter)
{
	if (Outer || !NewOuter)
	{
		return;
	}
	Outer = NewOuter;
	CreateMissingSubsystems();
	// Subsystems declared in modules loaded later are created when their module loads, and go with it.
	ModulesChangedHandle = FModuleManager::Get().OnModulesChanged().AddRaw(this, &FSubsystemCollectionBase::OnModulesChanged);
}

void FSubsystemCollectionBase::Deinitialize()
{
	FModuleManager::Get().OnModulesChanged().Remove(ModulesChangedHandle);
	ModulesChangedHandle.Reset();
	// Reverse order of initialisation, so that dependencies outlive their dependants.
	for (int32 Index = InitializationOrder.Num() - 1; Index >= 0; --Index)
	{
		if (USubsystem* Subsystem = SubsystemMap.FindRef(InitializationOrder[Index]))
		{
			Subsystem->Deinitialize();
		}
	}
	SubsystemMap.Empty();
	InitializationOrder.Empty();
	Outer = nullptr;
}

USubsystem* FSubsystemCollectionBase::InitializeDependency(TSubclassOf<USubsystem> SubsystemClass)
{
	UClass* Class = SubsystemClass.Get();
	if (!Class || !Outer)
	{
		return nullptr;
	}
	if (USubsystem* Existing = SubsystemMap.FindRef(Class))
	{
		return Existing;
	}
	return AddAndInitializeSubsystem(Class);
}

USubsystem* FSubsystemCollectionBase::AddAndInitializeSubsystem(UClass* SubsystemClass)
{
	if (SubsystemMap.Contains(SubsystemClass) || SubsystemClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return SubsystemMap.FindRef(SubsystemClass);
	}
	const USubsystem* Default = Cast<USubsystem>(SubsystemClass->GetDefaultObject());
	if (!Default || !Default->ShouldCreateSubsystem(Outer))
	{
		return nullptr;
	}
	USubsystem* Subsystem = NewObject<USubsystem>(Outer, SubsystemClass);
	SubsystemMap.Add(SubsystemClass, Subsystem);
	InitializationOrder.Add(SubsystemClass);
	Subsystem->Initialize(*this);
	return Subsystem;
}

void FSubsystemCollectionBase::CreateMissingSubsystems()
{
	if (bPopulating)
	{
		return;
	}
	TGuardValue<bool> Guard(bPopulating, true);
	UClass* Base = BaseType();
	TArray<UClass*> Candidates;
	for (TObjectIterator<UClass> It; It; ++It)
	{
		UClass* Class = *It;
		if (Class != Base && Class->IsChildOf(Base) && !Class->HasAnyClassFlags(CLASS_Abstract))
		{
			Candidates.Add(Class);
		}
	}
	for (UClass* Class : Candidates)
	{
		AddAndInitializeSubsystem(Class);
	}
}

void FSubsystemCollectionBase::OnModulesChanged(FName ModuleName, EModuleChangeReason Reason)
{
	if (!Outer)
	{
		return;
	}
	if (Reason == EModuleChangeReason::ModuleLoaded)
	{
		CreateMissingSubsystems();
		return;
	}
	if (Reason != EModuleChangeReason::ModuleUnloaded)
	{
		return;
	}
	const FString ScriptPackage = FString(TEXT("/Script/")) + ModuleName.ToString();
	for (int32 Index = InitializationOrder.Num() - 1; Index >= 0; --Index)
	{
		UClass* Class = InitializationOrder[Index];
		if (Class->GetOutermost()->GetName() == ScriptPackage)
		{
			if (USubsystem* Subsystem = SubsystemMap.FindRef(Class))
			{
				Subsystem->Deinitialize();
			}
			SubsystemMap.Remove(Class);
			InitializationOrder.RemoveAt(Index);
		}
	}
}

USubsystem* FSubsystemCollectionBase::GetSubsystemInternal(UClass* SubsystemClass) const
{
	if (USubsystem* const* Exact = SubsystemMap.Find(SubsystemClass))
	{
		return *Exact;
	}
	for (const auto& Pair : SubsystemMap)
	{
		if (Pair.Key->IsChildOf(SubsystemClass))
		{
			return Pair.Value;
		}
	}
	return nullptr;
}

TArray<USubsystem*> FSubsystemCollectionBase::GetSubsystemArray(UClass* SubsystemClass) const
{
	TArray<USubsystem*> Result;
	for (const auto& Pair : SubsystemMap)
	{
		if (Pair.Key->IsChildOf(SubsystemClass))
		{
			Result.Add(Pair.Value);
		}
	}
	return Result;
}

void FSubsystemCollectionBase::AddReferencedObjects(FReferenceCollector& Collector)
{
	for (auto& Pair : SubsystemMap)
	{
		Collector.AddReferencedObject(Pair.Value);
	}
}
