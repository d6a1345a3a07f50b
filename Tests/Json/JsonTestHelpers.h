// Small builders for Json value trees and text helpers shared by the Json tests.
#pragma once

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include <initializer_list>
#include <utility>

namespace JsonTest
{
	using FValuePtr = TSharedPtr<FJsonValue>;

	inline FValuePtr Str(const FString& Value) { return MakeShared<FJsonValueString>(Value); }
	inline FValuePtr Num(double Value) { return MakeShared<FJsonValueNumber>(Value); }
	inline FValuePtr Bool(bool bValue) { return MakeShared<FJsonValueBoolean>(bValue); }
	inline FValuePtr Null() { return MakeShared<FJsonValueNull>(); }
	inline FValuePtr Arr(std::initializer_list<FValuePtr> Elements)
	{
		TArray<FValuePtr> Array;
		for (const FValuePtr& Element : Elements)
		{
			Array.Add(Element);
		}
		return MakeShared<FJsonValueArray>(Array);
	}
	inline TSharedRef<FJsonObject> MakeObject(std::initializer_list<std::pair<const TCHAR*, FValuePtr>> Fields)
	{
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		for (const auto& Field : Fields)
		{
			Object->SetField(Field.first, Field.second);
		}
		return Object;
	}
	inline FValuePtr Obj(std::initializer_list<std::pair<const TCHAR*, FValuePtr>> Fields)
	{
		return MakeShared<FJsonValueObject>(MakeObject(Fields));
	}

	// Writes a top-level value with the pretty (engine default) policy.
	inline FString WritePretty(const FValuePtr& Value)
	{
		FString Out;
		TSharedRef<TJsonWriter<>> Writer = TJsonWriterFactory<>::Create(&Out);
		FJsonSerializer::Serialize(Value, FString(), Writer);
		return Out;
	}

	inline FString WriteCondensed(const FValuePtr& Value)
	{
		FString Out;
		TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
		FJsonSerializer::Serialize(Value, FString(), Writer);
		return Out;
	}

	inline TSharedPtr<FJsonValue> ReadValue(const FString& Text, FJsonSerializer::EFlags Flags = FJsonSerializer::EFlags::None)
	{
		TSharedPtr<FJsonValue> Value;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Value, Flags);
		return Value;
	}

	inline TSharedPtr<FJsonObject> ReadObject(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object);
		return Object;
	}

	// Field names of an object in iteration order.
	inline TArray<FString> FieldNames(const FJsonObject& Object)
	{
		TArray<FString> Names;
		for (const auto& Pair : Object.Values)
		{
			Names.Add(Pair.Key);
		}
		return Names;
	}
}
