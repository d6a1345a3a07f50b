// FJsonValue conversions, comparison and copying.
#include "Dom/JsonValue.h"
#include "Dom/JsonObject.h"
#include "JsonGlobals.h"
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

const TArray<TSharedPtr<FJsonValue>> FJsonValue::EMPTY_ARRAY;
const TSharedPtr<FJsonObject> FJsonValue::EMPTY_OBJECT(new FJsonObject());

namespace
{
	// Rounds half away from zero; fails for NaN, infinities and values outside T.
	template <typename T>
	bool ConvertDouble(double Value, T& Out)
	{
		if (!std::isfinite(Value))
		{
			return false;
		}
		const double Rounded = std::round(Value);
		const double Lowest = static_cast<double>(std::numeric_limits<T>::min());
		const double UpperExclusive = std::ldexp(1.0, std::numeric_limits<T>::digits);
		if (Rounded < Lowest || Rounded >= UpperExclusive)
		{
			return false;
		}
		Out = static_cast<T>(Rounded);
		return true;
	}

	// The whole text is a decimal integer (optional sign) that fits T.
	template <typename T>
	bool ParseExactInteger(const FString& Text, T& Out)
	{
		std::string Ascii;
		Ascii.reserve(Text.Len());
		for (const TCHAR C : Text)
		{
			if (C > 0x7F)
			{
				return false;
			}
			Ascii.push_back(static_cast<char>(C));
		}
		const char* First = Ascii.data();
		const char* Last = First + Ascii.size();
		if (First != Last && *First == '+')
		{
			++First;
		}
		if (First == Last)
		{
			return false;
		}
		T Value{};
		const auto [Ptr, Ec] = std::from_chars(First, Last, Value, 10);
		if (Ec != std::errc() || Ptr != Last)
		{
			return false;
		}
		Out = Value;
		return true;
	}

	// Exact integers keep all 64 bits; other numeric text is read as a double and rounded.
	template <typename T>
	bool ParseInteger(const FString& Text, T& Out, bool (*ParseDouble)(const FString&, double&))
	{
		if (ParseExactInteger(Text, Out))
		{
			return true;
		}
		double Double = 0.0;
		return ParseDouble(Text, Double) && ConvertDouble(Double, Out);
	}

	// A string value reads as a number when FString::IsNumeric accepts it (sign, digits, one dot).
	bool ParseNumericString(const FString& Text, double& Out)
	{
		if (!Text.IsNumeric())
		{
			return false;
		}
		Out = FCString::Atod(*Text);
		return true;
	}

	// Number text (FJsonValueNumberString) accepts anything a double parses from, exponents included.
	bool ParseNumberText(const FString& Text, double& Out)
	{
		return LexTryParseString(Out, *Text);
	}
}

double FJsonValue::AsNumber() const
{
	double Number = 0.0;
	if (!TryGetNumber(Number))
	{
		ErrorMessage(TEXT("Number"));
	}
	return Number;
}

FString FJsonValue::AsString() const
{
	FString String;
	if (!TryGetString(String))
	{
		ErrorMessage(TEXT("String"));
	}
	return String;
}

bool FJsonValue::AsBool() const
{
	bool bValue = false;
	if (!TryGetBool(bValue))
	{
		ErrorMessage(TEXT("Boolean"));
	}
	return bValue;
}

const TArray<TSharedPtr<FJsonValue>>& FJsonValue::AsArray() const
{
	const TArray<TSharedPtr<FJsonValue>>* Array = &EMPTY_ARRAY;
	if (!TryGetArray(Array))
	{
		ErrorMessage(TEXT("Array"));
		return EMPTY_ARRAY;
	}
	return *Array;
}

const TSharedPtr<FJsonObject>& FJsonValue::AsObject() const
{
	const TSharedPtr<FJsonObject>* Object = &EMPTY_OBJECT;
	if (!TryGetObject(Object))
	{
		ErrorMessage(TEXT("Object"));
		return EMPTY_OBJECT;
	}
	return *Object;
}

bool FJsonValue::TryGetNumber(float& OutNumber) const
{
	double Double = 0.0;
	if (TryGetNumber(Double))
	{
		OutNumber = static_cast<float>(Double);
		return true;
	}
	return false;
}

#define JSON_VALUE_CONVERT_NUMBER(Type) \
	bool FJsonValue::TryGetNumber(Type& OutNumber) const \
	{ \
		double Double = 0.0; \
		return TryGetNumber(Double) && ConvertDouble(Double, OutNumber); \
	}
JSON_VALUE_CONVERT_NUMBER(int8)
JSON_VALUE_CONVERT_NUMBER(int16)
JSON_VALUE_CONVERT_NUMBER(int32)
JSON_VALUE_CONVERT_NUMBER(int64)
JSON_VALUE_CONVERT_NUMBER(uint8)
JSON_VALUE_CONVERT_NUMBER(uint16)
JSON_VALUE_CONVERT_NUMBER(uint32)
JSON_VALUE_CONVERT_NUMBER(uint64)
#undef JSON_VALUE_CONVERT_NUMBER

void FJsonValue::ErrorMessage(const FString& InType) const
{
	UE_LOG(LogJson, Error, TEXT("Json Value of type '%s' used as a '%s'."), *GetType(), *InType);
}

bool FJsonValue::CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs)
{
	if (Lhs.Type != Rhs.Type)
	{
		return false;
	}
	switch (Lhs.Type)
	{
	case EJson::None:
	case EJson::Null:
		return true;
	case EJson::String:
		return Lhs.AsString().Equals(Rhs.AsString(), ESearchCase::CaseSensitive);
	case EJson::Number:
		return Lhs.AsNumber() == Rhs.AsNumber();
	case EJson::Boolean:
		return Lhs.AsBool() == Rhs.AsBool();
	case EJson::Array:
	{
		const TArray<TSharedPtr<FJsonValue>>& A = Lhs.AsArray();
		const TArray<TSharedPtr<FJsonValue>>& B = Rhs.AsArray();
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			if (A[Index].IsValid() != B[Index].IsValid() || (A[Index].IsValid() && !CompareEqual(*A[Index], *B[Index])))
			{
				return false;
			}
		}
		return true;
	}
	case EJson::Object:
	{
		const TSharedPtr<FJsonObject>& A = Lhs.AsObject();
		const TSharedPtr<FJsonObject>& B = Rhs.AsObject();
		if (A.IsValid() != B.IsValid())
		{
			return false;
		}
		if (!A.IsValid())
		{
			return true;
		}
		if (A->Values.Num() != B->Values.Num())
		{
			return false;
		}
		for (const auto& Pair : A->Values)
		{
			const TSharedPtr<FJsonValue>* Other = B->Values.Find(Pair.Key);
			if (!Other || Pair.Value.IsValid() != Other->IsValid())
			{
				return false;
			}
			if (Pair.Value.IsValid() && !CompareEqual(*Pair.Value, **Other))
			{
				return false;
			}
		}
		return true;
	}
	}
	return false;
}

TSharedPtr<FJsonValue> FJsonValue::Duplicate(const TSharedPtr<const FJsonValue>& Src)
{
	if (!Src.IsValid())
	{
		return nullptr;
	}
	switch (Src->Type)
	{
	case EJson::Array:
	{
		TArray<TSharedPtr<FJsonValue>> Copy;
		for (const TSharedPtr<FJsonValue>& Element : Src->AsArray())
		{
			Copy.Add(Duplicate(Element));
		}
		return MakeShared<FJsonValueArray>(MoveTemp(Copy));
	}
	case EJson::Object:
	{
		TSharedPtr<FJsonObject> Copy = MakeShared<FJsonObject>();
		FJsonObject::Duplicate(Src->AsObject(), Copy);
		return MakeShared<FJsonValueObject>(Copy);
	}
	case EJson::String:
		return MakeShared<FJsonValueString>(Src->AsString());
	case EJson::Number:
	{
		// A number kept as text stays text.
		if (Src->IsNumberString())
		{
			return MakeShared<FJsonValueNumberString>(Src->AsString());
		}
		return MakeShared<FJsonValueNumber>(Src->AsNumber());
	}
	case EJson::Boolean:
		return MakeShared<FJsonValueBoolean>(Src->AsBool());
	case EJson::Null:
	case EJson::None:
	default:
		return MakeShared<FJsonValueNull>();
	}
}

TSharedPtr<FJsonValue> FJsonValue::Duplicate(const TSharedPtr<FJsonValue>& Src)
{
	return Duplicate(TSharedPtr<const FJsonValue>(Src));
}

bool FJsonValueString::TryGetNumber(double& OutNumber) const
{
	return ParseNumericString(Value, OutNumber);
}

bool FJsonValueString::TryGetNumber(int32& OutNumber) const
{
	return ParseInteger(Value, OutNumber, &ParseNumericString);
}

bool FJsonValueString::TryGetNumber(uint32& OutNumber) const
{
	return ParseInteger(Value, OutNumber, &ParseNumericString);
}

bool FJsonValueString::TryGetNumber(int64& OutNumber) const
{
	return ParseInteger(Value, OutNumber, &ParseNumericString);
}

bool FJsonValueString::TryGetNumber(uint64& OutNumber) const
{
	return ParseInteger(Value, OutNumber, &ParseNumericString);
}

bool FJsonValueString::TryGetBool(bool& OutBool) const
{
	OutBool = Value.ToBool();
	return true;
}

bool FJsonValueNumber::TryGetString(FString& OutString) const
{
	OutString = FString::SanitizeFloat(Value, 0);
	return true;
}

bool FJsonValueNumberString::TryGetNumber(double& OutNumber) const
{
	return ParseNumberText(Value, OutNumber);
}

bool FJsonValueNumberString::TryGetNumber(float& OutNumber) const
{
	return LexTryParseString(OutNumber, *Value);
}

#define JSON_NUMBER_STRING_CONVERT(Type) \
	bool FJsonValueNumberString::TryGetNumber(Type& OutNumber) const \
	{ \
		return ParseInteger(Value, OutNumber, &ParseNumberText); \
	}
JSON_NUMBER_STRING_CONVERT(int8)
JSON_NUMBER_STRING_CONVERT(int16)
JSON_NUMBER_STRING_CONVERT(int32)
JSON_NUMBER_STRING_CONVERT(int64)
JSON_NUMBER_STRING_CONVERT(uint8)
JSON_NUMBER_STRING_CONVERT(uint16)
JSON_NUMBER_STRING_CONVERT(uint32)
JSON_NUMBER_STRING_CONVERT(uint64)
#undef JSON_NUMBER_STRING_CONVERT

bool FJsonValueNumberString::TryGetBool(bool& OutBool) const
{
	OutBool = Value.ToBool();
	return true;
}
