// A reflected object that tests bind into browser pages: functions of each argument and result kind.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "WebBrowserTestObject.generated.h"

UCLASS()
class WEBBROWSERTESTTYPES_API UWebBrowserTestObject : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	FString Echo(const FString& Text);

	UFUNCTION()
	int32 Add(int32 A, int32 B);

	UFUNCTION()
	bool IsEven(int32 Value);

	UFUNCTION()
	float Half(float Value);

	UFUNCTION()
	void Touch();

	UFUNCTION()
	int64 Echo64(int64 Value);

	int32 Calls = 0;
	int32 CallsOffGameThread = 0;

private:
	void Count();
};
