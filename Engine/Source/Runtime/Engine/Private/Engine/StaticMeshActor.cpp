// AStaticMeshActor: one static mesh component as its root; ULevel: the level's actors.
#include "Engine/StaticMeshActor.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"

AStaticMeshActor::AStaticMeshActor()
{
	// The component is made static and set as the root, so every actor transform getter and setter
	// works through it.
	StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("StaticMeshComponent0"));
	StaticMeshComponent->SetMobility(EComponentMobility::Static);
	RootComponent = StaticMeshComponent;
}

ULevel::ULevel() = default;

// The level's world is its nearest outer of type UWorld, or null when it has none.
UWorld* ULevel::GetWorld() const
{
	return GetTypedOuter<UWorld>();
}

// Both this and IsCurrentLevel can be true for the same level, since GetCurrentLevel falls back to
// the persistent level.
bool ULevel::IsPersistentLevel() const
{
	const UWorld* World = GetWorld();
	return World && World->PersistentLevel == this;
}

bool ULevel::IsCurrentLevel() const
{
	const UWorld* World = GetWorld();
	return World && World->GetCurrentLevel() == this;
}
