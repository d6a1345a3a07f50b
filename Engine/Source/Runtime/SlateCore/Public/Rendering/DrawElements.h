// FSlateWindowElementList and FPaintArgs: the painting types in OnPaint signatures. Headless Slate paints nothing.
#pragma once

#include "CoreTypes.h"

class SWindow;

class FSlateWindowElementList
{
public:
	FSlateWindowElementList() = default;
};

class FPaintArgs
{
public:
	FPaintArgs() = default;
	double GetCurrentTime() const { return CurrentTime; }
	float GetDeltaTime() const { return DeltaTime; }

	double CurrentTime = 0.0;
	float DeltaTime = 0.0f;
};
