// Records the core subsystem's dynamic events (sign-in state, two-factor request, sign-in result) in order.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Z9CoreTestListener.generated.h"

UCLASS()
class Z9CORETESTLISTENER_API UZ9CoreTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandleLoginChanged(bool bLoggedIn);

	UFUNCTION()
	void HandleTFARequired();

	UFUNCTION()
	void HandleUserLogin(bool bStatus);

	/** "changed:true", "tfa", "login:false"... in the order they fired. */
	TArray<FString> Events;
};
