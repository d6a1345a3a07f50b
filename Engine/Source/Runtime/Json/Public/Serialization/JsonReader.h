// TJsonReader and TJsonReaderFactory: read Json text token by token (objects, arrays, values with their identifiers).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"
#include "Serialization/JsonTypes.h"

// Only TCHAR (UTF-16) text is read.
template <class CharType = TCHAR>
class TJsonReader;

// Reads one Json value (usually an object or an array) from UTF-16 text. The whole text must be that one value,
// optionally surrounded by whitespace; anything after it is an error. Strings keep every code unit, including
// surrogate pairs. As in the engine, objects and arrays may nest to any depth (the values FJsonSerializer builds
// free their children recursively, so a very deep document can exhaust the stack there). The reader follows
// RFC 8259: no comments, no trailing commas, no unescaped control characters in strings, no NaN or Infinity.
template <>
class JSON_API TJsonReader<TCHAR>
{
public:
	explicit TJsonReader(FString InText);
	virtual ~TJsonReader();

	// The next token; false at the end of the text, or with EJsonNotation::Error when the text is not valid Json.
	bool ReadNext(EJsonNotation& Notation);

	// After ObjectStart/ArrayStart: skips to the matching end.
	bool SkipObject();
	bool SkipArray();

	// The member name of the current token inside an object; empty inside arrays and at the top level.
	const FString& GetIdentifier() const;
	const FString& GetValueAsString() const;
	double GetValueAsNumber() const;
	// The number exactly as written in the text.
	const FString& GetValueAsNumberString() const;
	bool GetValueAsBoolean() const;

	// "<reason> Line: <n> Ch: <n>" once ReadNext has reported an error; empty otherwise.
	const FString& GetErrorMessage() const;
	// Where the error was found (1-based line and character).
	uint32 GetLineNumber() const;
	uint32 GetCharacterNumber() const;

private:
	struct FToken
	{
		EJsonNotation Notation = EJsonNotation::Null;
		FString Identifier;
		FString StringValue;
		double NumberValue = 0.0;
		bool bBoolValue = false;
	};

	void Parse();
	bool SkipContainer(EJsonNotation StartNotation, EJsonNotation EndNotation);
	const FToken* Current() const;

	FString Text;
	TArray<FToken> Tokens;
	int32 NextToken = 0;
	bool bParsed = false;
	FString ErrorMessage;
	uint32 ErrorLine = 0;
	uint32 ErrorCharacter = 0;
	FString Empty;

	friend struct FJsonReaderTokenSink;
};

template <class CharType = TCHAR>
class TJsonReaderFactory
{
public:
	static TSharedRef<TJsonReader<TCHAR>> Create(const FString& JsonString)
	{
		return MakeShared<TJsonReader<TCHAR>>(JsonString);
	}
	static TSharedRef<TJsonReader<TCHAR>> Create(FString&& JsonString)
	{
		return MakeShared<TJsonReader<TCHAR>>(MoveTemp(JsonString));
	}
};
