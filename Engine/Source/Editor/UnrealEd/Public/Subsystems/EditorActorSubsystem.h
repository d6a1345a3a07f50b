// UEditorActorSubsystem: spawning, destroying and selecting the editor world's actors, each change undoable.
#pragma once

#include "CoreMinimal.h"
#include "EditorSubsystem.h"
#include "Templates/SubclassOf.h"
#include "EditorActorSubsystem.generated.h"

class AActor;

UCLASS()
class UNREALED_API UEditorActorSubsystem : public UEditorSubsystem
{
	GENERATED_BODY()

public:
	UEditorActorSubsystem();

	/** The editor world's actors (those being destroyed left out). */
	TArray<AActor*> GetAllLevelActors();
	TArray<AActor*> GetSelectedLevelActors();
	void SetSelectedLevelActors(const TArray<AActor*>& ActorsToSelect);
	void SelectNothing();
	void SetActorSelectionState(AActor* Actor, bool bShouldBeSelected);
	void ClearActorSelectionSet();

	/**
	 * Places an actor for an asset in the editor world: a static mesh gives a static mesh actor showing it, an actor
	 * class an actor of that class. Null for anything else, without an editor world, or when spawning fails.
	 */
	AActor* SpawnActorFromObject(UObject* ObjectToUse, FVector Location, FRotator Rotation = FRotator::ZeroRotator, bool bTransient = false);
	AActor* SpawnActorFromClass(TSubclassOf<AActor> ActorClass, FVector Location, FRotator Rotation = FRotator::ZeroRotator, bool bTransient = false);
	/** Deletes an actor of the editor world in an undoable transaction. */
	bool DestroyActor(AActor* ActorToDestroy);
	bool DestroyActors(const TArray<AActor*>& ActorsToDestroy);
};
