#include "Misc/DateTime.h"
#include "Misc/Timespan.h"

#include <gtest/gtest.h>

namespace
{
	std::string Utf8(const FString& S) { return ToUtf8(S); }

	// 2026-12-16 23:11:03.045, a Wednesday, day 350 of the year.
	const FDateTime Sample(2026, 12, 16, 23, 11, 3, 45);
}

TEST(FDateTimeTest, FieldsOfADate)
{
	EXPECT_EQ(Sample.GetYear(), 2026);
	EXPECT_EQ(Sample.GetMonth(), 12);
	EXPECT_EQ(Sample.GetMonthOfYear(), EMonthOfYear::December);
	EXPECT_EQ(Sample.GetDay(), 16);
	EXPECT_EQ(Sample.GetHour(), 23);
	EXPECT_EQ(Sample.GetHour12(), 11);
	EXPECT_EQ(Sample.GetMinute(), 11);
	EXPECT_EQ(Sample.GetSecond(), 3);
	EXPECT_EQ(Sample.GetMillisecond(), 45);
	EXPECT_EQ(Sample.GetDayOfWeek(), EDayOfWeek::Wednesday);
	EXPECT_EQ(Sample.GetDayOfYear(), 350);
	EXPECT_TRUE(Sample.IsAfternoon());
	EXPECT_EQ(Sample.GetDate(), FDateTime(2026, 12, 16));
	EXPECT_EQ(Sample.GetTimeOfDay(), FTimespan(0, 23, 11, 3, 45000000));

	// Day zero is Monday 0001-01-01; the Unix epoch is 621355968000000000 ticks later.
	EXPECT_EQ(FDateTime(1, 1, 1).GetTicks(), 0);
	EXPECT_EQ(FDateTime(1, 1, 1).GetDayOfWeek(), EDayOfWeek::Monday);
	EXPECT_EQ(FDateTime(1970, 1, 1).GetTicks(), 621355968000000000);
	EXPECT_EQ(FDateTime(2001, 9, 9, 1, 46, 40).ToUnixTimestamp(), 1000000000);
	EXPECT_EQ(FDateTime::FromUnixTimestamp(1000000000), FDateTime(2001, 9, 9, 1, 46, 40));
	EXPECT_DOUBLE_EQ(FDateTime(1970, 1, 1, 0, 0, 1, 500).ToUnixTimestampDecimal(), 1.5);
	EXPECT_EQ(Utf8(FDateTime::MaxValue().ToIso8601()), "9999-12-31T23:59:59.999Z");
}

TEST(FDateTimeTest, CalendarRules)
{
	const struct { int32 Year; int32 Month; int32 Days; } Cases[] = {
		{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2026, 4, 30}, {2026, 12, 31}, {2026, 13, 0},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(FDateTime::DaysInMonth(Case.Year, Case.Month), Case.Days) << Case.Year << "-" << Case.Month;
	}
	EXPECT_EQ(FDateTime::DaysInYear(2024), 366);
	EXPECT_EQ(FDateTime::DaysInYear(2100), 365);
	EXPECT_FALSE(FDateTime::Validate(2023, 2, 29, 0, 0, 0, 0));
	EXPECT_FALSE(FDateTime::Validate(2024, 1, 1, 24, 0, 0, 0));
	EXPECT_TRUE(FDateTime::Validate(2024, 2, 29, 23, 59, 59, 999));
	// Every day of four centuries maps back to its own fields.
	int32 Year = 1999, Month = 12, Day = 31;
	for (FDateTime Date(2000, 1, 1); Date < FDateTime(2400, 1, 1); Date += FTimespan::FromDays(1))
	{
		Day++;
		if (Day > FDateTime::DaysInMonth(Year, Month)) { Day = 1; Month++; }
		if (Month > 12) { Month = 1; Year++; }
		int32 Y, M, D;
		Date.GetDate(Y, M, D);
		ASSERT_EQ(Y, Year);
		ASSERT_EQ(M, Month);
		ASSERT_EQ(D, Day);
	}
}

TEST(FDateTimeTest, TextForms)
{
	EXPECT_EQ(Utf8(Sample.ToString()), "2026.12.16-23.11.03");
	EXPECT_EQ(Utf8(Sample.ToIso8601()), "2026-12-16T23:11:03.045Z");
	EXPECT_EQ(Utf8(Sample.ToHttpDate()), "Wed, 16 Dec 2026 23:11:03 GMT");

	const FDateTime Morning(2024, 2, 29, 7, 5, 9, 8);
	const struct { const TCHAR* Format; FDateTime Date; const char* Expected; } ToStringCases[] = {
		{TEXT("%Y-%m-%d %H:%M:%S.%s"), Sample, "2026-12-16 23:11:03.045"},
		{TEXT("%y|%D|%h|%a|%A"), Sample, "26|350|11|pm|PM"},
		{TEXT("%y|%D|%h|%a|%A"), Morning, "24|060|07|am|AM"},
		{TEXT("100%% %q"), Sample, "100% q"},
	};
	for (const auto& Case : ToStringCases)
	{
		EXPECT_EQ(Utf8(Case.Date.ToString(Case.Format)), Case.Expected) << Case.Expected;
	}

	const struct { const TCHAR* Format; FDateTime Date; const char* Expected; } FormattedCases[] = {
		{TEXT("%a %A %w"), Sample, "Wed Wednesday 3"},
		{TEXT("%b %B %e %d"), Morning, "Feb February 29 29"},
		{TEXT("%l %I %p %P"), Morning, "7 07 AM am"},
		{TEXT("%l %I %p %P"), Sample, "11 11 PM pm"},
		{TEXT("%j %y %Y-%m"), Morning, "060 24 2024-02"},
		{TEXT("%H:%M:%S"), Morning, "07:05:09"},
		{TEXT("%w"), FDateTime(2026, 12, 13), "0"},
	};
	for (const auto& Case : FormattedCases)
	{
		EXPECT_EQ(Utf8(Case.Date.ToFormattedString(Case.Format)), Case.Expected) << Case.Expected;
	}
}

TEST(FDateTimeTest, ParsesIso8601)
{
	const struct { const TCHAR* Text; FDateTime Expected; } Valid[] = {
		{TEXT("2026-12-16T23:11:03.045Z"), Sample},
		{TEXT("2026-12-16T23:11:03.045"), Sample},
		{TEXT("2026-12-16"), FDateTime(2026, 12, 16)},
		{TEXT("2026-12-16T23:11"), FDateTime(2026, 12, 16, 23, 11)},
		{TEXT("2026-12-16T23:11:03+02:00"), FDateTime(2026, 12, 16, 21, 11, 3)},
		{TEXT("2026-12-16T23:11:03-0130"), FDateTime(2026, 12, 17, 0, 41, 3)},
		{TEXT("2026-12-16t23:11:03.5z"), FDateTime(2026, 12, 16, 23, 11, 3, 500)},
	};
	for (const auto& Case : Valid)
	{
		FDateTime Parsed;
		ASSERT_TRUE(FDateTime::ParseIso8601(Case.Text, Parsed)) << ToUtf8(FString(Case.Text));
		EXPECT_EQ(Parsed, Case.Expected) << ToUtf8(FString(Case.Text));
	}
	const TCHAR* Invalid[] = {
		TEXT(""), TEXT("2026-13-01"), TEXT("2026-02-30"), TEXT("20261216"), TEXT("2026-12-16T25:00:00"),
		TEXT("2026-12-16T23:11:03Zjunk"), TEXT("2026-12-16T23"), TEXT("2026-12-16T23:11:03."), TEXT("2026/12/16"),
	};
	for (const TCHAR* Text : Invalid)
	{
		FDateTime Parsed = Sample;
		EXPECT_FALSE(FDateTime::ParseIso8601(Text, Parsed)) << ToUtf8(FString(Text));
		EXPECT_EQ(Parsed, Sample);
	}
	FDateTime Untouched;
	EXPECT_FALSE(FDateTime::ParseIso8601(nullptr, Untouched));
}

TEST(FDateTimeTest, ParsesItsOwnAndHttpForms)
{
	FDateTime Parsed;
	ASSERT_TRUE(FDateTime::Parse(FString(TEXT("2026.12.16-23.11.03")), Parsed));
	EXPECT_EQ(Parsed, FDateTime(2026, 12, 16, 23, 11, 3));
	ASSERT_TRUE(FDateTime::Parse(FString(TEXT("2026.12.16-23.11.03:045")), Parsed));
	EXPECT_EQ(Parsed, Sample);
	for (const TCHAR* Text : {TEXT("2026.12.16"), TEXT("2026.12.32-00.00.00"), TEXT("2026-12-16T23:11:03"), TEXT("2026.12.16-23.11.03:"), TEXT("x")})
	{
		EXPECT_FALSE(FDateTime::Parse(FString(Text), Parsed)) << ToUtf8(FString(Text));
	}

	// RFC 1123, RFC 850 and asctime name the same instant.
	const FDateTime Expected(1994, 11, 6, 8, 49, 37);
	for (const TCHAR* Text : {TEXT("Sun, 06 Nov 1994 08:49:37 GMT"), TEXT("Sunday, 06-Nov-94 08:49:37 GMT"), TEXT("Sun Nov  6 08:49:37 1994")})
	{
		FDateTime Http;
		ASSERT_TRUE(FDateTime::ParseHttpDate(FString(Text), Http)) << ToUtf8(FString(Text));
		EXPECT_EQ(Http, Expected);
	}
	EXPECT_FALSE(FDateTime::ParseHttpDate(FString(TEXT("Sun, 06 Nov 1994 08:49:37 UTC")), Parsed));
	FDateTime RoundTrip;
	ASSERT_TRUE(FDateTime::ParseHttpDate(Sample.ToHttpDate(), RoundTrip));
	EXPECT_EQ(RoundTrip, FDateTime(2026, 12, 16, 23, 11, 3));
}

TEST(FDateTimeTest, TextFormsRoundTrip)
{
	for (int64 Step = 0; Step < 200; ++Step)
	{
		const FDateTime Date(Step * 15778463000000000 + Step * 7919 * ETimespan::TicksPerMillisecond);
		const FDateTime WholeMilliseconds(Date.GetTicks() - Date.GetTicks() % ETimespan::TicksPerMillisecond);
		FDateTime Parsed;
		ASSERT_TRUE(FDateTime::ParseIso8601(*Date.ToIso8601(), Parsed)) << Utf8(Date.ToIso8601());
		EXPECT_EQ(Parsed, WholeMilliseconds);
		ASSERT_TRUE(FDateTime::Parse(Date.ToString(TEXT("%Y.%m.%d-%H.%M.%S:%s")), Parsed));
		EXPECT_EQ(Parsed, WholeMilliseconds);
	}
}

TEST(FDateTimeTest, ArithmeticAndComparison)
{
	const FDateTime Later = Sample + FTimespan::FromHours(2);
	EXPECT_EQ(Later, FDateTime(2026, 12, 17, 1, 11, 3, 45));
	EXPECT_EQ(Later - Sample, FTimespan(2, 0, 0));
	EXPECT_EQ(Later - FTimespan::FromHours(2), Sample);
	EXPECT_TRUE(Sample < Later);
	EXPECT_TRUE(Later >= Sample);
	EXPECT_NE(Sample, Later);
	EXPECT_EQ(FDateTime(2024, 3, 1) - FDateTime(2024, 2, 1), FTimespan::FromDays(29));
	EXPECT_EQ(GetTypeHash(FDateTime(2024, 3, 1)), GetTypeHash(FDateTime(2024, 3, 1)));
}

TEST(FDateTimeTest, ClockReadingsAreConsistent)
{
	const FDateTime Utc = FDateTime::UtcNow();
	const FDateTime Local = FDateTime::Now();
	EXPECT_GE(Utc.GetYear(), 2024);
	// Local time differs from UTC by a time-zone offset of at most 14 hours.
	EXPECT_LE((Local - Utc).GetDuration(), FTimespan::FromHours(14.5));
	EXPECT_EQ(FDateTime::Today(), FDateTime::Now().GetDate());
}

TEST(FTimespanTest, ComponentsAndTotals)
{
	const FTimespan Span(1, 2, 3, 4, 500000000);
	EXPECT_EQ(Span.GetDays(), 1);
	EXPECT_EQ(Span.GetHours(), 2);
	EXPECT_EQ(Span.GetMinutes(), 3);
	EXPECT_EQ(Span.GetSeconds(), 4);
	EXPECT_EQ(Span.GetFractionMilli(), 500);
	EXPECT_DOUBLE_EQ(Span.GetTotalSeconds(), 93784.5);
	EXPECT_DOUBLE_EQ(FTimespan::FromMinutes(1.5).GetTotalSeconds(), 90.0);
	EXPECT_EQ(FTimespan::FromMilliseconds(250).GetTicks(), 250 * ETimespan::TicksPerMillisecond);
	EXPECT_EQ(FTimespan::FromSeconds(-2.5).GetTicks(), -25000000);
	EXPECT_EQ(FTimespan::FromSeconds(1e30), FTimespan::MaxValue());
	EXPECT_EQ((-Span).GetDuration(), Span);
	EXPECT_EQ(Span * 2.0, Span + Span);
	EXPECT_DOUBLE_EQ(FTimespan::Ratio(FTimespan::FromHours(1), FTimespan::FromMinutes(15)), 4.0);
	EXPECT_TRUE(FTimespan::Zero().IsZero());
}

TEST(FTimespanTest, TextFormsAndParsing)
{
	const struct { FTimespan Span; const char* Expected; } Cases[] = {
		{FTimespan::FromMilliseconds(36457), "+00:00:36.457"},
		{FTimespan(0, 11, 36) + FTimespan::FromMilliseconds(457), "+00:11:36.457"},
		{FTimespan(15, 11, 36) + FTimespan::FromMilliseconds(457), "+15:11:36.457"},
		{FTimespan(42, 15, 11, 36) + FTimespan::FromMilliseconds(457), "+42.15:11:36.457"},
		{-(FTimespan(42, 15, 11, 36) + FTimespan::FromMilliseconds(457)), "-42.15:11:36.457"},
		{FTimespan::Zero(), "+00:00:00.000"},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Utf8(Case.Span.ToString()), Case.Expected);
		FTimespan Parsed;
		ASSERT_TRUE(FTimespan::Parse(Case.Span.ToString(), Parsed)) << Case.Expected;
		EXPECT_EQ(Parsed, Case.Span);
	}
	const FTimespan Fine(0, 0, 0, 1, 123456700);
	EXPECT_EQ(Utf8(Fine.ToString(TEXT("%D %s.%u %n"))), "+00000000 01.123456 123456700");
	for (const TCHAR* Text : {TEXT(""), TEXT("1:2"), TEXT("00:60:00"), TEXT("24:00:00"), TEXT("00:00:00.x"), TEXT("x")})
	{
		FTimespan Parsed;
		EXPECT_FALSE(FTimespan::Parse(FString(Text), Parsed)) << ToUtf8(FString(Text));
	}
}
