// FSlateStyleRegistry: style sets registered by name, so that icons and widgets can find them.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"

class ISlateStyle;
struct FSlateBrush;

class SLATECORE_API FSlateStyleRegistry
{
public:
	/** Registers a style set under its name; a second set with the same name is refused (logged as an error). */
	static bool RegisterSlateStyle(const ISlateStyle& InSlateStyle);
	/** Removes the style set; false when it was not registered. */
	static bool UnRegisterSlateStyle(const ISlateStyle& InSlateStyle);
	static bool UnRegisterSlateStyle(const FName StyleSetName);
	/** The registered style set of that name, or null. */
	static const ISlateStyle* FindSlateStyle(const FName& InSlateStyleName);
	/** Calls Process for each registered set until it returns false; returns false when stopped early. */
	static bool IterateAllStyles(TFunctionRef<bool(const ISlateStyle& Style)> Process);
	static void GetAllResources(TArray<const FSlateBrush*>& OutResources);
};
