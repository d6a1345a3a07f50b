// TJsonReader<TCHAR>: parses UTF-16 Json text with RapidJSON's SAX reader into the token list ReadNext hands out.
#include "Serialization/JsonReader.h"

// RapidJSON asserts on some malformed input (a lone low surrogate written as \uDC00); report errors instead.
#define RAPIDJSON_ASSERT(x) ((void)0)
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace
{
	// RapidJSON input stream over UTF-16 code units with a known length. An embedded NUL reads as U+0001, which no
	// Json grammar rule accepts, so the text cannot end early at a NUL.
	struct FUtf16InputStream
	{
		using Ch = char16_t;

		const char16_t* Begin;
		const char16_t* Cur;
		const char16_t* End;

		FUtf16InputStream(const char16_t* InBegin, const char16_t* InEnd) : Begin(InBegin), Cur(InBegin), End(InEnd) {}

		Ch Peek() const { return Cur < End ? (*Cur ? *Cur : Ch(1)) : Ch(0); }
		Ch Take()
		{
			const Ch C = Peek();
			if (Cur < End)
			{
				++Cur;
			}
			return C;
		}
		size_t Tell() const { return static_cast<size_t>(Cur - Begin); }

		// Only used by in-place parsing, which the reader does not do.
		Ch* PutBegin() { return nullptr; }
		void Put(Ch) {}
		void Flush() {}
		size_t PutEnd(Ch*) { return 0; }
	};

	// Number text is ASCII by the Json grammar; converted with the "C" locale whatever the process locale is.
	bool ParseJsonNumber(const char16_t* Str, rapidjson::SizeType Length, double& OutNumber)
	{
		static const locale_t CLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
		std::string Ascii(Length, '\0');
		for (rapidjson::SizeType Index = 0; Index < Length; ++Index)
		{
			Ascii[Index] = static_cast<char>(Str[Index]);
		}
		errno = 0;
		char* ParseEnd = nullptr;
		const double Value = strtod_l(Ascii.c_str(), &ParseEnd, CLocale);
		if (ParseEnd != Ascii.c_str() + Ascii.size())
		{
			return false;
		}
		// Too large for a double; tiny numbers round to zero or a subnormal and are fine.
		if (std::isinf(Value))
		{
			return false;
		}
		OutNumber = Value;
		return true;
	}
}

// SAX handler: turns RapidJSON's events into reader tokens, carrying the member name of each value.
struct FJsonReaderTokenSink : public rapidjson::BaseReaderHandler<rapidjson::UTF16<char16_t>, FJsonReaderTokenSink>
{
	using FToken = TJsonReader<TCHAR>::FToken;

	FJsonReaderTokenSink(TArray<FToken>& InTokens, const FUtf16InputStream& InStream) : Tokens(InTokens), Stream(&InStream) {}

	TArray<FToken>& Tokens;
	const FUtf16InputStream* Stream;
	FString PendingIdentifier;
	FString Failure;

	FToken& Add(EJsonNotation Notation)
	{
		FToken& Token = Tokens.AddDefaulted_GetRef();
		Token.Notation = Notation;
		Token.Identifier = MoveTemp(PendingIdentifier);
		PendingIdentifier.Reset();
		return Token;
	}

	bool Null() { Add(EJsonNotation::Null); return true; }
	bool Bool(bool b) { Add(EJsonNotation::Boolean).bBoolValue = b; return true; }
	// RapidJSON has just read a number: its text is the run of number characters that ends at the stream position.
	// (Raw number reporting is not used: RapidJSON 1.1 garbles it for UTF-16 input.)
	bool Number()
	{
		const char16_t* End = Stream->Cur;
		const char16_t* Start = End;
		while (Start > Stream->Begin && IsNumberChar(Start[-1]))
		{
			--Start;
		}
		double Number = 0.0;
		if (!ParseJsonNumber(Start, static_cast<rapidjson::SizeType>(End - Start), Number))
		{
			Failure = TEXT("Number out of range.");
			return false;
		}
		FToken& Token = Add(EJsonNotation::Number);
		Token.NumberValue = Number;
		Token.StringValue = FString(static_cast<int32>(End - Start), Start);
		return true;
	}
	static bool IsNumberChar(char16_t C)
	{
		return (C >= u'0' && C <= u'9') || C == u'-' || C == u'+' || C == u'.' || C == u'e' || C == u'E';
	}
	bool Int(int) { return Number(); }
	bool Uint(unsigned) { return Number(); }
	bool Int64(int64_t) { return Number(); }
	bool Uint64(uint64_t) { return Number(); }
	bool Double(double) { return Number(); }
	bool String(const Ch* Str, rapidjson::SizeType Length, bool)
	{
		Add(EJsonNotation::String).StringValue = FString(static_cast<int32>(Length), Str);
		return true;
	}
	bool Key(const Ch* Str, rapidjson::SizeType Length, bool)
	{
		PendingIdentifier = FString(static_cast<int32>(Length), Str);
		return true;
	}
	// No depth limit, as in the engine; RapidJSON's iterative parsing keeps its own stack on the heap.
	bool StartObject() { Add(EJsonNotation::ObjectStart); return true; }
	bool EndObject(rapidjson::SizeType) { Tokens.AddDefaulted_GetRef().Notation = EJsonNotation::ObjectEnd; return true; }
	bool StartArray() { Add(EJsonNotation::ArrayStart); return true; }
	bool EndArray(rapidjson::SizeType) { Tokens.AddDefaulted_GetRef().Notation = EJsonNotation::ArrayEnd; return true; }
};

TJsonReader<TCHAR>::TJsonReader(FString InText)
	: Text(MoveTemp(InText))
{
}

TJsonReader<TCHAR>::~TJsonReader() = default;

void TJsonReader<TCHAR>::Parse()
{
	bParsed = true;
	const char16_t* Begin = *Text;
	const char16_t* End = Begin + Text.Len();
	// A byte order mark in front of the text is not part of the Json.
	const char16_t* Start = (Begin < End && *Begin == 0xFEFF) ? Begin + 1 : Begin;

	FUtf16InputStream Stream(Start, End);
	FJsonReaderTokenSink Sink(Tokens, Stream);
	rapidjson::GenericReader<rapidjson::UTF16<char16_t>, rapidjson::UTF16<char16_t>> Reader;
	constexpr unsigned Flags = rapidjson::kParseIterativeFlag;
	const rapidjson::ParseResult Result = Reader.Parse<Flags>(Stream, Sink);
	if (!Result.IsError())
	{
		return;
	}

	FString Reason = !Sink.Failure.IsEmpty() ? Sink.Failure : FString(rapidjson::GetParseError_En(Result.Code()));
	// Line and character of the error, counted in UTF-16 code units from 1.
	const int32 Offset = static_cast<int32>(Result.Offset()) + static_cast<int32>(Start - Begin);
	uint32 Line = 1;
	int32 LineStart = 0;
	for (int32 Index = 0; Index < Offset && Index < Text.Len(); ++Index)
	{
		if (Text[Index] == TCHAR('\n'))
		{
			++Line;
			LineStart = Index + 1;
		}
	}
	ErrorLine = Line;
	ErrorCharacter = static_cast<uint32>(Offset - LineStart + 1);
	ErrorMessage = FString::Printf(TEXT("%s Line: %u Ch: %u"), *Reason, ErrorLine, ErrorCharacter);

	FToken& ErrorToken = Tokens.AddDefaulted_GetRef();
	ErrorToken.Notation = EJsonNotation::Error;
}

const TJsonReader<TCHAR>::FToken* TJsonReader<TCHAR>::Current() const
{
	return (NextToken > 0 && NextToken <= Tokens.Num()) ? &Tokens[NextToken - 1] : nullptr;
}

bool TJsonReader<TCHAR>::ReadNext(EJsonNotation& Notation)
{
	if (!bParsed)
	{
		Parse();
	}
	if (NextToken >= Tokens.Num())
	{
		if (!ErrorMessage.IsEmpty())
		{
			Notation = EJsonNotation::Error;
		}
		return false;
	}
	const FToken& Token = Tokens[NextToken++];
	Notation = Token.Notation;
	return Token.Notation != EJsonNotation::Error;
}

bool TJsonReader<TCHAR>::SkipContainer(EJsonNotation StartNotation, EJsonNotation EndNotation)
{
	int32 Level = 1;
	EJsonNotation Notation;
	while (ReadNext(Notation))
	{
		if (Notation == StartNotation)
		{
			++Level;
		}
		else if (Notation == EndNotation && --Level == 0)
		{
			return true;
		}
	}
	return false;
}

bool TJsonReader<TCHAR>::SkipObject()
{
	const FToken* Token = Current();
	return Token && Token->Notation == EJsonNotation::ObjectStart && SkipContainer(EJsonNotation::ObjectStart, EJsonNotation::ObjectEnd);
}

bool TJsonReader<TCHAR>::SkipArray()
{
	const FToken* Token = Current();
	return Token && Token->Notation == EJsonNotation::ArrayStart && SkipContainer(EJsonNotation::ArrayStart, EJsonNotation::ArrayEnd);
}

const FString& TJsonReader<TCHAR>::GetIdentifier() const
{
	const FToken* Token = Current();
	return Token ? Token->Identifier : Empty;
}

const FString& TJsonReader<TCHAR>::GetValueAsString() const
{
	const FToken* Token = Current();
	return (Token && Token->Notation == EJsonNotation::String) ? Token->StringValue : Empty;
}

double TJsonReader<TCHAR>::GetValueAsNumber() const
{
	const FToken* Token = Current();
	return (Token && Token->Notation == EJsonNotation::Number) ? Token->NumberValue : 0.0;
}

const FString& TJsonReader<TCHAR>::GetValueAsNumberString() const
{
	const FToken* Token = Current();
	return (Token && Token->Notation == EJsonNotation::Number) ? Token->StringValue : Empty;
}

bool TJsonReader<TCHAR>::GetValueAsBoolean() const
{
	const FToken* Token = Current();
	return Token && Token->Notation == EJsonNotation::Boolean && Token->bBoolValue;
}

const FString& TJsonReader<TCHAR>::GetErrorMessage() const
{
	return ErrorMessage;
}

uint32 TJsonReader<TCHAR>::GetLineNumber() const
{
	return ErrorLine;
}

uint32 TJsonReader<TCHAR>::GetCharacterNumber() const
{
	return ErrorCharacter;
}
