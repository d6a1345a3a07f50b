// Reading Json text: round trips, member order, duplicates, UTF-16, error reporting and invalid input.
#include "JsonTestHelpers.h"
#include <gtest/gtest.h>

using namespace JsonTest;

TEST(JsonReader, CondensedTextRoundTripsUnchanged)
{
	// Each text is already in the condensed writer's form, so reading and writing it again gives it back.
	const TArray<FString> Texts = {
		TEXT("{}"),
		TEXT("[]"),
		TEXT("{\"a\":1,\"b\":[true,false,null],\"c\":{\"d\":\"e\"}}"),
		TEXT("[[[]],{},{\"x\":[{\"y\":[]}]}]"),
		TEXT("{\"num\":-12.5,\"exp\":1e+20,\"small\":0.0001,\"zero\":0}"),
		TEXT("{\"esc\":\"q\\\"b\\\\n\\n\\t\\u0001/\"}"),
		TEXT("\"scalar\""),
		TEXT("42"),
		TEXT("null"),
	};
	for (const FString& Text : Texts)
	{
		SCOPED_TRACE(Text);
		const TSharedPtr<FJsonValue> Value = ReadValue(Text);
		ASSERT_TRUE(Value.IsValid());
		EXPECT_EQ(WriteCondensed(Value).ToStdU16(), Text.ToStdU16());
	}
}

TEST(JsonReader, PrettyOutputReadsBackToAnEqualTree)
{
	const FValuePtr Tree = Obj({ { TEXT("list"), Arr({ Num(1), Str(TEXT("two")), Obj({ { TEXT("three"), Bool(true) } }), Arr({}) }) },
		{ TEXT("empty"), Obj({}) }, { TEXT("text"), Str(TEXT("line\r\nbreak")) } });
	const TSharedPtr<FJsonValue> ReadBack = ReadValue(WritePretty(Tree));
	ASSERT_TRUE(ReadBack.IsValid());
	EXPECT_TRUE(FJsonValue::CompareEqual(*Tree, *ReadBack));
	EXPECT_EQ(WritePretty(ReadBack), WritePretty(Tree));
}

TEST(JsonReader, MembersKeepTheirOrderAndLaterDuplicatesWin)
{
	const TSharedPtr<FJsonObject> Object = ReadObject(TEXT("{\"zeta\":1,\"alpha\":2,\"mid\":3,\"ALPHA\":4}"));
	ASSERT_TRUE(Object.IsValid());
	// "ALPHA" names the same field as "alpha" (names ignore case): the field keeps its place and takes the last value.
	const TArray<FString> Names = FieldNames(*Object);
	ASSERT_EQ(Names.Num(), 3);
	EXPECT_EQ(Names[0].ToStdU16(), u"zeta");
	EXPECT_TRUE(Names[1].Equals(TEXT("alpha"), ESearchCase::IgnoreCase));
	EXPECT_EQ(Names[2].ToStdU16(), u"mid");
	EXPECT_EQ(Object->GetNumberField(TEXT("alpha")), 4.0);
	EXPECT_EQ(WriteCondensed(MakeShared<FJsonValueObject>(Object)).Replace(TEXT("ALPHA"), TEXT("alpha")).ToStdU16(),
		std::u16string(u"{\"zeta\":1,\"alpha\":4,\"mid\":3}"));
}

TEST(JsonReader, Utf16TextKeepsEveryCodeUnit)
{
	struct FCase
	{
		const char* Name;
		std::u16string Text;
		std::u16string Expected;
	};
	const TArray<FCase> Cases = {
		{ "EscapedSurrogatePair", u"[\"\\ud83d\\ude00\"]", u"\U0001F600" },
		{ "RawSurrogatePair", u"[\"a\U0001F600b\"]", u"a\U0001F600b" },
		{ "EscapedBmp", u"[\"\\u00e9\\u4E2D\"]", u"\u00e9\u4e2d" },
		{ "RawBmp", u"[\"\u00e9\u4e2d\"]", u"\u00e9\u4e2d" },
		{ "EscapedNul", u"[\"a\\u0000b\"]", std::u16string(u"a\0b", 3) },
		{ "RawLoneSurrogate", std::u16string(u"[\"x") + char16_t(0xD800) + u"y\"]", std::u16string(u"x") + char16_t(0xD800) + u"y" },
		{ "EscapedLoneLowSurrogate", u"[\"\\udc00\"]", std::u16string(1, char16_t(0xDC00)) },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TArray<TSharedPtr<FJsonValue>> Array;
		ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Case.Text)), Array));
		ASSERT_EQ(Array.Num(), 1);
		EXPECT_EQ(Array[0]->AsString().ToStdU16(), Case.Expected);
	}
}

TEST(JsonReader, InvalidTextFailsAndLeavesTheObjectNull)
{
	struct FCase
	{
		const char* Name;
		FString Text;
	};
	// Unclosed nesting far deeper than any document: an error, found without recursion.
	const FString Unclosed = TEXT("{\"a\":") + FString::ChrN(200000, TCHAR('['));
	const TArray<FCase> Cases = {
		{ "Empty", TEXT("") },
		{ "OnlyWhitespace", TEXT(" \r\n\t") },
		{ "Unclosed", TEXT("{\"a\":1") },
		{ "MissingValue", TEXT("{\"a\":}") },
		{ "MissingColon", TEXT("{\"a\" 1}") },
		{ "TrailingCommaObject", TEXT("{\"a\":1,}") },
		{ "TrailingCommaArray", TEXT("{\"a\":[1,]}") },
		{ "SingleQuotes", TEXT("{'a':1}") },
		{ "UnquotedKey", TEXT("{a:1}") },
		{ "LeadingZero", TEXT("{\"a\":01}") },
		{ "NaN", TEXT("{\"a\":NaN}") },
		{ "Infinity", TEXT("{\"a\":Infinity}") },
		{ "NumberTooLarge", TEXT("{\"a\":1e400}") },
		{ "RawTabInString", TEXT("{\"a\":\"x\ty\"}") },
		{ "BadEscape", TEXT("{\"a\":\"\\x\"}") },
		{ "LoneHighSurrogateEscape", TEXT("{\"a\":\"\\ud800\"}") },
		{ "Comment", TEXT("// note\n{}") },
		{ "TrailingGarbage", TEXT("{\"a\":1} x") },
		{ "SecondRoot", TEXT("{}{}") },
		{ "EmbeddedNulAfterRoot", FString(std::u16string(u"{}\0", 3)) },
		{ "UnterminatedString", TEXT("{\"a\":\"abc}") },
		{ "UnclosedDeep", Unclosed },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Case.Text);
		TSharedPtr<FJsonObject> Object;
		EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Object));
		EXPECT_FALSE(Object.IsValid());
		EXPECT_TRUE(Reader->GetErrorMessage().Contains(TEXT(" Line: "))) << Reader->GetErrorMessage();
	}
}

TEST(JsonReader, NestingHasNoDepthLimit)
{
	// As in the engine: no limit on nesting, also past 512 levels.
	const int32 Depth = 2000;
	struct FCase
	{
		const char* Name;
		FString Text;
		int32 Depth;
	};
	FString Objects;
	for (int32 Level = 0; Level < Depth; ++Level)
	{
		Objects += TEXT("{\"a\":");
	}
	Objects += TEXT("1") + FString::ChrN(Depth, TCHAR('}'));
	const FCase Cases[] = {
		{ "Arrays", TEXT("{\"a\":") + FString::ChrN(Depth - 1, TCHAR('[')) + TEXT("\"x\"") + FString::ChrN(Depth - 1, TCHAR(']')) + TEXT("}"), Depth },
		{ "Objects", Objects, Depth },
		{ "JustAboveTheOldLimit", TEXT("{\"a\":") + FString::ChrN(512, TCHAR('[')) + FString::ChrN(512, TCHAR(']')) + TEXT("}"), 513 },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Case.Text);
		TSharedPtr<FJsonObject> Object;
		ASSERT_TRUE(FJsonSerializer::Deserialize(Reader, Object)) << Reader->GetErrorMessage();
		// Walk down the first member or element of each level without recursion.
		auto FirstOf = [](const TSharedPtr<FJsonObject>& Container) -> TSharedPtr<FJsonValue>
		{
			for (const auto& Pair : Container->Values)
			{
				return Pair.Value;
			}
			return nullptr;
		};
		int32 Levels = 1;
		TSharedPtr<FJsonValue> Value = FirstOf(Object);
		while (Value.IsValid() && (Value->Type == EJson::Object || Value->Type == EJson::Array))
		{
			++Levels;
			Value = Value->Type == EJson::Object ? FirstOf(Value->AsObject()) : Value->AsArray().Num() > 0 ? Value->AsArray()[0] : nullptr;
		}
		EXPECT_EQ(Levels, Case.Depth);
	}
}

TEST(JsonReader, WhitespaceAroundTheRootAndAByteOrderMarkAreAccepted)
{
	const TArray<FString> Texts = {
		TEXT("  {\"a\":1}  "),
		TEXT("\r\n{\"a\":1}\r\n"),
		FString(std::u16string(u"\uFEFF{\"a\":1}")),
	};
	for (const FString& Text : Texts)
	{
		const TSharedPtr<FJsonObject> Object = ReadObject(Text);
		ASSERT_TRUE(Object.IsValid());
		EXPECT_EQ(Object->GetNumberField(TEXT("a")), 1.0);
	}
}

TEST(JsonReader, RootKindMustMatchTheRequestedOutput)
{
	TSharedPtr<FJsonObject> Object;
	EXPECT_FALSE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("[1]")), Object));
	EXPECT_FALSE(Object.IsValid());

	TArray<TSharedPtr<FJsonValue>> Array;
	EXPECT_FALSE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{}")), Array));
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("[1,\"a\"]")), Array));
	EXPECT_EQ(Array.Num(), 2);

	TSharedPtr<FJsonValue> Value;
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(" true ")), Value));
	ASSERT_TRUE(Value.IsValid());
	EXPECT_EQ(Value->Type, EJson::Boolean);
}

TEST(JsonReader, ErrorReportsLineAndCharacter)
{
	TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(TEXT("{\n\t\"a\": 1,\n\t\"b\": x\n}"));
	TSharedPtr<FJsonObject> Object;
	EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Object));
	EXPECT_EQ(Reader->GetLineNumber(), 3u);
	EXPECT_EQ(Reader->GetCharacterNumber(), 7u);
	EXPECT_TRUE(Reader->GetErrorMessage().EndsWith(TEXT(" Line: 3 Ch: 7"))) << Reader->GetErrorMessage();
}

TEST(JsonReader, NumbersAsStringsKeepEveryDigit)
{
	const FString Text = TEXT("{\"big\":12345678901234567890,\"neg\":-9007199254740993,\"frac\":0.10,\"exp\":2E3}");
	const TSharedPtr<FJsonValue> Exact = ReadValue(Text, FJsonSerializer::EFlags::StoreNumbersAsStrings);
	ASSERT_TRUE(Exact.IsValid());
	const TSharedPtr<FJsonObject>& Object = Exact->AsObject();

	uint64 Big = 0;
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("big"), Big));
	EXPECT_EQ(Big, 12345678901234567890ull);
	int64 Neg = 0;
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("neg"), Neg));
	EXPECT_EQ(Neg, -9007199254740993ll);
	EXPECT_EQ(Object->GetStringField(TEXT("frac")).ToStdU16(), u"0.10");
	EXPECT_EQ(Object->GetNumberField(TEXT("exp")), 2000.0);
	EXPECT_TRUE(Object->HasTypedField<EJson::Number>(TEXT("big")));
	// Written back exactly as read, laid out like numbers.
	EXPECT_EQ(WriteCondensed(Exact).ToStdU16(), Text.ToStdU16());
	EXPECT_EQ(WritePretty(ReadValue(TEXT("[1,2]"), FJsonSerializer::EFlags::StoreNumbersAsStrings)).ToStdU16(), u"[ 1, 2 ]");

	// Without the flag the same text becomes doubles.
	int64 Rounded = 0;
	EXPECT_TRUE(ReadValue(Text)->AsObject()->TryGetNumberField(TEXT("neg"), Rounded));
	EXPECT_EQ(Rounded, -9007199254740992ll);
}

TEST(JsonReader, PullInterfaceReportsTokensWithIdentifiers)
{
	TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(TEXT("{\"n\":1.5,\"s\":\"v\",\"l\":[true,null],\"o\":{}}"));
	struct FExpected
	{
		EJsonNotation Notation;
		const char16_t* Identifier;
	};
	const TArray<FExpected> Expected = {
		{ EJsonNotation::ObjectStart, u"" },
		{ EJsonNotation::Number, u"n" },
		{ EJsonNotation::String, u"s" },
		{ EJsonNotation::ArrayStart, u"l" },
		{ EJsonNotation::Boolean, u"" },
		{ EJsonNotation::Null, u"" },
		{ EJsonNotation::ArrayEnd, u"" },
		{ EJsonNotation::ObjectStart, u"o" },
		{ EJsonNotation::ObjectEnd, u"" },
		{ EJsonNotation::ObjectEnd, u"" },
	};
	EJsonNotation Notation;
	for (const FExpected& Step : Expected)
	{
		ASSERT_TRUE(Reader->ReadNext(Notation));
		EXPECT_EQ(Notation, Step.Notation);
		EXPECT_EQ(Reader->GetIdentifier().ToStdU16(), std::u16string(Step.Identifier));
		if (Notation == EJsonNotation::Number)
		{
			EXPECT_EQ(Reader->GetValueAsNumber(), 1.5);
		}
		if (Notation == EJsonNotation::String)
		{
			EXPECT_EQ(Reader->GetValueAsString().ToStdU16(), u"v");
		}
		if (Notation == EJsonNotation::Boolean)
		{
			EXPECT_TRUE(Reader->GetValueAsBoolean());
		}
	}
	EXPECT_FALSE(Reader->ReadNext(Notation));
	EXPECT_TRUE(Reader->GetErrorMessage().IsEmpty());
}

TEST(JsonReader, SkipObjectAndSkipArrayJumpToTheMatchingEnd)
{
	TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(TEXT("[{\"a\":{\"b\":[1]}},[[2],3],\"after\"]"));
	EJsonNotation Notation;
	ASSERT_TRUE(Reader->ReadNext(Notation));
	ASSERT_TRUE(Reader->ReadNext(Notation));
	ASSERT_EQ(Notation, EJsonNotation::ObjectStart);
	EXPECT_TRUE(Reader->SkipObject());
	ASSERT_TRUE(Reader->ReadNext(Notation));
	ASSERT_EQ(Notation, EJsonNotation::ArrayStart);
	EXPECT_TRUE(Reader->SkipArray());
	ASSERT_TRUE(Reader->ReadNext(Notation));
	EXPECT_EQ(Notation, EJsonNotation::String);
	EXPECT_EQ(Reader->GetValueAsString().ToStdU16(), u"after");
}
