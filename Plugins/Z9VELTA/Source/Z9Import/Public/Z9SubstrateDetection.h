#pragma once

#include "CoreMinimal.h"

/**
 * Says whether the project uses Substrate materials. Substrate is reported as off: Initialize records it as off
 * and detection as complete, and IsSubstrateEnabled answers no, so no material remap runs.
 */
struct Z9IMPORT_API FZ9SubstrateDetection
{
	static void Initialize();
	static bool IsSubstrateEnabled();
	/** The first engine version whose Substrate materials the plug-in supports, as "major.minor". */
	static FString GetMinimumSubstrateEngineVersion();

private:
	static bool IsEngineVersionCompatible();
	static bool IsSubstrateProjectSetting();

	static bool bSubstrateEnabled;
	static bool bDetectionComplete;
	/** Lets tests open the gate to exercise the remap; never set by the plug-in. */
	static bool bGateOpenedForTesting;

	friend struct FZ9SubstrateTestAccess;
};
