// USceneComponent: relative and world transforms, attachment, visibility and bounds.
#include "Components/SceneComponent.h"

#include "GameFramework/Actor.h"

FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget,
	EAttachmentRule::KeepWorld, false);
FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);
FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative, true);
FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld, true);

DEFINE_LOG_CATEGORY_STATIC(LogSceneComponent, Log, All);

namespace
{
	/** A transform value with a NaN or infinity is refused with a warning, as the engine refuses NaN moves. */
	template <typename T>
	bool IsUsable(const T& Value, const USceneComponent* Component, const TCHAR* What)
	{
		if (Value.ContainsNaN())
		{
			UE_LOG(LogSceneComponent, Warning, TEXT("%s: refused a %s that is not a finite number"), *Component->GetPathName(), What);
			return false;
		}
		return true;
	}
}

USceneComponent::USceneComponent()
	: Bounds(FVector::ZeroVector, FVector::ZeroVector, 0.0)
{
}

void USceneComponent::SetMobility(EComponentMobility::Type NewMobility)
{
	Mobility = static_cast<uint8>(NewMobility);
}

FTransform USceneComponent::GetRelativeTransform() const
{
	return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D);
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!IsUsable(NewLocation, this, TEXT("location")))
	{
		return;
	}
	RelativeLocation = NewLocation;
	UpdateBounds();
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!IsUsable(NewRotation, this, TEXT("rotation")))
	{
		return;
	}
	RelativeRotation = NewRotation;
	UpdateBounds();
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
	if (!IsUsable(NewScale3D, this, TEXT("scale")))
	{
		return;
	}
	RelativeScale3D = NewScale3D;
	UpdateBounds();
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!IsUsable(NewLocation, this, TEXT("location")) || !IsUsable(NewRotation, this, TEXT("rotation")))
	{
		return;
	}
	RelativeLocation = NewLocation;
	RelativeRotation = NewRotation;
	UpdateBounds();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!IsUsable(NewTransform, this, TEXT("transform")))
	{
		return;
	}
	RelativeLocation = NewTransform.GetLocation();
	RelativeRotation = NewTransform.Rotator();
	RelativeScale3D = NewTransform.GetScale3D();
	UpdateBounds();
}

FTransform USceneComponent::GetComponentTransform() const
{
	const FTransform Relative = GetRelativeTransform();
	// The chain is short; a cycle cannot be made through AttachToComponent.
	return AttachParent ? Relative * AttachParent->GetComponentTransform() : Relative;
}

FRotator USceneComponent::GetComponentRotation() const
{
	if (!AttachParent)
	{
		return RelativeRotation;
	}
	return GetComponentTransform().Rotator();
}

void USceneComponent::SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	FVector NewRelative = NewLocation;
	if (AttachParent)
	{
		NewRelative = AttachParent->GetComponentTransform().InverseTransformPosition(NewLocation);
	}
	SetRelativeLocation(NewRelative, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!AttachParent)
	{
		// Kept as given, so that a rotation set is read back unchanged.
		SetRelativeRotation(NewRotation, bSweep, OutSweepHitResult, Teleport);
		return;
	}
	SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	FQuat NewRelative = NewRotation;
	if (AttachParent)
	{
		NewRelative = AttachParent->GetComponentTransform().GetRotation().Inverse() * NewRotation;
	}
	SetRelativeRotation(NewRelative.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldScale3D(FVector NewScale)
{
	FVector NewRelative = NewScale;
	if (AttachParent)
	{
		NewRelative = NewScale * FTransform::GetSafeScaleReciprocal(AttachParent->GetComponentTransform().GetScale3D());
	}
	SetRelativeScale3D(NewRelative);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldRotation(NewRotation, bSweep, OutSweepHitResult, Teleport);
	SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (AttachParent)
	{
		SetRelativeTransform(NewTransform.GetRelativeTransform(AttachParent->GetComponentTransform()), bSweep, OutSweepHitResult, Teleport);
	}
	else
	{
		SetRelativeTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	}
}

USceneComponent* USceneComponent::GetChildComponent(int32 ChildIndex) const
{
	return AttachChildren.IsValidIndex(ChildIndex) ? AttachChildren[ChildIndex].Get() : nullptr;
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	if (InParent == this || (InParent && InParent->IsAttachedTo(this)))
	{
		return;
	}
	if (AttachParent)
	{
		AttachParent->AttachChildren.Remove(this);
	}
	AttachParent = InParent;
	AttachSocketName = InSocketName;
	if (InParent)
	{
		InParent->AttachChildren.AddUnique(this);
	}
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	if (!Parent || Parent == this || Parent->IsAttachedTo(this))
	{
		return false;
	}
	if (Parent == AttachParent && SocketName == AttachSocketName)
	{
		return true;
	}
	const FTransform World = GetComponentTransform();
	Modify();
	Parent->Modify();
	if (AttachParent)
	{
		AttachParent->Modify();
		AttachParent->AttachChildren.Remove(this);
	}
	AttachParent = Parent;
	AttachSocketName = SocketName;
	Parent->AttachChildren.AddUnique(this);

	const FTransform ParentWorld = Parent->GetComponentTransform();
	const FTransform KeptWorldRelative = World.GetRelativeTransform(ParentWorld);
	switch (AttachmentRules.LocationRule)
	{
	case EAttachmentRule::KeepWorld: RelativeLocation = KeptWorldRelative.GetLocation(); break;
	case EAttachmentRule::SnapToTarget: RelativeLocation = FVector::ZeroVector; break;
	default: break;
	}
	switch (AttachmentRules.RotationRule)
	{
	case EAttachmentRule::KeepWorld: RelativeRotation = KeptWorldRelative.Rotator(); break;
	case EAttachmentRule::SnapToTarget: RelativeRotation = FRotator::ZeroRotator; break;
	default: break;
	}
	switch (AttachmentRules.ScaleRule)
	{
	case EAttachmentRule::KeepWorld: RelativeScale3D = KeptWorldRelative.GetScale3D(); break;
	case EAttachmentRule::SnapToTarget: RelativeScale3D = FVector::OneVector; break;
	default: break;
	}
	UpdateBounds();
	return true;
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
	if (!AttachParent)
	{
		return;
	}
	const FTransform World = GetComponentTransform();
	if (DetachmentRules.bCallModify)
	{
		Modify();
		AttachParent->Modify();
	}
	AttachParent->AttachChildren.Remove(this);
	AttachParent = nullptr;
	AttachSocketName = NAME_None;
	if (DetachmentRules.LocationRule == EDetachmentRule::KeepWorld)
	{
		RelativeLocation = World.GetLocation();
	}
	if (DetachmentRules.RotationRule == EDetachmentRule::KeepWorld)
	{
		RelativeRotation = World.Rotator();
	}
	if (DetachmentRules.ScaleRule == EDetachmentRule::KeepWorld)
	{
		RelativeScale3D = World.GetScale3D();
	}
	UpdateBounds();
}

bool USceneComponent::IsAttachedTo(const USceneComponent* TestComp) const
{
	for (const USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
	{
		if (Parent == TestComp)
		{
			return true;
		}
	}
	return false;
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	bVisible = bNewVisibility;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child)
			{
				Child->SetVisibility(bNewVisibility, true);
			}
		}
	}
}

void USceneComponent::SetHiddenInGame(bool NewHidden, bool bPropagateToChildren)
{
	bHiddenInGame = NewHidden;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child)
			{
				Child->SetHiddenInGame(NewHidden, true);
			}
		}
	}
}

FBoxSphereBounds USceneComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.0);
}

void USceneComponent::UpdateBounds()
{
	Bounds = CalcBounds(GetComponentTransform());
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child && Child != this)
		{
			Child->UpdateBounds();
		}
	}
}

void USceneComponent::PostLoad()
{
	Super::PostLoad();
	UpdateBounds();
}
