// FSlateWidgetStyle: the base of every widget style struct (button, text block, check box...).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "UObject/NameTypes.h"

struct FSlateBrush;

struct SLATECORE_API FSlateWidgetStyle
{
	FSlateWidgetStyle() = default;
	virtual ~FSlateWidgetStyle() = default;

	/** The brushes the style draws with. */
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const {}
	/** The style type's name; every subclass has a static TypeName. */
	virtual const FName GetTypeName() const = 0;
};
