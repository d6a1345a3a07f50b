// FSlateStyleSet: a style set that owns its brushes and values; plug-ins build one and register it by name.
#pragma once

#include "CoreTypes.h"
#include "Brushes/SlateBorderBrush.h"
#include "Brushes/SlateBoxBrush.h"
#include "Brushes/SlateColorBrush.h"
#include "Brushes/SlateImageBrush.h"
#include "Brushes/SlateNoResource.h"
#include "Brushes/SlateRoundedBoxBrush.h"
#include "Containers/Map.h"
#include "Styling/ISlateStyle.h"
#include "Templates/SharedPointer.h"

#include <mutex>
#include <type_traits>

class SLATECORE_API FSlateStyleSet : public ISlateStyle
{
public:
	explicit FSlateStyleSet(const FName& InStyleSetName);
	virtual ~FSlateStyleSet() override;

	FSlateStyleSet(const FSlateStyleSet&) = delete;
	FSlateStyleSet& operator=(const FSlateStyleSet&) = delete;

	virtual const FName& GetStyleSetName() const override { return StyleSetName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutResources) const override;
	virtual TSet<FName> GetStyleKeys() const override;
	virtual FString GetContentRootDir() const override { return ContentRootDir; }

	/** The folder RootToContentDir resolves against. */
	void SetContentRoot(const FString& InContentRootDir) { ContentRootDir = InContentRootDir; }
	/** The folder RootToCoreContentDir resolves against (the engine's Slate content). */
	void SetCoreContentRoot(const FString& InCoreContentRootDir) { CoreContentRootDir = InCoreContentRootDir; }

	/** ContentRoot / RelativePath + Extension. */
	FString RootToContentDir(const ANSICHAR* RelativePath, const TCHAR* Extension) const;
	FString RootToContentDir(const WIDECHAR* RelativePath, const TCHAR* Extension) const;
	FString RootToContentDir(const FString& RelativePath, const TCHAR* Extension) const;
	FString RootToContentDir(const ANSICHAR* RelativePath) const;
	FString RootToContentDir(const WIDECHAR* RelativePath) const;
	FString RootToContentDir(const FString& RelativePath) const;

	FString RootToCoreContentDir(const ANSICHAR* RelativePath, const TCHAR* Extension) const;
	FString RootToCoreContentDir(const WIDECHAR* RelativePath, const TCHAR* Extension) const;
	FString RootToCoreContentDir(const FString& RelativePath, const TCHAR* Extension) const;
	FString RootToCoreContentDir(const ANSICHAR* RelativePath) const;
	FString RootToCoreContentDir(const WIDECHAR* RelativePath) const;
	FString RootToCoreContentDir(const FString& RelativePath) const;

	/** Lookups that miss fall back to the style registered under this name. */
	void SetParentStyleName(const FName& InParentStyleName) { ParentStyleName = InParentStyleName; }
	UE_STANDIN_ONLY const FName& GetParentStyleName() const { return ParentStyleName; }

	virtual float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr, float DefaultValue = FStyleDefaults::GetFloat(), const ISlateStyle* RequestingStyle = nullptr) const override;
	virtual FVector2D GetVector(const FName PropertyName, const ANSICHAR* Specifier = nullptr, FVector2D DefaultValue = FStyleDefaults::GetVector2D(), const ISlateStyle* RequestingStyle = nullptr) const override;
	virtual const FLinearColor& GetColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FLinearColor& DefaultValue = FStyleDefaults::GetColor(), const ISlateStyle* RequestingStyle = nullptr) const override;
	virtual const FSlateColor GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateColor& DefaultValue = FSlateColor(FStyleDefaults::GetColor()), const ISlateStyle* RequestingStyle = nullptr) const override;
	virtual const FMargin& GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FMargin& DefaultValue = FStyleDefaults::GetMargin(), const ISlateStyle* RequestingStyle = nullptr) const override;
	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const ISlateStyle* RequestingStyle = nullptr) const override;
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateBrush* const DefaultBrush = FStyleDefaults::GetNoBrush()) const override;
	virtual const FSlateBrush* GetDefaultBrush() const override { return DefaultBrush; }
	virtual const FSlateSound& GetSound(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;

	void Set(const FName PropertyName, const float InFloat) { FloatValues.Add(PropertyName, InFloat); }
	void Set(const FName PropertyName, const FVector2D InVector) { Vector2DValues.Add(PropertyName, InVector); }
	void Set(const FName PropertyName, const FLinearColor& InColor) { ColorValues.Add(PropertyName, InColor); }
	void Set(const FName PropertyName, const FColor& InColor) { ColorValues.Add(PropertyName, FLinearColor(InColor)); }
	void Set(const FName PropertyName, const FSlateColor& InColor) { SlateColorValues.Add(PropertyName, InColor); }
	void Set(const FName PropertyName, const FMargin& InMargin) { MarginValues.Add(PropertyName, InMargin); }
	/** Takes ownership of the brush (the style deletes it); replaces and deletes a brush set earlier under the name. */
	void Set(const FName PropertyName, FSlateBrush* InBrush);
	void Set(const FName PropertyName, const FSlateSound& InSound) { Sounds.Add(PropertyName, InSound); }
	void Set(const FName PropertyName, const FSlateFontInfo& InFontInfo) { FontInfoResources.Add(PropertyName, InFontInfo); }

	/** A widget style (FButtonStyle, FTextBlockStyle...), copied into the set. */
	template <typename DefinitionType>
		requires std::is_base_of_v<FSlateWidgetStyle, DefinitionType>
	void Set(const FName PropertyName, const DefinitionType& InStyleDefinition)
	{
		WidgetStyleValues.Add(PropertyName, MakeShared<DefinitionType>(InStyleDefinition));
	}

protected:
	virtual const FSlateWidgetStyle* GetWidgetStyleInternal(const FName DesiredTypeName, const FName StyleName, const FSlateWidgetStyle* DefaultStyle, bool bWarnIfNotFound) const override;

	/** Reports a missing property once per name, as a warning of LogSlateStyle. */
	void LogMissingResource(const TCHAR* Kind, const FName& PropertyName) const;
	const ISlateStyle* GetParentStyle() const;
	/** The value under Key in Values, else the parent style's (when it has the key) through FromParent, else DefaultValue with a warning. */
	template <typename ReturnType, typename ValueType, typename FromParentType>
	UE_STANDIN_ONLY ReturnType FindOrInherit(const TMap<FName, ValueType>& Values, const FName Key, const TCHAR* Kind, ReturnType DefaultValue, FromParentType&& FromParent) const;

	FName StyleSetName;
	FName ParentStyleName;
	FString ContentRootDir;
	FString CoreContentRootDir;

	TMap<FName, TSharedRef<FSlateWidgetStyle>> WidgetStyleValues;
	TMap<FName, float> FloatValues;
	TMap<FName, FVector2D> Vector2DValues;
	TMap<FName, FLinearColor> ColorValues;
	TMap<FName, FSlateColor> SlateColorValues;
	TMap<FName, FMargin> MarginValues;
	TMap<FName, FSlateBrush*> BrushResources;
	TMap<FName, FSlateSound> Sounds;
	TMap<FName, FSlateFontInfo> FontInfoResources;
	FSlateBrush* DefaultBrush;

	UE_STANDIN_ONLY mutable std::mutex MissingResourcesMutex;
	mutable TSet<FName> MissingResources;
};
