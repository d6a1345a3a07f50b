#include "Containers/UnrealString.h"
#include "Containers/StringConv.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

TEST(FStringTest, DefaultComparisonsIgnoreCaseButEqualsIsExact)
{
	const FString A(TEXT("Product"));
	EXPECT_TRUE(A == TEXT("PRODUCT"));
	EXPECT_TRUE(A == FString(TEXT("product")));
	EXPECT_FALSE(A.Equals(TEXT("product")));
	EXPECT_TRUE(A.Equals(TEXT("product"), ESearchCase::IgnoreCase));
	EXPECT_FALSE(FString(TEXT("a")) < FString(TEXT("A")));
	EXPECT_TRUE(FString(TEXT("a")) < FString(TEXT("B")));
	EXPECT_EQ(GetTypeHash(FString(TEXT("KeY"))), GetTypeHash(FString(TEXT("key"))));
}

TEST(FStringTest, LenCountsUtf16CodeUnitsAndUtf8RoundTrips)
{
	const FString S(UTF8_TO_TCHAR(reinterpret_cast<const char*>(u8"h\u00e9 \u20ac \U0001F600")));
	EXPECT_EQ(S.Len(), 7);  // the emoji is a surrogate pair
	EXPECT_EQ(ToUtf8(S), std::string(reinterpret_cast<const char*>(u8"h\u00e9 \u20ac \U0001F600")));
	EXPECT_STREQ(TCHAR_TO_UTF8(*S), reinterpret_cast<const char*>(u8"h\u00e9 \u20ac \U0001F600"));
	// Broken UTF-8 never crashes and becomes replacement characters.
	const char Broken[] = {'a', static_cast<char>(0xE2), static_cast<char>(0x82), 0};
	const FString Decoded(UTF8_TO_TCHAR(Broken));
	EXPECT_EQ(Decoded[0], TEXT('a'));
	EXPECT_EQ(Decoded[1], 0xFFFD);
}

TEST(FStringTest, AnsiTextDoesNotDecodeUtf8)
{
	// As in the engine: a char string is ANSI, and each byte above 0x7F becomes '?'. UTF-8 needs UTF8_TO_TCHAR.
	const char* Utf8 = reinterpret_cast<const char*>(u8"\u00e9t\u00e9/\u6905\u5b50.uasset");
	EXPECT_EQ(FString(Utf8), FString(TEXT("??t??") TEXT("/??????.uasset")));
	EXPECT_EQ(FString(ANSI_TO_TCHAR(Utf8)), FString(TEXT("??t??") TEXT("/??????.uasset")));
	EXPECT_EQ(FString(UTF8_TO_TCHAR(Utf8)), FString(TEXT("\u00e9t\u00e9/\u6905\u5b50.uasset")));
	EXPECT_EQ(FString("Plain ASCII"), FString(TEXT("Plain ASCII")));
	EXPECT_STREQ(TCHAR_TO_ANSI(TEXT("\u00e9t\u00e9 ok")), "?t? ok");
}

struct FPrintfCase
{
	const char* Name;
	FString Actual;
	const TCHAR* Expected;
};

TEST(FStringTest, PrintfFollowsEngineFormatRules)
{
	const FString Name(TEXT("Chair"));
	const FPrintfCase Cases[] = {
		{"string and int", FString::Printf(TEXT("%s has %d parts"), *Name, 4), TEXT("Chair has 4 parts")},
		{"null string", FString::Printf(TEXT("[%s]"), static_cast<const TCHAR*>(nullptr)), TEXT("[(null)]")},
		{"percent", FString::Printf(TEXT("100%%")), TEXT("100%")},
		{"float default", FString::Printf(TEXT("%f"), 1.5), TEXT("1.500000")},
		{"float precision", FString::Printf(TEXT("%.2f"), 3.14159f), TEXT("3.14")},
		{"width right", FString::Printf(TEXT("%5d|"), 42), TEXT("   42|")},
		{"width left", FString::Printf(TEXT("%-5s|"), TEXT("ab")), TEXT("ab   |")},
		{"zero pad", FString::Printf(TEXT("%03d"), 7), TEXT("007")},
		{"int64", FString::Printf(TEXT("%lld"), static_cast<int64>(1) << 40), TEXT("1099511627776")},
		{"unsigned hex", FString::Printf(TEXT("%x %X %08x"), 255u, 255u, 48879u), TEXT("ff FF 0000beef")},
		{"char", FString::Printf(TEXT("%c%c"), TEXT('O'), TEXT('k')), TEXT("Ok")},
		{"ansi string", FString::Printf(TEXT("%hs"), "raw"), TEXT("raw")},
		{"negative", FString::Printf(TEXT("%d"), -12), TEXT("-12")},
		{"non-ascii", FString::Printf(TEXT("%s!"), TEXT("\u00e9t\u00e9")), TEXT("\u00e9t\u00e9!")},
	};
	for (const FPrintfCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Actual.Equals(Case.Expected)) << Case.Name << ": " << Case.Actual;
	}
}

TEST(FStringTest, SearchAndSlice)
{
	const FString Path(TEXT("Game/Z9VELTA/Chairs/SM_Chair.uasset"));
	EXPECT_TRUE(Path.StartsWith(TEXT("game/")));
	EXPECT_FALSE(Path.StartsWith(TEXT("game/"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Path.EndsWith(TEXT(".UASSET")));
	EXPECT_EQ(Path.Find(TEXT("chairs")), 13);
	EXPECT_EQ(Path.Find(TEXT("chairs"), ESearchCase::CaseSensitive), INDEX_NONE);
	EXPECT_EQ(Path.Find(TEXT("/"), ESearchCase::IgnoreCase, ESearchDir::FromEnd), 19);
	EXPECT_EQ(Path.Left(4), TEXT("Game"));
	EXPECT_EQ(Path.Right(6), TEXT("uasset"));
	EXPECT_EQ(Path.Mid(5, 7), TEXT("Z9VELTA"));
	EXPECT_EQ(Path.Mid(100), TEXT(""));
	EXPECT_EQ(Path.Mid(-3, 5), TEXT("Ga"));
	EXPECT_EQ(Path.LeftChop(7), TEXT("Game/Z9VELTA/Chairs/SM_Chair"));
	EXPECT_EQ(Path.RightChop(5).Left(7), TEXT("Z9VELTA"));
	FString Left, Right;
	ASSERT_TRUE(Path.Split(TEXT("/"), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
	EXPECT_EQ(Left, TEXT("Game/Z9VELTA/Chairs"));
	EXPECT_EQ(Right, TEXT("SM_Chair.uasset"));
	EXPECT_FALSE(Path.Split(TEXT("|"), &Left, &Right));
}

TEST(FStringTest, ReplaceTrimAndRemove)
{
	EXPECT_EQ(FString(TEXT("a\\b\\C")).Replace(TEXT("\\"), TEXT("/")), TEXT("a/b/C"));
	EXPECT_TRUE(FString(TEXT("xXx")).Replace(TEXT("x"), TEXT("y")).Equals(TEXT("yyy")));
	EXPECT_TRUE(FString(TEXT("xXx")).Replace(TEXT("x"), TEXT("y"), ESearchCase::CaseSensitive).Equals(TEXT("yXy")));
	FString S(TEXT("  padded \t"));
	EXPECT_TRUE(S.TrimStartAndEnd().Equals(TEXT("padded")));
	EXPECT_TRUE(FString(TEXT("\"q\"")).TrimQuotes().Equals(TEXT("q")));
	FString Prefixed(TEXT("Game/Thing"));
	EXPECT_TRUE(Prefixed.RemoveFromStart(TEXT("GAME/")));
	EXPECT_TRUE(Prefixed.Equals(TEXT("Thing")));
	EXPECT_FALSE(Prefixed.RemoveFromEnd(TEXT("x")));
	EXPECT_TRUE((FString(TEXT("a/")) / TEXT("/b")).Equals(TEXT("a/b")));
	EXPECT_TRUE((FString(TEXT("a")) / TEXT("b")).Equals(TEXT("a/b")));
}

TEST(FStringTest, ParseIntoArrayAndJoin)
{
	TArray<FString> Parts;
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(","), true), 2);
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(","), false), 4);
	EXPECT_TRUE(Parts[1].IsEmpty());
	EXPECT_EQ(FString(TEXT("l1\r\nl2\nl3")).ParseIntoArrayLines(Parts), 3);
	EXPECT_TRUE(FString::Join(Parts, TEXT("+")).Equals(TEXT("l1+l2+l3")));
}

TEST(FStringTest, NumbersAndLex)
{
	EXPECT_TRUE(FString::SanitizeFloat(2.0).Equals(TEXT("2.0")));
	EXPECT_TRUE(FString::SanitizeFloat(0.25).Equals(TEXT("0.25")));
	EXPECT_TRUE(FString::SanitizeFloat(3.0, 0).Equals(TEXT("3")));
	EXPECT_TRUE(FString::FromInt(-7).Equals(TEXT("-7")));
	EXPECT_TRUE(FString(TEXT("-1.5")).IsNumeric());
	EXPECT_FALSE(FString(TEXT("1.2.3")).IsNumeric());
	EXPECT_FALSE(FString(TEXT("")).IsNumeric());
	int32 Value = 0;
	EXPECT_TRUE(LexTryParseString(Value, TEXT("123")));
	EXPECT_EQ(Value, 123);
	EXPECT_FALSE(LexTryParseString(Value, TEXT("12x")));
	EXPECT_FALSE(LexTryParseString(Value, TEXT("99999999999")));
	EXPECT_TRUE(FString(TEXT("True")).ToBool());
	EXPECT_FALSE(FString(TEXT("0")).ToBool());
}

TEST(FNameTest, CaseInsensitiveAndKeepsFirstSpelling)
{
	const FName First(TEXT("StaticMesh_Unique_1"));
	const FName Second(TEXT("STATICMESH_UNIQUE_1"));
	EXPECT_EQ(First, Second);
	EXPECT_TRUE(Second.ToString().Equals(TEXT("StaticMesh_Unique_1")));
	EXPECT_TRUE(FName().IsNone());
	EXPECT_EQ(FName(TEXT("")), NAME_None);
	EXPECT_EQ(FName(TEXT("none")), NAME_None);
	EXPECT_TRUE(FName(TEXT("Never_Seen_Before_Name"), FNAME_Find).IsNone());
	EXPECT_TRUE(First == TEXT("staticmesh_unique_1"));
}
