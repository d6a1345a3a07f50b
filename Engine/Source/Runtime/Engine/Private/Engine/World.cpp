// UWorld: world creation, spawning and destroying actors, the actor-spawned event and the world's timers.
#include "Engine/World.h"

#include "Components/ActorComponent.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "GameFramework/Actor.h"
#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "TimerManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"

DEFINE_LOG_CATEGORY_STATIC(LogSpawn, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogWorld, Log, All);

// Spawned actors are transactional by default, and SpawnActor passes the flag on to their
// components, so undo covers them unless the caller changes ObjectFlags.
FActorSpawnParameters::FActorSpawnParameters()
	: ObjectFlags(RF_Transactional)
{
}

UWorld::UWorld() = default;

// BeginDestroy has already deleted the manager and nulled the pointer when it ran, so this delete
// then sees null.
UWorld::~UWorld()
{
	delete TimerManager;
}

// With no package given, a temporary untitled package is made. Its counter is static, so the
// numbers keep rising across all calls. The package is then flagged as holding a map. The world is
// named after the package's short name unless a name was given, and it gets a persistent level and
// is initialized.
UWorld* UWorld::CreateWorld(const EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName, UPackage* InWorldPackage, bool bAddToRoot)
{
	UPackage* Package = InWorldPackage;
	if (!Package)
	{
		// Each untitled map gets a package of its own, as the editor numbers them.
		static int32 UntitledCounter = 0;
		FString PackageName;
		do
		{
			// The first call tries /Temp/Untitled_1; if a package of that name exists, it moves on
			// to /Temp/Untitled_2, and so on.
			PackageName = FString::Printf(TEXT("/Temp/Untitled_%d"), ++UntitledCounter);
		} while (FindPackage(nullptr, *PackageName));
		Package = CreatePackage(*PackageName);
	}
	if (!Package)
	{
		return nullptr;
	}
	Package->SetPackageFlags(PKG_ContainsMap);
	if (WorldName.IsNone())
	{
		// The package /Temp/Untitled_1, for example, gives the world name Untitled_1.
		WorldName = FName(*FPackageName::GetShortName(Package->GetName()));
	}
	UWorld* World = NewObject<UWorld>(Package, WorldName, RF_Public | RF_Standalone | RF_Transactional);
	if (!World)
	{
		return nullptr;
	}
	// Rooting keeps the world from garbage collection until DestroyWorld unroots it.
	if (bAddToRoot)
	{
		World->AddToRoot();
	}
	World->WorldType = InWorldType;
	// The level is set before InitWorld, which would otherwise create its own.
	World->PersistentLevel = NewObject<ULevel>(World, TEXT("PersistentLevel"), RF_Transactional);
	World->InitWorld();
	// The package starts clean even though objects were just created in it.
	Package->SetDirtyFlag(false);
	return World;
}

// The search is not recursive, so only objects directly inside the package are checked. The first
// valid world found is returned.
UWorld* UWorld::FindWorldInPackage(UPackage* Package)
{
	if (!Package)
	{
		return nullptr;
	}
	TArray<UObject*> Objects;
	GetObjectsWithOuter(Package, Objects, false);
	for (UObject* Object : Objects)
	{
		if (UWorld* World = Cast<UWorld>(Object); World && IsValid(World))
		{
			return World;
		}
	}
	return nullptr;
}

// InitWorld can run on a world that already has a level and a timer manager, and it reuses them.
// Null actor entries are dropped first, so the loop below can dereference each actor while it
// registers every component.
void UWorld::InitWorld()
{
	if (!PersistentLevel)
	{
		PersistentLevel = NewObject<ULevel>(this, TEXT("PersistentLevel"), RF_Transactional);
	}
	CurrentLevel = PersistentLevel;
	if (!TimerManager)
	{
		TimerManager = new FTimerManager();
	}
	PersistentLevel->Actors.RemoveAll([](const TObjectPtr<AActor>& Actor) { return !Actor; });
	for (AActor* Actor : PersistentLevel->Actors)
	{
		TArray<UActorComponent*> Components;
		Actor->GetComponents(Components);
		for (UActorComponent* Component : Components)
		{
			Component->RegisterComponent();
		}
	}
	bIsWorldInitialized = true;
}

void UWorld::DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld)
{
	if (TimerManager)
	{
		// Timers of a world that is gone never fire.
		delete TimerManager;
		// The manager is replaced rather than nulled, so later timer calls reach an empty manager.
		TimerManager = new FTimerManager();
	}
	TArray<UObject*> Inner;
	// The search is recursive, so every object nested under the world is marked garbage, levels
	// and actors included.
	GetObjectsWithOuter(this, Inner, true);
	for (UObject* Object : Inner)
	{
		Object->MarkAsGarbage();
	}
	// This undoes the AddToRoot from CreateWorld, so the collector can free the world.
	RemoveFromRoot();
	MarkAsGarbage();
	bIsWorldInitialized = false;
}

ULevel* UWorld::GetCurrentLevel() const
{
	// An explicitly set current level wins; otherwise the persistent level is current.
	return CurrentLevel ? CurrentLevel : PersistentLevel.Get();
}

// Only the persistent level is listed. The cache is rebuilt on each call, so a held reference
// shows the state of the latest call.
const TArray<ULevel*>& UWorld::GetLevels() const
{
	LevelsCache.Reset();
	if (PersistentLevel)
	{
		LevelsCache.Add(PersistentLevel);
	}
	return LevelsCache;
}

// Index 0 is the persistent level when there is one. Any other index gives null.
ULevel* UWorld::GetLevel(int32 InLevelIndex) const
{
	const TArray<ULevel*>& Levels = GetLevels();
	return Levels.IsValidIndex(InLevelIndex) ? Levels[InLevelIndex] : nullptr;
}

FString UWorld::GetMapName() const
{
	return FPackageName::GetShortName(GetOutermost()->GetName());
}

// With no requested name, a unique name is made from the class. A requested name that is free in
// the level is used as it stands. A taken name depends on NameMode: Requested makes it unique, and
// the Required modes log and return NAME_None, which makes SpawnActor fail.
FName UWorld::ResolveSpawnName(ULevel* Level, UClass* Class, const FActorSpawnParameters& SpawnParameters) const
{
	if (SpawnParameters.Name.IsNone())
	{
		return MakeUniqueObjectName(Level, Class);
	}
	if (!StaticFindObjectFast(nullptr, Level, SpawnParameters.Name))
	{
		return SpawnParameters.Name;
	}
	switch (SpawnParameters.NameMode)
	{
	case ESpawnActorNameMode::Requested:
		return MakeUniqueObjectName(Level, Class, SpawnParameters.Name);
	case ESpawnActorNameMode::Required_Fatal:
		UE_LOG(LogSpawn, Fatal, TEXT("An actor of name '%s' already exists in level '%s'."), *SpawnParameters.Name.ToString(), *Level->GetFullName());
		return NAME_None;
	case ESpawnActorNameMode::Required_ErrorAndReturnNull:
		UE_LOG(LogSpawn, Error, TEXT("An actor of name '%s' already exists in level '%s'."), *SpawnParameters.Name.ToString(), *Level->GetFullName());
		return NAME_None;
	default:
		return NAME_None;
	}
}

// Any missing location or rotation stays identity in the transform passed on.
AActor* UWorld::SpawnActor(UClass* Class, FVector const* Location, FRotator const* Rotation, const FActorSpawnParameters& SpawnParameters)
{
	FTransform Transform;
	if (Location)
	{
		Transform.SetLocation(*Location);
	}
	if (Rotation)
	{
		Transform.SetRotation(FQuat(*Rotation));
	}
	AActor* Actor = SpawnActor(Class, &Transform, SpawnParameters);
	// The rotation as given (not through a quaternion), so that it reads back unchanged.
	if (Actor && Rotation && Actor->GetRootComponent() && !Actor->GetRootComponent()->GetAttachParent())
	{
		// Only an unattached root is changed, because its relative rotation is then its world
		// rotation.
		Actor->GetRootComponent()->SetRelativeRotation(*Rotation);
	}
	return Actor;
}

// Checks run in order: a class is given, it is an actor class, it is not abstract, the transform
// has no NaN, a level exists (the override or the current one), and the name resolves. Any failure
// returns null.
AActor* UWorld::SpawnActor(UClass* Class, FTransform const* UserTransformPtr, const FActorSpawnParameters& SpawnParameters)
{
	if (!Class)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because no class was specified"));
		return nullptr;
	}
	if (!Class->IsChildOf(AActor::StaticClass()))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because %s is not an actor class"), *Class->GetName());
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because class %s is abstract"), *Class->GetName());
		return nullptr;
	}
	if (UserTransformPtr && UserTransformPtr->ContainsNaN())
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the given transform (%s) is invalid"), *UserTransformPtr->ToString());
		return nullptr;
	}
	ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : GetCurrentLevel();
	if (!Level)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because there is no level to spawn in"));
		return nullptr;
	}
	const FName Name = ResolveSpawnName(Level, Class, SpawnParameters);
	if (Name.IsNone())
	{
		return nullptr;
	}

	AActor* Actor = NewObject<AActor>(Level, Class, Name, SpawnParameters.ObjectFlags, SpawnParameters.Template);
	if (!Actor)
	{
		return nullptr;
	}
	// Components take on the actor's transactional flag, so undo covers them along with the actor.
	const bool bTransactional = Actor->HasAnyFlags(RF_Transactional);
	TArray<UActorComponent*> Components;
	Actor->GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		if (bTransactional)
		{
			Component->SetFlags(RF_Transactional);
		}
		Component->RegisterComponent();
	}

	// A root with an identity relative transform is placed at the user transform. Otherwise the
	// two are composed: a root offset of (0,0,100) with a user location of (500,0,0) and no
	// rotation lands at (500,0,100).
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		const FTransform UserTransform = UserTransformPtr ? *UserTransformPtr : FTransform::Identity;
		const FTransform RootRelative = Root->GetRelativeTransform();
		// The tolerance is zero, so only an exact identity skips the composition.
		if (RootRelative.Equals(FTransform::Identity, 0.0))
		{
			Root->SetWorldTransform(UserTransform);
		}
		else
		{
			Root->SetWorldTransform(RootRelative * UserTransform);
		}
	}

	// Transient actors do not record the level for undo. Other actors record it before the actor
	// list changes.
	if (!Actor->HasAnyFlags(RF_Transient))
	{
		Level->Modify();
	}
	Level->Actors.Add(Actor);
	// Inside an editor transaction, undo removes the new actor again.
	UE::CoreUObject::NoteObjectCreated(Actor);
	for (UActorComponent* Component : Components)
	{
		UE::CoreUObject::NoteObjectCreated(Component);
	}

	// Handlers run only after the actor is registered, placed and listed in its level.
	OnActorSpawned.Broadcast(Actor);
	if (IsEditorWorld() && GEngine)
	{
		GEngine->BroadcastLevelActorAdded(Actor);
	}
	return Actor;
}

// The world transform is set again after spawning, which overrides any composition with the root's
// relative offset. The root ends exactly at AbsoluteTransform.
AActor* UWorld::SpawnActorAbsolute(UClass* Class, FTransform const& AbsoluteTransform, const FActorSpawnParameters& SpawnParameters)
{
	AActor* Actor = SpawnActor(Class, &AbsoluteTransform, SpawnParameters);
	if (Actor && Actor->GetRootComponent())
	{
		Actor->GetRootComponent()->SetWorldTransform(AbsoluteTransform);
	}
	return Actor;
}

// Returns false for a null actor or one outside this world. It returns true, doing nothing, for an
// actor already being destroyed or no longer valid.
bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	if (!Actor)
	{
		UE_LOG(LogSpawn, Warning, TEXT("DestroyActor: no actor given"));
		return false;
	}
	if (Actor->IsActorBeingDestroyed() || !IsValid(Actor))
	{
		return true;
	}
	ULevel* Level = Actor->GetLevel();
	if (!Level || Level->GetWorld() != this)
	{
		UE_LOG(LogSpawn, Warning, TEXT("Destroying %s, which is not an actor of this world"), *Actor->GetFullName());
		return false;
	}

	// The broadcast comes before any change, so listeners still see the actor whole and attached.
	if (IsEditorWorld() && GEngine)
	{
		GEngine->BroadcastLevelActorDeleted(Actor);
	}

	// Record the state before the change, so that undo brings the actor back.
	Actor->Modify();
	TArray<UActorComponent*> Components;
	Actor->GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		Component->Modify();
	}
	if (bShouldModifyLevel)
	{
		Level->Modify();
	}

	// Children keep their world transforms, so they stay where they are. The actor itself is then
	// detached from its own parent.
	TArray<AActor*> Attached;
	Actor->GetAttachedActors(Attached);
	for (AActor* Child : Attached)
	{
		Child->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
	}
	Actor->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);

	// The flag is set before Destroyed runs, so calls made during Destroyed see the actor as being
	// destroyed.
	Actor->SetActorIsBeingDestroyed(true);
	Actor->Destroyed();
	// The actor leaves its level's list before its components are unregistered and everything is
	// marked garbage.
	Level->Actors.Remove(Actor);
	for (UActorComponent* Component : Components)
	{
		Component->UnregisterComponent();
		Component->MarkAsGarbage();
	}
	Actor->MarkAsGarbage();
	// The package is marked dirty, so the removal counts as an unsaved change.
	Actor->MarkPackageDirty();
	return true;
}

bool UWorld::EditorDestroyActor(AActor* Actor, bool bShouldModifyLevel)
{
	return DestroyActor(Actor, false, bShouldModifyLevel);
}

// Keep the returned handle; RemoveOnActorSpawnedHandler needs it to unbind the handler.
FDelegateHandle UWorld::AddOnActorSpawnedHandler(const FOnActorSpawned::FDelegate& InHandler) const
{
	return OnActorSpawned.Add(InHandler);
}

void UWorld::RemoveOnActorSpawnedHandler(FDelegateHandle InHandle) const
{
	OnActorSpawned.Remove(InHandle);
}

// The manager is created on first use, even on a const world and even after BeginDestroy nulled
// it.
FTimerManager& UWorld::GetTimerManager() const
{
	if (!TimerManager)
	{
		const_cast<UWorld*>(this)->TimerManager = new FTimerManager();
	}
	return *TimerManager;
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	// World time and the timers advance by the same delta.
	TimeSeconds += DeltaSeconds;
	GetTimerManager().Tick(DeltaSeconds);
}

void UWorld::PostLoad()
{
	Super::PostLoad();
	if (UPackage* Package = GetOutermost())
	{
		// Loaded worlds get the map flag on their package, just as CreateWorld gives it to new
		// ones.
		Package->SetPackageFlags(PKG_ContainsMap);
	}
}

void UWorld::BeginDestroy()
{
	Super::BeginDestroy();
	if (TimerManager)
	{
		delete TimerManager;
		// The pointer is nulled, so the destructor does not delete the manager a second time.
		TimerManager = nullptr;
	}
}
