#include "Containers/UnrealString.h"
#include "Containers/StringConv.h"
#include "UObject/NameTypes.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Misc/CString.h"
#include "Misc/Char.h"

#include <gtest/gtest.h>
#include <string>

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
}

TEST(FStringTest, InvalidUtf8DecodesAsTheEnginesConversionDoes)
{
	// The engine's rule: one '?' for every sequence that is not valid, made of the lead byte and each byte read after
	// it up to and including the first that does not continue it; a byte that cannot lead gives its own '?'.
	struct FCase
	{
		const char* Name;
		std::string Bytes;
		std::u16string Expected;
	};
	const FCase Cases[] = {
		{"valid mix", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"a\u00e9\u20ac\U0001F600"},
		{"bad lead byte swallows the quote after it", "a\xC3\x22" "b", u"a?b"},
		{"three-byte lead swallows up to the first non-continuation", "\xE2\x82\x22x", u"?x"},
		{"four-byte lead", "\xF0\x9F\x41" "B", u"?B"},
		{"lone continuation byte", "\x80" "a", u"?a"},
		{"two continuation bytes", "\x80\xBF", u"??"},
		{"cut short at the end", "a\xE2\x82", u"a?"},
		{"overlong slash", "\xC0\xAF", u"?"},
		{"overlong, three bytes", "\xE0\x80\xAF", u"?"},
		{"surrogate", "\xED\xA0\x80", u"?"},
		{"U+FFFE", "\xEF\xBF\xBE", u"?"},
		{"U+FFFF", "\xEF\xBF\xBF", u"?"},
		{"U+FFFD stays", "\xEF\xBF\xBD", u"\uFFFD"},
		{"above U+10FFFF", "\xF4\x90\x80\x80", u"?"},
		{"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
		{"five-byte form read whole", "\xF8\x88\x80\x80\x80" "z", u"?z"},
		{"six-byte form read whole", "\xFC\x84\x80\x80\x80\x80" "z", u"?z"},
		{"byte FF reads five more", "\xFF\x80\x80\x80\x80\x80" "z", u"?z"},
		{"NUL inside a counted text", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
	};
	for (const FCase& Case : Cases)
	{
		const FUTF8ToTCHAR Converted(Case.Bytes.data(), static_cast<int32>(Case.Bytes.size()));
		EXPECT_EQ(std::u16string(Converted.Get(), Converted.Length()), Case.Expected) << Case.Name;
	}
	// Without a length the text ends at its NUL, and a sequence cut short there gives '?'.
	EXPECT_EQ(FString(UTF8_TO_TCHAR("a\xE2\x82")), FString(TEXT("a?")));
}

TEST(FStringTest, IgnoringCaseFoldsAsciiLettersOnly)
{
	// As in the engine: only 'A'-'Z' and 'a'-'z' are folded; Latin-1 and other letters compare by code unit.
	EXPECT_TRUE(FString(TEXT("ProDuct")) == FString(TEXT("pRODUCT")));
	EXPECT_FALSE(FString(TEXT("\u00c9t\u00e9")) == FString(TEXT("\u00e9t\u00e9")));
	EXPECT_FALSE(FString(TEXT("\u00c9")).Equals(TEXT("\u00e9"), ESearchCase::IgnoreCase));
	EXPECT_EQ(FString(TEXT("\u00c9cole Stra\u00dfe")).ToLower(), FString(TEXT("\u00c9cole stra\u00dfe")));
	EXPECT_EQ(FString(TEXT("\u00e9cole")).ToUpper(), FString(TEXT("\u00e9COLE")));
	EXPECT_EQ(FChar::ToLower(TCHAR(0xC9)), TCHAR(0xC9));
	EXPECT_EQ(FChar::ToUpper(TCHAR(0xE9)), TCHAR(0xE9));
	EXPECT_EQ(FString(TEXT("Caf\u00c9")).Find(TEXT("\u00e9")), INDEX_NONE);

	// Stricmp gives the difference of the first pair that differs: lowered for two ASCII characters, as they are else.
	struct FCase
	{
		const TCHAR* A;
		const TCHAR* B;
		int32 Expected;
	};
	const FCase Cases[] = {
		{TEXT("abc"), TEXT("ABC"), 0},
		{TEXT("a"), TEXT("B"), 'a' - 'b'},
		{TEXT("Z"), TEXT("a"), 'z' - 'a'},
		{TEXT("A"), TEXT("\u00e9"), 'A' - 0xE9},
		{TEXT("\u00c9"), TEXT("\u00e9"), 0xC9 - 0xE9},
		{TEXT("ab"), TEXT("a"), 'b'},
		{TEXT("_"), TEXT("a"), '_' - 'a'},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FCString::Stricmp(Case.A, Case.B), Case.Expected) << TCHAR_TO_UTF8(Case.A) << " / " << TCHAR_TO_UTF8(Case.B);
	}
	EXPECT_EQ(FCString::Strnicmp(TEXT("\u00c9A"), TEXT("\u00e9a"), 2), 0xC9 - 0xE9);
	EXPECT_EQ(FCString::Strnicmp(TEXT("abX"), TEXT("ABy"), 2), 0);

	// String-keyed maps and sets: keys differing in an ASCII letter's case meet, others stay apart.
	TMap<FString, int32> Map;
	Map.Add(TEXT("Chair"), 1);
	Map.Add(TEXT("CHAIR"), 2);
	Map.Add(TEXT("\u00c9t\u00e9"), 3);
	Map.Add(TEXT("\u00e9t\u00e9"), 4);
	EXPECT_EQ(Map.Num(), 3);
	EXPECT_EQ(Map.FindRef(TEXT("chair")), 2);
	EXPECT_EQ(Map.FindRef(TEXT("\u00c9t\u00e9")), 3);
	EXPECT_EQ(Map.FindRef(TEXT("\u00e9T\u00e9")), 4);
	TSet<FString> Set;
	Set.Add(TEXT("\u00c4"));
	EXPECT_FALSE(Set.Contains(TEXT("\u00e4")));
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
