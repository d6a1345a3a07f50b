// TStringView: a pointer and a length over characters someone else owns (FStringView for TCHAR text), as in the engine.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/AssertionMacros.h"
#include "Misc/CoreMiscDefines.h"

// A view never owns or copies its characters, so the text must outlive every view taken of it,
// including the slices that Left, RightChop and Mid return.
template <typename CharType>
class TStringView
{
public:
	using ElementType = CharType;

	constexpr TStringView() = default;
	// InSize is taken as given and not checked against the text. The data need not end in a zero,
	// so GetData() is not in general a C string.
	constexpr TStringView(const CharType* InData, int32 InSize) : DataPtr(InData), Size(InSize) {}
	// Text up to its terminating zero.
	TStringView(const CharType* InData) : DataPtr(InData), Size(InData ? Length(InData) : 0) {}
	// The defaulted template parameter makes this constructor exist only for TCHAR views, so an
	// FAnsiStringView cannot be built from an FString. The view points into the FString's buffer,
	// so changing that string can leave the view dangling.
	template <typename OtherCharType = CharType, typename = std::enable_if_t<std::is_same_v<OtherCharType, TCHAR>>>
	TStringView(const FString& String) : DataPtr(*String), Size(String.Len()) {}

	const CharType* GetData() const { return DataPtr; }
	int32 Len() const { return Size; }
	bool IsEmpty() const { return Size == 0; }
	const CharType& operator[](int32 Index) const
	{
		check(Index >= 0 && Index < Size);
		return DataPtr[Index];
	}

	TStringView Left(int32 Count) const { return TStringView(DataPtr, Clamp(Count)); }
	TStringView RightChop(int32 Count) const
	{
		const int32 Skip = Clamp(Count);
		return TStringView(DataPtr + Skip, Size - Skip);
	}
	// Mid(2, 3) on "abcdefg" works in two steps: RightChop(2) gives "cdefg" and Left(3) gives
	// "cde". Both steps clamp, so Mid(10) gives an empty view at the end.
	TStringView Mid(int32 Position, int32 Count = MAX_int32) const
	{
		const TStringView Rest = RightChop(Position);
		return Rest.Left(Count);
	}
	void LeftInline(int32 Count) { *this = Left(Count); }
	void RightChopInline(int32 Count) { *this = RightChop(Count); }

	const CharType* begin() const { return DataPtr; }
	const CharType* end() const { return DataPtr + Size; }

private:
	// Keeps slices in bounds. A negative count becomes 0 and a count past the end becomes Size, so
	// Left(-1) is empty and Left(100) on a 5-character view keeps all 5.
	int32 Clamp(int32 Count) const { return Count < 0 ? 0 : (Count > Size ? Size : Count); }

	static int32 Length(const CharType* Text)
	{
		int32 Count = 0;
		// Text must end in a zero. The single-pointer constructor handles null before it calls
		// this.
		while (Text[Count] != CharType(0))
		{
			++Count;
		}
		return Count;
	}

	const CharType* DataPtr = nullptr;
	int32 Size = 0;
};

using FStringView = TStringView<TCHAR>;
using FAnsiStringView = TStringView<ANSICHAR>;

// A view of a string literal, its length known at compile time.
#define TEXTVIEW(String) FStringView(TEXT(String), static_cast<int32>(UE_ARRAY_COUNT(TEXT(String)) - 1))
