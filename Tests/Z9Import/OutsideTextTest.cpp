// The checks made on text from outside before the engine decodes or parses it: UTF-8 the engine's conversion keeps,
// and the nesting of JSON text.
#include "Z9OutsideText.h"

#include <gtest/gtest.h>
#include <string>

TEST(Z9OutsideText, Utf8IsValidOnlyWhenTheEnginesConversionKeepsIt)
{
	struct FCase
	{
		const char* Name;
		std::string Bytes;
		bool bValid;
	};
	// Well-formed sequences of one to four bytes, an embedded NUL and U+FFFD pass. Truncated or
	// stray continuation bytes fail, as do overlong forms, a surrogate, code points above
	// U+10FFFF, the noncharacters U+FFFE and U+FFFF, a five-byte form and byte 0xFF.
	const FCase Cases[] = {
		{"empty", "", true},
		{"ASCII with a NUL", std::string("a\0b", 3), true},
		{"two bytes", "caf\xC3\xA9", true},
		{"three bytes", "\xE2\x82\xAC", true},
		{"four bytes", "\xF0\x9F\x98\x80", true},
		{"highest code point", "\xF4\x8F\xBF\xBF", true},
		{"U+FFFD", "\xEF\xBF\xBD", true},
		{"lead byte before a quote", "a\xC3\x22" "b", false},
		{"lone continuation byte", "\x80", false},
		{"cut short at the end", "a\xE2\x82", false},
		{"overlong slash, two bytes", "\xC0\xAF", false},
		{"overlong slash, three bytes", "\xE0\x80\xAF", false},
		{"overlong, four bytes", "\xF0\x8F\xBF\xBF", false},
		{"surrogate", "\xED\xA0\x80", false},
		{"above U+10FFFF", "\xF4\x90\x80\x80", false},
		{"U+FFFE", "\xEF\xBF\xBE", false},
		{"U+FFFF", "\xEF\xBF\xBF", false},
		{"five-byte form", "\xF8\x88\x80\x80\x80", false},
		{"byte FF", "\xFF", false},
	};
	for (const FCase& Case : Cases)
	{
		// The size is passed explicitly, so the embedded NUL case is checked in full rather than
		// ending the input early.
		EXPECT_EQ(FZ9OutsideText::IsValidUtf8(reinterpret_cast<const uint8*>(Case.Bytes.data()), static_cast<int64>(Case.Bytes.size())), Case.bValid) << Case.Name;
	}
}

TEST(Z9OutsideText, JsonDepthCountsBracketsOutsideStringsOnly)
{
	struct FCase
	{
		const char* Name;
		FString Text;
		int32 MaxDepth;
		bool bWithin;
	};
	// Depth is the deepest run of open [ and { outside quoted strings. "at the limit" opens {, [,
	// { and [ for 4 of 4, and one more [ makes 5. Surplus closers bank no depth: three [ after
	// four ] still reach 3, over 2. Well-formedness is not checked.
	const FCase Cases[] = {
		{"flat", TEXT("{\"a\":1}"), 1, true},
		{"at the limit", TEXT("{\"a\":[{\"b\":[]}]}"), 4, true},
		{"one over", TEXT("{\"a\":[{\"b\":[[]]}]}"), 4, false},
		{"siblings do not add up", TEXT("[[],[],[],[],[]]"), 2, true},
		{"brackets in a string", TEXT("{\"a\":\"[[[[{{{{\"}"), 1, true},
		{"escaped quote keeps the string open", TEXT("{\"a\":\"\\\"[[[[\"}"), 1, true},
		{"escaped backslash ends before the quote", TEXT("{\"a\":\"\\\\\",\"b\":[[]]}"), 2, false},
		{"closers too many make no room", TEXT("]]]][[["), 2, false},
		{"unclosed", FString::ChrN(100000, TCHAR('[')), 64, false},
		{"not JSON but shallow", TEXT("{{ } ]] x"), 2, true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FZ9OutsideText::IsJsonDepthWithin(Case.Text, Case.MaxDepth), Case.bWithin) << Case.Name;
	}
	// With no limit given, MaxJsonDepth applies: exactly that many [ pass and one more fails.
	EXPECT_TRUE(FZ9OutsideText::IsJsonDepthWithin(FString::ChrN(FZ9OutsideText::MaxJsonDepth, TCHAR('['))));
	EXPECT_FALSE(FZ9OutsideText::IsJsonDepthWithin(FString::ChrN(FZ9OutsideText::MaxJsonDepth + 1, TCHAR('['))));
}
