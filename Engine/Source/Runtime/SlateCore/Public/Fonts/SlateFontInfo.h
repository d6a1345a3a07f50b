// FSlateFontInfo: a font (composite font and typeface), its size and outline, as texts and styles use it.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Fonts/CompositeFont.h"
#include "Math/Color.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class UObject;

struct FFontOutlineSettings
{
	FFontOutlineSettings() = default;
	FFontOutlineSettings(int32 InOutlineSize, FLinearColor InColor = FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)) : OutlineSize(InOutlineSize), OutlineColor(InColor) {}

	bool IsIdenticalToForCaching(const FFontOutlineSettings& Other) const { return OutlineSize == Other.OutlineSize && bSeparateFillAlpha == Other.bSeparateFillAlpha; }
	bool IsIdentical(const FFontOutlineSettings& Other) const { return IsIdenticalToForCaching(Other) && OutlineColor == Other.OutlineColor; }
	bool operator==(const FFontOutlineSettings& Other) const { return IsIdentical(Other); }

	int32 OutlineSize = 0;
	bool bSeparateFillAlpha = false;
	bool bApplyOutlineToDropShadows = false;
	FLinearColor OutlineColor = FLinearColor(0.0f, 0.0f, 0.0f, 1.0f);

	static SLATECORE_API FFontOutlineSettings NoOutline;
};

struct SLATECORE_API FSlateFontInfo
{
	/** No font; size 24, as in the engine. */
	FSlateFontInfo();

	FSlateFontInfo(TSharedPtr<const FCompositeFont> InCompositeFont, const float InSize, const FName& InTypefaceFontName = NAME_None,
		const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings());

	/** A font loaded from a font file (the file's path is kept as the composite font's only typeface). */
	FSlateFontInfo(const FString& InFontName, float InSize, const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings());
	FSlateFontInfo(const ANSICHAR* InFontName, float InSize, const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings());
	FSlateFontInfo(const WIDECHAR* InFontName, float InSize, const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings());
	FSlateFontInfo(const FName& InFontName, float InSize, const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings());

	/** True when the font has a composite font or a font object. */
	bool HasValidFont() const { return CompositeFont.IsValid() || FontObject != nullptr; }
	UE_STANDIN_ONLY bool IsValid() const { return HasValidFont() && Size > 0.0f; }
	const FCompositeFont* GetCompositeFont() const { return CompositeFont.Get(); }
	float GetClampSize() const { return Size < 1.0f ? 1.0f : (Size > 1000.0f ? 1000.0f : Size); }

	bool IsIdenticalTo(const FSlateFontInfo& Other) const;
	bool operator==(const FSlateFontInfo& Other) const { return IsIdenticalTo(Other); }
	bool operator!=(const FSlateFontInfo& Other) const { return !IsIdenticalTo(Other); }

	UObject* FontObject = nullptr;
	UObject* FontMaterial = nullptr;
	FFontOutlineSettings OutlineSettings;
	TSharedPtr<const FCompositeFont> CompositeFont;
	/** The typeface of the composite font, e.g. "Regular" or "Bold". */
	FName TypefaceFontName;
	float Size;
	int32 LetterSpacing = 0;
	float SkewAmount = 0.0f;
};
