// EWindowType and EWindowTransparency: what kind of native window an SWindow stands for.
#pragma once

#include "CoreTypes.h"

enum class EWindowType
{
	Normal,
	Menu,
	ToolTip,
	Notification,
	CursorDecorator,
	GameWindow,
};

enum class EWindowTransparency
{
	None,
	PerWindow,
	PerPixel,
};
