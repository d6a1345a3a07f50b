// The theme's named colors (values close to the editor's dark theme) and FSlateColor.
#include "Styling/SlateColor.h"
#include "Styling/StyleColors.h"

namespace
{
	FLinearColor FromSRGBHex(const TCHAR* Hex)
	{
		return FLinearColor::FromSRGBColor(FColor::FromHex(Hex));
	}

	struct FColorTable
	{
		FLinearColor Colors[static_cast<int32>(EStyleColor::MAX) + 1];

		FColorTable()
		{
			auto Set = [this](EStyleColor Id, const TCHAR* Hex) { Colors[static_cast<int32>(Id)] = FromSRGBHex(Hex); };
			Set(EStyleColor::Black, TEXT("000000FF"));
			Set(EStyleColor::Background, TEXT("151515FF"));
			Set(EStyleColor::Title, TEXT("151515FF"));
			Set(EStyleColor::WindowBorder, TEXT("0F0F0FFF"));
			Set(EStyleColor::Foldout, TEXT("0F0F0FFF"));
			Set(EStyleColor::Input, TEXT("0F0F0FFF"));
			Set(EStyleColor::InputOutline, TEXT("383838FF"));
			Set(EStyleColor::Recessed, TEXT("1A1A1AFF"));
			Set(EStyleColor::Panel, TEXT("242424FF"));
			Set(EStyleColor::Header, TEXT("2F2F2FFF"));
			Set(EStyleColor::Dropdown, TEXT("383838FF"));
			Set(EStyleColor::DropdownOutline, TEXT("4C4C4CFF"));
			Set(EStyleColor::Hover, TEXT("575757FF"));
			Set(EStyleColor::Hover2, TEXT("808080FF"));
			Set(EStyleColor::White, TEXT("FFFFFFFF"));
			Set(EStyleColor::White25, TEXT("FFFFFF40"));
			Set(EStyleColor::Highlight, TEXT("0070E0FF"));
			Set(EStyleColor::Primary, TEXT("0070E0FF"));
			Set(EStyleColor::PrimaryHover, TEXT("0E86FFFF"));
			Set(EStyleColor::PrimaryPress, TEXT("0050A0FF"));
			Set(EStyleColor::Secondary, TEXT("2F2F2FFF"));
			Set(EStyleColor::Foreground, TEXT("C0C0C0FF"));
			Set(EStyleColor::ForegroundHover, TEXT("FFFFFFFF"));
			Set(EStyleColor::ForegroundInverted, TEXT("0F0F0FFF"));
			Set(EStyleColor::ForegroundHeader, TEXT("C8C8C8FF"));
			Set(EStyleColor::Select, TEXT("0070E0FF"));
			Set(EStyleColor::SelectInactive, TEXT("00407FFF"));
			Set(EStyleColor::SelectParent, TEXT("2F3B48FF"));
			Set(EStyleColor::SelectHover, TEXT("383838FF"));
			Set(EStyleColor::Notifications, TEXT("2F2F2FFF"));
			Set(EStyleColor::AccentBlue, TEXT("26BBFFFF"));
			Set(EStyleColor::AccentPurple, TEXT("A139BFFF"));
			Set(EStyleColor::AccentPink, TEXT("FF729CFF"));
			Set(EStyleColor::AccentRed, TEXT("FF4040FF"));
			Set(EStyleColor::AccentOrange, TEXT("FE9B07FF"));
			Set(EStyleColor::AccentYellow, TEXT("FFDC1AFF"));
			Set(EStyleColor::AccentGreen, TEXT("8BC24AFF"));
			Set(EStyleColor::AccentBrown, TEXT("804D39FF"));
			Set(EStyleColor::AccentBlack, TEXT("242424FF"));
			Set(EStyleColor::AccentGray, TEXT("808080FF"));
			Set(EStyleColor::AccentWhite, TEXT("FFFFFFFF"));
			Set(EStyleColor::AccentFolder, TEXT("B68F55FF"));
			Set(EStyleColor::Warning, TEXT("FFB800FF"));
			Set(EStyleColor::Error, TEXT("EF3535FF"));
			Set(EStyleColor::Success, TEXT("1FE44BFF"));
			Colors[static_cast<int32>(EStyleColor::MAX)] = FLinearColor(1.0f, 0.0f, 1.0f, 1.0f);
		}
	};
}

const FLinearColor& GetStyleColorValue(EStyleColor Color)
{
	static const FColorTable Table;
	const int32 Index = static_cast<int32>(Color);
	return Table.Colors[Index >= 0 && Index <= static_cast<int32>(EStyleColor::MAX) ? Index : static_cast<int32>(EStyleColor::MAX)];
}

const FSlateColor FStyleColors::Black(EStyleColor::Black);
const FSlateColor FStyleColors::Background(EStyleColor::Background);
const FSlateColor FStyleColors::Title(EStyleColor::Title);
const FSlateColor FStyleColors::Input(EStyleColor::Input);
const FSlateColor FStyleColors::InputOutline(EStyleColor::InputOutline);
const FSlateColor FStyleColors::Recessed(EStyleColor::Recessed);
const FSlateColor FStyleColors::Panel(EStyleColor::Panel);
const FSlateColor FStyleColors::Header(EStyleColor::Header);
const FSlateColor FStyleColors::Dropdown(EStyleColor::Dropdown);
const FSlateColor FStyleColors::Hover(EStyleColor::Hover);
const FSlateColor FStyleColors::Hover2(EStyleColor::Hover2);
const FSlateColor FStyleColors::White(EStyleColor::White);
const FSlateColor FStyleColors::Highlight(EStyleColor::Highlight);
const FSlateColor FStyleColors::Primary(EStyleColor::Primary);
const FSlateColor FStyleColors::PrimaryHover(EStyleColor::PrimaryHover);
const FSlateColor FStyleColors::Secondary(EStyleColor::Secondary);
const FSlateColor FStyleColors::Foreground(EStyleColor::Foreground);
const FSlateColor FStyleColors::ForegroundHover(EStyleColor::ForegroundHover);
const FSlateColor FStyleColors::ForegroundHeader(EStyleColor::ForegroundHeader);
const FSlateColor FStyleColors::Select(EStyleColor::Select);
const FSlateColor FStyleColors::SelectInactive(EStyleColor::SelectInactive);
const FSlateColor FStyleColors::SelectHover(EStyleColor::SelectHover);
const FSlateColor FStyleColors::Notifications(EStyleColor::Notifications);
const FSlateColor FStyleColors::AccentBlue(EStyleColor::AccentBlue);
const FSlateColor FStyleColors::AccentPurple(EStyleColor::AccentPurple);
const FSlateColor FStyleColors::AccentPink(EStyleColor::AccentPink);
const FSlateColor FStyleColors::AccentRed(EStyleColor::AccentRed);
const FSlateColor FStyleColors::AccentOrange(EStyleColor::AccentOrange);
const FSlateColor FStyleColors::AccentYellow(EStyleColor::AccentYellow);
const FSlateColor FStyleColors::AccentGreen(EStyleColor::AccentGreen);
const FSlateColor FStyleColors::AccentBrown(EStyleColor::AccentBrown);
const FSlateColor FStyleColors::AccentBlack(EStyleColor::AccentBlack);
const FSlateColor FStyleColors::AccentGray(EStyleColor::AccentGray);
const FSlateColor FStyleColors::AccentWhite(EStyleColor::AccentWhite);
const FSlateColor FStyleColors::AccentFolder(EStyleColor::AccentFolder);
const FSlateColor FStyleColors::Warning(EStyleColor::Warning);
const FSlateColor FStyleColors::Error(EStyleColor::Error);
const FSlateColor FStyleColors::Success(EStyleColor::Success);

FLinearColor FSlateColor::GetColor(const FWidgetStyle& InWidgetStyle) const
{
	switch (ColorUseRule)
	{
	case ESlateColorStylingMode::UseColor_Foreground: return InWidgetStyle.GetForegroundColor();
	case ESlateColorStylingMode::UseColor_Foreground_Subdued: return InWidgetStyle.GetSubduedForegroundColor();
	case ESlateColorStylingMode::UseColor_ColorTable: return GetStyleColorValue(ColorTableId);
	default: return SpecifiedColor;
	}
}

FLinearColor FSlateColor::GetSpecifiedColor() const
{
	return ColorUseRule == ESlateColorStylingMode::UseColor_ColorTable ? GetStyleColorValue(ColorTableId) : SpecifiedColor;
}

bool FSlateColor::operator==(const FSlateColor& Other) const
{
	if (ColorUseRule != Other.ColorUseRule)
	{
		return false;
	}
	switch (ColorUseRule)
	{
	case ESlateColorStylingMode::UseColor_Specified: return SpecifiedColor == Other.SpecifiedColor;
	case ESlateColorStylingMode::UseColor_ColorTable: return ColorTableId == Other.ColorTableId;
	default: return true;
	}
}
