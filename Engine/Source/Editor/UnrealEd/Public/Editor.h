// GEditor: the editor engine, and the editor's headers most editor code needs with it.
#pragma once

#include "CoreMinimal.h"
#include "Editor/EditorEngine.h"

/** The running editor engine; null outside the editor and after it shut down. */
extern UNREALED_API UEditorEngine* GEditor;
