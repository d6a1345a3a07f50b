// Engine subsystems of a module that the engine tests load at run time.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/EngineSubsystem.h"
#include "TestEngineSubsystems.generated.h"

/** Created for every engine; logs its lifetime. */
UCLASS()
class Z9TESTSUBSYSTEMS_API UTestPrimarySubsystem : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override;
};

/** Needs the primary subsystem first. */
UCLASS()
class Z9TESTSUBSYSTEMS_API UTestDependentSubsystem : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override;

	UPROPERTY()
	TObjectPtr<UTestPrimarySubsystem> Primary;
};

/** Declines to be created. */
UCLASS()
class Z9TESTSUBSYSTEMS_API UTestDeclinedSubsystem : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	virtual bool ShouldCreateSubsystem(UObject* Outer) const override { return false; }
};

/** Abstract: never created itself. */
UCLASS(Abstract)
class Z9TESTSUBSYSTEMS_API UTestAbstractSubsystem : public UEngineSubsystem
{
	GENERATED_BODY()
};
