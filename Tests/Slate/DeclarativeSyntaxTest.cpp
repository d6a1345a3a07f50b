// Declarative widget construction: arguments, attributes, events, named and default slots, panel slots, parents.
#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SOverlay.h"
#include "Widgets/Text/STextBlock.h"

#include "SlateWidgetQuery.h"

#include <gtest/gtest.h>

namespace
{
	/** A custom widget using every kind of declarative argument, built the way plug-in widgets are. */
	class STestCardWidget : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(STestCardWidget) : _Count(0), _Label() {}
			SLATE_ARGUMENT(int32, Count)
			SLATE_ATTRIBUTE(FText, Label)
			SLATE_EVENT(FSimpleDelegate, OnPoked)
			SLATE_NAMED_SLOT(FArguments, Header)
			SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, const FString& InOwnerName)
		{
			OwnerName = InOwnerName;
			Count = InArgs._Count;
			Label = InArgs._Label;
			OnPoked = InArgs._OnPoked;
			Header = InArgs._Header.Widget;
			ChildSlot.Padding(3.0f).HAlign(HAlign_Center)[InArgs._Content.Widget];
		}

		void Poke() const { OnPoked.ExecuteIfBound(); }

		FString OwnerName;
		int32 Count = -1;
		TAttribute<FText> Label;
		FSimpleDelegate OnPoked;
		TSharedPtr<SWidget> Header;
	};

	/** A shared object whose members feed attributes and events. */
	class FCardModel : public TSharedFromThis<FCardModel>
	{
	public:
		FText GetTitle() const { return FText::FromString(Title); }
		void OnPoked() { ++Pokes; }

		FString Title = TEXT("First");
		int32 Pokes = 0;
	};

	class SCardOwner : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SCardOwner) {}
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			ChildSlot[SAssignNew(Card, STestCardWidget, TEXT("Owner")).Label(this, &SCardOwner::GetLabel).OnPoked(this, &SCardOwner::HandlePoke)];
		}

		FText GetLabel() const { return FText::FromString(FString::Printf(TEXT("Pokes: %d"), Pokes)); }
		void HandlePoke() { ++Pokes; }

		TSharedPtr<STestCardWidget> Card;
		int32 Pokes = 0;
	};
}

TEST(DeclarativeSyntax, ArgumentsSlotsAndRequiredArgumentsReachConstruct)
{
	TSharedPtr<STextBlock> HeaderText;
	TSharedRef<STestCardWidget> Card = SNew(STestCardWidget, TEXT("Catalog"))
		.Count(7)
		.Label(FText::FromString(TEXT("Sofa")))
		.Header()[SAssignNew(HeaderText, STextBlock).Text(FText::FromString(TEXT("Header")))]
		[
			SNew(STextBlock).Text(FText::FromString(TEXT("Body")))
		];

	EXPECT_EQ(Card->GetType(), FName(TEXT("STestCardWidget")));
	EXPECT_EQ(Card->OwnerName, TEXT("Catalog"));
	EXPECT_EQ(Card->Count, 7);
	EXPECT_EQ(Card->Label.Get().ToString(), TEXT("Sofa"));
	ASSERT_TRUE(HeaderText.IsValid());
	EXPECT_EQ(Card->Header, StaticCastSharedPtr<SWidget>(HeaderText));

	// The default slot's content is the single child, with the slot's padding and alignment.
	FChildren* Children = Card->GetChildren();
	ASSERT_EQ(Children->Num(), 1);
	TSharedRef<SWidget> Body = Children->GetChildAt(0);
	EXPECT_EQ(Body->GetType(), FName(TEXT("STextBlock")));
	EXPECT_EQ(StaticCastSharedRef<STextBlock>(Body)->GetText().ToString(), TEXT("Body"));
	EXPECT_EQ(Body->GetParentWidget(), StaticCastSharedRef<SWidget>(Card));
	EXPECT_TRUE(Card->GetReadableLocation().Contains(TEXT("DeclarativeSyntaxTest.cpp")));
}

TEST(DeclarativeSyntax, BaseArgumentsApplyToEveryWidget)
{
	TSharedRef<SImage> Image = SNew(SImage)
		.Visibility(EVisibility::Collapsed)
		.IsEnabled(false)
		.ToolTipText(FText::FromString(TEXT("Preview")))
		.Tag(TEXT("ProductPreview"))
		.AddMetaData<FTagMetaData>(FName(TEXT("Meta")));

	EXPECT_EQ(Image->GetVisibility(), EVisibility::Collapsed);
	EXPECT_FALSE(Image->IsEnabled());
	EXPECT_EQ(Image->GetToolTipText().ToString(), TEXT("Preview"));
	EXPECT_EQ(Image->GetTag(), FName(TEXT("ProductPreview")));
	ASSERT_TRUE(Image->GetMetaData<FTagMetaData>().IsValid());
	EXPECT_EQ(Image->GetMetaData<FTagMetaData>()->Tag, FName(TEXT("Meta")));

	// Unset arguments take their defaults: visible, enabled, no tool tip.
	TSharedRef<SImage> Plain = SNew(SImage);
	EXPECT_EQ(Plain->GetVisibility(), EVisibility::Visible);
	EXPECT_TRUE(Plain->IsEnabled());
	EXPECT_FALSE(Plain->HasToolTip());
}

TEST(DeclarativeSyntax, AttributesAreReadAgainWhenBound)
{
	TSharedRef<FCardModel> Model = MakeShared<FCardModel>();
	FString LambdaText = TEXT("Lambda A");

	TSharedRef<STextBlock> Fixed = SNew(STextBlock).Text(FText::FromString(TEXT("Fixed")));
	TSharedRef<STextBlock> FromLambda = SNew(STextBlock).Text_Lambda([&LambdaText]() { return FText::FromString(LambdaText); });
	TSharedRef<STextBlock> FromShared = SNew(STextBlock).Text(Model, &FCardModel::GetTitle);
	TSharedRef<STextBlock> FromRaw = SNew(STextBlock).Text_Raw(&Model.Get(), &FCardModel::GetTitle);

	EXPECT_EQ(Fixed->GetText().ToString(), TEXT("Fixed"));
	EXPECT_EQ(FromLambda->GetText().ToString(), TEXT("Lambda A"));
	EXPECT_EQ(FromShared->GetText().ToString(), TEXT("First"));
	EXPECT_EQ(FromRaw->GetText().ToString(), TEXT("First"));

	LambdaText = TEXT("Lambda B");
	Model->Title = TEXT("Second");
	EXPECT_EQ(FromLambda->GetText().ToString(), TEXT("Lambda B"));
	EXPECT_EQ(FromShared->GetText().ToString(), TEXT("Second"));
	EXPECT_EQ(FromRaw->GetText().ToString(), TEXT("Second"));

	// A shared-pointer binding is weak: once the object is gone the last value stays.
	TSharedPtr<FCardModel> ShortLived = MakeShared<FCardModel>();
	ShortLived->Title = TEXT("Last seen");
	TSharedRef<STextBlock> Weak = SNew(STextBlock).Text(ShortLived.ToSharedRef(), &FCardModel::GetTitle);
	EXPECT_EQ(Weak->GetText().ToString(), TEXT("Last seen"));
	ShortLived.Reset();
	EXPECT_EQ(Weak->GetText().ToString(), TEXT("Last seen"));
}

TEST(DeclarativeSyntax, EventsBoundToThisFollowTheOwner)
{
	TSharedRef<SCardOwner> Owner = SNew(SCardOwner);
	ASSERT_TRUE(Owner->Card.IsValid());
	EXPECT_EQ(Owner->Card->Label.Get().ToString(), TEXT("Pokes: 0"));
	Owner->Card->Poke();
	Owner->Card->Poke();
	EXPECT_EQ(Owner->Pokes, 2);
	EXPECT_EQ(Owner->Card->Label.Get().ToString(), TEXT("Pokes: 2"));

	// Events bound to a shared object go silent once it is gone.
	TSharedPtr<FCardModel> Model = MakeShared<FCardModel>();
	TSharedRef<STestCardWidget> Card = SNew(STestCardWidget, TEXT("X")).OnPoked(Model.ToSharedRef(), &FCardModel::OnPoked);
	Card->Poke();
	EXPECT_EQ(Model->Pokes, 1);
	TWeakPtr<FCardModel> WeakModel = Model;
	Model.Reset();
	EXPECT_FALSE(WeakModel.IsValid());
	Card->Poke();
	EXPECT_FALSE(Card->OnPoked.IsBound());
}

namespace
{
	int32 GStaticPokes = 0;
	void StaticPoke() { ++GStaticPokes; }
	void StaticPokeBy(int32 Amount) { GStaticPokes += Amount; }

	struct FPlainCounter
	{
		void Poke() { ++Pokes; }
		int32 Pokes = 0;
	};
}

TEST(DeclarativeSyntax, EventBindingForms)
{
	GStaticPokes = 0;
	FPlainCounter Counter;
	int32 LambdaPokes = 0;
	TSharedRef<FCardModel> Model = MakeShared<FCardModel>();

	const TSharedRef<STestCardWidget> Cards[] = {
		SNew(STestCardWidget, TEXT("Static")).OnPoked_Static(&StaticPoke),
		SNew(STestCardWidget, TEXT("Static with payload")).OnPoked_Static(&StaticPokeBy, 10),
		SNew(STestCardWidget, TEXT("Raw")).OnPoked_Raw(&Counter, &FPlainCounter::Poke),
		SNew(STestCardWidget, TEXT("Lambda")).OnPoked_Lambda([&LambdaPokes]() { ++LambdaPokes; }),
		SNew(STestCardWidget, TEXT("Shared")).OnPoked(Model, &FCardModel::OnPoked),
		SNew(STestCardWidget, TEXT("Delegate")).OnPoked(FSimpleDelegate::CreateRaw(&Counter, &FPlainCounter::Poke)),
	};
	for (const TSharedRef<STestCardWidget>& Card : Cards)
	{
		SCOPED_TRACE(Card->OwnerName);
		EXPECT_TRUE(Card->OnPoked.IsBound());
		Card->Poke();
	}
	EXPECT_EQ(GStaticPokes, 11);
	EXPECT_EQ(Counter.Pokes, 2);
	EXPECT_EQ(LambdaPokes, 1);
	EXPECT_EQ(Model->Pokes, 1);
}

TEST(DeclarativeSyntax, VerticalBoxSlotsKeepOrderAndLayout)
{
	SVerticalBox::FSlot* ExposedSlot = nullptr;
	TSharedRef<SVerticalBox> Box = SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight().Padding(4.0f)[SNew(STextBlock).Text(FText::FromString(TEXT("A")))]
		+ SVerticalBox::Slot().FillHeight(2.0f).HAlign(HAlign_Center).VAlign(VAlign_Bottom).Expose(ExposedSlot)[SNew(STextBlock).Text(FText::FromString(TEXT("B")))]
		+ SVerticalBox::Slot().MaxHeight(50.0f).Padding(1.0f, 2.0f, 3.0f, 4.0f)[SNew(STextBlock).Text(FText::FromString(TEXT("C")))];

	ASSERT_EQ(Box->NumSlots(), 3);
	EXPECT_EQ(SlateWidgetQuery::CollectTexts(Box), (TArray<FString>{TEXT("A"), TEXT("B"), TEXT("C")}));

	EXPECT_EQ(Box->GetSlot(0).GetSizeRule(), FSizeParam::SizeRule_Auto);
	EXPECT_EQ(Box->GetSlot(0).GetPadding(), FMargin(4.0f));
	EXPECT_EQ(Box->GetSlot(1).GetSizeRule(), FSizeParam::SizeRule_Stretch);
	EXPECT_FLOAT_EQ(Box->GetSlot(1).GetSizeValue(), 2.0f);
	EXPECT_EQ(Box->GetSlot(1).GetHorizontalAlignment(), HAlign_Center);
	EXPECT_EQ(Box->GetSlot(1).GetVerticalAlignment(), VAlign_Bottom);
	EXPECT_EQ(ExposedSlot, &Box->GetSlot(1));
	// A slot without a size rule fills with coefficient 1, as in the engine.
	EXPECT_EQ(Box->GetSlot(2).GetSizeRule(), FSizeParam::SizeRule_Stretch);
	EXPECT_FLOAT_EQ(Box->GetSlot(2).GetSizeValue(), 1.0f);
	EXPECT_FLOAT_EQ(Box->GetSlot(2).GetMaxSize(), 50.0f);
	EXPECT_EQ(Box->GetSlot(2).GetPadding(), FMargin(1.0f, 2.0f, 3.0f, 4.0f));

	for (int32 Index = 0; Index < Box->GetChildren()->Num(); ++Index)
	{
		EXPECT_EQ(Box->GetChildren()->GetChildAt(Index)->GetParentWidget(), StaticCastSharedRef<SWidget>(Box));
	}

	// Slots added, inserted and removed later.
	TSharedRef<STextBlock> Added = SNew(STextBlock).Text(FText::FromString(TEXT("D")));
	Box->AddSlot().AutoHeight()[Added];
	Box->InsertSlot(0).AutoHeight()[SNew(STextBlock).Text(FText::FromString(TEXT("Z")))];
	EXPECT_EQ(SlateWidgetQuery::CollectTexts(Box), (TArray<FString>{TEXT("Z"), TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D")}));
	EXPECT_EQ(Added->GetParentWidget(), StaticCastSharedRef<SWidget>(Box));
	EXPECT_EQ(Box->RemoveSlot(Added), 4);
	EXPECT_FALSE(Added->IsParentValid());
	EXPECT_EQ(Box->RemoveSlot(Added), INDEX_NONE);
	Box->ClearChildren();
	EXPECT_EQ(Box->NumSlots(), 0);
}

TEST(DeclarativeSyntax, HorizontalBoxSlotSizeRules)
{
	struct FCase
	{
		const TCHAR* Name;
		FSizeParam::ESizeRule ExpectedRule;
		float ExpectedValue;
	};
	const FCase Cases[] = {
		{TEXT("Auto"), FSizeParam::SizeRule_Auto, 0.0f},
		{TEXT("Fill3"), FSizeParam::SizeRule_Stretch, 3.0f},
		{TEXT("Default"), FSizeParam::SizeRule_Stretch, 1.0f},
	};
	TSharedRef<SHorizontalBox> Box = SNew(SHorizontalBox)
		+ SHorizontalBox::Slot().AutoWidth()[SNew(STextBlock).Text(FText::FromString(Cases[0].Name))]
		+ SHorizontalBox::Slot().FillWidth(3.0f)[SNew(STextBlock).Text(FText::FromString(Cases[1].Name))]
		+ SHorizontalBox::Slot()[SNew(STextBlock).Text(FText::FromString(Cases[2].Name))];

	ASSERT_EQ(Box->NumSlots(), static_cast<int32>(UE_ARRAY_COUNT(Cases)));
	for (int32 Index = 0; Index < Box->NumSlots(); ++Index)
	{
		SCOPED_TRACE(FString(Cases[Index].Name));
		EXPECT_EQ(Box->GetSlot(Index).GetSizeRule(), Cases[Index].ExpectedRule);
		if (Cases[Index].ExpectedRule == FSizeParam::SizeRule_Stretch)
		{
			EXPECT_FLOAT_EQ(Box->GetSlot(Index).GetSizeValue(), Cases[Index].ExpectedValue);
		}
	}
	EXPECT_EQ(Box->GetOrientation(), Orient_Horizontal);
}

TEST(DeclarativeSyntax, OverlayKeepsSlotsInZOrder)
{
	TSharedRef<SOverlay> Overlay = SNew(SOverlay)
		+ SOverlay::Slot()[SNew(STextBlock).Text(FText::FromString(TEXT("Bottom")))]
		+ SOverlay::Slot()[SNew(STextBlock).Text(FText::FromString(TEXT("Middle")))];
	Overlay->AddSlot(10)[SNew(STextBlock).Text(FText::FromString(TEXT("Top")))];
	Overlay->AddSlot(1)[SNew(STextBlock).Text(FText::FromString(TEXT("Between")))];

	EXPECT_EQ(SlateWidgetQuery::CollectTexts(Overlay), (TArray<FString>{TEXT("Bottom"), TEXT("Middle"), TEXT("Between"), TEXT("Top")}));
	EXPECT_TRUE(Overlay->RemoveSlot(10));
	EXPECT_FALSE(Overlay->RemoveSlot(10));
	EXPECT_EQ(Overlay->GetNumWidgets(), 3);
}

TEST(DeclarativeSyntax, CompoundChildSlotLayoutAndParents)
{
	TSharedRef<SBox> Box = SNew(SBox).WidthOverride(120.0f).HAlign(HAlign_Right).Padding(FMargin(2.0f))[SNew(SImage)];
	EXPECT_TRUE(Box->GetWidthOverride().IsSet());
	EXPECT_FLOAT_EQ(Box->GetWidthOverride().Get(), 120.0f);
	EXPECT_FALSE(Box->GetHeightOverride().IsSet());
	EXPECT_FLOAT_EQ(static_cast<float>(Box->GetDesiredSize().X), 120.0f);

	TSharedRef<SBorder> Border = SNew(SBorder).Padding(5.0f).VAlign(VAlign_Center)[Box];
	EXPECT_EQ(Border->GetPadding(), FMargin(5.0f));
	EXPECT_EQ(Border->GetVAlign(), VAlign_Center);
	EXPECT_EQ(Border->GetContent(), StaticCastSharedRef<SWidget>(Box));
	EXPECT_EQ(Box->GetParentWidget(), StaticCastSharedRef<SWidget>(Border));

	// Replacing the content detaches the old child.
	TSharedRef<SImage> Replacement = SNew(SImage);
	Border->SetContent(Replacement);
	EXPECT_FALSE(Box->IsParentValid());
	EXPECT_EQ(Replacement->GetParentWidget(), StaticCastSharedRef<SWidget>(Border));
}

TEST(DeclarativeSyntax, EnabledAndVisibleFollowAncestors)
{
	struct FCase
	{
		const char* Name;
		bool bParentEnabled;
		EVisibility ParentVisibility;
		bool bExpectEnabled;
		bool bExpectVisible;
	};
	const FCase Cases[] = {
		{"all on", true, EVisibility::Visible, true, true},
		{"parent disabled", false, EVisibility::Visible, false, true},
		{"parent collapsed", true, EVisibility::Collapsed, true, false},
		{"parent hidden", true, EVisibility::Hidden, true, false},
		{"parent hit-test invisible", true, EVisibility::HitTestInvisible, true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TSharedPtr<SImage> Leaf;
		TSharedRef<SBorder> Parent = SNew(SBorder).IsEnabled(Case.bParentEnabled).Visibility(Case.ParentVisibility)[SAssignNew(Leaf, SImage)];
		EXPECT_TRUE(Leaf->IsEnabled());
		EXPECT_EQ(UE::Slate::IsWidgetAndAncestorsEnabled(*Leaf), Case.bExpectEnabled);
		EXPECT_EQ(UE::Slate::IsWidgetAndAncestorsVisible(*Leaf), Case.bExpectVisible);
	}
}
