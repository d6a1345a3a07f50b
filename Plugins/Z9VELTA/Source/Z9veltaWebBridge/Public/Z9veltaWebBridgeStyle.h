#pragma once

#include "CoreMinimal.h"
#include "Styling/ISlateStyle.h"
#include "Styling/SlateStyle.h"
#include "Templates/SharedPointer.h"

/** The web-bridge module's Slate style set "Z9veltaWebBridgeStyle": icons, one colour and two heading fonts. */
class Z9VELTAWEBBRIDGE_API FZ9veltaWebBridgeStyle
{
public:
	static void Initialize();
	static void Shutdown();
	static void ReloadTextures();
	static const ISlateStyle& Get();
	static FName GetStyleSetName();

private:
	static TSharedRef<FSlateStyleSet> Create();

	static TSharedPtr<FSlateStyleSet> StyleInstance;
};
