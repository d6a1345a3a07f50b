// FText: text data, English number formatting and plural rules, and the format pattern compiler and evaluator.
#include "Internationalization/Text.h"
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------------------------
// Number formatting

namespace
{
	constexpr int32 MaxFractionalDigitsLimit = 340;

	int32 ClampInt(int32 Value, int32 Min, int32 Max)
	{
		return Value < Min ? Min : (Value > Max ? Max : Value);
	}

	enum class ERest
	{
		Zero,
		BelowHalf,
		Half,
		AboveHalf,
	};

	ERest ClassifyRest(const std::string& Digits, size_t Start)
	{
		if (Start >= Digits.size())
		{
			return ERest::Zero;
		}
		bool bTailNonZero = false;
		for (size_t i = Start + 1; i < Digits.size(); ++i)
		{
			if (Digits[i] != '0')
			{
				bTailNonZero = true;
				break;
			}
		}
		const char First = Digits[Start];
		if (First > '5') return ERest::AboveHalf;
		if (First == '5') return bTailNonZero ? ERest::AboveHalf : ERest::Half;
		if (First == '0' && !bTailNonZero) return ERest::Zero;
		return ERest::BelowHalf;
	}

	// Adds one unit in the last place of a digit string; returns true when a new leading digit appeared.
	bool IncrementDigits(std::string& Digits)
	{
		for (size_t i = Digits.size(); i-- > 0;)
		{
			if (Digits[i] == '9')
			{
				Digits[i] = '0';
			}
			else
			{
				++Digits[i];
				return false;
			}
		}
		Digits.insert(Digits.begin(), '1');
		return true;
	}

	// Formats a decimal given as its integral and fractional digits (exact, no exponent).
	FString FormatDecimal(bool bNegative, std::string Integral, std::string Fraction, const FNumberFormattingOptions& Options)
	{
		const int32 MinFrac = ClampInt(Options.MinimumFractionalDigits, 0, MaxFractionalDigitsLimit);
		const int32 MaxFrac = ClampInt(Options.MaximumFractionalDigits, MinFrac, MaxFractionalDigitsLimit);
		const int32 MinInt = ClampInt(Options.MinimumIntegralDigits, 0, 400);
		const int32 MaxInt = ClampInt(Options.MaximumIntegralDigits, 1, 400);

		// Round to MaxFrac fractional digits.
		const ERest Rest = ClassifyRest(Fraction, static_cast<size_t>(MaxFrac));
		if (Fraction.size() > static_cast<size_t>(MaxFrac))
		{
			Fraction.resize(MaxFrac);
		}
		std::string Kept = Integral + Fraction;
		if (Kept.empty())
		{
			Kept = "0";
		}
		const bool bLastOdd = ((Kept.back() - '0') % 2) == 1;
		bool bRoundUp = false;
		switch (Options.RoundingMode)
		{
		case ERoundingMode::HalfToEven: bRoundUp = Rest == ERest::AboveHalf || (Rest == ERest::Half && bLastOdd); break;
		case ERoundingMode::HalfFromZero: bRoundUp = Rest == ERest::AboveHalf || Rest == ERest::Half; break;
		case ERoundingMode::HalfToZero: bRoundUp = Rest == ERest::AboveHalf; break;
		case ERoundingMode::FromZero: bRoundUp = Rest != ERest::Zero; break;
		case ERoundingMode::ToZero: bRoundUp = false; break;
		case ERoundingMode::ToNegativeInfinity: bRoundUp = bNegative && Rest != ERest::Zero; break;
		case ERoundingMode::ToPositiveInfinity: bRoundUp = !bNegative && Rest != ERest::Zero; break;
		}
		if (bRoundUp)
		{
			std::string Combined = Integral + Fraction;
			if (Combined.empty())
			{
				Combined = "0";
			}
			const size_t FractionSize = Fraction.size();
			IncrementDigits(Combined);
			Integral = Combined.substr(0, Combined.size() - FractionSize);
			Fraction = Combined.substr(Combined.size() - FractionSize);
		}

		// Fractional digits: drop trailing zeros down to the minimum, then pad up to it.
		while (static_cast<int32>(Fraction.size()) > MinFrac && !Fraction.empty() && Fraction.back() == '0')
		{
			Fraction.pop_back();
		}
		while (static_cast<int32>(Fraction.size()) < MinFrac)
		{
			Fraction.push_back('0');
		}

		// Integral digits: no leading zeros, then padded to the minimum and cut to the maximum.
		const size_t FirstNonZero = Integral.find_first_not_of('0');
		Integral = FirstNonZero == std::string::npos ? std::string() : Integral.substr(FirstNonZero);
		while (static_cast<int32>(Integral.size()) < MinInt)
		{
			Integral.insert(Integral.begin(), '0');
		}
		if (static_cast<int32>(Integral.size()) > MaxInt)
		{
			Integral = Integral.substr(Integral.size() - MaxInt);
		}
		if (Integral.empty() && Fraction.empty())
		{
			Integral = "0";
		}

		const bool bIsZero = Integral.find_first_not_of('0') == std::string::npos && Fraction.find_first_not_of('0') == std::string::npos;
		FString Result;
		if (bNegative && !bIsZero)
		{
			Result.AppendChar(TEXT('-'));
		}
		else if (Options.AlwaysSign)
		{
			Result.AppendChar(TEXT('+'));
		}
		for (size_t i = 0; i < Integral.size(); ++i)
		{
			if (Options.UseGrouping && i > 0 && (Integral.size() - i) % 3 == 0)
			{
				Result.AppendChar(TEXT(','));
			}
			Result.AppendChar(static_cast<TCHAR>(Integral[i]));
		}
		if (!Fraction.empty())
		{
			Result.AppendChar(TEXT('.'));
			for (char C : Fraction)
			{
				Result.AppendChar(static_cast<TCHAR>(C));
			}
		}
		return Result;
	}

	FString FormatUnsigned(bool bNegative, uint64 Magnitude, const FNumberFormattingOptions& Options)
	{
		return FormatDecimal(bNegative, std::to_string(Magnitude), std::string(), Options);
	}

	FString FormatSigned(int64 Value, const FNumberFormattingOptions& Options)
	{
		const uint64 Magnitude = Value < 0 ? static_cast<uint64>(-(Value + 1)) + 1 : static_cast<uint64>(Value);
		return FormatUnsigned(Value < 0, Magnitude, Options);
	}

	// Uses the shortest decimal text that reads back as the same value, so 0.0005 rounds as the decimal 0.0005.
	template <typename FloatType>
	FString FormatFloating(FloatType Value, const FNumberFormattingOptions& Options)
	{
		if (std::isnan(Value))
		{
			return FString(TEXT("NaN"));
		}
		const bool bNegative = std::signbit(Value);
		if (std::isinf(Value))
		{
			return FString(bNegative ? TEXT("-\u221E") : TEXT("\u221E"));
		}
		char Buffer[512];
		const auto [End, Error] = std::to_chars(Buffer, Buffer + sizeof(Buffer), std::fabs(Value), std::chars_format::fixed);
		if (Error != std::errc())
		{
			return FString(TEXT("NaN"));
		}
		const std::string Text(Buffer, End);
		const size_t Dot = Text.find('.');
		const std::string Integral = Dot == std::string::npos ? Text : Text.substr(0, Dot);
		const std::string Fraction = Dot == std::string::npos ? std::string() : Text.substr(Dot + 1);
		return FormatDecimal(bNegative, Integral, Fraction, Options);
	}

	const FNumberFormattingOptions& OptionsOrDefault(const FNumberFormattingOptions* Options)
	{
		return Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
	}
}

FNumberFormattingOptions::FNumberFormattingOptions()
	: AlwaysSign(false)
	, UseGrouping(true)
	, RoundingMode(ERoundingMode::HalfToEven)
	, MinimumIntegralDigits(1)
	, MaximumIntegralDigits(324)
	, MinimumFractionalDigits(0)
	, MaximumFractionalDigits(3)
{
}

bool FNumberFormattingOptions::IsIdentical(const FNumberFormattingOptions& Other) const
{
	return AlwaysSign == Other.AlwaysSign && UseGrouping == Other.UseGrouping && RoundingMode == Other.RoundingMode
		&& MinimumIntegralDigits == Other.MinimumIntegralDigits && MaximumIntegralDigits == Other.MaximumIntegralDigits
		&& MinimumFractionalDigits == Other.MinimumFractionalDigits && MaximumFractionalDigits == Other.MaximumFractionalDigits;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultWithGrouping()
{
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(true);
	return Options;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultNoGrouping()
{
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(false);
	return Options;
}

// ---------------------------------------------------------------------------------------------------------------
// English plural rules

namespace
{
	ETextPluralForm GetEnglishPluralForm(int64 Value, ETextPluralType PluralType)
	{
		const uint64 N = Value < 0 ? static_cast<uint64>(-(Value + 1)) + 1 : static_cast<uint64>(Value);
		if (PluralType == ETextPluralType::Cardinal)
		{
			return N == 1 ? ETextPluralForm::One : ETextPluralForm::Other;
		}
		const uint64 Mod10 = N % 10;
		const uint64 Mod100 = N % 100;
		if (Mod10 == 1 && Mod100 != 11) return ETextPluralForm::One;
		if (Mod10 == 2 && Mod100 != 12) return ETextPluralForm::Two;
		if (Mod10 == 3 && Mod100 != 13) return ETextPluralForm::Few;
		return ETextPluralForm::Other;
	}

	ETextPluralForm GetEnglishPluralForm(double Value, ETextPluralType PluralType)
	{
		// Numbers with a fractional part take "other" in English, for both plural types.
		if (!std::isfinite(Value) || std::trunc(Value) != Value || std::fabs(Value) >= 9.2e18)
		{
			return ETextPluralForm::Other;
		}
		return GetEnglishPluralForm(static_cast<int64>(Value), PluralType);
	}

	ETextPluralForm GetPluralForm(const FFormatArgumentValue& Value, ETextPluralType PluralType, bool& bOutIsNumber)
	{
		bOutIsNumber = true;
		switch (Value.GetType())
		{
		case EFormatArgumentType::Int: return GetEnglishPluralForm(Value.GetIntValue(), PluralType);
		case EFormatArgumentType::UInt:
			return Value.GetUIntValue() > static_cast<uint64>(INT64_MAX)
				? GetEnglishPluralForm(static_cast<int64>(Value.GetUIntValue() % 100 + 100), PluralType)
				: GetEnglishPluralForm(static_cast<int64>(Value.GetUIntValue()), PluralType);
		case EFormatArgumentType::Float: return GetEnglishPluralForm(static_cast<double>(Value.GetFloatValue()), PluralType);
		case EFormatArgumentType::Double: return GetEnglishPluralForm(Value.GetDoubleValue(), PluralType);
		default:
			bOutIsNumber = false;
			return ETextPluralForm::Other;
		}
	}
}

// ---------------------------------------------------------------------------------------------------------------
// FText

struct FText::FTextData
{
	FString Display;
	uint32 Flags = 0;
	FString Namespace;
	FString Key;
};

FText::FText() : Data(GetEmptyData())
{
}

FText::FText(std::shared_ptr<const FTextData> InData) : Data(MoveTemp(InData))
{
}

const std::shared_ptr<const FText::FTextData>& FText::GetEmptyData()
{
	static const std::shared_ptr<const FTextData> Empty = std::make_shared<const FTextData>();
	return Empty;
}

FText FText::Make(FString&& Display, uint32 Flags, const TCHAR* Namespace, const TCHAR* Key)
{
	auto NewData = std::make_shared<FTextData>();
	NewData->Display = MoveTemp(Display);
	NewData->Flags = Flags;
	if (Namespace) NewData->Namespace = Namespace;
	if (Key) NewData->Key = Key;
	return FText(std::shared_ptr<const FTextData>(MoveTemp(NewData)));
}

const FText& FText::GetEmpty()
{
	static const FText Empty;
	return Empty;
}

FText FText::FromString(const FString& String) { return Make(FString(String), InitializedFromString); }
FText FText::FromString(FString&& String) { return Make(MoveTemp(String), InitializedFromString); }
FText FText::FromName(const FName& Val) { return Make(Val.ToString(), InitializedFromString); }
FText FText::AsCultureInvariant(const FString& String) { return Make(FString(String), CultureInvariant); }
FText FText::AsCultureInvariant(FString&& String) { return Make(MoveTemp(String), CultureInvariant); }
FText FText::AsCultureInvariant(FText Text) { return Make(FString(Text.ToString()), CultureInvariant); }

FText FText::AsLocalizable_Advanced(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* String)
{
	return Make(FString(String ? String : TEXT("")), Localizable, Namespace, Key);
}

FText FText::AsNumber(double Val, const FNumberFormattingOptions* const Options) { return Make(FormatFloating(Val, OptionsOrDefault(Options)), 0); }
FText FText::AsNumber(float Val, const FNumberFormattingOptions* const Options) { return Make(FormatFloating(Val, OptionsOrDefault(Options)), 0); }
FText FText::AsNumber(int8 Val, const FNumberFormattingOptions* const Options) { return Make(FormatSigned(Val, OptionsOrDefault(Options)), 0); }
FText FText::AsNumber(int16 Val, const FNumberFormattingOptions* const Options) { return Make(FormatSigned(Val, OptionsOrDefault(Options)), 0); }
FText FText::AsNumber(int32 Val, const FNumberFormattingOptions* const Options) { return Make(FormatSigned(Val, OptionsOrDefault(Options)), 0); }
FText FText::AsNumber(int64 Val, const FNumberFormattingOptions* const Options) { return Make(FormatSigned(Val, OptionsOrDefault(Options)), 0); }
FText FText::AsNumber(uint8 Val, const FNumberFormattingOptions* const Options) { return Make(FormatUnsigned(false, Val, OptionsOrDefault(Options)), 0); }
FText FText::AsNumber(uint16 Val, const FNumberFormattingOptions* const Options) { return Make(FormatUnsigned(false, Val, OptionsOrDefault(Options)), 0); }
FText FText::AsNumber(uint32 Val, const FNumberFormattingOptions* const Options) { return Make(FormatUnsigned(false, Val, OptionsOrDefault(Options)), 0); }
FText FText::AsNumber(uint64 Val, const FNumberFormattingOptions* const Options) { return Make(FormatUnsigned(false, Val, OptionsOrDefault(Options)), 0); }

FText FText::AsPercent(double Val, const FNumberFormattingOptions* const Options)
{
	return Make(FormatFloating(Val * 100.0, OptionsOrDefault(Options)) + TEXT("%"), 0);
}

FText FText::AsPercent(float Val, const FNumberFormattingOptions* const Options)
{
	return AsPercent(static_cast<double>(Val), Options);
}

FText FText::Join(const FText& Delimiter, const TArray<FText>& Args)
{
	FString Result;
	for (int32 i = 0; i < Args.Num(); ++i)
	{
		if (i > 0) Result += Delimiter.ToString();
		Result += Args[i].ToString();
	}
	return Make(MoveTemp(Result), 0);
}

FText FText::TrimPreceding(const FText& Text) { return Make(Text.ToString().TrimStart(), Text.Data->Flags & ~Localizable); }
FText FText::TrimTrailing(const FText& Text) { return Make(Text.ToString().TrimEnd(), Text.Data->Flags & ~Localizable); }
FText FText::TrimPrecedingAndTrailing(const FText& Text) { return Make(Text.ToString().TrimStartAndEnd(), Text.Data->Flags & ~Localizable); }

const FString& FText::ToString() const { return Data->Display; }
FText FText::ToLower() const { return Make(Data->Display.ToLower(), Data->Flags & ~Localizable); }
FText FText::ToUpper() const { return Make(Data->Display.ToUpper(), Data->Flags & ~Localizable); }

bool FText::IsEmpty() const { return Data->Display.IsEmpty(); }

bool FText::IsEmptyOrWhitespace() const
{
	for (TCHAR C : Data->Display)
	{
		if (!FChar::IsWhitespace(C)) return false;
	}
	return true;
}

bool FText::IsNumeric() const { return Data->Display.IsNumeric(); }
bool FText::IsCultureInvariant() const { return (Data->Flags & CultureInvariant) != 0; }
bool FText::IsInitializedFromString() const { return (Data->Flags & InitializedFromString) != 0; }
bool FText::ShouldGatherForLocalization() const { return (Data->Flags & Localizable) != 0 && !Data->Display.IsEmpty(); }
const FString& FText::GetNamespace() const { return Data->Namespace; }
const FString& FText::GetKey() const { return Data->Key; }

int32 FText::CompareTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel) const
{
	const bool bIgnoreCase = ComparisonLevel == ETextComparisonLevel::Primary || ComparisonLevel == ETextComparisonLevel::Secondary;
	return Data->Display.Compare(Other.Data->Display, bIgnoreCase ? ESearchCase::IgnoreCase : ESearchCase::CaseSensitive);
}

bool FText::EqualTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel) const
{
	return CompareTo(Other, ComparisonLevel) == 0;
}

bool FText::IdenticalTo(const FText& Other) const
{
	return Data == Other.Data || (IsEmpty() && Other.IsEmpty());
}

void PrintTo(const FText& Text, std::ostream* Stream)
{
	*Stream << '"' << ToUtf8(Text.ToString()) << '"';
}

std::ostream& operator<<(std::ostream& Stream, const FText& Text)
{
	return Stream << ToUtf8(Text.ToString());
}

// ---------------------------------------------------------------------------------------------------------------
// Format arguments

FString FFormatArgumentValue::ToFormattedString(const bool bInRebuildText, const bool bInRebuildAsSource) const
{
	const FNumberFormattingOptions& Options = FNumberFormattingOptions::DefaultWithGrouping();
	switch (Type)
	{
	case EFormatArgumentType::Int: return FormatSigned(IntValue, Options);
	case EFormatArgumentType::UInt: return FormatUnsigned(false, UIntValue, Options);
	case EFormatArgumentType::Float: return FormatFloating(FloatValue, Options);
	case EFormatArgumentType::Double: return FormatFloating(DoubleValue, Options);
	case EFormatArgumentType::Text: return TextValue.ToString();
	case EFormatArgumentType::Gender: return FString();
	}
	return FString();
}

bool FFormatArgumentValue::IdenticalTo(const FFormatArgumentValue& Other) const
{
	if (Type != Other.Type)
	{
		return false;
	}
	switch (Type)
	{
	case EFormatArgumentType::Int: return IntValue == Other.IntValue;
	case EFormatArgumentType::UInt:
	case EFormatArgumentType::Gender: return UIntValue == Other.UIntValue;
	case EFormatArgumentType::Float: return FloatValue == Other.FloatValue;
	case EFormatArgumentType::Double: return DoubleValue == Other.DoubleValue;
	case EFormatArgumentType::Text: return TextValue.IdenticalTo(Other.TextValue);
	}
	return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Format patterns
//
// Grammar: literal text; "{Name}" an argument ("{0}" an ordered one); "{Name}|plural(one=..,other=..)",
// "|ordinal(..)" with the keys zero, one, two, few, many, other, and "|gender(masculine,feminine[,neuter])";
// a form's text may be quoted ("...", with \ escaping) and may itself hold arguments. A backtick escapes
// the next '{', '}', '|' or '`'; an unmatched '{' or '}' is literal text.

struct FTextFormat::FCompiled
{
	enum class EModifier
	{
		None,
		Plural,
		Ordinal,
		Gender,
	};

	struct FSegment
	{
		bool bIsArgument = false;
		// Literal text, or the argument's name.
		FString Text;
		// The argument's index when its name is a number, else INDEX_NONE.
		int32 ArgumentIndex = INDEX_NONE;
		// The argument's text in the pattern, written out when no value is given for it.
		FString Source;
		EModifier Modifier = EModifier::None;
		// Plural/ordinal forms indexed by ETextPluralForm, or gender forms indexed by ETextGender; null when not given.
		std::vector<std::shared_ptr<const FCompiled>> Forms;
	};

	std::vector<FSegment> Segments;
	bool bValid = true;
};

namespace
{
	using FCompiled = FTextFormat::FCompiled;

	bool IsEscapable(TCHAR C)
	{
		return C == TEXT('{') || C == TEXT('}') || C == TEXT('`') || C == TEXT('|');
	}

	std::shared_ptr<const FCompiled> CompilePattern(const FString& Pattern);

	// Index of the ')' closing the modifier whose '(' is at OpenIndex, skipping quotes, braces and escapes.
	int32 FindModifierEnd(const FString& Pattern, int32 OpenIndex)
	{
		bool bInQuotes = false;
		int32 BraceDepth = 0;
		for (int32 i = OpenIndex + 1; i < Pattern.Len(); ++i)
		{
			const TCHAR C = Pattern[i];
			if (bInQuotes)
			{
				if (C == TEXT('\\')) ++i;
				else if (C == TEXT('"')) bInQuotes = false;
				continue;
			}
			if (C == TEXT('`')) { ++i; continue; }
			if (C == TEXT('"')) { bInQuotes = true; continue; }
			if (C == TEXT('{')) { ++BraceDepth; continue; }
			if (C == TEXT('}')) { if (BraceDepth > 0) --BraceDepth; continue; }
			if (C == TEXT(')') && BraceDepth == 0) return i;
		}
		return INDEX_NONE;
	}

	// Splits "key=value,key=value" (bKeyed) or "value,value" into parts; false on malformed text.
	bool SplitModifierParameters(const FString& Params, bool bKeyed, TArray<FString>& OutKeys, TArray<FString>& OutValues)
	{
		int32 i = 0;
		const int32 Len = Params.Len();
		auto SkipWhitespace = [&]() { while (i < Len && FChar::IsWhitespace(Params[i])) ++i; };
		while (true)
		{
			SkipWhitespace();
			if (i >= Len)
			{
				return OutValues.Num() > 0;
			}
			FString Key;
			if (bKeyed)
			{
				while (i < Len && FChar::IsAlpha(Params[i])) Key.AppendChar(Params[i++]);
				SkipWhitespace();
				if (Key.IsEmpty() || i >= Len || Params[i] != TEXT('='))
				{
					return false;
				}
				++i;
				SkipWhitespace();
			}
			FString Value;
			if (i < Len && Params[i] == TEXT('"'))
			{
				++i;
				bool bClosed = false;
				while (i < Len)
				{
					const TCHAR C = Params[i++];
					if (C == TEXT('\\') && i < Len) { Value.AppendChar(Params[i++]); continue; }
					if (C == TEXT('"')) { bClosed = true; break; }
					Value.AppendChar(C);
				}
				if (!bClosed)
				{
					return false;
				}
				SkipWhitespace();
			}
			else
			{
				int32 BraceDepth = 0;
				while (i < Len)
				{
					const TCHAR C = Params[i];
					if (C == TEXT('`') && i + 1 < Len) { Value.AppendChar(C); Value.AppendChar(Params[i + 1]); i += 2; continue; }
					if (C == TEXT('{')) ++BraceDepth;
					else if (C == TEXT('}') && BraceDepth > 0) --BraceDepth;
					else if (C == TEXT(',') && BraceDepth == 0) break;
					Value.AppendChar(C);
					++i;
				}
				Value.TrimEndInline();
			}
			OutKeys.Add(Key);
			OutValues.Add(Value);
			if (i < Len)
			{
				if (Params[i] != TEXT(','))
				{
					return false;
				}
				++i;
			}
		}
	}

	bool PluralFormFromKeyword(const FString& Keyword, ETextPluralForm& OutForm)
	{
		static const TCHAR* const Keywords[] = {TEXT("zero"), TEXT("one"), TEXT("two"), TEXT("few"), TEXT("many"), TEXT("other")};
		for (int32 i = 0; i < 6; ++i)
		{
			if (Keyword.Equals(Keywords[i], ESearchCase::CaseSensitive))
			{
				OutForm = static_cast<ETextPluralForm>(i);
				return true;
			}
		}
		return false;
	}

	// Compiles the modifier "name(params)" into Segment; false when it is not a valid modifier.
	bool CompileModifier(const FString& Name, const FString& Params, FCompiled::FSegment& Segment)
	{
		TArray<FString> Keys;
		TArray<FString> Values;
		if (Name.Equals(TEXT("plural"), ESearchCase::CaseSensitive) || Name.Equals(TEXT("ordinal"), ESearchCase::CaseSensitive))
		{
			if (!SplitModifierParameters(Params, true, Keys, Values))
			{
				return false;
			}
			Segment.Forms.assign(static_cast<size_t>(ETextPluralForm::Count), nullptr);
			for (int32 i = 0; i < Keys.Num(); ++i)
			{
				ETextPluralForm Form;
				if (!PluralFormFromKeyword(Keys[i], Form))
				{
					return false;
				}
				Segment.Forms[static_cast<size_t>(Form)] = CompilePattern(Values[i]);
			}
			Segment.Modifier = Name.Equals(TEXT("plural"), ESearchCase::CaseSensitive) ? FCompiled::EModifier::Plural : FCompiled::EModifier::Ordinal;
			return true;
		}
		if (Name.Equals(TEXT("gender"), ESearchCase::CaseSensitive))
		{
			if (!SplitModifierParameters(Params, false, Keys, Values) || Values.Num() < 2 || Values.Num() > 3)
			{
				return false;
			}
			Segment.Forms.assign(3, nullptr);
			for (int32 i = 0; i < Values.Num(); ++i)
			{
				Segment.Forms[i] = CompilePattern(Values[i]);
			}
			Segment.Modifier = FCompiled::EModifier::Gender;
			return true;
		}
		return false;
	}

	std::shared_ptr<const FCompiled> CompilePattern(const FString& Pattern)
	{
		auto Compiled = std::make_shared<FCompiled>();
		FString Literal;
		auto FlushLiteral = [&]()
		{
			if (!Literal.IsEmpty())
			{
				FCompiled::FSegment Segment;
				Segment.Text = MoveTemp(Literal);
				Compiled->Segments.push_back(MoveTemp(Segment));
				Literal = FString();
			}
		};

		const int32 Len = Pattern.Len();
		int32 i = 0;
		while (i < Len)
		{
			const TCHAR C = Pattern[i];
			if (C == TEXT('`'))
			{
				if (i + 1 < Len && IsEscapable(Pattern[i + 1]))
				{
					Literal.AppendChar(Pattern[i + 1]);
					i += 2;
				}
				else
				{
					Literal.AppendChar(C);
					++i;
				}
				continue;
			}
			if (C != TEXT('{'))
			{
				Literal.AppendChar(C);
				++i;
				continue;
			}

			// An argument runs to the next '}', and may not hold another '{'.
			int32 Close = INDEX_NONE;
			for (int32 j = i + 1; j < Len; ++j)
			{
				if (Pattern[j] == TEXT('}')) { Close = j; break; }
				if (Pattern[j] == TEXT('{')) break;
			}
			if (Close == INDEX_NONE || Close == i + 1)
			{
				Literal.AppendChar(C);
				++i;
				continue;
			}

			FCompiled::FSegment Segment;
			Segment.bIsArgument = true;
			Segment.Text = Pattern.Mid(i + 1, Close - i - 1);
			bool bAllDigits = Segment.Text.Len() <= 9;
			for (TCHAR D : Segment.Text)
			{
				bAllDigits = bAllDigits && FChar::IsDigit(D);
			}
			Segment.ArgumentIndex = bAllDigits ? FCString::Atoi(*Segment.Text) : INDEX_NONE;
			int32 End = Close + 1;

			// An optional modifier: |name(params)
			if (End < Len && Pattern[End] == TEXT('|'))
			{
				int32 NameEnd = End + 1;
				while (NameEnd < Len && FChar::IsAlpha(Pattern[NameEnd])) ++NameEnd;
				if (NameEnd < Len && NameEnd > End + 1 && Pattern[NameEnd] == TEXT('('))
				{
					const int32 ParamsEnd = FindModifierEnd(Pattern, NameEnd);
					if (ParamsEnd != INDEX_NONE)
					{
						const FString Name = Pattern.Mid(End + 1, NameEnd - End - 1);
						const FString Params = Pattern.Mid(NameEnd + 1, ParamsEnd - NameEnd - 1);
						if (CompileModifier(Name, Params, Segment))
						{
							End = ParamsEnd + 1;
						}
						else
						{
							Compiled->bValid = false;
						}
					}
					else
					{
						Compiled->bValid = false;
					}
				}
			}
			Segment.Source = Pattern.Mid(i, End - i);
			FlushLiteral();
			Compiled->Segments.push_back(MoveTemp(Segment));
			i = End;
		}
		FlushLiteral();
		return Compiled;
	}

	template <typename LookupType>
	void Evaluate(const FCompiled& Compiled, const LookupType& Lookup, FString& Out, int32 Depth)
	{
		for (const FCompiled::FSegment& Segment : Compiled.Segments)
		{
			if (!Segment.bIsArgument)
			{
				Out += Segment.Text;
				continue;
			}
			const FFormatArgumentValue* Value = Lookup(Segment);
			if (!Value)
			{
				Out += Segment.Source;
				continue;
			}
			const FCompiled* Form = nullptr;
			switch (Segment.Modifier)
			{
			case FCompiled::EModifier::None:
				Out += Value->ToFormattedString();
				continue;
			case FCompiled::EModifier::Plural:
			case FCompiled::EModifier::Ordinal:
			{
				bool bIsNumber = false;
				const ETextPluralForm PluralForm = GetPluralForm(*Value,
					Segment.Modifier == FCompiled::EModifier::Plural ? ETextPluralType::Cardinal : ETextPluralType::Ordinal, bIsNumber);
				if (bIsNumber)
				{
					Form = Segment.Forms[static_cast<size_t>(PluralForm)].get();
				}
				break;
			}
			case FCompiled::EModifier::Gender:
				if (Value->GetType() == EFormatArgumentType::Gender)
				{
					const size_t Index = static_cast<size_t>(Value->GetGenderValue());
					Form = Segment.Forms[Index] ? Segment.Forms[Index].get() : Segment.Forms[0].get();
				}
				break;
			}
			// Forms may hold arguments; a bounded depth stops patterns that would recurse without end.
			if (Form && Depth < 16)
			{
				Evaluate(*Form, Lookup, Out, Depth + 1);
			}
		}
	}

	void CollectArgumentNames(const FCompiled& Compiled, TArray<FString>& OutNames)
	{
		for (const FCompiled::FSegment& Segment : Compiled.Segments)
		{
			if (!Segment.bIsArgument)
			{
				continue;
			}
			bool bKnown = false;
			for (const FString& Name : OutNames)
			{
				bKnown = bKnown || Name.Equals(Segment.Text, ESearchCase::CaseSensitive);
			}
			if (!bKnown)
			{
				OutNames.Add(Segment.Text);
			}
			for (const std::shared_ptr<const FCompiled>& Form : Segment.Forms)
			{
				if (Form)
				{
					CollectArgumentNames(*Form, OutNames);
				}
			}
		}
	}
}

FTextFormat::FTextFormat() : Compiled(CompilePattern(FString()))
{
}

FTextFormat::FTextFormat(const FText& InText) : SourceText(InText), Compiled(CompilePattern(InText.ToString()))
{
}

FTextFormat FTextFormat::FromString(const FString& InString)
{
	return FTextFormat(FText::FromString(InString));
}

FTextFormat FTextFormat::FromString(FString&& InString)
{
	return FTextFormat(FText::FromString(MoveTemp(InString)));
}

bool FTextFormat::IsValid() const
{
	return Compiled->bValid;
}

void FTextFormat::GetFormatArgumentNames(TArray<FString>& OutArgumentNames) const
{
	CollectArgumentNames(*Compiled, OutArgumentNames);
}

FText FText::Format(FTextFormat Fmt, const FFormatNamedArguments& InArguments)
{
	if (!Fmt.IsValid())
	{
		return Make(FString(Fmt.GetSourceText().ToString()), 0);
	}
	FString Result;
	Evaluate(Fmt.GetCompiled(), [&InArguments](const FCompiled::FSegment& Segment) { return InArguments.Find(Segment.Text); }, Result, 0);
	return Make(MoveTemp(Result), 0);
}

FText FText::Format(FTextFormat Fmt, const FFormatOrderedArguments& InArguments)
{
	if (!Fmt.IsValid())
	{
		return Make(FString(Fmt.GetSourceText().ToString()), 0);
	}
	FString Result;
	Evaluate(Fmt.GetCompiled(), [&InArguments](const FCompiled::FSegment& Segment) -> const FFormatArgumentValue*
	{
		return InArguments.IsValidIndex(Segment.ArgumentIndex) ? &InArguments[Segment.ArgumentIndex] : nullptr;
	}, Result, 0);
	return Make(MoveTemp(Result), 0);
}
