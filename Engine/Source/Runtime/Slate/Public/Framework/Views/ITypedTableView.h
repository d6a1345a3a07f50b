// ESelectionMode and ITypedTableView: what a table row asks of the list or tree view that owns it.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Types/SlateEnums.h"

class ITableRow;
template <typename T>
struct TListTypeTraits;

namespace ESelectionMode
{
	enum Type
	{
		/** Items cannot be selected. */
		None,
		/** One item at a time; clicking the selected item keeps it selected. */
		Single,
		/** One item at a time; clicking the selected item deselects it. */
		SingleToggle,
		/** Any number of items. */
		Multi,
	};
}

enum class ETableViewMode : uint8
{
	List,
	Tile,
	Tree,
};

template <typename ItemType>
class ITypedTableView
{
public:
	using NullableItemType UE_STANDIN_ONLY = typename TListTypeTraits<ItemType>::NullableType;

	virtual ~ITypedTableView() = default;

	virtual void Private_SetItemSelection(ItemType TheItem, bool bShouldBeSelected, bool bWasUserDirected = false) = 0;
	virtual void Private_ClearSelection() = 0;
	virtual void Private_SelectRangeFromCurrentTo(ItemType InRangeSelectionEnd) = 0;
	virtual void Private_SignalSelectionChanged(ESelectInfo::Type SelectInfo) = 0;
	virtual const ItemType* Private_ItemFromWidget(const ITableRow* TheWidget) const = 0;
	virtual bool Private_UsesSelectorFocus() const = 0;
	virtual bool Private_HasSelectorFocus(const ItemType& TheItem) const = 0;
	virtual bool Private_IsItemSelected(const ItemType& TheItem) const = 0;
	virtual bool Private_IsItemHighlighted(const ItemType& TheItem) const = 0;
	virtual bool Private_IsItemExpanded(const ItemType& TheItem) const = 0;
	virtual void Private_SetItemExpansion(ItemType TheItem, bool bShouldBeExpanded) = 0;
	virtual void Private_OnExpanderArrowShiftClicked(ItemType TheItem, bool bShouldBeExpanded) = 0;
	virtual bool Private_DoesItemHaveChildren(int32 ItemIndexInList) const = 0;
	virtual int32 Private_GetNumSelectedItems() const = 0;
	virtual int32 Private_GetNestingDepth(int32 ItemIndexInList) const = 0;
	virtual bool Private_OnItemClicked(ItemType TheItem) = 0;
	virtual bool Private_OnItemDoubleClicked(ItemType TheItem) = 0;
	virtual ESelectionMode::Type Private_GetSelectionMode() const = 0;
	virtual EOrientation Private_GetOrientation() const = 0;
	virtual bool Private_IsPendingRefresh() const = 0;
	virtual TArray<ItemType> GetSelectedItems() const = 0;
};
