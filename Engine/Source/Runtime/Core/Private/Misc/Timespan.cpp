// FTimespan text forms, parsing and construction from components.
#include "Misc/Timespan.h"
#include "FractionTicks.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"
#include <cmath>
#include <ostream>

namespace
{
	FTimespan FromUnits(double Value, int64 TicksPerUnit)
	{
		const double Scaled = std::floor(Value * static_cast<double>(TicksPerUnit) + 0.5);
		if (!(Scaled < 9.2233720368547748e18))
		{
			return FTimespan::MaxValue();
		}
		if (!(Scaled > -9.2233720368547748e18))
		{
			return FTimespan::MinValue();
		}
		return FTimespan(static_cast<int64>(Scaled));
	}
}

void FTimespan::Assign(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano)
{
	Ticks = (static_cast<int64>(Days) * 86400 + static_cast<int64>(Hours) * 3600 + static_cast<int64>(Minutes) * 60 + Seconds) * ETimespan::TicksPerSecond
		+ FractionNano / ETimespan::NanosecondsPerTick;
}

FTimespan FTimespan::FromDays(double Days) { return FromUnits(Days, ETimespan::TicksPerDay); }
FTimespan FTimespan::FromHours(double Hours) { return FromUnits(Hours, ETimespan::TicksPerHour); }
FTimespan FTimespan::FromMinutes(double Minutes) { return FromUnits(Minutes, ETimespan::TicksPerMinute); }
FTimespan FTimespan::FromSeconds(double Seconds) { return FromUnits(Seconds, ETimespan::TicksPerSecond); }
FTimespan FTimespan::FromMilliseconds(double Milliseconds) { return FromUnits(Milliseconds, ETimespan::TicksPerMillisecond); }
FTimespan FTimespan::FromMicroseconds(double Microseconds) { return FromUnits(Microseconds, ETimespan::TicksPerMicrosecond); }

FString FTimespan::ToString() const
{
	return ToString(GetDays() == 0 ? TEXT("%h:%m:%s.%f") : TEXT("%d.%h:%m:%s.%f"));
}

FString FTimespan::ToString(const TCHAR* Format) const
{
	FString Result;
	Result.AppendChar(Ticks < 0 ? TEXT('-') : TEXT('+'));
	if (!Format)
	{
		return Result;
	}
	// Components of the magnitude, so that MinValue() does not overflow.
	const uint64 Magnitude = Ticks < 0 ? static_cast<uint64>(-(Ticks + 1)) + 1 : static_cast<uint64>(Ticks);
	const uint64 Days = Magnitude / ETimespan::TicksPerDay;
	const uint64 Hours = (Magnitude / ETimespan::TicksPerHour) % 24;
	const uint64 Minutes = (Magnitude / ETimespan::TicksPerMinute) % 60;
	const uint64 Seconds = (Magnitude / ETimespan::TicksPerSecond) % 60;
	const uint64 Fraction = Magnitude % ETimespan::TicksPerSecond;
	for (const TCHAR* C = Format; *C; ++C)
	{
		if (*C != TEXT('%') || C[1] == 0)
		{
			Result.AppendChar(*C);
			continue;
		}
		++C;
		switch (*C)
		{
		case TEXT('d'): Result += FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Days)); break;
		case TEXT('D'): Result += FString::Printf(TEXT("%08llu"), static_cast<unsigned long long>(Days)); break;
		case TEXT('h'): Result += FString::Printf(TEXT("%02llu"), static_cast<unsigned long long>(Hours)); break;
		case TEXT('m'): Result += FString::Printf(TEXT("%02llu"), static_cast<unsigned long long>(Minutes)); break;
		case TEXT('s'): Result += FString::Printf(TEXT("%02llu"), static_cast<unsigned long long>(Seconds)); break;
		case TEXT('f'): Result += FString::Printf(TEXT("%03llu"), static_cast<unsigned long long>(Fraction / ETimespan::TicksPerMillisecond)); break;
		case TEXT('u'): Result += FString::Printf(TEXT("%06llu"), static_cast<unsigned long long>(Fraction / ETimespan::TicksPerMicrosecond)); break;
		case TEXT('n'): Result += FString::Printf(TEXT("%09llu"), static_cast<unsigned long long>(Fraction * ETimespan::NanosecondsPerTick)); break;
		default: Result.AppendChar(*C); break;
		}
	}
	return Result;
}

bool FTimespan::Parse(const FString& TimespanString, FTimespan& OutTimespan)
{
	const TCHAR* C = *TimespanString;
	bool bNegative = false;
	if (*C == TEXT('+') || *C == TEXT('-'))
	{
		bNegative = *C == TEXT('-');
		++C;
	}
	auto ReadNumber = [&C](int64& Out, int32& OutDigits) -> bool
	{
		Out = 0;
		OutDigits = 0;
		while (FChar::IsDigit(*C))
		{
			if (OutDigits >= 12) return false;
			Out = Out * 10 + (*C - TEXT('0'));
			++OutDigits;
			++C;
		}
		return OutDigits > 0;
	};

	int64 First = 0;
	int32 Digits = 0;
	if (!ReadNumber(First, Digits))
	{
		return false;
	}
	int64 Days = 0;
	int64 Hours = 0;
	if (*C == TEXT('.'))
	{
		++C;
		Days = First;
		if (!ReadNumber(Hours, Digits)) return false;
	}
	else
	{
		Hours = First;
	}
	int64 Minutes = 0;
	int64 Seconds = 0;
	if (*C++ != TEXT(':') || !ReadNumber(Minutes, Digits) || Digits != 2) return false;
	if (*C++ != TEXT(':') || !ReadNumber(Seconds, Digits) || Digits != 2) return false;
	int64 FractionTicks = 0;
	if (*C == TEXT('.'))
	{
		++C;
		if (!UE::Core::Private::ReadFractionTicks(C, FractionTicks)) return false;
	}
	if (*C != 0 || Hours > 23 || Minutes > 59 || Seconds > 59 || Days > 10675199)
	{
		return false;
	}
	const int64 Total = Days * ETimespan::TicksPerDay + Hours * ETimespan::TicksPerHour + Minutes * ETimespan::TicksPerMinute
		+ Seconds * ETimespan::TicksPerSecond + FractionTicks;
	OutTimespan = FTimespan(bNegative ? -Total : Total);
	return true;
}

void PrintTo(const FTimespan& Timespan, std::ostream* Stream)
{
	*Stream << ToUtf8(Timespan.ToString());
}

uint32 GetTypeHash(const FTimespan& Timespan)
{
	return GetTypeHash(Timespan.GetTicks());
}
