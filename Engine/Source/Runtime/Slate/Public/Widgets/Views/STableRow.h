// STableRow and SMultiColumnTableRow: the row widgets that list and tree views generate for their items.
#pragma once

#include "CoreTypes.h"
#include "Containers/Map.h"
#include "Framework/Views/ITypedTableView.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/SHeaderRow.h"
#include "Widgets/Views/STableViewBase.h"
#include "Misc/AssertionMacros.h"

template <typename ItemType>
class STableRow : public ITableRow, public SBorder
{
public:
	SLATE_BEGIN_ARGS(STableRow<ItemType>)
		: _Style(&FCoreStyle::Get().GetWidgetStyle<FTableRowStyle>("TableView.Row"))
		, _Padding(FMargin(0.0f))
		, _ShowSelection(true)
		, _ShowWires(false)
		, _Content()
		{}
		SLATE_STYLE_ARGUMENT(FTableRowStyle, Style)
		SLATE_ATTRIBUTE(FMargin, Padding)
		SLATE_ARGUMENT(bool, ShowSelection)
		SLATE_ARGUMENT(bool, ShowWires)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	/** Builds the row for the list or tree view that generates it. */
	void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
	{
		Style = InArgs._Style ? InArgs._Style : &FTableRowStyle::GetDefault();
		bShowSelection = InArgs._ShowSelection;
		OwnerTableWidget = InOwnerTableView;
		OwnerTable = dynamic_cast<ITypedTableView<ItemType>*>(&InOwnerTableView.Get());
		checkf(OwnerTable != nullptr, TEXT("STableRow's owner must be a list or tree view of the same item type"));
		SetBorderImage(&Style->EvenRowBackgroundBrush);
		ConstructChildren(InOwnerTableView->GetTableViewMode(), InArgs._Padding, InArgs._Content.Widget);
	}

	virtual void ConstructChildren(ETableViewMode InOwnerTableMode, const TAttribute<FMargin>& InPadding, const TSharedRef<SWidget>& InContent)
	{
		Content = InContent;
		this->SetPadding(InPadding);
		this->ChildSlot[InContent];
	}

	// ITableRow

	virtual void InitializeRow() override {}
	virtual void ResetRow() override {}
	virtual void SetIndexInList(int32 InIndexInList) override { IndexInList = InIndexInList; }
	virtual int32 GetIndexInList() override { return IndexInList; }

	virtual bool IsItemExpanded() const override
	{
		const ItemType* MyItem = GetItemForThis();
		return MyItem && GetOwnerTable() && GetOwnerTable()->Private_IsItemExpanded(*MyItem);
	}

	virtual void ToggleExpansion() override
	{
		const ItemType* MyItem = GetItemForThis();
		if (MyItem && GetOwnerTable())
		{
			const ItemType Item = *MyItem;
			GetOwnerTable()->Private_SetItemExpansion(Item, !GetOwnerTable()->Private_IsItemExpanded(Item));
		}
	}

	virtual bool IsItemSelected() const override
	{
		const ItemType* MyItem = GetItemForThis();
		return MyItem && GetOwnerTable() && GetOwnerTable()->Private_IsItemSelected(*MyItem);
	}

	virtual int32 GetIndentLevel() const override { return GetOwnerTable() ? GetOwnerTable()->Private_GetNestingDepth(IndexInList) : 0; }
	virtual int32 DoesItemHaveChildren() const override { return GetOwnerTable() && GetOwnerTable()->Private_DoesItemHaveChildren(IndexInList) ? 1 : 0; }
	virtual TSharedRef<SWidget> AsWidget() override { return this->AsShared(); }
	virtual TSharedPtr<SWidget> GetContent() override { return Content.Pin(); }
	virtual void Private_OnExpanderArrowShiftClicked() override
	{
		const ItemType* MyItem = GetItemForThis();
		if (MyItem && GetOwnerTable())
		{
			const ItemType Item = *MyItem;
			GetOwnerTable()->Private_OnExpanderArrowShiftClicked(Item, !GetOwnerTable()->Private_IsItemExpanded(Item));
		}
	}
	virtual ESelectionMode::Type GetSelectionMode() const override
	{
		return GetOwnerTable() ? GetOwnerTable()->Private_GetSelectionMode() : ESelectionMode::None;
	}

	/** Replaces the row's content. */
	void SetRowContent(TSharedRef<SWidget> InContent)
	{
		Content = InContent;
		this->ChildSlot[InContent];
	}
	void SetContent(TSharedRef<SWidget> InContent) { SetRowContent(InContent); }

	/** The item this row shows, or null when the row no longer belongs to a view. */
	const ItemType* GetItemForThis() const
	{
		return GetOwnerTable() ? GetOwnerTable()->Private_ItemFromWidget(this) : nullptr;
	}

	UE_STANDIN_ONLY const FTableRowStyle* GetStyle() const { return Style; }

	virtual bool SupportsKeyboardFocus() const override { return true; }

protected:
	ITypedTableView<ItemType>* GetOwnerTable() const { return OwnerTableWidget.IsValid() ? OwnerTable : nullptr; }

	TWeakPtr<STableViewBase> OwnerTableWidget;
	ITypedTableView<ItemType>* OwnerTable = nullptr;
	TWeakPtr<SWidget> Content;
	const FTableRowStyle* Style = nullptr;
	int32 IndexInList = INDEX_NONE;
	bool bShowSelection = true;
};

/**
 * A row with one cell per column of its view's header row; subclasses make each cell in GenerateWidgetForColumn.
 */
template <typename ItemType>
class SMultiColumnTableRow : public STableRow<ItemType>
{
public:
	using FSuperRowType = SMultiColumnTableRow<ItemType>;
	using FTableRowArgs = typename STableRow<ItemType>::FArguments;

	/** The cell of the column with that id. */
	virtual TSharedRef<SWidget> GenerateWidgetForColumn(const FName& InColumnName) = 0;

	void Construct(const FTableRowArgs& InArgs, const TSharedRef<STableViewBase>& OwnerTableView)
	{
		FTableRowArgs RowArgs = InArgs;
		TSharedRef<SHorizontalBox> Box = SNew(SHorizontalBox);
		Cells = Box;
		RowArgs._Content.Widget = Box;
		STableRow<ItemType>::Construct(RowArgs, OwnerTableView);
		GenerateColumns(OwnerTableView->GetHeaderRow());
	}

	/** The cell generated for the column, or null. */
	const TSharedRef<SWidget>* GetWidgetFromColumnId(const FName& ColumnId) const { return ColumnIdToSlotContents.Find(ColumnId); }

	/** Regenerates the cells from the header row's columns. */
	void GenerateColumns(const TSharedPtr<SHeaderRow>& InColumnHeaders)
	{
		TSharedPtr<SHorizontalBox> Box = Cells.Pin();
		if (!Box.IsValid())
		{
			return;
		}
		Box->ClearChildren();
		ColumnIdToSlotContents.Empty();
		if (!InColumnHeaders.IsValid())
		{
			return;
		}
		for (const SHeaderRow::FColumn& Column : InColumnHeaders->GetColumns())
		{
			if (!Column.IsVisible() || (Column.ShouldGenerateWidget.IsSet() && !Column.ShouldGenerateWidget.Get()))
			{
				continue;
			}
			TSharedRef<SWidget> Cell = GenerateWidgetForColumn(Column.ColumnId);
			ColumnIdToSlotContents.Add(Column.ColumnId, Cell);
			if (Column.SizeRule == EColumnSizeMode::Fill)
			{
				Box->AddSlot().FillWidth(Column.Width).HAlign(Column.CellHAlignment).VAlign(Column.CellVAlignment)[Cell];
			}
			else
			{
				Box->AddSlot().AutoWidth().HAlign(Column.CellHAlignment).VAlign(Column.CellVAlignment)[Cell];
			}
		}
	}

private:
	TWeakPtr<SHorizontalBox> Cells;
	TMap<FName, TSharedRef<SWidget>> ColumnIdToSlotContents;
};
