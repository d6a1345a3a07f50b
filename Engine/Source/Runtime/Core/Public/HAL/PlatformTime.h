// FPlatformTime: monotonic seconds and cycle counters, and the wall-clock date split into its fields.
#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformTime
{
	// Seconds from a monotonic clock; only differences are meaningful.
	static double Seconds();

	// Microsecond counter that wraps at 32 bits; use Cycles64 for long intervals.
	static uint32 Cycles();
	// Nanosecond counter from the same monotonic clock as Seconds().
	static uint64 Cycles64();
	static double GetSecondsPerCycle() { return 1.0e-6; }
	static double GetSecondsPerCycle64() { return 1.0e-9; }
	static float ToMilliseconds(uint32 CycleCount) { return static_cast<float>(CycleCount * GetSecondsPerCycle() * 1000.0); }
	static float ToSeconds(uint32 CycleCount) { return static_cast<float>(CycleCount * GetSecondsPerCycle()); }
	static double ToMilliseconds64(uint64 CycleCount) { return static_cast<double>(CycleCount) * GetSecondsPerCycle64() * 1000.0; }
	static double ToSeconds64(uint64 CycleCount) { return static_cast<double>(CycleCount) * GetSecondsPerCycle64(); }

	// Local wall-clock time; DayOfWeek counts from Sunday = 0.
	static void SystemTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec);
	// UTC wall-clock time; DayOfWeek counts from Sunday = 0.
	static void UtcTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec);
};
