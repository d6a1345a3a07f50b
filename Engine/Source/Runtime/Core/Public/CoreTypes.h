// The engine's basic types: integers, characters and common constants.
#pragma once

#include "HAL/Platform.h"
#include "Misc/CoreMiscDefines.h"
