// FOutputDeviceStdOutput: prints log lines to standard output in the editor's format.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

/**
 * Writes each line as UTF-8 to standard output: "LogTemp: Warning: text", "LogTemp: Display: text",
 * "LogTemp: text" (the Log level has no level name). Lines carry no time stamp unless one is chosen with
 * SetLogTimes.
 */
class UE_STANDIN_ONLY CORE_API FOutputDeviceStdOutput : public FOutputDevice
{
public:
	explicit FOutputDeviceStdOutput(ELogTimes::Type InLogTimes = ELogTimes::None) : LogTimes(InLogTimes) {}

	void SetLogTimes(ELogTimes::Type InLogTimes) { LogTimes = InLogTimes; }
	ELogTimes::Type GetLogTimes() const { return LogTimes; }

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	virtual void Flush() override;
	virtual bool CanBeUsedOnAnyThread() const override { return true; }
	virtual bool CanBeUsedOnMultipleThreads() const override { return true; }

private:
	ELogTimes::Type LogTimes;
};
