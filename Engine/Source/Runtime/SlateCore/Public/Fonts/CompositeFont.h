// FCompositeFont: a named font family made of typefaces (Regular, Bold, Italic...), each backed by a font file.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

struct FTypefaceEntry
{
	FTypefaceEntry() = default;
	FTypefaceEntry(const FName InFontName, const FString& InFontFilename) : Name(InFontName), FontFilename(InFontFilename) {}

	FName Name;
	FString FontFilename;
};

struct FCompositeFont
{
	FCompositeFont() = default;
	FCompositeFont(const FName InFontName, const FString& InFontFilename)
	{
		DefaultTypeface.Add(FTypefaceEntry(InFontName, InFontFilename));
	}

	/** The typeface with the given name, or null. */
	UE_STANDIN_ONLY const FTypefaceEntry* FindTypeface(const FName InName) const
	{
		for (const FTypefaceEntry& Entry : DefaultTypeface)
		{
			if (Entry.Name == InName) return &Entry;
		}
		return nullptr;
	}

	TArray<FTypefaceEntry> DefaultTypeface;
};
