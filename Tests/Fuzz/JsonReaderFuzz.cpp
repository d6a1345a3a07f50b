// Fuzzes the Json reader: any input nested no deeper than MaxNesting must either fail cleanly or give a tree that the
// writer writes back to text that reads again to an equal tree, in both print policies.
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace
{
	void Require(bool bCondition, const char* What)
	{
		if (!bCondition)
		{
			std::fprintf(stderr, "JsonReaderFuzz: %s\n", What);
			std::abort();
		}
	}

	template <class PrintPolicy>
	FString Write(const TSharedPtr<FJsonValue>& Value)
	{
		FString Out;
		TSharedRef<TJsonWriter<TCHAR, PrintPolicy>> Writer = TJsonWriterFactory<TCHAR, PrintPolicy>::Create(&Out);
		Require(FJsonSerializer::Serialize(Value, FString(), Writer), "the writer was left open");
		return Out;
	}

	// Reads Text, which must succeed, and checks that it gives a tree equal to Expected.
	void RequireRereads(const FString& Text, const TSharedPtr<FJsonValue>& Expected, FJsonSerializer::EFlags Flags)
	{
		TSharedPtr<FJsonValue> Reread;
		Require(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Reread, Flags), "written text does not read back");
		Require(FJsonValue::CompareEqual(*Expected, *Reread), "written text reads back to a different tree");
	}

	// The reader has no depth limit, as in the engine, and the tree it builds is read, written, compared and freed
	// recursively: a deep enough nesting runs out of stack by design. Such inputs are skipped, found by counting the
	// brackets outside strings; the reader accepts no string that this count would end elsewhere.
	constexpr int32 MaxNesting = 512;

	bool IsNestedDeeperThan(const FString& Text, int32 Bound)
	{
		int32 Depth = 0;
		bool bInString = false;
		bool bEscaped = false;
		for (const TCHAR Char : Text)
		{
			if (bInString)
			{
				if (bEscaped)
				{
					bEscaped = false;
				}
				else if (Char == TCHAR('\\'))
				{
					bEscaped = true;
				}
				else if (Char == TCHAR('"'))
				{
					bInString = false;
				}
			}
			else if (Char == TCHAR('"'))
			{
				bInString = true;
			}
			else if (Char == TCHAR('[') || Char == TCHAR('{'))
			{
				if (++Depth > Bound)
				{
					return true;
				}
			}
			else if (Char == TCHAR(']') || Char == TCHAR('}'))
			{
				--Depth;
			}
		}
		return false;
	}

	// Touches the accessors of every value; none may crash whatever the value holds.
	void VisitAccessors(const TSharedPtr<FJsonValue>& Value, int32 Budget)
	{
		if (!Value.IsValid() || Budget <= 0)
		{
			return;
		}
		double Double;
		int32 Int32;
		uint64 UInt64;
		bool bBool;
		FString String;
		Value->TryGetNumber(Double);
		Value->TryGetNumber(Int32);
		Value->TryGetNumber(UInt64);
		Value->TryGetBool(bBool);
		Value->TryGetString(String);
		const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
		if (Value->TryGetArray(Array))
		{
			for (const TSharedPtr<FJsonValue>& Element : *Array)
			{
				VisitAccessors(Element, Budget - 1);
			}
		}
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (Value->TryGetObject(Object) && Object->IsValid())
		{
			for (const auto& Pair : (*Object)->Values)
			{
				TArray<FString> Strings;
				(*Object)->TryGetStringArrayField(Pair.Key, Strings);
				Require((*Object)->HasField(Pair.Key.ToUpper()), "field lookup is not case-insensitive");
				VisitAccessors(Pair.Value, Budget - 1);
			}
		}
	}
}

// The first byte chooses how the rest is read: bit 0 selects UTF-16 code units (little-endian pairs) over UTF-8,
// bit 1 keeps numbers as text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size == 0)
	{
		return 0;
	}
	const uint8_t Mode = Data[0];
	++Data;
	--Size;

	FString Text;
	if (Mode & 1)
	{
		std::u16string Units;
		for (size_t Index = 0; Index + 1 < Size; Index += 2)
		{
			Units.push_back(static_cast<char16_t>(Data[Index] | (Data[Index + 1] << 8)));
		}
		Text = FString(std::move(Units));
	}
	else
	{
		Text = FromUtf8(reinterpret_cast<const char*>(Data), Size);
	}
	if (IsNestedDeeperThan(Text, MaxNesting))
	{
		return 0;
	}
	const FJsonSerializer::EFlags Flags = (Mode & 2) ? FJsonSerializer::EFlags::StoreNumbersAsStrings : FJsonSerializer::EFlags::None;

	// The pull interface on its own.
	{
		TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
		EJsonNotation Notation;
		int32 Depth = 0;
		while (Reader->ReadNext(Notation))
		{
			Depth += (Notation == EJsonNotation::ObjectStart || Notation == EJsonNotation::ArrayStart) ? 1 : 0;
			Depth -= (Notation == EJsonNotation::ObjectEnd || Notation == EJsonNotation::ArrayEnd) ? 1 : 0;
			Require(Depth >= 0 && Depth <= MaxNesting, "unbalanced or too deep tokens");
		}
	}

	TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
	TSharedPtr<FJsonValue> Value;
	if (!FJsonSerializer::Deserialize(Reader, Value, Flags))
	{
		Require(!Value.IsValid(), "a failed read produced a value");
		Require(!Reader->GetErrorMessage().IsEmpty(), "a failed read gave no error message");
		return 0;
	}
	Require(Value.IsValid(), "a successful read produced no value");

	VisitAccessors(Value, 64);
	RequireRereads(Write<TCondensedJsonPrintPolicy<TCHAR>>(Value), Value, Flags);
	RequireRereads(Write<TPrettyJsonPrintPolicy<TCHAR>>(Value), Value, Flags);
	const TSharedPtr<FJsonValue> Copy = FJsonValue::Duplicate(Value);
	Require(Copy.IsValid() && FJsonValue::CompareEqual(*Copy, *Value), "a duplicate differs from its original");
	return 0;
}
