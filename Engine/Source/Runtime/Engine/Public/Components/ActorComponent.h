// UActorComponent: a component owned by an actor (its outer), registered with the actor's world.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ActorComponent.generated.h"

class AActor;
class UWorld;

UCLASS(Abstract)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent();

	/** The actor that owns this component: its outer. */
	AActor* GetOwner() const;
	virtual UWorld* GetWorld() const override;

	/** Registers the component with its owner's world (the stand-in keeps only the flag). */
	void RegisterComponent();
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }

	/** Removes the component from its owner and marks it as garbage. */
	virtual void DestroyComponent(bool bPromoteChildren = false);
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	virtual void PostInitProperties() override;
	/** A component brought back by undo is registered again; one removed by it is unregistered. */
	virtual void PostEditUndo() override;

protected:
	bool bRegistered = false;
	bool bIsBeingDestroyed = false;
};
