// SLeafWidget: a widget without children (text, images, spacers).
#pragma once

#include "CoreTypes.h"
#include "Layout/Children.h"
#include "Widgets/SWidget.h"

class SLATECORE_API SLeafWidget : public SWidget
{
public:
	virtual FChildren* GetChildren() override { return &FNoChildren::NoChildrenInstance; }
};
