// STreeView: a list view of a hierarchy; rows exist for the roots and the children of expanded items.
#pragma once

#include "CoreTypes.h"
#include "Containers/Set.h"
#include "Widgets/Views/SListView.h"

template <typename ItemType>
class STreeView : public SListView<ItemType>
{
public:
	using NullableItemType = typename SListView<ItemType>::NullableItemType;
	using FOnGenerateRow = typename SListView<ItemType>::FOnGenerateRow;
	using FOnSelectionChanged = typename SListView<ItemType>::FOnSelectionChanged;
	using FOnMouseButtonClick = typename SListView<ItemType>::FOnMouseButtonClick;
	using FOnMouseButtonDoubleClick = typename SListView<ItemType>::FOnMouseButtonDoubleClick;
	using FOnItemScrolledIntoView = typename SListView<ItemType>::FOnItemScrolledIntoView;
	using FOnExpansionChanged = typename TSlateDelegates<ItemType>::FOnExpansionChanged;
	using FOnSetExpansionRecursive = typename TSlateDelegates<ItemType>::FOnSetExpansionRecursive;
	DECLARE_DELEGATE_TwoParams(FOnGetChildren, ItemType, TArray<ItemType>&);

	SLATE_BEGIN_ARGS(STreeView<ItemType>)
		: _OnGenerateRow()
		, _OnGetChildren()
		, _OnSetExpansionRecursive()
		, _TreeItemsSource(nullptr)
		, _ItemHeight(16.0f)
		, _OnContextMenuOpening()
		, _OnMouseButtonClick()
		, _OnMouseButtonDoubleClick()
		, _OnSelectionChanged()
		, _OnExpansionChanged()
		, _SelectionMode(ESelectionMode::Multi)
		, _HeaderRow()
		, _ClearSelectionOnClick(true)
		, _HighlightParentNodesForSelection(false)
		, _AllowInvisibleItemSelection(false)
		, _ScrollbarVisibility(EVisibility::Visible)
		, _ConsumeMouseWheel(EConsumeMouseWheel::WhenScrollingPossible)
		, _HandleGamepadEvents(true)
		, _HandleDirectionalNavigation(true)
		, _IsFocusable(true)
		{}
		SLATE_EVENT(FOnGenerateRow, OnGenerateRow)
		SLATE_EVENT(FOnTableViewScrolled, OnTreeViewScrolled)
		SLATE_EVENT(FOnItemScrolledIntoView, OnItemScrolledIntoView)
		SLATE_EVENT(FOnGetChildren, OnGetChildren)
		SLATE_EVENT(FOnSetExpansionRecursive, OnSetExpansionRecursive)
		SLATE_ARGUMENT(const TArray<ItemType>*, TreeItemsSource)
		SLATE_ATTRIBUTE(float, ItemHeight)
		SLATE_EVENT(FOnContextMenuOpening, OnContextMenuOpening)
		SLATE_EVENT(FOnMouseButtonClick, OnMouseButtonClick)
		SLATE_EVENT(FOnMouseButtonDoubleClick, OnMouseButtonDoubleClick)
		SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
		SLATE_EVENT(FOnExpansionChanged, OnExpansionChanged)
		SLATE_ATTRIBUTE(ESelectionMode::Type, SelectionMode)
		SLATE_ARGUMENT(TSharedPtr<SHeaderRow>, HeaderRow)
		SLATE_ARGUMENT(bool, ClearSelectionOnClick)
		SLATE_ARGUMENT(bool, HighlightParentNodesForSelection)
		/** Keep selected items selected while a collapsed parent hides them. */
		SLATE_ARGUMENT(bool, AllowInvisibleItemSelection)
		SLATE_ATTRIBUTE(EVisibility, ScrollbarVisibility)
		SLATE_ARGUMENT(EConsumeMouseWheel, ConsumeMouseWheel)
		SLATE_ARGUMENT(bool, HandleGamepadEvents)
		SLATE_ARGUMENT(bool, HandleDirectionalNavigation)
		SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_END_ARGS()

	STreeView() : SListView<ItemType>(ETableViewMode::Tree) {}

	void Construct(const FArguments& InArgs)
	{
		this->OnGenerateRow = InArgs._OnGenerateRow;
		this->OnContextMenuOpening = InArgs._OnContextMenuOpening;
		this->OnClick = InArgs._OnMouseButtonClick;
		this->OnDoubleClick = InArgs._OnMouseButtonDoubleClick;
		this->OnSelectionChanged = InArgs._OnSelectionChanged;
		this->OnItemScrolledIntoView = InArgs._OnItemScrolledIntoView;
		this->SelectionMode = InArgs._SelectionMode;
		this->bClearSelectionOnClick = InArgs._ClearSelectionOnClick;
		OnGetChildren = InArgs._OnGetChildren;
		OnExpansionChanged = InArgs._OnExpansionChanged;
		OnSetExpansionRecursive = InArgs._OnSetExpansionRecursive;
		TreeItemsSource = InArgs._TreeItemsSource;
		bAllowInvisibleItemSelection = InArgs._AllowInvisibleItemSelection;
		this->ConstructChildren(InArgs._HeaderRow);
	}

	/** Sets the root items (the view keeps a pointer to the array) and regenerates the rows. */
	void SetTreeItemsSource(const TArray<ItemType>* InItemsSource)
	{
		TreeItemsSource = InItemsSource;
		RequestTreeRefresh();
	}
	const TArray<ItemType>& GetRootItems() const { return TreeItemsSource ? *TreeItemsSource : SListView<ItemType>::EmptyItems(); }

	/** Regenerates the rows from the roots down through expanded items; headless views do it at once. */
	void RequestTreeRefresh() { this->RequestListRefresh(); }

	/** Expands or collapses the item; OnExpansionChanged runs and the rows are regenerated when that changes anything. */
	void SetItemExpansion(ItemType InItem, bool InShouldExpandItem) { Private_SetItemExpansion(InItem, InShouldExpandItem); }
	bool IsItemExpanded(const NullableItemType& InItem) const
	{
		return TListTypeTraits<ItemType>::IsPtrValid(InItem) && ExpandedItems.Contains(TListTypeTraits<ItemType>::NullableItemTypeConvertToItemType(InItem));
	}
	void GetExpandedItems(TSet<ItemType>& OutExpandedItems) const { OutExpandedItems = ExpandedItems; }
	void ClearExpandedItems()
	{
		ExpandedItems.Empty();
		RequestTreeRefresh();
	}

	/** The item's children as OnGetChildren reports them. */
	TArray<ItemType> GetChildrenOfItem(const ItemType& InItem) const
	{
		TArray<ItemType> Children;
		OnGetChildren.ExecuteIfBound(InItem, Children);
		return Children;
	}

	/** Expands or collapses the item and everything below it. */
	void SetItemExpansionRecursive(ItemType InItem, bool bShouldBeExpanded)
	{
		TSet<ItemType> Visited;
		SetExpansionRecursiveInternal(InItem, bShouldBeExpanded, Visited);
		RequestTreeRefresh();
	}

	// ITypedTableView

	virtual bool Private_IsItemExpanded(const ItemType& TheItem) const override { return ExpandedItems.Contains(TheItem); }

	virtual void Private_SetItemExpansion(ItemType TheItem, bool bShouldBeExpanded) override
	{
		const bool bWasExpanded = ExpandedItems.Contains(TheItem);
		if (bWasExpanded == bShouldBeExpanded)
		{
			return;
		}
		if (bShouldBeExpanded)
		{
			ExpandedItems.Add(TheItem);
		}
		else
		{
			ExpandedItems.Remove(TheItem);
		}
		OnExpansionChanged.ExecuteIfBound(TheItem, bShouldBeExpanded);
		RequestTreeRefresh();
	}

	virtual void Private_OnExpanderArrowShiftClicked(ItemType TheItem, bool bShouldBeExpanded) override
	{
		if (OnSetExpansionRecursive.IsBound())
		{
			OnSetExpansionRecursive.Execute(TheItem, bShouldBeExpanded);
		}
		else
		{
			SetItemExpansionRecursive(TheItem, bShouldBeExpanded);
		}
	}

	virtual bool Private_DoesItemHaveChildren(int32 ItemIndexInList) const override
	{
		return this->LinearizedItems.IsValidIndex(ItemIndexInList) && GetChildrenOfItem(this->LinearizedItems[ItemIndexInList]).Num() > 0;
	}

	/** Without a double-click handler, double-clicking an item with children expands or collapses it. */
	virtual bool Private_OnItemDoubleClicked(ItemType TheItem) override
	{
		if (SListView<ItemType>::Private_OnItemDoubleClicked(TheItem))
		{
			return true;
		}
		if (GetChildrenOfItem(TheItem).Num() > 0)
		{
			Private_SetItemExpansion(TheItem, !ExpandedItems.Contains(TheItem));
			return true;
		}
		return false;
	}

protected:
	virtual void GatherDisplayedItems(TArray<ItemType>& OutItems, TArray<int32>& OutDepths) override
	{
		if (!TreeItemsSource)
		{
			return;
		}
		TArray<ItemType> Ancestors;
		for (const ItemType& Root : *TreeItemsSource)
		{
			GatherItem(Root, 0, Ancestors, OutItems, OutDepths);
		}
	}

	virtual bool ShouldKeepSelected(const ItemType& Item) const override
	{
		return bAllowInvisibleItemSelection ? IsInTree(Item) : this->LinearizedItems.Contains(Item);
	}

private:
	void GatherItem(const ItemType& Item, int32 Depth, TArray<ItemType>& Ancestors, TArray<ItemType>& OutItems, TArray<int32>& OutDepths)
	{
		if (Ancestors.Contains(Item))
		{
			UE_LOG(LogSlate, Warning, TEXT("%s: an item is its own ancestor; the cycle is not shown."), *this->GetTypeAsString());
			return;
		}
		OutItems.Add(Item);
		OutDepths.Add(Depth);
		if (!ExpandedItems.Contains(Item))
		{
			return;
		}
		Ancestors.Add(Item);
		for (const ItemType& Child : GetChildrenOfItem(Item))
		{
			GatherItem(Child, Depth + 1, Ancestors, OutItems, OutDepths);
		}
		Ancestors.Pop();
	}

	bool IsInTree(const ItemType& Item) const
	{
		if (!TreeItemsSource)
		{
			return false;
		}
		TSet<ItemType> Visited;
		TArray<ItemType> Pending = *TreeItemsSource;
		while (Pending.Num() > 0)
		{
			const ItemType Current = Pending.Pop();
			if (Current == Item)
			{
				return true;
			}
			if (Visited.Contains(Current))
			{
				continue;
			}
			Visited.Add(Current);
			Pending.Append(GetChildrenOfItem(Current));
		}
		return false;
	}

	void SetExpansionRecursiveInternal(const ItemType& Item, bool bShouldBeExpanded, TSet<ItemType>& Visited)
	{
		if (Visited.Contains(Item))
		{
			return;
		}
		Visited.Add(Item);
		const bool bWasExpanded = ExpandedItems.Contains(Item);
		if (bShouldBeExpanded) ExpandedItems.Add(Item); else ExpandedItems.Remove(Item);
		if (bWasExpanded != bShouldBeExpanded)
		{
			OnExpansionChanged.ExecuteIfBound(Item, bShouldBeExpanded);
		}
		for (const ItemType& Child : GetChildrenOfItem(Item))
		{
			SetExpansionRecursiveInternal(Child, bShouldBeExpanded, Visited);
		}
	}

	FOnGetChildren OnGetChildren;
	FOnExpansionChanged OnExpansionChanged;
	FOnSetExpansionRecursive OnSetExpansionRecursive;
	const TArray<ItemType>* TreeItemsSource = nullptr;
	TSet<ItemType> ExpandedItems;
	bool bAllowInvisibleItemSelection = false;
};
