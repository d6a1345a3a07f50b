// The platform's file system interface.
#pragma once

#include "GenericPlatform/GenericPlatformFile.h"
