// Reading module entries of descriptor files.
#include "ModuleDescriptor.h"

#include "Dom/JsonObject.h"

namespace
{
	template <typename EnumType, int32 Count>
	bool FindName(const TCHAR* const (&Names)[Count], const TCHAR* Text, EnumType& Out)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			if (FCString::Stricmp(Names[Index], Text) == 0)
			{
				Out = static_cast<EnumType>(Index);
				return true;
			}
		}
		return false;
	}

	const TCHAR* const HostTypeNames[] = {TEXT("Runtime"), TEXT("RuntimeNoCommandlet"), TEXT("RuntimeAndProgram"), TEXT("CookedOnly"), TEXT("UncookedOnly"), TEXT("Developer"), TEXT("DeveloperTool"), TEXT("Editor"), TEXT("EditorNoCommandlet"), TEXT("EditorAndProgram"), TEXT("Program"), TEXT("ServerOnly"), TEXT("ClientOnly"), TEXT("ClientOnlyNoCommandlet")};
	const TCHAR* const LoadingPhaseNames[] = {TEXT("EarliestPossible"), TEXT("PostConfigInit"), TEXT("PostSplashScreen"), TEXT("PreEarlyLoadingScreen"), TEXT("PreLoadingScreen"), TEXT("PreDefault"), TEXT("Default"), TEXT("PostDefault"), TEXT("PostEngineInit"), TEXT("None")};
}

const TCHAR* EHostType::ToString(Type Value) { return Value < Max ? HostTypeNames[Value] : TEXT("Unknown"); }
bool EHostType::FromString(const TCHAR* Text, Type& Out) { return FindName(HostTypeNames, Text, Out); }
const TCHAR* ELoadingPhase::ToString(Type Value) { return Value < Max ? LoadingPhaseNames[Value] : TEXT("Unknown"); }
bool ELoadingPhase::FromString(const TCHAR* Text, Type& Out) { return FindName(LoadingPhaseNames, Text, Out); }

bool FModuleDescriptor::Read(const FJsonObject& Object, FText* OutFailReason)
{
	FString NameText;
	if (!Object.TryGetStringField(TEXT("Name"), NameText) || NameText.IsEmpty())
	{
		if (OutFailReason) *OutFailReason = FText::FromString(TEXT("Module entry without a name"));
		return false;
	}
	Name = FName(*NameText);
	FString TypeText;
	if (!Object.TryGetStringField(TEXT("Type"), TypeText) || !EHostType::FromString(*TypeText, Type))
	{
		if (OutFailReason) *OutFailReason = FText::FromString(FString::Printf(TEXT("Module '%s' has no valid Type"), *NameText));
		return false;
	}
	FString PhaseText;
	if (Object.TryGetStringField(TEXT("LoadingPhase"), PhaseText) && !ELoadingPhase::FromString(*PhaseText, LoadingPhase))
	{
		if (OutFailReason) *OutFailReason = FText::FromString(FString::Printf(TEXT("Module '%s' has an unknown LoadingPhase '%s'"), *NameText, *PhaseText));
		return false;
	}
	return true;
}

bool FModuleDescriptor::IsLoadedInCurrentConfiguration() const
{
	switch (Type)
	{
	case EHostType::Runtime:
	case EHostType::RuntimeNoCommandlet:
	case EHostType::RuntimeAndProgram:
	case EHostType::UncookedOnly:
	case EHostType::Developer:
	case EHostType::DeveloperTool:
	case EHostType::Editor:
	case EHostType::EditorNoCommandlet:
	case EHostType::EditorAndProgram:
		return true;
	default:
		return false;
	}
}
