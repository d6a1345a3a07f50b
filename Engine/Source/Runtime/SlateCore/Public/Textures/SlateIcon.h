// FSlateIcon: a reference to a brush by style set name and style name, resolved when the icon is drawn.
#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

class ISlateStyle;
struct FSlateBrush;

class SLATECORE_API FSlateIcon
{
public:
	/** An unset icon. */
	FSlateIcon();
	FSlateIcon(const FName InStyleSetName, const FName InStyleName);
	FSlateIcon(const FName InStyleSetName, const FName InStyleName, const FName InSmallStyleName);
	FSlateIcon(const FName InStyleSetName, const FName InStyleName, const FName InSmallStyleName, const FName InStatusOverlayStyleName);

	/** The brush; the style's missing-image brush when the name is unknown, no brush when the set is unregistered. */
	const FSlateBrush* GetIcon() const;
	const FSlateBrush* GetSmallIcon() const;
	/** The brush, or null when the set or the name is unknown. */
	const FSlateBrush* GetOptionalIcon() const;
	const FSlateBrush* GetOptionalSmallIcon() const;
	const FSlateBrush* GetOverlayIcon() const;

	const FName& GetStyleSetName() const { return StyleSetName; }
	const FName& GetStyleName() const { return StyleName; }
	const FName& GetSmallStyleName() const { return SmallStyleName; }
	const ISlateStyle* GetStyleSet() const;
	bool IsSet() const { return bIsSet; }

	bool operator==(const FSlateIcon& Other) const
	{
		return bIsSet == Other.bIsSet && StyleSetName == Other.StyleSetName && StyleName == Other.StyleName && SmallStyleName == Other.SmallStyleName;
	}
	bool operator!=(const FSlateIcon& Other) const { return !(*this == Other); }

private:
	FName StyleSetName;
	FName StyleName;
	FName SmallStyleName;
	FName StatusOverlayStyleName;
	bool bIsSet;
};
