// FSubsystemCollectionBase: finds every concrete subclass of a subsystem base class, creates and initialises
// one instance each, and creates those of modules loaded later.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/GCObject.h"

enum class EModuleChangeReason;
class USubsystem;
class UClass;

class ENGINE_API FSubsystemCollectionBase : public FGCObject
{
public:
	using FBaseTypeGetter = UClass* (*)();
	explicit FSubsystemCollectionBase(FBaseTypeGetter InBaseType);
	virtual ~FSubsystemCollectionBase();

	void Initialize(UObject* NewOuter);
	void Deinitialize();
	bool IsInitialized() const { return Outer != nullptr; }

	// Creates a subsystem that this one depends on before going on (usable inside Initialize).
	USubsystem* InitializeDependency(TSubclassOf<USubsystem> SubsystemClass);
	template <typename TSubsystemClass>
	TSubsystemClass* InitializeDependency()
	{
		return static_cast<TSubsystemClass*>(InitializeDependency(TSubsystemClass::StaticClass()));
	}

	USubsystem* GetSubsystemInternal(UClass* SubsystemClass) const;
	TArray<USubsystem*> GetSubsystemArray(UClass* SubsystemClass) const;

	virtual void AddReferencedObjects(FReferenceCollector& Collector) override;
	virtual FString GetReferencerName() const override { return TEXT("FSubsystemCollectionBase"); }

private:
	USubsystem* AddAndInitializeSubsystem(UClass* SubsystemClass);
	void CreateMissingSubsystems();
	void OnModulesChanged(FName ModuleName, EModuleChangeReason Reason);

	FBaseTypeGetter BaseType = nullptr;
	UObject* Outer = nullptr;
	TMap<UClass*, USubsystem*> SubsystemMap;
	TArray<UClass*> InitializationOrder;
	FDelegateHandle ModulesChangedHandle;
	bool bPopulating = false;
};

template <typename TBaseType>
class FObjectSubsystemCollection : public FSubsystemCollectionBase
{
public:
	FObjectSubsystemCollection() : FSubsystemCollectionBase(&TBaseType::StaticClass) {}

	template <typename TSubsystemClass>
	TSubsystemClass* GetSubsystem() const
	{
		return static_cast<TSubsystemClass*>(GetSubsystemInternal(TSubsystemClass::StaticClass()));
	}
};
