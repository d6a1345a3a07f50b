// Multi-box basics: the kinds of multi-box and block, and FMultiBoxCustomization.
#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

namespace EMultiBoxType
{
	enum Type
	{
		MenuBar,
		ToolBar,
		VerticalToolBar,
		SlimHorizontalToolBar,
		UniformToolBar,
		Menu,
		ButtonRow,
		ToolMenuBar UE_STANDIN_ONLY,
		SlimHorizontalUniformToolBar,
		SlimWrappingToolBar UE_STANDIN_ONLY,
	};
}

enum class EMultiBlockType : uint8
{
	None = 0,
	ButtonRow,
	EditableText,
	Heading,
	MenuEntry,
	Separator,
	ToolBarButton,
	ToolBarComboButton,
	Widget,
};

/** Whether (and under which name) users may customise a multi-box; only None is used here. */
struct FMultiBoxCustomization
{
	static SLATE_API const FMultiBoxCustomization None;

	static FMultiBoxCustomization AllowCustomization(FName InCustomizationName) { return FMultiBoxCustomization(InCustomizationName); }

	FName GetCustomizationName() const { return CustomizationName; }

	explicit FMultiBoxCustomization(FName InCustomizationName) : CustomizationName(InCustomizationName) {}

private:
	FName CustomizationName;
};
