// FOutputDeviceNull: an output device that discards everything.
#pragma once

#include "Misc/OutputDevice.h"

class FOutputDeviceNull : public FOutputDevice
{
public:
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override {}
	virtual bool CanBeUsedOnAnyThread() const override { return true; }
};
