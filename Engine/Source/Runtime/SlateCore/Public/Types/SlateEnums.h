// Enumerations shared by many widgets: alignment, orientation, text commit and selection reasons, focus causes.
#pragma once

#include "CoreTypes.h"

enum EHorizontalAlignment : int
{
	HAlign_Fill = 0,
	HAlign_Left = 1,
	HAlign_Center = 2,
	HAlign_Right = 3,
};

enum EVerticalAlignment : int
{
	VAlign_Fill = 0,
	VAlign_Top = 1,
	VAlign_Center = 2,
	VAlign_Bottom = 3,
};

enum EOrientation : int
{
	Orient_Horizontal,
	Orient_Vertical,
};

namespace ETextCommit
{
	enum Type
	{
		/** The text was set programmatically. */
		Default,
		/** The user pressed Enter. */
		OnEnter,
		/** The text box lost keyboard focus. */
		OnUserMovedFocus,
		/** The user pressed Escape or the text was otherwise cleared. */
		OnCleared,
	};
}

namespace ESelectInfo
{
	enum Type
	{
		OnKeyPress,
		OnNavigation,
		OnMouseClick,
		/** Selection set from code. */
		Direct,
	};
}

enum class EFocusCause : uint8
{
	Mouse,
	Navigation,
	SetDirectly,
	Cleared,
	OtherWidgetLostFocus,
	WindowActivate,
};

enum EMenuPlacement : uint8
{
	MenuPlacement_BelowAnchor,
	MenuPlacement_CenteredBelowAnchor,
	MenuPlacement_BelowRightAnchor,
	MenuPlacement_ComboBox,
	MenuPlacement_ComboBoxRight,
	MenuPlacement_MenuRight,
	MenuPlacement_AboveAnchor,
	MenuPlacement_CenteredAboveAnchor,
	MenuPlacement_AboveRightAnchor,
	MenuPlacement_MenuLeft,
	MenuPlacement_Center,
	MenuPlacement_RightLeftCenter,
	MenuPlacement_MatchBottomLeft,
};

namespace EButtonClickMethod
{
	enum Type
	{
		DownAndUp,
		MouseDown,
		MouseUp,
		PreciseClick,
	};
}

namespace EButtonTouchMethod
{
	enum Type
	{
		DownAndUp,
		Down,
		PreciseTap,
	};
}

namespace EButtonPressMethod
{
	enum Type
	{
		DownAndUp,
		ButtonPress,
		ButtonRelease,
	};
}

enum class EScrollDirection : uint8
{
	Scroll_Down,
	Scroll_Up,
};

enum class EConsumeMouseWheel : uint8
{
	WhenScrollingPossible,
	Always,
	Never,
};

enum class ETextFlowDirection : uint8
{
	Auto = 0,
	LeftToRight,
	RightToLeft,
	Culture,
};

enum class EFlowDirectionPreference : uint8
{
	Inherit,
	Culture,
	LeftToRight,
	RightToLeft,
};

enum class EUINavigation : uint8
{
	Left,
	Right,
	Up,
	Down,
	Next,
	Previous,
	Num,
	Invalid,
};

namespace ESlateCheckBoxType
{
	enum Type
	{
		CheckBox,
		ToggleButton,
	};
}

