// FAppStyle: the application's style set; in the editor "EditorStyle", which holds the editor's icons and widget styles.
#pragma once

#include "CoreTypes.h"
#include "Styling/ISlateStyle.h"

class SLATECORE_API FAppStyle
{
public:
	/** The current application style: the style registered under GetAppStyleSetName(), else the core style. */
	static const ISlateStyle& Get();
	/** "EditorStyle" unless changed with SetAppStyleSetName or SetAppStyleSet. */
	static const FName GetAppStyleSetName();
	static void SetAppStyleSetName(const FName& InName);
	static void SetAppStyleSet(const ISlateStyle& InStyle);

	template <class T>
	static const T& GetWidgetStyle(FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return Get().GetWidgetStyle<T>(PropertyName, Specifier);
	}

	static float GetFloat(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetFloat(PropertyName, Specifier); }
	static FVector2D GetVector(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetVector(PropertyName, Specifier); }
	static const FLinearColor& GetColor(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetColor(PropertyName, Specifier); }
	static const FSlateColor GetSlateColor(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetSlateColor(PropertyName, Specifier); }
	static const FMargin& GetMargin(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetMargin(PropertyName, Specifier); }
	static const FSlateBrush* GetBrush(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetBrush(PropertyName, Specifier); }
	static const FSlateBrush* GetOptionalBrush(FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateBrush* const DefaultBrush = FStyleDefaults::GetNoBrush())
	{
		return Get().GetOptionalBrush(PropertyName, Specifier, DefaultBrush);
	}
	static const FSlateSound& GetSound(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetSound(PropertyName, Specifier); }
	static FSlateFontInfo GetFontStyle(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetFontStyle(PropertyName, Specifier); }
	static const FSlateBrush* GetDefaultBrush() { return Get().GetDefaultBrush(); }
	static const FSlateBrush* GetNoBrush() { return FStyleDefaults::GetNoBrush(); }
};
