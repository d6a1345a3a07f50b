// Timing helper shared by the benchmarks: the best wall-clock time of several runs of one body.
#pragma once

#include "HAL/PlatformTime.h"

#include <algorithm>

template <typename Function>
double BestOf(int32 Runs, Function&& Body)
{
	double Best = 1e30;
	for (int32 Run = 0; Run < Runs; ++Run)
	{
		const double Start = FPlatformTime::Seconds();
		Body();
		Best = std::min(Best, FPlatformTime::Seconds() - Start);
	}
	return Best;
}
