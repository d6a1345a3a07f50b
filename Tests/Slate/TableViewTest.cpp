// List and tree views: generated rows, expansion, selection by code and by clicks, multi-column rows and headers.
#include "CoreMinimal.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SHeaderRow.h"
#include "Widgets/Views/SListView.h"
#include "Widgets/Views/STableRow.h"
#include "Widgets/Views/STreeView.h"

#include "SlateWidgetQuery.h"

#include <gtest/gtest.h>

namespace
{
	struct FNode
	{
		explicit FNode(const FString& InName) : Name(InName) {}
		FString Name;
		TArray<TSharedPtr<FNode>> Children;
	};
	using FNodePtr = TSharedPtr<FNode>;

	FNodePtr MakeNode(const TCHAR* Name, TArray<FNodePtr> Children = {})
	{
		FNodePtr Node = MakeShared<FNode>(Name);
		Node->Children = Children;
		return Node;
	}

	/** A tree view of FNodes whose rows show the node names; it counts the rows it generates. */
	struct FTreeFixture
	{
		FTreeFixture()
		{
			A1 = MakeNode(TEXT("A1"), {MakeNode(TEXT("A1a"))});
			A2 = MakeNode(TEXT("A2"));
			A = MakeNode(TEXT("A"), {A1, A2});
			B = MakeNode(TEXT("B"));
			Roots = {A, B};
			Tree = SNew(STreeView<FNodePtr>)
				.TreeItemsSource(&Roots)
				.SelectionMode(ESelectionMode::Single)
				.OnGenerateRow_Lambda([this](FNodePtr Item, const TSharedRef<STableViewBase>& Owner) -> TSharedRef<ITableRow> {
					++RowsGenerated;
					return SNew(STableRow<FNodePtr>, Owner)[SNew(STextBlock).Text(FText::FromString(Item->Name))];
				})
				.OnGetChildren_Lambda([](FNodePtr Item, TArray<FNodePtr>& OutChildren) { OutChildren = Item->Children; })
				.OnExpansionChanged_Lambda([this](FNodePtr Item, bool bExpanded) { ExpansionChanges.Add(Item->Name + (bExpanded ? TEXT("+") : TEXT("-"))); })
				.OnSelectionChanged_Lambda([this](FNodePtr Item, ESelectInfo::Type Info) {
					Selections.Add(Item.IsValid() ? Item->Name : FString(TEXT("<none>")));
					SelectInfos.Add(Info);
				});
		}

		TArray<FString> ShownNames() const { return SlateWidgetQuery::CollectTexts(Tree.ToSharedRef()); }

		TArray<int32> Indents() const
		{
			TArray<int32> Result;
			for (const FNodePtr& Item : Tree->GetDisplayedItems())
			{
				Result.Add(Tree->WidgetFromItem(Item)->GetIndentLevel());
			}
			return Result;
		}

		FNodePtr A, A1, A2, B;
		TArray<FNodePtr> Roots;
		TSharedPtr<STreeView<FNodePtr>> Tree;
		int32 RowsGenerated = 0;
		TArray<FString> ExpansionChanges;
		TArray<FString> Selections;
		TArray<ESelectInfo::Type> SelectInfos;
	};
}

TEST(TreeViewTest, RowsFollowExpansion)
{
	FTreeFixture F;
	EXPECT_EQ(F.ShownNames(), (TArray<FString>{TEXT("A"), TEXT("B")}));
	EXPECT_EQ(F.Tree->GetNumGeneratedChildren(), 2);
	EXPECT_EQ(F.Tree->WidgetFromItem(F.A)->DoesItemHaveChildren(), 1);
	EXPECT_EQ(F.Tree->WidgetFromItem(F.B)->DoesItemHaveChildren(), 0);
	const TSharedPtr<ITableRow> RowOfA = F.Tree->WidgetFromItem(F.A);

	F.Tree->SetItemExpansion(F.A, true);
	EXPECT_TRUE(F.Tree->IsItemExpanded(F.A));
	EXPECT_EQ(F.ShownNames(), (TArray<FString>{TEXT("A"), TEXT("A1"), TEXT("A2"), TEXT("B")}));
	EXPECT_EQ(F.Indents(), (TArray<int32>{0, 1, 1, 0}));
	// Items that already had rows keep them.
	EXPECT_EQ(F.Tree->WidgetFromItem(F.A), RowOfA);
	EXPECT_EQ(F.RowsGenerated, 4);

	F.Tree->WidgetFromItem(F.A1)->ToggleExpansion();
	EXPECT_EQ(F.ShownNames(), (TArray<FString>{TEXT("A"), TEXT("A1"), TEXT("A1a"), TEXT("A2"), TEXT("B")}));
	EXPECT_EQ(F.Indents(), (TArray<int32>{0, 1, 2, 1, 0}));

	// Expanding an expanded item changes nothing; collapsing hides the whole branch.
	F.Tree->SetItemExpansion(F.A, true);
	F.Tree->SetItemExpansion(F.A, false);
	EXPECT_EQ(F.ShownNames(), (TArray<FString>{TEXT("A"), TEXT("B")}));
	EXPECT_FALSE(F.Tree->WidgetFromItem(F.A1).IsValid());
	EXPECT_EQ(F.ExpansionChanges, (TArray<FString>{TEXT("A+"), TEXT("A1+"), TEXT("A-")}));

	// Changed data shows after a refresh request.
	F.Roots.Add(MakeNode(TEXT("C")));
	EXPECT_EQ(F.ShownNames(), (TArray<FString>{TEXT("A"), TEXT("B")}));
	F.Tree->RequestTreeRefresh();
	EXPECT_EQ(F.ShownNames(), (TArray<FString>{TEXT("A"), TEXT("B"), TEXT("C")}));
}

TEST(TreeViewTest, SelectionByCodeAndDoubleClickExpansion)
{
	FTreeFixture F;
	F.Tree->SetSelection(F.B);
	EXPECT_EQ(F.Tree->GetSelectedItems(), (TArray<FNodePtr>{F.B}));
	EXPECT_TRUE(F.Tree->WidgetFromItem(F.B)->IsItemSelected());
	F.Tree->ClearSelection();
	F.Tree->ClearSelection();
	EXPECT_EQ(F.Tree->GetNumItemsSelected(), 0);
	EXPECT_EQ(F.Selections, (TArray<FString>{TEXT("B"), TEXT("<none>")}));
	EXPECT_EQ(F.SelectInfos, (TArray<ESelectInfo::Type>{ESelectInfo::Direct, ESelectInfo::Direct}));

	// Without a double-click handler, double-clicking an item with children toggles it.
	EXPECT_TRUE(F.Tree->SimulateItemDoubleClick(F.A));
	EXPECT_TRUE(F.Tree->IsItemExpanded(F.A));
	EXPECT_FALSE(F.Tree->SimulateItemDoubleClick(F.B));

	// A selected child hidden by collapsing its parent leaves the selection.
	F.Tree->SetSelection(F.A2);
	F.Tree->SetItemExpansion(F.A, false);
	EXPECT_EQ(F.Tree->GetNumItemsSelected(), 0);
	EXPECT_EQ(F.Selections.Last(), TEXT("<none>"));
}

TEST(TreeViewTest, AnItemThatContainsItselfIsShownOnce)
{
	FTreeFixture F;
	F.A2->Children.Add(F.A);
	F.Tree->SetItemExpansion(F.A, true);
	F.Tree->SetItemExpansion(F.A2, true);
	EXPECT_EQ(F.ShownNames(), (TArray<FString>{TEXT("A"), TEXT("A1"), TEXT("A2"), TEXT("B")}));
	// The nodes own each other now; break the cycle so they can be freed.
	F.A2->Children.Reset();
}

TEST(ListViewTest, ClicksSelectAccordingToTheSelectionMode)
{
	struct FClick
	{
		int32 Item;
		bool bControl;
	};
	struct FCase
	{
		const char* Name;
		ESelectionMode::Type Mode;
		TArray<FClick> Clicks;
		TArray<int32> ExpectedSelection;
	};
	const FCase Cases[] = {
		{"single keeps the last clicked", ESelectionMode::Single, {{0, false}, {2, false}, {2, false}}, {2}},
		{"single toggle deselects on a second click", ESelectionMode::SingleToggle, {{1, false}, {1, false}}, {}},
		{"multi replaces without Ctrl", ESelectionMode::Multi, {{0, false}, {1, false}}, {1}},
		{"multi adds and removes with Ctrl", ESelectionMode::Multi, {{0, false}, {2, true}, {1, true}, {0, true}}, {2, 1}},
		{"none selects nothing", ESelectionMode::None, {{0, false}}, {}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TArray<TSharedPtr<FString>> Items = {MakeShared<FString>(TEXT("Chair")), MakeShared<FString>(TEXT("Table")), MakeShared<FString>(TEXT("Lamp"))};
		TArray<FString> Clicked;
		int32 SelectionSignals = 0;
		TSharedRef<SListView<TSharedPtr<FString>>> List = SNew(SListView<TSharedPtr<FString>>)
			.ListItemsSource(&Items)
			.SelectionMode(Case.Mode)
			.OnGenerateRow_Lambda([](TSharedPtr<FString> Item, const TSharedRef<STableViewBase>& Owner) -> TSharedRef<ITableRow> {
				return SNew(STableRow<TSharedPtr<FString>>, Owner)[SNew(STextBlock).Text(FText::FromString(*Item))];
			})
			.OnMouseButtonClick_Lambda([&Clicked](TSharedPtr<FString> Item) { Clicked.Add(*Item); })
			.OnSelectionChanged_Lambda([&SelectionSignals](TSharedPtr<FString>, ESelectInfo::Type Info) {
				EXPECT_EQ(Info, ESelectInfo::OnMouseClick);
				++SelectionSignals;
			});

		const FModifierKeysState Ctrl(false, false, true, false, false, false, false, false, false);
		for (const FClick& Click : Case.Clicks)
		{
			List->SimulateItemClick(Items[Click.Item], Click.bControl ? Ctrl : FModifierKeysState());
		}
		TArray<TSharedPtr<FString>> Expected;
		for (int32 Index : Case.ExpectedSelection)
		{
			Expected.Add(Items[Index]);
		}
		EXPECT_EQ(List->GetSelectedItems(), Expected);
		EXPECT_EQ(Clicked.Num(), Case.Clicks.Num());
		EXPECT_EQ(SelectionSignals, Case.Mode == ESelectionMode::None ? 0 : Case.Clicks.Num());
	}
}

TEST(ListViewTest, RemovedItemsLeaveRowsAndSelectionOnRefresh)
{
	TArray<TSharedPtr<FString>> Items = {MakeShared<FString>(TEXT("Chair")), MakeShared<FString>(TEXT("Table"))};
	int32 Signals = 0;
	TSharedRef<SListView<TSharedPtr<FString>>> List = SNew(SListView<TSharedPtr<FString>>)
		.ListItemsSource(&Items)
		.OnGenerateRow_Lambda([](TSharedPtr<FString> Item, const TSharedRef<STableViewBase>& Owner) -> TSharedRef<ITableRow> {
			return SNew(STableRow<TSharedPtr<FString>>, Owner)[SNew(STextBlock).Text(FText::FromString(*Item))];
		})
		.OnSelectionChanged_Lambda([&Signals](TSharedPtr<FString>, ESelectInfo::Type) { ++Signals; });

	List->SetSelection(Items[1]);
	const TSharedPtr<FString> Removed = Items[1];
	Items.RemoveAt(1);
	List->RequestListRefresh();
	EXPECT_EQ(SlateWidgetQuery::CollectTexts(List), (TArray<FString>{TEXT("Chair")}));
	EXPECT_FALSE(List->WidgetFromItem(Removed).IsValid());
	EXPECT_EQ(List->GetNumItemsSelected(), 0);
	EXPECT_EQ(Signals, 2);
}

namespace
{
	struct FProductRowData
	{
		FString Name;
		int32 Count = 0;
	};
	using FProductRowPtr = TSharedPtr<FProductRowData>;

	class SProductRow : public SMultiColumnTableRow<FProductRowPtr>
	{
	public:
		SLATE_BEGIN_ARGS(SProductRow) {}
			SLATE_ARGUMENT(FProductRowPtr, Item)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
		{
			Item = InArgs._Item;
			FSuperRowType::Construct(FSuperRowType::FArguments().Padding(2.0f), InOwnerTableView);
		}

		virtual TSharedRef<SWidget> GenerateWidgetForColumn(const FName& ColumnName) override
		{
			if (ColumnName == TEXT("Name"))
			{
				return SNew(STextBlock).Text(FText::FromString(Item->Name));
			}
			return SNew(STextBlock).Text(FText::AsNumber(Item->Count));
		}

		FProductRowPtr Item;
	};
}

TEST(ListViewTest, MultiColumnRowsHaveOneCellPerColumnAndHeadersSort)
{
	TArray<FProductRowPtr> Items = {MakeShared<FProductRowData>(FProductRowData{TEXT("Sofa"), 2}), MakeShared<FProductRowData>(FProductRowData{TEXT("Lamp"), 1200})};
	TArray<FString> SortRequests;
	EColumnSortMode::Type NameSort = EColumnSortMode::None;
	TSharedRef<SHeaderRow> Header = SNew(SHeaderRow)
		+ SHeaderRow::Column(TEXT("Name")).DefaultLabel(FText::FromString(TEXT("Product"))).FillWidth(0.7f)
			.SortMode_Lambda([&NameSort]() { return NameSort; })
			.OnSort_Lambda([&SortRequests, &NameSort](EColumnSortPriority::Type, const FName& Column, EColumnSortMode::Type Mode) {
				SortRequests.Add(Column.ToString() + (Mode == EColumnSortMode::Ascending ? TEXT(" asc") : TEXT(" desc")));
				NameSort = Mode;
			})
		+ SHeaderRow::Column(TEXT("Count")).DefaultLabel(FText::FromString(TEXT("Placed"))).FixedWidth(60.0f);

	TSharedRef<SListView<FProductRowPtr>> List = SNew(SListView<FProductRowPtr>)
		.ListItemsSource(&Items)
		.HeaderRow(Header)
		.OnGenerateRow_Lambda([](FProductRowPtr Item, const TSharedRef<STableViewBase>& Owner) -> TSharedRef<ITableRow> {
			return SNew(SProductRow, Owner).Item(Item);
		});

	ASSERT_EQ(Header->GetColumns().Num(), 2);
	EXPECT_EQ(Header->GetColumns()[0].SizeRule, EColumnSizeMode::Fill);
	EXPECT_EQ(Header->GetColumns()[1].SizeRule, EColumnSizeMode::Fixed);
	EXPECT_FLOAT_EQ(Header->GetColumns()[1].GetWidth(), 60.0f);
	// Header labels come first, then one cell per column for every row.
	EXPECT_EQ(SlateWidgetQuery::CollectTexts(List), (TArray<FString>{TEXT("Product"), TEXT("Placed"), TEXT("Sofa"), TEXT("2"), TEXT("Lamp"), TEXT("1,200")}));
	TSharedPtr<ITableRow> LampRow = List->WidgetFromItem(Items[1]);
	ASSERT_TRUE(LampRow.IsValid());
	const TSharedRef<SWidget>* CountCell = StaticCastSharedPtr<SProductRow>(LampRow->AsWidget().ToSharedPtr())->GetWidgetFromColumnId(TEXT("Count"));
	ASSERT_NE(CountCell, nullptr);
	EXPECT_EQ(StaticCastSharedRef<STextBlock>(*CountCell)->GetText().ToString(), TEXT("1,200"));

	Header->SimulateColumnHeaderClick(TEXT("Name"));
	Header->SimulateColumnHeaderClick(TEXT("Name"));
	Header->SimulateColumnHeaderClick(TEXT("Name"));
	EXPECT_EQ(SortRequests, (TArray<FString>{TEXT("Name asc"), TEXT("Name desc"), TEXT("Name asc")}));
}
