// UStaticMesh: material slots, bounds and asset user data.
#include "Engine/StaticMesh.h"

#include "Materials/MaterialInterface.h"
#include "Templates/SubclassOf.h"

// Bounds start with zero origin, extent and radius, so GetBoundingBox gives a point box at the
// origin until bounds are set or loaded.
UStaticMesh::UStaticMesh()
	: ExtendedBounds(FVector::ZeroVector, FVector::ZeroVector, 0.0)
{
}

// An out-of-range index gives null rather than failing.
UMaterialInterface* UStaticMesh::GetMaterial(int32 MaterialIndex) const
{
	return StaticMaterials.IsValidIndex(MaterialIndex) ? StaticMaterials[MaterialIndex].MaterialInterface.Get() : nullptr;
}

// Modify records the mesh for undo before the slot changes. An invalid index changes nothing and
// does not record the mesh.
void UStaticMesh::SetMaterial(int32 MaterialIndex, UMaterialInterface* NewMaterial)
{
	if (StaticMaterials.IsValidIndex(MaterialIndex))
	{
		Modify();
		StaticMaterials[MaterialIndex].MaterialInterface = NewMaterial;
	}
}

// Returns INDEX_NONE when no slot has that name. If two slots share a name, the first one wins.
int32 UStaticMesh::GetMaterialIndex(FName MaterialSlotName) const
{
	return StaticMaterials.IndexOfByPredicate([MaterialSlotName](const FStaticMaterial& Slot) { return Slot.MaterialSlotName == MaterialSlotName; });
}

FName UStaticMesh::AddMaterial(UMaterialInterface* Material)
{
	if (!Material)
	{
		return NAME_None;
	}
	// Slot names are unique: the material's name, with a suffix when it is taken.
	FName SlotName = Material->GetFName();
	// For a material named M, with slots M and M_1 already taken: M is taken, so M_1 is tried and
	// is taken too, and then M_2 is free and used. Each try scans every slot again.
	for (int32 Suffix = 1; GetMaterialIndex(SlotName) != INDEX_NONE; ++Suffix)
	{
		SlotName = FName(*FString::Printf(TEXT("%s_%d"), *Material->GetName(), Suffix));
	}
	StaticMaterials.Emplace(Material, SlotName, SlotName);
	return SlotName;
}

FBox UStaticMesh::GetBoundingBox() const
{
	return ExtendedBounds.GetBox();
}

// PostLoad rebuilds ExtendedBounds from these three fields, so they are kept in step with it here.
void UStaticMesh::SetExtendedBounds(const FBoxSphereBounds& InExtendedBounds)
{
	ExtendedBounds = InExtendedBounds;
	BoundsOrigin = InExtendedBounds.Origin;
	BoundsBoxExtent = InExtendedBounds.BoxExtent;
	BoundsSphereRadius = InExtendedBounds.SphereRadius;
}

void UStaticMesh::PostLoad()
{
	Super::PostLoad();
	// Rebuilds the working bounds from the origin, extent and radius that SetExtendedBounds
	// stored.
	ExtendedBounds = FBoxSphereBounds(BoundsOrigin, BoundsBoxExtent, BoundsSphereRadius);
}

void UStaticMesh::AddAssetUserData(UAssetUserData* InUserData)
{
	UE::AssetUserData::Add(AssetUserData, InUserData);
}

UAssetUserData* UStaticMesh::GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass)
{
	return UE::AssetUserData::Find(AssetUserData, InUserDataClass.Get());
}

void UStaticMesh::RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass)
{
	UE::AssetUserData::Remove(AssetUserData, InUserDataClass.Get());
}

// The cached raw array is refilled on every call. The pointer stays the same, but the contents it
// shows change at the next call.
const TArray<UAssetUserData*>* UStaticMesh::GetAssetUserDataArray() const
{
	UE::AssetUserData::ToRawArray(AssetUserData, RawAssetUserData);
	return &RawAssetUserData;
}
