// Splits a C++ header into tokens, keeping comments (for tool tips) and dropping preprocessor lines and inactive #if blocks.
#pragma once

#include <string>
#include <vector>

namespace HeaderTool
{
	enum class ETokenType { Identifier, Number, String, Char, Symbol, Comment };

	struct FToken
	{
		ETokenType Type = ETokenType::Symbol;
		std::string Text;
		int Line = 0;
		int EndLine = 0;
		bool bDocComment = false;  // /** ... */ or a run of // lines

		bool Is(const char* S) const { return Type != ETokenType::Comment && Type != ETokenType::String && Text == S; }
		bool IsIdentifier() const { return Type == ETokenType::Identifier; }
	};

	// Tokenizes Source; returns false with Error/ErrorLine set on an unterminated comment or literal.
	bool Tokenize(const std::string& Source, std::vector<FToken>& OutTokens, std::string& Error, int& ErrorLine);
}
