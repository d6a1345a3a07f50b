// LogWebBrowser: the module's log category.
#pragma once

#include "Logging/LogMacros.h"

DECLARE_LOG_CATEGORY_EXTERN(LogWebBrowser, Log, All);
