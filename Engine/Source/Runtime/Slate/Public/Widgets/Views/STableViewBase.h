// STableViewBase and SListPanel: what list and tree views share (header row, row panel, refresh, scrolling).
#pragma once

#include "CoreTypes.h"
#include "Framework/Views/ITypedTableView.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SPanel.h"
#include "Widgets/Views/SHeaderRow.h"

/** The panel holding a view's generated rows, in display order. */
class SLATE_API SListPanel : public SPanel
{
public:
	SLATE_BEGIN_ARGS(SListPanel) {}
	SLATE_END_ARGS()

	SListPanel();
	void Construct(const FArguments& InArgs) {}

	void AddRow(const TSharedRef<SWidget>& Row) { Rows.Add(Row); }
	void ClearRows() { Rows.Empty(); }
	int32 NumRows() const { return Rows.Num(); }

	virtual FChildren* GetChildren() override { return &Rows; }

private:
	TSlotlessChildren<SWidget> Rows;
};

class SLATE_API STableViewBase : public SCompoundWidget
{
public:
	/** Regenerates the rows for the current items; headless views do it at once, so rows can be read right after. */
	virtual void RequestListRefresh();
	/** Throws every row away and generates them again. */
	virtual void RebuildList() = 0;

	/** How many rows are generated (every displayed item has one). */
	int32 GetNumGeneratedChildren() const { return ItemsPanel.IsValid() ? ItemsPanel->NumRows() : 0; }
	const TSharedPtr<SHeaderRow>& GetHeaderRow() const { return HeaderRow; }
	ETableViewMode GetTableViewMode() const { return TableViewMode; }
	bool IsPendingRefresh() const { return false; }

	void ScrollToTop() { ScrollOffset = 0.0; }
	void ScrollToBottom() { bScrolledToBottom = true; }
	void SetScrollOffset(const float InScrollOffset) { ScrollOffset = InScrollOffset < 0.0f ? 0.0 : InScrollOffset; }
	float GetScrollOffset() const { return static_cast<float>(ScrollOffset); }

protected:
	explicit STableViewBase(ETableViewMode InTableViewMode);

	/** Lays out the header row (if any) above the row panel. */
	void ConstructChildren(const TSharedPtr<SHeaderRow>& InHeaderRow);
	/** Generates rows for the displayed items, reusing the rows of items that had one. */
	virtual void ReGenerateItems() = 0;

	ETableViewMode TableViewMode;
	TSharedPtr<SHeaderRow> HeaderRow;
	TSharedPtr<SListPanel> ItemsPanel;
	double ScrollOffset = 0.0;
	bool bScrolledToBottom = false;
};
