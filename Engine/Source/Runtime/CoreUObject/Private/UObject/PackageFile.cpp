// Parser and writer of the package text form.
#include "UObject/PackageFile.h"

#include "Containers/Set.h"
#include "Misc/FileHelper.h"

#include <string>
#include <string_view>

namespace
{
	const char* const KnownFlagNames[] = {"Public", "Standalone", "Transactional"};

	bool IsBareChar(char C)
	{
		return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
	}

	/** Appends one code point to a UTF-16 string. */
	void AppendCodePoint(std::u16string& Out, char32_t CodePoint)
	{
		if (CodePoint >= 0x10000)
		{
			CodePoint -= 0x10000;
			Out.push_back(static_cast<char16_t>(0xD800 + (CodePoint >> 10)));
			Out.push_back(static_cast<char16_t>(0xDC00 + (CodePoint & 0x3FF)));
		}
		else
		{
			Out.push_back(static_cast<char16_t>(CodePoint));
		}
	}

	int HexValue(char C)
	{
		if (C >= '0' && C <= '9') return C - '0';
		if (C >= 'a' && C <= 'f') return C - 'a' + 10;
		if (C >= 'A' && C <= 'F') return C - 'A' + 10;
		return -1;
	}

	/** Splits one line into a keyword and quoted-string arguments. */
	class FLineTokenizer
	{
	public:
		explicit FLineTokenizer(std::string_view InLine) : Line(InLine) {}

		bool Tokenize(std::string& OutKeyword, TArray<FString>& OutArgs, FString& OutError)
		{
			SkipSpaces();
			const size_t KeywordStart = Pos;
			while (Pos < Line.size() && IsBareChar(Line[Pos]))
			{
				++Pos;
			}
			OutKeyword.assign(Line.substr(KeywordStart, Pos - KeywordStart));
			if (OutKeyword.empty())
			{
				OutError = TEXT("expected a keyword");
				return false;
			}
			while (true)
			{
				const size_t Before = Pos;
				SkipSpaces();
				if (Pos >= Line.size())
				{
					return true;
				}
				if (Pos == Before)
				{
					OutError = TEXT("expected a space before the next value");
					return false;
				}
				if (Line[Pos] != '"')
				{
					OutError = TEXT("values must be quoted strings");
					return false;
				}
				FString Value;
				if (!ReadQuoted(Value, OutError))
				{
					return false;
				}
				OutArgs.Add(MoveTemp(Value));
			}
		}

	private:
		void SkipSpaces()
		{
			while (Pos < Line.size() && (Line[Pos] == ' ' || Line[Pos] == '\t'))
			{
				++Pos;
			}
		}

		bool ReadQuoted(FString& OutValue, FString& OutError)
		{
			++Pos;  // opening quote
			std::u16string Value;
			while (true)
			{
				if (Pos >= Line.size())
				{
					OutError = TEXT("unterminated string");
					return false;
				}
				const unsigned char C = static_cast<unsigned char>(Line[Pos]);
				if (C == '"')
				{
					++Pos;
					break;
				}
				if (C == '\\')
				{
					if (!ReadEscape(Value, OutError))
					{
						return false;
					}
					continue;
				}
				if (C < 0x20 || C == 0x7F)
				{
					OutError = TEXT("control character inside a string");
					return false;
				}
				if (C < 0x80)
				{
					Value.push_back(static_cast<char16_t>(C));
					++Pos;
					continue;
				}
				if (!ReadUtf8(Value, OutError))
				{
					return false;
				}
			}
			if (Pos < Line.size() && Line[Pos] != ' ' && Line[Pos] != '\t')
			{
				OutError = TEXT("expected a space after a string");
				return false;
			}
			OutValue = FString(std::move(Value));
			return true;
		}

		bool ReadEscape(std::u16string& Value, FString& OutError)
		{
			if (Pos + 1 >= Line.size())
			{
				OutError = TEXT("unterminated escape sequence");
				return false;
			}
			const char E = Line[Pos + 1];
			Pos += 2;
			switch (E)
			{
			case '\\': Value.push_back(u'\\'); return true;
			case '"': Value.push_back(u'"'); return true;
			case 'n': Value.push_back(u'\n'); return true;
			case 'r': Value.push_back(u'\r'); return true;
			case 't': Value.push_back(u'\t'); return true;
			case 'u':
			{
				if (Pos + 4 > Line.size())
				{
					OutError = TEXT("\\u needs four hex digits");
					return false;
				}
				int Unit = 0;
				for (int i = 0; i < 4; ++i)
				{
					const int Digit = HexValue(Line[Pos + i]);
					if (Digit < 0)
					{
						OutError = TEXT("\\u needs four hex digits");
						return false;
					}
					Unit = Unit * 16 + Digit;
				}
				Pos += 4;
				Value.push_back(static_cast<char16_t>(Unit));
				return true;
			}
			default:
				OutError = TEXT("unknown escape sequence");
				return false;
			}
		}

		/** Decodes one multi-byte UTF-8 sequence strictly (no overlong forms, surrogates or values past U+10FFFF). */
		bool ReadUtf8(std::u16string& Value, FString& OutError)
		{
			const unsigned char Lead = static_cast<unsigned char>(Line[Pos]);
			int Length = 0;
			char32_t CodePoint = 0;
			char32_t Minimum = 0;
			if ((Lead & 0xE0) == 0xC0) { Length = 2; CodePoint = Lead & 0x1F; Minimum = 0x80; }
			else if ((Lead & 0xF0) == 0xE0) { Length = 3; CodePoint = Lead & 0x0F; Minimum = 0x800; }
			else if ((Lead & 0xF8) == 0xF0) { Length = 4; CodePoint = Lead & 0x07; Minimum = 0x10000; }
			else
			{
				OutError = TEXT("invalid UTF-8");
				return false;
			}
			if (Pos + Length > Line.size())
			{
				OutError = TEXT("invalid UTF-8");
				return false;
			}
			for (int i = 1; i < Length; ++i)
			{
				const unsigned char Next = static_cast<unsigned char>(Line[Pos + i]);
				if ((Next & 0xC0) != 0x80)
				{
					OutError = TEXT("invalid UTF-8");
					return false;
				}
				CodePoint = (CodePoint << 6) | (Next & 0x3F);
			}
			if (CodePoint < Minimum || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
			{
				OutError = TEXT("invalid UTF-8");
				return false;
			}
			AppendCodePoint(Value, CodePoint);
			Pos += Length;
			return true;
		}

		std::string_view Line;
		size_t Pos = 0;
	};

	bool ParseVersion(std::string_view Text, int32& OutVersion)
	{
		if (Text.empty() || Text.size() > 9)
		{
			return false;
		}
		int32 Value = 0;
		for (char C : Text)
		{
			if (C < '0' || C > '9')
			{
				return false;
			}
			Value = Value * 10 + (C - '0');
		}
		OutVersion = Value;
		return true;
	}

	bool IsValidObjectPath(const FString& Path)
	{
		// "/Root/Folder/Package.Object" with optional ":Sub" / ".Inner" parts.
		return Path.Len() > 3 && Path[0] == TEXT('/') && Path.Contains(TEXT(".")) && !Path.Contains(TEXT("//"))
			&& !Path.Contains(TEXT(" ")) && !Path.Contains(TEXT("\"")) && !Path.EndsWith(TEXT("."));
	}

	bool AreValidFlags(const FString& Flags)
	{
		if (Flags.IsEmpty())
		{
			return true;
		}
		TArray<FString> Names;
		Flags.ParseIntoArray(Names, TEXT("|"), false);
		for (const FString& Name : Names)
		{
			if (!FPackageFile::IsKnownFlagName(Name))
			{
				return false;
			}
		}
		return true;
	}

	void AppendUtf8(std::string& Out, char32_t CodePoint)
	{
		if (CodePoint < 0x80)
		{
			Out.push_back(static_cast<char>(CodePoint));
		}
		else if (CodePoint < 0x800)
		{
			Out.push_back(static_cast<char>(0xC0 | (CodePoint >> 6)));
			Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
		else if (CodePoint < 0x10000)
		{
			Out.push_back(static_cast<char>(0xE0 | (CodePoint >> 12)));
			Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
		else
		{
			Out.push_back(static_cast<char>(0xF0 | (CodePoint >> 18)));
			Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | (CodePoint & 0x3F)));
		}
	}

	/** Writes a value as a quoted string: printable text as UTF-8, control characters and lone surrogates escaped. */
	void AppendQuoted(std::string& Out, const FString& Value)
	{
		static const char Hex[] = "0123456789ABCDEF";
		const std::u16string& Units = Value.ToStdU16();
		Out.push_back(' ');
		Out.push_back('"');
		for (size_t i = 0; i < Units.size(); ++i)
		{
			const char16_t C = Units[i];
			switch (C)
			{
			case u'\\': Out += "\\\\"; continue;
			case u'"': Out += "\\\""; continue;
			case u'\n': Out += "\\n"; continue;
			case u'\r': Out += "\\r"; continue;
			case u'\t': Out += "\\t"; continue;
			default: break;
			}
			const bool bHigh = C >= 0xD800 && C <= 0xDBFF;
			const bool bPaired = bHigh && i + 1 < Units.size() && Units[i + 1] >= 0xDC00 && Units[i + 1] <= 0xDFFF;
			if (bPaired)
			{
				AppendUtf8(Out, 0x10000 + ((static_cast<char32_t>(C) - 0xD800) << 10) + (Units[i + 1] - 0xDC00));
				++i;
			}
			else if (C < 0x20 || C == 0x7F || (C >= 0xD800 && C <= 0xDFFF))
			{
				Out += "\\u";
				Out.push_back(Hex[(C >> 12) & 0xF]);
				Out.push_back(Hex[(C >> 8) & 0xF]);
				Out.push_back(Hex[(C >> 4) & 0xF]);
				Out.push_back(Hex[C & 0xF]);
			}
			else
			{
				AppendUtf8(Out, C);
			}
		}
		Out.push_back('"');
	}
}

FString FPackageFileObject::GetRelativePath() const
{
	if (OuterPath.IsEmpty())
	{
		return Name;
	}
	// The first level below a top-level object uses ':', deeper levels '.', as object paths do.
	const bool bOuterIsTopLevel = !OuterPath.Contains(TEXT(":"));
	return OuterPath + (bOuterIsTopLevel ? TEXT(":") : TEXT(".")) + Name;
}

bool FPackageFile::IsValidObjectName(const FString& Name)
{
	if (Name.IsEmpty() || Name.Len() > 1023)
	{
		return false;
	}
	for (TCHAR C : Name)
	{
		if (C < 0x20 || C == 0x7F || C == TEXT('.') || C == TEXT(':') || C == TEXT('/') || C == TEXT('\\') || C == TEXT('"')
			|| C == TEXT('\'') || C == TEXT(' ') || C == TEXT(',') || C == TEXT('|'))
		{
			return false;
		}
	}
	return true;
}

bool FPackageFile::IsKnownFlagName(const FString& Name)
{
	for (const char* Known : KnownFlagNames)
	{
		if (Name.Equals(FString(Known), ESearchCase::CaseSensitive))
		{
			return true;
		}
	}
	return false;
}

bool FPackageFile::Parse(const uint8* Data, int64 Size, FPackageFileContents& OutContents, FString& OutError, bool bSummaryOnly)
{
	OutContents = FPackageFileContents();
	OutError.Empty();
	if (Data == nullptr || Size <= 0)
	{
		OutError = TEXT("empty file, not a package");
		return false;
	}
	const std::string_view Text(reinterpret_cast<const char*>(Data), static_cast<size_t>(Size));
	if (Text.find('\0') != std::string_view::npos)
	{
		OutError = TEXT("binary data (NUL byte), not a package");
		return false;
	}

	int32 LineNumber = 0;
	auto Fail = [&OutError, &LineNumber](const FString& Message)
	{
		OutError = FString::Printf(TEXT("line %d: %s"), LineNumber, *Message);
		return false;
	};

	TSet<FString> ObjectPaths;
	TSet<FString> TopLevelNames;
	bool bSawHeader = false;
	bool bSawEnd = false;
	size_t Offset = 0;
	while (Offset < Text.size())
	{
		size_t LineEnd = Text.find('\n', Offset);
		if (LineEnd == std::string_view::npos)
		{
			LineEnd = Text.size();
		}
		std::string_view Line = Text.substr(Offset, LineEnd - Offset);
		Offset = LineEnd + 1;
		++LineNumber;
		if (!Line.empty() && Line.back() == '\r')
		{
			Line.remove_suffix(1);
		}

		if (!bSawHeader)
		{
			if (LineNumber == 1 && Line.size() >= 3 && static_cast<unsigned char>(Line[0]) == 0xEF
				&& static_cast<unsigned char>(Line[1]) == 0xBB && static_cast<unsigned char>(Line[2]) == 0xBF)
			{
				Line.remove_prefix(3);
			}
			const std::string_view Magic(GetMagic());
			if (Line.substr(0, Magic.size()) != Magic || Line.size() < Magic.size() + 2 || Line[Magic.size()] != ' ')
			{
				return Fail(TEXT("not a package file (expected the header \"Z9UASSET <version>\")"));
			}
			int32 Version = 0;
			if (!ParseVersion(Line.substr(Magic.size() + 1), Version))
			{
				return Fail(TEXT("malformed version in the header"));
			}
			if (Version != CurrentVersion)
			{
				return Fail(FString::Printf(TEXT("unsupported package version %d (this build reads version %d)"), Version, CurrentVersion));
			}
			OutContents.Version = Version;
			bSawHeader = true;
			continue;
		}

		const size_t FirstNonSpace = Line.find_first_not_of(" \t");
		if (FirstNonSpace == std::string_view::npos || Line[FirstNonSpace] == '#')
		{
			continue;
		}
		if (bSawEnd)
		{
			return Fail(TEXT("content after End"));
		}

		std::string Keyword;
		TArray<FString> Args;
		FString TokenError;
		if (!FLineTokenizer(Line).Tokenize(Keyword, Args, TokenError))
		{
			return Fail(TokenError);
		}
		auto ExpectArgs = [&](int32 Count)
		{
			return Args.Num() == Count ? true
				: Fail(FString::Printf(TEXT("%s takes %d value(s), found %d"), *FString(Keyword.c_str()), Count, Args.Num()));
		};

		if (Keyword == "Package")
		{
			if (!ExpectArgs(1))
			{
				return false;
			}
			if (!OutContents.PackageName.IsEmpty() || OutContents.Imports.Num() > 0 || OutContents.Objects.Num() > 0)
			{
				return Fail(TEXT("Package must come once, before Import and Object lines"));
			}
			if (Args[0].Len() < 2 || Args[0][0] != TEXT('/') || Args[0].Contains(TEXT(".")) || Args[0].Contains(TEXT(":")) || Args[0].Contains(TEXT("'")))
			{
				return Fail(FString::Printf(TEXT("'%s' is not a long package name"), *Args[0]));
			}
			OutContents.PackageName = Args[0];
		}
		else if (Keyword == "Import")
		{
			if (!ExpectArgs(1))
			{
				return false;
			}
			if (!IsValidObjectPath(Args[0]))
			{
				return Fail(FString::Printf(TEXT("Import '%s' is not an object path"), *Args[0]));
			}
			OutContents.Imports.Add(Args[0]);
		}
		else if (Keyword == "Object")
		{
			if (!ExpectArgs(4))
			{
				return false;
			}
			FPackageFileObject Object;
			Object.Name = Args[0];
			Object.ClassPath = Args[1];
			Object.OuterPath = Args[2];
			Object.Flags = Args[3];
			if (!IsValidObjectName(Object.Name))
			{
				return Fail(FString::Printf(TEXT("invalid object name '%s'"), *Object.Name));
			}
			if (!IsValidObjectPath(Object.ClassPath))
			{
				return Fail(FString::Printf(TEXT("invalid class path '%s'"), *Object.ClassPath));
			}
			if (!Object.OuterPath.IsEmpty() && !ObjectPaths.Contains(Object.OuterPath))
			{
				return Fail(FString::Printf(TEXT("outer '%s' is not an earlier object"), *Object.OuterPath));
			}
			if (!AreValidFlags(Object.Flags))
			{
				return Fail(FString::Printf(TEXT("unknown object flags '%s'"), *Object.Flags));
			}
			const FString RelativePath = Object.GetRelativePath();
			if (ObjectPaths.Contains(RelativePath))
			{
				return Fail(FString::Printf(TEXT("duplicate object '%s'"), *RelativePath));
			}
			ObjectPaths.Add(RelativePath);
			if (Object.IsTopLevel())
			{
				TopLevelNames.Add(Object.Name);
			}
			OutContents.Objects.Add(MoveTemp(Object));
		}
		else if (Keyword == "Property")
		{
			if (!ExpectArgs(2))
			{
				return false;
			}
			if (OutContents.Objects.IsEmpty())
			{
				return Fail(TEXT("Property before any Object"));
			}
			if (Args[0].IsEmpty())
			{
				return Fail(TEXT("empty property name"));
			}
			TArray<FPackageFileProperty>& Properties = OutContents.Objects.Last().Properties;
			if (Properties.ContainsByPredicate([&Args](const FPackageFileProperty& P) { return P.Name.Equals(Args[0], ESearchCase::IgnoreCase); }))
			{
				return Fail(FString::Printf(TEXT("duplicate property '%s'"), *Args[0]));
			}
			if (bSummaryOnly)
			{
				Properties.Add({Args[0], FString()});
			}
			else
			{
				Properties.Add({Args[0], Args[1]});
			}
		}
		else if (Keyword == "Tag")
		{
			if (!ExpectArgs(3))
			{
				return false;
			}
			if (!TopLevelNames.Contains(Args[0]))
			{
				return Fail(FString::Printf(TEXT("Tag names '%s', which is not a top-level object"), *Args[0]));
			}
			if (Args[1].IsEmpty())
			{
				return Fail(TEXT("empty tag name"));
			}
			OutContents.Tags.Add({Args[0], Args[1], Args[2]});
		}
		else if (Keyword == "MetaData")
		{
			if (!ExpectArgs(3))
			{
				return false;
			}
			if (!Args[0].IsEmpty() && !ObjectPaths.Contains(Args[0]))
			{
				return Fail(FString::Printf(TEXT("MetaData names '%s', which is not an object of the package"), *Args[0]));
			}
			if (Args[1].IsEmpty())
			{
				return Fail(TEXT("empty metadata key"));
			}
			OutContents.MetaData.Add({Args[0], Args[1], Args[2]});
		}
		else if (Keyword == "End")
		{
			if (!ExpectArgs(0))
			{
				return false;
			}
			bSawEnd = true;
		}
		else
		{
			return Fail(FString::Printf(TEXT("unknown keyword '%s'"), *FString(Keyword.c_str())));
		}
	}

	if (!bSawHeader)
	{
		OutError = TEXT("not a package file (expected the header \"Z9UASSET <version>\")");
		return false;
	}
	if (!bSawEnd)
	{
		OutError = TEXT("truncated package (missing End)");
		return false;
	}
	return true;
}

bool FPackageFile::ReadFromFile(const FString& Filename, FPackageFileContents& OutContents, FString& OutError, bool bSummaryOnly)
{
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, *Filename))
	{
		OutContents = FPackageFileContents();
		OutError = FString::Printf(TEXT("cannot read '%s'"), *Filename);
		return false;
	}
	if (!Parse(Bytes.GetData(), Bytes.Num(), OutContents, OutError, bSummaryOnly))
	{
		OutError = Filename + TEXT(": ") + OutError;
		return false;
	}
	return true;
}

void FPackageFile::Write(const FPackageFileContents& Contents, TArray<uint8>& OutBytes)
{
	std::string Out;
	Out += GetMagic();
	Out += ' ';
	Out += std::to_string(CurrentVersion);
	Out += '\n';
	if (!Contents.PackageName.IsEmpty())
	{
		Out += "Package";
		AppendQuoted(Out, Contents.PackageName);
		Out += '\n';
	}
	for (const FString& Import : Contents.Imports)
	{
		Out += "Import";
		AppendQuoted(Out, Import);
		Out += '\n';
	}
	for (const FPackageFileObject& Object : Contents.Objects)
	{
		Out += "Object";
		AppendQuoted(Out, Object.Name);
		AppendQuoted(Out, Object.ClassPath);
		AppendQuoted(Out, Object.OuterPath);
		AppendQuoted(Out, Object.Flags);
		Out += '\n';
		for (const FPackageFileProperty& Property : Object.Properties)
		{
			Out += "\tProperty";
			AppendQuoted(Out, Property.Name);
			AppendQuoted(Out, Property.Value);
			Out += '\n';
		}
	}
	for (const FPackageFileTag& Tag : Contents.Tags)
	{
		Out += "Tag";
		AppendQuoted(Out, Tag.ObjectName);
		AppendQuoted(Out, Tag.Key);
		AppendQuoted(Out, Tag.Value);
		Out += '\n';
	}
	for (const FPackageFileMetaData& Entry : Contents.MetaData)
	{
		Out += "MetaData";
		AppendQuoted(Out, Entry.ObjectPath);
		AppendQuoted(Out, Entry.Key);
		AppendQuoted(Out, Entry.Value);
		Out += '\n';
	}
	Out += "End\n";
	OutBytes.Reset(static_cast<int32>(Out.size()));
	OutBytes.Append(reinterpret_cast<const uint8*>(Out.data()), static_cast<int32>(Out.size()));
}
