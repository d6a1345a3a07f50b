// FJsonSerializer::Deserialize: builds the value tree from the reader's tokens without recursion.
#include "Serialization/JsonSerializer.h"

namespace
{
	struct FOpenContainer
	{
		EJson Type = EJson::None;
		FString Identifier;
		TSharedPtr<FJsonObject> Object;
		TArray<TSharedPtr<FJsonValue>> Array;
	};

	// Reads the whole text into one value; false on any reader error.
	bool ReadRootValue(TJsonReader<TCHAR>& Reader, FJsonSerializer::EFlags InOptions, TSharedPtr<FJsonValue>& OutRoot)
	{
		const bool bNumbersAsStrings = (static_cast<int32>(InOptions) & static_cast<int32>(FJsonSerializer::EFlags::StoreNumbersAsStrings)) != 0;
		TArray<FOpenContainer> Stack;
		TSharedPtr<FJsonValue> Root;

		auto Attach = [&Stack, &Root](const FString& Identifier, TSharedPtr<FJsonValue> Value)
		{
			if (Stack.Num() == 0)
			{
				Root = MoveTemp(Value);
			}
			else if (Stack.Last().Type == EJson::Object)
			{
				// A repeated member name keeps its first place and takes the later value.
				Stack.Last().Object->SetField(Identifier, Value);
			}
			else
			{
				Stack.Last().Array.Add(MoveTemp(Value));
			}
		};

		EJsonNotation Notation;
		while (Reader.ReadNext(Notation))
		{
			switch (Notation)
			{
			case EJsonNotation::ObjectStart:
			case EJsonNotation::ArrayStart:
			{
				FOpenContainer& Container = Stack.AddDefaulted_GetRef();
				Container.Identifier = Reader.GetIdentifier();
				if (Notation == EJsonNotation::ObjectStart)
				{
					Container.Type = EJson::Object;
					Container.Object = MakeShared<FJsonObject>();
				}
				else
				{
					Container.Type = EJson::Array;
				}
				break;
			}
			case EJsonNotation::ObjectEnd:
			case EJsonNotation::ArrayEnd:
			{
				if (Stack.Num() == 0)
				{
					return false;
				}
				FOpenContainer Container = Stack.Pop();
				TSharedPtr<FJsonValue> Value = Container.Type == EJson::Object
					? TSharedPtr<FJsonValue>(MakeShared<FJsonValueObject>(MoveTemp(Container.Object)))
					: TSharedPtr<FJsonValue>(MakeShared<FJsonValueArray>(MoveTemp(Container.Array)));
				Attach(Container.Identifier, MoveTemp(Value));
				break;
			}
			case EJsonNotation::String:
				Attach(Reader.GetIdentifier(), MakeShared<FJsonValueString>(Reader.GetValueAsString()));
				break;
			case EJsonNotation::Number:
				if (bNumbersAsStrings)
				{
					Attach(Reader.GetIdentifier(), MakeShared<FJsonValueNumberString>(Reader.GetValueAsNumberString()));
				}
				else
				{
					Attach(Reader.GetIdentifier(), MakeShared<FJsonValueNumber>(Reader.GetValueAsNumber()));
				}
				break;
			case EJsonNotation::Boolean:
				Attach(Reader.GetIdentifier(), MakeShared<FJsonValueBoolean>(Reader.GetValueAsBoolean()));
				break;
			case EJsonNotation::Null:
				Attach(Reader.GetIdentifier(), MakeShared<FJsonValueNull>());
				break;
			case EJsonNotation::Error:
				return false;
			}
		}

		if (!Reader.GetErrorMessage().IsEmpty() || Stack.Num() != 0 || !Root.IsValid())
		{
			return false;
		}
		OutRoot = MoveTemp(Root);
		return true;
	}
}

bool FJsonSerializer::Deserialize(TJsonReader<TCHAR>& Reader, TSharedPtr<FJsonObject>& OutObject, EFlags InOptions)
{
	TSharedPtr<FJsonValue> Root;
	if (!ReadRootValue(Reader, InOptions, Root) || Root->Type != EJson::Object)
	{
		return false;
	}
	OutObject = Root->AsObject();
	return true;
}

bool FJsonSerializer::Deserialize(TJsonReader<TCHAR>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray, EFlags InOptions)
{
	TSharedPtr<FJsonValue> Root;
	if (!ReadRootValue(Reader, InOptions, Root) || Root->Type != EJson::Array)
	{
		return false;
	}
	OutArray = Root->AsArray();
	return true;
}

bool FJsonSerializer::Deserialize(TJsonReader<TCHAR>& Reader, TSharedPtr<FJsonValue>& OutValue, EFlags InOptions)
{
	return ReadRootValue(Reader, InOptions, OutValue);
}
