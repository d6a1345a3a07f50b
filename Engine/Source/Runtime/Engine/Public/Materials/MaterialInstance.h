// UMaterialInstance: a material that derives from a parent material or material instance.
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "MaterialInstance.generated.h"

/** A material instance: its parent chain ends in a UMaterial. */
UCLASS(abstract, BlueprintType)
class ENGINE_API UMaterialInstance : public UMaterialInterface
{
	GENERATED_BODY()

public:
	/** The material or material instance this one derives from. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = MaterialInstance, AssetRegistrySearchable)
	TObjectPtr<UMaterialInterface> Parent;

	/** Follows the parent chain to its material; a chain that loops back gives null. */
	virtual UMaterial* GetMaterial() override;
	virtual const UMaterial* GetMaterial() const override { return const_cast<UMaterialInstance*>(this)->GetMaterial(); }

protected:
	/** Sets the parent unless that would make the chain loop; returns whether it was set. */
	bool SetParentInternal(UMaterialInterface* NewParent);
};
