// FCoreStyle ("CoreStyle": basic widget styles, generic icons, fonts and theme colors) and FAppStyle.
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"

#include "Misc/Paths.h"
#include "Styling/SlateTypes.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Styling/StyleColors.h"

#include <mutex>

namespace UE::Slate::Private
{
	/** Builds the editor's application style set ("EditorStyle"); defined with the editor style. */
	FSlateStyleSet* CreateEditorAppStyle();
}

namespace
{
	const FVector2D Icon8x8(8.0, 8.0);
	const FVector2D Icon16x16(16.0, 16.0);
	const FVector2D Icon20x20(20.0, 20.0);
	const FVector2D Icon32x32(32.0, 32.0);

	FName CoreStyleSetName()
	{
		static const FName Name(TEXT("CoreStyle"));
		return Name;
	}

	// The core style's generic icons: style name and image (SVG under the Slate content folder).
	const TCHAR* const GCoreIcons[][2] = {
		{TEXT("Icons.Warning"), TEXT("Starship/Common/alert-triangle")},
		{TEXT("Icons.Error"), TEXT("Starship/Common/alert-circle")},
		{TEXT("Icons.Info"), TEXT("Starship/Common/info")},
		{TEXT("Icons.Help"), TEXT("Starship/Common/help")},
		{TEXT("Icons.Refresh"), TEXT("Starship/Common/Update")},
		{TEXT("Icons.Search"), TEXT("Starship/Common/search")},
		{TEXT("Icons.Plus"), TEXT("Starship/Common/plus")},
		{TEXT("Icons.Minus"), TEXT("Starship/Common/minus")},
		{TEXT("Icons.Delete"), TEXT("Starship/Common/delete")},
		{TEXT("Icons.X"), TEXT("Starship/Common/close")},
		{TEXT("Icons.Check"), TEXT("Starship/Common/check")},
		{TEXT("Icons.Edit"), TEXT("Starship/Common/edit")},
		{TEXT("Icons.FolderOpen"), TEXT("Starship/Common/folder-open")},
		{TEXT("Icons.FolderClosed"), TEXT("Starship/Common/folder-closed")},
		{TEXT("Icons.Save"), TEXT("Starship/Common/save")},
		{TEXT("Icons.Visible"), TEXT("Starship/Common/visible")},
		{TEXT("Icons.Hidden"), TEXT("Starship/Common/hidden")},
		{TEXT("Icons.Lock"), TEXT("Starship/Common/lock")},
		{TEXT("Icons.Unlock"), TEXT("Starship/Common/lock-unlocked")},
		{TEXT("Icons.Settings"), TEXT("Starship/Common/settings")},
		{TEXT("Icons.Download"), TEXT("Starship/Common/download")},
		{TEXT("Icons.Upload"), TEXT("Starship/Common/upload")},
		{TEXT("Icons.Import"), TEXT("Starship/Common/import")},
		{TEXT("Icons.Export"), TEXT("Starship/Common/export")},
		{TEXT("Icons.Link"), TEXT("Starship/Common/link")},
		{TEXT("Icons.Filter"), TEXT("Starship/Common/filter")},
		{TEXT("Icons.Documentation"), TEXT("Starship/Common/Documentation")},
		{TEXT("Icons.ChevronDown"), TEXT("Starship/Common/chevron-down")},
		{TEXT("Icons.ChevronUp"), TEXT("Starship/Common/chevron-up")},
		{TEXT("Icons.ChevronLeft"), TEXT("Starship/Common/chevron-left")},
		{TEXT("Icons.ChevronRight"), TEXT("Starship/Common/chevron-right")},
		{TEXT("Icons.SuccessWithColor"), TEXT("Starship/Common/check-circle")},
		{TEXT("Icons.ErrorWithColor"), TEXT("Starship/Common/alert-circle")},
		{TEXT("Icons.WarningWithColor"), TEXT("Starship/Common/alert-triangle")},
		{TEXT("Icons.InfoWithColor"), TEXT("Starship/Common/info")},
		{TEXT("NotificationList.SuccessImage"), TEXT("Starship/Notifications/Success")},
		{TEXT("NotificationList.FailImage"), TEXT("Starship/Notifications/Fail")},
		{TEXT("NotificationList.DefaultMessage"), TEXT("Starship/Common/EventMessage_Default")},
	};

	class FCoreStyleSet : public FSlateStyleSet
	{
	public:
		FCoreStyleSet() : FSlateStyleSet(CoreStyleSetName())
		{
			SetContentRoot(FPaths::EngineContentDir() / TEXT("Slate"));
			SetCoreContentRoot(FPaths::EngineContentDir() / TEXT("Slate"));

			// Brushes
			Set(TEXT("Checkerboard"), new FSlateImageBrush(RootToContentDir(TEXT("Checkerboard"), TEXT(".png")), Icon16x16, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), ESlateBrushTileType::Both));
			Set(TEXT("GenericWhiteBox"), new FSlateImageBrush(RootToContentDir(TEXT("Old/White"), TEXT(".png")), Icon16x16));
			Set(TEXT("WhiteBrush"), new FSlateColorBrush(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)));
			Set(TEXT("NoBrush"), new FSlateNoResource());
			Set(TEXT("NoBorder"), new FSlateNoResource());
			Set(TEXT("Border"), new FSlateBoxBrush(RootToContentDir(TEXT("Old/Border"), TEXT(".png")), FMargin(4.0f / 16.0f)));
			Set(TEXT("FocusRectangle"), new FSlateBorderBrush(RootToContentDir(TEXT("Old/DashedBorder"), TEXT(".png")), FMargin(6.0f / 32.0f)));
			Set(TEXT("ToolPanel.GroupBorder"), new FSlateColorBrush(FStyleColors::Background));
			Set(TEXT("ToolPanel.DarkGroupBorder"), new FSlateColorBrush(FStyleColors::Recessed));
			Set(TEXT("Brushes.White"), new FSlateColorBrush(FStyleColors::White));
			Set(TEXT("Brushes.Black"), new FSlateColorBrush(FStyleColors::Black));
			Set(TEXT("Brushes.Panel"), new FSlateColorBrush(FStyleColors::Panel));
			Set(TEXT("Brushes.Recessed"), new FSlateColorBrush(FStyleColors::Recessed));
			Set(TEXT("Brushes.Header"), new FSlateColorBrush(FStyleColors::Header));
			Set(TEXT("Brushes.Background"), new FSlateColorBrush(FStyleColors::Background));
			Set(TEXT("NotificationList.ItemBackground"), new FSlateRoundedBoxBrush(FStyleColors::Notifications, 8.0f));
			Set(TEXT("Throbber.Chunk"), new FSlateImageBrush(RootToContentDir(TEXT("Common/Throbber_Chunk"), TEXT(".png")), Icon16x16));
			Set(TEXT("Throbber.CircleChunk"), new FSlateImageBrush(RootToContentDir(TEXT("Common/Throbber_CircleChunk"), TEXT(".png")), Icon8x8));
			for (const auto& Icon : GCoreIcons)
			{
				Set(Icon[0], new FSlateVectorImageBrush(RootToContentDir(Icon[1], TEXT(".svg")), Icon16x16));
			}

			// Fonts
			Set(TEXT("NormalFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 10.0f));
			Set(TEXT("SmallFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 8.0f));
			Set(TEXT("BoldFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 10.0f));

			// Theme colors
			const struct
			{
				const TCHAR* Name;
				const FSlateColor* Color;
			} Colors[] = {
				{TEXT("Colors.Black"), &FStyleColors::Black},
				{TEXT("Colors.White"), &FStyleColors::White},
				{TEXT("Colors.Background"), &FStyleColors::Background},
				{TEXT("Colors.Panel"), &FStyleColors::Panel},
				{TEXT("Colors.Recessed"), &FStyleColors::Recessed},
				{TEXT("Colors.Header"), &FStyleColors::Header},
				{TEXT("Colors.Foreground"), &FStyleColors::Foreground},
				{TEXT("Colors.ForegroundHover"), &FStyleColors::ForegroundHover},
				{TEXT("Colors.Highlight"), &FStyleColors::Highlight},
				{TEXT("Colors.Primary"), &FStyleColors::Primary},
				{TEXT("Colors.Select"), &FStyleColors::Select},
				{TEXT("Colors.AccentBlue"), &FStyleColors::AccentBlue},
				{TEXT("Colors.AccentGreen"), &FStyleColors::AccentGreen},
				{TEXT("Colors.AccentRed"), &FStyleColors::AccentRed},
				{TEXT("Colors.AccentYellow"), &FStyleColors::AccentYellow},
				{TEXT("Colors.AccentOrange"), &FStyleColors::AccentOrange},
				{TEXT("Colors.AccentGray"), &FStyleColors::AccentGray},
				{TEXT("Colors.Warning"), &FStyleColors::Warning},
				{TEXT("Colors.Error"), &FStyleColors::Error},
				{TEXT("Colors.Success"), &FStyleColors::Success},
			};
			for (const auto& Entry : Colors)
			{
				Set(Entry.Name, *Entry.Color);
			}

			// Text styles
			const FTextBlockStyle NormalText = FTextBlockStyle()
				.SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 10.0f))
				.SetColorAndOpacity(FSlateColor::UseForeground());
			Set(TEXT("NormalText"), NormalText);
			Set(TEXT("SmallText"), FTextBlockStyle(NormalText).SetFontSize(8.0f));
			Set(TEXT("NormalText.Important"), FTextBlockStyle(NormalText).SetTypefaceFontName(TEXT("Bold")));
			Set(TEXT("NormalText.Subdued"), FTextBlockStyle(NormalText).SetColorAndOpacity(FSlateColor::UseSubduedForeground()));
			Set(TEXT("EmbossedText"), FTextBlockStyle(NormalText).SetFontSize(24.0f).SetShadowOffset(FVector2D(0.0, -1.0)));

			// Buttons
			const FButtonStyle Button = FButtonStyle()
				.SetNormal(FSlateRoundedBoxBrush(FStyleColors::Secondary, 4.0f, FStyleColors::Input, 1.0f))
				.SetHovered(FSlateRoundedBoxBrush(FStyleColors::Hover, 4.0f, FStyleColors::Input, 1.0f))
				.SetPressed(FSlateRoundedBoxBrush(FStyleColors::Header, 4.0f, FStyleColors::Input, 1.0f))
				.SetDisabled(FSlateRoundedBoxBrush(FStyleColors::Dropdown, 4.0f, FStyleColors::Recessed, 1.0f))
				.SetNormalPadding(FMargin(12.0f, 4.0f, 12.0f, 4.0f))
				.SetPressedPadding(FMargin(12.0f, 5.0f, 12.0f, 3.0f));
			Set(TEXT("Button"), Button);
			Set(TEXT("PrimaryButton"), FButtonStyle(Button)
				.SetNormal(FSlateRoundedBoxBrush(FStyleColors::Primary, 4.0f))
				.SetHovered(FSlateRoundedBoxBrush(FStyleColors::PrimaryHover, 4.0f)));
			Set(TEXT("SimpleButton"), FButtonStyle()
				.SetNormal(FSlateNoResource())
				.SetHovered(FSlateRoundedBoxBrush(FStyleColors::Hover, 4.0f))
				.SetPressed(FSlateRoundedBoxBrush(FStyleColors::Header, 4.0f))
				.SetDisabled(FSlateNoResource())
				.SetNormalPadding(FMargin(4.0f))
				.SetPressedPadding(FMargin(4.0f)));
			Set(TEXT("NoBorder"), FButtonStyle()
				.SetNormal(FSlateNoResource())
				.SetHovered(FSlateNoResource())
				.SetPressed(FSlateNoResource())
				.SetDisabled(FSlateNoResource()));

			// Check boxes
			Set(TEXT("Checkbox"), FCheckBoxStyle()
				.SetCheckBoxType(ESlateCheckBoxType::CheckBox)
				.SetUncheckedImage(FSlateRoundedBoxBrush(FStyleColors::Input, 3.0f, FStyleColors::InputOutline, 1.0f, Icon16x16))
				.SetCheckedImage(FSlateVectorImageBrush(RootToContentDir(TEXT("Starship/CoreWidgets/CheckBox/check"), TEXT(".svg")), Icon16x16))
				.SetUndeterminedImage(FSlateVectorImageBrush(RootToContentDir(TEXT("Starship/CoreWidgets/CheckBox/indeterminate"), TEXT(".svg")), Icon16x16)));
			Set(TEXT("ToggleButtonCheckbox"), FCheckBoxStyle()
				.SetCheckBoxType(ESlateCheckBoxType::ToggleButton)
				.SetUncheckedImage(FSlateNoResource())
				.SetCheckedImage(FSlateRoundedBoxBrush(FStyleColors::Primary, 4.0f)));

			// Text boxes, combo boxes, rows, scroll boxes, headers, windows, hyperlinks
			Set(TEXT("NormalEditableTextBox"), FEditableTextBoxStyle()
				.SetBackgroundImageNormal(FSlateRoundedBoxBrush(FStyleColors::Input, 4.0f, FStyleColors::InputOutline, 1.0f))
				.SetBackgroundImageHovered(FSlateRoundedBoxBrush(FStyleColors::Input, 4.0f, FStyleColors::Hover, 1.0f))
				.SetBackgroundImageFocused(FSlateRoundedBoxBrush(FStyleColors::Input, 4.0f, FStyleColors::Primary, 1.0f))
				.SetBackgroundImageReadOnly(FSlateRoundedBoxBrush(FStyleColors::Header, 4.0f, FStyleColors::InputOutline, 1.0f))
				.SetTextStyle(NormalText));
			const FComboButtonStyle ComboButton = FComboButtonStyle()
				.SetButtonStyle(Button)
				.SetDownArrowImage(FSlateVectorImageBrush(RootToContentDir(TEXT("Starship/Common/ellipsis-vertical-narrow"), TEXT(".svg")), FVector2D(6.0, 24.0)))
				.SetMenuBorderBrush(FSlateColorBrush(FStyleColors::Dropdown))
				.SetMenuBorderPadding(FMargin(0.0f));
			Set(TEXT("ComboButton"), ComboButton);
			Set(TEXT("ComboBox"), FComboBoxStyle().SetComboButtonStyle(ComboButton));
			Set(TEXT("TableView.Row"), FTableRowStyle()
				.SetEvenRowBackgroundBrush(FSlateColorBrush(FStyleColors::Recessed))
				.SetOddRowBackgroundBrush(FSlateColorBrush(FStyleColors::Background))
				.SetActiveBrush(FSlateColorBrush(FStyleColors::Select))
				.SetInactiveBrush(FSlateColorBrush(FStyleColors::SelectInactive)));
			Set(TEXT("ScrollBox"), FScrollBoxStyle());
			Set(TEXT("TableView.Header"), FHeaderRowStyle().SetBackgroundBrush(FSlateColorBrush(FStyleColors::Header)));
			Set(TEXT("Window"), FWindowStyle()
				.SetTitleTextStyle(NormalText)
				.SetBackgroundBrush(FSlateColorBrush(FStyleColors::Background)));
			Set(TEXT("Hyperlink"), FHyperlinkStyle()
				.SetUnderlineStyle(FButtonStyle().SetNormal(FSlateNoResource()).SetHovered(FSlateNoResource()).SetPressed(FSlateNoResource()))
				.SetTextStyle(FTextBlockStyle(NormalText).SetColorAndOpacity(FStyleColors::AccentBlue)));
		}
	};

	struct FBuiltInStyles
	{
		FSlateStyleSet* Core = nullptr;
		FSlateStyleSet* Editor = nullptr;
	};

	// The built-in styles are created once, on first use, and live as long as the process.
	FBuiltInStyles& GetBuiltInStyles()
	{
		static FBuiltInStyles* Styles = []() {
			FBuiltInStyles* Result = new FBuiltInStyles();
			Result->Core = new FCoreStyleSet();
			FSlateStyleRegistry::RegisterSlateStyle(*Result->Core);
			Result->Editor = UE::Slate::Private::CreateEditorAppStyle();
			FSlateStyleRegistry::RegisterSlateStyle(*Result->Editor);
			return Result;
		}();
		return *Styles;
	}

	struct FAppStyleState
	{
		std::mutex Mutex;
		FName AppStyleName = FName(TEXT("EditorStyle"));
	};

	FAppStyleState& GetAppStyleState()
	{
		static FAppStyleState* State = new FAppStyleState();
		return *State;
	}
}

const ISlateStyle& FCoreStyle::Get()
{
	return *GetBuiltInStyles().Core;
}

const FName& FCoreStyle::GetStyleSetName()
{
	static const FName Name = CoreStyleSetName();
	return Name;
}

bool FCoreStyle::IsInitialized()
{
	return FSlateStyleRegistry::FindSlateStyle(CoreStyleSetName()) != nullptr;
}

TSharedRef<const FCompositeFont> FCoreStyle::GetDefaultFont()
{
	static const TSharedRef<const FCompositeFont> DefaultFont = []() {
		TSharedRef<FCompositeFont> Font = MakeShared<FCompositeFont>();
		const FString FontsDir = FPaths::EngineContentDir() / TEXT("Slate/Fonts");
		const TCHAR* const Typefaces[][2] = {
			{TEXT("Regular"), TEXT("Roboto-Regular.ttf")},
			{TEXT("Bold"), TEXT("Roboto-Bold.ttf")},
			{TEXT("BoldCondensed"), TEXT("Roboto-BoldCondensed.ttf")},
			{TEXT("Italic"), TEXT("Roboto-Italic.ttf")},
			{TEXT("BoldItalic"), TEXT("Roboto-BoldItalic.ttf")},
			{TEXT("Light"), TEXT("Roboto-Light.ttf")},
			{TEXT("Mono"), TEXT("DroidSansMono.ttf")},
		};
		for (const auto& Typeface : Typefaces)
		{
			Font->DefaultTypeface.Add(FTypefaceEntry(FName(Typeface[0]), FontsDir / Typeface[1]));
		}
		return TSharedRef<const FCompositeFont>(Font);
	}();
	return DefaultFont;
}

FSlateFontInfo FCoreStyle::GetDefaultFontStyle(const FName InTypefaceFontName, const float InSize, const FFontOutlineSettings& InOutlineSettings)
{
	return FSlateFontInfo(GetDefaultFont(), InSize, InTypefaceFontName, InOutlineSettings);
}

const ISlateStyle& FAppStyle::Get()
{
	FBuiltInStyles& BuiltIn = GetBuiltInStyles();
	const FName Name = GetAppStyleSetName();
	if (const ISlateStyle* Found = FSlateStyleRegistry::FindSlateStyle(Name))
	{
		return *Found;
	}
	return *BuiltIn.Core;
}

const FName FAppStyle::GetAppStyleSetName()
{
	FAppStyleState& State = GetAppStyleState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	return State.AppStyleName;
}

void FAppStyle::SetAppStyleSetName(const FName& InName)
{
	FAppStyleState& State = GetAppStyleState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	State.AppStyleName = InName;
}

void FAppStyle::SetAppStyleSet(const ISlateStyle& InStyle)
{
	SetAppStyleSetName(InStyle.GetStyleSetName());
}
