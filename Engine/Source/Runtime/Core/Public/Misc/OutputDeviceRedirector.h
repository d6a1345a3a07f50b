// FOutputDeviceRedirector and GLog: the hub that passes every log line to all registered output devices.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

/**
 * Passes text to every registered device. Safe to use from any thread: lines are delivered one at a time,
 * in the order they arrive, and a device removed with RemoveOutputDevice receives nothing afterwards.
 */
class CORE_API FOutputDeviceRedirector final : public FOutputDevice
{
public:
	static FOutputDeviceRedirector* Get();

	void AddOutputDevice(FOutputDevice* OutputDevice);
	void RemoveOutputDevice(FOutputDevice* OutputDevice);
	bool IsRedirectingTo(FOutputDevice* OutputDevice);

	/** Keeps every line from now on so that a device added later can receive them with SerializeBacklog. */
	void EnableBacklog(bool bEnable);
	void SerializeBacklog(FOutputDevice* OutputDevice);

	/** Makes the calling thread the one that owns the log (the game thread). */
	void SetCurrentThreadAsPrimaryThread();
	void FlushThreadedLogs() {}

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category, const double Time) override;
	virtual void Flush() override;
	virtual void TearDown() override;
	virtual bool CanBeUsedOnAnyThread() const override { return true; }
	virtual bool CanBeUsedOnMultipleThreads() const override { return true; }

private:
	FOutputDeviceRedirector();
	~FOutputDeviceRedirector();

	struct FImpl;
	FImpl* Impl;
};

CORE_API FOutputDeviceRedirector* GetGlobalLogSingleton();

/** The process's standard-output device (an FOutputDeviceStdOutput without time stamps), for hosts to add to GLog. */
UE_STANDIN_ONLY CORE_API FOutputDevice* GetStandardOutputDevice();

/** The global log. */
#define GLog GetGlobalLogSingleton()
