// UEngine and GEngine: the engine object that owns the engine subsystems.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Subsystems/EngineSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "Engine/EngineTypes.h"
#include "Templates/SubclassOf.h"
#include "Engine.generated.h"

class AActor;
class UWorld;

/** One world the engine runs: the editor's world, a game world. */
struct ENGINE_API FWorldContext
{
	EWorldType::Type WorldType = EWorldType::None;
	FName ContextHandle;

	UWorld* World() const { return ThisCurrentWorld; }
	void SetCurrentWorld(UWorld* InWorld) { ThisCurrentWorld = InWorld; }

private:
	UWorld* ThisCurrentWorld = nullptr;
};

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

	/** Broadcast when an actor of an editor level is deleted, before it is removed. */
	DECLARE_EVENT_OneParam(UEngine, FLevelActorDeletedEvent, AActor*);
	FLevelActorDeletedEvent& OnLevelActorDeleted() { return LevelActorDeletedEvent; }
	void BroadcastLevelActorDeleted(AActor* InActor) { LevelActorDeletedEvent.Broadcast(InActor); }
	/** Broadcast when an actor is added to an editor level. */
	DECLARE_EVENT_OneParam(UEngine, FLevelActorAddedEvent, AActor*);
	FLevelActorAddedEvent& OnLevelActorAdded() { return LevelActorAddedEvent; }
	void BroadcastLevelActorAdded(AActor* InActor) { LevelActorAddedEvent.Broadcast(InActor); }

	/** The context whose current world is InWorld, or null. */
	virtual FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld) { return nullptr; }

private:
	FLevelActorDeletedEvent LevelActorDeletedEvent;
	FLevelActorAddedEvent LevelActorAddedEvent;
	FObjectSubsystemCollection<UEngineSubsystem> EngineSubsystemCollection;
	bool bInitialized = false;
};

extern ENGINE_API UEngine* GEngine;
