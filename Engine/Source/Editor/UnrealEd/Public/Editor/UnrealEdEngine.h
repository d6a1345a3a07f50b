// UUnrealEdEngine: the editor engine class the editor runs.
#pragma once

#include "CoreMinimal.h"
#include "Editor/EditorEngine.h"
#include "UnrealEdEngine.generated.h"

UCLASS(config = Engine, transient)
class UNREALED_API UUnrealEdEngine : public UEditorEngine
{
	GENERATED_BODY()

public:
	UUnrealEdEngine();
};
