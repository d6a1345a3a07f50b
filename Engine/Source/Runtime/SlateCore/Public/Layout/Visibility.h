// EVisibility: whether a widget is shown, takes up space and can be hit by the pointer.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct SLATECORE_API EVisibility
{
	/** Shown and hit-testable. */
	static const EVisibility Visible;
	/** Not shown and takes no space. */
	static const EVisibility Collapsed;
	/** Not shown but takes up space. */
	static const EVisibility Hidden;
	/** Shown; neither the widget nor its children can be clicked. */
	static const EVisibility HitTestInvisible;
	/** Shown; the widget cannot be clicked but its children can. */
	static const EVisibility SelfHitTestInvisible;
	/** Every visibility; for filtering, never assigned to a widget. */
	static const EVisibility All;

	EVisibility() : Value(VIS_Visible) {}

	bool operator==(const EVisibility& Other) const { return Value == Other.Value; }
	bool operator!=(const EVisibility& Other) const { return Value != Other.Value; }

	/** True for Visible, HitTestInvisible and SelfHitTestInvisible. */
	bool IsVisible() const { return (Value & VIS_Visible) != 0; }
	bool IsHitTestVisible() const { return (Value & VISPRIVATE_SelfHitTestVisible) != 0; }
	bool AreChildrenHitTestVisible() const { return (Value & VISPRIVATE_ChildrenHitTestVisible) != 0; }

	/** "Visible", "Collapsed", "Hidden", "HitTestInvisible" or "SelfHitTestInvisible". */
	FString ToString() const;

private:
	enum Private
	{
		VISPRIVATE_Visible = 0x1 << 0,
		VISPRIVATE_Collapsed = 0x1 << 1,
		VISPRIVATE_Hidden = 0x1 << 2,
		VISPRIVATE_SelfHitTestVisible = 0x1 << 3,
		VISPRIVATE_ChildrenHitTestVisible = 0x1 << 4,

		VIS_Visible = VISPRIVATE_Visible | VISPRIVATE_SelfHitTestVisible | VISPRIVATE_ChildrenHitTestVisible,
		VIS_Collapsed = VISPRIVATE_Collapsed,
		VIS_Hidden = VISPRIVATE_Hidden,
		VIS_HitTestInvisible = VISPRIVATE_Visible,
		VIS_SelfHitTestInvisible = VISPRIVATE_Visible | VISPRIVATE_ChildrenHitTestVisible,
		VIS_All = VISPRIVATE_Visible | VISPRIVATE_Hidden | VISPRIVATE_Collapsed | VISPRIVATE_SelfHitTestVisible | VISPRIVATE_ChildrenHitTestVisible,
	};

	explicit EVisibility(Private InValue) : Value(InValue) {}

	Private Value;
};

SLATECORE_API void PrintTo(const EVisibility& Visibility, std::ostream* Stream);
