// A receiver of the web-service client's dynamic download delegates, for the core tests.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Z9CoreTestReceiver.generated.h"

UCLASS()
class Z9CORETESTTYPES_API UZ9CoreTestReceiver : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnProgress(float Progress) { ProgressValues.Add(Progress); }

	UFUNCTION()
	void OnResult(bool bSuccess, const FString& FilePath)
	{
		++ResultCount;
		bLastSuccess = bSuccess;
		LastPath = FilePath;
	}

	TArray<float> ProgressValues;
	int32 ResultCount = 0;
	bool bLastSuccess = false;
	FString LastPath;
};
