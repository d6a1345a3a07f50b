// FMargin and EVisibility: text forms and the visibility constants.
#include "Layout/Margin.h"
#include "Layout/Visibility.h"

#include <ostream>

const EVisibility EVisibility::Visible(EVisibility::VIS_Visible);
const EVisibility EVisibility::Collapsed(EVisibility::VIS_Collapsed);
const EVisibility EVisibility::Hidden(EVisibility::VIS_Hidden);
const EVisibility EVisibility::HitTestInvisible(EVisibility::VIS_HitTestInvisible);
const EVisibility EVisibility::SelfHitTestInvisible(EVisibility::VIS_SelfHitTestInvisible);
const EVisibility EVisibility::All(EVisibility::VIS_All);

FString EVisibility::ToString() const
{
	switch (Value)
	{
	case VIS_Visible: return TEXT("Visible");
	case VIS_Collapsed: return TEXT("Collapsed");
	case VIS_Hidden: return TEXT("Hidden");
	case VIS_HitTestInvisible: return TEXT("HitTestInvisible");
	case VIS_SelfHitTestInvisible: return TEXT("SelfHitTestInvisible");
	case VIS_All: return TEXT("All");
	default: return TEXT("Unknown");
	}
}

void PrintTo(const EVisibility& Visibility, std::ostream* Stream)
{
	*Stream << Visibility.ToString();
}

FString FMargin::ToString() const
{
	return FString::Printf(TEXT("(Left=%f,Top=%f,Right=%f,Bottom=%f)"), Left, Top, Right, Bottom);
}

void PrintTo(const FMargin& Margin, std::ostream* Stream)
{
	*Stream << Margin.ToString();
}
