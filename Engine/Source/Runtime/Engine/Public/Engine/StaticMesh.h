// UStaticMesh and FStaticMaterial: a static mesh asset with material slots, bounds and asset user data.
#pragma once

#include "CoreMinimal.h"
#include "Math/Box.h"
#include "Math/BoxSphereBounds.h"
#include "UObject/Object.h"
#include "Interfaces/Interface_AssetUserData.h"
#include "Templates/SubclassOf.h"
#include "StaticMesh.generated.h"

class UMaterialInterface;

/** A material slot of a static mesh. */
USTRUCT(BlueprintType)
struct ENGINE_API FStaticMaterial
{
	GENERATED_BODY()

	FStaticMaterial() = default;
	FStaticMaterial(UMaterialInterface* InMaterialInterface, FName InMaterialSlotName = NAME_None, FName InImportedMaterialSlotName = NAME_None)
		: MaterialInterface(InMaterialInterface)
		, MaterialSlotName(InMaterialSlotName)
		, ImportedMaterialSlotName(InImportedMaterialSlotName.IsNone() ? InMaterialSlotName : InImportedMaterialSlotName)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = StaticMesh)
	TObjectPtr<UMaterialInterface> MaterialInterface = nullptr;

	/** The slot name, used to find the slot by name. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = StaticMesh)
	FName MaterialSlotName;

	/** The slot name the source file gave, kept to match slots on reimport. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = StaticMesh)
	FName ImportedMaterialSlotName;

	bool operator==(const FStaticMaterial& Other) const
	{
		return MaterialInterface == Other.MaterialInterface && MaterialSlotName == Other.MaterialSlotName
			&& ImportedMaterialSlotName == Other.ImportedMaterialSlotName;
	}
	bool operator!=(const FStaticMaterial& Other) const { return !(*this == Other); }
};

/** Mesh data that may be built on another thread; the stand-in builds nothing, so waiting returns at once. */
enum class EStaticMeshAsyncProperties : uint32
{
	None = 0,
	RenderData = 1 << 0,
	OccluderData UE_STANDIN_ONLY = 1 << 1,
	SourceModels = 1 << 2,
	SectionInfoMap = 1 << 3,
	OriginalSectionInfoMap = 1 << 4,
	NavCollision = 1 << 5,
	LightmapUVVersion = 1 << 6,
	BodySetup = 1 << 7,
	LightingGuid = 1 << 8,
	ExtendedBounds = 1 << 9,
	NegativeBoundsExtension = 1 << 10,
	PositiveBoundsExtension = 1 << 11,
	StaticMaterials = 1 << 12,
	LightmapUVDensity = 1 << 13,
	IsBuiltAtRuntime = 1 << 14,
	MinLOD = 1 << 15,
	LightMapCoordinateIndex = 1 << 16,
	LightMapResolution = 1 << 17,
	HiResSourceModel = 1 << 18,
	All = 0xFFFFFFFFu,
};

enum class EStaticMeshAsyncPropertyLockType
{
	None = 0,
	ReadOnly = 1,
	WriteOnly = 2,
	ReadWrite = 3,
};

/**
 * A static mesh asset. The stand-in keeps no geometry: the material slots, the bounds and the asset user
 * data are what it stores, and they are saved with the mesh's package.
 */
UCLASS(BlueprintType)
class ENGINE_API UStaticMesh : public UObject, public IInterface_AssetUserData
{
	GENERATED_BODY()

public:
	UStaticMesh();

	TArray<FStaticMaterial>& GetStaticMaterials() { return StaticMaterials; }
	const TArray<FStaticMaterial>& GetStaticMaterials() const { return StaticMaterials; }
	void SetStaticMaterials(const TArray<FStaticMaterial>& InStaticMaterials) { StaticMaterials = InStaticMaterials; }

	/** The material of a slot, or null for an index out of range. */
	UMaterialInterface* GetMaterial(int32 MaterialIndex) const;
	void SetMaterial(int32 MaterialIndex, UMaterialInterface* NewMaterial);
	/** The index of the slot with that name, or INDEX_NONE. */
	int32 GetMaterialIndex(FName MaterialSlotName) const;
	FName AddMaterial(UMaterialInterface* Material);

	/** The mesh's bounding box. */
	FBox GetBoundingBox() const;
	/** The mesh's bounds (box and sphere). */
	FBoxSphereBounds GetBounds() const { return ExtendedBounds; }
	const FBoxSphereBounds& GetExtendedBounds() const { return ExtendedBounds; }
	void SetExtendedBounds(const FBoxSphereBounds& InExtendedBounds);

	void WaitUntilAsyncPropertyReleased(EStaticMeshAsyncProperties AsyncProperties, EStaticMeshAsyncPropertyLockType LockType = EStaticMeshAsyncPropertyLockType::ReadOnly) const {}
	bool IsCompiling() const { return false; }

	virtual void PostLoad() override;

	// IInterface_AssetUserData
	virtual void AddAssetUserData(UAssetUserData* InUserData) override;
	virtual UAssetUserData* GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	virtual void RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	virtual const TArray<UAssetUserData*>* GetAssetUserDataArray() const override;

protected:
	/** Data attached to the mesh by plug-ins, saved inside the mesh's package. */
	UPROPERTY(EditAnywhere, AdvancedDisplay, Instanced, Category = StaticMesh)
	TArray<TObjectPtr<UAssetUserData>> AssetUserData;

private:
	UPROPERTY(EditAnywhere, Category = StaticMesh)
	TArray<FStaticMaterial> StaticMaterials;

	/** The mesh's bounds, as the importer computed them (saved as the three fields below). */
	FBoxSphereBounds ExtendedBounds;

	UPROPERTY(VisibleAnywhere, Category = StaticMesh)
	FVector BoundsOrigin = FVector::ZeroVector;

	UPROPERTY(VisibleAnywhere, Category = StaticMesh)
	FVector BoundsBoxExtent = FVector::ZeroVector;

	UPROPERTY(VisibleAnywhere, Category = StaticMesh)
	double BoundsSphereRadius = 0.0;

	mutable TArray<UAssetUserData*> RawAssetUserData;
};
