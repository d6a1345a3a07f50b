// Parser of the reflection generator: finds reflected types in a token stream and checks their property types.
#include "HeaderParser.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace HeaderTool
{
	void SetMeta(FMetaData& Meta, const std::string& Key, const std::string& Value)
	{
		for (auto& Entry : Meta)
		{
			if (Entry.first == Key)
			{
				Entry.second = Value;
				return;
			}
		}
		Meta.emplace_back(Key, Value);
	}

	const std::string* FindMeta(const FMetaData& Meta, const std::string& Key)
	{
		for (const auto& Entry : Meta)
		{
			if (Entry.first == Key)
			{
				return &Entry.second;
			}
		}
		return nullptr;
	}

	std::string FTypeRef::ValueTypeText() const
	{
		// const is kept where it belongs to a pointee (const UObject*), dropped for values.
		std::string Text = (bConst && bPointer) ? "const " + Base : Base;
		if (!Args.empty())
		{
			Text += "<";
			for (size_t I = 0; I < Args.size(); ++I)
			{
				Text += (I ? ", " : "") + Args[I].ValueTypeText();
			}
			Text += Text.back() == '>' ? " >" : ">";
		}
		if (bPointer)
		{
			Text += "*";
		}
		return Text;
	}

	namespace
	{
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

		std::string ToLower(std::string S)
		{
			for (char& C : S)
			{
				C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
			}
			return S;
		}

		bool EndsWith(const std::string& S, const std::string& Suffix)
		{
			return S.size() >= Suffix.size() && S.compare(S.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
		}

		bool StartsWith(const std::string& S, const std::string& Prefix)
		{
			return S.compare(0, Prefix.size(), Prefix) == 0;
		}

		// Specifier lists of the macros, by lower-case name.
		const std::set<std::string>& KnownClassSpecifiers()
		{
			static const std::set<std::string> Set = {
				"config", "abstract", "transient", "nontransient", "defaultconfig", "blueprinttype", "notblueprinttype",
				"blueprintable", "notblueprintable", "minimalapi", "editinlinenew", "noteditinlinenew", "defaulttoinstanced",
				"within", "classgroup", "hidecategories", "showcategories", "hidedropdown", "deprecated", "perobjectconfig",
				"globaluserconfig", "projectuserconfig", "const", "placeable", "notplaceable", "collapsecategories",
				"dontcollapsecategories", "autoexpandcategories", "autocollapsecategories", "prioritizecategories",
				"componentwrapperclass", "advancedclassdisplay", "conversionroot", "optional", "hidden", "hidefunctions",
				"meta", "intrinsic", "noexport", "customconstructor", "dependson", "experimental", "earlyaccesspreview",
				"sparseclassdatatype", "showfunctions", "configdonotcheckdefaults", "displayname", "customfieldnotify" };
			return Set;
		}

		const std::set<std::string>& KnownPropertySpecifiers()
		{
			static const std::set<std::string> Set = {
				"editanywhere", "editinstanceonly", "editdefaultsonly", "visibleanywhere", "visibleinstanceonly",
				"visibledefaultsonly", "blueprintreadwrite", "blueprintreadonly", "blueprintgetter", "blueprintsetter",
				"blueprintassignable", "blueprintcallable", "blueprintauthorityonly", "config", "globalconfig", "transient",
				"duplicatetransient", "nonpieduplicatetransient", "textexporttransient", "savegame", "instanced", "export",
				"noclear", "editfixedsize", "advanceddisplay", "simpledisplay", "assetregistrysearchable", "interp",
				"nontransactional", "replicated", "replicatedusing", "notreplicated", "repretry", "skipserialization",
				"editinline", "category", "meta", "setter", "getter", "fieldnotify", "localized", "const", "ref" };
			return Set;
		}

		const std::set<std::string>& KnownFunctionSpecifiers()
		{
			static const std::set<std::string> Set = {
				"blueprintcallable", "blueprintpure", "blueprintimplementableevent", "blueprintnativeevent",
				"blueprintauthorityonly", "blueprintcosmetic", "callineditor", "exec", "category", "meta", "sealedevent",
				"blueprintgetter", "blueprintsetter", "fieldnotify", "customthunk" };
			return Set;
		}

		bool IsTypePrefixKeyword(const std::string& S)
		{
			return S == "const" || S == "class" || S == "struct" || S == "enum" || S == "typename" || S == "volatile";
		}

		class FParser
		{
		public:
			FParser(const std::string& InPath, std::vector<FDiagnostic>& InDiagnostics)
				: Path(InPath), Diagnostics(InDiagnostics)
			{
			}

			bool Parse(const std::string& Source, FHeaderDecl& Out)
			{
				std::vector<FToken> Raw;
				std::string Error;
				int ErrorLine = 0;
				if (!Tokenize(Source, Raw, Error, ErrorLine))
				{
					AddError(ErrorLine, Error);
					return false;
				}
				// Keep code tokens; remember the comment that directly precedes each one.
				std::string PendingComment;
				for (FToken& Token : Raw)
				{
					if (Token.Type == ETokenType::Comment)
					{
						PendingComment = Token.Text;
						continue;
					}
					Comments.push_back(PendingComment);
					PendingComment.clear();
					Tokens.push_back(std::move(Token));
				}

				const size_t ErrorsBefore = Diagnostics.size();
				while (Pos < Tokens.size())
				{
					const FToken& Token = Tokens[Pos];
					if (!Token.IsIdentifier())
					{
						++Pos;
						continue;
					}
					const std::string& Word = Token.Text;
					if (Word == "UCLASS")
					{
						FStructDecl Class;
						Class.bIsClass = true;
						if (ParseStructLike(Class))
						{
							Out.Classes.push_back(std::move(Class));
						}
					}
					else if (Word == "USTRUCT")
					{
						FStructDecl Struct;
						if (ParseStructLike(Struct))
						{
							Out.Structs.push_back(std::move(Struct));
						}
					}
					else if (Word == "UENUM")
					{
						FEnumDecl Enum;
						if (ParseEnum(Enum))
						{
							Out.Enums.push_back(std::move(Enum));
						}
					}
					else if (Word == "UINTERFACE")
					{
						AddError(Token.Line, "UINTERFACE is not supported by this generator");
						++Pos;
					}
					else if (Word == "UPROPERTY" || Word == "UFUNCTION")
					{
						AddError(Token.Line, Word + " must be declared inside a UCLASS or USTRUCT body");
						++Pos;
						SkipParens();
					}
					else if (StartsWith(Word, "DECLARE_DYNAMIC_"))
					{
						ParseDynamicDelegate();
					}
					else
					{
						++Pos;
					}
				}
				Out.Delegates = FoundDelegates;
				return Diagnostics.size() == ErrorsBefore;
			}

		private:
			std::string Path;
			std::vector<FDiagnostic>& Diagnostics;
			std::vector<FToken> Tokens;
			std::vector<std::string> Comments;
			std::vector<FDelegateDecl> FoundDelegates;
			size_t Pos = 0;

			void AddError(int Line, const std::string& Message)
			{
				Diagnostics.push_back({ Path, Line, Message });
			}

			int CurrentLine() const
			{
				if (Pos < Tokens.size())
				{
					return Tokens[Pos].Line;
				}
				return Tokens.empty() ? 1 : Tokens.back().Line;
			}

			bool AtEnd() const { return Pos >= Tokens.size(); }
			bool Peek(const char* S, size_t Offset = 0) const { return Pos + Offset < Tokens.size() && Tokens[Pos + Offset].Is(S); }

			bool Expect(const char* S)
			{
				if (Peek(S))
				{
					++Pos;
					return true;
				}
				AddError(CurrentLine(), std::string("expected '") + S + "'" + (AtEnd() ? " before end of file" : " before '" + Tokens[Pos].Text + "'"));
				return false;
			}

			// Skips a balanced (...), {...} or [...] group starting at Pos (no-op when Pos is not an opener).
			void SkipBalanced()
			{
				if (AtEnd())
				{
					return;
				}
				const std::string Open = Tokens[Pos].Text;
				if (Tokens[Pos].Type != ETokenType::Symbol || (Open != "(" && Open != "{" && Open != "["))
				{
					return;
				}
				int Depth = 0;
				while (!AtEnd())
				{
					const FToken& Token = Tokens[Pos++];
					if (Token.Type != ETokenType::Symbol)
					{
						continue;
					}
					if (Token.Text == "(" || Token.Text == "{" || Token.Text == "[")
					{
						++Depth;
					}
					else if (Token.Text == ")" || Token.Text == "}" || Token.Text == "]")
					{
						if (--Depth == 0)
						{
							return;
						}
					}
				}
			}

			void SkipParens()
			{
				if (Peek("("))
				{
					SkipBalanced();
				}
			}

			// Parses "( Flag, Key = Value, meta = (A = "b") )" starting at '('.
			bool ParseSpecifierList(std::vector<FSpecifier>& Out)
			{
				if (!Expect("("))
				{
					return false;
				}
				while (!AtEnd() && !Peek(")"))
				{
					FSpecifier Specifier;
					const FToken& KeyToken = Tokens[Pos];
					if (KeyToken.Type != ETokenType::Identifier && KeyToken.Type != ETokenType::String)
					{
						AddError(KeyToken.Line, "unexpected '" + KeyToken.Text + "' in specifier list");
						SkipToCloseParen();
						return false;
					}
					Specifier.Key = KeyToken.Text;
					++Pos;
					if (Peek("="))
					{
						++Pos;
						if (Peek("("))
						{
							Specifier.bHasSubList = true;
							if (!ParseSpecifierList(Specifier.SubList))
							{
								return false;
							}
						}
						else
						{
							// Value: tokens up to ',' or ')' at this level.
							std::string Value;
							int Depth = 0;
							while (!AtEnd())
							{
								const FToken& Token = Tokens[Pos];
								if (Token.Type == ETokenType::Symbol && Depth == 0 && (Token.Text == "," || Token.Text == ")"))
								{
									break;
								}
								if (Token.Type == ETokenType::Symbol && (Token.Text == "(" || Token.Text == "["))
								{
									++Depth;
								}
								if (Token.Type == ETokenType::Symbol && (Token.Text == ")" || Token.Text == "]"))
								{
									--Depth;
								}
								Value += Token.Text;
								++Pos;
							}
							Specifier.Value = Value;
						}
					}
					Out.push_back(std::move(Specifier));
					if (Peek(","))
					{
						++Pos;
					}
					else if (!Peek(")"))
					{
						AddError(CurrentLine(), "expected ',' or ')' in specifier list");
						SkipToCloseParen();
						return false;
					}
				}
				return Expect(")");
			}

			void SkipToCloseParen()
			{
				int Depth = 1;
				while (!AtEnd())
				{
					const FToken& Token = Tokens[Pos++];
					if (Token.Is("("))
					{
						++Depth;
					}
					else if (Token.Is(")") && --Depth == 0)
					{
						return;
					}
				}
			}

			// The doc comment in front of the reflection macro at Index, or empty.
			std::string CommentAt(size_t Index) const
			{
				return Index < Comments.size() ? Comments[Index] : std::string();
			}

			void AddToolTip(FMetaData& Meta, const std::string& Comment)
			{
				if (Comment.empty())
				{
					return;
				}
				const std::string ToolTip = CommentToToolTip(Comment);
				if (!ToolTip.empty())
				{
					SetMeta(Meta, "Comment", Comment);
					SetMeta(Meta, "ToolTip", ToolTip);
				}
			}

			// Copies meta=(...) entries and plain specifiers that the engine keeps as metadata.
			static void ApplyMetaSpecifiers(const std::vector<FSpecifier>& Specifiers, FMetaData& Meta)
			{
				for (const FSpecifier& Specifier : Specifiers)
				{
					const std::string Key = ToLower(Specifier.Key);
					if (Key == "meta")
					{
						for (const FSpecifier& Sub : Specifier.SubList)
						{
							SetMeta(Meta, Sub.Key, Sub.Value);
						}
					}
					else if (Key == "category")
					{
						SetMeta(Meta, "Category", Specifier.Value);
					}
				}
			}

			// UCLASS(...) class API UName : public USuper { ... }; or USTRUCT(...) struct FName : FSuper { ... };
			bool ParseStructLike(FStructDecl& Decl)
			{
				const size_t MacroIndex = Pos;
				const int MacroLine = Tokens[Pos].Line;
				++Pos;
				if (!ParseSpecifierList(Decl.Specifiers))
				{
					return false;
				}
				AddToolTip(Decl.Meta, CommentAt(MacroIndex));
				ApplyMetaSpecifiers(Decl.Specifiers, Decl.Meta);
				const std::set<std::string>& Known = KnownClassSpecifiers();
				if (Decl.bIsClass)
				{
					for (const FSpecifier& Specifier : Decl.Specifiers)
					{
						if (!Known.count(ToLower(Specifier.Key)))
						{
							AddError(MacroLine, "unknown class specifier '" + Specifier.Key + "'");
						}
					}
				}

				if (!Peek("class") && !Peek("struct"))
				{
					AddError(CurrentLine(), std::string("expected 'class' or 'struct' after ") + (Decl.bIsClass ? "UCLASS" : "USTRUCT"));
					return false;
				}
				++Pos;
				// Attributes and the export macro come before the name.
				while (!AtEnd() && Tokens[Pos].IsIdentifier())
				{
					const std::string& Word = Tokens[Pos].Text;
					if (EndsWith(Word, "_API"))
					{
						Decl.ApiMacro = Word;
						++Pos;
					}
					else if (Word == "alignas" || Word == "UE_DEPRECATED" || Word == "DEPRECATED")
					{
						++Pos;
						SkipParens();
					}
					else
					{
						break;
					}
				}
				if (AtEnd() || !Tokens[Pos].IsIdentifier())
				{
					AddError(CurrentLine(), "expected a type name");
					return false;
				}
				Decl.Name = Tokens[Pos].Text;
				Decl.Line = Tokens[Pos].Line;
				++Pos;
				if (Peek("final"))
				{
					++Pos;
				}
				if (Peek(";"))
				{
					AddError(Decl.Line, "'" + Decl.Name + "' is only forward-declared after its reflection macro");
					return false;
				}
				if (Peek(":"))
				{
					++Pos;
					while (Peek("public") || Peek("protected") || Peek("private") || Peek("virtual"))
					{
						++Pos;
					}
					std::string Super;
					while (!AtEnd() && (Tokens[Pos].IsIdentifier() || Peek("::")))
					{
						Super += Tokens[Pos].Text;
						++Pos;
					}
					Decl.SuperName = Super;
					// Further bases (interfaces, templates) are not reflected here.
					while (!AtEnd() && !Peek("{"))
					{
						++Pos;
					}
				}
				if (Decl.bIsClass && Decl.SuperName.empty())
				{
					AddError(Decl.Line, "class '" + Decl.Name + "' must derive from UObject or another UCLASS");
				}
				if (!Expect("{"))
				{
					return false;
				}
				ParseBody(Decl);
				if (Decl.GeneratedBodyLine == 0)
				{
					AddError(Decl.Line, "'" + Decl.Name + "' has no GENERATED_BODY()");
				}
				return true;
			}

			// Member declarations of a class or struct body, up to its closing brace.
			void ParseBody(FStructDecl& Decl)
			{
				std::string Access = Decl.bIsClass ? "private" : "public";
				while (!AtEnd())
				{
					const FToken& Token = Tokens[Pos];
					if (Token.Is("}"))
					{
						++Pos;
						if (Peek(";"))
						{
							++Pos;
						}
						return;
					}
					if (Token.Is("{") || Token.Is("("))
					{
						SkipBalanced();
						continue;
					}
					if ((Token.Is("public") || Token.Is("protected") || Token.Is("private")) && Peek(":", 1))
					{
						Access = Token.Text;
						Pos += 2;
						continue;
					}
					if (Token.IsIdentifier() && StartsWith(Token.Text, "GENERATED_") && EndsWith(Token.Text, "BODY"))
					{
						Decl.GeneratedBodyLine = Token.Line;
						Decl.bLegacyBody = Token.Text == "GENERATED_UCLASS_BODY" || Token.Text == "GENERATED_USTRUCT_BODY";
						++Pos;
						SkipParens();
						if (Decl.bIsClass)
						{
							Access = Decl.bLegacyBody ? "public" : "private";
						}
						continue;
					}
					if (Token.Is("UPROPERTY"))
					{
						ParseProperty(Decl, Access);
						continue;
					}
					if (Token.Is("UFUNCTION"))
					{
						ParseFunction(Decl, Access);
						continue;
					}
					if (Token.IsIdentifier() && Token.Text == Decl.Name && Peek("(", 1) && !(Pos > 0 && Tokens[Pos - 1].Is("~")))
					{
						ParseConstructor(Decl);
						continue;
					}
					if (Token.IsIdentifier() && StartsWith(Token.Text, "DECLARE_DYNAMIC_"))
					{
						ParseDynamicDelegate();
						continue;
					}
					if (Token.IsIdentifier() && Peek("(", 1))
					{
						Decl.DeclaredMembers.push_back(Token.Text);
					}
					if (Token.Is("UCLASS") || Token.Is("USTRUCT") || Token.Is("UENUM"))
					{
						AddError(Token.Line, "nested reflected types are not supported");
					}
					++Pos;
				}
				AddError(Decl.Line, "missing closing brace of '" + Decl.Name + "'");
			}

			void ParseConstructor(FStructDecl& Decl)
			{
				Decl.bHasAnyConstructor = true;
				++Pos;  // name
				const size_t Open = Pos;
				SkipBalanced();
				const size_t Close = Pos - 1;
				bool bEmpty = Close == Open + 1 || (Close == Open + 2 && Tokens[Open + 1].Is("void"));
				bool bInitializer = false;
				bool bAllDefaulted = true;
				bool bFirstParam = true;
				int Depth = 0;
				for (size_t I = Open + 1; I < Close; ++I)
				{
					const FToken& Token = Tokens[I];
					if (Token.Is("(") || Token.Is("<") || Token.Is("{"))
					{
						++Depth;
					}
					else if (Token.Is(")") || Token.Is(">") || Token.Is("}"))
					{
						--Depth;
					}
					else if (Depth == 0 && Token.Is(","))
					{
						bFirstParam = false;
					}
					if (bFirstParam && Token.Is("FObjectInitializer"))
					{
						bInitializer = true;
					}
				}
				// A constructor whose parameters all have defaults is also a default constructor.
				{
					int D = 0;
					bool bParamHasDefault = false;
					for (size_t I = Open + 1; I < Close; ++I)
					{
						const FToken& Token = Tokens[I];
						if (Token.Is("(") || Token.Is("<") || Token.Is("{"))
						{
							++D;
						}
						else if (Token.Is(")") || Token.Is(">") || Token.Is("}"))
						{
							--D;
						}
						else if (D == 0 && Token.Is("="))
						{
							bParamHasDefault = true;
						}
						else if (D == 0 && Token.Is(","))
						{
							bAllDefaulted = bAllDefaulted && bParamHasDefault;
							bParamHasDefault = false;
						}
					}
					bAllDefaulted = bAllDefaulted && bParamHasDefault;
				}
				if (bInitializer)
				{
					Decl.bHasObjectInitializerConstructor = true;
				}
				if (bEmpty || (!bInitializer && bAllDefaulted))
				{
					Decl.bHasDefaultConstructor = true;
				}
			}

			// Collects tokens of a declaration up to ';' (or a function body), balancing brackets.
			// Returns the index one past the last declaration token; Pos ends after the declaration.
			size_t CollectDeclaration(bool bAllowBody)
			{
				int Depth = 0;
				size_t End = Pos;
				while (!AtEnd())
				{
					const FToken& Token = Tokens[Pos];
					if (Token.Type == ETokenType::Symbol)
					{
						if (Depth == 0 && Token.Text == ";")
						{
							End = Pos;
							++Pos;
							return End;
						}
						if (Depth == 0 && Token.Text == "{" && bAllowBody && Pos > 0 && (Tokens[Pos - 1].Is(")") || Tokens[Pos - 1].IsIdentifier()))
						{
							// Function body (after the parameter list and trailing qualifiers).
							End = Pos;
							SkipBalanced();
							if (Peek(";"))
							{
								++Pos;
							}
							return End;
						}
						if (Depth == 0 && Token.Text == "}")
						{
							break;
						}
						if (Token.Text == "(" || Token.Text == "{" || Token.Text == "[")
						{
							++Depth;
						}
						else if (Token.Text == ")" || Token.Text == "}" || Token.Text == "]")
						{
							--Depth;
						}
					}
					else if (Depth == 0 && Token.IsIdentifier() && (Token.Text == "UPROPERTY" || Token.Text == "UFUNCTION") && Pos > 0)
					{
						break;
					}
					++Pos;
				}
				AddError(CurrentLine(), "expected ';' at the end of the declaration");
				return Pos;
			}

			// Parses a type from Tokens[Begin, End). Returns false on a malformed type.
			bool ParseType(size_t& Index, size_t End, FTypeRef& Out, int Line)
			{
				while (Index < End && Tokens[Index].IsIdentifier() && IsTypePrefixKeyword(Tokens[Index].Text))
				{
					if (Tokens[Index].Text == "const")
					{
						Out.bConst = true;
					}
					++Index;
				}
				// Builtin multi-word spellings (unsigned int, long long) are kept as one name; they are rejected later.
				std::string Name;
				while (Index < End && (Tokens[Index].IsIdentifier() || Tokens[Index].Is("::")))
				{
					const std::string& Word = Tokens[Index].Text;
					if (Word == "const")
					{
						break;
					}
					if (!Name.empty() && Tokens[Index].IsIdentifier() && !Tokens[Index - 1].Is("::"))
					{
						const bool bBuiltinRun = Name == "unsigned" || Name == "signed" || Name == "long" || Name == "short" ||
							StartsWith(Name, "unsigned ") || StartsWith(Name, "signed ") || StartsWith(Name, "long ");
						if (!bBuiltinRun)
						{
							break;
						}
						Name += " ";
					}
					Name += Word;
					++Index;
				}
				if (Name.empty())
				{
					return false;
				}
				Out.Base = Name;
				if (Index < End && Tokens[Index].Is("<"))
				{
					++Index;
					while (Index < End)
					{
						FTypeRef Arg;
						if (!ParseType(Index, End, Arg, Line))
						{
							return false;
						}
						Out.Args.push_back(std::move(Arg));
						if (Index < End && Tokens[Index].Is(","))
						{
							++Index;
							continue;
						}
						if (Index < End && Tokens[Index].Is(">"))
						{
							++Index;
							break;
						}
						return false;
					}
				}
				while (Index < End)
				{
					const FToken& Token = Tokens[Index];
					if (Token.Is("const"))
					{
						Out.bConst = true;
					}
					else if (Token.Is("*"))
					{
						if (Out.bPointer)
						{
							return false;  // pointer to pointer
						}
						Out.bPointer = true;
					}
					else if (Token.Is("&"))
					{
						Out.bReference = true;
					}
					else if (Token.Is("&&"))
					{
						Out.bRValueReference = true;
					}
					else
					{
						break;
					}
					++Index;
				}
				return true;
			}

			void ParseProperty(FStructDecl& Decl, const std::string& Access)
			{
				const size_t MacroIndex = Pos;
				const int MacroLine = Tokens[Pos].Line;
				++Pos;
				FPropertyDecl Prop;
				Prop.Access = Access;
				Prop.Line = MacroLine;
				if (!ParseSpecifierList(Prop.Specifiers))
				{
					return;
				}
				AddToolTip(Prop.Meta, CommentAt(MacroIndex));
				ApplyMetaSpecifiers(Prop.Specifiers, Prop.Meta);
				for (const FSpecifier& Specifier : Prop.Specifiers)
				{
					if (!KnownPropertySpecifiers().count(ToLower(Specifier.Key)))
					{
						AddError(MacroLine, "unknown property specifier '" + Specifier.Key + "'");
					}
				}

				const size_t Begin = Pos;
				const size_t End = CollectDeclaration(false);
				if (Begin >= End)
				{
					AddError(MacroLine, "expected a member declaration after UPROPERTY");
					return;
				}
				Prop.Line = Tokens[Begin].Line;
				// The declarator ends at an initializer, a bit-field width or an array bound.
				size_t DeclEnd = Begin;
				int Angle = 0;
				for (; DeclEnd < End; ++DeclEnd)
				{
					const FToken& Token = Tokens[DeclEnd];
					if (Token.Is("<"))
					{
						++Angle;
					}
					else if (Token.Is(">"))
					{
						--Angle;
					}
					else if (Angle == 0 && (Token.Is("=") || Token.Is("{") || Token.Is(":") || Token.Is("[") || Token.Is(",")))
					{
						break;
					}
				}
				if (DeclEnd < End && Tokens[DeclEnd].Is(":"))
				{
					AddError(Prop.Line, "bit-field properties are not supported; use bool");
					return;
				}
				if (DeclEnd < End && Tokens[DeclEnd].Is("["))
				{
					AddError(Prop.Line, "static array properties are not supported; use TArray");
					return;
				}
				if (DeclEnd < End && Tokens[DeclEnd].Is(","))
				{
					AddError(Prop.Line, "declare one property per UPROPERTY");
					return;
				}
				size_t NameIndex = DeclEnd;
				if (NameIndex == Begin || !Tokens[NameIndex - 1].IsIdentifier())
				{
					AddError(Prop.Line, "expected a property name");
					return;
				}
				--NameIndex;
				Prop.Name = Tokens[NameIndex].Text;
				size_t TypeIndex = Begin;
				while (TypeIndex < NameIndex && (Tokens[TypeIndex].Is("mutable") || Tokens[TypeIndex].Is("static")))
				{
					if (Tokens[TypeIndex].Is("static"))
					{
						AddError(Prop.Line, "static member '" + Prop.Name + "' cannot be a UPROPERTY");
						return;
					}
					++TypeIndex;
				}
				if (!ParseType(TypeIndex, NameIndex, Prop.Type, Prop.Line) || TypeIndex != NameIndex)
				{
					AddError(Prop.Line, "cannot parse the type of property '" + Prop.Name + "'");
					return;
				}
				Decl.Properties.push_back(std::move(Prop));
			}

			void ParseFunction(FStructDecl& Decl, const std::string& Access)
			{
				const size_t MacroIndex = Pos;
				const int MacroLine = Tokens[Pos].Line;
				++Pos;
				FFunctionDecl Func;
				Func.Access = Access;
				Func.Line = MacroLine;
				if (!ParseSpecifierList(Func.Specifiers))
				{
					return;
				}
				AddToolTip(Func.Meta, CommentAt(MacroIndex));
				ApplyMetaSpecifiers(Func.Specifiers, Func.Meta);
				for (const FSpecifier& Specifier : Func.Specifiers)
				{
					const std::string Key = ToLower(Specifier.Key);
					if (Key == "server" || Key == "client" || Key == "netmulticast" || Key == "reliable" || Key == "unreliable" || Key == "withvalidation")
					{
						AddError(MacroLine, "network function specifier '" + Specifier.Key + "' is not supported");
					}
					else if (!KnownFunctionSpecifiers().count(Key))
					{
						AddError(MacroLine, "unknown function specifier '" + Specifier.Key + "'");
					}
				}
				if (!Decl.bIsClass)
				{
					AddError(MacroLine, "UFUNCTION is only supported inside a UCLASS");
				}

				const size_t Begin = Pos;
				const size_t End = CollectDeclaration(true);
				size_t Index = Begin;
				Func.Line = Begin < Tokens.size() ? Tokens[Begin].Line : MacroLine;
				// Leading specifiers.
				while (Index < End)
				{
					const FToken& Token = Tokens[Index];
					if (Token.Is("virtual"))
					{
						Func.bVirtual = true;
						++Index;
					}
					else if (Token.Is("static"))
					{
						Func.bStatic = true;
						++Index;
					}
					else if (Token.Is("inline") || Token.Is("FORCEINLINE") || Token.Is("FORCENOINLINE") || Token.Is("explicit") || Token.Is("constexpr") || Token.Is("UE_NODISCARD") || (Token.IsIdentifier() && EndsWith(Token.Text, "_API")))
					{
						++Index;
					}
					else if (Token.Is("UE_DEPRECATED"))
					{
						++Index;
						int Depth = 0;
						while (Index < End)
						{
							if (Tokens[Index].Is("("))
							{
								++Depth;
							}
							else if (Tokens[Index].Is(")") && --Depth == 0)
							{
								++Index;
								break;
							}
							++Index;
						}
					}
					else if (Token.Is("[") && Index + 1 < End && Tokens[Index + 1].Is("["))
					{
						while (Index < End && !(Tokens[Index].Is("]") && Index + 1 < End && Tokens[Index + 1].Is("]")))
						{
							++Index;
						}
						Index += 2;
					}
					else
					{
						break;
					}
				}
				// Return type, then the name in front of '('.
				size_t OpenParen = Index;
				int Angle = 0;
				for (; OpenParen < End; ++OpenParen)
				{
					if (Tokens[OpenParen].Is("<"))
					{
						++Angle;
					}
					else if (Tokens[OpenParen].Is(">"))
					{
						--Angle;
					}
					else if (Angle == 0 && Tokens[OpenParen].Is("("))
					{
						break;
					}
				}
				if (OpenParen >= End || OpenParen == Index || !Tokens[OpenParen - 1].IsIdentifier())
				{
					AddError(Func.Line, "cannot parse the function declaration after UFUNCTION");
					return;
				}
				Func.Name = Tokens[OpenParen - 1].Text;
				const size_t ReturnEnd = OpenParen - 1;
				if (ReturnEnd == Index)
				{
					AddError(Func.Line, "function '" + Func.Name + "' needs a return type");
					return;
				}
				if (!(ReturnEnd == Index + 1 && Tokens[Index].Is("void")))
				{
					size_t TypeIndex = Index;
					if (!ParseType(TypeIndex, ReturnEnd, Func.ReturnType, Func.Line) || TypeIndex != ReturnEnd)
					{
						AddError(Func.Line, "cannot parse the return type of '" + Func.Name + "'");
						return;
					}
					Func.bHasReturn = true;
				}
				// Parameters.
				size_t CloseParen = OpenParen;
				{
					int Depth = 0;
					for (; CloseParen < End; ++CloseParen)
					{
						if (Tokens[CloseParen].Is("(") || Tokens[CloseParen].Is("{") || Tokens[CloseParen].Is("["))
						{
							++Depth;
						}
						else if ((Tokens[CloseParen].Is(")") || Tokens[CloseParen].Is("}") || Tokens[CloseParen].Is("]")) && --Depth == 0)
						{
							break;
						}
					}
				}
				if (CloseParen >= End)
				{
					AddError(Func.Line, "unbalanced parameter list of '" + Func.Name + "'");
					return;
				}
				if (!ParseParams(OpenParen + 1, CloseParen, Func))
				{
					return;
				}
				for (size_t I = CloseParen + 1; I < End; ++I)
				{
					if (Tokens[I].Is("const"))
					{
						Func.bConst = true;
					}
				}
				Decl.Functions.push_back(std::move(Func));
			}

			bool ParseParams(size_t Begin, size_t End, FFunctionDecl& Func)
			{
				if (Begin == End || (End == Begin + 1 && Tokens[Begin].Is("void")))
				{
					return true;
				}
				std::vector<std::pair<size_t, size_t>> Ranges;
				int Depth = 0;
				size_t Start = Begin;
				for (size_t I = Begin; I < End; ++I)
				{
					const FToken& Token = Tokens[I];
					if (Token.Is("(") || Token.Is("<") || Token.Is("{") || Token.Is("["))
					{
						++Depth;
					}
					else if (Token.Is(")") || Token.Is(">") || Token.Is("}") || Token.Is("]"))
					{
						--Depth;
					}
					else if (Depth == 0 && Token.Is(","))
					{
						Ranges.emplace_back(Start, I);
						Start = I + 1;
					}
				}
				Ranges.emplace_back(Start, End);
				for (auto [PBegin, PEnd] : Ranges)
				{
					FParamDecl Param;
					// UPARAM(ref), UPARAM(DisplayName = "...") only affect editors.
					if (PBegin < PEnd && Tokens[PBegin].Is("UPARAM") && PBegin + 1 < PEnd && Tokens[PBegin + 1].Is("("))
					{
						int UparamDepth = 0;
						size_t Index = PBegin + 1;
						for (; Index < PEnd; ++Index)
						{
							if (Tokens[Index].Is("("))
							{
								++UparamDepth;
							}
							else if (Tokens[Index].Is(")") && --UparamDepth == 0)
							{
								break;
							}
						}
						PBegin = Index + 1;
					}
					size_t DeclEnd = PBegin;
					int D = 0;
					for (; DeclEnd < PEnd; ++DeclEnd)
					{
						if (Tokens[DeclEnd].Is("<") || Tokens[DeclEnd].Is("("))
						{
							++D;
						}
						else if (Tokens[DeclEnd].Is(">") || Tokens[DeclEnd].Is(")"))
						{
							--D;
						}
						else if (D == 0 && Tokens[DeclEnd].Is("="))
						{
							break;
						}
					}
					if (DeclEnd < PEnd)
					{
						Param.bHasDefault = true;
						for (size_t I = DeclEnd + 1; I < PEnd; ++I)
						{
							const FToken& Token = Tokens[I];
							if (Token.Type == ETokenType::String)
							{
								Param.DefaultValue += Token.Text;
							}
							else
							{
								if (!Param.DefaultValue.empty() && Token.IsIdentifier() && std::isalnum(static_cast<unsigned char>(Param.DefaultValue.back())))
								{
									Param.DefaultValue += " ";
								}
								Param.DefaultValue += Token.Text;
							}
						}
					}
					const int Line = Tokens[PBegin].Line;
					if (DeclEnd == PBegin || !Tokens[DeclEnd - 1].IsIdentifier() || DeclEnd - 1 == PBegin || Tokens[DeclEnd - 2].Is("::"))
					{
						AddError(Line, "every parameter of UFUNCTION '" + Func.Name + "' needs a name");
						return false;
					}
					Param.Name = Tokens[DeclEnd - 1].Text;
					size_t TypeIndex = PBegin;
					if (!ParseType(TypeIndex, DeclEnd - 1, Param.Type, Line) || TypeIndex != DeclEnd - 1)
					{
						AddError(Line, "cannot parse the type of parameter '" + Param.Name + "' of '" + Func.Name + "'");
						return false;
					}
					Func.Params.push_back(std::move(Param));
				}
				return true;
			}

			// UENUM(...) enum [class] EName [: type] { A [= v] [UMETA(...)], ... };
			bool ParseEnum(FEnumDecl& Enum)
			{
				const size_t MacroIndex = Pos;
				++Pos;
				if (!ParseSpecifierList(Enum.Specifiers))
				{
					return false;
				}
				AddToolTip(Enum.Meta, CommentAt(MacroIndex));
				ApplyMetaSpecifiers(Enum.Specifiers, Enum.Meta);
				if (Peek("namespace"))
				{
					AddError(CurrentLine(), "namespaced enums are not supported; use enum class");
					return false;
				}
				if (!Expect("enum"))
				{
					return false;
				}
				if (Peek("class") || Peek("struct"))
				{
					Enum.bScoped = true;
					++Pos;
				}
				if (AtEnd() || !Tokens[Pos].IsIdentifier())
				{
					AddError(CurrentLine(), "expected an enum name");
					return false;
				}
				Enum.Name = Tokens[Pos].Text;
				Enum.Line = Tokens[Pos].Line;
				++Pos;
				if (Peek(":"))
				{
					++Pos;
					while (!AtEnd() && !Peek("{"))
					{
						Enum.UnderlyingType += (Enum.UnderlyingType.empty() ? "" : " ") + Tokens[Pos].Text;
						++Pos;
					}
				}
				if (!Expect("{"))
				{
					return false;
				}
				while (!AtEnd() && !Peek("}"))
				{
					const size_t NameIndex = Pos;
					if (!Tokens[Pos].IsIdentifier())
					{
						AddError(CurrentLine(), "expected an enumerator name in '" + Enum.Name + "'");
						return false;
					}
					FEnumeratorDecl Value;
					Value.Name = Tokens[Pos].Text;
					Value.Line = Tokens[Pos].Line;
					AddToolTip(Value.Meta, CommentAt(NameIndex));
					++Pos;
					// Skip an initializer; the generated code takes values from the compiled enum.
					int Depth = 0;
					while (!AtEnd())
					{
						const FToken& Token = Tokens[Pos];
						if (Depth == 0 && (Token.Is(",") || Token.Is("}") || Token.Is("UMETA")))
						{
							break;
						}
						if (Token.Is("("))
						{
							++Depth;
						}
						else if (Token.Is(")"))
						{
							--Depth;
						}
						++Pos;
					}
					if (Peek("UMETA"))
					{
						++Pos;
						std::vector<FSpecifier> Meta;
						if (!ParseSpecifierList(Meta))
						{
							return false;
						}
						for (const FSpecifier& Specifier : Meta)
						{
							SetMeta(Value.Meta, Specifier.Key, Specifier.Value);
						}
					}
					Enum.Enumerators.push_back(std::move(Value));
					if (Peek(","))
					{
						++Pos;
					}
				}
				if (!Expect("}"))
				{
					return false;
				}
				if (Peek(";"))
				{
					++Pos;
				}
				return true;
			}

			// DECLARE_DYNAMIC_[MULTICAST_][SPARSE_]DELEGATE[_RetVal]...(...): only the type name matters here.
			void ParseDynamicDelegate()
			{
				const std::string Macro = Tokens[Pos].Text;
				++Pos;
				if (!Peek("("))
				{
					return;
				}
				const size_t Open = Pos;
				SkipBalanced();
				FDelegateDecl Delegate;
				Delegate.bMulticast = Macro.find("MULTICAST") != std::string::npos;
				// Arguments at depth 1.
				std::vector<std::string> Args;
				std::string Current;
				int Depth = 0;
				for (size_t I = Open; I < Pos; ++I)
				{
					const FToken& Token = Tokens[I];
					if (Token.Is("(") || Token.Is("<"))
					{
						if (Depth++ == 0)
						{
							continue;
						}
					}
					else if (Token.Is(")") || Token.Is(">"))
					{
						if (--Depth == 0)
						{
							Args.push_back(Trim(Current));
							break;
						}
					}
					else if (Depth == 1 && Token.Is(","))
					{
						Args.push_back(Trim(Current));
						Current.clear();
						continue;
					}
					Current += Token.Text + " ";
				}
				size_t NameArg = 0;
				if (Macro.find("_RetVal") != std::string::npos)
				{
					NameArg = 1;
				}
				else if (Macro.find("SPARSE") != std::string::npos)
				{
					NameArg = 0;
				}
				if (NameArg < Args.size())
				{
					Delegate.Name = Args[NameArg];
					FoundDelegates.push_back(Delegate);
				}
			}
		};

		// Type resolution against the declarations of all headers of the module.
		class FTypeResolver
		{
		public:
			FTypeResolver(std::vector<FHeaderDecl>& InHeaders, std::vector<FDiagnostic>& InDiagnostics)
				: Headers(InHeaders), Diagnostics(InDiagnostics)
			{
				for (const FHeaderDecl& Header : Headers)
				{
					for (const FEnumDecl& Enum : Header.Enums)
					{
						Enums[Enum.Name] = &Enum;
					}
					for (const FStructDecl& Struct : Header.Structs)
					{
						Structs.insert(Struct.Name);
					}
					for (const FStructDecl& Class : Header.Classes)
					{
						Classes.insert(Class.Name);
					}
					for (const FDelegateDecl& Delegate : Header.Delegates)
					{
						Delegates[Delegate.Name] = Delegate.bMulticast;
					}
				}
			}

			bool Run()
			{
				const size_t ErrorsBefore = Diagnostics.size();
				for (FHeaderDecl& Header : Headers)
				{
					CurrentPath = Header.Path;
					for (FStructDecl& Struct : Header.Structs)
					{
						ResolveMembers(Struct);
					}
					for (FStructDecl& Class : Header.Classes)
					{
						ResolveMembers(Class);
					}
				}
				return Diagnostics.size() == ErrorsBefore;
			}

		private:
			std::vector<FHeaderDecl>& Headers;
			std::vector<FDiagnostic>& Diagnostics;
			std::map<std::string, const FEnumDecl*> Enums;
			std::set<std::string> Structs;
			std::set<std::string> Classes;
			std::map<std::string, bool> Delegates;
			std::string CurrentPath;

			void AddError(int Line, const std::string& Message)
			{
				Diagnostics.push_back({ CurrentPath, Line, Message });
			}

			void ResolveMembers(FStructDecl& Decl)
			{
				for (FPropertyDecl& Prop : Decl.Properties)
				{
					std::string Error;
					if (Prop.Type.bReference || Prop.Type.bRValueReference)
					{
						Error = "reference members cannot be properties";
					}
					else if (!Resolve(Prop.Type, Prop.Resolved, Error))
					{
					}
					if (!Error.empty())
					{
						AddError(Prop.Line, "unsupported type '" + Spell(Prop.Type) + "' of property '" + Prop.Name + "' in '" + Decl.Name + "': " + Error);
					}
				}
				for (FFunctionDecl& Func : Decl.Functions)
				{
					std::string Error;
					if (Func.bHasReturn && !Resolve(Func.ReturnType, Func.ResolvedReturn, Error))
					{
						AddError(Func.Line, "unsupported return type '" + Spell(Func.ReturnType) + "' of function '" + Func.Name + "': " + Error);
					}
					for (FParamDecl& Param : Func.Params)
					{
						Error.clear();
						if (Param.Type.bRValueReference)
						{
							Error = "rvalue references are not supported";
						}
						else
						{
							Resolve(Param.Type, Param.Resolved, Error);
						}
						if (!Error.empty())
						{
							AddError(Func.Line, "unsupported type '" + Spell(Param.Type) + "' of parameter '" + Param.Name + "' of function '" + Func.Name + "': " + Error);
						}
					}
				}
			}

			static std::string Spell(const FTypeRef& Type)
			{
				std::string Text = (Type.bConst ? "const " : "") + Type.ValueTypeText();
				if (Type.bReference)
				{
					Text += "&";
				}
				return Text;
			}

			static bool IsObjectClassName(const std::string& Name)
			{
				return Name.size() > 1 && (Name[0] == 'U' || Name[0] == 'A') && std::isupper(static_cast<unsigned char>(Name[1]));
			}

			bool ResolveObjectClass(const FTypeRef& Type, std::string& OutClass, std::string& Error)
			{
				if (Type.bPointer || !Type.Args.empty() || !IsObjectClassName(Type.Base))
				{
					Error = "expected a UObject class name such as UObject or AActor";
					return false;
				}
				OutClass = Type.Base;
				return true;
			}

			bool Resolve(const FTypeRef& Type, FPropertyType& Out, std::string& Error)
			{
				static const std::map<std::string, EPropertyKind> Builtins = {
					{ "bool", EPropertyKind::Bool }, { "int8", EPropertyKind::Int8 }, { "int16", EPropertyKind::Int16 },
					{ "int32", EPropertyKind::Int }, { "int64", EPropertyKind::Int64 }, { "uint8", EPropertyKind::Byte },
					{ "uint16", EPropertyKind::UInt16 }, { "uint32", EPropertyKind::UInt32 }, { "uint64", EPropertyKind::UInt64 },
					{ "float", EPropertyKind::Float }, { "double", EPropertyKind::Double }, { "FString", EPropertyKind::Str },
					{ "FName", EPropertyKind::Name }, { "FText", EPropertyKind::Text } };

				Out = FPropertyType();
				Out.CppType = Type.ValueTypeText();
				const std::string& Base = Type.Base;

				if (Type.bPointer)
				{
					if (!Type.Args.empty() || !IsObjectClassName(Base))
					{
						Error = "only pointers to UObject classes can be reflected";
						return false;
					}
					Out.Kind = Base == "UClass" ? EPropertyKind::Class : EPropertyKind::Object;
					Out.TypeName = Base == "UClass" ? "UObject" : Base;
					return true;
				}
				if (auto It = Builtins.find(Base); It != Builtins.end())
				{
					if (!Type.Args.empty())
					{
						Error = "unexpected template arguments";
						return false;
					}
					Out.Kind = It->second;
					return true;
				}
				if (Base == "int" || Base == "unsigned" || Base == "char" || Base == "short" || Base == "long" || Base.find(' ') != std::string::npos)
				{
					Error = "use a sized integer type (int32, uint8, int64, ...)";
					return false;
				}
				if (Base == "TArray" || Base == "TSet")
				{
					if (Type.Args.size() != 1)
					{
						Error = Base + " needs exactly one element type";
						return false;
					}
					FPropertyType Inner;
					if (!Resolve(Type.Args[0], Inner, Error))
					{
						return false;
					}
					Out.Kind = Base == "TArray" ? EPropertyKind::Array : EPropertyKind::Set;
					Out.Inner.push_back(std::move(Inner));
					return true;
				}
				if (Base == "TMap")
				{
					if (Type.Args.size() != 2)
					{
						Error = "TMap needs a key and a value type";
						return false;
					}
					FPropertyType Key;
					FPropertyType Value;
					if (!Resolve(Type.Args[0], Key, Error) || !Resolve(Type.Args[1], Value, Error))
					{
						return false;
					}
					Out.Kind = EPropertyKind::Map;
					Out.Inner.push_back(std::move(Key));
					Out.Inner.push_back(std::move(Value));
					return true;
				}
				if (Base == "TObjectPtr" || Base == "TWeakObjectPtr" || Base == "TSubclassOf")
				{
					if (Type.Args.size() != 1 || !ResolveObjectClass(Type.Args[0], Out.TypeName, Error))
					{
						if (Error.empty())
						{
							Error = Base + " needs one UObject class argument";
						}
						return false;
					}
					if (Base == "TObjectPtr")
					{
						Out.Kind = Out.TypeName == "UClass" ? EPropertyKind::Class : EPropertyKind::Object;
						if (Out.TypeName == "UClass")
						{
							Out.TypeName = "UObject";
						}
					}
					else if (Base == "TWeakObjectPtr")
					{
						Out.Kind = EPropertyKind::WeakObject;
					}
					else
					{
						Out.Kind = EPropertyKind::Class;
					}
					Out.bObjectWrapper = Base != "TWeakObjectPtr";
					return true;
				}
				if (Base == "TEnumAsByte")
				{
					if (Type.Args.size() != 1 || !Type.Args[0].Args.empty() || Type.Args[0].bPointer)
					{
						Error = "TEnumAsByte needs one enum argument";
						return false;
					}
					Out.Kind = EPropertyKind::ByteEnum;
					Out.TypeName = Type.Args[0].Base;
					if (auto It = Enums.find(Out.TypeName); It == Enums.end() && (Out.TypeName.empty() || Out.TypeName[0] != 'E'))
					{
						Error = "'" + Out.TypeName + "' is not a UENUM";
						return false;
					}
					return true;
				}
				if (!Type.Args.empty())
				{
					Error = "template '" + Base + "' is not a reflected container or object pointer";
					return false;
				}
				if (auto It = Delegates.find(Base); It != Delegates.end())
				{
					Out.Kind = It->second ? EPropertyKind::MulticastDelegate : EPropertyKind::Delegate;
					Out.TypeName = Base;
					return true;
				}
				if (auto It = Enums.find(Base); It != Enums.end())
				{
					if (!It->second->bScoped && It->second->UnderlyingType.empty())
					{
						Error = "use TEnumAsByte<" + Base + "> or an enum class with an explicit underlying type";
						return false;
					}
					Out.Kind = EPropertyKind::Enum;
					Out.TypeName = Base;
					return true;
				}
				if (Structs.count(Base))
				{
					Out.Kind = EPropertyKind::Struct;
					Out.TypeName = Base;
					return true;
				}
				if (Classes.count(Base) || IsObjectClassName(Base))
				{
					Error = "UObject classes can only be referenced through a pointer";
					return false;
				}
				const std::string Simple = Base.substr(Base.rfind("::") == std::string::npos ? 0 : Base.rfind("::") + 2);
				if (Simple.size() > 1 && Simple[0] == 'E' && std::isupper(static_cast<unsigned char>(Simple[1])))
				{
					Out.Kind = EPropertyKind::Enum;
					Out.TypeName = Base;
					return true;
				}
				if (Simple.size() > 1 && Simple[0] == 'F' && std::isupper(static_cast<unsigned char>(Simple[1])))
				{
					Out.Kind = EPropertyKind::StructOrDelegate;
					Out.TypeName = Base;
					return true;
				}
				Error = "not a reflected type (supported: bool, sized integers, float, double, FString, FName, FText, UENUMs, USTRUCTs, UObject pointers, TObjectPtr, TWeakObjectPtr, TSubclassOf, TArray, TMap, TSet, dynamic delegates)";
				return false;
			}
		};
	}

	std::string CommentToToolTip(const std::string& Comment)
	{
		std::vector<std::string> Lines;
		std::string Text = Comment;
		const bool bBlock = Text.rfind("/*", 0) == 0;
		if (bBlock)
		{
			Text = Text.substr(2);
			while (!Text.empty() && (Text[0] == '*' || Text[0] == '!'))
			{
				Text.erase(0, 1);
			}
			if (Text.size() >= 2 && Text.compare(Text.size() - 2, 2, "*/") == 0)
			{
				Text.erase(Text.size() - 2);
			}
		}
		size_t Start = 0;
		while (Start <= Text.size())
		{
			size_t End = Text.find('\n', Start);
			if (End == std::string::npos)
			{
				End = Text.size();
			}
			std::string Line = Trim(Text.substr(Start, End - Start));
			if (bBlock)
			{
				while (!Line.empty() && Line[0] == '*')
				{
					Line = Trim(Line.substr(1));
				}
			}
			else
			{
				while (Line.rfind("//", 0) == 0)
				{
					Line = Line.substr(2);
					while (!Line.empty() && Line[0] == '/')
					{
						Line.erase(0, 1);
					}
					Line = Trim(Line);
				}
			}
			Lines.push_back(Line);
			Start = End + 1;
		}
		while (!Lines.empty() && Lines.front().empty())
		{
			Lines.erase(Lines.begin());
		}
		while (!Lines.empty() && Lines.back().empty())
		{
			Lines.pop_back();
		}
		std::string Result;
		for (size_t I = 0; I < Lines.size(); ++I)
		{
			Result += (I ? "\n" : "") + Lines[I];
		}
		return Result;
	}

	bool ParseHeader(const std::string& Path, const std::string& Source, FHeaderDecl& OutHeader, std::vector<FDiagnostic>& Diagnostics)
	{
		FParser Parser(Path, Diagnostics);
		return Parser.Parse(Source, OutHeader);
	}

	bool ResolveTypes(std::vector<FHeaderDecl>& Headers, std::vector<FDiagnostic>& Diagnostics)
	{
		FTypeResolver Resolver(Headers, Diagnostics);
		return Resolver.Run();
	}
}
