// ETextJustify and text wrapping settings used by text widgets.
#pragma once

#include "CoreTypes.h"

namespace ETextJustify
{
	enum Type
	{
		Left,
		Center,
		Right,
		InvariantLeft,
		InvariantRight,
	};
}

enum class ETextWrappingPolicy : uint8
{
	DefaultWrapping,
	AllowPerCharacterWrapping,
};

enum class ETextOverflowPolicy : uint8
{
	Clip,
	Ellipsis,
};

enum class ETextTransformPolicy : uint8
{
	None,
	ToLower,
	ToUpper,
};
