// Linux implementation of FPlatformTime over clock_gettime.
#include "HAL/PlatformTime.h"
#include <ctime>
#include <sys/time.h>

namespace
{
	uint64 MonotonicNanoseconds()
	{
		timespec Ts;
		clock_gettime(CLOCK_MONOTONIC, &Ts);
		return static_cast<uint64>(Ts.tv_sec) * 1000000000ull + static_cast<uint64>(Ts.tv_nsec);
	}

	void SplitTime(bool bLocal, int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
	{
		timespec Ts;
		clock_gettime(CLOCK_REALTIME, &Ts);
		const time_t Seconds = Ts.tv_sec;
		tm Fields{};
		if (bLocal)
		{
			localtime_r(&Seconds, &Fields);
		}
		else
		{
			gmtime_r(&Seconds, &Fields);
		}
		Year = Fields.tm_year + 1900;
		Month = Fields.tm_mon + 1;
		DayOfWeek = Fields.tm_wday;
		Day = Fields.tm_mday;
		Hour = Fields.tm_hour;
		Min = Fields.tm_min;
		Sec = Fields.tm_sec;
		MSec = static_cast<int32>(Ts.tv_nsec / 1000000);
	}
}

double FPlatformTime::Seconds()
{
	return static_cast<double>(MonotonicNanoseconds()) * 1.0e-9;
}

uint32 FPlatformTime::Cycles()
{
	return static_cast<uint32>(MonotonicNanoseconds() / 1000ull);
}

uint64 FPlatformTime::Cycles64()
{
	return MonotonicNanoseconds();
}

void FPlatformTime::SystemTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
{
	SplitTime(true, Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
}

void FPlatformTime::UtcTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
{
	SplitTime(false, Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
}
