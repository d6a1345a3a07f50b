// AActor: an object placed in a level, with components, a root component's transform, a label and editor visibility.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Components/SceneComponent.h"
#include "Engine/EngineTypes.h"
#include "Math/Box.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"
#include "Actor.generated.h"

class ULevel;
class UWorld;
class UActorComponent;

UCLASS()
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor();

	virtual UWorld* GetWorld() const override;
	ULevel* GetLevel() const;

	// Components.
	USceneComponent* GetRootComponent() const { return RootComponent; }
	bool SetRootComponent(USceneComponent* NewRootComponent);

	/** The actor's own components of type T, in the order they were created (child actors have none here). */
	template <class T, class AllocatorType>
	void GetComponents(TArray<T*, AllocatorType>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (T* Typed = Cast<T>(Component))
			{
				OutComponents.Add(Typed);
			}
		}
	}
	void GetComponents(TSubclassOf<UActorComponent> ComponentClass, TArray<UActorComponent*>& OutComponents, bool bIncludeFromChildActors = false) const;
	UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;
	template <class T>
	T* FindComponentByClass() const
	{
		return static_cast<T*>(FindComponentByClass(T::StaticClass()));
	}
	UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const { return FindComponentByClass(ComponentClass); }
	template <class T>
	T* GetComponentByClass() const
	{
		return FindComponentByClass<T>();
	}
	/** Called by components when they are created inside this actor. */
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);

	// Transform, through the root component (identity without one).
	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;
	FQuat GetActorQuat() const;
	FVector GetActorScale3D() const;
	FVector GetActorScale() const { return GetActorScale3D(); }
	const FTransform& GetActorTransform() const;
	FVector GetActorForwardVector() const;
	FVector GetActorRightVector() const;
	FVector GetActorUpVector() const;
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetActorScale3D(FVector NewScale3D);
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetActorRelativeLocation(FVector NewRelativeLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetActorRelativeRotation(FRotator NewRelativeRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// Bounds: the union of the world bounds of the actor's primitive components.
	virtual void GetActorBounds(bool bOnlyCollidingComponents, FVector& OutOrigin, FVector& OutBoxExtent, bool bIncludeFromChildActors = false) const;
	virtual FBox GetComponentsBoundingBox(bool bNonColliding = false, bool bIncludeFromChildActors = false) const;

	// Attachment of the root component.
	bool AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	void DetachFromActor(const FDetachmentTransformRules& DetachmentRules);
	AActor* GetAttachParentActor() const;
	void GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray = true, bool bRecursivelyIncludeAttachedActors = false) const;

	// Labels.
	/** The label shown in the editor; with bCreateIfNone a missing label becomes one made from the class and name number. */
	const FString& GetActorLabel(bool bCreateIfNone = true) const;
	void SetActorLabel(const FString& NewActorLabel, bool bMarkDirty = true);
	FString GetDefaultActorLabel() const;
	virtual FString GetHumanReadableName() const { return GetName(); }

	// Visibility.
	/** Hidden in the editor for this session only: not saved, not undone. */
	void SetIsTemporarilyHiddenInEditor(bool bIsHidden);
	bool IsTemporarilyHiddenInEditor(bool bIncludeParent = false) const;
	bool IsHiddenEd() const { return bHiddenEd || bHiddenEdTemporary; }
	void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
	bool IsHidden() const { return bHidden; }

	// Lifetime.
	/** Destroys the actor through its world (see UWorld::DestroyActor). */
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
	bool IsPendingKillPending() const { return bActorIsBeingDestroyed || !IsValid(this); }
	/** Called by the world when the actor is destroyed. */
	virtual void Destroyed() {}

	/** Records the actor and its root component in the current transaction. */
	virtual bool Modify(bool bAlwaysMarkDirty = true) override;
	virtual void PostEditUndo() override;

	/** Stand-in: marks the actor as being destroyed, or not (the world and undo use it). */
	UE_STANDIN_ONLY void SetActorIsBeingDestroyed(bool bValue) { bActorIsBeingDestroyed = bValue; }

protected:
	UPROPERTY()
	TObjectPtr<USceneComponent> RootComponent;

	/** Every component created inside the actor, in creation order. */
	UPROPERTY()
	TArray<TObjectPtr<UActorComponent>> OwnedComponents;

	UPROPERTY()
	FString ActorLabel;

	UPROPERTY(EditAnywhere, Category = Rendering)
	bool bHidden = false;

	UPROPERTY()
	bool bHiddenEd = false;

	UPROPERTY(Transient, NonTransactional)
	bool bHiddenEdTemporary = false;

	UPROPERTY(Transient)
	bool bActorIsBeingDestroyed = false;
};

/** An array of an actor's components of one type, filled from the actor. */
template <class T, uint32 NumElements = 24>
class TInlineComponentArray : public TArray<T>
{
	using Super = TArray<T>;

public:
	TInlineComponentArray() = default;
	explicit TInlineComponentArray(const AActor* Actor, bool bIncludeFromChildActors = false)
	{
		if (Actor)
		{
			Actor->GetComponents(*this, bIncludeFromChildActors);
		}
	}
};
