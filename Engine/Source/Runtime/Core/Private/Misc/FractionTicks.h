// Reading the fraction of a second in date and time text, shared by FDateTime and FTimespan parsing.
#pragma once

#include "CoreTypes.h"
#include "Misc/Char.h"
#include "Misc/Timespan.h"

namespace UE::Core::Private
{
	/**
	 * Reads the digits of a fraction of a second (C at the first digit, past the separator) into ticks; digits past
	 * the seventh are read but add nothing. False when there is no digit.
	 */
	inline bool ReadFractionTicks(const TCHAR*& C, int64& OutFractionTicks)
	{
		int32 Count = 0;
		int64 Scale = ETimespan::TicksPerSecond;
		while (FChar::IsDigit(*C))
		{
			if (Count < 7)
			{
				Scale /= 10;
				OutFractionTicks += (*C - TEXT('0')) * Scale;
			}
			++Count;
			++C;
		}
		return Count > 0;
	}
}
