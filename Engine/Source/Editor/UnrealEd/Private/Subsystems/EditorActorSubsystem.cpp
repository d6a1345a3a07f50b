// UEditorActorSubsystem: undoable spawning and deleting of editor-world actors, and the actor selection.
#include "Subsystems/EditorActorSubsystem.h"

#include "Components/StaticMeshComponent.h"
#include "Editor.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Logging/LogMacros.h"
#include "ScopedTransaction.h"
#include "Selection.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"

DEFINE_LOG_CATEGORY_STATIC(LogEditorActorSubsystem, Log, All);

namespace
{
	UWorld* GetEditorWorld()
	{
		return GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	}
}

UEditorActorSubsystem::UEditorActorSubsystem() = default;

// Collects every actor the iterator finds in the editor world, and returns an empty array when
// there is no world.
TArray<AActor*> UEditorActorSubsystem::GetAllLevelActors()
{
	TArray<AActor*> Actors;
	if (UWorld* World = GetEditorWorld())
	{
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			Actors.Add(*It);
		}
	}
	return Actors;
}

TArray<AActor*> UEditorActorSubsystem::GetSelectedLevelActors()
{
	TArray<AActor*> Actors;
	if (GEditor && GEditor->GetSelectedActors())
	{
		// Only selected objects that are actors are returned.
		GEditor->GetSelectedActors()->GetSelectedObjects<AActor>(Actors);
	}
	return Actors;
}

void UEditorActorSubsystem::SetSelectedLevelActors(const TArray<AActor*>& ActorsToSelect)
{
	if (!GEditor)
	{
		return;
	}
	// Both clearing and selecting pass false for notification, so the single NoteSelectionChange
	// at the end reports the whole replacement.
	GEditor->SelectNone(false, true, false);
	for (AActor* Actor : ActorsToSelect)
	{
		GEditor->SelectActor(Actor, true, false);
	}
	GEditor->NoteSelectionChange();
}

void UEditorActorSubsystem::SelectNothing()
{
	if (GEditor)
	{
		// Unlike SetSelectedLevelActors, this clear notifies right away.
		GEditor->SelectNone(true, true, false);
	}
}

void UEditorActorSubsystem::SetActorSelectionState(AActor* Actor, bool bShouldBeSelected)
{
	if (GEditor)
	{
		GEditor->SelectActor(Actor, bShouldBeSelected, true);
	}
}

void UEditorActorSubsystem::ClearActorSelectionSet()
{
	if (GEditor && GEditor->GetSelectedActors())
	{
		// Clears the selection set directly rather than through SelectNone, then notifies.
		GEditor->GetSelectedActors()->DeselectAll();
		GEditor->NoteSelectionChange();
	}
}

AActor* UEditorActorSubsystem::SpawnActorFromObject(UObject* ObjectToUse, FVector Location, FRotator Rotation, bool bTransient)
{
	UWorld* World = GetEditorWorld();
	if (!World || !ObjectToUse)
	{
		UE_LOG(LogEditorActorSubsystem, Error, TEXT("SpawnActorFromObject. %s"), World ? TEXT("ObjectToUse is not valid.") : TEXT("Can't spawn the actor because there is no world."));
		return nullptr;
	}
	// A class is handed to SpawnActorFromClass, which opens its own transaction.
	if (UClass* Class = Cast<UClass>(ObjectToUse))
	{
		return SpawnActorFromClass(Class, Location, Rotation, bTransient);
	}
	UStaticMesh* Mesh = Cast<UStaticMesh>(ObjectToUse);
	if (!Mesh)
	{
		UE_LOG(LogEditorActorSubsystem, Error, TEXT("SpawnActorFromObject. No actor can be made for %s."), *ObjectToUse->GetPathName());
		return nullptr;
	}
	// The transaction opens before the spawn, so the new actor is recorded and the spawn can be
	// undone. It ends when the function returns.
	const FScopedTransaction Transaction(FText::FromString(TEXT("Create Actors")));
	FActorSpawnParameters Parameters;
	if (bTransient)
	{
		// RF_Transient marks the actor so it isn't saved with the map.
		Parameters.ObjectFlags |= RF_Transient;
	}
	AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(Location, Rotation, Parameters);
	if (!Actor)
	{
		return nullptr;
	}
	// The new actor receives the mesh and is labelled with the mesh's name.
	Actor->GetStaticMeshComponent()->SetStaticMesh(Mesh);
	Actor->SetActorLabel(Mesh->GetName());
	return Actor;
}

AActor* UEditorActorSubsystem::SpawnActorFromClass(TSubclassOf<AActor> ActorClass, FVector Location, FRotator Rotation, bool bTransient)
{
	UWorld* World = GetEditorWorld();
	if (!World || !ActorClass.Get())
	{
		UE_LOG(LogEditorActorSubsystem, Error, TEXT("SpawnActorFromClass. %s"), World ? TEXT("ActorClass is not valid.") : TEXT("Can't spawn the actor because there is no world."));
		return nullptr;
	}
	const FScopedTransaction Transaction(FText::FromString(TEXT("Create Actors")));
	FActorSpawnParameters Parameters;
	if (bTransient)
	{
		Parameters.ObjectFlags |= RF_Transient;
	}
	// Returns null if the spawn fails.
	return World->SpawnActor(ActorClass.Get(), &Location, &Rotation, Parameters);
}

bool UEditorActorSubsystem::DestroyActor(AActor* ActorToDestroy)
{
	// A single actor is wrapped in a one-element list, so it goes through the same checks and
	// transaction as a batch.
	return DestroyActors({ActorToDestroy});
}

bool UEditorActorSubsystem::DestroyActors(const TArray<AActor*>& ActorsToDestroy)
{
	UWorld* World = GetEditorWorld();
	if (!World)
	{
		UE_LOG(LogEditorActorSubsystem, Error, TEXT("DestroyActors. Can't destroy actors because there is no world."));
		return false;
	}
	// Every actor is checked before any is destroyed. One null, invalid or foreign actor makes the
	// call fail with nothing destroyed. An empty list passes the check and returns true.
	for (AActor* Actor : ActorsToDestroy)
	{
		if (!Actor || !IsValid(Actor) || Actor->GetWorld() != World)
		{
			UE_LOG(LogEditorActorSubsystem, Error, TEXT("DestroyActors. An actor to destroy is not valid or not in the editor world."));
			return false;
		}
	}
	const FScopedTransaction Transaction(FText::FromString(TEXT("Delete Actors")));
	bool bAllDestroyed = true;
	for (AActor* Actor : ActorsToDestroy)
	{
		// Every actor is attempted even after a failure, and the result is true only if all were
		// destroyed. Passing true asks EditorDestroyActor to modify the level.
		bAllDestroyed &= World->EditorDestroyActor(Actor, true);
	}
	return bAllDestroyed;
}
