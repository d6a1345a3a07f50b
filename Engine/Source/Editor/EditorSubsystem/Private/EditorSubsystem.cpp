// UEditorSubsystem and the EditorSubsystem module.
#include "EditorSubsystem.h"

#include "Modules/ModuleManager.h"

UEditorSubsystem::UEditorSubsystem() = default;

IMPLEMENT_MODULE(FDefaultModuleImpl, EditorSubsystem)
