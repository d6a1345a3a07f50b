// Pressing buttons, toggling check boxes, typing into text boxes and picking from combo boxes, as a user would.
#include "CoreMinimal.h"
#include "SlateBasics.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Text/STextBlock.h"

#include "SlateWidgetQuery.h"

#include <gtest/gtest.h>

TEST(ButtonTest, SimulateClickPressesClicksAndReleasesInOrder)
{
	TArray<FString> Events;
	TSharedRef<SButton> Button = SNew(SButton)
		.Text(FText::FromString(TEXT("Import")))
		.OnPressed_Lambda([&Events]() { Events.Add(TEXT("Pressed")); })
		.OnClicked_Lambda([&Events]() {
			Events.Add(TEXT("Clicked"));
			return FReply::Handled();
		})
		.OnReleased_Lambda([&Events]() { Events.Add(TEXT("Released")); });

	Button->SimulateClick();
	EXPECT_EQ(Events, (TArray<FString>{TEXT("Pressed"), TEXT("Clicked"), TEXT("Released")}));
	EXPECT_FALSE(Button->IsPressed());

	// A Text argument becomes the button's label.
	TSharedPtr<STextBlock> Label = SlateWidgetQuery::FindFirstWidgetOfClass<STextBlock>(Button);
	ASSERT_TRUE(Label.IsValid());
	EXPECT_EQ(Label->GetText().ToString(), TEXT("Import"));
	EXPECT_EQ(SlateWidgetQuery::FindButtonWithText(Button, TEXT("Import")), Button);
}

TEST(ButtonTest, OnlyButtonsAUserCouldPressAreClicked)
{
	struct FCase
	{
		const char* Name;
		bool bButtonEnabled;
		EVisibility ButtonVisibility;
		bool bParentEnabled;
		EVisibility ParentVisibility;
		int32 ExpectedClicks;
	};
	const FCase Cases[] = {
		{"enabled and visible", true, EVisibility::Visible, true, EVisibility::Visible, 1},
		{"button disabled", false, EVisibility::Visible, true, EVisibility::Visible, 0},
		{"parent disabled", true, EVisibility::Visible, false, EVisibility::Visible, 0},
		{"button collapsed", true, EVisibility::Collapsed, true, EVisibility::Visible, 0},
		{"parent hidden", true, EVisibility::Visible, true, EVisibility::Hidden, 0},
		{"parent self-hit-test invisible", true, EVisibility::Visible, true, EVisibility::SelfHitTestInvisible, 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		int32 Clicks = 0;
		TSharedPtr<SButton> Button;
		TSharedRef<SBorder> Parent = SNew(SBorder).IsEnabled(Case.bParentEnabled).Visibility(Case.ParentVisibility)
		[
			SAssignNew(Button, SButton)
			.IsEnabled(Case.bButtonEnabled)
			.Visibility(Case.ButtonVisibility)
			.OnClicked_Lambda([&Clicks]() {
				++Clicks;
				return FReply::Handled();
			})
		];
		Button->SimulateClick();
		EXPECT_EQ(Clicks, Case.ExpectedClicks);
	}
}

TEST(ButtonTest, BoundEnabledStateIsReadAtClickTime)
{
	bool bSignedIn = false;
	int32 Clicks = 0;
	TSharedRef<SButton> Button = SNew(SButton)
		.IsEnabled_Lambda([&bSignedIn]() { return bSignedIn; })
		.OnClicked_Lambda([&Clicks]() {
			++Clicks;
			return FReply::Handled();
		});
	Button->SimulateClick();
	EXPECT_EQ(Clicks, 0);
	bSignedIn = true;
	Button->SimulateClick();
	EXPECT_EQ(Clicks, 1);
}

TEST(CheckBoxTest, ToggleFollowsTheEngineRules)
{
	struct FCase
	{
		const char* Name;
		ECheckBoxState Initial;
		ECheckBoxState Expected;
	};
	const FCase Cases[] = {
		{"unchecked becomes checked", ECheckBoxState::Unchecked, ECheckBoxState::Checked},
		{"checked becomes unchecked", ECheckBoxState::Checked, ECheckBoxState::Unchecked},
		{"undetermined becomes unchecked", ECheckBoxState::Undetermined, ECheckBoxState::Unchecked},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TArray<ECheckBoxState> Reported;
		TSharedRef<SCheckBox> HeldState = SNew(SCheckBox)
			.IsChecked(Case.Initial)
			.OnCheckStateChanged_Lambda([&Reported](ECheckBoxState NewState) { Reported.Add(NewState); });
		HeldState->ToggleCheckedState();
		EXPECT_EQ(HeldState->GetCheckedState(), Case.Expected);
		ASSERT_EQ(Reported.Num(), 1);
		EXPECT_EQ(Reported[0], Case.Expected);

		// A bound state is the owner's: the box reports the new state but shows what the binding says.
		ECheckBoxState Owned = Case.Initial;
		TSharedRef<SCheckBox> BoundState = SNew(SCheckBox)
			.IsChecked_Lambda([&Owned]() { return Owned; })
			.OnCheckStateChanged_Lambda([&Reported](ECheckBoxState NewState) { Reported.Add(NewState); });
		BoundState->ToggleCheckedState();
		EXPECT_EQ(BoundState->GetCheckedState(), Case.Initial);
		ASSERT_EQ(Reported.Num(), 2);
		EXPECT_EQ(Reported[1], Case.Expected);
	}
}

TEST(EditableTextBoxTest, TypingAndCommittingReportTheText)
{
	TArray<FString> Changes;
	TArray<FString> Commits;
	TArray<ETextCommit::Type> CommitTypes;
	TSharedRef<SEditableTextBox> Box = SNew(SEditableTextBox)
		.HintText(FText::FromString(TEXT("Search products")))
		.OnTextChanged_Lambda([&Changes](const FText& Text) { Changes.Add(Text.ToString()); })
		.OnTextCommitted_Lambda([&Commits, &CommitTypes](const FText& Text, ETextCommit::Type Type) {
			Commits.Add(Text.ToString());
			CommitTypes.Add(Type);
		});

	EXPECT_EQ(Box->GetHintText().ToString(), TEXT("Search products"));
	EXPECT_TRUE(Box->SimulateTyping(FText::FromString(TEXT("so"))));
	EXPECT_TRUE(Box->SimulateTyping(FText::FromString(TEXT("sofa"))));
	EXPECT_EQ(Box->GetText().ToString(), TEXT("sofa"));
	Box->SimulateCommit(ETextCommit::OnEnter);
	EXPECT_EQ(Changes, (TArray<FString>{TEXT("so"), TEXT("sofa")}));
	EXPECT_EQ(Commits, (TArray<FString>{TEXT("sofa")}));
	EXPECT_EQ(CommitTypes, (TArray<ETextCommit::Type>{ETextCommit::OnEnter}));
	EXPECT_EQ(Box->GetText().ToString(), TEXT("sofa"));

	// Setting the same text changes nothing; a different text is reported as a change.
	Box->SetText(FText::FromString(TEXT("sofa")));
	EXPECT_EQ(Changes.Num(), 2);
	Box->SetText(FText::FromString(TEXT("chair")));
	EXPECT_EQ(Changes.Last(), TEXT("chair"));
}

TEST(EditableTextBoxTest, VerificationReadOnlyAndBoundText)
{
	FString ModelValue = TEXT("10");
	int32 Commits = 0;
	TSharedRef<SEditableTextBox> Box = SNew(SEditableTextBox)
		.Text_Lambda([&ModelValue]() { return FText::FromString(ModelValue); })
		.OnVerifyTextChanged_Lambda([](const FText& Text, FText& OutError) {
			if (!Text.ToString().IsNumeric())
			{
				OutError = FText::FromString(TEXT("Numbers only"));
				return false;
			}
			return true;
		})
		.OnTextCommitted_Lambda([&ModelValue, &Commits](const FText& Text, ETextCommit::Type) {
			ModelValue = Text.ToString();
			++Commits;
		});

	EXPECT_FALSE(Box->SimulateTextEntry(FText::FromString(TEXT("ten"))));
	EXPECT_TRUE(Box->HasError());
	EXPECT_EQ(Box->GetError().ToString(), TEXT("Numbers only"));
	EXPECT_EQ(Commits, 0);

	EXPECT_TRUE(Box->SimulateTextEntry(FText::FromString(TEXT("12"))));
	EXPECT_FALSE(Box->HasError());
	EXPECT_EQ(ModelValue, TEXT("12"));
	// After the commit the box shows its binding again.
	ModelValue = TEXT("15");
	EXPECT_EQ(Box->GetText().ToString(), TEXT("15"));

	Box->SetIsReadOnly(true);
	EXPECT_FALSE(Box->SimulateTyping(FText::FromString(TEXT("99"))));
	EXPECT_EQ(Box->GetText().ToString(), TEXT("15"));
}

TEST(ComboBoxTest, PickingAnOptionReportsItAndClosesTheMenu)
{
	TArray<TSharedPtr<FString>> Options = {MakeShared<FString>(TEXT("Low")), MakeShared<FString>(TEXT("Medium")), MakeShared<FString>(TEXT("High"))};
	TArray<FString> Selected;
	TArray<ESelectInfo::Type> SelectInfos;
	TSharedRef<SComboBox<TSharedPtr<FString>>> Combo = SNew(SComboBox<TSharedPtr<FString>>)
		.OptionsSource(&Options)
		.InitiallySelectedItem(Options[1])
		.OnGenerateWidget_Lambda([](TSharedPtr<FString> Option) { return SNew(STextBlock).Text(FText::FromString(*Option)); })
		.OnSelectionChanged_Lambda([&Selected, &SelectInfos](TSharedPtr<FString> Option, ESelectInfo::Type Info) {
			Selected.Add(Option.IsValid() ? *Option : FString(TEXT("<none>")));
			SelectInfos.Add(Info);
		})
		[
			SNew(STextBlock).Text(FText::FromString(TEXT("Quality")))
		];

	EXPECT_EQ(Combo->GetSelectedItem(), Options[1]);
	EXPECT_FALSE(Combo->IsOpen());

	Combo->SetIsOpen(true);
	ASSERT_TRUE(Combo->IsOpen());
	TSharedPtr<SWidget> Menu = Combo->GetOpenMenuContent();
	ASSERT_TRUE(Menu.IsValid());
	EXPECT_EQ(SlateWidgetQuery::CollectTexts(Menu.ToSharedRef()), (TArray<FString>{TEXT("Low"), TEXT("Medium"), TEXT("High")}));

	Combo->SimulateOptionSelection(Options[2]);
	EXPECT_EQ(Combo->GetSelectedItem(), Options[2]);
	EXPECT_FALSE(Combo->IsOpen());
	Combo->SetSelectedItem(Options[0]);
	Combo->ClearSelection();
	EXPECT_EQ(Selected, (TArray<FString>{TEXT("High"), TEXT("Low"), TEXT("<none>")}));
	EXPECT_EQ(SelectInfos, (TArray<ESelectInfo::Type>{ESelectInfo::OnMouseClick, ESelectInfo::Direct, ESelectInfo::Direct}));
	EXPECT_FALSE(Combo->GetSelectedItem().IsValid());
}

TEST(ComboButtonTest, ClickingTheButtonOpensAndClosesTheMenu)
{
	int32 MenusMade = 0;
	TArray<int32> OpenChanges;
	TSharedRef<SComboButton> ComboButton = SNew(SComboButton)
		.ButtonContent()[SNew(STextBlock).Text(FText::FromString(TEXT("Options")))]
		.OnGetMenuContent_Lambda([&MenusMade]() {
			++MenusMade;
			return SNew(STextBlock).Text(FText::FromString(TEXT("Menu")));
		})
		.OnMenuOpenChanged_Lambda([&OpenChanges](bool bOpen) { OpenChanges.Add(bOpen ? 1 : 0); });

	TSharedPtr<SButton> Button = SlateWidgetQuery::FindButtonWithText(ComboButton, TEXT("Options"));
	ASSERT_TRUE(Button.IsValid());
	Button->SimulateClick();
	EXPECT_TRUE(ComboButton->IsOpen());
	ASSERT_TRUE(ComboButton->GetOpenMenuContent().IsValid());
	EXPECT_EQ(SlateWidgetQuery::CollectTexts(ComboButton->GetOpenMenuContent().ToSharedRef()), (TArray<FString>{TEXT("Menu")}));
	Button->SimulateClick();
	EXPECT_FALSE(ComboButton->IsOpen());
	EXPECT_FALSE(ComboButton->GetOpenMenuContent().IsValid());
	EXPECT_EQ(MenusMade, 1);
	EXPECT_EQ(OpenChanges, (TArray<int32>{1, 0}));
}

TEST(HyperlinkTest, ClickingTheLinkNavigates)
{
	int32 Navigations = 0;
	TSharedRef<SHyperlink> Link = SNew(SHyperlink)
		.Text(FText::FromString(TEXT("Open product page")))
		.OnNavigate_Lambda([&Navigations]() { ++Navigations; });
	EXPECT_EQ(Link->GetLinkText().ToString(), TEXT("Open product page"));
	TSharedPtr<SButton> Button = SlateWidgetQuery::FindButtonWithText(Link, TEXT("Open product page"));
	ASSERT_TRUE(Button.IsValid());
	Button->SimulateClick();
	EXPECT_EQ(Navigations, 1);
}
