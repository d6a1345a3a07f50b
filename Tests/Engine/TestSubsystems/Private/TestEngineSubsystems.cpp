#include "TestEngineSubsystems.h"

#include "Modules/ModuleManager.h"
#include "Subsystems/SubsystemCollection.h"

void UTestPrimarySubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	UE_LOG(LogTemp, Display, TEXT("TestPrimarySubsystem initialized"));
}

void UTestPrimarySubsystem::Deinitialize()
{
	UE_LOG(LogTemp, Display, TEXT("TestPrimarySubsystem deinitialized"));
}

void UTestDependentSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Primary = Collection.InitializeDependency<UTestPrimarySubsystem>();
	UE_LOG(LogTemp, Display, TEXT("TestDependentSubsystem initialized"));
}

void UTestDependentSubsystem::Deinitialize()
{
	UE_LOG(LogTemp, Display, TEXT("TestDependentSubsystem deinitialized"));
}

IMPLEMENT_MODULE(FDefaultModuleImpl, Z9TestSubsystems)
