#include "Internationalization/Text.h"
#include "Internationalization/Internationalization.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <sstream>

#define LOCTEXT_NAMESPACE "TextTest"

namespace
{
	// Exact (case-sensitive) text of an FString, for assertions.
	std::string Utf8(const FString& S) { return ToUtf8(S); }
	std::string Utf8(const TCHAR* S) { return ToUtf8(FString(S)); }

	struct FOrderedCase
	{
		const char* Name;
		const TCHAR* Pattern;
		FFormatOrderedArguments Args;
		const TCHAR* Expected;
	};
}

TEST(FTextTest, FormatOrderedArguments)
{
	const FOrderedCase Cases[] = {
		{"two arguments", TEXT("{0} of {1}"), {3, 10}, TEXT("3 of 10")},
		{"any order", TEXT("{1} before {0}"), {FText::FromString(TEXT("A")), FText::FromString(TEXT("B"))}, TEXT("B before A")},
		{"repeated", TEXT("{0}{0}"), {7}, TEXT("77")},
		{"missing argument stays", TEXT("Missing {2}"), {1}, TEXT("Missing {2}")},
		{"named placeholder with ordered arguments stays", TEXT("{Name}"), {1}, TEXT("{Name}")},
		{"int grouping", TEXT("Value: {0}"), {1234567}, TEXT("Value: 1,234,567")},
		{"int64", TEXT("{0}"), {int64(-9000000000)}, TEXT("-9,000,000,000")},
		{"uint64 max", TEXT("{0}"), {uint64(UINT64_MAX)}, TEXT("18,446,744,073,709,551,615")},
		{"double keeps three digits", TEXT("{0}"), {3.14159}, TEXT("3.142")},
		{"float", TEXT("{0}"), {-0.5f}, TEXT("-0.5")},
		{"escaped braces", TEXT("`{0`} is literal"), {1}, TEXT("{0} is literal")},
		{"escaped backtick", TEXT("Use `` here"), {}, TEXT("Use ` here")},
		{"escaped pipe", TEXT("{0}`|plural(one=a,other=b)"), {1}, TEXT("1|plural(one=a,other=b)")},
		{"lone backtick kept", TEXT("A `x B"), {}, TEXT("A `x B")},
		{"unclosed brace is text", TEXT("{unclosed"), {}, TEXT("{unclosed")},
		{"lone closing brace is text", TEXT("a } b"), {}, TEXT("a } b")},
		{"empty braces are text", TEXT("{}"), {}, TEXT("{}")},
	};
	for (const FOrderedCase& Case : Cases)
	{
		const FText Result = FText::Format(FText::FromString(Case.Pattern), Case.Args);
		EXPECT_EQ(Utf8(Result.ToString()), Utf8(Case.Expected)) << Case.Name;
	}
}

TEST(FTextTest, VariadicFormatTakesNumbersAndTexts)
{
	const FText Result = FText::Format(LOCTEXT("Progress", "{0}: {1} of {2} ({3})"), FText::FromString(TEXT("Download")), 3, int64(4000), 0.25);
	EXPECT_EQ(Utf8(Result.ToString()), "Download: 3 of 4,000 (0.25)");
	EXPECT_EQ(Utf8(FText::FormatOrdered(INVTEXT("{1}-{0}"), 1, 2).ToString()), "2-1");
}

TEST(FTextTest, FormatNamedArguments)
{
	FFormatNamedArguments Args;
	Args.Add(TEXT("Name"), FText::FromString(TEXT("Ada")));
	Args.Add(TEXT("Count"), 3);
	Args.Add(TEXT("0"), 9);
	EXPECT_EQ(Utf8(FText::Format(INVTEXT("{Name} has {Count} items"), Args).ToString()), "Ada has 3 items");
	// Argument names match case-sensitively; an unknown name is written out unchanged.
	EXPECT_EQ(Utf8(FText::Format(INVTEXT("{name} {Other}"), Args).ToString()), "{name} {Other}");
	// A numeric name works with named arguments too.
	EXPECT_EQ(Utf8(FText::Format(INVTEXT("{0}"), Args).ToString()), "9");

	const FText Named = FText::FormatNamed(INVTEXT("{Who} saved {Num} files"), TEXT("Who"), FText::FromString(TEXT("Bob")), TEXT("Num"), 1200);
	EXPECT_EQ(Utf8(Named.ToString()), "Bob saved 1,200 files");
}

TEST(FTextTest, PluralFormsFollowEnglishRules)
{
	struct FCase
	{
		FFormatArgumentValue Value;
		const char* Expected;
	};
	const FCase Cases[] = {
		{0, "0 files"},
		{1, "1 file"},
		{2, "2 files"},
		{-1, "-1 file"},
		{21, "21 files"},
		{uint32(1), "1 file"},
		{1.0, "1 file"},
		{1.5, "1.5 files"},
		{1.0f, "1 file"},
	};
	const FTextFormat Pattern(INVTEXT("{0} {0}|plural(one=file,other=files)"));
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(FText::Format(Pattern, FFormatOrderedArguments{Case.Value}).ToString()), Case.Expected) << Case.Expected;
	}
}

TEST(FTextTest, PluralModifierVariants)
{
	struct FCase
	{
		const char* Name;
		const TCHAR* Pattern;
		FFormatArgumentValue Value;
		const char* Expected;
	};
	const FCase Cases[] = {
		{"English has no zero category", TEXT("{0}|plural(zero=none,one=one,other=some)"), 0, "some"},
		{"two/few/many are accepted but unused", TEXT("{0}|plural(two=pair,few=few,many=many,other=n)"), 2, "n"},
		{"missing form writes nothing", TEXT("[{0}|plural(one=x)]"), 2, "[]"},
		{"quoted forms keep commas", TEXT("{0}|plural(one=\"one, single\",other=\"several, many\")"), 3, "several, many"},
		{"spaces around keys", TEXT("{0}|plural( one = cat , other = cats )"), 1, "cat"},
		{"forms may use arguments", TEXT("{0}|plural(one=one file,other={0} files)"), 5, "5 files"},
		{"text argument takes no form", TEXT("[{0}|plural(one=a,other=b)]"), FText::FromString(TEXT("x")), "[]"},
		{"ordinal 1", TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)"), 1, "1st"},
		{"ordinal 2", TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)"), 2, "2nd"},
		{"ordinal 3", TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)"), 3, "3rd"},
		{"ordinal 4", TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)"), 4, "4th"},
		{"ordinal 11", TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)"), 11, "11th"},
		{"ordinal 12", TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)"), 12, "12th"},
		{"ordinal 13", TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)"), 13, "13th"},
		{"ordinal 22", TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)"), 22, "22nd"},
		{"ordinal 101", TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)"), 101, "101st"},
		{"ordinal 111", TEXT("{0}{0}|ordinal(one=st,two=nd,few=rd,other=th)"), 111, "111th"},
		{"gender feminine", TEXT("{0}|gender(he,she,they)"), ETextGender::Feminine, "she"},
		{"gender neuter", TEXT("{0}|gender(he,she,they)"), ETextGender::Neuter, "they"},
	};
	for (const FCase& Case : Cases)
	{
		const FText Result = FText::Format(FText::FromString(Case.Pattern), FFormatOrderedArguments{Case.Value});
		EXPECT_EQ(Utf8(Result.ToString()), Case.Expected) << Case.Name;
	}

	FFormatNamedArguments Named;
	Named.Add(TEXT("Count"), 1);
	EXPECT_EQ(Utf8(FText::Format(INVTEXT("{Count} {Count}|plural(one=item,other=items)"), Named).ToString()), "1 item");
}

TEST(FTextTest, InvalidModifierLeavesThePatternUnformatted)
{
	const FTextFormat Bad(INVTEXT("{0}|plural(one=a,bogus=b) and {0}"));
	EXPECT_FALSE(Bad.IsValid());
	EXPECT_EQ(Utf8(FText::Format(Bad, 1).ToString()), "{0}|plural(one=a,bogus=b) and {0}");

	const FTextFormat Good(INVTEXT("{A} {B}|plural(one=x,other={C}) {A}"));
	EXPECT_TRUE(Good.IsValid());
	TArray<FString> Names;
	Good.GetFormatArgumentNames(Names);
	ASSERT_EQ(Names.Num(), 3);
	EXPECT_EQ(Utf8(Names[0]), "A");
	EXPECT_EQ(Utf8(Names[1]), "B");
	EXPECT_EQ(Utf8(Names[2]), "C");
}

TEST(FTextTest, AsNumberUsesEnglishGroupingAndRounding)
{
	struct FCase
	{
		FText Actual;
		const char* Expected;
	};
	const FCase Cases[] = {
		{FText::AsNumber(0), "0"},
		{FText::AsNumber(999), "999"},
		{FText::AsNumber(1000), "1,000"},
		{FText::AsNumber(1234567), "1,234,567"},
		{FText::AsNumber(-1234), "-1,234"},
		{FText::AsNumber(int64(INT64_MAX)), "9,223,372,036,854,775,807"},
		{FText::AsNumber(int64(INT64_MIN)), "-9,223,372,036,854,775,808"},
		{FText::AsNumber(uint8(255)), "255"},
		{FText::AsNumber(1234.5678), "1,234.568"},
		{FText::AsNumber(0.5), "0.5"},
		{FText::AsNumber(2.0), "2"},
		{FText::AsNumber(-2.25), "-2.25"},
		// Half to even on the decimal value.
		{FText::AsNumber(0.0005), "0"},
		{FText::AsNumber(0.0015), "0.002"},
		{FText::AsNumber(0.0025), "0.002"},
		{FText::AsNumber(0.00251), "0.003"},
		{FText::AsNumber(999.9996), "1,000"},
		{FText::AsNumber(-0.0001), "0"},
		{FText::AsNumber(0.1f), "0.1"},
		{FText::AsNumber(1e21), "1,000,000,000,000,000,000,000"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(Case.Actual.ToString()), Case.Expected);
	}
}

TEST(FTextTest, AsNumberHonoursFormattingOptions)
{
	struct FCase
	{
		const char* Name;
		FNumberFormattingOptions Options;
		double Value;
		const char* Expected;
	};
	const FCase Cases[] = {
		{"no grouping", FNumberFormattingOptions::DefaultNoGrouping(), 1234567.0, "1234567"},
		{"minimum fraction", FNumberFormattingOptions().SetMinimumFractionalDigits(2), 3.0, "3.00"},
		{"maximum fraction 0, half to even down", FNumberFormattingOptions().SetMaximumFractionalDigits(0), 2.5, "2"},
		{"maximum fraction 0, half to even up", FNumberFormattingOptions().SetMaximumFractionalDigits(0), 3.5, "4"},
		{"half from zero", FNumberFormattingOptions().SetMaximumFractionalDigits(0).SetRoundingMode(ERoundingMode::HalfFromZero), -2.5, "-3"},
		{"half to zero", FNumberFormattingOptions().SetMaximumFractionalDigits(0).SetRoundingMode(ERoundingMode::HalfToZero), 2.5, "2"},
		{"to zero", FNumberFormattingOptions().SetMaximumFractionalDigits(0).SetRoundingMode(ERoundingMode::ToZero), 2.9, "2"},
		{"from zero", FNumberFormattingOptions().SetMaximumFractionalDigits(0).SetRoundingMode(ERoundingMode::FromZero), 2.1, "3"},
		{"to negative infinity", FNumberFormattingOptions().SetMaximumFractionalDigits(0).SetRoundingMode(ERoundingMode::ToNegativeInfinity), -2.1, "-3"},
		{"to positive infinity", FNumberFormattingOptions().SetMaximumFractionalDigits(0).SetRoundingMode(ERoundingMode::ToPositiveInfinity), -2.9, "-2"},
		{"always sign", FNumberFormattingOptions().SetAlwaysSign(true), 5.0, "+5"},
		{"minimum integral digits", FNumberFormattingOptions().SetMinimumIntegralDigits(3), 7.0, "007"},
		{"maximum integral digits", FNumberFormattingOptions().SetMaximumIntegralDigits(2), 1234.0, "34"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(FText::AsNumber(Case.Value, &Case.Options).ToString()), Case.Expected) << Case.Name;
	}
	const FNumberFormattingOptions TwoDigits = FNumberFormattingOptions().SetMinimumFractionalDigits(2);
	EXPECT_EQ(Utf8(FText::AsNumber(1500, &TwoDigits).ToString()), "1,500.00");
	EXPECT_EQ(Utf8(FText::AsPercent(0.125).ToString()), "12.5%");
}

TEST(FTextTest, ConstructionFlagsAndComparison)
{
	const FText FromString = FText::FromString(TEXT("Hello"));
	EXPECT_EQ(Utf8(FromString.ToString()), "Hello");
	EXPECT_TRUE(FromString.IsInitializedFromString());
	EXPECT_FALSE(FromString.IsCultureInvariant());
	EXPECT_FALSE(FromString.ShouldGatherForLocalization());

	const FText Invariant = INVTEXT("Fixed");
	EXPECT_TRUE(Invariant.IsCultureInvariant());
	EXPECT_TRUE(FText::AsCultureInvariant(FromString).IsCultureInvariant());

	const FText Localized = LOCTEXT("GreetingKey", "Hello " "there");
	EXPECT_EQ(Utf8(Localized.ToString()), "Hello there");
	EXPECT_EQ(Utf8(Localized.GetNamespace()), "TextTest");
	EXPECT_EQ(Utf8(Localized.GetKey()), "GreetingKey");
	EXPECT_TRUE(Localized.ShouldGatherForLocalization());
	const FText Explicit = NSLOCTEXT("Other", "K", "V");
	EXPECT_EQ(Utf8(Explicit.GetNamespace()), "Other");

	EXPECT_EQ(Utf8(FText::FromName(FName(TEXT("SomeName"))).ToString()), "SomeName");

	EXPECT_TRUE(FText::GetEmpty().IsEmpty());
	EXPECT_TRUE(FText().IsEmptyOrWhitespace());
	EXPECT_TRUE(FText::FromString(TEXT(" \t\r\n")).IsEmptyOrWhitespace());
	EXPECT_FALSE(FText::FromString(TEXT(" x ")).IsEmptyOrWhitespace());

	EXPECT_TRUE(FromString.EqualTo(FText::FromString(TEXT("Hello"))));
	EXPECT_FALSE(FromString.EqualTo(FText::FromString(TEXT("hello"))));
	EXPECT_TRUE(FromString.EqualToCaseIgnored(FText::FromString(TEXT("hello"))));
	EXPECT_LT(FText::FromString(TEXT("a")).CompareTo(FText::FromString(TEXT("b"))), 0);

	const FText Copy = FromString;
	EXPECT_TRUE(Copy.IdenticalTo(FromString));
	EXPECT_FALSE(FText::FromString(TEXT("Hello")).IdenticalTo(FromString));

	EXPECT_EQ(Utf8(FText::TrimPrecedingAndTrailing(FText::FromString(TEXT("  x  "))).ToString()), "x");
	EXPECT_EQ(Utf8(FText::Join(INVTEXT(", "), TArray<FText>{INVTEXT("a"), INVTEXT("b")}).ToString()), "a, b");
	EXPECT_EQ(Utf8(FText::FromString(TEXT("MiXed")).ToUpper().ToString()), "MIXED");
}

TEST(FTextTest, PrintsForGoogleTest)
{
	std::ostringstream Stream;
	PrintTo(FText::FromString(TEXT("caf\u00e9")), &Stream);
	EXPECT_EQ(Stream.str(), "\"caf\xC3\xA9\"");
}

#undef LOCTEXT_NAMESPACE
