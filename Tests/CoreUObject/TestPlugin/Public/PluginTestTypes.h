// Reflected types of a module that the CoreUObject tests load at run time (it is not linked into the test program).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PluginTestTypes.generated.h"

UENUM()
enum class EPluginMode : uint8
{
	Off,
	On,
};

/** Settings of the loaded module, read from the editor configuration when its class registers. */
UCLASS(config = Editor)
class COREUOBJECTTESTPLUGIN_API UPluginConfigObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(Config)
	FString Greeting = TEXT("hello");

	UPROPERTY(Config)
	int32 Level = 1;

	UPROPERTY(Config)
	EPluginMode Mode = EPluginMode::Off;

	UFUNCTION()
	FString Greet(const FString& Name) const { return Greeting + TEXT(", ") + Name; }
};
