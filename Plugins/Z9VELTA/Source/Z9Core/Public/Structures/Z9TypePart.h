#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Materials/MaterialInstance.h"
#include "Z9TypePart.generated.h"

/** One part of an asset: material slot keys to the material instances found under "/Game/Z9VELTA/Brands". */
USTRUCT()
struct FZ9TypePart
{
	GENERATED_BODY()

	UPROPERTY()
	TMap<FString, TObjectPtr<UMaterialInstance>> Material;

	FZ9TypePart() = default;
	/** Maps each key to the material instance named by its string value (null when none has that name). */
	FZ9TypePart(const TSharedPtr<FJsonObject>& JsonObject);
};
