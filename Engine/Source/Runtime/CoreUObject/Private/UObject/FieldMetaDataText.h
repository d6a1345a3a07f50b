// Display name and tool tip text from a field's metadata, shared by UField and FField.
#pragma once

#include "CoreMinimal.h"

#if WITH_EDITORONLY_DATA
namespace UE::CoreUObject::Private
{
	/** The DisplayName metadata, else the field's name. */
	template <typename FieldType>
	FText GetDisplayNameTextFromMetaData(const FieldType& Field)
	{
		const FString* DisplayName = Field.FindMetaData(TEXT("DisplayName"));
		return FText::FromString(DisplayName ? *DisplayName : Field.GetName());
	}

	/** ShortTooltip when asked for and present, else ToolTip, else the field's name. */
	template <typename FieldType>
	FText GetToolTipTextFromMetaData(const FieldType& Field, bool bShortTooltip)
	{
		if (bShortTooltip)
		{
			if (const FString* Short = Field.FindMetaData(TEXT("ShortTooltip")))
			{
				return FText::FromString(*Short);
			}
		}
		const FString* ToolTip = Field.FindMetaData(TEXT("ToolTip"));
		return FText::FromString(ToolTip ? *ToolTip : Field.GetName());
	}
}
#endif
