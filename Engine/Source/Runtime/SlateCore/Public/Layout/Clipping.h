// EWidgetClipping: how a widget clips its content.
#pragma once

#include "CoreTypes.h"

enum class EWidgetClipping : uint8
{
	Inherit,
	ClipToBounds,
	ClipToBoundsWithoutIntersecting,
	ClipToBoundsAlways,
	OnDemand,
};
