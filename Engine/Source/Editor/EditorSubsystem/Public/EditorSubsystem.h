// UEditorSubsystem: subsystems that live as long as the editor engine; created by reflection when it starts.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "EditorSubsystem.generated.h"

UCLASS(Abstract)
class EDITORSUBSYSTEM_API UEditorSubsystem : public USubsystem
{
	GENERATED_BODY()

public:
	UEditorSubsystem();
};
