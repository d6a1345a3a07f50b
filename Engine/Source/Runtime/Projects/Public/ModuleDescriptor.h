// FModuleDescriptor: one module entry of a .uplugin or .uproject file (name, host type, loading phase).
#pragma once

#include "CoreMinimal.h"

class FJsonObject;

namespace EHostType
{
	enum Type { Runtime, RuntimeNoCommandlet, RuntimeAndProgram, CookedOnly, UncookedOnly, Developer, DeveloperTool, Editor, EditorNoCommandlet, EditorAndProgram, Program, ServerOnly, ClientOnly, ClientOnlyNoCommandlet, Max };
	PROJECTS_API const TCHAR* ToString(Type Value);
	PROJECTS_API bool FromString(const TCHAR* Text, Type& Out);
}

namespace ELoadingPhase
{
	enum Type { EarliestPossible, PostConfigInit, PostSplashScreen, PreEarlyLoadingScreen, PreLoadingScreen, PreDefault, Default, PostDefault, PostEngineInit, None, Max };
	PROJECTS_API const TCHAR* ToString(Type Value);
	PROJECTS_API bool FromString(const TCHAR* Text, Type& Out);
}

struct PROJECTS_API FModuleDescriptor
{
	FName Name;
	EHostType::Type Type = EHostType::Runtime;
	ELoadingPhase::Type LoadingPhase = ELoadingPhase::Default;

	bool Read(const FJsonObject& Object, FText* OutFailReason = nullptr);
	// Editor programs load Runtime and Editor modules alike.
	bool IsLoadedInCurrentConfiguration() const;
};
