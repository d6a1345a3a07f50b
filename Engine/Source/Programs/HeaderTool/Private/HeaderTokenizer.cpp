// Tokenizer for the reflection generator: identifiers, numbers, literals, symbols and comments with line numbers.
#include "HeaderTokenizer.h"

#include <cctype>

namespace HeaderTool
{
	namespace
	{
		bool IsIdentStart(char C) { return std::isalpha(static_cast<unsigned char>(C)) || C == '_'; }
		bool IsIdentChar(char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_'; }

		std::string Trim(const std::string& S)
		{
			size_t Begin = S.find_first_not_of(" \t\r\n");
			if (Begin == std::string::npos)
			{
				return std::string();
			}
			size_t End = S.find_last_not_of(" \t\r\n");
			return S.substr(Begin, End - Begin + 1);
		}

		// Value of a #if condition as the generator sees it: CPP is 0 (the !CPP branch of NoExport-style
		// declarations is the one to parse), editor-only code is included, unknown conditions count as true.
		bool EvaluateCondition(std::string Condition)
		{
			size_t CommentPos = Condition.find("//");
			if (CommentPos != std::string::npos)
			{
				Condition = Condition.substr(0, CommentPos);
			}
			Condition = Trim(Condition);
			bool bNegate = false;
			while (!Condition.empty() && Condition[0] == '!')
			{
				bNegate = !bNegate;
				Condition = Trim(Condition.substr(1));
			}
			bool bValue = true;
			if (Condition == "0" || Condition == "CPP" || Condition == "false")
			{
				bValue = false;
			}
			return bNegate ? !bValue : bValue;
		}

		struct FConditional
		{
			bool bParentActive = true;
			bool bActive = true;
			bool bTaken = false;  // some branch of this #if was active
		};
	}

	bool Tokenize(const std::string& Source, std::vector<FToken>& OutTokens, std::string& Error, int& ErrorLine)
	{
		std::vector<FConditional> Stack;
		auto IsActive = [&Stack]() { return Stack.empty() || Stack.back().bActive; };

		const size_t Length = Source.size();
		size_t Pos = Source.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // UTF-8 byte order mark
		int Line = 1;
		bool bAtLineStart = true;

		auto AddToken = [&](ETokenType Type, std::string Text, int StartLine)
		{
			if (!IsActive())
			{
				return;
			}
			FToken Token;
			Token.Type = Type;
			Token.Text = std::move(Text);
			Token.Line = StartLine;
			Token.EndLine = Line;
			OutTokens.push_back(std::move(Token));
		};

		while (Pos < Length)
		{
			const char C = Source[Pos];
			if (C == '\n')
			{
				++Line;
				++Pos;
				bAtLineStart = true;
				continue;
			}
			if (C == ' ' || C == '\t' || C == '\r' || C == '\f' || C == '\v')
			{
				++Pos;
				continue;
			}

			// Preprocessor directive: read the logical line (with continuations).
			if (C == '#' && bAtLineStart)
			{
				std::string Directive;
				while (Pos < Length && Source[Pos] != '\n')
				{
					if (Source[Pos] == '\\' && Pos + 1 < Length && Source[Pos + 1] == '\n')
					{
						Pos += 2;
						++Line;
						continue;
					}
					if (Source[Pos] == '/' && Pos + 1 < Length && Source[Pos + 1] == '*')
					{
						size_t End = Source.find("*/", Pos + 2);
						if (End == std::string::npos)
						{
							Error = "unterminated comment";
							ErrorLine = Line;
							return false;
						}
						for (size_t I = Pos; I < End; ++I)
						{
							Line += Source[I] == '\n' ? 1 : 0;
						}
						Pos = End + 2;
						Directive += ' ';
						continue;
					}
					Directive += Source[Pos++];
				}
				Directive = Trim(Directive.substr(1));
				size_t NameEnd = 0;
				while (NameEnd < Directive.size() && IsIdentChar(Directive[NameEnd]))
				{
					++NameEnd;
				}
				const std::string Name = Directive.substr(0, NameEnd);
				const std::string Rest = Directive.substr(NameEnd);
				if (Name == "if" || Name == "ifdef" || Name == "ifndef")
				{
					FConditional Cond;
					Cond.bParentActive = IsActive();
					bool bValue = Name == "if" ? EvaluateCondition(Rest) : (Name == "ifdef" ? EvaluateCondition(Rest) : true);
					Cond.bActive = Cond.bParentActive && bValue;
					Cond.bTaken = bValue;
					Stack.push_back(Cond);
				}
				else if (Name == "elif" && !Stack.empty())
				{
					FConditional& Cond = Stack.back();
					bool bValue = !Cond.bTaken && EvaluateCondition(Rest);
					Cond.bActive = Cond.bParentActive && bValue;
					Cond.bTaken = Cond.bTaken || bValue;
				}
				else if (Name == "else" && !Stack.empty())
				{
					FConditional& Cond = Stack.back();
					Cond.bActive = Cond.bParentActive && !Cond.bTaken;
					Cond.bTaken = true;
				}
				else if (Name == "endif" && !Stack.empty())
				{
					Stack.pop_back();
				}
				continue;
			}
			bAtLineStart = false;

			const int StartLine = Line;

			// Comments.
			if (C == '/' && Pos + 1 < Length && Source[Pos + 1] == '/')
			{
				size_t End = Source.find('\n', Pos);
				if (End == std::string::npos)
				{
					End = Length;
				}
				std::string Text = Source.substr(Pos, End - Pos);
				Pos = End;
				if (!IsActive())
				{
					continue;
				}
				// Consecutive line comments form one block.
				if (!OutTokens.empty() && OutTokens.back().Type == ETokenType::Comment && OutTokens.back().Text.rfind("//", 0) == 0 && OutTokens.back().EndLine == StartLine - 1)
				{
					OutTokens.back().Text += "\n" + Text;
					OutTokens.back().EndLine = StartLine;
				}
				else
				{
					AddToken(ETokenType::Comment, Text, StartLine);
					OutTokens.back().bDocComment = true;
				}
				continue;
			}
			if (C == '/' && Pos + 1 < Length && Source[Pos + 1] == '*')
			{
				size_t End = Source.find("*/", Pos + 2);
				if (End == std::string::npos)
				{
					Error = "unterminated comment";
					ErrorLine = Line;
					return false;
				}
				std::string Text = Source.substr(Pos, End + 2 - Pos);
				for (char Ch : Text)
				{
					Line += Ch == '\n' ? 1 : 0;
				}
				Pos = End + 2;
				if (IsActive())
				{
					AddToken(ETokenType::Comment, Text, StartLine);
					OutTokens.back().bDocComment = true;
				}
				continue;
			}

			// Raw string literal R"delim( ... )delim" (also with an encoding prefix).
			if (IsIdentStart(C))
			{
				size_t End = Pos;
				while (End < Length && IsIdentChar(Source[End]))
				{
					++End;
				}
				std::string Word = Source.substr(Pos, End - Pos);
				if (End < Length && Source[End] == '"' && (Word == "R" || Word == "LR" || Word == "uR" || Word == "UR" || Word == "u8R"))
				{
					size_t OpenParen = Source.find('(', End);
					if (OpenParen == std::string::npos)
					{
						Error = "malformed raw string literal";
						ErrorLine = Line;
						return false;
					}
					std::string Delimiter = ")" + Source.substr(End + 1, OpenParen - End - 1) + "\"";
					size_t Close = Source.find(Delimiter, OpenParen);
					if (Close == std::string::npos)
					{
						Error = "unterminated raw string literal";
						ErrorLine = Line;
						return false;
					}
					std::string Text = Source.substr(OpenParen + 1, Close - OpenParen - 1);
					for (char Ch : Text)
					{
						Line += Ch == '\n' ? 1 : 0;
					}
					Pos = Close + Delimiter.size();
					AddToken(ETokenType::String, Text, StartLine);
					continue;
				}
				if (End < Length && (Source[End] == '"' || Source[End] == '\'') && (Word == "L" || Word == "u" || Word == "U" || Word == "u8"))
				{
					Pos = End;  // encoding prefix: the literal follows
					continue;
				}
				Pos = End;
				AddToken(ETokenType::Identifier, Word, StartLine);
				continue;
			}

			if (std::isdigit(static_cast<unsigned char>(C)) || (C == '.' && Pos + 1 < Length && std::isdigit(static_cast<unsigned char>(Source[Pos + 1]))))
			{
				size_t End = Pos;
				while (End < Length)
				{
					char D = Source[End];
					if (IsIdentChar(D) || D == '.' || D == '\'')
					{
						++End;
					}
					else if ((D == '+' || D == '-') && (Source[End - 1] == 'e' || Source[End - 1] == 'E' || Source[End - 1] == 'p' || Source[End - 1] == 'P'))
					{
						++End;
					}
					else
					{
						break;
					}
				}
				AddToken(ETokenType::Number, Source.substr(Pos, End - Pos), StartLine);
				Pos = End;
				continue;
			}

			if (C == '"' || C == '\'')
			{
				size_t End = Pos + 1;
				std::string Text;
				while (End < Length && Source[End] != C)
				{
					if (Source[End] == '\n')
					{
						Error = "unterminated literal";
						ErrorLine = Line;
						return false;
					}
					if (Source[End] == '\\' && End + 1 < Length)
					{
						const char Esc = Source[End + 1];
						switch (Esc)
						{
						case 'n': Text += '\n'; break;
						case 't': Text += '\t'; break;
						case 'r': Text += '\r'; break;
						case '0': Text += '\0'; break;
						default: Text += Esc; break;
						}
						End += 2;
						continue;
					}
					Text += Source[End++];
				}
				if (End >= Length)
				{
					Error = "unterminated literal";
					ErrorLine = Line;
					return false;
				}
				Pos = End + 1;
				AddToken(C == '"' ? ETokenType::String : ETokenType::Char, Text, StartLine);
				continue;
			}

			if (C == ':' && Pos + 1 < Length && Source[Pos + 1] == ':')
			{
				Pos += 2;
				AddToken(ETokenType::Symbol, "::", StartLine);
				continue;
			}
			if (C == '&' && Pos + 1 < Length && Source[Pos + 1] == '&')
			{
				Pos += 2;
				AddToken(ETokenType::Symbol, "&&", StartLine);
				continue;
			}
			++Pos;
			AddToken(ETokenType::Symbol, std::string(1, C), StartLine);
		}
		return true;
	}
}
