// UAssetUserData: the base class of data that plug-ins attach to assets such as static meshes.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AssetUserData.generated.h"

class FPrimitiveDrawInterface;
class FSceneView;

/** Data attached to an asset, saved inside the asset's package as an instanced sub-object. */
UCLASS(DefaultToInstanced, abstract, editinlinenew)
class ENGINE_API UAssetUserData : public UObject
{
	GENERATED_BODY()

public:
	virtual void Draw(FPrimitiveDrawInterface* PDI, const FSceneView* View) const {}
	/** Called when the owning asset changed in the editor. */
	virtual void PostEditChangeOwner() {}
};
