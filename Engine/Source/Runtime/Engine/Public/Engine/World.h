// UWorld: a level with its actors, actor spawning and destruction, the world's timer manager and spawn events.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Templates/SubclassOf.h"
#include "World.generated.h"

class AActor;
class ULevel;
class UPackage;
class FTimerManager;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnActorSpawned, AActor*);

/** How SpawnActor treats a requested name that is taken. */
enum class ESpawnActorNameMode : uint8
{
	/** The name must be free; a taken name is a fatal error. */
	Required_Fatal,
	/** The name must be free; a taken name logs an error and spawns nothing. */
	Required_ErrorAndReturnNull,
	/** The name must be free; a taken name spawns nothing. */
	Required_ReturnNull,
	/** A taken name is made unique. */
	Requested,
};

/** Optional parameters of UWorld::SpawnActor. */
struct ENGINE_API FActorSpawnParameters
{
	FActorSpawnParameters();

	/** The object name; none for a unique name made from the class. */
	FName Name;
	/** An actor whose property values the new actor starts from (the stand-in copies none). */
	AActor* Template = nullptr;
	AActor* Owner = nullptr;
	/** The level to spawn in; the world's current level when null. */
	ULevel* OverrideLevel = nullptr;
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	ESpawnActorNameMode NameMode = ESpawnActorNameMode::Required_Fatal;
	bool bNoFail = false;
	bool bDeferConstruction = false;
	bool bAllowDuringConstructionScript = false;
	bool bTemporaryEditorActor = false;
	bool bHideFromSceneOutliner = false;
	/** Flags of the new actor; transactional by default, so that editor changes can be undone. */
	EObjectFlags ObjectFlags;
};

UCLASS()
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld();
	virtual ~UWorld() override;

	/** The level that holds the world's actors. */
	UPROPERTY()
	TObjectPtr<ULevel> PersistentLevel;

	EWorldType::Type WorldType = EWorldType::None;

	/** A new world in a package of its own ("/Temp/Untitled_N" without a package), with an empty persistent level. */
	static UWorld* CreateWorld(const EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName = NAME_None, UPackage* InWorldPackage = nullptr,
		bool bAddToRoot = true);
	/** The world of a loaded map package, or null. */
	static UWorld* FindWorldInPackage(UPackage* Package);

	/** Prepares a created or loaded world for use: current level, timer manager, registered components. */
	void InitWorld();
	/** Ends the world: its actors and components become garbage and it leaves the root set. */
	void DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld = nullptr);
	bool IsInitialized() const { return bIsWorldInitialized; }

	virtual UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
	ULevel* GetCurrentLevel() const;
	void SetCurrentLevel(ULevel* InLevel) { CurrentLevel = InLevel; }
	const TArray<ULevel*>& GetLevels() const;
	int32 GetNumLevels() const { return GetLevels().Num(); }
	ULevel* GetLevel(int32 InLevelIndex) const;
	/** The map's short name: the package's last path segment. */
	FString GetMapName() const;
	bool IsGameWorld() const { return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview; }
	bool IsEditorWorld() const { return WorldType == EWorldType::Editor || WorldType == EWorldType::EditorPreview; }

	// Spawning.
	AActor* SpawnActor(UClass* Class, FVector const* Location = nullptr, FRotator const* Rotation = nullptr,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, FTransform const* Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActorAbsolute(UClass* Class, FTransform const& AbsoluteTransform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <class T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(T::StaticClass(), nullptr, nullptr, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(FVector const& Location, FRotator const& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, FVector const& Location, FRotator const& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, FTransform const& Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, &Transform, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return CastChecked<T>(SpawnActor(Class, nullptr, nullptr, SpawnParameters));
	}

	// Destruction.
	/**
	 * Removes the actor from its level and marks it and its components as garbage. In an editor world the engine's
	 * level-actor-deleted event is broadcast first. True when the actor is (or already was) destroyed.
	 */
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);
	/** The editor's way to delete an actor: DestroyActor without network forcing. */
	bool EditorDestroyActor(AActor* Actor, bool bShouldModifyLevel);

	// Events.
	FDelegateHandle AddOnActorSpawnedHandler(const FOnActorSpawned::FDelegate& InHandler) const;
	void RemoveOnActorSpawnedHandler(FDelegateHandle InHandle) const;

	// Time.
	FTimerManager& GetTimerManager() const;
	/** Advances the world: its timer manager gets the frame's time (see FTimerManager::SetManualClock). */
	void Tick(ELevelTick TickType, float DeltaSeconds);
	double GetTimeSeconds() const { return TimeSeconds; }

	virtual void PostLoad() override;
	virtual void BeginDestroy() override;

private:
	/** Checks a requested name; returns the name to use or None when nothing may be spawned. */
	FName ResolveSpawnName(ULevel* Level, UClass* Class, const FActorSpawnParameters& SpawnParameters) const;

	ULevel* CurrentLevel = nullptr;
	mutable TArray<ULevel*> LevelsCache;
	FTimerManager* TimerManager = nullptr;
	mutable FOnActorSpawned OnActorSpawned;
	double TimeSeconds = 0.0;
	bool bIsWorldInitialized = false;
};
