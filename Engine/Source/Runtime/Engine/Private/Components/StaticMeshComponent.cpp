// UPrimitiveComponent, UMeshComponent and UStaticMeshComponent: the static mesh and its world bounds.
#include "Components/StaticMeshComponent.h"

#include "Engine/StaticMesh.h"

UPrimitiveComponent::UPrimitiveComponent() = default;

UMeshComponent::UMeshComponent() = default;

UStaticMeshComponent::UStaticMeshComponent() = default;

// Setting the mesh it already holds (null over null included) returns false and leaves the bounds
// alone. Any other mesh is stored and the bounds are recomputed at once, so they follow the new
// mesh.
bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	if (NewMesh == StaticMesh)
	{
		return false;
	}
	StaticMesh = NewMesh;
	UpdateBounds();
	return true;
}

// With no mesh, the base class bounds are used. Otherwise the mesh's local box is moved into world
// space by LocalToWorld and wrapped as box-sphere bounds.
FBoxSphereBounds UStaticMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	if (!StaticMesh)
	{
		return Super::CalcBounds(LocalToWorld);
	}
	const FBox LocalBox = StaticMesh->GetBoundingBox();
	return FBoxSphereBounds(LocalBox.TransformBy(LocalToWorld));
}
