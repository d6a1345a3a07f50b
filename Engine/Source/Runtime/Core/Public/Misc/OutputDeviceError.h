// FOutputDeviceError and GError: where fatal errors are reported before the process ends.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

class CORE_API FOutputDeviceError : public FOutputDevice
{
public:
	/** Called after a fatal error was reported; the caller ends the process afterwards. */
	virtual void HandleError() = 0;
};

/** The error device; by default it writes "Fatal error: <text>" to standard error. */
extern CORE_API FOutputDeviceError* GError;
