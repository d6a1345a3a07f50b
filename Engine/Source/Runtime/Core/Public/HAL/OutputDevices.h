// All of Core's output devices in one include.
#pragma once

#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceError.h"
#include "Misc/OutputDeviceFile.h"
#include "Misc/OutputDeviceNull.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdOutput.h"
#include "Misc/FeedbackContext.h"
