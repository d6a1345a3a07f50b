// FJsonValue conversions and FJsonObject field access: TryGet rules, missing fields, order, case-insensitive names.
#include "JsonTestHelpers.h"
#include "JsonGlobals.h"
#include "Logging/LogCapture.h"
#include <gtest/gtest.h>
#include <optional>

using namespace JsonTest;

namespace
{
	struct FConversionCase
	{
		const char* Name;
		FValuePtr Value;
		std::optional<double> Double;
		std::optional<int32> Int32;
		std::optional<uint32> UInt32;
		std::optional<int64> Int64;
		std::optional<uint8> UInt8;
		std::optional<bool> Bool;
		std::optional<std::u16string> String;
	};

	template <typename T>
	void ExpectTryGetNumber(const FJsonValue& Value, const std::optional<T>& Expected, const char* What)
	{
		SCOPED_TRACE(What);
		T Out{};
		const bool bOk = Value.TryGetNumber(Out);
		EXPECT_EQ(bOk, Expected.has_value());
		if (bOk && Expected)
		{
			EXPECT_EQ(Out, *Expected);
		}
	}
}

TEST(JsonValue, TryGetConversionsFollowTheEngineRules)
{
	// Numbers convert to integers rounding half away from zero and only within the target's range; strings read as
	// numbers when numeric and as bools by FString::ToBool (true/yes/on or a non-zero integer); numbers read as
	// strings in FString::SanitizeFloat's shortest form and as bools when non-zero; booleans read as 1/0 and
	// "true"/"false"; null, arrays and objects convert to nothing.
	const TArray<FConversionCase> Cases = {
		{ "WholeNumber", Num(42), 42.0, 42, 42u, 42, uint8(42), true, u"42" },
		{ "HalfRoundsAwayFromZero", Num(2.5), 2.5, 3, 3u, 3, uint8(3), true, u"2.5" },
		{ "NegativeHalf", Num(-2.5), -2.5, -3, std::nullopt, -3, std::nullopt, true, u"-2.5" },
		{ "Zero", Num(0), 0.0, 0, 0u, 0, uint8(0), false, u"0" },
		{ "BeyondInt32", Num(3e9), 3e9, std::nullopt, 3000000000u, 3000000000ll, std::nullopt, true, u"3000000000" },
		{ "ByteEdge", Num(255.4), 255.4, 255, 255u, 255, uint8(255), true, u"255.4" },
		{ "ByteOverflowAfterRounding", Num(255.5), 255.5, 256, 256u, 256, std::nullopt, true, u"255.5" },
		{ "NumericString", Str(TEXT("42")), 42.0, 42, 42u, 42, uint8(42), true, u"42" },
		{ "DecimalString", Str(TEXT("-1.5")), -1.5, -2, std::nullopt, -2, std::nullopt, true, u"-1.5" },
		{ "BigIntegerString", Str(TEXT("9007199254740993")), 9007199254740992.0, std::nullopt, std::nullopt, 9007199254740993ll, std::nullopt, true, u"9007199254740993" },
		{ "WordString", Str(TEXT("abc")), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, u"abc" },
		{ "TrueString", Str(TEXT("true")), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, u"true" },
		{ "YesString", Str(TEXT("Yes")), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, u"Yes" },
		{ "ExponentStringIsNotNumeric", Str(TEXT("1e3")), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, u"1e3" },
		{ "True", Bool(true), 1.0, 1, 1u, 1, uint8(1), true, u"true" },
		{ "False", Bool(false), 0.0, 0, 0u, 0, uint8(0), false, u"false" },
		{ "Null", Null(), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt },
		{ "Array", Arr({ Num(1) }), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt },
		{ "Object", Obj({ { TEXT("a"), Num(1) } }), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt },
	};
	for (const FConversionCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FJsonValue& Value = *Case.Value;
		ExpectTryGetNumber(Value, Case.Double, "double");
		ExpectTryGetNumber(Value, Case.Int32, "int32");
		ExpectTryGetNumber(Value, Case.UInt32, "uint32");
		ExpectTryGetNumber(Value, Case.Int64, "int64");
		ExpectTryGetNumber(Value, Case.UInt8, "uint8");

		bool bOut = false;
		EXPECT_EQ(Value.TryGetBool(bOut), Case.Bool.has_value());
		if (Case.Bool)
		{
			EXPECT_EQ(bOut, *Case.Bool);
		}
		FString StringOut;
		EXPECT_EQ(Value.TryGetString(StringOut), Case.String.has_value());
		if (Case.String)
		{
			EXPECT_EQ(StringOut.ToStdU16(), *Case.String);
		}
	}
}

TEST(JsonValue, KindsAndNullness)
{
	struct FCase
	{
		FValuePtr Value;
		EJson Type;
		bool bIsNull;
	};
	const TArray<FCase> Cases = {
		{ Str(TEXT("s")), EJson::String, false },
		{ Num(1), EJson::Number, false },
		{ MakeShared<FJsonValueNumberString>(TEXT("1")), EJson::Number, false },
		{ Bool(true), EJson::Boolean, false },
		{ Arr({}), EJson::Array, false },
		{ Obj({}), EJson::Object, false },
		{ Null(), EJson::Null, true },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Value->Type, Case.Type);
		EXPECT_EQ(Case.Value->IsNull(), Case.bIsNull);
	}
}

TEST(JsonValue, AsAccessorsLogAndReturnEmptyValuesOnMismatch)
{
	FLogCapture Capture;
	const FValuePtr Array = Arr({ Num(1) });
	EXPECT_TRUE(Array->AsString().IsEmpty());
	EXPECT_EQ(Array->AsNumber(), 0.0);
	EXPECT_FALSE(Array->AsBool());
	EXPECT_EQ(Num(1)->AsArray().Num(), 0);
	const TSharedPtr<FJsonObject>& Object = Str(TEXT("x"))->AsObject();
	ASSERT_TRUE(Object.IsValid());
	EXPECT_EQ(Object->Values.Num(), 0);
	EXPECT_TRUE(Capture.Contains(TEXT("LogJson"), ELogVerbosity::Error, TEXT("Json Value of type 'Array' used as a 'String'.")));
	EXPECT_TRUE(Capture.Contains(TEXT("LogJson"), ELogVerbosity::Error, TEXT("Json Value of type 'String' used as a 'Object'.")));
	EXPECT_EQ(Capture.Count(ELogVerbosity::Error), 5);
}

TEST(JsonValue, CompareEqualAndDuplicateAreDeep)
{
	const FValuePtr Original = Obj({ { TEXT("a"), Arr({ Num(1), Str(TEXT("x")), Obj({ { TEXT("b"), Null() } }) }) },
		{ TEXT("n"), MakeShared<FJsonValueNumberString>(TEXT("12345678901234567890")) } });
	const TSharedPtr<FJsonValue> Copy = FJsonValue::Duplicate(Original);
	ASSERT_TRUE(Copy.IsValid());
	EXPECT_TRUE(*Copy == *Original);
	EXPECT_EQ(WriteCondensed(Copy), WriteCondensed(Original));

	// The copy shares nothing: changing it leaves the original alone.
	Copy->AsObject()->SetStringField(TEXT("extra"), TEXT("y"));
	EXPECT_FALSE(*Copy == *Original);
	EXPECT_EQ(Original->AsObject()->Values.Num(), 2);

	// Field order does not matter; string case and value kinds do.
	EXPECT_TRUE(*Obj({ { TEXT("p"), Num(1) }, { TEXT("q"), Num(2) } }) == *Obj({ { TEXT("q"), Num(2) }, { TEXT("p"), Num(1) } }));
	EXPECT_FALSE(*Str(TEXT("A")) == *Str(TEXT("a")));
	EXPECT_FALSE(*Num(1) == *Bool(true));
	EXPECT_FALSE(*Arr({ Num(1) }) == *Arr({ Num(1), Num(1) }));
}

TEST(JsonObject, FieldNamesIgnoreCaseAndKeepInsertionOrder)
{
	const TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	Object->SetStringField(TEXT("Name"), TEXT("first"));
	Object->SetNumberField(TEXT("Count"), 2);
	Object->SetBoolField(TEXT("Enabled"), true);
	Object->SetArrayField(TEXT("List"), { Num(1) });
	Object->SetObjectField(TEXT("Child"), MakeObject({ { TEXT("x"), Num(1) } }).ToSharedPtr());

	EXPECT_EQ(Object->GetStringField(TEXT("NAME")).ToStdU16(), u"first");
	EXPECT_TRUE(Object->HasField(TEXT("count")));
	EXPECT_TRUE(Object->HasTypedField<EJson::String>(TEXT("name")));
	EXPECT_FALSE(Object->HasTypedField<EJson::Number>(TEXT("name")));
	EXPECT_TRUE(Object->HasTypedField(TEXT("LIST"), EJson::Array));

	// Setting an existing field again (any case) keeps its place. As in the engine's TMap, a field added after a
	// removal takes the freed place; otherwise new fields go to the end.
	Object->SetStringField(TEXT("name"), TEXT("second"));
	Object->RemoveField(TEXT("COUNT"));
	EXPECT_FALSE(Object->HasField(TEXT("Count")));
	Object->SetNumberField(TEXT("Total"), 3);
	Object->SetNumberField(TEXT("Count"), 3);
	const TArray<FString> Names = FieldNames(*Object);
	ASSERT_EQ(Names.Num(), 6);
	EXPECT_TRUE(Names[0].Equals(TEXT("name"), ESearchCase::IgnoreCase));
	EXPECT_EQ(Names[1].ToStdU16(), u"Total");
	EXPECT_EQ(Names.Last().ToStdU16(), u"Count");
	EXPECT_EQ(Object->GetStringField(TEXT("Name")).ToStdU16(), u"second");
	EXPECT_EQ(Object->GetIntegerField(TEXT("count")), 3);
	EXPECT_FALSE(Object->HasField(TEXT("missing")));
}

TEST(JsonObject, TypedGettersAndTryGetters)
{
	const TSharedPtr<FJsonObject> Object = ReadObject(TEXT("{\"s\":\"text\",\"n\":-7.5,\"b\":true,\"big\":4294967295,"
		"\"list\":[\"a\",\"b\"],\"mixed\":[\"a\",{}],\"nums\":[1,2],\"o\":{\"k\":\"v\"}}"));
	ASSERT_TRUE(Object.IsValid());

	FString String;
	EXPECT_TRUE(Object->TryGetStringField(TEXT("s"), String));
	EXPECT_EQ(String.ToStdU16(), u"text");
	EXPECT_TRUE(Object->TryGetStringField(TEXT("n"), String));
	EXPECT_EQ(String.ToStdU16(), u"-7.5");
	EXPECT_FALSE(Object->TryGetStringField(TEXT("o"), String));
	EXPECT_FALSE(Object->TryGetStringField(TEXT("missing"), String));

	int32 Int32 = 0;
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("n"), Int32));
	EXPECT_EQ(Int32, -8);
	EXPECT_FALSE(Object->TryGetNumberField(TEXT("big"), Int32));
	uint32 UInt32 = 0;
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("big"), UInt32));
	EXPECT_EQ(UInt32, 4294967295u);
	int64 Int64 = 0;
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("big"), Int64));
	EXPECT_EQ(Int64, 4294967295ll);
	double Double = 0.0;
	EXPECT_FALSE(Object->TryGetNumberField(TEXT("s"), Double));

	bool bValue = false;
	EXPECT_TRUE(Object->TryGetBoolField(TEXT("b"), bValue));
	EXPECT_TRUE(bValue);
	EXPECT_TRUE(Object->GetBoolField(TEXT("b")));

	TArray<FString> Strings;
	EXPECT_TRUE(Object->TryGetStringArrayField(TEXT("list"), Strings));
	EXPECT_EQ(Strings.Num(), 2);
	EXPECT_TRUE(Object->TryGetStringArrayField(TEXT("nums"), Strings)) << "numbers read as strings";
	EXPECT_EQ(Strings[1].ToStdU16(), u"2");
	EXPECT_FALSE(Object->TryGetStringArrayField(TEXT("mixed"), Strings));
	EXPECT_FALSE(Object->TryGetStringArrayField(TEXT("s"), Strings));

	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	EXPECT_TRUE(Object->TryGetArrayField(TEXT("nums"), Array));
	ASSERT_NE(Array, nullptr);
	EXPECT_EQ(Array->Num(), 2);
	EXPECT_FALSE(Object->TryGetArrayField(TEXT("o"), Array));
	EXPECT_EQ(Object->GetArrayField(TEXT("list")).Num(), 2);

	const TSharedPtr<FJsonObject>* Child = nullptr;
	EXPECT_TRUE(Object->TryGetObjectField(TEXT("o"), Child));
	ASSERT_NE(Child, nullptr);
	EXPECT_EQ((*Child)->GetStringField(TEXT("k")).ToStdU16(), u"v");
	EXPECT_FALSE(Object->TryGetObjectField(TEXT("list"), Child));
	EXPECT_EQ(Object->GetObjectField(TEXT("o"))->GetStringField(TEXT("k")).ToStdU16(), u"v");

	EXPECT_EQ(Object->GetField<EJson::Number>(TEXT("n"))->AsNumber(), -7.5);
	EXPECT_TRUE(Object->TryGetField(TEXT("S")).IsValid());
	EXPECT_FALSE(Object->TryGetField(TEXT("missing")).IsValid());
}

TEST(JsonObject, MissingOrMistypedFieldsLogAndGiveEmptyValues)
{
	const TSharedRef<FJsonObject> Object = MakeObject({ { TEXT("num"), Num(1) } });
	FLogCapture Capture;

	EXPECT_TRUE(Object->GetStringField(TEXT("missing")).IsEmpty());
	EXPECT_TRUE(Capture.Contains(TEXT("LogJson"), ELogVerbosity::Warning, TEXT("Field missing was not found.")));
	EXPECT_TRUE(Capture.Contains(TEXT("LogJson"), ELogVerbosity::Error, TEXT("Json Value of type 'Null' used as a 'String'.")));

	EXPECT_EQ(Object->GetNumberField(TEXT("missing")), 0.0);
	EXPECT_FALSE(Object->GetBoolField(TEXT("missing")));
	EXPECT_EQ(Object->GetArrayField(TEXT("missing")).Num(), 0);
	const TSharedPtr<FJsonObject>& Child = Object->GetObjectField(TEXT("num"));
	ASSERT_TRUE(Child.IsValid());
	EXPECT_EQ(Child->Values.Num(), 0);
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Warning, TEXT("Field num is of the wrong type")));
	EXPECT_TRUE(Object->GetField<EJson::String>(TEXT("num"))->IsNull());

	// The number is still readable as a string through the untyped getter.
	EXPECT_EQ(Object->GetStringField(TEXT("num")).ToStdU16(), u"1");
}
