// SListView: a view that generates a row per item with OnGenerateRow and keeps a selection. Headless views
// generate a row for every displayed item (no virtualisation), so tests can read them.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Framework/SlateDelegates.h"
#include "Framework/Views/ITypedTableView.h"
#include "Framework/Views/TableViewTypeTraits.h"
#include "GenericPlatform/GenericApplication.h"
#include "SlateGlobals.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/SHeaderRow.h"
#include "Widgets/Views/STableRow.h"
#include "Widgets/Views/STableViewBase.h"

template <typename ItemType>
class SListView : public STableViewBase, public ITypedTableView<ItemType>
{
public:
	using NullableItemType = typename TListTypeTraits<ItemType>::NullableType;
	using FOnGenerateRow = typename TSlateDelegates<ItemType>::FOnGenerateRow;
	using FOnSelectionChanged = typename TSlateDelegates<NullableItemType>::FOnSelectionChanged;
	using FOnMouseButtonClick = typename TSlateDelegates<ItemType>::FOnMouseButtonClick;
	using FOnMouseButtonDoubleClick = typename TSlateDelegates<ItemType>::FOnMouseButtonDoubleClick;
	using FOnItemScrolledIntoView = typename TSlateDelegates<ItemType>::FOnItemScrolledIntoView;
	using FIsSelectableOrNavigable = typename TSlateDelegates<ItemType>::FIsSelectableOrNavigable;

	SLATE_BEGIN_ARGS(SListView<ItemType>)
		: _OnGenerateRow()
		, _OnContextMenuOpening()
		, _OnMouseButtonClick()
		, _OnMouseButtonDoubleClick()
		, _OnSelectionChanged()
		, _SelectionMode(ESelectionMode::Multi)
		, _HeaderRow()
		, _ListItemsSource(nullptr)
		, _ItemHeight(16.0f)
		, _ClearSelectionOnClick(true)
		, _Orientation(Orient_Vertical)
		, _ScrollbarVisibility(EVisibility::Visible)
		, _ConsumeMouseWheel(EConsumeMouseWheel::WhenScrollingPossible)
		, _IsFocusable(true)
		, _ReturnFocusToSelection(false)
		, _HandleGamepadEvents(true)
		, _HandleDirectionalNavigation(true)
		{}
		SLATE_EVENT(FOnGenerateRow, OnGenerateRow)
		SLATE_EVENT(FOnTableViewScrolled, OnListViewScrolled)
		SLATE_EVENT(FOnItemScrolledIntoView, OnItemScrolledIntoView)
		SLATE_EVENT(FOnContextMenuOpening, OnContextMenuOpening)
		SLATE_EVENT(FOnMouseButtonClick, OnMouseButtonClick)
		SLATE_EVENT(FOnMouseButtonDoubleClick, OnMouseButtonDoubleClick)
		SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
		SLATE_EVENT(FIsSelectableOrNavigable, OnIsSelectableOrNavigable)
		SLATE_ATTRIBUTE(ESelectionMode::Type, SelectionMode)
		SLATE_ARGUMENT(TSharedPtr<SHeaderRow>, HeaderRow)
		SLATE_ARGUMENT(const TArray<ItemType>*, ListItemsSource)
		SLATE_ATTRIBUTE(float, ItemHeight)
		SLATE_ARGUMENT(bool, ClearSelectionOnClick)
		SLATE_ARGUMENT(EOrientation, Orientation)
		SLATE_ATTRIBUTE(EVisibility, ScrollbarVisibility)
		SLATE_ARGUMENT(EConsumeMouseWheel, ConsumeMouseWheel)
		SLATE_ARGUMENT(bool, IsFocusable)
		SLATE_ARGUMENT(bool, ReturnFocusToSelection)
		SLATE_ARGUMENT(bool, HandleGamepadEvents)
		SLATE_ARGUMENT(bool, HandleDirectionalNavigation)
	SLATE_END_ARGS()

	SListView(ETableViewMode InListMode = ETableViewMode::List) : STableViewBase(InListMode) {}

	void Construct(const FArguments& InArgs)
	{
		OnGenerateRow = InArgs._OnGenerateRow;
		OnContextMenuOpening = InArgs._OnContextMenuOpening;
		OnClick = InArgs._OnMouseButtonClick;
		OnDoubleClick = InArgs._OnMouseButtonDoubleClick;
		OnSelectionChanged = InArgs._OnSelectionChanged;
		OnIsSelectableOrNavigable = InArgs._OnIsSelectableOrNavigable;
		SelectionMode = InArgs._SelectionMode;
		ItemsSource = InArgs._ListItemsSource;
		Orientation = InArgs._Orientation;
		bClearSelectionOnClick = InArgs._ClearSelectionOnClick;
		ConstructChildren(InArgs._HeaderRow);
	}

	// Items

	/** Sets the array the view shows (the view keeps a pointer to it) and regenerates the rows. */
	void SetItemsSource(const TArray<ItemType>* InItemsSource)
	{
		ItemsSource = InItemsSource;
		RequestListRefresh();
	}
	void SetListItemsSource(const TArray<ItemType>* InItemsSource) { SetItemsSource(InItemsSource); }
	bool HasValidItemsSource() const { return ItemsSource != nullptr; }
	/** The source items. */
	const TArray<ItemType>& GetItems() const { return ItemsSource ? *ItemsSource : EmptyItems(); }
	/** The items that have rows, in display order (for trees: roots and the children of expanded items). */
	const TArray<ItemType>& GetDisplayedItems() const
	{
		const_cast<SListView*>(this)->EnsureGenerated();
		return LinearizedItems;
	}

	/** The row generated for the item, or null when the item has none. */
	TSharedPtr<ITableRow> WidgetFromItem(const ItemType& InItem) const
	{
		const_cast<SListView*>(this)->EnsureGenerated();
		const TSharedRef<ITableRow>* Row = ItemToWidgetMap.Find(InItem);
		return Row ? TSharedPtr<ITableRow>(*Row) : TSharedPtr<ITableRow>();
	}
	bool IsItemVisible(ItemType Item) const { return WidgetFromItem(Item).IsValid(); }

	virtual void RebuildList() override
	{
		ItemToWidgetMap.Empty();
		ReGenerateItems();
	}

	void RequestScrollIntoView(ItemType ItemToView, const uint32 UserIndex = 0) { OnItemScrolledIntoView.ExecuteIfBound(ItemToView, WidgetFromItem(ItemToView)); }
	void RequestNavigateToItem(ItemType Item, const uint32 UserIndex = 0) { RequestScrollIntoView(Item, UserIndex); }

	// Selection

	void SetSelectionMode(const TAttribute<ESelectionMode::Type>& InSelectionMode) { SelectionMode = InSelectionMode; }

	/** Makes the item the only selected one and signals the change. */
	void SetSelection(ItemType SoleSelectedItem, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		SelectedItems.Empty();
		Private_SetItemSelection(SoleSelectedItem, true, SelectInfo != ESelectInfo::Direct);
		Private_SignalSelectionChanged(SelectInfo);
	}

	void SetItemSelection(ItemType TheItem, bool bSelected, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		if (SelectionMode.Get() == ESelectionMode::None)
		{
			return;
		}
		Private_SetItemSelection(TheItem, bSelected, SelectInfo != ESelectInfo::Direct);
		Private_SignalSelectionChanged(SelectInfo);
	}

	void SetItemSelection(const TArray<ItemType>& InItems, bool bSelected, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		if (SelectionMode.Get() == ESelectionMode::None || InItems.Num() == 0)
		{
			return;
		}
		for (const ItemType& Item : InItems)
		{
			Private_SetItemSelection(Item, bSelected, SelectInfo != ESelectInfo::Direct);
		}
		Private_SignalSelectionChanged(SelectInfo);
	}

	/** Deselects everything (signalling only when something was selected). */
	void ClearSelection()
	{
		if (SelectedItems.Num() == 0)
		{
			return;
		}
		Private_ClearSelection();
		Private_SignalSelectionChanged(ESelectInfo::Direct);
	}

	virtual TArray<ItemType> GetSelectedItems() const override
	{
		TArray<ItemType> Result;
		for (const ItemType& Item : SelectedItems)
		{
			Result.Add(Item);
		}
		return Result;
	}
	int32 GetSelectedItems(TArray<ItemType>& SelectedItemArray) const
	{
		SelectedItemArray = GetSelectedItems();
		return SelectedItemArray.Num();
	}
	int32 GetNumItemsSelected() const { return SelectedItems.Num(); }
	bool IsItemSelected(const ItemType& InItem) const { return SelectedItems.Contains(InItem); }

	// User actions (headless stand-ins for mouse input on rows)

	/**
	 * Clicks the item's row as a user would: selection follows the selection mode (Single selects the item;
	 * SingleToggle toggles it; Multi selects only it, or toggles it with Ctrl held) and is signalled as OnMouseClick;
	 * then OnMouseButtonClick runs.
	 */
	UE_STANDIN_ONLY void SimulateItemClick(ItemType InItem, const FModifierKeysState& ModifierKeys = FModifierKeysState())
	{
		const ESelectionMode::Type Mode = SelectionMode.Get();
		if (Mode != ESelectionMode::None && IsSelectable(InItem))
		{
			const bool bWasSelected = SelectedItems.Contains(InItem);
			if (Mode == ESelectionMode::SingleToggle)
			{
				SelectedItems.Empty();
				if (!bWasSelected)
				{
					Private_SetItemSelection(InItem, true, true);
				}
			}
			else if (Mode == ESelectionMode::Multi && ModifierKeys.IsControlDown())
			{
				Private_SetItemSelection(InItem, !bWasSelected, true);
			}
			else
			{
				SelectedItems.Empty();
				Private_SetItemSelection(InItem, true, true);
			}
			Private_SignalSelectionChanged(ESelectInfo::OnMouseClick);
		}
		Private_OnItemClicked(InItem);
	}

	/** Double-clicks the item's row as a user would; returns whether anything handled it. */
	UE_STANDIN_ONLY bool SimulateItemDoubleClick(ItemType InItem) { return Private_OnItemDoubleClicked(InItem); }

	/** Right-clicks the view as a user would: the context menu it would open (null when none). */
	UE_STANDIN_ONLY TSharedPtr<SWidget> SimulateContextMenuOpening() { return OnContextMenuOpening.IsBound() ? OnContextMenuOpening.Execute() : TSharedPtr<SWidget>(); }

	virtual FChildren* GetChildren() override
	{
		EnsureGenerated();
		return STableViewBase::GetChildren();
	}

	// ITypedTableView

	virtual void Private_SetItemSelection(ItemType TheItem, bool bShouldBeSelected, bool bWasUserDirected = false) override
	{
		if (!TListTypeTraits<ItemType>::IsPtrValid(TheItem))
		{
			return;
		}
		if (bShouldBeSelected)
		{
			SelectedItems.Add(TheItem);
			SelectorItem = TheItem;
			RangeSelectionStart = TheItem;
		}
		else
		{
			SelectedItems.Remove(TheItem);
		}
	}
	virtual void Private_ClearSelection() override { SelectedItems.Empty(); }
	virtual void Private_SelectRangeFromCurrentTo(ItemType InRangeSelectionEnd) override
	{
		const TArray<ItemType>& Items = GetDisplayedItems();
		const int32 Start = TListTypeTraits<ItemType>::IsPtrValid(RangeSelectionStart) ? Items.Find(TListTypeTraits<ItemType>::NullableItemTypeConvertToItemType(RangeSelectionStart)) : INDEX_NONE;
		const int32 End = Items.Find(InRangeSelectionEnd);
		if (Start == INDEX_NONE || End == INDEX_NONE)
		{
			Private_SetItemSelection(InRangeSelectionEnd, true, true);
			return;
		}
		for (int32 Index = Start < End ? Start : End; Index <= (Start < End ? End : Start); ++Index)
		{
			SelectedItems.Add(Items[Index]);
		}
		SelectorItem = InRangeSelectionEnd;
	}
	virtual void Private_SignalSelectionChanged(ESelectInfo::Type SelectInfo) override
	{
		if (SelectionMode.Get() == ESelectionMode::None)
		{
			return;
		}
		NullableItemType SelectedItem = TListTypeTraits<ItemType>::MakeNullPtr();
		for (const ItemType& Item : SelectedItems)
		{
			SelectedItem = Item;
			break;
		}
		OnSelectionChanged.ExecuteIfBound(SelectedItem, SelectInfo);
	}
	virtual const ItemType* Private_ItemFromWidget(const ITableRow* TheWidget) const override
	{
		for (const auto& Pair : ItemToWidgetMap)
		{
			if (&Pair.Value.Get() == TheWidget)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}
	virtual bool Private_UsesSelectorFocus() const override { return true; }
	virtual bool Private_HasSelectorFocus(const ItemType& TheItem) const override
	{
		return TListTypeTraits<ItemType>::IsPtrValid(SelectorItem) && TListTypeTraits<ItemType>::NullableItemTypeConvertToItemType(SelectorItem) == TheItem;
	}
	virtual bool Private_IsItemSelected(const ItemType& TheItem) const override { return SelectedItems.Contains(TheItem); }
	virtual bool Private_IsItemHighlighted(const ItemType& TheItem) const override { return false; }
	virtual bool Private_IsItemExpanded(const ItemType& TheItem) const override { return false; }
	virtual void Private_SetItemExpansion(ItemType TheItem, bool bShouldBeExpanded) override {}
	virtual void Private_OnExpanderArrowShiftClicked(ItemType TheItem, bool bShouldBeExpanded) override {}
	virtual bool Private_DoesItemHaveChildren(int32 ItemIndexInList) const override { return false; }
	virtual int32 Private_GetNumSelectedItems() const override { return SelectedItems.Num(); }
	virtual int32 Private_GetNestingDepth(int32 ItemIndexInList) const override
	{
		return ItemDepths.IsValidIndex(ItemIndexInList) ? ItemDepths[ItemIndexInList] : 0;
	}
	virtual bool Private_OnItemClicked(ItemType TheItem) override
	{
		if (OnClick.IsBound())
		{
			OnClick.Execute(TheItem);
			return true;
		}
		return false;
	}
	virtual bool Private_OnItemDoubleClicked(ItemType TheItem) override
	{
		if (OnDoubleClick.IsBound())
		{
			OnDoubleClick.Execute(TheItem);
			return true;
		}
		return false;
	}
	virtual ESelectionMode::Type Private_GetSelectionMode() const override { return SelectionMode.Get(); }
	virtual EOrientation Private_GetOrientation() const override { return Orientation; }
	virtual bool Private_IsPendingRefresh() const override { return false; }

protected:
	static const TArray<ItemType>& EmptyItems()
	{
		static const TArray<ItemType> Empty;
		return Empty;
	}

	bool IsSelectable(const ItemType& InItem) const
	{
		return !OnIsSelectableOrNavigable.IsBound() || OnIsSelectableOrNavigable.Execute(InItem);
	}

	void EnsureGenerated()
	{
		if (!bHasGeneratedRows)
		{
			ReGenerateItems();
		}
	}

	/** The displayed items in order, with their depth in the tree. */
	virtual void GatherDisplayedItems(TArray<ItemType>& OutItems, TArray<int32>& OutDepths)
	{
		if (ItemsSource)
		{
			for (const ItemType& Item : *ItemsSource)
			{
				OutItems.Add(Item);
				OutDepths.Add(0);
			}
		}
	}

	/** Whether a selected item may stay selected after a refresh. */
	virtual bool ShouldKeepSelected(const ItemType& Item) const { return LinearizedItems.Contains(Item); }

	virtual void ReGenerateItems() override
	{
		bHasGeneratedRows = true;
		LinearizedItems.Reset();
		ItemDepths.Reset();
		GatherDisplayedItems(LinearizedItems, ItemDepths);

		TMap<ItemType, TSharedRef<ITableRow>> NewItemToWidgetMap;
		if (ItemsPanel.IsValid())
		{
			ItemsPanel->ClearRows();
		}
		if (LinearizedItems.Num() > 0 && !OnGenerateRow.IsBound())
		{
			UE_LOG(LogSlate, Error, TEXT("%s has items but no OnGenerateRow; no rows are generated."), *this->GetTypeAsString());
		}
		for (int32 Index = 0; Index < LinearizedItems.Num() && OnGenerateRow.IsBound(); ++Index)
		{
			const ItemType& Item = LinearizedItems[Index];
			const TSharedRef<ITableRow>* Existing = ItemToWidgetMap.Find(Item);
			TSharedRef<ITableRow> Row = Existing ? *Existing : OnGenerateRow.Execute(Item, StaticCastSharedRef<STableViewBase>(this->AsShared()));
			NewItemToWidgetMap.Add(Item, Row);
			Row->SetIndexInList(Index);
			if (ItemsPanel.IsValid())
			{
				ItemsPanel->AddRow(Row->AsWidget());
			}
		}
		ItemToWidgetMap = MoveTemp(NewItemToWidgetMap);

		// Items that left the view leave the selection too.
		TArray<ItemType> NoLongerSelected;
		for (const ItemType& Item : SelectedItems)
		{
			if (!ShouldKeepSelected(Item))
			{
				NoLongerSelected.Add(Item);
			}
		}
		if (NoLongerSelected.Num() > 0)
		{
			for (const ItemType& Item : NoLongerSelected)
			{
				SelectedItems.Remove(Item);
			}
			Private_SignalSelectionChanged(ESelectInfo::Direct);
		}
	}

	FOnGenerateRow OnGenerateRow;
	FOnContextMenuOpening OnContextMenuOpening;
	FOnMouseButtonClick OnClick;
	FOnMouseButtonDoubleClick OnDoubleClick;
	FOnSelectionChanged OnSelectionChanged;
	FOnItemScrolledIntoView OnItemScrolledIntoView;
	FIsSelectableOrNavigable OnIsSelectableOrNavigable;
	TAttribute<ESelectionMode::Type> SelectionMode = ESelectionMode::Multi;
	const TArray<ItemType>* ItemsSource = nullptr;
	EOrientation Orientation = Orient_Vertical;
	bool bClearSelectionOnClick = true;

	TSet<ItemType> SelectedItems;
	NullableItemType SelectorItem = TListTypeTraits<ItemType>::MakeNullPtr();
	NullableItemType RangeSelectionStart = TListTypeTraits<ItemType>::MakeNullPtr();

	TArray<ItemType> LinearizedItems;
	TArray<int32> ItemDepths;
	TMap<ItemType, TSharedRef<ITableRow>> ItemToWidgetMap;
	bool bHasGeneratedRows = false;
};
