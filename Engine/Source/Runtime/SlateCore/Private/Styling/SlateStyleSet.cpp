// FSlateStyleSet: lookups with a parent style fallback, the missing-image default brush and once-per-name warnings.
#include "Styling/SlateStyle.h"

#include "Containers/StringConv.h"
#include "Misc/Paths.h"
#include "SlateGlobals.h"
#include "Styling/SlateWidgetStyle.h"
#include "Styling/SlateStyleRegistry.h"

FSlateStyleSet::FSlateStyleSet(const FName& InStyleSetName)
	: StyleSetName(InStyleSetName)
	, DefaultBrush(new FSlateImageBrush(FPaths::EngineContentDir() / TEXT("Slate/Checkerboard.png"), FVector2D(16.0, 16.0),
		  FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), ESlateBrushTileType::Both))
{
}

FSlateStyleSet::~FSlateStyleSet()
{
	for (auto& Pair : BrushResources)
	{
		delete Pair.Value;
	}
	BrushResources.Empty();
	delete DefaultBrush;
}

FName ISlateStyle::Join(FName First, const ANSICHAR* Second)
{
	if (Second == nullptr || *Second == 0)
	{
		return First;
	}
	return FName(First.ToString() + FString(Second));
}

void FSlateStyleSet::GetResources(TArray<const FSlateBrush*>& OutResources) const
{
	for (const auto& Pair : BrushResources)
	{
		OutResources.Add(Pair.Value);
	}
	for (const auto& Pair : WidgetStyleValues)
	{
		Pair.Value->GetResources(OutResources);
	}
	OutResources.Add(DefaultBrush);
}

TSet<FName> FSlateStyleSet::GetStyleKeys() const
{
	TSet<FName> Keys;
	for (const auto& Pair : WidgetStyleValues) Keys.Add(Pair.Key);
	for (const auto& Pair : FloatValues) Keys.Add(Pair.Key);
	for (const auto& Pair : Vector2DValues) Keys.Add(Pair.Key);
	for (const auto& Pair : ColorValues) Keys.Add(Pair.Key);
	for (const auto& Pair : SlateColorValues) Keys.Add(Pair.Key);
	for (const auto& Pair : MarginValues) Keys.Add(Pair.Key);
	for (const auto& Pair : BrushResources) Keys.Add(Pair.Key);
	for (const auto& Pair : Sounds) Keys.Add(Pair.Key);
	for (const auto& Pair : FontInfoResources) Keys.Add(Pair.Key);
	return Keys;
}

namespace
{
	/** Root / RelativePath + Extension (no extension when it is null). */
	FString JoinContentPath(const FString& Root, const FString& RelativePath, const TCHAR* Extension)
	{
		return (Root / RelativePath) + (Extension ? Extension : TEXT(""));
	}
}

FString FSlateStyleSet::RootToContentDir(const ANSICHAR* RelativePath, const TCHAR* Extension) const
{
	return RootToContentDir(FString(RelativePath), Extension);
}

FString FSlateStyleSet::RootToContentDir(const WIDECHAR* RelativePath, const TCHAR* Extension) const
{
	return RootToContentDir(FString(RelativePath), Extension);
}

FString FSlateStyleSet::RootToContentDir(const FString& RelativePath, const TCHAR* Extension) const
{
	return JoinContentPath(ContentRootDir, RelativePath, Extension);
}

FString FSlateStyleSet::RootToContentDir(const ANSICHAR* RelativePath) const
{
	return RootToContentDir(FString(RelativePath), nullptr);
}

FString FSlateStyleSet::RootToContentDir(const WIDECHAR* RelativePath) const
{
	return RootToContentDir(FString(RelativePath), nullptr);
}

FString FSlateStyleSet::RootToContentDir(const FString& RelativePath) const
{
	return RootToContentDir(RelativePath, nullptr);
}

FString FSlateStyleSet::RootToCoreContentDir(const ANSICHAR* RelativePath, const TCHAR* Extension) const
{
	return RootToCoreContentDir(FString(RelativePath), Extension);
}

FString FSlateStyleSet::RootToCoreContentDir(const WIDECHAR* RelativePath, const TCHAR* Extension) const
{
	return RootToCoreContentDir(FString(RelativePath), Extension);
}

FString FSlateStyleSet::RootToCoreContentDir(const FString& RelativePath, const TCHAR* Extension) const
{
	return JoinContentPath(CoreContentRootDir, RelativePath, Extension);
}

FString FSlateStyleSet::RootToCoreContentDir(const ANSICHAR* RelativePath) const
{
	return RootToCoreContentDir(FString(RelativePath), nullptr);
}

FString FSlateStyleSet::RootToCoreContentDir(const WIDECHAR* RelativePath) const
{
	return RootToCoreContentDir(FString(RelativePath), nullptr);
}

FString FSlateStyleSet::RootToCoreContentDir(const FString& RelativePath) const
{
	return RootToCoreContentDir(RelativePath, nullptr);
}

void FSlateStyleSet::Set(const FName PropertyName, FSlateBrush* InBrush)
{
	if (FSlateBrush** Existing = BrushResources.Find(PropertyName))
	{
		if (*Existing != InBrush)
		{
			delete *Existing;
		}
	}
	BrushResources.Add(PropertyName, InBrush);
}

const ISlateStyle* FSlateStyleSet::GetParentStyle() const
{
	if (ParentStyleName.IsNone() || ParentStyleName == StyleSetName)
	{
		return nullptr;
	}
	return FSlateStyleRegistry::FindSlateStyle(ParentStyleName);
}

void FSlateStyleSet::LogMissingResource(const TCHAR* Kind, const FName& PropertyName) const
{
	{
		std::lock_guard<std::mutex> Lock(MissingResourcesMutex);
		if (MissingResources.Contains(PropertyName))
		{
			return;
		}
		MissingResources.Add(PropertyName);
	}
	UE_LOG(LogSlateStyle, Warning, TEXT("Style set '%s' has no %s named '%s'."), *StyleSetName.ToString(), Kind, *PropertyName.ToString());
}

template <typename ReturnType, typename ValueType, typename FromParentType>
ReturnType FSlateStyleSet::FindOrInherit(const TMap<FName, ValueType>& Values, const FName Key, const TCHAR* Kind, ReturnType DefaultValue, FromParentType&& FromParent) const
{
	if (const ValueType* Found = Values.Find(Key))
	{
		return *Found;
	}
	const ISlateStyle* Parent = GetParentStyle();
	if (Parent && Parent->GetStyleKeys().Contains(Key))
	{
		return FromParent(*Parent);
	}
	LogMissingResource(Kind, Key);
	return DefaultValue;
}

float FSlateStyleSet::GetFloat(const FName PropertyName, const ANSICHAR* Specifier, float DefaultValue, const ISlateStyle* RequestingStyle) const
{
	const FName Key = Join(PropertyName, Specifier);
	return FindOrInherit<float>(FloatValues, Key, TEXT("float"), DefaultValue,
		[&](const ISlateStyle& Parent) { return Parent.GetFloat(Key, nullptr, DefaultValue, RequestingStyle ? RequestingStyle : this); });
}

FVector2D FSlateStyleSet::GetVector(const FName PropertyName, const ANSICHAR* Specifier, FVector2D DefaultValue, const ISlateStyle* RequestingStyle) const
{
	const FName Key = Join(PropertyName, Specifier);
	return FindOrInherit<FVector2D>(Vector2DValues, Key, TEXT("vector"), DefaultValue,
		[&](const ISlateStyle& Parent) { return Parent.GetVector(Key, nullptr, DefaultValue, RequestingStyle ? RequestingStyle : this); });
}

const FLinearColor& FSlateStyleSet::GetColor(const FName PropertyName, const ANSICHAR* Specifier, const FLinearColor& DefaultValue, const ISlateStyle* RequestingStyle) const
{
	const FName Key = Join(PropertyName, Specifier);
	return FindOrInherit<const FLinearColor&>(ColorValues, Key, TEXT("color"), DefaultValue,
		[&](const ISlateStyle& Parent) -> const FLinearColor& { return Parent.GetColor(Key, nullptr, DefaultValue, RequestingStyle ? RequestingStyle : this); });
}

const FSlateColor FSlateStyleSet::GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier, const FSlateColor& DefaultValue, const ISlateStyle* RequestingStyle) const
{
	const FName Key = Join(PropertyName, Specifier);
	// A plain color set under the name serves as a slate color too, after the slate colors themselves.
	if (!SlateColorValues.Contains(Key))
	{
		if (const FLinearColor* FoundLinear = ColorValues.Find(Key))
		{
			return FSlateColor(*FoundLinear);
		}
	}
	return FindOrInherit<FSlateColor>(SlateColorValues, Key, TEXT("slate color"), DefaultValue,
		[&](const ISlateStyle& Parent) { return Parent.GetSlateColor(Key, nullptr, DefaultValue, RequestingStyle ? RequestingStyle : this); });
}

const FMargin& FSlateStyleSet::GetMargin(const FName PropertyName, const ANSICHAR* Specifier, const FMargin& DefaultValue, const ISlateStyle* RequestingStyle) const
{
	const FName Key = Join(PropertyName, Specifier);
	return FindOrInherit<const FMargin&>(MarginValues, Key, TEXT("margin"), DefaultValue,
		[&](const ISlateStyle& Parent) -> const FMargin& { return Parent.GetMargin(Key, nullptr, DefaultValue, RequestingStyle ? RequestingStyle : this); });
}

const FSlateBrush* FSlateStyleSet::GetBrush(const FName PropertyName, const ANSICHAR* Specifier, const ISlateStyle* RequestingStyle) const
{
	const FName Key = Join(PropertyName, Specifier);
	if (const FSlateBrush* Found = FSlateStyleSet::GetOptionalBrush(Key, nullptr, nullptr))
	{
		return Found;
	}
	LogMissingResource(TEXT("brush"), Key);
	return DefaultBrush;
}

const FSlateBrush* FSlateStyleSet::GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier, const FSlateBrush* const InDefaultBrush) const
{
	const FName Key = Join(PropertyName, Specifier);
	if (FSlateBrush* const* Found = BrushResources.Find(Key))
	{
		return *Found;
	}
	if (const ISlateStyle* Parent = GetParentStyle())
	{
		if (const FSlateBrush* FromParent = Parent->GetOptionalBrush(Key, nullptr, nullptr))
		{
			return FromParent;
		}
	}
	return InDefaultBrush;
}

const FSlateSound& FSlateStyleSet::GetSound(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName Key = Join(PropertyName, Specifier);
	return FindOrInherit<const FSlateSound&>(Sounds, Key, TEXT("sound"), FStyleDefaults::GetSound(),
		[&](const ISlateStyle& Parent) -> const FSlateSound& { return Parent.GetSound(Key, nullptr); });
}

FSlateFontInfo FSlateStyleSet::GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName Key = Join(PropertyName, Specifier);
	return FindOrInherit<FSlateFontInfo>(FontInfoResources, Key, TEXT("font"), FStyleDefaults::GetFontInfo(),
		[&](const ISlateStyle& Parent) { return Parent.GetFontStyle(Key, nullptr); });
}

const FSlateWidgetStyle* FSlateStyleSet::GetWidgetStyleInternal(const FName DesiredTypeName, const FName StyleName, const FSlateWidgetStyle* DefaultStyle, bool bWarnIfNotFound) const
{
	if (const TSharedRef<FSlateWidgetStyle>* Found = WidgetStyleValues.Find(StyleName))
	{
		const FSlateWidgetStyle& Style = Found->Get();
		if (Style.GetTypeName() == DesiredTypeName)
		{
			return &Style;
		}
		UE_LOG(LogSlateStyle, Error, TEXT("Style set '%s': the widget style '%s' was requested as a %s but is a %s."), *StyleSetName.ToString(),
			*StyleName.ToString(), *DesiredTypeName.ToString(), *Style.GetTypeName().ToString());
		return DefaultStyle;
	}
	if (const ISlateStyle* Parent = GetParentStyle())
	{
		if (const FSlateWidgetStyle* FromParent = Parent->GetWidgetStyleInternal(DesiredTypeName, StyleName, nullptr, false))
		{
			return FromParent;
		}
	}
	if (bWarnIfNotFound)
	{
		LogMissingResource(*DesiredTypeName.ToString(), StyleName);
	}
	return DefaultStyle;
}
