// FOutputDeviceFile: writes log lines to a file (by default <Project>/Saved/Logs/<Project>.log).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/OutputDevice.h"
#include <cstdio>
#include <mutex>

/** Appends one UTF-8 line per message, each with a UTC time stamp; the file is created (with its folder) on first use. */
class CORE_API FOutputDeviceFile : public FOutputDevice
{
public:
	/** With no file name, the log goes to FPaths::ProjectLogDir()/<project file base name>.log. */
	explicit FOutputDeviceFile(const TCHAR* InFilename = nullptr, bool bDisableBackup = true);
	virtual ~FOutputDeviceFile() override;

	const FString& GetFilename() const { return Filename; }

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	virtual void Flush() override;
	virtual void TearDown() override;
	virtual bool CanBeUsedOnAnyThread() const override { return true; }
	virtual bool CanBeUsedOnMultipleThreads() const override { return true; }

private:
	bool OpenIfNeeded();

	std::mutex Mutex;
	FString Filename;
	FILE* File = nullptr;
	bool bOpenFailed = false;
};
