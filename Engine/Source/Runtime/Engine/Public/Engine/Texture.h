// UTexture: the base of texture assets.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Texture.generated.h"

/** A texture; the stand-in keeps no pixel data. */
UCLASS(abstract, BlueprintType)
class ENGINE_API UTexture : public UObject
{
	GENERATED_BODY()
};
