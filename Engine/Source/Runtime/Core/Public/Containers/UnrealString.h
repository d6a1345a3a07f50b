// FString: the engine's UTF-16 string, case-insensitive by default, with Printf and the usual string algorithms.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/CString.h"
#include "Misc/Char.h"
#include "Templates/TypeHash.h"
#include "Misc/AssertionMacros.h"
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

namespace ESearchCase
{
	// Chooses whether letters that differ only in case count as equal. The searches and
	// RemoveFrom* default to IgnoreCase, while Equals and Compare default to CaseSensitive.
	enum Type { CaseSensitive, IgnoreCase };
}

namespace ESearchDir
{
	enum Type { FromStart, FromEnd };
}

// Wraps one std::u16string, so copying, moving and assigning follow that standard string: each
// FString owns its characters.
class CORE_API FString
{
public:
	using ElementType = TCHAR;

	FString() = default;
	FString(const FString&) = default;
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;

	// A null pointer gives an empty string, so a std::u16string is never built from null.
	FString(const TCHAR* Str) : Data(Str ? Str : u"") {}
	// ANSI text: as in the engine, bytes above 0x7F do not decode (each becomes '?'); UTF-8 goes through UTF8_TO_TCHAR.
	FString(const ANSICHAR* Str);
	FString(const UTF8CHAR* Str);
	// Copies exactly Count code units, including any zeros inside them. A zero or negative Count
	// gives an empty string.
	FString(int32 Count, const TCHAR* Str) : Data(Str, Count > 0 ? Count : 0) {}
	explicit FString(std::u16string_view View) : Data(View) {}
	explicit FString(const std::u16string& Str) : Data(Str) {}
	explicit FString(std::u16string&& Str) : Data(std::move(Str)) {}
	// Deleted, so FString(nullptr) fails to compile instead of picking one of the
	// character-pointer constructors.
	FString(std::nullptr_t) = delete;

	// Follows the constructor's rule: assigning null leaves the string empty.
	FString& operator=(const TCHAR* Str) { Data = Str ? Str : u""; return *this; }

	// Length in UTF-16 code units.
	FORCEINLINE int32 Len() const { return static_cast<int32>(Data.size()); }
	FORCEINLINE bool IsEmpty() const { return Data.empty(); }
	// Returns the internal zero-terminated buffer, which is never null even when the string is
	// empty. It stays valid only until the string is next changed or destroyed.
	FORCEINLINE const TCHAR* operator*() const { return Data.c_str(); }
	// An index outside 0..Len()-1 fails the check. The returned reference points into the buffer,
	// and any append that reallocates invalidates it.
	FORCEINLINE TCHAR& operator[](int32 Index) { check(IsValidIndex(Index)); return Data[Index]; }
	FORCEINLINE const TCHAR& operator[](int32 Index) const { check(IsValidIndex(Index)); return Data[Index]; }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
	// Slack only reserves capacity, so Len() is 0 afterwards either way. Reset forwards here, so
	// Empty and Reset behave the same.
	void Empty(int32 Slack = 0) { Data.clear(); if (Slack > 0) Data.reserve(Slack); }
	void Reset(int32 Slack = 0) { Empty(Slack); }
	void Reserve(int32 Count) { if (Count > 0) Data.reserve(Count); }
	void Shrink() { Data.shrink_to_fit(); }
	UE_STANDIN_ONLY const std::u16string& ToStdU16() const { return Data; }

	FString& Append(const FString& Other) { Data += Other.Data; return *this; }
	FString& Append(const TCHAR* Str) { if (Str) Data += Str; return *this; }
	// A null Str or a zero or negative Count appends nothing. Otherwise exactly Count code units
	// are copied, whether or not they contain a zero.
	FString& Append(const TCHAR* Str, int32 Count) { if (Str && Count > 0) Data.append(Str, Count); return *this; }
	FString& AppendChar(TCHAR C) { Data.push_back(C); return *this; }
	FString& AppendChars(const TCHAR* Str, int32 Count) { return Append(Str, Count); }
	void AppendInt(int32 Value);
	FString& operator+=(const FString& Other) { return Append(Other); }
	FString& operator+=(const TCHAR* Str) { return Append(Str); }
	FString& operator+=(TCHAR C) { return AppendChar(C); }
	// Both /= overloads pass an explicit length to PathAppend. The TCHAR* one measures it with
	// FCString::Strlen.
	FString& operator/=(const FString& Other) { PathAppend(*Other, Other.Len()); return *this; }
	FString& operator/=(const TCHAR* Str) { PathAppend(Str, FCString::Strlen(Str)); return *this; }
	void PathAppend(const TCHAR* Str, int32 StrLength);

	friend FString operator+(const FString& A, const FString& B) { FString R(A); R += B; return R; }
	// The rvalue overloads append into the temporary and move it out. A chain such as A + B + C
	// therefore grows one buffer instead of copying at each step.
	friend FString operator+(FString&& A, const FString& B) { A += B; return std::move(A); }
	friend FString operator+(const FString& A, const TCHAR* B) { FString R(A); R += B; return R; }
	friend FString operator+(FString&& A, const TCHAR* B) { A += B; return std::move(A); }
	friend FString operator+(const TCHAR* A, const FString& B) { FString R(A); R += B; return R; }
	friend FString operator/(const FString& A, const FString& B) { FString R(A); R /= B; return R; }
	friend FString operator/(const FString& A, const TCHAR* B) { FString R(A); R /= B; return R; }
	friend FString operator/(const TCHAR* A, const FString& B) { FString R(A); R /= B; return R; }

	// Comparisons ignore case, as in the engine.
	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	// Passes IgnoreCase explicitly, so == and != differ from Equals called with its default
	// CaseSensitive. FString("Abc") == FString("abc") is true.
	friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	// A null B compares as the empty string, so an empty FString equals a null TCHAR pointer.
	friend bool operator==(const FString& A, const TCHAR* B) { return FCString::Stricmp(*A, B ? B : u"") == 0; }
	friend bool operator==(const TCHAR* A, const FString& B) { return B == A; }
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
	friend bool operator!=(const TCHAR* A, const FString& B) { return !(B == A); }
	// Ordering ignores case too, so sorting with operator< treats "a" and "A" as equal. The
	// operators >, <= and >= are all built from this one.
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }
	friend bool operator>(const FString& A, const FString& B) { return B < A; }
	friend bool operator<=(const FString& A, const FString& B) { return !(B < A); }
	friend bool operator>=(const FString& A, const FString& B) { return !(A < B); }

	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	// The TCHAR* overloads build a temporary FString, so a null prefix becomes an empty one under
	// the constructor's null rule.
	bool StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return StartsWith(FString(Prefix), SearchCase); }
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return EndsWith(FString(Suffix), SearchCase); }
	bool Contains(const FString& Sub, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart) const
	{
		// True exactly when Find returns something other than INDEX_NONE, using the same case and
		// direction.
		return Find(Sub, SearchCase, Dir) != INDEX_NONE;
	}
	bool Contains(const TCHAR* Sub, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart) const
	{
		return Find(FString(Sub), SearchCase, Dir) != INDEX_NONE;
	}
	// StartPosition defaults to INDEX_NONE, and the TCHAR* overload passes it on unchanged.
	int32 Find(const FString& Sub, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	int32 Find(const TCHAR* Sub, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(FString(Sub), SearchCase, Dir, StartPosition);
	}
	bool FindChar(TCHAR C, int32& OutIndex) const;
	bool FindLastChar(TCHAR C, int32& OutIndex) const;
	template <typename Predicate>
	int32 FindLastCharByPredicate(Predicate Pred, int32 Count) const
	{
		// Scans backwards from min(Count, Len()) - 1 and returns the first index that Pred
		// accepts. On "a/b/c" with Pred matching '/', Count 3 checks indices 2, then 1, and
		// returns 1. A Count of 0 or less returns INDEX_NONE without calling Pred.
		for (int32 i = (Count < Len() ? Count : Len()) - 1; i >= 0; --i)
		{
			if (Pred(Data[i])) return i;
		}
		return INDEX_NONE;
	}
	template <typename Predicate>
	int32 FindLastCharByPredicate(Predicate Pred) const { return FindLastCharByPredicate(Pred, Len()); }

	FString Left(int32 Count) const;
	FString Right(int32 Count) const;
	FString Mid(int32 Start, int32 Count = INT32_MAX) const;
	FString LeftChop(int32 Count) const;
	FString RightChop(int32 Count) const;
	// Each *Inline variant builds the new string and assigns it back, so it costs the same copy as
	// the matching non-inline call.
	void LeftInline(int32 Count) { *this = Left(Count); }
	void RightInline(int32 Count) { *this = Right(Count); }
	void MidInline(int32 Start, int32 Count = INT32_MAX) { *this = Mid(Start, Count); }
	void LeftChopInline(int32 Count) { *this = LeftChop(Count); }
	void RightChopInline(int32 Count) { *this = RightChop(Count); }

	FString ToLower() const;
	FString ToUpper() const;
	void ToLowerInline();
	void ToUpperInline();
	FString TrimStart() const;
	FString TrimEnd() const;
	FString TrimStartAndEnd() const;
	void TrimStartInline() { *this = TrimStart(); }
	void TrimEndInline() { *this = TrimEnd(); }
	void TrimStartAndEndInline() { *this = TrimStartAndEnd(); }
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
	FString TrimChar(TCHAR C, bool* bCharRemoved = nullptr) const;
	bool RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromStart(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) { return RemoveFromStart(FString(Prefix), SearchCase); }
	bool RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) { return RemoveFromEnd(FString(Suffix), SearchCase); }
	void RemoveAt(int32 Index, int32 Count = 1);
	void InsertAt(int32 Index, const FString& Str);
	// Chr wraps the character in a one-character FString first.
	void InsertAt(int32 Index, TCHAR C) { InsertAt(Index, Chr(C)); }

	// Replace ignores case by default, as in the engine.
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	void ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	FString ReplaceQuotesWithEscapedQuotes() const;
	FString ReplaceCharWithEscapedChar() const;

	bool Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;
	int32 ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelimiter = nullptr, bool bCullEmpty = true) const;

	// Both pass the internal buffer, which is never null, even for an empty string.
	bool IsNumeric() const { return FCString::IsNumeric(**this); }
	bool ToBool() const { return FCString::ToBool(**this); }
	FString Reverse() const;

	// Uses the (Count, Str) constructor with the address of the parameter, so exactly one code
	// unit is copied and no terminator is needed.
	static FString Chr(TCHAR C) { return FString(1, &C); }
	static FString ChrN(int32 Count, TCHAR C);
	static FString FromInt(int32 Value);
	static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
	// Same as FString(Size, Ptr): a Size of zero or less gives an empty string.
	static FString ConstructFromPtrSize(const TCHAR* Ptr, int32 Size) { return FString(Size, Ptr); }
	template <typename RangeType>
	static FString Join(const RangeType& Range, const TCHAR* Separator)
	{
		// The separator goes only between elements: joining {"a","b","c"} with ", " gives "a, b,
		// c". An empty range gives an empty string, and a single element comes back unchanged.
		// Each element must be appendable with +=.
		FString Result;
		bool bFirst = true;
		for (const auto& Element : Range)
		{
			if (!bFirst) Result += Separator;
			Result += Element;
			bFirst = false;
		}
		return Result;
	}
	template <typename RangeType, typename ProjectionType>
	static FString JoinBy(const RangeType& Range, const TCHAR* Separator, ProjectionType Proj)
	{
		// Works like Join, except each element passes through Proj first. Proj's result must be
		// appendable with +=.
		FString Result;
		bool bFirst = true;
		for (const auto& Element : Range)
		{
			if (!bFirst) Result += Separator;
			Result += Proj(Element);
			bFirst = false;
		}
		return Result;
	}

	// printf-style formatting with the engine's rules: %s takes a const TCHAR* (pass *Str), %d an int32,
	// %lld an int64, %u/%x unsigned, %f/%g/%e a double, %c a TCHAR, %p a pointer, %% a percent sign.
	template <typename... Types>
	static FString Printf(const TCHAR* Fmt, Types... Args)
	{
		// Checks at compile time that every argument is a number, enum or pointer. Passing an
		// FString itself to %s then fails to build, rather than reaching a C variadic list.
		static_assert(((std::is_arithmetic_v<Types> || std::is_pointer_v<Types> || std::is_enum_v<Types> || std::is_null_pointer_v<Types>) && ...),
			"FString::Printf arguments must be numbers, enums or pointers: pass strings as *Str");
		// PrintfImpl is C-variadic, so arguments undergo the default promotions: float becomes
		// double and small integers become int. The format rules above rely on this.
		return PrintfImpl(Fmt, Args...);
	}
	static FString PrintfImpl(const TCHAR* Fmt, ...);

	// Iteration visits UTF-16 code units, so a character outside the Basic Multilingual Plane
	// appears as two elements.
	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

private:
	// The only state. Len() counts its code units, not characters.
	std::u16string Data;
};

CORE_API uint32 GetTypeHash(const FString& S);

// Text conversions and Lex helpers used across the engine.
UE_STANDIN_ONLY CORE_API std::string ToUtf8(const FString& S);
UE_STANDIN_ONLY CORE_API FString FromUtf8(const char* Data, SIZE_T Length);
UE_STANDIN_ONLY CORE_API std::string ToAnsi(const FString& S);
UE_STANDIN_ONLY CORE_API FString FromAnsi(const char* Data, SIZE_T Length);

// The LexToString overloads let generic code turn any of these types into text under one call
// name.
inline FString LexToString(const FString& S) { return S; }
inline FString LexToString(const TCHAR* S) { return FString(S); }
// Always gives lower-case "true" or "false".
inline FString LexToString(bool b) { return b ? FString(TEXT("true")) : FString(TEXT("false")); }
CORE_API FString LexToString(int32 V);
CORE_API FString LexToString(int64 V);
CORE_API FString LexToString(uint32 V);
CORE_API FString LexToString(uint64 V);
CORE_API FString LexToString(float V);
CORE_API FString LexToString(double V);
CORE_API void LexFromString(int32& Out, const TCHAR* S);
CORE_API void LexFromString(int64& Out, const TCHAR* S);
CORE_API void LexFromString(uint8& Out, const TCHAR* S);
CORE_API void LexFromString(uint32& Out, const TCHAR* S);
CORE_API void LexFromString(float& Out, const TCHAR* S);
CORE_API void LexFromString(double& Out, const TCHAR* S);
CORE_API void LexFromString(bool& Out, const TCHAR* S);
CORE_API void LexFromString(FString& Out, const TCHAR* S);
CORE_API bool LexTryParseString(int32& Out, const TCHAR* S);
CORE_API bool LexTryParseString(int64& Out, const TCHAR* S);
CORE_API bool LexTryParseString(float& Out, const TCHAR* S);
CORE_API bool LexTryParseString(double& Out, const TCHAR* S);

// Lets GoogleTest and streams print FString as UTF-8.
CORE_API std::ostream& operator<<(std::ostream& Stream, const FString& S);
UE_STANDIN_ONLY CORE_API void PrintTo(const FString& S, std::ostream* Stream);
