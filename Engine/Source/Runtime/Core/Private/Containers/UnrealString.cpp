// FString algorithms, UTF-8 conversion and the engine-style Printf formatter.
#include "Containers/UnrealString.h"
#include "Containers/StringConv.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cmath>
#include <ostream>
#include <string>

namespace
{
	bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
	{
		return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
	}

	bool RangeEquals(const TCHAR* A, const TCHAR* B, int32 Count, ESearchCase::Type SearchCase)
	{
		for (int32 i = 0; i < Count; ++i)
		{
			if (!CharsEqual(A[i], B[i], SearchCase)) return false;
		}
		return true;
	}

	FString FromAscii(const std::string& S)
	{
		return FromUtf8(S.data(), S.size());
	}
}

std::string ToUtf8(const FString& S)
{
	std::string Out;
	Out.reserve(S.Len());
	const TCHAR* P = *S;
	const int32 N = S.Len();
	for (int32 i = 0; i < N; ++i)
	{
		uint32 C = P[i];
		if (C >= 0xD800 && C <= 0xDBFF && i + 1 < N && P[i + 1] >= 0xDC00 && P[i + 1] <= 0xDFFF)
		{
			C = 0x10000 + ((C - 0xD800) << 10) + (P[i + 1] - 0xDC00);
			++i;
		}
		else if (C >= 0xD800 && C <= 0xDFFF)
		{
			C = 0xFFFD;
		}
		if (C < 0x80)
		{
			Out.push_back(static_cast<char>(C));
		}
		else if (C < 0x800)
		{
			Out.push_back(static_cast<char>(0xC0 | (C >> 6)));
			Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
		}
		else if (C < 0x10000)
		{
			Out.push_back(static_cast<char>(0xE0 | (C >> 12)));
			Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
		}
		else
		{
			Out.push_back(static_cast<char>(0xF0 | (C >> 18)));
			Out.push_back(static_cast<char>(0x80 | ((C >> 12) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
			Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
		}
	}
	return Out;
}

// The engine's UTF-8 decoding (FUTF8ToTCHAR and every conversion built on it). A sequence that is not valid gives one
// '?' for all the bytes read for it: the lead byte, and each following byte up to and including the first one that
// does not continue it, so a bad lead byte swallows the character after it ("61 C3 22 62" gives "a?b"). Overlong
// forms, surrogates, U+FFFE, U+FFFF and code points above U+10FFFF give '?' as well; five- and six-byte forms are
// read whole and give one '?'. A sequence cut short by the end of the text gives '?'.
FString FromUtf8(const char* Data, SIZE_T Length)
{
	std::u16string Out;
	Out.reserve(Length);
	const unsigned char* P = reinterpret_cast<const unsigned char*>(Data);
	const unsigned char* const End = P + Length;
	constexpr char16_t Bogus = u'?';

	// Reads one continuation byte; the byte is consumed even when it does not continue the sequence.
	auto ReadTrailing = [&P, End](uint32& OutOctet) -> bool
	{
		if (P >= End)
		{
			return false;
		}
		OutOctet = *P++;
		return (OutOctet & 0xC0) == 0x80;
	};

	auto ReadCodepoint = [&]() -> uint32
	{
		const uint32 Octet = *P++;
		if (Octet < 0x80)
		{
			return Octet;
		}
		if (Octet < 0xC0)
		{
			return Bogus;
		}
		uint32 Octet2 = 0;
		if (!ReadTrailing(Octet2))
		{
			return Bogus;
		}
		if (Octet < 0xE0)
		{
			const uint32 Codepoint = ((Octet - 0xC0) << 6) | (Octet2 - 0x80);
			return (Codepoint < 0x80 || Codepoint > 0x7FF) ? Bogus : Codepoint;
		}
		uint32 Octet3 = 0;
		if (!ReadTrailing(Octet3))
		{
			return Bogus;
		}
		if (Octet < 0xF0)
		{
			const uint32 Codepoint = ((Octet - 0xE0) << 12) | ((Octet2 - 0x80) << 6) | (Octet3 - 0x80);
			return (Codepoint < 0x800 || Codepoint > 0xFFFD || (Codepoint >= 0xD800 && Codepoint <= 0xDFFF)) ? Bogus : Codepoint;
		}
		uint32 Octet4 = 0;
		if (!ReadTrailing(Octet4))
		{
			return Bogus;
		}
		if (Octet < 0xF8)
		{
			const uint32 Codepoint = ((Octet - 0xF0) << 18) | ((Octet2 - 0x80) << 12) | ((Octet3 - 0x80) << 6) | (Octet4 - 0x80);
			return (Codepoint < 0x10000 || Codepoint > 0x10FFFF) ? Bogus : Codepoint;
		}
		uint32 Octet5 = 0;
		if (!ReadTrailing(Octet5) || Octet < 0xFC)
		{
			return Bogus;
		}
		uint32 Octet6 = 0;
		ReadTrailing(Octet6);
		return Bogus;
	};

	while (P < End)
	{
		const uint32 Codepoint = ReadCodepoint();
		if (Codepoint >= 0x10000)
		{
			const uint32 Offset = Codepoint - 0x10000;
			Out.push_back(static_cast<char16_t>(0xD800 + (Offset >> 10)));
			Out.push_back(static_cast<char16_t>(0xDC00 + (Offset & 0x3FF)));
		}
		else
		{
			Out.push_back(static_cast<char16_t>(Codepoint));
		}
	}
	return FString(std::move(Out));
}

FString::FString(const ANSICHAR* Str)
{
	if (Str)
	{
		*this = FromAnsi(Str, std::char_traits<char>::length(Str));
	}
}

FString FromAnsi(const char* Data, SIZE_T Length)
{
	std::u16string Out;
	Out.reserve(Length);
	for (SIZE_T Index = 0; Index < Length; ++Index)
	{
		const unsigned char C = static_cast<unsigned char>(Data[Index]);
		Out.push_back(C < 0x80 ? static_cast<char16_t>(C) : u'?');
	}
	return FString(std::move(Out));
}

std::string ToAnsi(const FString& S)
{
	std::string Out;
	Out.reserve(S.Len());
	for (const TCHAR C : S)
	{
		Out.push_back(C < 0x80 ? static_cast<char>(C) : '?');
	}
	return Out;
}

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Str) : Buffer(ToUtf8(FString(Str))) {}
FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Str, int32 Count) : Buffer(ToUtf8(FString(Count, Str))) {}
FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Str) : Buffer(Str ? FromUtf8(Str, std::char_traits<char>::length(Str)) : FString()) {}
FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Str, int32 Count) : Buffer(Str ? FromUtf8(Str, Count > 0 ? Count : 0) : FString()) {}
FTCHARToANSI::FTCHARToANSI(const TCHAR* Str) : Buffer(ToAnsi(FString(Str))) {}
FANSIToTCHAR::FANSIToTCHAR(const ANSICHAR* Str) : Buffer(Str ? FromAnsi(Str, std::char_traits<char>::length(Str)) : FString()) {}

FString::FString(const UTF8CHAR* Str)
{
	if (Str)
	{
		const char* S = reinterpret_cast<const char*>(Str);
		*this = FromUtf8(S, std::char_traits<char>::length(S));
	}
}

void FString::AppendInt(int32 Value)
{
	Append(FromInt(Value));
}

void FString::PathAppend(const TCHAR* Str, int32 StrLength)
{
	if (StrLength <= 0)
	{
		if (!IsEmpty() && Data.back() != '/' && Data.back() != '\\')
		{
			Data.push_back('/');
		}
		return;
	}
	if (!IsEmpty() && Data.back() != '/' && Data.back() != '\\' && Str[0] != '/')
	{
		Data.push_back('/');
	}
	else if (!IsEmpty() && Data.back() == '/' && Str[0] == '/')
	{
		++Str;
		--StrLength;
	}
	Data.append(Str, StrLength);
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	return Len() == Other.Len() && RangeEquals(**this, *Other, Len(), SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	return SearchCase == ESearchCase::CaseSensitive ? FCString::Strcmp(**this, *Other) : FCString::Stricmp(**this, *Other);
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
	return Prefix.Len() <= Len() && RangeEquals(**this, *Prefix, Prefix.Len(), SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
	return Suffix.Len() <= Len() && RangeEquals(**this + Len() - Suffix.Len(), *Suffix, Suffix.Len(), SearchCase);
}

int32 FString::Find(const FString& Sub, ESearchCase::Type SearchCase, ESearchDir::Type Dir, int32 StartPosition) const
{
	const int32 SubLen = Sub.Len();
	if (SubLen > Len())
	{
		return INDEX_NONE;
	}
	if (Dir == ESearchDir::FromStart)
	{
		const int32 Start = StartPosition == INDEX_NONE ? 0 : (StartPosition < 0 ? 0 : StartPosition);
		for (int32 i = Start; i + SubLen <= Len(); ++i)
		{
			if (RangeEquals(**this + i, *Sub, SubLen, SearchCase)) return i;
		}
	}
	else
	{
		int32 Start = Len() - SubLen;
		if (StartPosition != INDEX_NONE && StartPosition - SubLen < Start)
		{
			Start = StartPosition - SubLen;
		}
		for (int32 i = Start; i >= 0; --i)
		{
			if (RangeEquals(**this + i, *Sub, SubLen, SearchCase)) return i;
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR C, int32& OutIndex) const
{
	const size_t Pos = Data.find(C);
	OutIndex = Pos == std::u16string::npos ? INDEX_NONE : static_cast<int32>(Pos);
	return OutIndex != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR C, int32& OutIndex) const
{
	const size_t Pos = Data.rfind(C);
	OutIndex = Pos == std::u16string::npos ? INDEX_NONE : static_cast<int32>(Pos);
	return OutIndex != INDEX_NONE;
}

FString FString::Left(int32 Count) const
{
	const int32 N = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
	return FString(N, **this);
}

FString FString::Right(int32 Count) const
{
	const int32 N = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
	return FString(N, **this + Len() - N);
}

FString FString::Mid(int32 Start, int32 Count) const
{
	if (Count < 0) return FString();
	int64 S = Start < 0 ? 0 : Start;
	int64 E = static_cast<int64>(Start) + Count;
	if (E > Len()) E = Len();
	if (S >= E) return FString();
	return FString(static_cast<int32>(E - S), **this + S);
}

FString FString::LeftChop(int32 Count) const { return Left(Len() - (Count < 0 ? 0 : Count)); }
FString FString::RightChop(int32 Count) const { return Right(Len() - (Count < 0 ? 0 : Count)); }

FString FString::ToLower() const { FString R(*this); R.ToLowerInline(); return R; }
FString FString::ToUpper() const { FString R(*this); R.ToUpperInline(); return R; }
void FString::ToLowerInline() { for (TCHAR& C : Data) C = FChar::ToLower(C); }
void FString::ToUpperInline() { for (TCHAR& C : Data) C = FChar::ToUpper(C); }

FString FString::TrimStart() const
{
	int32 i = 0;
	while (i < Len() && FChar::IsWhitespace(Data[i])) ++i;
	return RightChop(i);
}

FString FString::TrimEnd() const
{
	int32 i = Len();
	while (i > 0 && FChar::IsWhitespace(Data[i - 1])) --i;
	return Left(i);
}

FString FString::TrimStartAndEnd() const { return TrimStart().TrimEnd(); }

FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	return TrimChar('"', bQuotesRemoved);
}

FString FString::TrimChar(TCHAR C, bool* bCharRemoved) const
{
	int32 Start = 0;
	int32 End = Len();
	bool bRemoved = false;
	if (End > 0 && Data[0] == C) { ++Start; bRemoved = true; }
	if (End > Start && Data[End - 1] == C) { --End; bRemoved = true; }
	if (bCharRemoved) *bCharRemoved = bRemoved;
	return Mid(Start, End - Start);
}

bool FString::RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase)
{
	if (Prefix.IsEmpty() || !StartsWith(Prefix, SearchCase)) return false;
	Data.erase(0, Prefix.Len());
	return true;
}

bool FString::RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase)
{
	if (Suffix.IsEmpty() || !EndsWith(Suffix, SearchCase)) return false;
	Data.erase(Len() - Suffix.Len());
	return true;
}

void FString::RemoveAt(int32 Index, int32 Count)
{
	check(Index >= 0 && Count >= 0 && Index + Count <= Len());
	Data.erase(Index, Count);
}

void FString::InsertAt(int32 Index, const FString& Str)
{
	check(Index >= 0 && Index <= Len());
	Data.insert(Index, Str.Data);
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString R(*this);
	R.ReplaceInline(From, To, SearchCase);
	return R;
}

int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	const int32 FromLen = FCString::Strlen(From);
	if (FromLen == 0 || IsEmpty()) return 0;
	std::u16string Out;
	int32 Count = 0;
	int32 i = 0;
	while (i < Len())
	{
		if (i + FromLen <= Len() && RangeEquals(Data.data() + i, From, FromLen, SearchCase))
		{
			Out.append(To ? To : u"");
			i += FromLen;
			++Count;
		}
		else
		{
			Out.push_back(Data[i++]);
		}
	}
	Data = std::move(Out);
	return Count;
}

void FString::ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase)
{
	for (TCHAR& C : Data)
	{
		if (CharsEqual(C, From, SearchCase)) C = To;
	}
}

FString FString::ReplaceQuotesWithEscapedQuotes() const
{
	return Replace(TEXT("\""), TEXT("\\\""), ESearchCase::CaseSensitive);
}

FString FString::ReplaceCharWithEscapedChar() const
{
	FString R;
	for (TCHAR C : Data)
	{
		switch (C)
		{
		case '\\': R += TEXT("\\\\"); break;
		case '\n': R += TEXT("\\n"); break;
		case '\r': R += TEXT("\\r"); break;
		case '\t': R += TEXT("\\t"); break;
		case '\'': R += TEXT("\\'"); break;
		case '"': R += TEXT("\\\""); break;
		default: R.AppendChar(C);
		}
	}
	return R;
}

bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type Dir) const
{
	const int32 Pos = Find(InS, SearchCase, Dir);
	if (Pos == INDEX_NONE) return false;
	const FString Copy(*this);
	if (LeftS) *LeftS = Copy.Left(Pos);
	if (RightS) *RightS = Copy.Mid(Pos + InS.Len());
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
	OutArray.Reset();
	const int32 DelimLen = FCString::Strlen(Delimiter);
	if (DelimLen == 0)
	{
		if (!IsEmpty() || !bCullEmpty) OutArray.Add(*this);
		return OutArray.Num();
	}
	int32 Start = 0;
	for (int32 i = 0; i + DelimLen <= Len();)
	{
		if (RangeEquals(Data.data() + i, Delimiter, DelimLen, ESearchCase::CaseSensitive))
		{
			if (i > Start || !bCullEmpty) OutArray.Add(Mid(Start, i - Start));
			i += DelimLen;
			Start = i;
		}
		else
		{
			++i;
		}
	}
	if (Start < Len() || !bCullEmpty) OutArray.Add(Mid(Start));
	return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	OutArray.Reset();
	int32 Start = 0;
	for (int32 i = 0; i <= Len(); ++i)
	{
		if (i == Len() || Data[i] == '\n' || Data[i] == '\r')
		{
			if (i > Start || !bCullEmpty) OutArray.Add(Mid(Start, i - Start));
			if (i + 1 < Len() && Data[i] == '\r' && Data[i + 1] == '\n') ++i;
			Start = i + 1;
		}
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelimiter, bool bCullEmpty) const
{
	OutArray.Reset();
	int32 Start = 0;
	auto IsDelim = [ExtraDelimiter](TCHAR C) { return FChar::IsWhitespace(C) || (ExtraDelimiter && *ExtraDelimiter && C == *ExtraDelimiter); };
	for (int32 i = 0; i <= Len(); ++i)
	{
		if (i == Len() || IsDelim(Data[i]))
		{
			if (i > Start || !bCullEmpty) OutArray.Add(Mid(Start, i - Start));
			Start = i + 1;
		}
	}
	return OutArray.Num();
}

FString FString::Reverse() const
{
	FString R(*this);
	std::reverse(R.Data.begin(), R.Data.end());
	return R;
}

FString FString::ChrN(int32 Count, TCHAR C)
{
	return FString(std::u16string(Count > 0 ? Count : 0, C));
}

FString FString::FromInt(int32 Value)
{
	return FromAscii(std::to_string(Value));
}

// The engine's float text: shortest round-trip digits, at least MinFractionalDigits after the point.
FString FString::SanitizeFloat(double Value, int32 MinFractionalDigits)
{
	if (std::isnan(Value)) return FString(TEXT("nan"));
	if (std::isinf(Value)) return FString(Value < 0 ? TEXT("-inf") : TEXT("inf"));
	char Buffer[64];
	std::snprintf(Buffer, sizeof(Buffer), "%f", Value);
	std::string S = Buffer;
	const size_t Dot = S.find('.');
	if (Dot != std::string::npos)
	{
		size_t Last = S.size();
		while (Last > Dot + 1 && S[Last - 1] == '0') --Last;
		S.resize(Last);
		if (S.back() == '.') S.pop_back();
	}
	if (S == "-0") S = "0";
	if (MinFractionalDigits > 0)
	{
		size_t DotPos = S.find('.');
		if (DotPos == std::string::npos)
		{
			S.push_back('.');
			DotPos = S.size() - 1;
		}
		const int32 Have = static_cast<int32>(S.size() - DotPos - 1);
		for (int32 i = Have; i < MinFractionalDigits; ++i) S.push_back('0');
	}
	return FromAscii(S);
}

FString FString::PrintfImpl(const TCHAR* Fmt, ...)
{
	std::u16string Out;
	va_list Args;
	va_start(Args, Fmt);
	for (const TCHAR* P = Fmt; P && *P; ++P)
	{
		if (*P != '%')
		{
			Out.push_back(*P);
			continue;
		}
		++P;
		if (*P == '%')
		{
			Out.push_back('%');
			continue;
		}
		std::string Directive = "%";
		bool bLeft = false;
		while (*P == '-' || *P == '+' || *P == ' ' || *P == '#' || *P == '0')
		{
			if (*P == '-') bLeft = true;
			Directive.push_back(static_cast<char>(*P++));
		}
		int Width = -1;
		if (*P == '*')
		{
			Width = va_arg(Args, int);
			Directive += std::to_string(Width);
			++P;
		}
		else
		{
			while (FChar::IsDigit(*P))
			{
				Width = (Width < 0 ? 0 : Width * 10) + (*P - '0');
				Directive.push_back(static_cast<char>(*P++));
			}
		}
		int Precision = -1;
		if (*P == '.')
		{
			Directive.push_back('.');
			++P;
			Precision = 0;
			if (*P == '*')
			{
				Precision = va_arg(Args, int);
				Directive += std::to_string(Precision);
				++P;
			}
			else
			{
				while (FChar::IsDigit(*P))
				{
					Precision = Precision * 10 + (*P - '0');
					Directive.push_back(static_cast<char>(*P++));
				}
			}
		}
		std::string Length;
		while (*P == 'h' || *P == 'l' || *P == 'L' || *P == 'z' || *P == 'j' || *P == 't' || *P == 'I')
		{
			if (*P == 'I' && P[1] == '6' && P[2] == '4')
			{
				Length = "ll";
				P += 3;
				continue;
			}
			Length.push_back(static_cast<char>(*P++));
		}
		const TCHAR Conv = *P;
		if (!Conv)
		{
			break;
		}
		auto Pad = [&](std::u16string Text)
		{
			if (Precision >= 0 && (Conv == 's' || Conv == 'S') && static_cast<int>(Text.size()) > Precision) Text.resize(Precision);
			const int Missing = Width > static_cast<int>(Text.size()) ? Width - static_cast<int>(Text.size()) : 0;
			if (!bLeft) Out.append(Missing, ' ');
			Out += Text;
			if (bLeft) Out.append(Missing, ' ');
		};
		char Buffer[512];
		switch (Conv)
		{
		case 's':
		case 'S':
			if (Length == "h")
			{
				const char* S = va_arg(Args, const char*);
				Pad(S ? FromUtf8(S, std::char_traits<char>::length(S)).ToStdU16() : std::u16string(u"(null)"));
			}
			else
			{
				const TCHAR* S = va_arg(Args, const TCHAR*);
				Pad(S ? std::u16string(S) : std::u16string(u"(null)"));
			}
			break;
		case 'c':
			Pad(std::u16string(1, static_cast<TCHAR>(va_arg(Args, int))));
			break;
		case 'd':
		case 'i':
		case 'u':
		case 'x':
		case 'X':
		case 'o':
		{
			const bool bSigned = Conv == 'd' || Conv == 'i';
			std::string F = Directive;
			if (Length == "ll" || Length == "l" || Length == "z" || Length == "j" || Length == "t")
			{
				F += "ll";
				F.push_back(static_cast<char>(Conv));
				if (bSigned) std::snprintf(Buffer, sizeof(Buffer), F.c_str(), static_cast<long long>(Length == "z" ? static_cast<long long>(va_arg(Args, size_t)) : va_arg(Args, long long)));
				else std::snprintf(Buffer, sizeof(Buffer), F.c_str(), static_cast<unsigned long long>(Length == "z" ? va_arg(Args, size_t) : va_arg(Args, unsigned long long)));
			}
			else
			{
				F += Length == "hh" ? "hh" : (Length == "h" ? "h" : "");
				F.push_back(static_cast<char>(Conv));
				if (bSigned) std::snprintf(Buffer, sizeof(Buffer), F.c_str(), va_arg(Args, int));
				else std::snprintf(Buffer, sizeof(Buffer), F.c_str(), va_arg(Args, unsigned int));
			}
			Out += FromAscii(Buffer).ToStdU16();
			break;
		}
		case 'f':
		case 'F':
		case 'e':
		case 'E':
		case 'g':
		case 'G':
		case 'a':
		case 'A':
		{
			std::string F = Directive;
			F.push_back(static_cast<char>(Conv));
			std::snprintf(Buffer, sizeof(Buffer), F.c_str(), va_arg(Args, double));
			Out += FromAscii(Buffer).ToStdU16();
			break;
		}
		case 'p':
		{
			std::snprintf(Buffer, sizeof(Buffer), "%p", va_arg(Args, void*));
			Pad(FromAscii(Buffer).ToStdU16());
			break;
		}
		default:
			// Unknown conversion: keep the text as written.
			Out += FromAscii(Directive + Length).ToStdU16();
			Out.push_back(Conv);
			break;
		}
	}
	va_end(Args);
	return FString(std::move(Out));
}

uint32 GetTypeHash(const FString& S)
{
	// FNV-1a over lower-cased code units, so that keys differing only in case collide.
	uint32 Hash = 2166136261u;
	for (TCHAR C : S)
	{
		Hash ^= FChar::ToLower(C);
		Hash *= 16777619u;
	}
	return Hash;
}

FString LexToString(int32 V) { return FromAscii(std::to_string(V)); }
FString LexToString(int64 V) { return FromAscii(std::to_string(V)); }
FString LexToString(uint32 V) { return FromAscii(std::to_string(V)); }
FString LexToString(uint64 V) { return FromAscii(std::to_string(V)); }
FString LexToString(float V) { return FString::SanitizeFloat(V, 1); }
FString LexToString(double V) { return FString::SanitizeFloat(V, 1); }

void LexFromString(int32& Out, const TCHAR* S) { Out = FCString::Atoi(S); }
void LexFromString(int64& Out, const TCHAR* S) { Out = FCString::Atoi64(S); }
void LexFromString(uint8& Out, const TCHAR* S) { Out = static_cast<uint8>(FCString::Atoi(S)); }
void LexFromString(uint32& Out, const TCHAR* S) { Out = static_cast<uint32>(FCString::Strtoui64(S, nullptr, 10)); }
void LexFromString(float& Out, const TCHAR* S) { Out = FCString::Atof(S); }
void LexFromString(double& Out, const TCHAR* S) { Out = FCString::Atod(S); }
void LexFromString(bool& Out, const TCHAR* S) { Out = FCString::ToBool(S); }
void LexFromString(FString& Out, const TCHAR* S) { Out = S; }

namespace
{
	template <typename T, typename F>
	bool TryParse(T& Out, const TCHAR* S, F Parse)
	{
		if (!S || !*S) return false;
		const std::string N = ToUtf8(FString(S));
		char* End = nullptr;
		errno = 0;
		const auto V = Parse(N.c_str(), &End);
		if (End == N.c_str() || *End != '\0' || errno == ERANGE) return false;
		Out = static_cast<T>(V);
		return true;
	}
}

bool LexTryParseString(int32& Out, const TCHAR* S)
{
	int64 V = 0;
	if (!TryParse(V, S, [](const char* P, char** E) { return std::strtoll(P, E, 10); }) || V < INT32_MIN || V > INT32_MAX) return false;
	Out = static_cast<int32>(V);
	return true;
}
bool LexTryParseString(int64& Out, const TCHAR* S) { return TryParse(Out, S, [](const char* P, char** E) { return std::strtoll(P, E, 10); }); }
bool LexTryParseString(float& Out, const TCHAR* S) { return TryParse(Out, S, [](const char* P, char** E) { return std::strtof(P, E); }); }
bool LexTryParseString(double& Out, const TCHAR* S) { return TryParse(Out, S, [](const char* P, char** E) { return std::strtod(P, E); }); }

std::ostream& operator<<(std::ostream& Stream, const FString& S)
{
	return Stream << ToUtf8(S);
}

void PrintTo(const FString& S, std::ostream* Stream)
{
	*Stream << '"' << ToUtf8(S) << '"';
}
