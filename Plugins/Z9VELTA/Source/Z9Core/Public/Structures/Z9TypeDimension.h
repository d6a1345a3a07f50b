/*
 * Four whole-number measures of an asset, each zero until set.
 */
#pragma once

#include "CoreMinimal.h"
#include "Z9TypeDimension.generated.h"

USTRUCT()
struct FZ9TypeDimension
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Height = 0;

	UPROPERTY()
	int32 Length = 0;

	UPROPERTY()
	int32 Width = 0;

	UPROPERTY()
	int32 Weight = 0;
};
