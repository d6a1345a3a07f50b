// USubsystem and UEngineSubsystem constructors.
#include "Subsystems/Subsystem.h"
#include "Subsystems/EngineSubsystem.h"

USubsystem::USubsystem() = default;
UEngineSubsystem::UEngineSubsystem() = default;
