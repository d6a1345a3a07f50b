// SComboBox: a combo button whose menu lists options (one row each, made by OnGenerateWidget) to pick from.
#pragma once

#include "CoreTypes.h"
#include "Framework/SlateDelegates.h"
#include "Framework/Views/TableViewTypeTraits.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Views/SListView.h"
#include "Widgets/Views/STableRow.h"

// Shows a combo button whose menu is an SListView built over a caller-owned array of options. Each
// row is an STableRow in ItemStyle, filled by OnGenerateWidget. Selection flows one way: the list
// view reports changes to OnSelectionChangedInternal, which stores SelectedItem, forwards the
// change to OnSelectionChanged and closes the menu when a user picks an item. SetSelectedItem
// drives that same path from code when the item is valid, while a null item bypasses the list and
// clears the state directly. The array is held by pointer, not copied, so it has to outlive the
// widget or be swapped out with SetOptionsSource. After the array changes, RefreshOptions or
// reopening the menu rebuilds the rows.
template <typename OptionType>
class SComboBox : public SComboButton
{
public:
	using NullableOptionType = typename TListTypeTraits<OptionType>::NullableType;
	using FOnSelectionChanged = typename TSlateDelegates<NullableOptionType>::FOnSelectionChanged;
	using FOnGenerateWidget = typename TSlateDelegates<OptionType>::FOnGenerateWidget;
	using FIsItemSelectable = typename TSlateDelegates<OptionType>::FIsSelectableOrNavigable;

	// Defaults are the core "ComboBox" and "TableView.Row" styles, no explicit button style, 4 by
	// 2 content padding, a list height limit of 450 and no initial selection, which is the null
	// value of NullableOptionType.
	SLATE_BEGIN_ARGS(SComboBox)
		: _Content()
		, _ComboBoxStyle(&FCoreStyle::Get().GetWidgetStyle<FComboBoxStyle>("ComboBox"))
		, _ButtonStyle(nullptr)
		, _ItemStyle(&FCoreStyle::Get().GetWidgetStyle<FTableRowStyle>("TableView.Row"))
		, _ContentPadding(FMargin(4.0f, 2.0f))
		, _ForegroundColor(FSlateColor::UseForeground())
		, _OptionsSource(nullptr)
		, _OnSelectionChanged()
		, _OnGenerateWidget()
		, _InitiallySelectedItem(TListTypeTraits<OptionType>::MakeNullPtr())
		, _MaxListHeight(450.0f)
		, _HasDownArrow(true)
		, _IsFocusable(true)
		{}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_STYLE_ARGUMENT(FComboBoxStyle, ComboBoxStyle)
		SLATE_STYLE_ARGUMENT(FButtonStyle, ButtonStyle)
		SLATE_STYLE_ARGUMENT(FTableRowStyle, ItemStyle)
		SLATE_ATTRIBUTE(FMargin, ContentPadding)
		SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
		SLATE_ARGUMENT(const TArray<OptionType>*, OptionsSource)
		SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
		SLATE_EVENT(FOnGenerateWidget, OnGenerateWidget)
		SLATE_EVENT(FOnComboBoxOpening, OnComboBoxOpening)
		SLATE_EVENT(FIsItemSelectable, OnIsSelectable)
		SLATE_ARGUMENT(NullableOptionType, InitiallySelectedItem)
		SLATE_ATTRIBUTE(float, MaxListHeight)
		SLATE_ARGUMENT(bool, HasDownArrow)
		SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		// Only the pointer is kept; the list view below reads the same array, and later edits to
		// it show up once the list is refreshed.
		OptionsSource = InArgs._OptionsSource;
		OnSelectionChanged = InArgs._OnSelectionChanged;
		OnGenerateWidget = InArgs._OnGenerateWidget;
		OnComboBoxOpening = InArgs._OnComboBoxOpening;
		ItemStyle = InArgs._ItemStyle;
		// Stored before the list view is created so that the selection can be copied into it just
		// below.
		SelectedItem = InArgs._InitiallySelectedItem;

		// Single selection mode keeps at most one option selected, which matches the one
		// SelectedItem field.
		ComboListView = SNew(SListView<OptionType>)
			.ListItemsSource(OptionsSource)
			.OnGenerateRow(this, &SComboBox::GenerateMenuItemRow)
			.OnSelectionChanged(this, &SComboBox::OnSelectionChangedInternal)
			.OnIsSelectableOrNavigable(InArgs._OnIsSelectable)
			.SelectionMode(ESelectionMode::Single);
		// A null initial item leaves the list with nothing selected.
		if (TListTypeTraits<OptionType>::IsPtrValid(SelectedItem))
		{
			// Marks the initial item as selected inside the list view so that the open menu shows
			// it highlighted.
			ComboListView->Private_SetItemSelection(TListTypeTraits<OptionType>::NullableItemTypeConvertToItemType(SelectedItem), true);
		}

		// A null ComboBoxStyle argument falls back to the default style, so OurStyle can safely be
		// dereferenced for its ComboButtonStyle.
		const FComboBoxStyle* OurStyle = InArgs._ComboBoxStyle ? InArgs._ComboBoxStyle : &FComboBoxStyle::GetDefault();
		// The list view becomes the menu content, so the base combo button shows it when it opens;
		// the button face shows the caller's default-slot content.
		SComboButton::Construct(SComboButton::FArguments()
			.ComboButtonStyle(&OurStyle->ComboButtonStyle)
			.ButtonStyle(InArgs._ButtonStyle)
			.ButtonContent()[InArgs._Content.Widget]
			.MenuContent()[ComboListView.ToSharedRef()]
			.HasDownArrow(InArgs._HasDownArrow)
			.ContentPadding(InArgs._ContentPadding)
			.ForegroundColor(InArgs._ForegroundColor)
			.IsFocusable(InArgs._IsFocusable));
	}

	/** Opening runs OnComboBoxOpening and shows the options (rows are regenerated from the source). */
	virtual void SetIsOpen(bool InIsOpen, const bool bFocusMenu = true, const int32 FocusUserIndex = 0) override
	{
		// Only a change from closed to open runs the opening delegate and the refresh; calling
		// with true while already open, or with false, goes straight to the base.
		if (InIsOpen && !IsOpen())
		{
			OnComboBoxOpening.ExecuteIfBound();
			// Refreshing before the base opens the menu lets the rows reflect any change made to
			// the options array since the last open.
			ComboListView->RequestListRefresh();
		}
		SComboButton::SetIsOpen(InIsOpen, bFocusMenu, FocusUserIndex);
	}

	// Same as SetSelectedItem with null: the list's selection is cleared and OnSelectionChanged
	// gets a null item with Direct.
	void ClearSelection() { SetSelectedItem(TListTypeTraits<OptionType>::MakeNullPtr(), ESelectInfo::Direct); }

	/** Selects the option (null clears) as code does: OnSelectionChanged runs with ESelectInfo::Direct. */
	void SetSelectedItem(NullableOptionType InSelectedItem, ESelectInfo::Type InSelectInfo = ESelectInfo::Direct)
	{
		// A valid item goes through the list view, whose selection callback updates SelectedItem
		// and forwards the change to OnSelectionChanged; with Direct the menu stays as it is.
		if (TListTypeTraits<OptionType>::IsPtrValid(InSelectedItem))
		{
			ComboListView->SetSelection(TListTypeTraits<OptionType>::NullableItemTypeConvertToItemType(InSelectedItem), InSelectInfo);
		}
		else
		{
			// A null item never reaches the list view's callback, so SelectedItem and
			// OnSelectionChanged are updated here by hand, and the menu is not closed on this
			// path.
			ComboListView->Private_ClearSelection();
			SelectedItem = InSelectedItem;
			OnSelectionChanged.ExecuteIfBound(InSelectedItem, InSelectInfo);
		}
	}

	// Returns the cached last selection; it is not read back from the list view.
	NullableOptionType GetSelectedItem() const { return SelectedItem; }
	const TArray<OptionType>* GetOptionsSource() const { return OptionsSource; }

	UE_STANDIN_ONLY void SetOptionsSource(const TArray<OptionType>* InOptionsSource)
	{
		// The pointer is kept here and also handed to the list view, so both refer to the same
		// array.
		OptionsSource = InOptionsSource;
		ComboListView->SetItemsSource(InOptionsSource);
	}
	// Asks the list view to rebuild its rows; call it after editing the options array in place.
	void RefreshOptions() { ComboListView->RequestListRefresh(); }
	UE_STANDIN_ONLY void SetOnSelectionChanged(const FOnSelectionChanged& InOnSelectionChanged) { OnSelectionChanged = InOnSelectionChanged; }
	// Applies to rows generated after this call, because each row takes the style when
	// GenerateMenuItemRow builds it.
	void SetItemStyle(const FTableRowStyle* InItemStyle) { ItemStyle = InItemStyle; }

	/** The list of options shown in the open menu. */
	UE_STANDIN_ONLY TSharedPtr<SListView<OptionType>> GetComboListView() const { return ComboListView; }

	/** Picks an option from the open (or closed) menu as a user would: selection is signalled as OnMouseClick and the menu closes. */
	UE_STANDIN_ONLY void SimulateOptionSelection(OptionType InOption)
	{
		ComboListView->SimulateItemClick(InOption);
	}

private:
	// The list view calls this for each option it shows; with OnGenerateWidget unbound every row
	// holds the null widget, so the options can still be picked but show nothing.
	TSharedRef<ITableRow> GenerateMenuItemRow(OptionType InItem, const TSharedRef<STableViewBase>& OwnerTable)
	{
		TSharedRef<SWidget> Content = OnGenerateWidget.IsBound() ? OnGenerateWidget.Execute(InItem) : SNullWidget::NullWidget;
		return SNew(STableRow<OptionType>, OwnerTable).Style(ItemStyle)[Content];
	}

	void OnSelectionChangedInternal(NullableOptionType ProposedSelection, ESelectInfo::Type SelectInfo)
	{
		// SelectedItem is updated before the delegate runs, so a handler that calls
		// GetSelectedItem sees the new value.
		SelectedItem = ProposedSelection;
		OnSelectionChanged.ExecuteIfBound(ProposedSelection, SelectInfo);
		// For example, a mouse click (OnMouseClick) closes the menu, while keyboard navigation
		// (OnNavigation) and code-driven Direct changes leave it open so the user can keep
		// browsing.
		if (SelectInfo != ESelectInfo::OnNavigation && SelectInfo != ESelectInfo::Direct)
		{
			SetIsOpen(false);
		}
	}

	TSharedPtr<SListView<OptionType>> ComboListView;
	const TArray<OptionType>* OptionsSource = nullptr;
	FOnSelectionChanged OnSelectionChanged;
	FOnGenerateWidget OnGenerateWidget;
	FOnComboBoxOpening OnComboBoxOpening;
	const FTableRowStyle* ItemStyle = nullptr;
	// Starts as the null option, and GetSelectedItem returns it as is.
	NullableOptionType SelectedItem = TListTypeTraits<OptionType>::MakeNullPtr();
};
