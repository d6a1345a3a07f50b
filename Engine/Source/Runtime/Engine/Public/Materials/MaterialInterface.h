// UMaterialInterface: the base of materials and material instances.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Interfaces/Interface_AssetUserData.h"
#include "Templates/SubclassOf.h"
#include "MaterialInterface.generated.h"

class UMaterial;

/** Anything a mesh can render with: a material or an instance of one. */
UCLASS(abstract, BlueprintType)
class ENGINE_API UMaterialInterface : public UObject, public IInterface_AssetUserData
{
	GENERATED_BODY()

public:
	/** The material this one is, or derives from; null when the chain has no material. */
	virtual UMaterial* GetMaterial() { return nullptr; }
	virtual const UMaterial* GetMaterial() const { return const_cast<UMaterialInterface*>(this)->GetMaterial(); }
	UMaterial* GetBaseMaterial() { return GetMaterial(); }

	// IInterface_AssetUserData
	virtual void AddAssetUserData(UAssetUserData* InUserData) override;
	virtual UAssetUserData* GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	virtual void RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) override;
	virtual const TArray<UAssetUserData*>* GetAssetUserDataArray() const override;

protected:
	/** Data attached to the material by plug-ins, saved inside the material's package. */
	UPROPERTY(EditAnywhere, AdvancedDisplay, Instanced, Category = Material)
	TArray<TObjectPtr<UAssetUserData>> AssetUserData;

private:
	mutable TArray<UAssetUserData*> RawAssetUserData;
};
