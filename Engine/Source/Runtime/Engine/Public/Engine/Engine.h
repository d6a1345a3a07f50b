// UEngine and GEngine: the engine object that owns the engine subsystems.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Subsystems/EngineSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "Engine.generated.h"

UCLASS(config = Engine, transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	UEngine();

	// Creates the engine subsystems; called once by the engine loop after the start-up modules are loaded.
	virtual void Init();
	// Deinitialises the engine subsystems; called when the engine is about to exit.
	virtual void PreExit();
	virtual void Tick(float DeltaSeconds, bool bIdleMode);
	virtual void FinishDestroy() override;

	bool IsInitialized() const { return bInitialized; }

	template <typename TSubsystemClass>
	TSubsystemClass* GetEngineSubsystem() const
	{
		return EngineSubsystemCollection.GetSubsystem<TSubsystemClass>();
	}
	UEngineSubsystem* GetEngineSubsystemBase(TSubclassOf<UEngineSubsystem> SubsystemClass) const;

private:
	FObjectSubsystemCollection<UEngineSubsystem> EngineSubsystemCollection;
	bool bInitialized = false;
};

extern ENGINE_API UEngine* GEngine;
