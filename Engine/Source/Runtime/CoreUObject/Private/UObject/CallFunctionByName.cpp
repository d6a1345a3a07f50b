// Calls a UFUNCTION by name with text arguments: builds the parameter block from the function's parameter properties.
#include "UObject/CallFunctionByName.h"

#include "ObjectArrayPrivate.h"

#include <new>

namespace UE::CoreUObject
{
	bool CallFunction(UObject* Object, UFunction* Function, const TArray<FString>& Arguments, FString& OutResult, FString* OutError, TArray<FString>* OutOutParams)
	{
		OutResult.Empty();
		auto Fail = [OutError](const FString& Message)
		{
			if (OutError)
			{
				*OutError = Message;
			}
			return false;
		};
		if (!Object || !IsValid(Object))
		{
			return Fail(TEXT("no object"));
		}
		if (!Function)
		{
			return Fail(TEXT("no function"));
		}

		TArray<FProperty*> Inputs;
		FProperty* ReturnProperty = nullptr;
		for (FProperty* Property : Function->GetOwnProperties())
		{
			if (!Property->HasAnyPropertyFlags(CPF_Parm))
			{
				continue;
			}
			if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				ReturnProperty = Property;
			}
			else
			{
				Inputs.Add(Property);
			}
		}
		if (Arguments.Num() > Inputs.Num())
		{
			return Fail(FString::Printf(TEXT("%s takes %d arguments, %d given"), *Function->GetName(), Inputs.Num(), Arguments.Num()));
		}

		const SIZE_T Alignment = static_cast<SIZE_T>(Function->GetMinAlignment() < 16 ? 16 : Function->GetMinAlignment());
		const SIZE_T Size = static_cast<SIZE_T>(Function->ParmsSize > 0 ? Function->ParmsSize : 1);
		void* Parms = ::operator new(Size, std::align_val_t(Alignment));
		for (FProperty* Property : Function->GetOwnProperties())
		{
			Property->InitializeValue_InContainer(Parms);
		}

		bool bOk = true;
		for (int32 Index = 0; Index < Inputs.Num() && bOk; ++Index)
		{
			FProperty* Property = Inputs[Index];
			const FString* Text = nullptr;
			FString DefaultText;
			if (Index < Arguments.Num())
			{
				Text = &Arguments[Index];
			}
			else if (const FString* Default = Function->FindMetaData(*(TEXT("CPP_Default_") + Property->GetName())))
			{
				DefaultText = *Default;
				if (DefaultText.StartsWith(TEXT("TEXT(\"")) && DefaultText.EndsWith(TEXT("\")")))
				{
					DefaultText = DefaultText.Mid(6, DefaultText.Len() - 8);
				}
				Text = &DefaultText;
			}
			if (Text && !Property->ImportText_InContainer(**Text, Parms, Object, PPF_None))
			{
				bOk = Fail(FString::Printf(TEXT("argument %d of %s: cannot read '%s' as %s"), Index + 1, *Function->GetName(), **Text, *Property->GetCPPType()));
			}
		}

		if (bOk)
		{
			Object->ProcessEvent(Function, Parms);
			if (ReturnProperty)
			{
				ReturnProperty->ExportTextItem_InContainer(OutResult, Parms, nullptr, Object, PPF_None);
			}
			if (OutOutParams)
			{
				for (FProperty* Property : Inputs)
				{
					if (Property->HasAnyPropertyFlags(CPF_OutParm))
					{
						FString Value;
						Property->ExportTextItem_InContainer(Value, Parms, nullptr, Object, PPF_None);
						OutOutParams->Add(Value);
					}
				}
			}
		}

		for (FProperty* Property : Function->GetOwnProperties())
		{
			Property->DestroyValue_InContainer(Parms);
		}
		::operator delete(Parms, std::align_val_t(Alignment));
		return bOk;
	}

	bool CallFunctionByName(UObject* Object, const FString& FunctionName, const TArray<FString>& Arguments, FString& OutResult, FString* OutError, TArray<FString>* OutOutParams)
	{
		if (!Object || !IsValid(Object))
		{
			if (OutError)
			{
				*OutError = TEXT("no object");
			}
			OutResult.Empty();
			return false;
		}
		UFunction* Function = Object->FindFunction(FName(*FunctionName));
		if (!Function)
		{
			if (OutError)
			{
				*OutError = FString::Printf(TEXT("%s has no function %s"), *Object->GetClass()->GetName(), *FunctionName);
			}
			OutResult.Empty();
			return false;
		}
		return CallFunction(Object, Function, Arguments, OutResult, OutError, OutOutParams);
	}
}
