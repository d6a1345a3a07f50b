// FText: display text with the engine's formatting (ordered and named arguments, plural/ordinal/gender
// modifiers, backtick escapes), English number formatting, and the LOCTEXT/NSLOCTEXT/INVTEXT macros.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"
#include "Misc/AssertionMacros.h"
#include <iosfwd>
#include <memory>
#include <type_traits>

class FText;
class FTextFormat;
class FFormatArgumentValue;
struct FFormatNamedArgumentsKeyFuncs;

using FFormatNamedArguments = TMap<FString, FFormatArgumentValue, FDefaultSetAllocator, FFormatNamedArgumentsKeyFuncs>;
using FFormatOrderedArguments = TArray<FFormatArgumentValue>;

namespace ETextComparisonLevel
{
	enum Type
	{
		Default,
		// Base letters only: case is ignored.
		Primary,
		// Accents too: case is still ignored.
		Secondary,
		// Case too.
		Tertiary,
		Quaternary,
		Quinary,
	};
}

enum class ETextGender : uint8
{
	Masculine,
	Feminine,
	Neuter,
};

enum class ETextPluralType : uint8
{
	Cardinal,
	Ordinal,
};

enum class ETextPluralForm : uint8
{
	Zero = 0,
	One,
	Two,
	Few,
	Many,
	Other,
	Count,
};

enum ERoundingMode
{
	// 0.5 goes to the even neighbour: 0.5 -> 0, 1.5 -> 2.
	HalfToEven,
	// 0.5 -> 1, -0.5 -> -1.
	HalfFromZero,
	// 0.5 -> 0, -0.5 -> 0.
	HalfToZero,
	FromZero,
	ToZero,
	ToNegativeInfinity,
	ToPositiveInfinity,
};

struct CORE_API FNumberFormattingOptions
{
	FNumberFormattingOptions();

	bool AlwaysSign;
	bool UseGrouping;
	ERoundingMode RoundingMode;
	int32 MinimumIntegralDigits;
	int32 MaximumIntegralDigits;
	int32 MinimumFractionalDigits;
	int32 MaximumFractionalDigits;

	FNumberFormattingOptions& SetAlwaysSign(bool bInValue) { AlwaysSign = bInValue; return *this; }
	FNumberFormattingOptions& SetUseGrouping(bool bInValue) { UseGrouping = bInValue; return *this; }
	FNumberFormattingOptions& SetRoundingMode(ERoundingMode InValue) { RoundingMode = InValue; return *this; }
	FNumberFormattingOptions& SetMinimumIntegralDigits(int32 InValue) { MinimumIntegralDigits = InValue; return *this; }
	FNumberFormattingOptions& SetMaximumIntegralDigits(int32 InValue) { MaximumIntegralDigits = InValue; return *this; }
	FNumberFormattingOptions& SetMinimumFractionalDigits(int32 InValue) { MinimumFractionalDigits = InValue; return *this; }
	FNumberFormattingOptions& SetMaximumFractionalDigits(int32 InValue) { MaximumFractionalDigits = InValue; return *this; }

	bool IsIdentical(const FNumberFormattingOptions& Other) const;

	// Grouping on, 0-3 fractional digits, half-to-even rounding: "1,234.568".
	static const FNumberFormattingOptions& DefaultWithGrouping();
	static const FNumberFormattingOptions& DefaultNoGrouping();
};

namespace EFormatArgumentType
{
	enum Type : uint8
	{
		Int,
		UInt,
		Float,
		Double,
		Text,
		Gender,
	};
}

class CORE_API FText
{
public:
	FText();
	FText(const FText&) = default;
	FText(FText&&) noexcept = default;
	FText& operator=(const FText&) = default;
	FText& operator=(FText&&) noexcept = default;

	static const FText& GetEmpty();

	// Text shown as given; it is not gathered for translation.
	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Val);
	// Text that no culture changes.
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(FString&& String);
	static FText AsCultureInvariant(FText Text);
	// What LOCTEXT and NSLOCTEXT produce: the source string with its namespace and key.
	static FText AsLocalizable_Advanced(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* String);

	// English number formatting; default options group thousands and keep up to 3 fractional digits.
	static FText AsNumber(double Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(float Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int8 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int16 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int32 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int64 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint8 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint16 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint32 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint64 Val, const FNumberFormattingOptions* const Options = nullptr);
	// The value times 100 followed by "%": 0.125 -> "12.5%", with AsNumber's default options.
	static FText AsPercent(double Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsPercent(float Val, const FNumberFormattingOptions* const Options = nullptr);

	static FText Format(FTextFormat Fmt, const FFormatNamedArguments& InArguments);
	static FText Format(FTextFormat Fmt, const FFormatOrderedArguments& InArguments);
	// Ordered arguments: {0}, {1}, ...
	template <typename... ArgTypes>
		requires(sizeof...(ArgTypes) > 0 && (std::is_constructible_v<FFormatArgumentValue, ArgTypes> && ...))
	static FText Format(FTextFormat Fmt, ArgTypes... Args);
	// Named arguments given as name, value, name, value, ...
	template <typename... ArgTypes>
	static FText FormatNamed(FTextFormat Fmt, ArgTypes&&... Args);
	template <typename... ArgTypes>
	static FText FormatOrdered(FTextFormat Fmt, ArgTypes&&... Args);

	static FText Join(const FText& Delimiter, const TArray<FText>& Args);
	static FText TrimPreceding(const FText& Text);
	static FText TrimTrailing(const FText& Text);
	static FText TrimPrecedingAndTrailing(const FText& Text);

	const FString& ToString() const;
	FString BuildSourceString() const { return ToString(); }
	FText ToLower() const;
	FText ToUpper() const;

	bool IsEmpty() const;
	bool IsEmptyOrWhitespace() const;
	bool IsNumeric() const;
	bool IsTransient() const { return false; }
	bool IsCultureInvariant() const;
	bool IsInitializedFromString() const;
	bool IsFromStringTable() const { return false; }
	bool ShouldGatherForLocalization() const;

	bool EqualTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	bool EqualToCaseIgnored(const FText& Other) const { return EqualTo(Other, ETextComparisonLevel::Secondary); }
	int32 CompareTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	int32 CompareToCaseIgnored(const FText& Other) const { return CompareTo(Other, ETextComparisonLevel::Secondary); }
	// True when both share the same text data, or are both empty.
	bool IdenticalTo(const FText& Other) const;

	// Namespace and key of a localizable text; empty for other texts.
	const FString& GetNamespace() const;
	const FString& GetKey() const;

private:
	struct FTextData;
	enum EFlags : uint32
	{
		CultureInvariant = 1 << 0,
		InitializedFromString = 1 << 1,
		Localizable = 1 << 2,
	};
	explicit FText(std::shared_ptr<const FTextData> InData);
	static const std::shared_ptr<const FTextData>& GetEmptyData();
	static FText Make(FString&& Display, uint32 Flags, const TCHAR* Namespace = nullptr, const TCHAR* Key = nullptr);

	std::shared_ptr<const FTextData> Data;

	friend class FTextFormat;
};

// One argument of FText::Format: a number, a text or a gender.
class CORE_API FFormatArgumentValue
{
public:
	FFormatArgumentValue() : Type(EFormatArgumentType::Int), IntValue(0) {}
	FFormatArgumentValue(const int32 Value) : Type(EFormatArgumentType::Int), IntValue(Value) {}
	FFormatArgumentValue(const uint32 Value) : Type(EFormatArgumentType::UInt), UIntValue(Value) {}
	FFormatArgumentValue(const int64 Value) : Type(EFormatArgumentType::Int), IntValue(Value) {}
	FFormatArgumentValue(const uint64 Value) : Type(EFormatArgumentType::UInt), UIntValue(Value) {}
	FFormatArgumentValue(const float Value) : Type(EFormatArgumentType::Float), FloatValue(Value) {}
	FFormatArgumentValue(const double Value) : Type(EFormatArgumentType::Double), DoubleValue(Value) {}
	FFormatArgumentValue(const FText& Value) : Type(EFormatArgumentType::Text), IntValue(0), TextValue(Value) {}
	FFormatArgumentValue(FText&& Value) : Type(EFormatArgumentType::Text), IntValue(0), TextValue(MoveTemp(Value)) {}
	FFormatArgumentValue(ETextGender Value) : Type(EFormatArgumentType::Gender), UIntValue(static_cast<uint64>(Value)) {}

	EFormatArgumentType::Type GetType() const { return Type; }
	int64 GetIntValue() const { check(Type == EFormatArgumentType::Int); return IntValue; }
	uint64 GetUIntValue() const { check(Type == EFormatArgumentType::UInt); return UIntValue; }
	float GetFloatValue() const { check(Type == EFormatArgumentType::Float); return FloatValue; }
	double GetDoubleValue() const { check(Type == EFormatArgumentType::Double); return DoubleValue; }
	const FText& GetTextValue() const { check(Type == EFormatArgumentType::Text); return TextValue; }
	ETextGender GetGenderValue() const { check(Type == EFormatArgumentType::Gender); return static_cast<ETextGender>(UIntValue); }

	// The value as Format writes it: numbers with the default grouping options.
	FString ToFormattedString(const bool bInRebuildText = false, const bool bInRebuildAsSource = false) const;
	bool IdenticalTo(const FFormatArgumentValue& Other) const;

private:
	EFormatArgumentType::Type Type;
	union
	{
		int64 IntValue;
		uint64 UIntValue;
		float FloatValue;
		double DoubleValue;
	};
	FText TextValue;
};

// Named-argument keys match case-sensitively.
struct FFormatNamedArgumentsKeyFuncs
{
	using ElementType = TPair<FString, FFormatArgumentValue>;
	using KeyInitType = FString;
	static const FString& GetSetKey(const ElementType& Element) { return Element.Key; }
	static bool Matches(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::CaseSensitive); }
	static uint32 GetKeyHash(const FString& Key)
	{
		uint32 Hash = 2166136261u;
		for (TCHAR C : Key)
		{
			Hash = (Hash ^ static_cast<uint32>(C)) * 16777619u;
		}
		return Hash;
	}
};

// A compiled format pattern: text with {Argument} placeholders and argument modifiers.
class CORE_API FTextFormat
{
public:
	struct FCompiled;

	FTextFormat();
	FTextFormat(const FText& InText);
	static FTextFormat FromString(const FString& InString);
	static FTextFormat FromString(FString&& InString);

	const FText& GetSourceText() const { return SourceText; }
	// True when the pattern compiled without errors; an invalid pattern formats as its source text.
	bool IsValid() const;
	// Names of the arguments in order of first use ("0", "1" for ordered arguments).
	void GetFormatArgumentNames(TArray<FString>& OutArgumentNames) const;

	UE_STANDIN_ONLY const FCompiled& GetCompiled() const { return *Compiled; }

private:
	FText SourceText;
	std::shared_ptr<const FCompiled> Compiled;
};

template <typename... ArgTypes>
	requires(sizeof...(ArgTypes) > 0 && (std::is_constructible_v<FFormatArgumentValue, ArgTypes> && ...))
FText FText::Format(FTextFormat Fmt, ArgTypes... Args)
{
	FFormatOrderedArguments Arguments;
	(Arguments.Emplace(MoveTemp(Args)), ...);
	return Format(MoveTemp(Fmt), Arguments);
}

namespace UE::Core::Private
{
	inline void AddNamedArguments(FFormatNamedArguments&) {}

	template <typename NameType, typename ValueType, typename... Rest>
	void AddNamedArguments(FFormatNamedArguments& Arguments, NameType&& Name, ValueType&& Value, Rest&&... Others)
	{
		Arguments.Emplace(FString(Forward<NameType>(Name)), FFormatArgumentValue(Forward<ValueType>(Value)));
		AddNamedArguments(Arguments, Forward<Rest>(Others)...);
	}
}

template <typename... ArgTypes>
FText FText::FormatNamed(FTextFormat Fmt, ArgTypes&&... Args)
{
	static_assert(sizeof...(ArgTypes) % 2 == 0, "FormatNamed takes name, value pairs");
	FFormatNamedArguments Arguments;
	UE::Core::Private::AddNamedArguments(Arguments, Forward<ArgTypes>(Args)...);
	return Format(MoveTemp(Fmt), Arguments);
}

template <typename... ArgTypes>
FText FText::FormatOrdered(FTextFormat Fmt, ArgTypes&&... Args)
{
	FFormatOrderedArguments Arguments;
	(Arguments.Emplace(FFormatArgumentValue(Forward<ArgTypes>(Args))), ...);
	return Format(MoveTemp(Fmt), Arguments);
}

// Lets GoogleTest and streams print FText as its UTF-8 display string.
CORE_API void PrintTo(const FText& Text, std::ostream* Stream);
CORE_API std::ostream& operator<<(std::ostream& Stream, const FText& Text);

inline FString LexToString(const FText& Text) { return Text.ToString(); }

