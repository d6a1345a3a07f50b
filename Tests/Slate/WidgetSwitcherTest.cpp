// SWidgetSwitcher: the index attribute decides which one slot is shown, ticked and found in the widget tree.
#include "CoreMinimal.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/Text/STextBlock.h"

#include "SlateWidgetQuery.h"

#include <gtest/gtest.h>

TEST(WidgetSwitcherTest, OnlyTheSlotChosenByTheIndexIsAChild)
{
	int32 Index = 0;
	TSharedRef<SWidgetSwitcher> Switcher = SNew(SWidgetSwitcher)
		.WidgetIndex_Lambda([&Index]() { return Index; })
		+ SWidgetSwitcher::Slot()[SNew(STextBlock).Text(FText::FromString(TEXT("Login Required")))]
		+ SWidgetSwitcher::Slot()[SNew(STextBlock).Text(FText::FromString(TEXT("Tree")))];
	EXPECT_EQ(Switcher->GetNumWidgets(), 2);
	EXPECT_EQ(Switcher->GetAllChildren()->Num(), 2);

	struct FCase
	{
		int32 Index;
		const char* Shown;
	};
	const FCase Cases[] = {{0, "Login Required"}, {1, "Tree"}, {2, nullptr}, {-1, nullptr}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Index);
		Index = Case.Index;
		EXPECT_EQ(Switcher->GetActiveWidgetIndex(), Case.Index);
		const TArray<FString> Texts = SlateWidgetQuery::CollectTexts(Switcher);
		if (Case.Shown)
		{
			EXPECT_EQ(Texts, (TArray<FString>{FString(Case.Shown)}));
			ASSERT_TRUE(Switcher->GetActiveWidget().IsValid());
		}
		else
		{
			EXPECT_TRUE(Texts.IsEmpty());
			EXPECT_FALSE(Switcher->GetActiveWidget().IsValid());
		}
	}

	// Choosing by widget replaces the bound index with a fixed one.
	TSharedPtr<SWidget> Second = Switcher->GetWidget(1);
	Switcher->SetActiveWidget(Second.ToSharedRef());
	Index = 0;
	EXPECT_EQ(Switcher->GetActiveWidgetIndex(), 1);
	EXPECT_EQ(Switcher->GetWidgetIndex(SNew(STextBlock)), INDEX_NONE);
}
