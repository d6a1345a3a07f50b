// Reading numbers and string arrays of service replies for the records' JSON constructors.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"

namespace Z9JsonRead
{
	/** Truncates toward zero; values outside the 32-bit range saturate, NaN gives 0. */
	inline int32 TruncateToInt32(double Value)
	{
		if (!(Value == Value))
		{
			return 0;
		}
		if (Value >= 2147483647.0)
		{
			return MAX_int32;
		}
		if (Value <= -2147483648.0)
		{
			return MIN_int32;
		}
		return static_cast<int32>(Value);
	}

	/** The field read as a number (the JSON getter's rules), truncated to a 32-bit integer. */
	inline int32 GetTruncatedInt(const TSharedPtr<FJsonObject>& JsonObject, const TCHAR* FieldName)
	{
		return TruncateToInt32(JsonObject->GetNumberField(FieldName));
	}

	/** Appends the string value of every element of the array field, in order. */
	inline void AppendStrings(const TSharedPtr<FJsonObject>& JsonObject, const TCHAR* FieldName, TArray<FString>& OutStrings)
	{
		for (const TSharedPtr<FJsonValue>& Element : JsonObject->GetArrayField(FieldName))
		{
			OutStrings.Add(Element.IsValid() ? Element->AsString() : FString());
		}
	}
}
