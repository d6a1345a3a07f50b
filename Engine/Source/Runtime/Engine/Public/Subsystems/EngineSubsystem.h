// UEngineSubsystem: subsystems that live as long as the engine; created at engine start by reflection.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "EngineSubsystem.generated.h"

UCLASS(Abstract)
class ENGINE_API UEngineSubsystem : public USubsystem
{
	GENERATED_BODY()

public:
	UEngineSubsystem();
};
