// Queries over headless Slate widget trees for tests: find widgets by class, type name, tag or shown text.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Types/ISlateMetaData.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"
#include "Widgets/Text/STextBlock.h"

namespace SlateWidgetQuery
{
	/** Visits Root and every widget below it, parents before children, in child order. */
	template <typename VisitorType>
	void ForEachWidget(const TSharedRef<SWidget>& Root, VisitorType&& Visitor)
	{
		if (Root == SNullWidget::NullWidget)
		{
			return;
		}
		Visitor(Root);
		if (FChildren* Children = Root->GetChildren())
		{
			for (int32 Index = 0; Index < Children->Num(); ++Index)
			{
				ForEachWidget(Children->GetChildAt(Index), Visitor);
			}
		}
	}

	/** Every widget of the C++ class (or a subclass) below Root, Root included. */
	template <typename WidgetType>
	TArray<TSharedRef<WidgetType>> FindWidgetsOfClass(const TSharedRef<SWidget>& Root)
	{
		TArray<TSharedRef<WidgetType>> Found;
		ForEachWidget(Root, [&Found](const TSharedRef<SWidget>& Widget) {
			if (dynamic_cast<WidgetType*>(&Widget.Get()) != nullptr)
			{
				Found.Add(StaticCastSharedRef<WidgetType>(Widget));
			}
		});
		return Found;
	}

	template <typename WidgetType>
	TSharedPtr<WidgetType> FindFirstWidgetOfClass(const TSharedRef<SWidget>& Root)
	{
		TArray<TSharedRef<WidgetType>> Found = FindWidgetsOfClass<WidgetType>(Root);
		return Found.Num() > 0 ? TSharedPtr<WidgetType>(Found[0]) : TSharedPtr<WidgetType>();
	}

	/** Every widget whose SNew type name is TypeName (e.g. "SButton"). */
	inline TArray<TSharedRef<SWidget>> FindWidgetsOfType(const TSharedRef<SWidget>& Root, const FName& TypeName)
	{
		TArray<TSharedRef<SWidget>> Found;
		ForEachWidget(Root, [&Found, &TypeName](const TSharedRef<SWidget>& Widget) {
			if (Widget->GetType() == TypeName)
			{
				Found.Add(Widget);
			}
		});
		return Found;
	}

	/** The first widget tagged Tag (with .Tag() or FTagMetaData). */
	inline TSharedPtr<SWidget> FindWidgetByTag(const TSharedRef<SWidget>& Root, const FName& Tag)
	{
		TSharedPtr<SWidget> Result;
		ForEachWidget(Root, [&Result, &Tag](const TSharedRef<SWidget>& Widget) {
			if (Result.IsValid())
			{
				return;
			}
			TSharedPtr<FTagMetaData> TagData = Widget->GetMetaData<FTagMetaData>();
			if (Widget->GetTag() == Tag || (TagData.IsValid() && TagData->Tag == Tag))
			{
				Result = Widget;
			}
		});
		return Result;
	}

	/** The texts of every text block below Root, in tree order. */
	inline TArray<FString> CollectTexts(const TSharedRef<SWidget>& Root)
	{
		TArray<FString> Texts;
		for (const TSharedRef<STextBlock>& TextBlock : FindWidgetsOfClass<STextBlock>(Root))
		{
			Texts.Add(TextBlock->GetText().ToString());
		}
		return Texts;
	}

	/** The first text block showing exactly Text. */
	inline TSharedPtr<STextBlock> FindTextBlock(const TSharedRef<SWidget>& Root, const FString& Text)
	{
		for (const TSharedRef<STextBlock>& TextBlock : FindWidgetsOfClass<STextBlock>(Root))
		{
			if (TextBlock->GetText().ToString().Equals(Text, ESearchCase::CaseSensitive))
			{
				return TextBlock;
			}
		}
		return TSharedPtr<STextBlock>();
	}

	/** The first button with a text block showing exactly Text inside it. */
	inline TSharedPtr<SButton> FindButtonWithText(const TSharedRef<SWidget>& Root, const FString& Text)
	{
		for (const TSharedRef<SButton>& Button : FindWidgetsOfClass<SButton>(Root))
		{
			if (FindTextBlock(Button, Text).IsValid())
			{
				return Button;
			}
		}
		return TSharedPtr<SButton>();
	}
}
