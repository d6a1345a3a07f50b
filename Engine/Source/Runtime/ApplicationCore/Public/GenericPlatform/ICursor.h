// EMouseCursor and ICursor: the cursor shapes a widget can ask for, and the platform cursor.
#pragma once

#include "CoreTypes.h"

namespace EMouseCursor
{
	enum Type
	{
		None,
		Default,
		TextEditBeam,
		ResizeLeftRight,
		ResizeUpDown,
		ResizeSouthEast,
		ResizeSouthWest,
		CardinalCross,
		Crosshairs,
		Hand,
		GrabHand,
		GrabHandClosed,
		SlashedCircle,
		EyeDropper,
		Custom,
		TotalCursorCount,
	};
}

#include "Math/Vector2D.h"

/** The platform's mouse cursor. */
class ICursor
{
public:
	virtual ~ICursor() = default;
	virtual FVector2D GetPosition() const = 0;
	virtual void SetPosition(const int32 X, const int32 Y) = 0;
	virtual void SetType(const EMouseCursor::Type InNewCursor) = 0;
	virtual EMouseCursor::Type GetType() const = 0;
	virtual void GetSize(int32& Width, int32& Height) const = 0;
	virtual void Show(bool bShow) = 0;
};
