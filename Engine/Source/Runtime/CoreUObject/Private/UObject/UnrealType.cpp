// Property kinds: value operations, garbage collection references and the engine's text form of values.
#include "ObjectArrayPrivate.h"

#include "Misc/OutputDevice.h"
#include "Templates/Casts.h"
#include "UObject/UnrealType.h"
#include "UObject/Class.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace UE::CoreUObject::Private
{
	// Skips only space, tab, CR and LF, and passes a null pointer through unchanged.
	const TCHAR* SkipWhitespace(const TCHAR* Buffer)
	{
		while (Buffer && (*Buffer == TEXT(' ') || *Buffer == TEXT('\t') || *Buffer == TEXT('\r') || *Buffer == TEXT('\n')))
		{
			++Buffer;
		}
		return Buffer;
	}

	// A token is a run of letters, digits, '_', '-', '+' and any character at or above 0x80;
	// bDottedNames also admits '.', ':' and '/'. Returns null, with OutToken empty, when no
	// character qualifies. Example: "  Foo.Bar," with bDottedNames gives Foo.Bar and points at the
	// ','.
	const TCHAR* ReadToken(const TCHAR* Buffer, FString& OutToken, bool bDottedNames)
	{
		OutToken.Empty();
		Buffer = SkipWhitespace(Buffer);
		const TCHAR* Start = Buffer;
		while (*Buffer && (FChar::IsAlnum(*Buffer) || *Buffer == TEXT('_') || *Buffer == TEXT('-') || *Buffer == TEXT('+') || *Buffer >= 0x80 ||
			(bDottedNames && (*Buffer == TEXT('.') || *Buffer == TEXT(':') || *Buffer == TEXT('/')))))
		{
			++Buffer;
		}
		if (Buffer == Start)
		{
			return nullptr;
		}
		OutToken = FString(static_cast<int32>(Buffer - Start), Start);
		return Buffer;
	}

	const TCHAR* ReadQuotedString(const TCHAR* Buffer, FString& OutString)
	{
		OutString.Empty();
		// The opening quote must be the current character, because leading whitespace is not
		// skipped here.
		if (*Buffer != TEXT('"'))
		{
			return nullptr;
		}
		++Buffer;
		while (*Buffer && *Buffer != TEXT('"'))
		{
			if (*Buffer == TEXT('\\') && Buffer[1])
			{
				++Buffer;
				switch (*Buffer)
				{
				case TEXT('n'): OutString.AppendChar(TEXT('\n')); break;
				case TEXT('r'): OutString.AppendChar(TEXT('\r')); break;
				case TEXT('t'): OutString.AppendChar(TEXT('\t')); break;
				default: OutString.AppendChar(*Buffer); break;
				}
				++Buffer;
				continue;
			}
			OutString.AppendChar(*Buffer++);
		}
		// Without a closing quote the read fails with null. On success the result points just past
		// the closing quote.
		if (*Buffer != TEXT('"'))
		{
			return nullptr;
		}
		return Buffer + 1;
	}

	// Returns a pointer to the ',' or ')' that ends the current value at depth zero, or to the end
	// of the text, stepping over nested parentheses and whole quoted strings. Example: (1,2),3
	// stops at the second ','. An unterminated quoted string consumes the rest of the text.
	const TCHAR* SkipValue(const TCHAR* Buffer)
	{
		int32 Depth = 0;
		while (*Buffer)
		{
			if (*Buffer == TEXT('"'))
			{
				FString Ignored;
				const TCHAR* After = ReadQuotedString(Buffer, Ignored);
				if (!After)
				{
					while (*Buffer)
					{
						++Buffer;
					}
					return Buffer;
				}
				Buffer = After;
				continue;
			}
			if (*Buffer == TEXT('('))
			{
				++Depth;
			}
			else if (*Buffer == TEXT(')'))
			{
				if (Depth == 0)
				{
					return Buffer;
				}
				--Depth;
			}
			else if (*Buffer == TEXT(',') && Depth == 0)
			{
				return Buffer;
			}
			++Buffer;
		}
		return Buffer;
	}

	FString QuoteString(const FString& Value)
	{
		// Wraps the value in double quotes and escapes backslash, both quote kinds, newline, CR
		// and tab, which is the set ReadQuotedString decodes.
		FString Result(TEXT("\""));
		for (int32 Index = 0; Index < Value.Len(); ++Index)
		{
			const TCHAR C = Value[Index];
			switch (C)
			{
			case TEXT('\\'): Result += TEXT("\\\\"); break;
			case TEXT('"'): Result += TEXT("\\\""); break;
			case TEXT('\''): Result += TEXT("\\'"); break;
			case TEXT('\n'): Result += TEXT("\\n"); break;
			case TEXT('\r'): Result += TEXT("\\r"); break;
			case TEXT('\t'): Result += TEXT("\\t"); break;
			default: Result.AppendChar(C); break;
			}
		}
		Result += TEXT("\"");
		return Result;
	}

	FString FormatNumber(int64 Value)
	{
		return FString(std::to_string(Value).c_str());
	}

	FString FormatNumber(uint64 Value)
	{
		return FString(std::to_string(Value).c_str());
	}

	FString FormatNumber(double Value)
	{
		char Buffer[512];
		// %f always writes six decimals, so 1.5 becomes 1.500000; this is why ParseInteger accepts
		// a fractional tail. The largest double printed with %f is a little over 300 characters,
		// which fits the buffer.
		std::snprintf(Buffer, sizeof(Buffer), "%f", Value);
		return FString(Buffer);
	}

	const TCHAR* ParseInteger(const TCHAR* Buffer, int64& OutValue, bool& bOutNegative, uint64& OutUnsigned)
	{
		Buffer = SkipWhitespace(Buffer);
		bOutNegative = false;
		// At most one sign is read, and digits must follow it directly or the parse fails.
		if (*Buffer == TEXT('+') || *Buffer == TEXT('-'))
		{
			bOutNegative = *Buffer == TEXT('-');
			++Buffer;
		}
		// The magnitude saturates: past 64 bits the text reads as the end of the range, as the C library's readers do.
		uint64 Value = 0;
		bool bOverflow = false;
		const auto Accumulate = [&Value, &bOverflow](uint64 Base, uint64 Digit)
		{
			// Before each step, the check Value > (MAX - Digit) / Base catches overflow of Value *
			// Base + Digit. Once it trips, Value stays MAX_uint64. Example: 18446744073709551616
			// saturates to 18446744073709551615.
			if (Value > (MAX_uint64 - Digit) / Base)
			{
				bOverflow = true;
				Value = MAX_uint64;
			}
			else if (!bOverflow)
			{
				Value = Value * Base + Digit;
			}
		};
		const TCHAR* DigitsStart = Buffer;
		bool bHex = false;
		// Hex needs a hex digit after 0x; otherwise 0x reads as the number 0 and stops at the 'x'.
		if (Buffer[0] == TEXT('0') && (Buffer[1] == TEXT('x') || Buffer[1] == TEXT('X')) && FChar::IsHexDigit(Buffer[2]))
		{
			bHex = true;
			Buffer += 2;
			while (FChar::IsHexDigit(*Buffer))
			{
				const TCHAR C = *Buffer++;
				Accumulate(16, FChar::IsDigit(C) ? static_cast<uint64>(C - TEXT('0')) : static_cast<uint64>(FChar::ToLower(C) - TEXT('a') + 10));
			}
		}
		else
		{
			while (FChar::IsDigit(*Buffer))
			{
				Accumulate(10, static_cast<uint64>(*Buffer++ - TEXT('0')));
			}
			// Text with no digits at all, as in "-" or "abc", fails.
			if (Buffer == DigitsStart)
			{
				return nullptr;
			}
			// "1.000000" read into an integer keeps the whole part.
			if (*Buffer == TEXT('.'))
			{
				++Buffer;
				while (FChar::IsDigit(*Buffer))
				{
					++Buffer;
				}
			}
		}
		// Unsigned as Strtoui64 reads it: past the range the largest value, a minus sign wraps around.
		OutUnsigned = bOverflow ? MAX_uint64 : (bOutNegative ? 0 - Value : Value);
		if (bHex)
		{
			// A hexadecimal text gives the bit pattern.
			OutValue = static_cast<int64>(OutUnsigned);
		}
		else if (bOutNegative)
		{
			// Signed as Atoi64 reads it: clamped to the range, without negating the smallest value.
			OutValue = Value > static_cast<uint64>(MAX_int64) ? MIN_int64 : -static_cast<int64>(Value);
		}
		else
		{
			// Positive decimal values above MAX_int64 clamp to MAX_int64, while OutUnsigned keeps
			// the full magnitude.
			OutValue = Value > static_cast<uint64>(MAX_int64) ? MAX_int64 : static_cast<int64>(Value);
		}
		return Buffer;
	}

	const TCHAR* ParseFloat(const TCHAR* Buffer, double& OutValue)
	{
		Buffer = SkipWhitespace(Buffer);
		// The accepted characters are copied into a narrow string, so strtod sees exactly the
		// accepted text and nothing beyond it.
		std::string Text;
		const TCHAR* Cursor = Buffer;
		if (*Cursor == TEXT('+') || *Cursor == TEXT('-'))
		{
			Text += static_cast<char>(*Cursor++);
		}
		bool bDigits = false;
		while (FChar::IsDigit(*Cursor))
		{
			Text += static_cast<char>(*Cursor++);
			bDigits = true;
		}
		if (*Cursor == TEXT('.'))
		{
			Text += static_cast<char>(*Cursor++);
			while (FChar::IsDigit(*Cursor))
			{
				Text += static_cast<char>(*Cursor++);
				bDigits = true;
			}
		}
		// At least one digit before or after the point is needed, so "." and "-" fail.
		if (!bDigits)
		{
			return nullptr;
		}
		// The exponent is taken only when a digit follows the 'e', optionally after a sign; in
		// 1.5e the 'e' is left unread.
		if ((*Cursor == TEXT('e') || *Cursor == TEXT('E')) && (FChar::IsDigit(Cursor[1]) || ((Cursor[1] == TEXT('-') || Cursor[1] == TEXT('+')) && FChar::IsDigit(Cursor[2]))))
		{
			Text += static_cast<char>(*Cursor++);
			if (*Cursor == TEXT('-') || *Cursor == TEXT('+'))
			{
				Text += static_cast<char>(*Cursor++);
			}
			while (FChar::IsDigit(*Cursor))
			{
				Text += static_cast<char>(*Cursor++);
			}
		}
		// A trailing f or F suffix is consumed but not passed to strtod. Example: -2.5e3f reads as
		// -2500, with the cursor after the f.
		if (*Cursor == TEXT('f') || *Cursor == TEXT('F'))
		{
			++Cursor;
		}
		OutValue = std::strtod(Text.c_str(), nullptr);
		return Cursor;
	}

	namespace
	{
		void ReportImportError(FOutputDevice* ErrorText, const FString& Message)
		{
			// A null ErrorText drops the message.
			if (ErrorText)
			{
				ErrorText->Log(*Message);
			}
		}
	}
}

using namespace UE::CoreUObject::Private;

// FProperty

FFieldClass* FProperty::StaticClass()
{
	// Each kind gets one function-local FFieldClass, built on its first call. Every kind defined
	// by the macro below chains to its Super's class, so each such type must declare Super.
	static FFieldClass Class(TEXT("Property"), FField::StaticClass());
	return &Class;
}

#define UE_DEFINE_FIELD_CLASS(TClass, Name) \
	FFieldClass* TClass::StaticClass() \
	{ \
		static FFieldClass Class(TEXT(Name), TClass::Super::StaticClass()); \
		return &Class; \
	}

UE_DEFINE_FIELD_CLASS(FNumericProperty, "NumericProperty")
UE_DEFINE_FIELD_CLASS(FInt8Property, "Int8Property")
UE_DEFINE_FIELD_CLASS(FInt16Property, "Int16Property")
UE_DEFINE_FIELD_CLASS(FIntProperty, "IntProperty")
UE_DEFINE_FIELD_CLASS(FInt64Property, "Int64Property")
UE_DEFINE_FIELD_CLASS(FUInt16Property, "UInt16Property")
UE_DEFINE_FIELD_CLASS(FUInt32Property, "UInt32Property")
UE_DEFINE_FIELD_CLASS(FUInt64Property, "UInt64Property")
UE_DEFINE_FIELD_CLASS(FFloatProperty, "FloatProperty")
UE_DEFINE_FIELD_CLASS(FDoubleProperty, "DoubleProperty")
UE_DEFINE_FIELD_CLASS(FByteProperty, "ByteProperty")
UE_DEFINE_FIELD_CLASS(FBoolProperty, "BoolProperty")
UE_DEFINE_FIELD_CLASS(FStrProperty, "StrProperty")
UE_DEFINE_FIELD_CLASS(FNameProperty, "NameProperty")
UE_DEFINE_FIELD_CLASS(FTextProperty, "TextProperty")
UE_DEFINE_FIELD_CLASS(FEnumProperty, "EnumProperty")
UE_DEFINE_FIELD_CLASS(FStructProperty, "StructProperty")
UE_DEFINE_FIELD_CLASS(FObjectPropertyBase, "ObjectPropertyBase")
UE_DEFINE_FIELD_CLASS(FObjectProperty, "ObjectProperty")
UE_DEFINE_FIELD_CLASS(FWeakObjectProperty, "WeakObjectProperty")
UE_DEFINE_FIELD_CLASS(FClassProperty, "ClassProperty")
UE_DEFINE_FIELD_CLASS(FArrayProperty, "ArrayProperty")
UE_DEFINE_FIELD_CLASS(FMapProperty, "MapProperty")
UE_DEFINE_FIELD_CLASS(FSetProperty, "SetProperty")
UE_DEFINE_FIELD_CLASS(FDelegateProperty, "DelegateProperty")
UE_DEFINE_FIELD_CLASS(FMulticastDelegateProperty, "MulticastDelegateProperty")
UE_DEFINE_FIELD_CLASS(FMulticastInlineDelegateProperty, "MulticastInlineDelegateProperty")

FProperty::FProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags)
	: FField(InOwner, InName, InObjectFlags), PropertyFlags(InFlags), Offset_Internal(InOffset)
{
	// Members of a struct, class or function join it here; an inner property of a container is handed to its owner
	// with AddCppProperty once it is fully constructed.
	if (UObject* OwnerObject = InOwner.ToUObject())
	{
		// Only struct owners take the property here; other UObject owners and non-object owners do
		// not.
		if (UStruct* OwnerStruct = Cast<UStruct>(OwnerObject))
		{
			OwnerStruct->AddCppProperty(this);
		}
	}
}

void FProperty::AddCppProperty(FProperty* Property)
{
	// Kinds without inner properties only log this call; the container and enum kinds override it.
	UE_LOG(LogProperty, Error, TEXT("Property %s cannot hold inner property %s"), *GetName(), *Property->GetName());
}

bool FProperty::SameType(const FProperty* Other) const
{
	// Two properties match only with the same field class and the same C++ type text, so
	// TArray<int32> and TArray<float> differ.
	return Other && GetClass() == Other->GetClass() && GetCPPType() == Other->GetCPPType();
}

void FProperty::InitializeValue(void* Dest) const
{
	// Covers all ArrayDim elements of a fixed array, stepping ElementSize bytes each time.
	// ClearValue and CopySingleValue act on one element only.
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		InitializeValueInternal(static_cast<uint8*>(Dest) + static_cast<SIZE_T>(Index) * ElementSize);
	}
}

void FProperty::DestroyValue(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		DestroyValueInternal(static_cast<uint8*>(Dest) + static_cast<SIZE_T>(Index) * ElementSize);
	}
}

void FProperty::ClearValue(void* Data) const
{
	// Destroying and then re-initialising leaves the element in its default state.
	DestroyValueInternal(Data);
	InitializeValueInternal(Data);
}

void FProperty::CopySingleValue(void* Dest, const void* Src) const
{
	if (Dest != Src)
	{
		CopyValueInternal(Dest, Src);
	}
}

void FProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	// Copying onto itself is skipped.
	if (Dest == Src)
	{
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CopyValueInternal(static_cast<uint8*>(Dest) + static_cast<SIZE_T>(Index) * ElementSize, static_cast<const uint8*>(Src) + static_cast<SIZE_T>(Index) * ElementSize);
	}
}

bool FProperty::Identical_InContainer(const void* A, const void* B, int32 ArrayIndex, uint32 PortFlags) const
{
	// A null B stays null, and each kind then compares with its own default: false, the empty
	// string, None, a null object, zero or an empty container.
	return Identical(ContainerPtrToValuePtr<void>(A, ArrayIndex), B ? ContainerPtrToValuePtr<void>(B, ArrayIndex) : nullptr, PortFlags);
}

bool FProperty::ShouldPort(uint32 PortFlags) const
{
	// Transient properties are ported only with PPF_IncludeTransient, and deprecated ones never.
	if (HasAnyPropertyFlags(CPF_Transient) && (PortFlags & PPF_IncludeTransient) == 0)
	{
		return false;
	}
	return !HasAnyPropertyFlags(CPF_Deprecated);
}

void FProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ExportText_Internal(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

void FProperty::ExportTextItem_InContainer(FString& ValueStr, const void* Container, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ExportText_Internal(ValueStr, ContainerPtrToValuePtr<void>(Container), DefaultValue, Parent, PortFlags, ExportRootScope);
}

bool FProperty::ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Returns false and writes nothing when the value equals the delta, which is how delta export
	// leaves out defaults. Without a delta the value is always written.
	if (Delta && Identical(Data, Delta, PortFlags))
	{
		return false;
	}
	ExportTextItem_Direct(ValueStr, Data, Delta, Parent, PortFlags, ExportRootScope);
	return true;
}

bool FProperty::ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Index selects the same element of a fixed array in both the data and the delta.
	return ExportText_Direct(ValueStr, ContainerPtrToValuePtr<void>(Data, Index), Delta ? ContainerPtrToValuePtr<void>(Delta, Index) : nullptr, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FProperty::ImportText_Direct(const TCHAR* Buffer, void* PropertyPtr, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	// Import returns the position after the consumed text, or null on failure. Null input fails at
	// once.
	if (!Buffer || !PropertyPtr)
	{
		return nullptr;
	}
	return ImportText_Internal(Buffer, PropertyPtr, PortFlags, OwnerObject, ErrorText);
}

const TCHAR* FProperty::ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	if (!Container)
	{
		return nullptr;
	}
	// A null container fails; otherwise the value is found at this property's offset.
	return ImportText_Direct(Buffer, ContainerPtrToValuePtr<void>(Container), OwnerObject, PortFlags, ErrorText);
}

// FByteProperty

FString FByteProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	// Example: an enum-backed byte prints as TEnumAsByte<EFoo>, and a plain byte as uint8.
	return Enum ? FString::Printf(TEXT("TEnumAsByte<%s>"), *Enum->CppType) : FString(TEXT("uint8"));
}

void FByteProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const uint8 Value = GetPropertyValue(PropertyValue);
	// Known enum values print as names and anything else as a number, so an unnamed value of 200
	// exports as 200.
	if (Enum && Enum->GetIndexByValue(Value) != INDEX_NONE)
	{
		ValueStr += Enum->GetNameStringByValue(Value);
		return;
	}
	ValueStr += FormatNumber(static_cast<int64>(Value));
}

const TCHAR* FByteProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (Enum)
	{
		FString Token;
		const TCHAR* After = ReadToken(Buffer, Token, true);
		// A token that does not start with a digit or '-' is treated as an enumerator name. Dotted
		// or qualified names are read whole and passed to the enum's lookup. Numbers fall through
		// to the plain numeric import.
		if (After && !FChar::IsDigit(Token[0]) && Token[0] != TEXT('-'))
		{
			const int64 Value = Enum->GetValueByNameString(Token);
			if (Value == INDEX_NONE)
			{
				ReportImportError(ErrorText, FString::Printf(TEXT("%s is not a value of %s"), *Token, *Enum->GetName()));
				return nullptr;
			}
			// The enum value is narrowed to a byte.
			SetPropertyValue(Data, static_cast<uint8>(Value));
			return After;
		}
	}
	return TProperty_Numeric<uint8>::ImportText_Internal(Buffer, Data, PortFlags, OwnerObject, ErrorText);
}

// FBoolProperty

FBoolProperty::FBoolProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags)
	: FProperty(InOwner, InName, InObjectFlags, InOffset, InFlags)
{
	// Size and alignment are those of bool.
	ElementSize = sizeof(bool);
	Alignment = alignof(bool);
}

bool FBoolProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// A null B compares against false.
	return GetPropertyValue(A) == (B ? GetPropertyValue(B) : false);
}

void FBoolProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetPropertyValue(PropertyValue) ? TEXT("True") : TEXT("False");
}

const TCHAR* FBoolProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Token;
	// A bare token is tried first and then a quoted string, so True and "True" both work.
	const TCHAR* After = ReadToken(Buffer, Token);
	if (!After)
	{
		FString Quoted;
		After = ReadQuotedString(SkipWhitespace(Buffer), Quoted);
		Token = Quoted;
	}
	if (!After)
	{
		return nullptr;
	}
	// Matching ignores case: yes, ON and 1 give true, while no, off and 0 give false. Anything
	// else, such as -1, fails.
	static const TCHAR* const TrueWords[] = { TEXT("True"), TEXT("Yes"), TEXT("On"), TEXT("1") };
	static const TCHAR* const FalseWords[] = { TEXT("False"), TEXT("No"), TEXT("Off"), TEXT("0") };
	for (const TCHAR* Word : TrueWords)
	{
		if (Token.Equals(Word, ESearchCase::IgnoreCase))
		{
			SetPropertyValue(Data, true);
			return After;
		}
	}
	for (const TCHAR* Word : FalseWords)
	{
		if (Token.Equals(Word, ESearchCase::IgnoreCase))
		{
			SetPropertyValue(Data, false);
			return After;
		}
	}
	ReportImportError(ErrorText, FString::Printf(TEXT("'%s' is not a bool"), *Token));
	return nullptr;
}

// FStrProperty

bool FStrProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// The comparison is case-sensitive, and a null B compares with the empty string.
	return GetPropertyValue(A).Equals(B ? GetPropertyValue(B) : FString(), ESearchCase::CaseSensitive);
}

void FStrProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Only delimited values, as inside containers and structs, are quoted and escaped, so a string
	// holding ',' or ')' survives in a list.
	if ((PortFlags & PPF_Delimited) != 0)
	{
		ValueStr += QuoteString(GetPropertyValue(PropertyValue));
	}
	else
	{
		ValueStr += GetPropertyValue(PropertyValue);
	}
}

namespace
{
	// A string value: quoted, or (inside structs and containers) everything up to the next ',' or ')'; outside them
	// the whole remaining text.
	const TCHAR* ImportStringValue(const TCHAR* Buffer, int32 PortFlags, FString& Out)
	{
		// Without PPF_Delimited, the whole rest of the buffer is the value and the result points
		// at its end.
		if ((PortFlags & PPF_Delimited) == 0)
		{
			Out = Buffer;
			return Buffer + Out.Len();
		}
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer == TEXT('"'))
		{
			return ReadQuotedString(Buffer, Out);
		}
		const TCHAR* End = Buffer;
		// Unquoted delimited text stops at ',' or ')' and loses trailing whitespace, so it cannot
		// contain those characters. Example: "  hello world ,x" gives hello world and points at
		// the ','.
		while (*End && *End != TEXT(',') && *End != TEXT(')'))
		{
			++End;
		}
		Out = FString(static_cast<int32>(End - Buffer), Buffer).TrimEnd();
		return End;
	}
}

const TCHAR* FStrProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Value;
	const TCHAR* After = ImportStringValue(Buffer, PortFlags, Value);
	if (!After)
	{
		// Only an unterminated quoted string fails here.
		ReportImportError(ErrorText, TEXT("unterminated string"));
		return nullptr;
	}
	SetPropertyValue(Data, Value);
	return After;
}

// FNameProperty

bool FNameProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetPropertyValue(A) == (B ? GetPropertyValue(B) : FName());
}

void FNameProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FName& Value = GetPropertyValue(PropertyValue);
	// A None name exports as the literal None, quoted when delimited.
	const FString Text = Value.IsNone() ? FString(TEXT("None")) : Value.ToString();
	ValueStr += (PortFlags & PPF_Delimited) != 0 ? QuoteString(Text) : Text;
}

const TCHAR* FNameProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Value;
	const TCHAR* After = ImportStringValue(Buffer, PortFlags, Value);
	if (!After)
	{
		return nullptr;
	}
	// Empty text and None both import as the None name, so export and import round-trip.
	SetPropertyValue(Data, Value.IsEmpty() || Value == TEXT("None") ? FName() : FName(*Value));
	return After;
}

// FTextProperty

bool FTextProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const FText& TextA = GetPropertyValue(A);
	const FText TextB = B ? GetPropertyValue(B) : FText();
	// Two texts are equal when they are identical or when their display strings match
	// case-sensitively, so texts with different keys but the same string compare equal.
	return TextA.IdenticalTo(TextB) || TextA.ToString().Equals(TextB.ToString(), ESearchCase::CaseSensitive);
}

void FTextProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FText& Text = GetPropertyValue(PropertyValue);
	// Localized text with a key prints as NSLOCTEXT(namespace, key, string). Culture-invariant or
	// keyless text prints as INVTEXT(string).
	if (!Text.GetKey().IsEmpty() && !Text.IsCultureInvariant())
	{
		ValueStr += FString::Printf(TEXT("NSLOCTEXT(%s, %s, %s)"), *QuoteString(Text.GetNamespace()), *QuoteString(Text.GetKey()), *QuoteString(Text.ToString()));
	}
	else
	{
		ValueStr += TEXT("INVTEXT(") + QuoteString(Text.ToString()) + TEXT(")");
	}
}

const TCHAR* FTextProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = SkipWhitespace(Buffer);
	// Parses a parenthesised, comma-separated list of quoted strings. Any unquoted argument or a
	// missing ')' fails, and empty parentheses give no arguments.
	auto ReadArguments = [](const TCHAR* Start, TArray<FString>& Out) -> const TCHAR*
	{
		const TCHAR* At = SkipWhitespace(Start);
		if (*At != TEXT('('))
		{
			return nullptr;
		}
		At = SkipWhitespace(At + 1);
		while (*At != TEXT(')'))
		{
			FString Argument;
			At = ReadQuotedString(At, Argument);
			if (!At)
			{
				return nullptr;
			}
			Out.Add(Argument);
			At = SkipWhitespace(At);
			if (*At == TEXT(','))
			{
				At = SkipWhitespace(At + 1);
			}
			else if (*At != TEXT(')'))
			{
				return nullptr;
			}
		}
		return At + 1;
	};
	struct FMacro
	{
		const TCHAR* Name;
		int32 NumArguments;
	};
	const FMacro Macros[] = { { TEXT("NSLOCTEXT"), 3 }, { TEXT("LOCTEXT"), 2 }, { TEXT("INVTEXT"), 1 } };
	for (const FMacro& Macro : Macros)
	{
		const int32 NameLength = FCString::Strlen(Macro.Name);
		// A macro name must match case-sensitively and be followed, after optional whitespace, by
		// '(', so LOCTEXTX( is not a macro.
		if (FCString::Strncmp(Cursor, Macro.Name, NameLength) == 0 && SkipWhitespace(Cursor + NameLength)[0] == TEXT('('))
		{
			TArray<FString> Arguments;
			const TCHAR* After = ReadArguments(Cursor + NameLength, Arguments);
			// The argument count must match exactly. Example: NSLOCTEXT("Menu", "Play", "Play
			// Game") has namespace Menu, key Play and string Play Game.
			if (!After || Arguments.Num() != Macro.NumArguments)
			{
				ReportImportError(ErrorText, FString::Printf(TEXT("malformed %s"), Macro.Name));
				return nullptr;
			}
			if (Macro.NumArguments == 3)
			{
				SetPropertyValue(Data, FText::AsLocalizable_Advanced(*Arguments[0], *Arguments[1], *Arguments[2]));
			}
			else if (Macro.NumArguments == 2)
			{
				// LOCTEXT has no namespace argument, so the namespace is empty.
				SetPropertyValue(Data, FText::AsLocalizable_Advanced(TEXT(""), *Arguments[0], *Arguments[1]));
			}
			else
			{
				SetPropertyValue(Data, FText::AsCultureInvariant(Arguments[0]));
			}
			return After;
		}
	}
	FString Value;
	// Anything that is not a macro is read as a plain string from the original buffer and becomes
	// text built from that string.
	const TCHAR* After = ImportStringValue(Buffer, PortFlags, Value);
	if (!After)
	{
		return nullptr;
	}
	SetPropertyValue(Data, FText::FromString(Value));
	return After;
}

// FEnumProperty

FEnumProperty::FEnumProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UEnum* InEnum)
	: FProperty(InOwner, InName, InObjectFlags, InOffset, InFlags), Enum(InEnum)
{
}

FEnumProperty::~FEnumProperty()
{
	// The enum property owns its underlying number property.
	delete UnderlyingProp;
}

void FEnumProperty::AddCppProperty(FProperty* Property)
{
	// Only a number property is accepted, and any other is deleted, so ownership passes here
	// either way. The enum takes its size and alignment from the underlying property.
	UnderlyingProp = CastField<FNumericProperty>(Property);
	if (!UnderlyingProp)
	{
		UE_LOG(LogProperty, Error, TEXT("Enum property %s needs a number property, not %s"), *GetName(), Property ? *Property->GetName() : TEXT("None"));
		delete Property;
		return;
	}
	ElementSize = UnderlyingProp->ElementSize;
	Alignment = UnderlyingProp->GetMinAlignment();
}

FString FEnumProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return Enum ? Enum->CppType : FString(TEXT("uint8"));
}

bool FEnumProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const int64 ValueA = UnderlyingProp->GetSignedIntPropertyValue(A);
	// Values are compared as signed integers of the underlying property, and a null B counts as 0.
	const int64 ValueB = B ? UnderlyingProp->GetSignedIntPropertyValue(B) : 0;
	return ValueA == ValueB;
}

uint32 FEnumProperty::GetValueTypeHash(const void* Src) const
{
	// Hashing, initialization and copying all go through the underlying number property.
	return UnderlyingProp->GetValueTypeHash(Src);
}

void FEnumProperty::InitializeValueInternal(void* Dest) const
{
	UnderlyingProp->InitializeValue(Dest);
}

void FEnumProperty::CopyValueInternal(void* Dest, const void* Src) const
{
	UnderlyingProp->CopySingleValue(Dest, Src);
}

void FEnumProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const int64 Value = UnderlyingProp->GetSignedIntPropertyValue(PropertyValue);
	// Known values print as enumerator names, and others as signed numbers.
	if (Enum && Enum->GetIndexByValue(Value) != INDEX_NONE)
	{
		ValueStr += Enum->GetNameStringByValue(Value);
		return;
	}
	ValueStr += FormatNumber(Value);
}

const TCHAR* FEnumProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Token;
	const TCHAR* After = ReadToken(Buffer, Token, true);
	if (!After)
	{
		return nullptr;
	}
	// Names go through the index lookup and then GetValueByIndex; an unknown name fails.
	if (Enum && !FChar::IsDigit(Token[0]) && Token[0] != TEXT('-'))
	{
		const int32 Index = Enum->GetIndexByNameString(Token);
		if (Index == INDEX_NONE)
		{
			ReportImportError(ErrorText, FString::Printf(TEXT("%s is not a value of %s"), *Token, *Enum->GetName()));
			return nullptr;
		}
		UnderlyingProp->SetIntPropertyValue(Data, Enum->GetValueByIndex(Index));
		return After;
	}
	int64 Value = 0;
	uint64 Unsigned = 0;
	bool bNegative = false;
	// Numbers are parsed again from the original buffer with ParseInteger and stored from its
	// signed result. Example: 1.5 is first read as a dotted token starting with a digit, then
	// parsed as the integer 1.
	After = ParseInteger(Buffer, Value, bNegative, Unsigned);
	if (!After)
	{
		return nullptr;
	}
	UnderlyingProp->SetIntPropertyValue(Data, Value);
	return After;
}

// FStructProperty

FStructProperty::FStructProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UScriptStruct* InStruct)
	: FProperty(InOwner, InName, InObjectFlags, InOffset, InFlags), Struct(InStruct)
{
	// Without a struct, the size and alignment keep their defaults.
	if (Struct)
	{
		ElementSize = Struct->GetPropertiesSize();
		Alignment = Struct->GetMinAlignment();
	}
}

FString FStructProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return Struct ? Struct->GetStructCPPName() : FString(TEXT("FStruct"));
}

bool FStructProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	if (!B)
	{
		// Compare with a default-constructed value.
		TArray<uint8> Default;
		// A buffer Alignment bytes larger is rounded up by hand. Example: data at an address
		// ending in 3 with Alignment 8 starts 5 bytes in. Alignment is a divisor here, so it must
		// be at least 1. The default value is destroyed after the comparison.
		Default.SetNum(ElementSize + Alignment);
		void* Aligned = Default.GetData() + (Alignment - reinterpret_cast<UPTRINT>(Default.GetData()) % Alignment) % Alignment;
		Struct->InitializeStruct(Aligned);
		const bool bResult = Struct->CompareScriptStruct(A, Aligned, PortFlags);
		Struct->DestroyStruct(Aligned);
		return bResult;
	}
	return Struct->CompareScriptStruct(A, B, PortFlags);
}

void FStructProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const
{
	TArray<FProperty*> Properties;
	// Each member that can hold references reports them itself, with its value located relative to
	// this struct value.
	CollectProperties(Struct, true, Properties);
	for (FProperty* Property : Properties)
	{
		if (Property->ContainsObjectReference())
		{
			Property->AddReferencedObjects(Property->ContainerPtrToValuePtr<void>(Value), Collector, Referencer);
		}
	}
}

bool FStructProperty::ContainsObjectReference() const
{
	if (!Struct)
	{
		return false;
	}
	TArray<FProperty*> Properties;
	CollectProperties(Struct, true, Properties);
	for (FProperty* Property : Properties)
	{
		// A struct cannot hold itself by value, so this ends.
		if (Property->ContainsObjectReference())
		{
			return true;
		}
	}
	return false;
}

void FStructProperty::InitializeValueInternal(void* Dest) const
{
	Struct->InitializeStruct(Dest);
}

void FStructProperty::DestroyValueInternal(void* Dest) const
{
	Struct->DestroyStruct(Dest);
}

void FStructProperty::CopyValueInternal(void* Dest, const void* Src) const
{
	Struct->CopyScriptStruct(Dest, Src);
}

void FStructProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	UScriptStruct::ICppStructOps* Ops = Struct->GetCppStructOps();
	// A native exporter, when present, is used only if it returns true; otherwise the generic
	// reflected export runs.
	if (Ops && Ops->HasExportTextItem() && Ops->ExportTextItem(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope))
	{
		return;
	}
	Struct->ExportText(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FStructProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	UScriptStruct::ICppStructOps* Ops = Struct->GetCppStructOps();
	if (Ops && Ops->HasImportTextItem())
	{
		const TCHAR* Cursor = SkipWhitespace(Buffer);
		// Text starting with '(' always goes to the generic import. Other text is offered to the
		// native importer first, and the generic import runs when that declines.
		if (*Cursor != TEXT('(') && Ops->ImportTextItem(Cursor, Data, PortFlags, OwnerObject, ErrorText))
		{
			return Cursor;
		}
	}
	const TCHAR* After = Struct->ImportText(Buffer, Data, OwnerObject, PortFlags, ErrorText);
	if (!After)
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("malformed %s value"), *Struct->GetName()));
	}
	return After;
}

// Object references

FObjectPropertyBase::FObjectPropertyBase(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InClass)
	: FProperty(InOwner, InName, InObjectFlags, InOffset, InFlags), PropertyClass(InClass)
{
}

bool FObjectPropertyBase::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// Compares pointer identity; a null B compares with null.
	return GetObjectPropertyValue(A) == (B ? GetObjectPropertyValue(B) : nullptr);
}

bool FObjectPropertyBase::AllowObject(const UObject* Object) const
{
	// Null is always allowed, and a property without PropertyClass allows any object.
	return !Object || !PropertyClass || Object->IsA(PropertyClass);
}

FString FObjectPropertyBase::GetExportPath(const UObject* Object)
{
	if (!Object)
	{
		return FString(TEXT("None"));
	}
	// Writes ClassPath'ObjectPath', a form that NormalizeObjectPath strips again on import. Null
	// exports as None.
	return FString::Printf(TEXT("%s'%s'"), *Object->GetClass()->GetPathName(), *Object->GetPathName());
}

void FObjectPropertyBase::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetExportPath(GetObjectPropertyValue(PropertyValue));
}

const TCHAR* FObjectPropertyBase::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = SkipWhitespace(Buffer);
	FString Path;
	const TCHAR* After = nullptr;
	if (*Cursor == TEXT('"'))
	{
		After = ReadQuotedString(Cursor, Path);
	}
	else
	{
		// Class'Path' or a bare path, up to a delimiter.
		const TCHAR* End = Cursor;
		bool bInQuote = false;
		// Single quotes toggle a mode in which ',', ')', space and tab belong to the path, so
		// Foo'/Game/A B.A B' is read whole.
		while (*End && (bInQuote || (*End != TEXT(',') && *End != TEXT(')') && *End != TEXT(' ') && *End != TEXT('\t'))))
		{
			if (*End == TEXT('\''))
			{
				bInQuote = !bInQuote;
			}
			++End;
		}
		if (End != Cursor)
		{
			Path = FString(static_cast<int32>(End - Cursor), Cursor);
			After = End;
		}
	}
	if (!After)
	{
		return nullptr;
	}
	// Empty text, or None in any case, clears the reference.
	if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		SetObjectPropertyValue(Data, nullptr);
		return After;
	}
	UObject* Found = StaticFindObject(PropertyClass, nullptr, *Path);
	// Weak references only find objects that are already present; other references also try to
	// load.
	if (!Found && !IsA<FWeakObjectProperty>())
	{
		Found = StaticLoadObject(PropertyClass, nullptr, *Path, nullptr, LOAD_NoWarn);
	}
	// A missing object only logs a warning and clears the value. The import still succeeds, so
	// later values are read.
	if (!Found)
	{
		UE_LOG(LogProperty, Warning, TEXT("%s: object '%s' not found"), *GetName(), *Path);
		SetObjectPropertyValue(Data, nullptr);
		return After;
	}
	// The class filter on the lookups already rejects wrong classes. This check matters for
	// stricter kinds, such as class references with a meta class.
	if (!AllowObject(Found))
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("%s cannot hold %s"), *GetName(), *Found->GetFullName()));
		return nullptr;
	}
	SetObjectPropertyValue(Data, Found);
	return After;
}

FString FObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	const FString ClassName = PropertyClass ? FString(PropertyClass->GetPrefixCPP()) + PropertyClass->GetName() : FString(TEXT("UObject"));
	// Example: a wrapped property of class Foo with prefix U prints TObjectPtr<UFoo>, and an
	// unwrapped one prints UFoo*.
	return HasAnyPropertyFlags(CPF_UObjectWrapper) ? FString::Printf(TEXT("TObjectPtr<%s>"), *ClassName) : ClassName + TEXT("*");
}

void FObjectProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const
{
	// The collector receives the pointer slot itself, along with the referencer and this property.
	Collector.AddReferencedObject(*static_cast<TObjectPtr<UObject>*>(Value), Referencer, this);
}

FString FWeakObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	const FString ClassName = PropertyClass ? FString(PropertyClass->GetPrefixCPP()) + PropertyClass->GetName() : FString(TEXT("UObject"));
	return FString::Printf(TEXT("TWeakObjectPtr<%s>"), *ClassName);
}

// PropertyClass is always UClass; MetaClass narrows which classes may be held.
FClassProperty::FClassProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InMetaClass)
	: FObjectProperty(InOwner, InName, InObjectFlags, InOffset, InFlags, UClass::StaticClass()), MetaClass(InMetaClass)
{
}

FString FClassProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (HasAnyPropertyFlags(CPF_UObjectWrapper) && MetaClass)
	{
		return FString::Printf(TEXT("TSubclassOf<%s%s>"), MetaClass->GetPrefixCPP(), *MetaClass->GetName());
	}
	return FString(TEXT("UClass*"));
}

bool FClassProperty::AllowObject(const UObject* Object) const
{
	if (!Object)
	{
		return true;
	}
	const UClass* Class = Cast<UClass>(const_cast<UObject*>(Object));
	// Only a UClass that derives from MetaClass is allowed, or any UClass when MetaClass is null.
	return Class && (!MetaClass || Class->IsChildOf(MetaClass));
}

// Containers

FArrayProperty::FArrayProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const FScriptArrayOps& InOps)
	: TPropertyWithValueOps(InOwner, InName, InObjectFlags, InOffset, InFlags, InOps)
{
}

FArrayProperty::~FArrayProperty()
{
	// The array owns its inner property.
	delete Inner;
}

void FArrayProperty::AddCppProperty(FProperty* Property)
{
	Inner = Property;
}

FString FArrayProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	// An unset inner property prints as ?.
	return FString::Printf(TEXT("TArray<%s>"), Inner ? *Inner->GetCPPType() : TEXT("?"));
}

bool FArrayProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptArrayHelper HelperA(this, A);
	if (!B)
	{
		// A null B equals only an empty array. Otherwise the sizes must match and the elements are
		// compared in order.
		return HelperA.Num() == 0;
	}
	FScriptArrayHelper HelperB(this, B);
	if (HelperA.Num() != HelperB.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < HelperA.Num(); ++Index)
	{
		if (!Inner->Identical(HelperA.GetRawPtr(Index), HelperB.GetRawPtr(Index), PortFlags))
		{
			return false;
		}
	}
	return true;
}

void FArrayProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const
{
	FScriptArrayHelper Helper(this, Value);
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		Inner->AddReferencedObjects(Helper.GetRawPtr(Index), Collector, Referencer);
	}
}

void FArrayProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptArrayHelper Helper(this, PropertyValue);
	ValueStr += TEXT("(");
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		if (Index > 0)
		{
			ValueStr += TEXT(",");
		}
		// Elements are written delimited, for example (1,2,3) or ("a","b,c").
		Inner->ExportTextItem_Direct(ValueStr, Helper.GetRawPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

const TCHAR* FArrayProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = SkipWhitespace(Buffer);
	if (*Cursor != TEXT('('))
	{
		ReportImportError(ErrorText, TEXT("an array value starts with '('"));
		return nullptr;
	}
	FScriptArrayHelper Helper(this, Data);
	// Existing elements are dropped before reading. On failure the array keeps what was read,
	// including the slot added for the failing element.
	Helper.EmptyValues();
	Cursor = SkipWhitespace(Cursor + 1);
	while (*Cursor != TEXT(')'))
	{
		const int32 Index = Helper.AddValue();
		Cursor = Inner->ImportText_Direct(Cursor, Helper.GetRawPtr(Index), OwnerObject, PortFlags | PPF_Delimited, ErrorText);
		if (!Cursor)
		{
			return nullptr;
		}
		Cursor = SkipWhitespace(Cursor);
		// A trailing comma before ')' is accepted, as in (1,2,).
		if (*Cursor == TEXT(','))
		{
			Cursor = SkipWhitespace(Cursor + 1);
		}
		else if (*Cursor != TEXT(')'))
		{
			ReportImportError(ErrorText, TEXT("expected ',' or ')' in an array value"));
			return nullptr;
		}
	}
	return Cursor + 1;
}

namespace
{
	// Aligned scratch storage for one value of a property.
	class FTempValue
	{
	public:
		// Owns aligned scratch storage for one value. Alignment is at least 8 and size at least 1,
		// so zero-size properties still get a block. The value is initialised on construction and
		// destroyed together with the block.
		explicit FTempValue(const FProperty* InProperty)
			: Property(InProperty)
		{
			const SIZE_T Alignment = static_cast<SIZE_T>(InProperty->GetMinAlignment() < 8 ? 8 : InProperty->GetMinAlignment());
			Memory = ::operator new(static_cast<SIZE_T>(InProperty->ElementSize > 0 ? InProperty->ElementSize : 1), std::align_val_t(Alignment));
			AlignmentUsed = Alignment;
			Property->InitializeValue(Memory);
		}
		~FTempValue()
		{
			Property->DestroyValue(Memory);
			::operator delete(Memory, std::align_val_t(AlignmentUsed));
		}
		// Copying is disabled because the object owns its block.
		FTempValue(const FTempValue&) = delete;
		FTempValue& operator=(const FTempValue&) = delete;
		void* Get() const { return Memory; }

	private:
		const FProperty* Property;
		void* Memory = nullptr;
		SIZE_T AlignmentUsed = 8;
	};
}

FMapProperty::FMapProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const FScriptMapOps& InOps)
	: TPropertyWithValueOps(InOwner, InName, InObjectFlags, InOffset, InFlags, InOps)
{
}

FMapProperty::~FMapProperty()
{
	delete KeyProp;
	delete ValueProp;
}

void FMapProperty::AddCppProperty(FProperty* Property)
{
	// The first inner property added becomes the key, and every later one the value.
	if (!KeyProp)
	{
		KeyProp = Property;
	}
	else
	{
		ValueProp = Property;
	}
}

FString FMapProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString::Printf(TEXT("TMap<%s, %s>"), KeyProp ? *KeyProp->GetCPPType() : TEXT("?"), ValueProp ? *ValueProp->GetCPPType() : TEXT("?"));
}

bool FMapProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptMapHelper HelperA(this, A);
	if (!B)
	{
		return HelperA.Num() == 0;
	}
	FScriptMapHelper HelperB(this, B);
	if (HelperA.Num() != HelperB.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < HelperA.Num(); ++Index)
	{
		// The counts are compared first; then each key of A is found in B by hash and the values
		// are compared, so key order does not matter.
		uint8* OtherValue = HelperB.FindValueFromHash(HelperA.GetKeyPtr(Index));
		if (!OtherValue || !ValueProp->Identical(HelperA.GetValuePtr(Index), OtherValue, PortFlags))
		{
			return false;
		}
	}
	return true;
}

void FMapProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const
{
	FScriptMapHelper Helper(this, Value);
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		if (KeyProp->ContainsObjectReference())
		{
			// Keys are kept alive but not cleared in place (that would break the map's hashing).
			FTempValue KeyCopy(KeyProp);
			KeyProp->CopySingleValue(KeyCopy.Get(), Helper.GetKeyPtr(Index));
			KeyProp->AddReferencedObjects(KeyCopy.Get(), Collector, Referencer);
		}
		if (ValueProp->ContainsObjectReference())
		{
			// Values are reported in place.
			ValueProp->AddReferencedObjects(Helper.GetValuePtr(Index), Collector, Referencer);
		}
	}
}

void FMapProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptMapHelper Helper(this, PropertyValue);
	ValueStr += TEXT("(");
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		if (Index > 0)
		{
			ValueStr += TEXT(",");
		}
		ValueStr += TEXT("(");
		// Each entry is written as (key, value) inside the outer parentheses, for example (("a",
		// 1),("b", 2)).
		KeyProp->ExportTextItem_Direct(ValueStr, Helper.GetKeyPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
		ValueStr += TEXT(", ");
		ValueProp->ExportTextItem_Direct(ValueStr, Helper.GetValuePtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
		ValueStr += TEXT(")");
	}
	ValueStr += TEXT(")");
}

const TCHAR* FMapProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = SkipWhitespace(Buffer);
	if (*Cursor != TEXT('('))
	{
		ReportImportError(ErrorText, TEXT("a map value starts with '('"));
		return nullptr;
	}
	FScriptMapHelper Helper(this, Data);
	// The map is emptied first. Each entry is read into temporary key and value storage and added
	// only once its closing ')' is seen.
	Helper.EmptyValues();
	Cursor = SkipWhitespace(Cursor + 1);
	while (*Cursor != TEXT(')'))
	{
		if (*Cursor != TEXT('('))
		{
			ReportImportError(ErrorText, TEXT("a map entry starts with '('"));
			return nullptr;
		}
		FTempValue Key(KeyProp);
		FTempValue Value(ValueProp);
		Cursor = KeyProp->ImportText_Direct(SkipWhitespace(Cursor + 1), Key.Get(), OwnerObject, PortFlags | PPF_Delimited, ErrorText);
		if (!Cursor)
		{
			return nullptr;
		}
		Cursor = SkipWhitespace(Cursor);
		if (*Cursor != TEXT(','))
		{
			ReportImportError(ErrorText, TEXT("expected ',' between a map key and its value"));
			return nullptr;
		}
		Cursor = ValueProp->ImportText_Direct(SkipWhitespace(Cursor + 1), Value.Get(), OwnerObject, PortFlags | PPF_Delimited, ErrorText);
		if (!Cursor)
		{
			return nullptr;
		}
		Cursor = SkipWhitespace(Cursor);
		if (*Cursor != TEXT(')'))
		{
			ReportImportError(ErrorText, TEXT("expected ')' after a map entry"));
			return nullptr;
		}
		// AddPair receives the parsed key and value, and the temporaries are destroyed at the end
		// of each iteration.
		Helper.AddPair(Key.Get(), Value.Get());
		Cursor = SkipWhitespace(Cursor + 1);
		if (*Cursor == TEXT(','))
		{
			Cursor = SkipWhitespace(Cursor + 1);
		}
		else if (*Cursor != TEXT(')'))
		{
			ReportImportError(ErrorText, TEXT("expected ',' or ')' in a map value"));
			return nullptr;
		}
	}
	return Cursor + 1;
}

FSetProperty::FSetProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const FScriptSetOps& InOps)
	: TPropertyWithValueOps(InOwner, InName, InObjectFlags, InOffset, InFlags, InOps)
{
}

FSetProperty::~FSetProperty()
{
	delete ElementProp;
}

void FSetProperty::AddCppProperty(FProperty* Property)
{
	ElementProp = Property;
}

FString FSetProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString::Printf(TEXT("TSet<%s>"), ElementProp ? *ElementProp->GetCPPType() : TEXT("?"));
}

bool FSetProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptSetHelper HelperA(this, A);
	if (!B)
	{
		return HelperA.Num() == 0;
	}
	FScriptSetHelper HelperB(this, B);
	if (HelperA.Num() != HelperB.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < HelperA.Num(); ++Index)
	{
		// The counts are compared first; then every element of A must be contained in B, so order
		// does not matter.
		if (!HelperB.Contains(HelperA.GetElementPtr(Index)))
		{
			return false;
		}
	}
	return true;
}

void FSetProperty::AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const
{
	FScriptSetHelper Helper(this, Value);
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		// Each element is copied into scratch storage and reported from the copy, so the hashed
		// element in the set is not changed in place.
		FTempValue Copy(ElementProp);
		ElementProp->CopySingleValue(Copy.Get(), Helper.GetElementPtr(Index));
		ElementProp->AddReferencedObjects(Copy.Get(), Collector, Referencer);
	}
}

void FSetProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptSetHelper Helper(this, PropertyValue);
	ValueStr += TEXT("(");
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		if (Index > 0)
		{
			ValueStr += TEXT(",");
		}
		ElementProp->ExportTextItem_Direct(ValueStr, Helper.GetElementPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

const TCHAR* FSetProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = SkipWhitespace(Buffer);
	if (*Cursor != TEXT('('))
	{
		ReportImportError(ErrorText, TEXT("a set value starts with '('"));
		return nullptr;
	}
	FScriptSetHelper Helper(this, Data);
	// The set is emptied first. Each element is read into temporary storage and then added, and a
	// trailing comma before ')' is accepted.
	Helper.EmptyElements();
	Cursor = SkipWhitespace(Cursor + 1);
	while (*Cursor != TEXT(')'))
	{
		FTempValue Element(ElementProp);
		Cursor = ElementProp->ImportText_Direct(Cursor, Element.Get(), OwnerObject, PortFlags | PPF_Delimited, ErrorText);
		if (!Cursor)
		{
			return nullptr;
		}
		Helper.AddElement(Element.Get());
		Cursor = SkipWhitespace(Cursor);
		if (*Cursor == TEXT(','))
		{
			Cursor = SkipWhitespace(Cursor + 1);
		}
		else if (*Cursor != TEXT(')'))
		{
			ReportImportError(ErrorText, TEXT("expected ',' or ')' in a set value"));
			return nullptr;
		}
	}
	return Cursor + 1;
}

// Delegates

FDelegateProperty::FDelegateProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps)
	: TPropertyWithValueOps(InOwner, InName, InObjectFlags, InOffset, InFlags, InOps)
{
}

bool FDelegateProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	// With a B and an Equals operation, Equals decides. Otherwise the two addresses are compared,
	// so a null B is equal only to a null A.
	return B && Ops->Equals ? Ops->Equals(A, B) : A == B;
}

FMulticastDelegateProperty::FMulticastDelegateProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const FPropertyValueOps& InOps)
	: TPropertyWithValueOps(InOwner, InName, InObjectFlags, InOffset, InFlags, InOps)
{
}

bool FMulticastDelegateProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return B && Ops->Equals ? Ops->Equals(A, B) : A == B;
}
