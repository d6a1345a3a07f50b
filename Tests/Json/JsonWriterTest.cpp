// The writer's text, byte for byte, in the pretty and condensed layouts.
#include "JsonTestHelpers.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace JsonTest;

namespace
{
	struct FLayoutCase
	{
		const char* Name;
		FValuePtr Root;
		FString Pretty;
		FString Condensed;
	};

	// Pretty layout rules pinned here:
	// - tab indents, CR LF line ends, one space after a member's colon;
	// - "}" always on its own line, so an empty object is "{" CR LF "}";
	// - an object member holding an object puts the "{" on the next line at the member's indent;
	// - an object member holding an array keeps the "[" on the member's line;
	// - in arrays, numbers/booleans/null follow "[" or another such value after a space; strings, objects and
	//   arrays start a new line; "]" follows a short value after a space, "[" directly, anything else on a new line.
	TArray<FLayoutCase> LayoutCases()
	{
		return {
			{ "EmptyObject", Obj({}),
				TEXT("{\r\n}"),
				TEXT("{}") },
			{ "EmptyArray", Arr({}),
				TEXT("[]"),
				TEXT("[]") },
			{ "FlatObject", Obj({ { TEXT("name"), Str(TEXT("value")) }, { TEXT("count"), Num(3) }, { TEXT("ok"), Bool(true) }, { TEXT("off"), Bool(false) }, { TEXT("none"), Null() } }),
				TEXT("{\r\n\t\"name\": \"value\",\r\n\t\"count\": 3,\r\n\t\"ok\": true,\r\n\t\"off\": false,\r\n\t\"none\": null\r\n}"),
				TEXT("{\"name\":\"value\",\"count\":3,\"ok\":true,\"off\":false,\"none\":null}") },
			{ "NestedObject", Obj({ { TEXT("outer"), Obj({ { TEXT("inner"), Num(1) }, { TEXT("deep"), Obj({ { TEXT("x"), Str(TEXT("y")) } }) } }) } }),
				TEXT("{\r\n\t\"outer\":\r\n\t{\r\n\t\t\"inner\": 1,\r\n\t\t\"deep\":\r\n\t\t{\r\n\t\t\t\"x\": \"y\"\r\n\t\t}\r\n\t}\r\n}"),
				TEXT("{\"outer\":{\"inner\":1,\"deep\":{\"x\":\"y\"}}}") },
			{ "EmptyContainersAsMembers", Obj({ { TEXT("e"), Obj({}) }, { TEXT("a"), Arr({}) } }),
				TEXT("{\r\n\t\"e\":\r\n\t{\r\n\t},\r\n\t\"a\": []\r\n}"),
				TEXT("{\"e\":{},\"a\":[]}") },
			{ "NumberArrayMember", Obj({ { TEXT("n"), Arr({ Num(1), Num(2.5), Num(-3) }) } }),
				TEXT("{\r\n\t\"n\": [ 1, 2.5, -3 ]\r\n}"),
				TEXT("{\"n\":[1,2.5,-3]}") },
			{ "StringArrayMember", Obj({ { TEXT("s"), Arr({ Str(TEXT("a")), Str(TEXT("b")) }) } }),
				TEXT("{\r\n\t\"s\": [\r\n\t\t\"a\",\r\n\t\t\"b\"\r\n\t]\r\n}"),
				TEXT("{\"s\":[\"a\",\"b\"]}") },
			{ "ObjectArrayMember", Obj({ { TEXT("o"), Arr({ Obj({ { TEXT("x"), Num(1) } }), Obj({}) }) } }),
				TEXT("{\r\n\t\"o\": [\r\n\t\t{\r\n\t\t\t\"x\": 1\r\n\t\t},\r\n\t\t{\r\n\t\t}\r\n\t]\r\n}"),
				TEXT("{\"o\":[{\"x\":1},{}]}") },
			{ "MixedRootArray", Arr({ Num(1), Str(TEXT("a")), Bool(true), Null(), Arr({}), Obj({}) }),
				TEXT("[ 1,\r\n\t\"a\",\r\n\ttrue, null,\r\n\t[],\r\n\t{\r\n\t}\r\n]"),
				TEXT("[1,\"a\",true,null,[],{}]") },
			{ "NestedArrays", Arr({ Arr({ Num(1), Num(2) }), Arr({ Num(3) }), Arr({ Str(TEXT("s")) }) }),
				TEXT("[\r\n\t[ 1, 2 ],\r\n\t[ 3 ],\r\n\t[\r\n\t\t\"s\"\r\n\t]\r\n]"),
				TEXT("[[1,2],[3],[\"s\"]]") },
			{ "BooleansAndNullsInline", Arr({ Bool(false), Null(), Num(0) }),
				TEXT("[ false, null, 0 ]"),
				TEXT("[false,null,0]") },
			{ "ScalarRoot", Str(TEXT("only")),
				TEXT("\"only\""),
				TEXT("\"only\"") },
		};
	}
}

TEST(JsonWriter, LayoutMatchesEngineTextInBothPolicies)
{
	for (const FLayoutCase& Case : LayoutCases())
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(WritePretty(Case.Root).ToStdU16(), Case.Pretty.ToStdU16());
		EXPECT_EQ(WriteCondensed(Case.Root).ToStdU16(), Case.Condensed.ToStdU16());
	}
}

TEST(JsonWriter, SerializeObjectOverloadWritesSameTextAndClosesWriter)
{
	const TSharedRef<FJsonObject> Object = MakeObject({ { TEXT("a"), Num(1) }, { TEXT("b"), Arr({ Str(TEXT("x")) }) } });
	FString Out;
	TSharedRef<TJsonWriter<>> Writer = TJsonWriterFactory<>::Create(&Out);
	EXPECT_TRUE(FJsonSerializer::Serialize(Object, Writer));
	EXPECT_EQ(Out, WritePretty(MakeShared<FJsonValueObject>(Object.ToSharedPtr())));
	EXPECT_EQ(Out.ToStdU16(), FString(TEXT("{\r\n\t\"a\": 1,\r\n\t\"b\": [\r\n\t\t\"x\"\r\n\t]\r\n}")).ToStdU16());

	FString Array;
	TArray<TSharedPtr<FJsonValue>> Elements = { Num(1), Num(2) };
	EXPECT_TRUE(FJsonSerializer::Serialize(Elements, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Array)));
	EXPECT_EQ(Array.ToStdU16(), std::u16string(u"[1,2]"));
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharactersOnly)
{
	struct FCase
	{
		const char* Name;
		FString Raw;
		FString Escaped;
	};
	const FString Surrogates(std::u16string(u"\U0001F600"));
	const TArray<FCase> Cases = {
		{ "Quote", TEXT("a\"b"), TEXT("a\\\"b") },
		{ "Backslash", TEXT("C:\\Dir"), TEXT("C:\\\\Dir") },
		{ "NamedControls", TEXT("\b\f\n\r\t"), TEXT("\\b\\f\\n\\r\\t") },
		{ "OtherControlsAsLowerHex", FString(std::u16string(u"\x01\x1f\x0b")), TEXT("\\u0001\\u001f\\u000b") },
		{ "EmbeddedNul", FString(std::u16string(u"a\0b", 3)), TEXT("a\\u0000b") },
		{ "SlashKept", TEXT("a/b</c>"), TEXT("a/b</c>") },
		{ "DeleteKept", FString(std::u16string(u"\x7f")), FString(std::u16string(u"\x7f")) },
		{ "NonAsciiKept", FString(std::u16string(u"\u00e9\u4e2d")), FString(std::u16string(u"\u00e9\u4e2d")) },
		{ "SurrogatePairKept", Surrogates, Surrogates },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(WriteCondensed(Str(Case.Raw)).ToStdU16(), (TEXT("\"") + Case.Escaped + TEXT("\"")).ToStdU16());
		// Member names are escaped the same way.
		const TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetField(Case.Raw, Num(1));
		EXPECT_EQ(WriteCondensed(MakeShared<FJsonValueObject>(Object.ToSharedPtr())).ToStdU16(), (TEXT("{\"") + Case.Escaped + TEXT("\":1}")).ToStdU16());
	}
}

TEST(JsonWriter, DoublesUseSeventeenSignificantDigits)
{
	// FJsonValueNumber holds a double and is written with "%.17g": whole numbers without a fraction, every other
	// double with enough digits to read back unchanged, exponent form from 1e17 up and below 1e-4.
	struct FCase
	{
		double Value;
		const char16_t* Text;
	};
	const TArray<FCase> Cases = {
		{ 0.0, u"0" },
		{ -0.0, u"-0" },
		{ 3.0, u"3" },
		{ -42.0, u"-42" },
		{ 0.5, u"0.5" },
		{ 1.5, u"1.5" },
		{ 0.1, u"0.10000000000000001" },
		{ 1.0 / 3.0, u"0.33333333333333331" },
		{ 9007199254740992.0, u"9007199254740992" },
		{ 1e16, u"10000000000000000" },
		{ 1e17, u"1e+17" },
		{ 1e20, u"1e+20" },
		{ 0.0001, u"0.0001" },
		{ 1e-7, u"9.9999999999999995e-08" },
		{ static_cast<double>(0.1f), u"0.10000000149011612" },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Value);
		EXPECT_EQ(WriteCondensed(Arr({ Num(Case.Value) })).ToStdU16(), u"[" + std::u16string(Case.Text) + u"]");
		double ReadBack = -1.0;
		ASSERT_TRUE(ReadValue(FString(Case.Text))->TryGetNumber(ReadBack));
		EXPECT_EQ(ReadBack, Case.Value);
	}
}

TEST(JsonWriter, TypedValuesUseTheirOwnFormats)
{
	FString Out;
	TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
	Writer->WriteObjectStart();
	Writer->WriteValue(TEXT("i32"), int32(-7));
	Writer->WriteValue(TEXT("i64"), int64(9007199254740993));
	Writer->WriteValue(TEXT("u64"), std::numeric_limits<uint64>::max());
	Writer->WriteValue(TEXT("f"), 0.1f);
	Writer->WriteValue(TEXT("d"), 0.25);
	Writer->WriteValue(TEXT("b"), true);
	Writer->WriteValue(TEXT("s"), FString(TEXT("x")));
	Writer->WriteValue(TEXT("t"), TEXT("y"));
	Writer->WriteNull(TEXT("n"));
	Writer->WriteValue(TEXT("list"), TArray<FString>{ TEXT("p"), TEXT("q") });
	Writer->WriteRawJSONValue(TEXT("raw"), TEXT("{\"pre\":[1]}"));
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	EXPECT_EQ(Out.ToStdU16(), std::u16string(u"{\"i32\":-7,\"i64\":9007199254740993,\"u64\":18446744073709551615,\"f\":0.1,\"d\":0.25,"
		u"\"b\":true,\"s\":\"x\",\"t\":\"y\",\"n\":null,\"list\":[\"p\",\"q\"],\"raw\":{\"pre\":[1]}}"));
}

TEST(JsonWriter, DirectCallsFollowTheSameLayout)
{
	FString Out;
	TSharedRef<TJsonWriter<>> Writer = TJsonWriterFactory<>::Create(&Out);
	Writer->WriteObjectStart();
	Writer->WriteArrayStart(TEXT("ids"));
	Writer->WriteValue(1);
	Writer->WriteValue(2);
	Writer->WriteArrayEnd();
	Writer->WriteObjectStart(TEXT("meta"));
	Writer->WriteValue(TEXT("k"), TEXT("v"));
	Writer->WriteObjectEnd();
	Writer->WriteIdentifierPrefix(TEXT("inline"));
	Writer->WriteObjectStart();
	Writer->WriteObjectEnd();
	Writer->WriteIdentifierPrefix(TEXT("after"));
	Writer->WriteValue(5);
	Writer->WriteArrayStart(TEXT("raw"));
	Writer->WriteRawJSONValue(TEXT("[7]"));
	Writer->WriteArrayEnd();
	EXPECT_FALSE(Writer->Close()) << "the root object is still open";
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	// An identifier prefix keeps what follows on its line.
	EXPECT_EQ(Out.ToStdU16(), std::u16string(
		u"{\r\n\t\"ids\": [ 1, 2 ],\r\n\t\"meta\":\r\n\t{\r\n\t\t\"k\": \"v\"\r\n\t},\r\n\t\"inline\": {\r\n\t},"
		u"\r\n\t\"after\": 5,\r\n\t\"raw\": [\r\n\t\t[7]\r\n\t]\r\n}"));
}

TEST(JsonWriter, InitialIndentShiftsEveryLineButTheFirst)
{
	FString Out;
	FJsonSerializer::Serialize(MakeObject({ { TEXT("a"), Num(1) } }), TJsonWriterFactory<>::Create(&Out, 2));
	EXPECT_EQ(Out.ToStdU16(), std::u16string(u"{\r\n\t\t\t\"a\": 1\r\n\t\t}"));
}

TEST(JsonWriter, ValueSerializeWritesIdentifierOnlyInsideObjects)
{
	// Outside an object an empty identifier is left out; inside one it is written, even when empty.
	FString Out;
	TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
	Writer->WriteObjectStart();
	EXPECT_TRUE(FJsonSerializer::Serialize(Str(TEXT("bar")), TEXT("foo"), Writer, false));
	EXPECT_TRUE(FJsonSerializer::Serialize(Str(TEXT("baz")), TEXT(""), Writer, false));
	Writer->WriteArrayStart(TEXT("list"));
	EXPECT_TRUE(FJsonSerializer::Serialize(Num(1), TEXT(""), Writer, false));
	Writer->WriteArrayEnd();
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	EXPECT_EQ(Out.ToStdU16(), std::u16string(u"{\"foo\":\"bar\",\"\":\"baz\",\"list\":[1]}"));
}

TEST(JsonWriter, NullPointersAndNullObjectsAreWrittenAsNull)
{
	const TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	Object->Values.Add(TEXT("missing"), nullptr);
	Object->SetObjectField(TEXT("none"), nullptr);
	FString Out;
	FJsonSerializer::Serialize(Object, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out));
	EXPECT_EQ(Out.ToStdU16(), std::u16string(u"{\"missing\":null,\"none\":null}"));
}

namespace
{
	// Keeps every Serialize call's bytes as one piece of UTF-16 text.
	class FPieceArchive : public FArchive
	{
	public:
		virtual void Serialize(void* Data, int64 Length) override
		{
			ASSERT_EQ(Length % static_cast<int64>(sizeof(TCHAR)), 0);
			Pieces.Add(FString(static_cast<int32>(Length / sizeof(TCHAR)), static_cast<const TCHAR*>(Data)));
		}
		FString Joined() const { return FString::Join(Pieces, TEXT("")); }
		TArray<FString> Pieces;
	};
}

TEST(JsonWriter, ArchiveReceivesTheSameTextAsAString)
{
	// Tokens, string runs and escapes are handed over one call each; together they are the string writer's text.
	const FString Long = FString::ChrN(3000, TCHAR('a')) + TEXT("\"\r\n") + FString::ChrN(3000, TCHAR('b'));
	const TSharedRef<FJsonObject> Object = MakeObject({ { TEXT("long"), Str(Long) }, { TEXT("n"), Arr({ Num(0.5), Num(-3), Bool(true), Null() }) } });
	for (const bool bPretty : { true, false })
	{
		SCOPED_TRACE(bPretty);
		FPieceArchive Archive;
		FString Expected;
		if (bPretty)
		{
			EXPECT_TRUE(FJsonSerializer::Serialize(Object, TJsonWriterFactory<>::Create(&Archive)));
			FJsonSerializer::Serialize(Object, TJsonWriterFactory<>::Create(&Expected));
		}
		else
		{
			EXPECT_TRUE(FJsonSerializer::Serialize(Object, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Archive)));
			FJsonSerializer::Serialize(Object, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Expected));
		}
		EXPECT_EQ(Archive.Joined().ToStdU16(), Expected.ToStdU16());
		EXPECT_TRUE(Expected.Contains(TEXT("\"long\"")));
		EXPECT_GT(Archive.Pieces.Num(), 10);
	}
}

TEST(JsonWriter, StringWriterSetsTheStringOnClose)
{
	// As the engine's: nothing reaches the string before Close(), and Close() replaces what the string held.
	FString Out = TEXT("earlier text");
	TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
	Writer->WriteObjectStart();
	Writer->WriteValue(TEXT("a"), 1);
	EXPECT_EQ(Out, FString(TEXT("earlier text")));
	EXPECT_FALSE(Writer->Close());
	EXPECT_EQ(Out.ToStdU16(), std::u16string(u"{\"a\":1"));
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	EXPECT_EQ(Out.ToStdU16(), std::u16string(u"{\"a\":1}"));
}
