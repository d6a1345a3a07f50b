#include "Misc/Guid.h"
#include "Containers/Set.h"

#include <gtest/gtest.h>

namespace
{
	std::string Utf8(const FString& S) { return ToUtf8(S); }

	const FGuid Sample(0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u);

	struct FFormatCase
	{
		EGuidFormats Format;
		const char* Name;
		const char* Expected;
	};

	// Short is URL-safe base64 of the little-endian bytes 67452301 EFCDAB89 98BADCFE 10325476 without padding;
	// Base36Encoded is 0x0123456789ABCDEFFEDCBA9876543210 in base 36, padded to 25 digits.
	const FFormatCase FormatCases[] = {
		{EGuidFormats::Digits, "Digits", "0123456789ABCDEFFEDCBA9876543210"},
		{EGuidFormats::DigitsLower, "DigitsLower", "0123456789abcdeffedcba9876543210"},
		{EGuidFormats::DigitsWithHyphens, "DigitsWithHyphens", "01234567-89AB-CDEF-FEDC-BA9876543210"},
		{EGuidFormats::DigitsWithHyphensLower, "DigitsWithHyphensLower", "01234567-89ab-cdef-fedc-ba9876543210"},
		{EGuidFormats::DigitsWithHyphensInBraces, "DigitsWithHyphensInBraces", "{01234567-89AB-CDEF-FEDC-BA9876543210}"},
		{EGuidFormats::DigitsWithHyphensInParentheses, "DigitsWithHyphensInParentheses", "(01234567-89AB-CDEF-FEDC-BA9876543210)"},
		{EGuidFormats::HexValuesInBraces, "HexValuesInBraces", "{0x01234567,0x89AB,0xCDEF,{0xFE,0xDC,0xBA,0x98,0x76,0x54,0x32,0x10}}"},
		{EGuidFormats::UniqueObjectGuid, "UniqueObjectGuid", "01234567-89ABCDEF-FEDCBA98-76543210"},
		{EGuidFormats::Short, "Short", "Z0UjAe_Nq4mYutz-EDJUdg"},
		{EGuidFormats::Base36Encoded, "Base36Encoded", "02FAPL4N1AZS9FHGHWZ46ARYO"},
	};
}

TEST(FGuidTest, EveryFormatWritesTheEngineText)
{
	for (const FFormatCase& Case : FormatCases)
	{
		EXPECT_EQ(Utf8(Sample.ToString(Case.Format)), Case.Expected) << Case.Name;
	}
	EXPECT_EQ(Utf8(Sample.ToString()), "0123456789ABCDEFFEDCBA9876543210");
	EXPECT_EQ(Utf8(LexToString(Sample)), "0123456789ABCDEFFEDCBA9876543210");
}

TEST(FGuidTest, EveryFormatParsesBackExactlyAndByDetection)
{
	for (const FFormatCase& Case : FormatCases)
	{
		const FString Text(Case.Expected);
		FGuid Exact;
		ASSERT_TRUE(FGuid::ParseExact(Text, Case.Format, Exact)) << Case.Name;
		EXPECT_EQ(Exact, Sample) << Case.Name;
		FGuid Detected;
		ASSERT_TRUE(FGuid::Parse(Text, Detected)) << Case.Name;
		EXPECT_EQ(Detected, Sample) << Case.Name;
	}
	// Random guids survive every format too.
	for (int32 i = 0; i < 50; ++i)
	{
		const FGuid Guid = FGuid::NewGuid();
		for (const FFormatCase& Case : FormatCases)
		{
			FGuid Parsed;
			ASSERT_TRUE(FGuid::ParseExact(Guid.ToString(Case.Format), Case.Format, Parsed)) << Case.Name;
			EXPECT_EQ(Parsed, Guid) << Case.Name;
		}
	}
}

TEST(FGuidTest, RejectsMalformedText)
{
	const TCHAR* Invalid[] = {
		TEXT(""),
		TEXT("not a guid"),
		TEXT("0123456789ABCDEFFEDCBA987654321G"),
		TEXT("0123456789ABCDEFFEDCBA987654321"),
		TEXT("01234567-89AB-CDEF-FEDC_BA9876543210"),
		TEXT("012345678-9AB-CDEF-FEDC-BA9876543210"),
		TEXT("{01234567-89AB-CDEF-FEDC-BA9876543210)"),
		TEXT("[01234567-89AB-CDEF-FEDC-BA9876543210]"),
		TEXT("{0x01234567,0x89AB,0xCDEF,{0xFE,0xDC,0xBA,0x98,0x76,0x54,0x32,0x1Z}}"),
		TEXT("01234567-89ABCDEF-FEDCBA98+76543210"),
		TEXT("Z0UjAe_Nq4mYutz+EDJUdg"),
		TEXT("ZZZZZZZZZZZZZZZZZZZZZZZZZ"),
	};
	for (const TCHAR* Text : Invalid)
	{
		FGuid Out(1, 2, 3, 4);
		EXPECT_FALSE(FGuid::Parse(FString(Text), Out)) << ToUtf8(FString(Text));
		EXPECT_EQ(Out, FGuid(1, 2, 3, 4)) << "output untouched on failure";
	}
	EXPECT_FALSE(FGuid(FString(TEXT("garbage"))).IsValid());
	EXPECT_EQ(FGuid(FString(TEXT("01234567-89AB-CDEF-FEDC-BA9876543210"))), Sample);
	// ParseExact insists on its own format.
	FGuid Out;
	EXPECT_FALSE(FGuid::ParseExact(FString(TEXT("01234567-89AB-CDEF-FEDC-BA9876543210")), EGuidFormats::Digits, Out));
}

TEST(FGuidTest, NewGuidIsValidUniqueAndVersionFour)
{
	TSet<FGuid> Seen;
	for (int32 i = 0; i < 2000; ++i)
	{
		const FGuid Guid = FGuid::NewGuid();
		ASSERT_TRUE(Guid.IsValid());
		EXPECT_FALSE(Seen.Contains(Guid));
		Seen.Add(Guid);
		const FString Text = Guid.ToString(EGuidFormats::DigitsWithHyphens);
		EXPECT_EQ(Text[14], TEXT('4'));
		EXPECT_TRUE(Text[19] == TEXT('8') || Text[19] == TEXT('9') || Text[19] == TEXT('A') || Text[19] == TEXT('B'));
	}
}

TEST(FGuidTest, ValidityComparisonAndHash)
{
	FGuid Guid = Sample;
	EXPECT_TRUE(Guid.IsValid());
	Guid.Invalidate();
	EXPECT_FALSE(Guid.IsValid());
	EXPECT_EQ(Guid, FGuid());

	EXPECT_TRUE(FGuid(1, 0, 0, 0) < FGuid(2, 0, 0, 0));
	EXPECT_TRUE(FGuid(1, 1, 0, 0) < FGuid(1, 2, 0, 0));
	EXPECT_TRUE(FGuid(1, 1, 1, 1) < FGuid(1, 1, 1, 2));
	EXPECT_FALSE(FGuid(1, 1, 1, 2) < FGuid(1, 1, 1, 2));
	EXPECT_NE(FGuid(1, 2, 3, 4), FGuid(1, 2, 3, 5));
	EXPECT_EQ(Sample[0], 0x01234567u);
	EXPECT_EQ(Sample[3], 0x76543210u);
	EXPECT_EQ(GetTypeHash(FGuid(1, 2, 3, 4)), GetTypeHash(FGuid(1, 2, 3, 4)));
	EXPECT_NE(GetTypeHash(FGuid(1, 2, 3, 4)), GetTypeHash(FGuid(4, 3, 2, 1)));
}
