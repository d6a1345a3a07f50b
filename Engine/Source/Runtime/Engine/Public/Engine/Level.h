// ULevel: the actors of one level of a world.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Level.generated.h"

class AActor;
class UWorld;

UCLASS()
class ENGINE_API ULevel : public UObject
{
	GENERATED_BODY()

public:
	ULevel();

	/** The level's actors in the order they were added; destroyed actors are removed. */
	UPROPERTY()
	TArray<TObjectPtr<AActor>> Actors;

	/** The world that owns the level: its outer. */
	virtual UWorld* GetWorld() const override;
	UE_STANDIN_ONLY UWorld* GetTypedOuterWorld() const { return GetWorld(); }
	bool IsPersistentLevel() const;
	UE_STANDIN_ONLY bool IsVisible() const { return true; }
	bool IsCurrentLevel() const;
};
