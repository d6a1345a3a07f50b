// SHeaderRow: the column headers of a multi-column list or tree view.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"

namespace EColumnSortMode
{
	enum Type
	{
		None,
		Ascending,
		Descending,
	};
}

namespace EColumnSortPriority
{
	enum Type
	{
		None,
		Primary = 0,
		Secondary = 1,
		Max,
	};
}

namespace EColumnSizeMode
{
	enum Type
	{
		/** A share of the width left over. */
		Fill,
		/** A fixed width. */
		Fixed,
		/** A width the user (or code) sets. */
		Manual,
	};
}

DECLARE_DELEGATE_ThreeParams(FOnSortModeChanged, EColumnSortPriority::Type, const FName&, EColumnSortMode::Type);
DECLARE_DELEGATE_OneParam(FOnWidthChanged, float);

class SLATE_API SHeaderRow : public SBorder
{
public:
	/** One column: its id, label, width rule, sort state and cell alignment. */
	class SLATE_API FColumn
	{
	public:
		SLATE_BEGIN_ARGS(FColumn)
			: _ColumnId()
			, _DefaultLabel()
			, _DefaultTooltip()
			, _FillWidth(1.0f)
			, _ManualWidth()
			, _HeaderContent()
			, _HAlignHeader(HAlign_Fill)
			, _VAlignHeader(VAlign_Fill)
			, _MenuContent()
			, _HAlignCell(HAlign_Fill)
			, _VAlignCell(VAlign_Fill)
			, _InitialSortMode(EColumnSortMode::Ascending)
			, _SortMode(EColumnSortMode::None)
			, _SortPriority(EColumnSortPriority::Primary)
			, _ShouldGenerateWidget()
			{}
			SLATE_ARGUMENT(FName, ColumnId)
			SLATE_ATTRIBUTE(FText, DefaultLabel)
			SLATE_ATTRIBUTE(FText, DefaultTooltip)
			/** The column takes this share of the width left over. */
			SLATE_ATTRIBUTE(float, FillWidth)
			SLATE_ATTRIBUTE(float, ManualWidth)
			SLATE_EVENT(FOnWidthChanged, OnWidthChanged)
			SLATE_DEFAULT_SLOT(FArguments, HeaderContent)
			SLATE_ARGUMENT(EHorizontalAlignment, HAlignHeader)
			SLATE_ARGUMENT(EVerticalAlignment, VAlignHeader)
			SLATE_NAMED_SLOT(FArguments, MenuContent)
			SLATE_ARGUMENT(EHorizontalAlignment, HAlignCell)
			SLATE_ARGUMENT(EVerticalAlignment, VAlignCell)
			SLATE_ARGUMENT(EColumnSortMode::Type, InitialSortMode)
			SLATE_ATTRIBUTE(EColumnSortMode::Type, SortMode)
			SLATE_ATTRIBUTE(EColumnSortPriority::Type, SortPriority)
			SLATE_EVENT(FOnSortModeChanged, OnSort)
			SLATE_ATTRIBUTE(bool, ShouldGenerateWidget)

			/** The column has a fixed width. */
			FArguments& FixedWidth(float InFixedWidth)
			{
				_FixedWidth = InFixedWidth;
				bHasFixedWidth = true;
				return *this;
			}
			float _FixedWidth = 0.0f;
			bool bHasFixedWidth = false;
		SLATE_END_ARGS()

		explicit FColumn(const FArguments& InArgs);

		float GetWidth() const { return Width.Get(); }
		void SetWidth(float NewWidth);
		bool IsVisible() const { return bIsVisible; }

		FName ColumnId;
		TAttribute<FText> DefaultText;
		TAttribute<FText> DefaultTooltip;
		TAttribute<float> Width;
		float DefaultWidth = 1.0f;
		FOnWidthChanged OnWidthChanged;
		EColumnSizeMode::Type SizeRule = EColumnSizeMode::Fill;
		TSharedRef<SWidget> HeaderContent;
		TSharedRef<SWidget> HeaderMenuContent;
		EHorizontalAlignment HeaderHAlignment = HAlign_Fill;
		EVerticalAlignment HeaderVAlignment = VAlign_Fill;
		EHorizontalAlignment CellHAlignment = HAlign_Fill;
		EVerticalAlignment CellVAlignment = VAlign_Fill;
		EColumnSortMode::Type InitialSortMode = EColumnSortMode::Ascending;
		TAttribute<EColumnSortMode::Type> SortMode;
		TAttribute<EColumnSortPriority::Type> SortPriority;
		FOnSortModeChanged OnSortModeChanged;
		TAttribute<bool> ShouldGenerateWidget;
		bool bIsVisible = true;
	};

	DECLARE_EVENT_OneParam(SHeaderRow, FColumnsChanged, const TSharedRef<SHeaderRow>&);

	/** A column for `+ SHeaderRow::Column("Name").DefaultLabel(...)`. */
	static FColumn::FArguments Column(const FName& InColumnId)
	{
		FColumn::FArguments NewArgs;
		NewArgs.ColumnId(InColumnId);
		return NewArgs;
	}

	SLATE_BEGIN_ARGS(SHeaderRow) : _Style(&FCoreStyle::Get().GetWidgetStyle<FHeaderRowStyle>("TableView.Header")) {}
		SLATE_STYLE_ARGUMENT(FHeaderRowStyle, Style)
		SLATE_EVENT(FColumnsChanged::FDelegate, OnColumnsChanged)

		FArguments& operator+(const FColumn::FArguments& ColumnArgs)
		{
			Slots.Add(ColumnArgs);
			return *this;
		}
		TArray<FColumn::FArguments> Slots;
	SLATE_END_ARGS()

	SHeaderRow();
	void Construct(const FArguments& InArgs);

	/** The columns, in order. */
	const TArray<FColumn>& GetColumns() const { return Columns; }
	void AddColumn(const FColumn::FArguments& NewColumnArgs);
	void InsertColumn(const FColumn::FArguments& NewColumnArgs, int32 InsertIdx);
	void RemoveColumn(const FName& InColumnId);
	void ClearColumns();
	void SetColumnWidth(const FName& InColumnId, float InWidth);
	bool IsColumnVisible(const FName& InColumnId) const;
	void SetShowGeneratedColumn(const FName& InColumnId, bool InShow = true);
	FColumnsChanged* OnColumnsChanged() { return &ColumnsChanged; }
	void RefreshColumns();

	/** Clicks a column's header as a user would: the sort mode cycles (None and Descending go to the column's initial mode, Ascending goes to Descending) and OnSort runs. */
	UE_STANDIN_ONLY void SimulateColumnHeaderClick(const FName& InColumnId);

private:
	void RegenerateWidgets();

	TArray<FColumn> Columns;
	FColumnsChanged ColumnsChanged;
	const FHeaderRowStyle* Style = nullptr;
	TSharedPtr<SHorizontalBox> HeaderBox;
};
