// TJsonWriter and TJsonWriterFactory: write Json text into an archive (or, through TJsonStringWriter, an FString),
// token by token, in the engine's layout.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/StringView.h"
#include "Containers/UnrealString.h"
#include "Serialization/Archive.h"
#include "Templates/SharedPointer.h"
#include "Serialization/JsonTypes.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Misc/AssertionMacros.h"
#include <cstddef>

// Layout rules (the print policy supplies the whitespace; the condensed policy drops all of it):
// - An object member goes on its own line, indented one tab deeper than its object: "Name": Value.
// - An object or array written with an identifier inside an object: the object's brace goes on the next line at the
//   member's indent ("Name":\r\n\t{), the array's bracket stays on the member's line ("Name": [).
// - In an array, numbers, booleans and null follow "[" or another such value on the same line after a space
//   ([ 1, 2, true ]); strings, objects, arrays and raw values start a new line; "]" goes on a new line after a
//   string, object or array, after a space after a short value, and directly after "[" ([]).
// - "}" always goes on a new line, so an empty object is "{" line end "}".
// - Strings escape '"', '\\', \b \f \n \r \t, other control characters as \u00XX; everything else is written as is.
// Everything is written through the print policy (characters, string views, numbers), which serializes it into the
// archive as bytes; a string goes as its runs of plain characters and its escapes.
template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriter
{
public:
	// A writer into an archive the caller owns (and keeps alive while the writer writes).
	static TSharedRef<TJsonWriter> Create(FArchive* const Stream, int32 InitialIndentLevel = 0)
	{
		return MakeShareable(new TJsonWriter(Stream, InitialIndentLevel));
	}

	virtual ~TJsonWriter() = default;

	int32 GetIndentLevel() const { return IndentLevel; }
	bool CanWriteObjectStart() const { return CanWriteObjectWithoutIdentifier(); }
	// The innermost open container, or EJson::None at the top level.
	EJson GetCurrentElementType() const { return Stack.Num() > 0 ? Stack.Last() : EJson::None; }

	void WriteObjectStart()
	{
		if (!ensure(CanWriteObjectWithoutIdentifier()))
		{
			return;
		}
		WriteLineSeparator();
		OpenContainer(CharType('{'), EJson::Object, EJsonToken::CurlyOpen);
	}

	void WriteObjectStart(const FString& Identifier)
	{
		if (!ensure(GetCurrentElementType() == EJson::Object))
		{
			return;
		}
		WriteIdentifier(Identifier);
		PrintPolicy::WriteLineTerminator(Stream);
		PrintPolicy::WriteTabs(Stream, IndentLevel);
		OpenContainer(CharType('{'), EJson::Object, EJsonToken::CurlyOpen);
	}

	void WriteObjectEnd()
	{
		if (!ensure(GetCurrentElementType() == EJson::Object))
		{
			return;
		}
		PrintPolicy::WriteLineTerminator(Stream);
		--IndentLevel;
		PrintPolicy::WriteTabs(Stream, IndentLevel);
		PrintPolicy::WriteChar(Stream, CharType('}'));
		Stack.Pop();
		PreviousTokenWritten = EJsonToken::CurlyClose;
	}

	void WriteArrayStart()
	{
		if (!ensure(CanWriteValueWithoutIdentifier()))
		{
			return;
		}
		WriteLineSeparator();
		OpenContainer(CharType('['), EJson::Array, EJsonToken::SquareOpen);
	}

	void WriteArrayStart(const FString& Identifier)
	{
		if (!WriteMemberPrefix(Identifier))
		{
			return;
		}
		OpenContainer(CharType('['), EJson::Array, EJsonToken::SquareOpen);
	}

	void WriteArrayEnd()
	{
		if (!ensure(GetCurrentElementType() == EJson::Array))
		{
			return;
		}
		--IndentLevel;
		if (PreviousTokenWritten == EJsonToken::SquareClose || PreviousTokenWritten == EJsonToken::CurlyClose || PreviousTokenWritten == EJsonToken::String)
		{
			PrintPolicy::WriteLineTerminator(Stream);
			PrintPolicy::WriteTabs(Stream, IndentLevel);
		}
		else if (PreviousTokenWritten != EJsonToken::SquareOpen)
		{
			PrintPolicy::WriteSpace(Stream);
		}
		PrintPolicy::WriteChar(Stream, CharType(']'));
		Stack.Pop();
		PreviousTokenWritten = EJsonToken::SquareClose;
	}

	// A number, boolean or null (nullptr) as an array element or the top-level value.
	template <class FValue>
	void WriteValue(FValue Value)
	{
		if (!ensure(CanWriteValueWithoutIdentifier()))
		{
			return;
		}
		WriteShortValueSeparator();
		PreviousTokenWritten = WriteValueOnly(Value);
	}

	// A string as an array element or the top-level value; in an array it always starts a new line.
	void WriteValue(const FString& Value)
	{
		WriteStringElement(FStringView(Value));
	}
	void WriteValue(FStringView Value)
	{
		WriteStringElement(Value);
	}
	void WriteValue(const TCHAR* Value)
	{
		WriteStringElement(FStringView(Value));
	}

	// An object member.
	template <class FValue>
	void WriteValue(const FString& Identifier, FValue Value)
	{
		if (WriteMemberPrefix(Identifier))
		{
			PreviousTokenWritten = WriteValueOnly(Value);
		}
	}
	void WriteValue(const FString& Identifier, const TCHAR* Value)
	{
		WriteValue(Identifier, FStringView(Value));
	}

	// An object member holding an array of values.
	template <class ElementType>
	void WriteValue(const FString& Identifier, const TArray<ElementType>& Array)
	{
		WriteArrayStart(Identifier);
		for (const ElementType& Element : Array)
		{
			WriteValue(Element);
		}
		WriteArrayEnd();
	}

	void WriteNull(const FString& Identifier) { WriteValue(Identifier, nullptr); }
	void WriteNull() { WriteValue(nullptr); }

	// Text that is already Json, written unchanged.
	void WriteRawJSONValue(const FString& Identifier, const FString& Value)
	{
		if (WriteMemberPrefix(Identifier))
		{
			PrintPolicy::WriteString(Stream, Value);
			PreviousTokenWritten = EJsonToken::String;
		}
	}
	void WriteRawJSONValue(const FString& Value)
	{
		if (!ensure(CanWriteValueWithoutIdentifier()))
		{
			return;
		}
		WriteLineSeparator();
		PrintPolicy::WriteString(Stream, Value);
		PreviousTokenWritten = EJsonToken::String;
	}

	// Writes "Identifier": so that the next value, object or array written without an identifier follows it on the same line.
	void WriteIdentifierPrefix(const FString& Identifier)
	{
		if (WriteMemberPrefix(Identifier))
		{
			PreviousTokenWritten = EJsonToken::Identifier;
		}
	}

	// True when every object and array written has been closed.
	virtual bool Close()
	{
		return Stack.Num() == 0;
	}

	// The text of a Json string literal for Value, without the quotes.
	static FString EscapeJsonString(const FString& Value)
	{
		FStringArchive Archive;
		WriteEscaped(&Archive, FStringView(Value));
		return MoveTemp(Archive.Text);
	}

protected:
	friend class FJsonSerializer;

	// Appends the characters serialized into it to Text.
	class FStringArchive : public FArchive
	{
	public:
		FStringArchive() { SetIsSaving(true); }
		virtual void Serialize(void* Data, int64 Length) override
		{
			Text.Append(static_cast<const TCHAR*>(Data), static_cast<int32>(Length / static_cast<int64>(sizeof(TCHAR))));
		}
		FString Text;
	};

	TJsonWriter(FArchive* const InStream, int32 InitialIndentLevel)
		: Stream(InStream)
		, IndentLevel(InitialIndentLevel)
	{
	}

	bool CanWriteValueWithoutIdentifier() const
	{
		return Stack.Num() == 0 || Stack.Last() == EJson::Array || PreviousTokenWritten == EJsonToken::Identifier;
	}

	bool CanWriteObjectWithoutIdentifier() const
	{
		return CanWriteValueWithoutIdentifier();
	}

	void WriteCommaIfNeeded()
	{
		if (PreviousTokenWritten != EJsonToken::None && PreviousTokenWritten != EJsonToken::CurlyOpen
			&& PreviousTokenWritten != EJsonToken::SquareOpen && PreviousTokenWritten != EJsonToken::Identifier)
		{
			PrintPolicy::WriteChar(Stream, CharType(','));
		}
	}

	// Before a number, boolean or null outside an object member: a space after "[" or another short value, else a new line.
	void WriteShortValueSeparator()
	{
		WriteCommaIfNeeded();
		if (PreviousTokenWritten == EJsonToken::SquareOpen || EJsonToken_IsShortValue(PreviousTokenWritten))
		{
			PrintPolicy::WriteSpace(Stream);
		}
		else if (PreviousTokenWritten != EJsonToken::None && PreviousTokenWritten != EJsonToken::Identifier)
		{
			PrintPolicy::WriteLineTerminator(Stream);
			PrintPolicy::WriteTabs(Stream, IndentLevel);
		}
	}

	// Before a string, object, array or raw value outside an object member: a comma when needed and a new line,
	// except for the first token and right after an identifier prefix.
	void WriteLineSeparator()
	{
		WriteCommaIfNeeded();
		if (PreviousTokenWritten != EJsonToken::None && PreviousTokenWritten != EJsonToken::Identifier)
		{
			PrintPolicy::WriteLineTerminator(Stream);
			PrintPolicy::WriteTabs(Stream, IndentLevel);
		}
	}

	void WriteIdentifier(const FString& Identifier)
	{
		WriteCommaIfNeeded();
		PrintPolicy::WriteLineTerminator(Stream);
		PrintPolicy::WriteTabs(Stream, IndentLevel);
		WriteStringValue(Identifier);
		PrintPolicy::WriteChar(Stream, CharType(':'));
	}

	// "Identifier": and a space, for a member written on the identifier's line; false (and nothing written) outside an object.
	bool WriteMemberPrefix(const FString& Identifier)
	{
		if (!ensure(GetCurrentElementType() == EJson::Object))
		{
			return false;
		}
		WriteIdentifier(Identifier);
		PrintPolicy::WriteSpace(Stream);
		return true;
	}

	void OpenContainer(CharType Bracket, EJson Type, EJsonToken Token)
	{
		PrintPolicy::WriteChar(Stream, Bracket);
		++IndentLevel;
		Stack.Push(Type);
		PreviousTokenWritten = Token;
	}

	void WriteStringElement(FStringView Value)
	{
		if (!ensure(CanWriteValueWithoutIdentifier()))
		{
			return;
		}
		WriteLineSeparator();
		PreviousTokenWritten = WriteValueOnly(Value);
	}

	// Number text kept from the input (FJsonValueNumberString), placed exactly like a number value.
	void WriteNumberText(const FString* Identifier, const FString& Digits)
	{
		if (Identifier)
		{
			if (!WriteMemberPrefix(*Identifier))
			{
				return;
			}
		}
		else
		{
			if (!ensure(CanWriteValueWithoutIdentifier()))
			{
				return;
			}
			WriteShortValueSeparator();
		}
		PrintPolicy::WriteString(Stream, Digits);
		PreviousTokenWritten = EJsonToken::Number;
	}

	void WriteStringValue(FStringView String)
	{
		PrintPolicy::WriteChar(Stream, CharType('"'));
		WriteEscaped(Stream, String);
		PrintPolicy::WriteChar(Stream, CharType('"'));
	}

	// Writes the escaped text of String: each run of characters written as they are, then each escape.
	static void WriteEscaped(FArchive* Out, FStringView String)
	{
		static constexpr char Hex[] = "0123456789abcdef";
		const TCHAR* const Chars = String.GetData();
		const int32 Count = String.Len();
		int32 RunStart = 0;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const TCHAR Char = Chars[Index];
			if (Char >= TCHAR(0x20) && Char != TCHAR('"') && Char != TCHAR('\\'))
			{
				continue;
			}
			if (Index > RunStart)
			{
				PrintPolicy::WriteString(Out, FStringView(Chars + RunStart, Index - RunStart));
			}
			RunStart = Index + 1;
			switch (Char)
			{
			case TCHAR('\\'): PrintPolicy::WriteString(Out, TEXTVIEW("\\\\")); break;
			case TCHAR('"'): PrintPolicy::WriteString(Out, TEXTVIEW("\\\"")); break;
			case TCHAR('\b'): PrintPolicy::WriteString(Out, TEXTVIEW("\\b")); break;
			case TCHAR('\f'): PrintPolicy::WriteString(Out, TEXTVIEW("\\f")); break;
			case TCHAR('\n'): PrintPolicy::WriteString(Out, TEXTVIEW("\\n")); break;
			case TCHAR('\r'): PrintPolicy::WriteString(Out, TEXTVIEW("\\r")); break;
			case TCHAR('\t'): PrintPolicy::WriteString(Out, TEXTVIEW("\\t")); break;
			default:
			{
				const TCHAR Escape[6] = {TCHAR('\\'), TCHAR('u'), TCHAR('0'), TCHAR('0'), TCHAR(Hex[(Char >> 4) & 0xF]), TCHAR(Hex[Char & 0xF])};
				PrintPolicy::WriteString(Out, FStringView(Escape, 6));
				break;
			}
			}
		}
		if (Count > RunStart)
		{
			PrintPolicy::WriteString(Out, FStringView(Chars + RunStart, Count - RunStart));
		}
	}

	EJsonToken WriteValueOnly(bool Value)
	{
		PrintPolicy::WriteString(Stream, Value ? TEXTVIEW("true") : TEXTVIEW("false"));
		return Value ? EJsonToken::True : EJsonToken::False;
	}
	EJsonToken WriteValueOnly(float Value)
	{
		PrintPolicy::WriteFloat(Stream, Value);
		return EJsonToken::Number;
	}
	EJsonToken WriteValueOnly(double Value)
	{
		PrintPolicy::WriteDouble(Stream, Value);
		return EJsonToken::Number;
	}
	EJsonToken WriteValueOnly(int32 Value)
	{
		PrintPolicy::WriteString(Stream, FString::Printf(TEXT("%d"), Value));
		return EJsonToken::Number;
	}
	EJsonToken WriteValueOnly(int64 Value)
	{
		PrintPolicy::WriteString(Stream, FString::Printf(TEXT("%lld"), static_cast<long long>(Value)));
		return EJsonToken::Number;
	}
	EJsonToken WriteValueOnly(uint64 Value)
	{
		PrintPolicy::WriteString(Stream, FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Value)));
		return EJsonToken::Number;
	}
	// int64 is long here; on Windows it is long long, so both spellings have to work.
	EJsonToken WriteValueOnly(long long Value) { return WriteValueOnly(static_cast<int64>(Value)); }
	EJsonToken WriteValueOnly(unsigned long long Value) { return WriteValueOnly(static_cast<uint64>(Value)); }
	EJsonToken WriteValueOnly(std::nullptr_t)
	{
		PrintPolicy::WriteString(Stream, TEXTVIEW("null"));
		return EJsonToken::Null;
	}
	EJsonToken WriteValueOnly(const FString& Value)
	{
		WriteStringValue(FStringView(Value));
		return EJsonToken::String;
	}
	EJsonToken WriteValueOnly(FStringView Value)
	{
		WriteStringValue(Value);
		return EJsonToken::String;
	}
	EJsonToken WriteValueOnly(const TCHAR* Value)
	{
		WriteStringValue(FStringView(Value));
		return EJsonToken::String;
	}

	FArchive* const Stream;
	TArray<EJson> Stack;
	EJsonToken PreviousTokenWritten = EJsonToken::None;
	int32 IndentLevel;
};

// A writer whose text goes to an FString the caller owns: as in the engine, the text is collected as it is written and
// each Close() sets the string to the text written so far (its earlier content is replaced).
template <class PrintPolicy = TPrettyJsonPrintPolicy<TCHAR>>
class TJsonStringWriter : public TJsonWriter<TCHAR, PrintPolicy>
{
	using FTextArchive = typename TJsonWriter<TCHAR, PrintPolicy>::FStringArchive;

public:
	static TSharedRef<TJsonStringWriter> Create(FString* const InStream, int32 InitialIndent = 0)
	{
		return MakeShareable(new TJsonStringWriter(InStream, InitialIndent));
	}

	virtual ~TJsonStringWriter()
	{
		delete this->Stream;
	}

	virtual bool Close() override
	{
		const FString& Text = static_cast<FTextArchive*>(this->Stream)->Text;
		OutString->Reset(Text.Len());
		OutString->Append(Text);
		return TJsonWriter<TCHAR, PrintPolicy>::Close();
	}

protected:
	TJsonStringWriter(FString* const InOutString, int32 InitialIndent)
		: TJsonWriter<TCHAR, PrintPolicy>(new FTextArchive(), InitialIndent)
		, OutString(InOutString)
	{
	}

private:
	FString* OutString;
};

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriterFactory
{
public:
	static TSharedRef<TJsonWriter<CharType, PrintPolicy>> Create(FArchive* const Stream, int32 InitialIndent = 0)
	{
		return TJsonWriter<CharType, PrintPolicy>::Create(Stream, InitialIndent);
	}

	static TSharedRef<TJsonWriter<TCHAR, PrintPolicy>> Create(FString* const Stream, int32 InitialIndent = 0)
	{
		return TJsonStringWriter<PrintPolicy>::Create(Stream, InitialIndent);
	}
};
