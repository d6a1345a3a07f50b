// AActor: components, transform through the root component, bounds, attachment, labels and editor visibility.
#include "GameFramework/Actor.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"

AActor::AActor() = default;

// The world comes through the level that is the actor's outer. An actor with no level has no
// world, and Destroy then fails for it.
UWorld* AActor::GetWorld() const
{
	const ULevel* Level = GetLevel();
	return Level ? Level->GetWorld() : nullptr;
}

ULevel* AActor::GetLevel() const
{
	return GetTypedOuter<ULevel>();
}

// A component owned by another actor is refused. Null is accepted and clears the root.
// OwnedComponents is not changed.
bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	if (NewRootComponent && NewRootComponent->GetOwner() != this)
	{
		return false;
	}
	RootComponent = NewRootComponent;
	return true;
}

// Only OwnedComponents is searched. A null class collects every non-null component.
void AActor::GetComponents(TSubclassOf<UActorComponent> ComponentClass, TArray<UActorComponent*>& OutComponents, bool bIncludeFromChildActors) const
{
	OutComponents.Reset();
	UClass* Class = ComponentClass.Get();
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && (!Class || Component->IsA(Class)))
		{
			OutComponents.Add(Component);
		}
	}
}

// Unlike GetComponents, a null class matches nothing here.
UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
	UClass* Class = ComponentClass.Get();
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && Class && Component->IsA(Class))
		{
			return Component;
		}
	}
	return nullptr;
}

// Null and duplicates are ignored, so each component is listed once.
void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (Component && !OwnedComponents.Contains(Component))
	{
		OwnedComponents.Add(Component);
	}
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	// Clearing the root keeps the actor from pointing at a component it no longer owns.
	if (RootComponent == Component)
	{
		RootComponent = nullptr;
	}
}

// Without a root, each getter returns a neutral default: zero location and rotation, identity
// quaternion and transform, unit scale, and the world axes.
FVector AActor::GetActorLocation() const
{
	return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
	return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
	return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

const FTransform& AActor::GetActorTransform() const
{
	return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
	return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
	return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
	return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

// Setters that return bool report false when there is no root. The void setters quietly do
// nothing.
bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	// Rotation setters never sweep and never return a hit.
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
	if (RootComponent)
	{
		RootComponent->SetWorldScale3D(NewScale3D);
	}
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	return true;
}

void AActor::SetActorRelativeLocation(FVector NewRelativeLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->SetRelativeLocation(NewRelativeLocation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::SetActorRelativeRotation(FRotator NewRelativeRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->SetRelativeRotation(NewRelativeRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

// Starts from an invalid box and adds the world bounds of each valid primitive component. An actor
// with no primitive components gets an invalid box back.
FBox AActor::GetComponentsBoundingBox(bool bNonColliding, bool bIncludeFromChildActors) const
{
	FBox Box(ForceInit);
	for (UActorComponent* Component : OwnedComponents)
	{
		const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (Primitive && IsValid(Primitive))
		{
			// CalcBounds with the component's own transform gives world-space bounds.
			Box += Primitive->CalcBounds(Primitive->GetComponentTransform()).GetBox();
		}
	}
	return Box;
}

// An invalid box gives zero origin and extent. A box from (0,0,0) to (200,100,50) gives origin
// (100,50,25) and extent (100,50,25).
void AActor::GetActorBounds(bool bOnlyCollidingComponents, FVector& OutOrigin, FVector& OutBoxExtent, bool bIncludeFromChildActors) const
{
	const FBox Bounds = GetComponentsBoundingBox(!bOnlyCollidingComponents, bIncludeFromChildActors);
	if (Bounds.IsValid)
	{
		Bounds.GetCenterAndExtents(OutOrigin, OutBoxExtent);
	}
	else
	{
		OutOrigin = FVector::ZeroVector;
		OutBoxExtent = FVector::ZeroVector;
	}
}

// Fails on a null parent, on the actor itself, or when either actor has no root. Otherwise this
// actor's root is attached to the parent's root.
bool AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	if (!ParentActor || ParentActor == this || !RootComponent || !ParentActor->GetRootComponent())
	{
		return false;
	}
	return RootComponent->AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName);
}

bool AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	return RootComponent && Parent && RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName);
}

void AActor::DetachFromActor(const FDetachmentTransformRules& DetachmentRules)
{
	if (RootComponent)
	{
		RootComponent->DetachFromComponent(DetachmentRules);
	}
}

AActor* AActor::GetAttachParentActor() const
{
	// Null when there is no root or the root is not attached.
	const USceneComponent* Parent = RootComponent ? RootComponent->GetAttachParent() : nullptr;
	return Parent ? Parent->GetOwner() : nullptr;
}

// Every owned scene component is checked for children owned by another actor. The Contains check
// stops duplicates and keeps an actor from being walked twice, which ends attachment cycles.
// Recursive calls append to the same list.
void AActor::GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray, bool bRecursivelyIncludeAttachedActors) const
{
	if (bResetArray)
	{
		OutActors.Reset();
	}
	TArray<const USceneComponent*> Pending;
	for (UActorComponent* Component : OwnedComponents)
	{
		if (const USceneComponent* Scene = Cast<USceneComponent>(Component))
		{
			Pending.Add(Scene);
		}
	}
	for (int32 Index = 0; Index < Pending.Num(); ++Index)
	{
		for (USceneComponent* Child : Pending[Index]->GetAttachChildren())
		{
			AActor* ChildOwner = Child ? Child->GetOwner() : nullptr;
			if (!ChildOwner || ChildOwner == this)
			{
				continue;
			}
			if (!OutActors.Contains(ChildOwner))
			{
				OutActors.Add(ChildOwner);
				if (bRecursivelyIncludeAttachedActors)
				{
					ChildOwner->GetAttachedActors(OutActors, false, true);
				}
			}
		}
	}
}

// A blueprint class MyActor_C with the object name MyActor_C_12 gives MyActor12. A name whose last
// part is not a number, such as Lamp_Main, adds nothing.
FString AActor::GetDefaultActorLabel() const
{
	FString Label = GetClass()->GetName();
	Label.RemoveFromEnd(TEXT("_C"));
	// The name's number, as the engine appends it: StaticMeshActor_3 gives StaticMeshActor3.
	const FString Name = GetName();
	int32 Underscore = INDEX_NONE;
	if (Name.FindLastChar(TEXT('_'), Underscore))
	{
		const FString Number = Name.Mid(Underscore + 1);
		// The empty check covers a name that ends in an underscore.
		if (!Number.IsEmpty() && Number.IsNumeric())
		{
			Label += Number;
		}
	}
	return Label;
}

const FString& AActor::GetActorLabel(bool bCreateIfNone) const
{
	// The default label is stored the first time it is asked for, which is why the const object is
	// written.
	if (ActorLabel.IsEmpty() && bCreateIfNone)
	{
		const_cast<AActor*>(this)->ActorLabel = GetDefaultActorLabel();
	}
	return ActorLabel;
}

// The label is trimmed, and a blank one falls back to the default. Only a case-sensitive change
// calls Modify, so Foo to foo counts as a change but setting the same label records nothing.
void AActor::SetActorLabel(const FString& NewActorLabel, bool bMarkDirty)
{
	FString Label = NewActorLabel.TrimStartAndEnd();
	if (Label.IsEmpty())
	{
		Label = GetDefaultActorLabel();
	}
	if (!Label.Equals(ActorLabel, ESearchCase::CaseSensitive))
	{
		Modify(bMarkDirty);
		ActorLabel = Label;
	}
}

void AActor::SetIsTemporarilyHiddenInEditor(bool bIsHidden)
{
	bHiddenEdTemporary = bIsHidden;
}

// With bIncludeParent, the actor counts as hidden when any actor up its attachment chain is
// temporarily hidden.
bool AActor::IsTemporarilyHiddenInEditor(bool bIncludeParent) const
{
	if (bHiddenEdTemporary)
	{
		return true;
	}
	if (bIncludeParent)
	{
		if (const AActor* Parent = GetAttachParentActor())
		{
			return Parent->IsTemporarilyHiddenInEditor(true);
		}
	}
	return false;
}

// An actor already being destroyed returns true. One with no world returns false. All other cases
// go to the world's DestroyActor.
bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (bActorIsBeingDestroyed)
	{
		return true;
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		return false;
	}
	return World->DestroyActor(this, bNetForce, bShouldModifyLevel);
}

// The root component is recorded too, so undo restores the actor's transform. Returns true if
// either object was saved.
bool AActor::Modify(bool bAlwaysMarkDirty)
{
	bool bSaved = Super::Modify(bAlwaysMarkDirty);
	if (RootComponent)
	{
		// The root's Modify runs first, so it still runs when bSaved is already true; the other
		// order would skip it by short-circuit.
		bSaved = RootComponent->Modify(bAlwaysMarkDirty) || bSaved;
	}
	return bSaved;
}

void AActor::PostEditUndo()
{
	Super::PostEditUndo();
	if (RootComponent && IsValid(this))
	{
		// Undo can restore a different transform or mesh, so the bounds are recomputed. An actor
		// that is no longer valid is skipped.
		RootComponent->UpdateBounds();
	}
}
