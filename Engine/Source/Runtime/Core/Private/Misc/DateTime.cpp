// FDateTime calendar arithmetic, text forms and parsers (proleptic Gregorian calendar).
#include "Misc/DateTime.h"
#include "FractionTicks.h"
#include <cmath>
#include <ctime>
#include <ostream>

namespace
{
	const TCHAR* const ShortDayNames[] = {TEXT("Mon"), TEXT("Tue"), TEXT("Wed"), TEXT("Thu"), TEXT("Fri"), TEXT("Sat"), TEXT("Sun")};
	const TCHAR* const LongDayNames[] = {TEXT("Monday"), TEXT("Tuesday"), TEXT("Wednesday"), TEXT("Thursday"), TEXT("Friday"), TEXT("Saturday"), TEXT("Sunday")};
	const TCHAR* const ShortMonthNames[] = {TEXT("Jan"), TEXT("Feb"), TEXT("Mar"), TEXT("Apr"), TEXT("May"), TEXT("Jun"), TEXT("Jul"), TEXT("Aug"), TEXT("Sep"), TEXT("Oct"), TEXT("Nov"), TEXT("Dec")};
	const TCHAR* const LongMonthNames[] = {TEXT("January"), TEXT("February"), TEXT("March"), TEXT("April"), TEXT("May"), TEXT("June"), TEXT("July"), TEXT("August"), TEXT("September"), TEXT("October"), TEXT("November"), TEXT("December")};

	// Days from 0001-01-01 to the given date.
	int64 DaysFromCivil(int64 Year, int64 Month, int64 Day)
	{
		Year -= Month <= 2 ? 1 : 0;
		const int64 Era = (Year >= 0 ? Year : Year - 399) / 400;
		const int64 YearOfEra = Year - Era * 400;
		const int64 DayOfYear = (153 * (Month + (Month > 2 ? -3 : 9)) + 2) / 5 + Day - 1;
		const int64 DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
		return Era * 146097 + DayOfEra - 306;
	}

	void CivilFromDays(int64 Days, int32& OutYear, int32& OutMonth, int32& OutDay)
	{
		Days += 306;
		const int64 Era = (Days >= 0 ? Days : Days - 146096) / 146097;
		const int64 DayOfEra = Days - Era * 146097;
		const int64 YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
		const int64 DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
		const int64 MonthIndex = (5 * DayOfYear + 2) / 153;
		OutDay = static_cast<int32>(DayOfYear - (153 * MonthIndex + 2) / 5 + 1);
		OutMonth = static_cast<int32>(MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9);
		OutYear = static_cast<int32>(YearOfEra + Era * 400 + (OutMonth <= 2 ? 1 : 0));
	}

	// Reads exactly Count digits.
	bool ReadDigits(const TCHAR*& C, int32 Count, int32& Out)
	{
		Out = 0;
		for (int32 i = 0; i < Count; ++i)
		{
			if (!FChar::IsDigit(C[i])) return false;
			Out = Out * 10 + (C[i] - TEXT('0'));
		}
		C += Count;
		return true;
	}

	// Reads one to Max digits.
	bool ReadNumber(const TCHAR*& C, int32 Max, int32& Out)
	{
		int32 Count = 0;
		Out = 0;
		while (Count < Max && FChar::IsDigit(*C))
		{
			Out = Out * 10 + (*C - TEXT('0'));
			++C;
			++Count;
		}
		return Count > 0;
	}

	bool ReadName(const TCHAR*& C, const TCHAR* const* Names, int32 NumNames, int32& OutIndex)
	{
		for (int32 i = 0; i < NumNames; ++i)
		{
			const int32 Len = FCString::Strlen(Names[i]);
			if (FCString::Strnicmp(C, Names[i], Len) == 0)
			{
				OutIndex = i;
				C += Len;
				return true;
			}
		}
		return false;
	}

	bool Expect(const TCHAR*& C, TCHAR Expected)
	{
		if (*C != Expected) return false;
		++C;
		return true;
	}

	void SkipSpaces(const TCHAR*& C)
	{
		while (*C == TEXT(' ')) ++C;
	}
}

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	if (!ensureMsgf(Validate(Year, Month, Day, Hour, Minute, Second, Millisecond), TEXT("Invalid date")))
	{
		Ticks = 0;
		return;
	}
	Ticks = DaysFromCivil(Year, Month, Day) * ETimespan::TicksPerDay
		+ Hour * ETimespan::TicksPerHour
		+ Minute * ETimespan::TicksPerMinute
		+ Second * ETimespan::TicksPerSecond
		+ Millisecond * ETimespan::TicksPerMillisecond;
}

void FDateTime::GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const
{
	CivilFromDays(Ticks / ETimespan::TicksPerDay, OutYear, OutMonth, OutDay);
}

int32 FDateTime::GetYear() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Year;
}

int32 FDateTime::GetMonth() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Month;
}

int32 FDateTime::GetDay() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Day;
}

int32 FDateTime::GetDayOfYear() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return static_cast<int32>(Ticks / ETimespan::TicksPerDay - DaysFromCivil(Year, 1, 1)) + 1;
}

int32 FDateTime::GetHour12() const
{
	const int32 Hour = GetHour();
	if (Hour < 1) return 12;
	if (Hour > 12) return Hour - 12;
	return Hour;
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
	static const int32 Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (Month < 1 || Month > 12)
	{
		return 0;
	}
	return (Month == 2 && IsLeapYear(Year)) ? 29 : Days[Month - 1];
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month)
		&& Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59
		&& Millisecond >= 0 && Millisecond <= 999;
}

FDateTime FDateTime::FromUnixTimestampDecimal(double UnixTime)
{
	return FDateTime(UnixEpochTicks + static_cast<int64>(std::llround(UnixTime * ETimespan::TicksPerSecond)));
}

FDateTime FDateTime::UtcNow()
{
	timespec Ts;
	clock_gettime(CLOCK_REALTIME, &Ts);
	return FDateTime(UnixEpochTicks + static_cast<int64>(Ts.tv_sec) * ETimespan::TicksPerSecond + Ts.tv_nsec / ETimespan::NanosecondsPerTick);
}

FDateTime FDateTime::Now()
{
	timespec Ts;
	clock_gettime(CLOCK_REALTIME, &Ts);
	const time_t Seconds = Ts.tv_sec;
	tm Local{};
	localtime_r(&Seconds, &Local);
	const int64 LocalSeconds = static_cast<int64>(Ts.tv_sec) + Local.tm_gmtoff;
	return FDateTime(UnixEpochTicks + LocalSeconds * ETimespan::TicksPerSecond + Ts.tv_nsec / ETimespan::NanosecondsPerTick);
}

FString FDateTime::ToString() const
{
	return ToString(TEXT("%Y.%m.%d-%H.%M.%S"));
}

FString FDateTime::ToString(const TCHAR* Format) const
{
	FString Result;
	if (!Format)
	{
		return Result;
	}
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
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
		case TEXT('a'): Result += IsMorning() ? TEXT("am") : TEXT("pm"); break;
		case TEXT('A'): Result += IsMorning() ? TEXT("AM") : TEXT("PM"); break;
		case TEXT('d'): Result += FString::Printf(TEXT("%02d"), Day); break;
		case TEXT('D'): Result += FString::Printf(TEXT("%03d"), GetDayOfYear()); break;
		case TEXT('m'): Result += FString::Printf(TEXT("%02d"), Month); break;
		case TEXT('y'): Result += FString::Printf(TEXT("%02d"), Year % 100); break;
		case TEXT('Y'): Result += FString::Printf(TEXT("%04d"), Year); break;
		case TEXT('h'): Result += FString::Printf(TEXT("%02d"), GetHour12()); break;
		case TEXT('H'): Result += FString::Printf(TEXT("%02d"), GetHour()); break;
		case TEXT('M'): Result += FString::Printf(TEXT("%02d"), GetMinute()); break;
		case TEXT('S'): Result += FString::Printf(TEXT("%02d"), GetSecond()); break;
		case TEXT('s'): Result += FString::Printf(TEXT("%03d"), GetMillisecond()); break;
		default: Result.AppendChar(*C); break;
		}
	}
	return Result;
}

FString FDateTime::ToFormattedString(const TCHAR* Format) const
{
	FString Result;
	if (!Format)
	{
		return Result;
	}
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	const int32 DayOfWeek = static_cast<int32>(GetDayOfWeek());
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
		case TEXT('a'): Result += ShortDayNames[DayOfWeek]; break;
		case TEXT('A'): Result += LongDayNames[DayOfWeek]; break;
		case TEXT('w'): Result += FString::Printf(TEXT("%d"), (DayOfWeek + 1) % 7); break;
		case TEXT('y'): Result += FString::Printf(TEXT("%02d"), Year % 100); break;
		case TEXT('Y'): Result += FString::Printf(TEXT("%04d"), Year); break;
		case TEXT('b'): Result += ShortMonthNames[Month - 1]; break;
		case TEXT('B'): Result += LongMonthNames[Month - 1]; break;
		case TEXT('m'): Result += FString::Printf(TEXT("%02d"), Month); break;
		case TEXT('d'): Result += FString::Printf(TEXT("%02d"), Day); break;
		case TEXT('e'): Result += FString::Printf(TEXT("%d"), Day); break;
		case TEXT('l'): Result += FString::Printf(TEXT("%d"), GetHour12()); break;
		case TEXT('I'): Result += FString::Printf(TEXT("%02d"), GetHour12()); break;
		case TEXT('H'): Result += FString::Printf(TEXT("%02d"), GetHour()); break;
		case TEXT('M'): Result += FString::Printf(TEXT("%02d"), GetMinute()); break;
		case TEXT('S'): Result += FString::Printf(TEXT("%02d"), GetSecond()); break;
		case TEXT('p'): Result += IsMorning() ? TEXT("AM") : TEXT("PM"); break;
		case TEXT('P'): Result += IsMorning() ? TEXT("am") : TEXT("pm"); break;
		case TEXT('j'): Result += FString::Printf(TEXT("%03d"), GetDayOfYear()); break;
		default: Result.AppendChar(*C); break;
		}
	}
	return Result;
}

FString FDateTime::ToIso8601() const
{
	return ToString(TEXT("%Y-%m-%dT%H:%M:%S.%sZ"));
}

FString FDateTime::ToHttpDate() const
{
	return ToFormattedString(TEXT("%a, %d %b %Y %H:%M:%S GMT"));
}

bool FDateTime::Parse(const FString& DateTimeString, FDateTime& OutDateTime)
{
	// yyyy.mm.dd-hh.mm.ss[:mmm]
	const TCHAR* C = *DateTimeString;
	int32 Year, Month, Day, Hour, Minute, Second, Millisecond = 0;
	if (!ReadNumber(C, 4, Year) || !Expect(C, TEXT('.'))
		|| !ReadNumber(C, 2, Month) || !Expect(C, TEXT('.'))
		|| !ReadNumber(C, 2, Day) || !Expect(C, TEXT('-'))
		|| !ReadNumber(C, 2, Hour) || !Expect(C, TEXT('.'))
		|| !ReadNumber(C, 2, Minute) || !Expect(C, TEXT('.'))
		|| !ReadNumber(C, 2, Second))
	{
		return false;
	}
	if (*C == TEXT(':') && (++C, !ReadNumber(C, 3, Millisecond)))
	{
		return false;
	}
	if (*C != 0 || !Validate(Year, Month, Day, Hour, Minute, Second, Millisecond))
	{
		return false;
	}
	OutDateTime = FDateTime(Year, Month, Day, Hour, Minute, Second, Millisecond);
	return true;
}

bool FDateTime::ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime)
{
	if (!DateTimeString)
	{
		return false;
	}
	const TCHAR* C = DateTimeString;
	int32 Year, Month, Day;
	if (!ReadDigits(C, 4, Year) || !Expect(C, TEXT('-')) || !ReadDigits(C, 2, Month) || !Expect(C, TEXT('-')) || !ReadDigits(C, 2, Day))
	{
		return false;
	}
	int32 Hour = 0, Minute = 0, Second = 0;
	int64 FractionTicks = 0;
	int64 OffsetMinutes = 0;
	if (*C == TEXT('T') || *C == TEXT('t'))
	{
		++C;
		if (!ReadDigits(C, 2, Hour) || !Expect(C, TEXT(':')) || !ReadDigits(C, 2, Minute))
		{
			return false;
		}
		if (*C == TEXT(':'))
		{
			++C;
			if (!ReadDigits(C, 2, Second)) return false;
			if (*C == TEXT('.') || *C == TEXT(','))
			{
				++C;
				if (!UE::Core::Private::ReadFractionTicks(C, FractionTicks)) return false;
			}
		}
		if (*C == TEXT('Z') || *C == TEXT('z'))
		{
			++C;
		}
		else if (*C == TEXT('+') || *C == TEXT('-'))
		{
			const int32 Sign = *C == TEXT('-') ? -1 : 1;
			++C;
			int32 OffsetHours = 0, OffsetMins = 0;
			if (!ReadDigits(C, 2, OffsetHours)) return false;
			if (*C == TEXT(':')) ++C;
			if (FChar::IsDigit(*C) && !ReadDigits(C, 2, OffsetMins)) return false;
			if (OffsetHours > 23 || OffsetMins > 59) return false;
			OffsetMinutes = Sign * (OffsetHours * 60 + OffsetMins);
		}
	}
	if (*C != 0 || !Validate(Year, Month, Day, Hour, Minute, Second, 0))
	{
		return false;
	}
	const int64 Ticks = FDateTime(Year, Month, Day, Hour, Minute, Second).GetTicks() + FractionTicks - OffsetMinutes * ETimespan::TicksPerMinute;
	if (Ticks < 0 || Ticks > MaxValue().GetTicks())
	{
		return false;
	}
	OutDateTime = FDateTime(Ticks);
	return true;
}

bool FDateTime::ParseHttpDate(const FString& HttpDate, FDateTime& OutDateTime)
{
	const TCHAR* C = *HttpDate;
	int32 WeekDay = 0;
	int32 Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
	auto ReadTime = [&]() -> bool
	{
		return ReadDigits(C, 2, Hour) && Expect(C, TEXT(':')) && ReadDigits(C, 2, Minute) && Expect(C, TEXT(':')) && ReadDigits(C, 2, Second);
	};

	if (ReadName(C, LongDayNames, 7, WeekDay))
	{
		// RFC 850: Sunday, 06-Nov-94 08:49:37 GMT
		int32 TwoDigitYear = 0;
		if (!Expect(C, TEXT(',')) || !Expect(C, TEXT(' ')) || !ReadDigits(C, 2, Day) || !Expect(C, TEXT('-'))
			|| !ReadName(C, ShortMonthNames, 12, Month) || !Expect(C, TEXT('-')) || !ReadDigits(C, 2, TwoDigitYear)
			|| !Expect(C, TEXT(' ')) || !ReadTime() || FCString::Strcmp(C, TEXT(" GMT")) != 0)
		{
			return false;
		}
		Year = TwoDigitYear < 70 ? 2000 + TwoDigitYear : 1900 + TwoDigitYear;
	}
	else if (ReadName(C, ShortDayNames, 7, WeekDay))
	{
		if (*C == TEXT(','))
		{
			// RFC 1123: Sun, 06 Nov 1994 08:49:37 GMT
			++C;
			if (!Expect(C, TEXT(' ')) || !ReadDigits(C, 2, Day) || !Expect(C, TEXT(' ')) || !ReadName(C, ShortMonthNames, 12, Month)
				|| !Expect(C, TEXT(' ')) || !ReadDigits(C, 4, Year) || !Expect(C, TEXT(' ')) || !ReadTime()
				|| FCString::Strcmp(C, TEXT(" GMT")) != 0)
			{
				return false;
			}
		}
		else
		{
			// asctime: Sun Nov  6 08:49:37 1994
			if (!Expect(C, TEXT(' ')) || !ReadName(C, ShortMonthNames, 12, Month))
			{
				return false;
			}
			SkipSpaces(C);
			if (!ReadNumber(C, 2, Day) || !Expect(C, TEXT(' ')) || !ReadTime() || !Expect(C, TEXT(' ')) || !ReadDigits(C, 4, Year) || *C != 0)
			{
				return false;
			}
		}
	}
	else
	{
		return false;
	}
	Month += 1;
	if (!Validate(Year, Month, Day, Hour, Minute, Second, 0))
	{
		return false;
	}
	OutDateTime = FDateTime(Year, Month, Day, Hour, Minute, Second);
	return true;
}

void PrintTo(const FDateTime& DateTime, std::ostream* Stream)
{
	*Stream << ToUtf8(DateTime.ToIso8601());
}
