// USceneComponent: a component with a transform relative to its attach parent, mobility and bounds.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/EngineTypes.h"
#include "Math/BoxSphereBounds.h"
#include "Math/Transform.h"
#include "SceneComponent.generated.h"

UCLASS()
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USceneComponent();

	/** Mobility, an EComponentMobility::Type value. */
	UPROPERTY(EditAnywhere, Category = Mobility)
	uint8 Mobility = EComponentMobility::Movable;

	/** World-space bounds, as of the last UpdateBounds. */
	FBoxSphereBounds Bounds;

	virtual void SetMobility(EComponentMobility::Type NewMobility);
	UE_STANDIN_ONLY bool IsMovable() const { return Mobility == EComponentMobility::Movable; }

	// Relative transform (to the attach parent, or to the world without one).
	FVector GetRelativeLocation() const { return RelativeLocation; }
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	FTransform GetRelativeTransform() const;
	void SetRelativeLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeScale3D(FVector NewScale3D);
	void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// World transform: the relative transform composed with the attach parent's world transform.
	/** Computed from the attachment chain at each call; the reference stays valid as long as the component. */
	const FTransform& GetComponentTransform() const;
	const FTransform& GetComponentToWorld() const { return GetComponentTransform(); }
	FVector GetComponentLocation() const { return GetComponentTransform().GetLocation(); }
	FRotator GetComponentRotation() const;
	FQuat GetComponentQuat() const { return GetComponentTransform().GetRotation(); }
	FVector GetComponentScale() const { return GetComponentTransform().GetScale3D(); }
	FVector GetForwardVector() const { return GetComponentTransform().GetUnitAxis(EAxis::X); }
	FVector GetRightVector() const { return GetComponentTransform().GetUnitAxis(EAxis::Y); }
	FVector GetUpVector() const { return GetComponentTransform().GetUnitAxis(EAxis::Z); }
	void SetWorldLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldScale3D(FVector NewScale);
	void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	// Attachment.
	USceneComponent* GetAttachParent() const { return AttachParent; }
	FName GetAttachSocketName() const { return AttachSocketName; }
	const TArray<TObjectPtr<USceneComponent>>& GetAttachChildren() const { return AttachChildren; }
	int32 GetNumChildrenComponents() const { return AttachChildren.Num(); }
	USceneComponent* GetChildComponent(int32 ChildIndex) const;
	/** Sets the parent before registration, keeping the relative transform. */
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	/** Attaches to Parent; false when that would make a cycle or Parent is this component. */
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
	bool IsAttachedTo(const USceneComponent* TestComp) const;

	// Visibility.
	bool IsVisible() const { return bVisible; }
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	void SetHiddenInGame(bool NewHidden, bool bPropagateToChildren = false);

	// Bounds.
	/** The component's bounds for a transform; a point at the transform's location for a plain scene component. */
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const;
	/** Recomputes Bounds from the current world transform. */
	virtual void UpdateBounds();

	virtual void PostLoad() override;

protected:
	UPROPERTY()
	TObjectPtr<USceneComponent> AttachParent;

	UPROPERTY()
	FName AttachSocketName;

	UPROPERTY()
	TArray<TObjectPtr<USceneComponent>> AttachChildren;

	UPROPERTY(EditAnywhere, Category = Transform)
	FVector RelativeLocation = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, Category = Transform)
	FRotator RelativeRotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, Category = Transform)
	FVector RelativeScale3D = FVector::OneVector;

	UPROPERTY(EditAnywhere, Category = Rendering)
	bool bVisible = true;

	/** The last world transform computed. */
	mutable FTransform ComponentToWorld;

public:
	UPROPERTY(EditAnywhere, Category = Rendering)
	bool bHiddenInGame = false;
};
