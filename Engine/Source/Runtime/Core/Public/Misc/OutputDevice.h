// FOutputDevice: the destination of log text (log lines go through GLog to every registered device).
#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"

#include <type_traits>

class FArchive;
class FName;
class FString;

namespace ELogTimes
{
	enum Type : uint8
	{
		/** No time stamp. */
		None,
		/** "[2026.12.16-23.11.03:123]" in UTC. */
		UTC,
		/** "[  12.345]": seconds since the process started. */
		SinceGStartTime,
		/** "[2026.12.16-23.11.03:123]" in local time. */
		Local,
	};
}

/** Receives text with its verbosity and category. */
class CORE_API FOutputDevice
{
public:
	FOutputDevice() = default;
	FOutputDevice(const FOutputDevice&) = default;
	FOutputDevice& operator=(const FOutputDevice&) = default;
	virtual ~FOutputDevice() = default;

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category, const double Time)
	{
		Serialize(V, Verbosity, Category);
	}
	virtual void Flush() {}
	/** Closes the device; it may not be used afterwards. */
	virtual void TearDown() {}
	virtual void Dump(FArchive& Ar) {}
	virtual bool IsMemoryOnly() const { return false; }
	/** Whether Serialize may be called from threads other than the game thread. */
	virtual bool CanBeUsedOnAnyThread() const { return false; }
	virtual bool CanBeUsedOnMultipleThreads() const { return false; }
	virtual bool CanBeUsedOnPanicThread() const { return false; }

	void SetSuppressEventTag(bool bInSuppressEventTag) { bSuppressEventTag = bInSuppressEventTag; }
	FORCEINLINE bool GetSuppressEventTag() const { return bSuppressEventTag; }
	void SetAutoEmitLineTerminator(bool bInAutoEmitLineTerminator) { bAutoEmitLineTerminator = bInAutoEmitLineTerminator; }
	FORCEINLINE bool GetAutoEmitLineTerminator() const { return bAutoEmitLineTerminator; }

	/** Writes text at Log verbosity without a category. */
	void Log(const TCHAR* S);
	void Log(ELogVerbosity::Type Verbosity, const TCHAR* S);
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Str);
	void Log(const FString& S);
	void Log(ELogVerbosity::Type Verbosity, const FString& S);
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& S);

	template <typename... Types>
	void Logf(const TCHAR* Fmt, Types... Args)
	{
		Log(*TFormatted<Types...>::Printf(Fmt, Args...));
	}
	template <typename... Types>
	void Logf(ELogVerbosity::Type Verbosity, const TCHAR* Fmt, Types... Args)
	{
		Log(Verbosity, *TFormatted<Types...>::Printf(Fmt, Args...));
	}
	template <typename... Types>
	void CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt, Types... Args)
	{
		Log(Category, Verbosity, *TFormatted<Types...>::Printf(Fmt, Args...));
	}

protected:
	// FString, named through the arguments so that it is needed only where a format call is made.
	template <typename... Types>
	using TFormatted = std::conditional_t<sizeof...(Types) + 1 != 0, FString, void>;

	bool bSuppressEventTag = false;
	bool bAutoEmitLineTerminator = true;
};

/** Formats log lines the way the editor prints them. */
struct CORE_API FOutputDeviceHelper
{
	/**
	 * "LogTemp: Warning: text", "LogTemp: Display: text", "LogTemp: Verbose: text", and "LogTemp: text" for Log;
	 * without a category the "LogTemp: " part is left out. A time prefix as in ELogTimes may come first.
	 * Time is seconds since the process started (only used for SinceGStartTime; negative means now).
	 */
	static FString FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message = nullptr,
		ELogTimes::Type LogTime = ELogTimes::None, const double Time = -1.0);

	/** The time prefix alone, e.g. "[2026.12.16-23.11.03:123]"; empty for ELogTimes::None. */
	UE_STANDIN_ONLY static FString FormatLogTime(ELogTimes::Type LogTime, const double Time = -1.0);
};
