// UMaterial: a material asset (the root of material instance chains).
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "Material.generated.h"

/** A material; the stand-in keeps no shader graph. */
UCLASS(BlueprintType)
class ENGINE_API UMaterial : public UMaterialInterface
{
	GENERATED_BODY()

public:
	virtual UMaterial* GetMaterial() override { return this; }
	virtual const UMaterial* GetMaterial() const override { return this; }
};
