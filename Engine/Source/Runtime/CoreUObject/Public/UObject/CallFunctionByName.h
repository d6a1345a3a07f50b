// Stand-in only: calls a UFUNCTION by name with arguments given as text and returns its result as text.
#pragma once

#include "CoreMinimal.h"

class UObject;
class UFunction;

namespace UE::CoreUObject
{
	/**
	 * Calls the function FunctionName of Object through ProcessEvent. Arguments are given in parameter order in the
	 * engine's text form ("true", "42", "1.5", a string as is); missing trailing arguments take their default (when the
	 * function declares one) or the type's default value. OutResult receives the return value in text form (empty for
	 * void); out-parameters are appended to OutOutParams when given. Returns false with OutError set when the function
	 * is unknown or an argument cannot be read.
	 */
	UE_STANDIN_ONLY COREUOBJECT_API bool CallFunctionByName(UObject* Object, const FString& FunctionName, const TArray<FString>& Arguments, FString& OutResult,
		FString* OutError = nullptr, TArray<FString>* OutOutParams = nullptr);

	/** The same for an already found function. */
	COREUOBJECT_API bool CallFunction(UObject* Object, UFunction* Function, const TArray<FString>& Arguments, FString& OutResult, FString* OutError = nullptr,
		TArray<FString>* OutOutParams = nullptr);
}
