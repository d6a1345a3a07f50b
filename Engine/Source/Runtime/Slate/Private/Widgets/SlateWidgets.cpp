// The standard widgets: text block, border, box, spacer, separator, scroll box, button, check box, editable text box,
// menu anchor, combo button, header row and the table view base.
#include "Framework/Application/SlateApplication.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SMenuAnchor.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SSeparator.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SHeaderRow.h"
#include "Widgets/Views/STableViewBase.h"

// STextBlock

STextBlock::STextBlock() = default;

void STextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	TextStyle = InArgs._TextStyle ? *InArgs._TextStyle : FTextBlockStyle::GetDefault();
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	ShadowOffset = InArgs._ShadowOffset;
	ShadowColorAndOpacity = InArgs._ShadowColorAndOpacity;
	HighlightColor = InArgs._HighlightColor;
	HighlightText = InArgs._HighlightText;
	WrapTextAt = InArgs._WrapTextAt;
	AutoWrapText = InArgs._AutoWrapText;
	WrappingPolicy = InArgs._WrappingPolicy;
	TransformPolicy = InArgs._TransformPolicy;
	Margin = InArgs._Margin;
	LineHeightPercentage = InArgs._LineHeightPercentage;
	Justification = InArgs._Justification;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	OnDoubleClicked = InArgs._OnDoubleClicked;
}

FReply STextBlock::OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent)
{
	return OnDoubleClicked.IsBound() ? OnDoubleClicked.Execute(InMyGeometry, InMouseEvent) : FReply::Unhandled();
}

FVector2D STextBlock::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	// Without font metrics, a rough size: half the font size per character, one line high.
	const FSlateFontInfo UsedFont = GetFont();
	const double Width = GetText().ToString().Len() * UsedFont.Size * 0.5;
	const double MinWidth = MinDesiredWidth.Get(0.0f);
	return FVector2D(Width > MinWidth ? Width : MinWidth, UsedFont.Size * 1.2);
}

// SBorder

SBorder::SBorder() = default;

void SBorder::Construct(const FArguments& InArgs)
{
	BorderImage = InArgs._BorderImage;
	BorderBackgroundColor = InArgs._BorderBackgroundColor;
	DesiredSizeScale = InArgs._DesiredSizeScale;
	ShowDisabledEffect = InArgs._ShowEffectWhenDisabled;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	ForegroundColor = InArgs._ForegroundColor;
	ContentScaleValue = InArgs._ContentScale;
	MouseButtonDownHandler = InArgs._OnMouseButtonDown;
	MouseButtonUpHandler = InArgs._OnMouseButtonUp;
	MouseDoubleClickHandler = InArgs._OnMouseDoubleClick;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding)[InArgs._Content.Widget];
}

FReply SBorder::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return MouseButtonDownHandler.IsBound() ? MouseButtonDownHandler.Execute(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SBorder::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return MouseButtonUpHandler.IsBound() ? MouseButtonUpHandler.Execute(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SBorder::OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent)
{
	return MouseDoubleClickHandler.IsBound() ? MouseDoubleClickHandler.Execute(InMyGeometry, InMouseEvent) : FReply::Unhandled();
}

// SBox

SBox::SBox() = default;

void SBox::Construct(const FArguments& InArgs)
{
	WidthOverride = InArgs._WidthOverride;
	HeightOverride = InArgs._HeightOverride;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	MinDesiredHeight = InArgs._MinDesiredHeight;
	MaxDesiredWidth = InArgs._MaxDesiredWidth;
	MaxDesiredHeight = InArgs._MaxDesiredHeight;
	MinAspectRatio = InArgs._MinAspectRatio;
	MaxAspectRatio = InArgs._MaxAspectRatio;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding)[InArgs._Content.Widget];
}

FVector2D SBox::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	FVector2D Size = SCompoundWidget::ComputeDesiredSize(LayoutScaleMultiplier);
	auto Apply = [](double Value, const FOptionalSize& Override, const FOptionalSize& Min, const FOptionalSize& Max) {
		if (Override.IsSet()) return double(Override.Get());
		if (Min.IsSet() && Value < Min.Get()) Value = Min.Get();
		if (Max.IsSet() && Value > Max.Get()) Value = Max.Get();
		return Value;
	};
	Size.X = Apply(Size.X, WidthOverride.Get(), MinDesiredWidth.Get(), MaxDesiredWidth.Get());
	Size.Y = Apply(Size.Y, HeightOverride.Get(), MinDesiredHeight.Get(), MaxDesiredHeight.Get());
	return Size;
}

// SSpacer

SSpacer::SSpacer() = default;

// SSeparator

SSeparator::SSeparator() = default;

void SSeparator::Construct(const FArguments& InArgs)
{
	Orientation = InArgs._Orientation;
	Thickness = InArgs._Thickness;
	SBorder::Construct(SBorder::FArguments()
		.BorderImage(InArgs._SeparatorImage)
		.BorderBackgroundColor(InArgs._ColorAndOpacity)
		.Padding(0.0f)
		.HAlign(HAlign_Fill)
		.VAlign(VAlign_Fill));
}

FVector2D SSeparator::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	return Orientation == Orient_Horizontal ? FVector2D(0.0, Thickness) : FVector2D(Thickness, 0.0);
}

// SScrollBox

SScrollBox::SScrollBox() : Children(this)
{
}

void SScrollBox::Construct(const FArguments& InArgs)
{
	Orientation = InArgs._Orientation;
	ScrollBarVisibility = InArgs._ScrollBarVisibility;
	OnUserScrolled = InArgs._OnUserScrolled;
	Children.AddSlots(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots)));
}

void SScrollBox::SetScrollOffset(float NewScrollOffset)
{
	ScrollOffset = NewScrollOffset < 0.0f ? 0.0f : NewScrollOffset;
	bScrolledToEnd = false;
}

// SButton

SButton::SButton() = default;

void SButton::Construct(const FArguments& InArgs)
{
	Style = InArgs._ButtonStyle ? InArgs._ButtonStyle : &FButtonStyle::GetDefault();
	OnClicked = InArgs._OnClicked;
	OnPressed = InArgs._OnPressed;
	OnReleased = InArgs._OnReleased;
	OnHovered = InArgs._OnHovered;
	OnUnhovered = InArgs._OnUnhovered;
	ClickMethod = InArgs._ClickMethod;
	bIsFocusable = InArgs._IsFocusable;
	ContentPadding = InArgs._ContentPadding;

	TSharedRef<SWidget> Content = InArgs._Content.Widget;
	if (Content == SNullWidget::NullWidget && InArgs._Text.IsSet())
	{
		Content = SNew(STextBlock).Text(InArgs._Text).TextStyle(InArgs._TextStyle);
	}

	SBorder::Construct(SBorder::FArguments()
		.BorderImage(&Style->Normal)
		.BorderBackgroundColor(InArgs._ButtonColorAndOpacity)
		.ForegroundColor(InArgs._ForegroundColor)
		.ContentScale(FVector2D(1.0, 1.0))
		.DesiredSizeScale(InArgs._DesiredSizeScale)
		.HAlign(InArgs._HAlign)
		.VAlign(InArgs._VAlign)
		.Padding(InArgs._ContentPadding)
		[Content]);
}

void SButton::Press()
{
	if (!bIsPressed)
	{
		bIsPressed = true;
		SetBorderImage(&Style->Pressed);
		OnPressed.ExecuteIfBound();
	}
}

void SButton::Release()
{
	if (bIsPressed)
	{
		bIsPressed = false;
		SetBorderImage(&Style->Normal);
		OnReleased.ExecuteIfBound();
	}
}

FReply SButton::ExecuteOnClick()
{
	return OnClicked.IsBound() ? OnClicked.Execute() : FReply::Handled();
}

void SButton::SimulateClick()
{
	if (!UE::Slate::IsWidgetAndAncestorsEnabled(*this) || !UE::Slate::IsWidgetAndAncestorsVisible(*this))
	{
		return;
	}
	// The handler may destroy the widget tree that holds the button; keep the button alive until it returns.
	TSharedRef<SWidget> KeepAlive = AsShared();
	Press();
	const FReply Reply = ExecuteOnClick();
	Release();
	if (FSlateApplication::IsInitialized() && (Reply.GetUserFocusRecepient().IsValid() || Reply.ShouldReleaseUserFocus()))
	{
		if (Reply.GetUserFocusRecepient().IsValid())
		{
			FSlateApplication::Get().SetKeyboardFocus(Reply.GetUserFocusRecepient(), Reply.GetFocusCause());
		}
		else
		{
			FSlateApplication::Get().ClearKeyboardFocus(Reply.GetFocusCause());
		}
	}
}

FReply SButton::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (IsEnabled() && (InKeyEvent.GetKey() == EKeys::Enter || InKeyEvent.GetKey() == EKeys::SpaceBar))
	{
		Press();
		const FReply Reply = ExecuteOnClick();
		Release();
		return Reply.IsEventHandled() ? Reply : FReply::Handled();
	}
	return FReply::Unhandled();
}

FReply SButton::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	return FReply::Unhandled();
}

FReply SButton::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!IsEnabled() || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	Press();
	if (ClickMethod == EButtonClickMethod::MouseDown)
	{
		const FReply Reply = ExecuteOnClick();
		Release();
		return Reply;
	}
	return FReply::Handled();
}

FReply SButton::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bIsPressed)
	{
		return FReply::Unhandled();
	}
	Release();
	return IsEnabled() ? ExecuteOnClick() : FReply::Handled();
}

void SButton::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	bIsHovered = true;
	OnHovered.ExecuteIfBound();
}

void SButton::OnMouseLeave(const FPointerEvent& MouseEvent)
{
	bIsHovered = false;
	OnUnhovered.ExecuteIfBound();
	Release();
}

// SCheckBox

SCheckBox::SCheckBox() = default;

void SCheckBox::Construct(const FArguments& InArgs)
{
	Style = InArgs._Style ? InArgs._Style : &FCheckBoxStyle::GetDefault();
	CheckBoxType = InArgs._Type != ESlateCheckBoxType::CheckBox ? InArgs._Type : Style->CheckBoxType;
	IsCheckboxChecked = InArgs._IsChecked;
	OnCheckStateChanged = InArgs._OnCheckStateChanged;
	ClickMethod = InArgs._ClickMethod;
	bIsFocusable = InArgs._IsFocusable;
	if (InArgs._ForegroundColor.IsSet())
	{
		ForegroundColor = InArgs._ForegroundColor;
	}
	ChildSlot.HAlign(InArgs._HAlign).Padding(InArgs._Padding.IsSet() ? InArgs._Padding : TAttribute<FMargin>(Style->Padding))[InArgs._Content.Widget];
}

void SCheckBox::ToggleCheckedState()
{
	const ECheckBoxState State = IsCheckboxChecked.Get();
	const ECheckBoxState NewState = (State == ECheckBoxState::Checked || State == ECheckBoxState::Undetermined) ? ECheckBoxState::Unchecked : ECheckBoxState::Checked;
	if (!IsCheckboxChecked.IsBound())
	{
		IsCheckboxChecked.Set(NewState);
	}
	OnCheckStateChanged.ExecuteIfBound(NewState);
}

FReply SCheckBox::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (IsEnabled() && (InKeyEvent.GetKey() == EKeys::SpaceBar || InKeyEvent.GetKey() == EKeys::Enter))
	{
		ToggleCheckedState();
		return FReply::Handled();
	}
	return FReply::Unhandled();
}

FReply SCheckBox::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!IsEnabled() || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	bIsPressed = true;
	if (ClickMethod == EButtonClickMethod::MouseDown)
	{
		bIsPressed = false;
		ToggleCheckedState();
	}
	return FReply::Handled();
}

FReply SCheckBox::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bIsPressed)
	{
		return FReply::Unhandled();
	}
	bIsPressed = false;
	if (IsEnabled())
	{
		ToggleCheckedState();
	}
	return FReply::Handled();
}

// SEditableTextBox

SEditableTextBox::SEditableTextBox() = default;

void SEditableTextBox::Construct(const FArguments& InArgs)
{
	Style = InArgs._Style ? InArgs._Style : &FEditableTextBoxStyle::GetDefault();
	BoundText = InArgs._Text;
	HintText = InArgs._HintText;
	SearchText = InArgs._SearchText;
	Font = InArgs._Font;
	bIsReadOnly = InArgs._IsReadOnly;
	bIsPassword = InArgs._IsPassword;
	RevertTextOnEscape = InArgs._RevertTextOnEscape;
	ClearKeyboardFocusOnCommit = InArgs._ClearKeyboardFocusOnCommit;
	Justification = InArgs._Justification;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	OnTextChanged = InArgs._OnTextChanged;
	OnTextCommitted = InArgs._OnTextCommitted;
	OnVerifyTextChanged = InArgs._OnVerifyTextChanged;
	OnKeyDownHandler = InArgs._OnKeyDownHandler;

	SBorder::Construct(SBorder::FArguments()
		.BorderImage(&Style->BackgroundImageNormal)
		.BorderBackgroundColor(InArgs._BackgroundColor.IsSet() ? InArgs._BackgroundColor : TAttribute<FSlateColor>(Style->BackgroundColor))
		.ForegroundColor(InArgs._ForegroundColor.IsSet() ? InArgs._ForegroundColor : TAttribute<FSlateColor>(Style->ForegroundColor))
		.Padding(InArgs._Padding.IsSet() ? InArgs._Padding : TAttribute<FMargin>(Style->Padding)));
}

FText SEditableTextBox::GetText() const
{
	return bIsEditing ? EditedText : BoundText.Get(FText::GetEmpty());
}

void SEditableTextBox::SetText(const TAttribute<FText>& InNewText)
{
	const FString OldText = GetText().ToString();
	BoundText = InNewText;
	bIsEditing = false;
	const FText NewText = BoundText.Get(FText::GetEmpty());
	if (!NewText.ToString().Equals(OldText, ESearchCase::CaseSensitive))
	{
		OnTextChanged.ExecuteIfBound(NewText);
	}
}

bool SEditableTextBox::SimulateTyping(const FText& NewText)
{
	if (bIsReadOnly.Get() || !UE::Slate::IsWidgetAndAncestorsEnabled(*this))
	{
		return false;
	}
	if (OnVerifyTextChanged.IsBound())
	{
		FText Error;
		if (!OnVerifyTextChanged.Execute(NewText, Error))
		{
			SetError(Error);
			return false;
		}
		SetError(FText::GetEmpty());
	}
	if (!bIsEditing)
	{
		TextBeforeEditing = BoundText.Get(FText::GetEmpty());
		bIsEditing = true;
	}
	EditedText = NewText;
	if (!BoundText.IsBound())
	{
		BoundText = NewText;
	}
	OnTextChanged.ExecuteIfBound(NewText);
	return true;
}

void SEditableTextBox::SimulateCommit(ETextCommit::Type CommitType)
{
	if (CommitType == ETextCommit::OnCleared && RevertTextOnEscape.Get(false) && bIsEditing)
	{
		EditedText = TextBeforeEditing;
		if (!BoundText.IsBound())
		{
			BoundText = TextBeforeEditing;
		}
		OnTextChanged.ExecuteIfBound(TextBeforeEditing);
	}
	const FText Committed = GetText();
	bIsEditing = false;
	OnTextCommitted.ExecuteIfBound(Committed, CommitType);
	if (CommitType == ETextCommit::OnEnter && ClearKeyboardFocusOnCommit.Get(true) && HasKeyboardFocus() && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::SetDirectly);
	}
}

bool SEditableTextBox::SimulateTextEntry(const FText& NewText, ETextCommit::Type CommitType)
{
	if (!SimulateTyping(NewText))
	{
		return false;
	}
	SimulateCommit(CommitType);
	return true;
}

FReply SEditableTextBox::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (OnKeyDownHandler.IsBound())
	{
		const FReply Reply = OnKeyDownHandler.Execute(MyGeometry, InKeyEvent);
		if (Reply.IsEventHandled())
		{
			return Reply;
		}
	}
	if (InKeyEvent.GetKey() == EKeys::Enter)
	{
		SimulateCommit(ETextCommit::OnEnter);
		return FReply::Handled();
	}
	if (InKeyEvent.GetKey() == EKeys::Escape && bIsEditing)
	{
		SimulateCommit(ETextCommit::OnCleared);
		return FReply::Handled();
	}
	return FReply::Unhandled();
}

void SEditableTextBox::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	if (bIsEditing)
	{
		SimulateCommit(ETextCommit::OnUserMovedFocus);
	}
}

// SMenuAnchor

SMenuAnchor::SMenuAnchor() = default;

void SMenuAnchor::Construct(const FArguments& InArgs)
{
	MenuContent = InArgs._MenuContent;
	OnGetMenuContent = InArgs._OnGetMenuContent;
	OnMenuOpenChanged = InArgs._OnMenuOpenChanged;
	Placement = InArgs._Placement;
	ChildSlot[InArgs._Content.Widget];
}

void SMenuAnchor::SetIsOpen(bool InIsOpen, const bool bFocusMenu, const int32 FocusUserIndex)
{
	if (InIsOpen == bIsOpen)
	{
		return;
	}
	if (InIsOpen)
	{
		OpenMenuContent = OnGetMenuContent.IsBound() ? TSharedPtr<SWidget>(OnGetMenuContent.Execute()) : MenuContent;
		if (OpenMenuContent.IsValid() && OpenMenuContent != SNullWidget::NullWidget)
		{
			// The open menu counts as part of the anchor's tree, so that its widgets can find their window.
			OpenMenuContent->AssignParentWidget(AsShared());
		}
		bIsOpen = true;
	}
	else
	{
		if (OpenMenuContent.IsValid())
		{
			OpenMenuContent->ConditionallyDetatchParentWidget(this);
		}
		OpenMenuContent.Reset();
		bIsOpen = false;
	}
	OnMenuOpenChanged.ExecuteIfBound(bIsOpen);
}

// SComboButton

SComboButton::SComboButton() = default;

void SComboButton::Construct(const FArguments& InArgs)
{
	const FComboButtonStyle* ComboStyle = InArgs._ComboButtonStyle ? InArgs._ComboButtonStyle : &FComboButtonStyle::GetDefault();
	const FButtonStyle* ButtonStyle = InArgs._ButtonStyle ? InArgs._ButtonStyle : &ComboStyle->ButtonStyle;
	bHasDownArrow = InArgs._HasDownArrow;
	OnComboBoxOpened = InArgs._OnComboBoxOpened;

	SAssignNew(Button, SButton)
		.ButtonStyle(ButtonStyle)
		.ContentPadding(InArgs._ContentPadding)
		.ForegroundColor(InArgs._ForegroundColor)
		.ButtonColorAndOpacity(InArgs._ButtonColorAndOpacity)
		.IsFocusable(InArgs._IsFocusable)
		.HAlign(InArgs._HAlign)
		.VAlign(InArgs._VAlign)
		.OnClicked(this, &SComboButton::OnButtonClicked)
		[InArgs._ButtonContent.Widget];

	TSharedPtr<SWidget> Menu;
	if (InArgs._MenuContent.Widget != SNullWidget::NullWidget)
	{
		Menu = InArgs._MenuContent.Widget;
	}
	SMenuAnchor::Construct(SMenuAnchor::FArguments()
		.MenuContent(Menu)
		.OnGetMenuContent(InArgs._OnGetMenuContent)
		.OnMenuOpenChanged(InArgs._OnMenuOpenChanged)
		.Placement(InArgs._MenuPlacement)
		[Button.ToSharedRef()]);
}

void SComboButton::SetIsOpen(bool InIsOpen, const bool bFocusMenu, const int32 FocusUserIndex)
{
	const bool bWasOpen = IsOpen();
	SMenuAnchor::SetIsOpen(InIsOpen, bFocusMenu, FocusUserIndex);
	if (!bWasOpen && IsOpen())
	{
		OnComboBoxOpened.ExecuteIfBound();
	}
}

void SComboButton::SetButtonContent(TSharedRef<SWidget> InButtonContent)
{
	if (Button.IsValid())
	{
		Button->SetContent(InButtonContent);
	}
}

FReply SComboButton::OnButtonClicked()
{
	SetIsOpen(ShouldOpenDueToClick());
	return FReply::Handled();
}

// SHeaderRow

SHeaderRow::FColumn::FColumn(const FArguments& InArgs)
	: ColumnId(InArgs._ColumnId)
	, DefaultText(InArgs._DefaultLabel)
	, DefaultTooltip(InArgs._DefaultTooltip)
	, OnWidthChanged(InArgs._OnWidthChanged)
	, HeaderContent(InArgs._HeaderContent.Widget)
	, HeaderMenuContent(InArgs._MenuContent.Widget)
	, HeaderHAlignment(InArgs._HAlignHeader)
	, HeaderVAlignment(InArgs._VAlignHeader)
	, CellHAlignment(InArgs._HAlignCell)
	, CellVAlignment(InArgs._VAlignCell)
	, InitialSortMode(InArgs._InitialSortMode)
	, SortMode(InArgs._SortMode)
	, SortPriority(InArgs._SortPriority)
	, OnSortModeChanged(InArgs._OnSort)
	, ShouldGenerateWidget(InArgs._ShouldGenerateWidget)
{
	if (InArgs.bHasFixedWidth)
	{
		SizeRule = EColumnSizeMode::Fixed;
		Width = InArgs._FixedWidth;
		DefaultWidth = InArgs._FixedWidth;
	}
	else if (InArgs._ManualWidth.IsSet())
	{
		SizeRule = EColumnSizeMode::Manual;
		Width = InArgs._ManualWidth;
		DefaultWidth = InArgs._ManualWidth.Get();
	}
	else
	{
		SizeRule = EColumnSizeMode::Fill;
		Width = InArgs._FillWidth;
		DefaultWidth = InArgs._FillWidth.Get();
	}
}

void SHeaderRow::FColumn::SetWidth(float NewWidth)
{
	if (OnWidthChanged.IsBound())
	{
		OnWidthChanged.Execute(NewWidth);
	}
	else
	{
		Width = NewWidth;
	}
}

SHeaderRow::SHeaderRow() = default;

void SHeaderRow::Construct(const FArguments& InArgs)
{
	Style = InArgs._Style ? InArgs._Style : &FHeaderRowStyle::GetDefault();
	if (InArgs._OnColumnsChanged.IsBound())
	{
		ColumnsChanged.Add(InArgs._OnColumnsChanged);
	}
	SBorder::Construct(SBorder::FArguments().BorderImage(&Style->BackgroundBrush).ForegroundColor(Style->ForegroundColor).Padding(0.0f)
		[SAssignNew(HeaderBox, SHorizontalBox)]);
	for (const FColumn::FArguments& ColumnArgs : InArgs.Slots)
	{
		Columns.Add(FColumn(ColumnArgs));
	}
	RegenerateWidgets();
}

void SHeaderRow::AddColumn(const FColumn::FArguments& NewColumnArgs)
{
	InsertColumn(NewColumnArgs, Columns.Num());
}

void SHeaderRow::InsertColumn(const FColumn::FArguments& NewColumnArgs, int32 InsertIdx)
{
	Columns.Insert(FColumn(NewColumnArgs), InsertIdx < 0 || InsertIdx > Columns.Num() ? Columns.Num() : InsertIdx);
	RefreshColumns();
}

void SHeaderRow::RemoveColumn(const FName& InColumnId)
{
	const int32 Removed = Columns.RemoveAll([&InColumnId](const FColumn& Column) { return Column.ColumnId == InColumnId; });
	if (Removed > 0)
	{
		RefreshColumns();
	}
}

void SHeaderRow::ClearColumns()
{
	Columns.Empty();
	RefreshColumns();
}

void SHeaderRow::SetColumnWidth(const FName& InColumnId, float InWidth)
{
	for (FColumn& Column : Columns)
	{
		if (Column.ColumnId == InColumnId)
		{
			Column.SetWidth(InWidth);
		}
	}
}

bool SHeaderRow::IsColumnVisible(const FName& InColumnId) const
{
	for (const FColumn& Column : Columns)
	{
		if (Column.ColumnId == InColumnId)
		{
			return Column.IsVisible();
		}
	}
	return false;
}

void SHeaderRow::SetShowGeneratedColumn(const FName& InColumnId, bool InShow)
{
	for (FColumn& Column : Columns)
	{
		if (Column.ColumnId == InColumnId && Column.bIsVisible != InShow)
		{
			Column.bIsVisible = InShow;
			RefreshColumns();
			return;
		}
	}
}

void SHeaderRow::RefreshColumns()
{
	RegenerateWidgets();
	ColumnsChanged.Broadcast(StaticCastSharedRef<SHeaderRow>(AsShared()));
}

void SHeaderRow::RegenerateWidgets()
{
	if (!HeaderBox.IsValid())
	{
		return;
	}
	HeaderBox->ClearChildren();
	for (const FColumn& Column : Columns)
	{
		if (!Column.IsVisible())
		{
			continue;
		}
		TSharedRef<SWidget> Content = Column.HeaderContent;
		if (Content == SNullWidget::NullWidget)
		{
			Content = SNew(STextBlock).Text(Column.DefaultText).ToolTipText(Column.DefaultTooltip);
		}
		if (Column.SizeRule == EColumnSizeMode::Fill)
		{
			HeaderBox->AddSlot().FillWidth(Column.Width).HAlign(Column.HeaderHAlignment).VAlign(Column.HeaderVAlignment)[Content];
		}
		else
		{
			HeaderBox->AddSlot().AutoWidth().HAlign(Column.HeaderHAlignment).VAlign(Column.HeaderVAlignment)[Content];
		}
	}
}

void SHeaderRow::SimulateColumnHeaderClick(const FName& InColumnId)
{
	for (const FColumn& Column : Columns)
	{
		if (Column.ColumnId != InColumnId)
		{
			continue;
		}
		const EColumnSortMode::Type Current = Column.SortMode.Get(EColumnSortMode::None);
		const EColumnSortMode::Type NewMode = Current == EColumnSortMode::Ascending ? EColumnSortMode::Descending : Column.InitialSortMode;
		Column.OnSortModeChanged.ExecuteIfBound(EColumnSortPriority::Primary, Column.ColumnId, NewMode);
		return;
	}
}

// SListPanel and STableViewBase

SListPanel::SListPanel() : Rows(this)
{
}

STableViewBase::STableViewBase(ETableViewMode InTableViewMode) : TableViewMode(InTableViewMode)
{
}

void STableViewBase::ConstructChildren(const TSharedPtr<SHeaderRow>& InHeaderRow)
{
	HeaderRow = InHeaderRow;
	SAssignNew(ItemsPanel, SListPanel);
	TSharedRef<SVerticalBox> Layout = SNew(SVerticalBox);
	if (HeaderRow.IsValid())
	{
		Layout->AddSlot().AutoHeight()[HeaderRow.ToSharedRef()];
	}
	Layout->AddSlot().FillHeight(1.0f)[ItemsPanel.ToSharedRef()];
	ChildSlot[Layout];
}

void STableViewBase::RequestListRefresh()
{
	ReGenerateItems();
}
