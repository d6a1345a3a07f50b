// FCoreStyle: the "CoreStyle" set of basic widget styles, brushes and the default font (Roboto).
#pragma once

#include "CoreTypes.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/ISlateStyle.h"
#include "Templates/SharedPointer.h"

class SLATECORE_API FCoreStyle
{
public:
	/** The core style set, created and registered on first use. */
	static const ISlateStyle& Get();
	UE_STANDIN_ONLY static const FName& GetStyleSetName();
	static bool IsInitialized();

	/** The default font in the given typeface ("Regular", "Bold", "Italic", "Light", "Mono"...) and size. */
	static FSlateFontInfo GetDefaultFontStyle(const FName InTypefaceFontName, const float InSize, const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings());
	static TSharedRef<const FCompositeFont> GetDefaultFont();
};

#define DEFAULT_FONT(...) FCoreStyle::GetDefaultFontStyle(__VA_ARGS__)
