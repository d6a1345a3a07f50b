// FJsonSerializer: builds FJsonObject/FJsonValue trees from a TJsonReader and writes them through a TJsonWriter.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonWriter.h"

class JSON_API FJsonSerializer
{
public:
	enum class EFlags
	{
		None = 0,
		// Numbers become FJsonValueNumberString holding their text, so that no digit is lost.
		StoreNumbersAsStrings = 1,
	};

	// Reading fails (returns false, leaves the output untouched) on invalid Json or when the top-level value is not of
	// the requested kind. A member name given twice keeps its first place and takes the last value.
	static bool Deserialize(TJsonReader<TCHAR>& Reader, TSharedPtr<FJsonObject>& OutObject, EFlags InOptions = EFlags::None);
	static bool Deserialize(TJsonReader<TCHAR>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray, EFlags InOptions = EFlags::None);
	static bool Deserialize(TJsonReader<TCHAR>& Reader, TSharedPtr<FJsonValue>& OutValue, EFlags InOptions = EFlags::None);

	static bool Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TSharedPtr<FJsonObject>& OutObject, EFlags InOptions = EFlags::None)
	{
		return Deserialize(*Reader, OutObject, InOptions);
	}
	static bool Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray, EFlags InOptions = EFlags::None)
	{
		return Deserialize(*Reader, OutArray, InOptions);
	}
	static bool Deserialize(const TSharedRef<TJsonReader<TCHAR>>& Reader, TSharedPtr<FJsonValue>& OutValue, EFlags InOptions = EFlags::None)
	{
		return Deserialize(*Reader, OutValue, InOptions);
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedRef<FJsonObject>& Object, TJsonWriter<CharType, PrintPolicy>& Writer, bool bCloseWriter = true)
	{
		WriteObject(*Object, nullptr, Writer);
		return bCloseWriter ? Writer.Close() : true;
	}
	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedRef<FJsonObject>& Object, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		return Serialize(Object, *Writer, bCloseWriter);
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, TJsonWriter<CharType, PrintPolicy>& Writer, bool bCloseWriter = true)
	{
		WriteArray(Array, nullptr, Writer);
		return bCloseWriter ? Writer.Close() : true;
	}
	template <class CharType, class PrintPolicy>
	static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		return Serialize(Array, *Writer, bCloseWriter);
	}

	// Writes one value. Inside an object the identifier is always written (even when empty); elsewhere an empty
	// identifier is left out and only the value is written.
	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, TJsonWriter<CharType, PrintPolicy>& Writer, bool bCloseWriter = true)
	{
		const bool bInObject = Writer.GetCurrentElementType() == EJson::Object;
		WriteValue(Value, (bInObject || !Identifier.IsEmpty()) ? &Identifier : nullptr, Writer);
		return bCloseWriter ? Writer.Close() : true;
	}
	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		return Serialize(Value, Identifier, *Writer, bCloseWriter);
	}

private:
	template <class CharType, class PrintPolicy>
	static void WriteObject(const FJsonObject& Object, const FString* Identifier, TJsonWriter<CharType, PrintPolicy>& Writer)
	{
		if (Identifier)
		{
			Writer.WriteObjectStart(*Identifier);
		}
		else
		{
			Writer.WriteObjectStart();
		}
		for (const auto& Pair : Object.Values)
		{
			WriteValue(Pair.Value, &Pair.Key, Writer);
		}
		Writer.WriteObjectEnd();
	}

	template <class CharType, class PrintPolicy>
	static void WriteArray(const TArray<TSharedPtr<FJsonValue>>& Array, const FString* Identifier, TJsonWriter<CharType, PrintPolicy>& Writer)
	{
		if (Identifier)
		{
			Writer.WriteArrayStart(*Identifier);
		}
		else
		{
			Writer.WriteArrayStart();
		}
		for (const TSharedPtr<FJsonValue>& Element : Array)
		{
			WriteValue(Element, nullptr, Writer);
		}
		Writer.WriteArrayEnd();
	}

	// A missing value (null pointer or EJson::None) is written as null.
	template <class CharType, class PrintPolicy>
	static void WriteValue(const TSharedPtr<FJsonValue>& Value, const FString* Identifier, TJsonWriter<CharType, PrintPolicy>& Writer)
	{
		const EJson Type = Value.IsValid() ? Value->Type : EJson::Null;
		switch (Type)
		{
		case EJson::String:
		{
			const FString String = Value->AsString();
			Identifier ? Writer.WriteValue(*Identifier, String) : Writer.WriteValue(String);
			break;
		}
		case EJson::Number:
		{
			FString Digits;
			if (Value->IsNumberString() && Value->TryGetString(Digits))
			{
				// Written back exactly as read; laid out like any other number.
				Writer.WriteNumberText(Identifier, Digits);
			}
			else
			{
				const double Number = Value->AsNumber();
				Identifier ? Writer.WriteValue(*Identifier, Number) : Writer.WriteValue(Number);
			}
			break;
		}
		case EJson::Boolean:
		{
			const bool bValue = Value->AsBool();
			Identifier ? Writer.WriteValue(*Identifier, bValue) : Writer.WriteValue(bValue);
			break;
		}
		case EJson::Array:
			WriteArray(Value->AsArray(), Identifier, Writer);
			break;
		case EJson::Object:
		{
			const TSharedPtr<FJsonObject>& Object = Value->AsObject();
			if (Object.IsValid())
			{
				WriteObject(*Object, Identifier, Writer);
			}
			else
			{
				Identifier ? Writer.WriteNull(*Identifier) : Writer.WriteNull();
			}
			break;
		}
		case EJson::None:
		case EJson::Null:
		default:
			Identifier ? Writer.WriteNull(*Identifier) : Writer.WriteNull();
			break;
		}
	}

};

inline FJsonSerializer::EFlags operator|(FJsonSerializer::EFlags A, FJsonSerializer::EFlags B)
{
	return static_cast<FJsonSerializer::EFlags>(static_cast<int32>(A) | static_cast<int32>(B));
}
