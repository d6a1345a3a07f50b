// FStyleDefaults: the values styles hand out when a property is not found.
#pragma once

#include "CoreTypes.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "Sound/SlateSound.h"

struct FSlateBrush;

class SLATECORE_API FStyleDefaults
{
public:
	static float GetFloat() { return 0.0f; }
	static FVector2D GetVector2D() { return FVector2D(0.0, 0.0); }
	static const FLinearColor& GetColor();
	static const FMargin& GetMargin();
	/** A brush that draws nothing. */
	static const FSlateBrush* GetNoBrush();
	static const FSlateFontInfo& GetFontInfo();
	static const FSlateSound& GetSound();
};
