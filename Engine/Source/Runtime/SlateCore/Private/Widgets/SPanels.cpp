// SHorizontalBox, SVerticalBox, SOverlay and SImage.
#include "Styling/CoreStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SOverlay.h"

SHorizontalBox::SHorizontalBox() : SBoxPanel(Orient_Horizontal), Children(this)
{
}

void SHorizontalBox::Construct(const FArguments& InArgs)
{
	Children.AddSlots(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots)));
}

SVerticalBox::SVerticalBox() : SBoxPanel(Orient_Vertical), Children(this)
{
}

void SVerticalBox::Construct(const FArguments& InArgs)
{
	Children.AddSlots(MoveTemp(const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots)));
}

SOverlay::SOverlay() : Children(this)
{
}

void SOverlay::Construct(const FArguments& InArgs)
{
	// Declared slots stack in the order they were declared unless they name a Z order.
	for (FOverlaySlot::FSlotArguments& Arg : const_cast<TArray<FOverlaySlot::FSlotArguments>&>(InArgs._Slots))
	{
		FOverlaySlot* NewSlot = Arg.GetSlot();
		if (NewSlot && NewSlot->ZOrder == INDEX_NONE)
		{
			NewSlot->ZOrder = Children.Num() > 0 ? Children[Children.Num() - 1].ZOrder + 1 : 0;
		}
		int32 InsertIndex = Children.Num();
		for (int32 Index = 0; NewSlot && Index < Children.Num(); ++Index)
		{
			if (Children[Index].ZOrder > NewSlot->ZOrder)
			{
				InsertIndex = Index;
				break;
			}
		}
		Children.InsertSlot(MoveTemp(Arg), InsertIndex);
	}
}

SOverlay::FScopedWidgetSlotArguments SOverlay::AddSlot(int32 ZOrder)
{
	if (ZOrder == INDEX_NONE)
	{
		ZOrder = Children.Num() > 0 ? Children[Children.Num() - 1].ZOrder + 1 : 0;
	}
	int32 InsertIndex = INDEX_NONE;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		if (Children[Index].ZOrder > ZOrder)
		{
			InsertIndex = Index;
			break;
		}
	}
	return FScopedWidgetSlotArguments(MakeUnique<FOverlaySlot>(ZOrder), Children, InsertIndex);
}

bool SOverlay::RemoveSlot(int32 ZOrder)
{
	if (Children.Num() == 0)
	{
		return false;
	}
	if (ZOrder == INDEX_NONE)
	{
		Children.RemoveAt(Children.Num() - 1);
		return true;
	}
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		if (Children[Index].ZOrder == ZOrder)
		{
			Children.RemoveAt(Index);
			return true;
		}
	}
	return false;
}

bool SOverlay::RemoveSlot(TSharedRef<SWidget> Widget)
{
	return Children.Remove(Widget) != INDEX_NONE;
}

SImage::SImage() = default;

void SImage::Construct(const FArguments& InArgs)
{
	Image = InArgs._Image;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	bFlipForRightToLeftFlowDirection = InArgs._FlipForRightToLeftFlowDirection;
	OnMouseButtonDownHandler = InArgs._OnMouseButtonDown;
}

FReply SImage::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (OnMouseButtonDownHandler.IsBound())
	{
		return OnMouseButtonDownHandler.Execute(MyGeometry, MouseEvent);
	}
	return FReply::Unhandled();
}

FVector2D SImage::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	const FSlateBrush* Brush = Image.Get();
	return Brush ? Brush->ImageSize : FVector2D(0.0, 0.0);
}
