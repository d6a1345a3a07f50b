// Log categories of the Slate modules.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogMacros.h"

SLATECORE_API DECLARE_LOG_CATEGORY_EXTERN(LogSlate, Log, All);
SLATECORE_API DECLARE_LOG_CATEGORY_EXTERN(LogSlateStyle, Log, All);
