// FInternationalization and the text literal macros LOCTEXT, NSLOCTEXT and INVTEXT.
#pragma once

#include "Internationalization/Text.h"

class CORE_API FInternationalization
{
public:
	static FInternationalization& Get();
	static bool IsAvailable() { return true; }

	// Name of the culture used for display; the stand-in formats as English.
	UE_STANDIN_ONLY FString GetCurrentCultureName() const { return FString(TEXT("en")); }
	UE_STANDIN_ONLY FString GetCurrentLanguageName() const { return FString(TEXT("en")); }

	static FText ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(const TCHAR* InTextLiteral, const TCHAR* InNamespace, const TCHAR* InKey)
	{
		return FText::AsLocalizable_Advanced(InNamespace, InKey, InTextLiteral);
	}
};

// Localizable text with an explicit namespace: NSLOCTEXT("MyNamespace", "MyKey", "Source text").
#define NSLOCTEXT(InNamespace, InKey, InTextLiteral) FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(TEXT(InTextLiteral), TEXT(InNamespace), TEXT(InKey))
// Localizable text in the namespace named by LOCTEXT_NAMESPACE.
#define LOCTEXT(InKey, InTextLiteral) FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(TEXT(InTextLiteral), TEXT(LOCTEXT_NAMESPACE), TEXT(InKey))
// Culture-invariant text that is never gathered for translation.
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(TEXT(InTextLiteral))
