// ISlateStyle: a named set of brushes, colors, fonts, numbers and widget styles, looked up by property name.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "Sound/SlateSound.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Styling/StyleDefaults.h"
#include "UObject/NameTypes.h"

struct FSlateWidgetStyle;

class SLATECORE_API ISlateStyle
{
public:
	ISlateStyle() = default;
	virtual ~ISlateStyle() = default;

	/** The name the style set is registered under. */
	virtual const FName& GetStyleSetName() const = 0;

	/** Every brush of the style, widget styles' brushes included. */
	virtual void GetResources(TArray<const FSlateBrush*>& OutResources) const = 0;

	/** PropertyName joined with Specifier (appended as is, e.g. "Button" + ".Normal"). */
	static FName Join(FName First, const ANSICHAR* Second);

	/** A widget style of the given type; the type's default style (and a warning) when missing or of another type. */
	template <typename WidgetStyleType>
	const WidgetStyleType& GetWidgetStyle(FName PropertyName, const ANSICHAR* Specifier = nullptr, const WidgetStyleType* DefaultValue = nullptr, bool bWarnIfNotFound = true) const
	{
		const FSlateWidgetStyle* ExistingStyle = GetWidgetStyleInternal(WidgetStyleType::TypeName, Join(PropertyName, Specifier), DefaultValue, bWarnIfNotFound);
		if (ExistingStyle == nullptr)
		{
			return WidgetStyleType::GetDefault();
		}
		return *static_cast<const WidgetStyleType*>(ExistingStyle);
	}

	/** True when a widget style of the given type is defined under StyleName. */
	template <typename WidgetStyleType>
	bool HasWidgetStyle(FName StyleName) const
	{
		return GetWidgetStyleInternal(WidgetStyleType::TypeName, StyleName, nullptr, false) != nullptr;
	}

	virtual float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr, float DefaultValue = FStyleDefaults::GetFloat(), const ISlateStyle* RequestingStyle = nullptr) const = 0;
	virtual FVector2D GetVector(const FName PropertyName, const ANSICHAR* Specifier = nullptr, FVector2D DefaultValue = FStyleDefaults::GetVector2D(), const ISlateStyle* RequestingStyle = nullptr) const = 0;
	virtual const FLinearColor& GetColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FLinearColor& DefaultValue = FStyleDefaults::GetColor(), const ISlateStyle* RequestingStyle = nullptr) const = 0;
	virtual const FSlateColor GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateColor& DefaultValue = FSlateColor(FStyleDefaults::GetColor()), const ISlateStyle* RequestingStyle = nullptr) const = 0;
	virtual const FMargin& GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FMargin& DefaultValue = FStyleDefaults::GetMargin(), const ISlateStyle* RequestingStyle = nullptr) const = 0;

	/** The named brush; the style's default ("missing image") brush when there is none, as the engine does. */
	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const ISlateStyle* RequestingStyle = nullptr) const = 0;
	/** Like GetBrush, but DefaultBrush (no brush unless given) when the brush is not found. */
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateBrush* const DefaultBrush = FStyleDefaults::GetNoBrush()) const = 0;
	/** The brush GetBrush answers with for unknown names: a checkerboard image. */
	virtual const FSlateBrush* GetDefaultBrush() const = 0;

	virtual const FSlateSound& GetSound(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;

	/** The names of every property the style defines. */
	virtual TSet<FName> GetStyleKeys() const = 0;

	/** The folder the style's images live in. */
	virtual FString GetContentRootDir() const = 0;

protected:
	friend class FSlateStyleSet;

	virtual const FSlateWidgetStyle* GetWidgetStyleInternal(const FName DesiredTypeName, const FName StyleName, const FSlateWidgetStyle* DefaultStyle, bool bWarnIfNotFound) const = 0;
};
