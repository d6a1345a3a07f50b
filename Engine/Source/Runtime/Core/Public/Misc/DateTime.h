// FDateTime: a date and time in ticks of 100 nanoseconds since 0001-01-01 00:00, with the engine's text forms.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Timespan.h"
#include <iosfwd>

enum class EDayOfWeek
{
	Monday = 0,
	Tuesday,
	Wednesday,
	Thursday,
	Friday,
	Saturday,
	Sunday
};

enum class EMonthOfYear
{
	January = 1,
	February,
	March,
	April,
	May,
	June,
	July,
	August,
	September,
	October,
	November,
	December
};

struct CORE_API FDateTime
{
public:
	FDateTime() : Ticks(0) {}
	explicit FDateTime(int64 InTicks) : Ticks(InTicks) {}
	// Fields out of range give MinValue() and an ensure.
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0, int32 Millisecond = 0);

	FDateTime operator+(const FTimespan& Other) const { return FDateTime(Ticks + Other.GetTicks()); }
	FDateTime& operator+=(const FTimespan& Other) { Ticks += Other.GetTicks(); return *this; }
	FDateTime operator-(const FTimespan& Other) const { return FDateTime(Ticks - Other.GetTicks()); }
	FDateTime& operator-=(const FTimespan& Other) { Ticks -= Other.GetTicks(); return *this; }
	FTimespan operator-(const FDateTime& Other) const { return FTimespan(Ticks - Other.Ticks); }

	bool operator==(const FDateTime& Other) const { return Ticks == Other.Ticks; }
	bool operator!=(const FDateTime& Other) const { return Ticks != Other.Ticks; }
	bool operator>(const FDateTime& Other) const { return Ticks > Other.Ticks; }
	bool operator>=(const FDateTime& Other) const { return Ticks >= Other.Ticks; }
	bool operator<(const FDateTime& Other) const { return Ticks < Other.Ticks; }
	bool operator<=(const FDateTime& Other) const { return Ticks <= Other.Ticks; }

	FDateTime GetDate() const { return FDateTime(Ticks - (Ticks % ETimespan::TicksPerDay)); }
	void GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const;
	int32 GetYear() const;
	int32 GetMonth() const;
	EMonthOfYear GetMonthOfYear() const { return static_cast<EMonthOfYear>(GetMonth()); }
	int32 GetDay() const;
	EDayOfWeek GetDayOfWeek() const { return static_cast<EDayOfWeek>((Ticks / ETimespan::TicksPerDay) % 7); }
	int32 GetDayOfYear() const;
	int32 GetHour() const { return static_cast<int32>((Ticks / ETimespan::TicksPerHour) % 24); }
	int32 GetHour12() const;
	int32 GetMinute() const { return static_cast<int32>((Ticks / ETimespan::TicksPerMinute) % 60); }
	int32 GetSecond() const { return static_cast<int32>((Ticks / ETimespan::TicksPerSecond) % 60); }
	int32 GetMillisecond() const { return static_cast<int32>((Ticks / ETimespan::TicksPerMillisecond) % 1000); }
	int64 GetTicks() const { return Ticks; }
	FTimespan GetTimeOfDay() const { return FTimespan(Ticks % ETimespan::TicksPerDay); }
	bool IsAfternoon() const { return GetHour() >= 12; }
	bool IsMorning() const { return GetHour() < 12; }
	double GetJulianDay() const { return 1721425.5 + static_cast<double>(Ticks) / ETimespan::TicksPerDay; }
	double GetModifiedJulianDay() const { return GetJulianDay() - 2400000.5; }

	// "yyyy.mm.dd-hh.mm.ss".
	FString ToString() const;
	// The engine's own syntax: %a am/pm, %A AM/PM, %d day 01-31, %D day of year 001-366, %m month 01-12,
	// %y year YY, %Y year YYYY, %h hour 01-12, %H hour 00-23, %M minute, %S second, %s millisecond 000-999.
	FString ToString(const TCHAR* Format) const;
	// strftime-like syntax: %a Sun, %A Sunday, %w weekday 0-6 from Sunday, %y, %Y, %b Jan, %B January, %m,
	// %d 01-31, %e 1-31, %l 1-12, %I 01-12, %H, %M, %S, %p AM/PM, %P am/pm, %j day of year 001-366.
	FString ToFormattedString(const TCHAR* Format) const;
	// "2026-12-16T23:11:03.000Z".
	FString ToIso8601() const;
	// RFC 1123: "Wed, 16 Dec 2026 23:11:03 GMT".
	FString ToHttpDate() const;
	int64 ToUnixTimestamp() const { return (Ticks - UnixEpochTicks) / ETimespan::TicksPerSecond; }
	double ToUnixTimestampDecimal() const { return static_cast<double>(Ticks - UnixEpochTicks) / ETimespan::TicksPerSecond; }

	static int32 DaysInMonth(int32 Year, int32 Month);
	static int32 DaysInYear(int32 Year) { return IsLeapYear(Year) ? 366 : 365; }
	static bool IsLeapYear(int32 Year) { return (Year % 4 == 0) && ((Year % 100 != 0) || (Year % 400 == 0)); }
	static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond);
	static FDateTime FromJulianDay(double JulianDay) { return FDateTime(static_cast<int64>((JulianDay - 1721425.5) * ETimespan::TicksPerDay)); }
	static FDateTime FromUnixTimestamp(int64 UnixTime) { return FDateTime(UnixEpochTicks + UnixTime * ETimespan::TicksPerSecond); }
	static FDateTime FromUnixTimestampDecimal(double UnixTime);
	static FDateTime MaxValue() { return FDateTime(3652059 * ETimespan::TicksPerDay - 1); }
	static FDateTime MinValue() { return FDateTime(0); }
	// Local time.
	static FDateTime Now();
	static FDateTime UtcNow();
	static FDateTime Today() { return Now().GetDate(); }

	// Reads the ToString() form "yyyy.mm.dd-hh.mm.ss", optionally followed by ":mmm" milliseconds.
	static bool Parse(const FString& DateTimeString, FDateTime& OutDateTime);
	// Reads "yyyy-mm-dd" or "yyyy-mm-ddThh:mm[:ss[.fraction]]" with an optional "Z" or "+hh:mm"/"-hh:mm" offset;
	// the result is in UTC.
	static bool ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime);
	// Reads RFC 1123, RFC 850 and asctime dates.
	static bool ParseHttpDate(const FString& HttpDate, FDateTime& OutDateTime);

	friend uint32 GetTypeHash(const FDateTime& DateTime) { return GetTypeHash(DateTime.Ticks); }

private:
	static constexpr int64 UnixEpochTicks = 621355968000000000;

	int64 Ticks;
};

CORE_API void PrintTo(const FDateTime& DateTime, std::ostream* Stream);
