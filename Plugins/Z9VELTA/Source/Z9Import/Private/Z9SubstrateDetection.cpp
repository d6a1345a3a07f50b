#include "Z9SubstrateDetection.h"

#include "HAL/IConsoleManager.h"
#include "Misc/EngineVersion.h"

namespace
{
	constexpr int32 MinimumSubstrateMajor = 5;
	constexpr int32 MinimumSubstrateMinor = 7;
}

bool FZ9SubstrateDetection::bSubstrateEnabled = false;
bool FZ9SubstrateDetection::bDetectionComplete = false;
bool FZ9SubstrateDetection::bGateOpenedForTesting = false;

void FZ9SubstrateDetection::Initialize()
{
	bSubstrateEnabled = false;
	bDetectionComplete = true;
}

bool FZ9SubstrateDetection::IsSubstrateEnabled()
{
	return bGateOpenedForTesting;
}

FString FZ9SubstrateDetection::GetMinimumSubstrateEngineVersion()
{
	return FString::Printf(TEXT("%d.%d"), MinimumSubstrateMajor, MinimumSubstrateMinor);
}

bool FZ9SubstrateDetection::IsEngineVersionCompatible()
{
	const FEngineVersion& Version = FEngineVersion::Current();
	const int32 Major = Version.GetMajor();
	const int32 Minor = Version.GetMinor();
	if (Major > MinimumSubstrateMajor || (Major == MinimumSubstrateMajor && Minor >= MinimumSubstrateMinor))
	{
		return true;
	}
	UE_LOG(LogTemp, Verbose, TEXT("Z9VELTA: Engine version %d.%d does not meet Substrate minimum (%d.%d)"), Major, Minor, MinimumSubstrateMajor, MinimumSubstrateMinor);
	return false;
}

bool FZ9SubstrateDetection::IsSubstrateProjectSetting()
{
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("r.Substrate"));
	if (!Variable)
	{
		UE_LOG(LogTemp, Verbose, TEXT("Z9VELTA: r.Substrate console variable not found"));
		return false;
	}
	const int32 Value = Variable->GetInt();
	UE_LOG(LogTemp, Verbose, TEXT("Z9VELTA: r.Substrate = %d"), Value);
	return Value == 1;
}
