// FName: case-insensitive, case-preserving interned names (the first spelling seen is the display string).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

enum EName : uint32
{
	NAME_None = 0,
};

enum EFindName
{
	FNAME_Find,
	FNAME_Add,
};

class CORE_API FName
{
public:
	FName() = default;
	FName(EName) {}
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(const ANSICHAR* Name, EFindName FindType = FNAME_Add);
	FName(const FString& Name, EFindName FindType = FNAME_Add) : FName(*Name, FindType) {}

	FString ToString() const;
	void ToString(FString& Out) const { Out = ToString(); }
	void AppendString(FString& Out) const { Out += ToString(); }
	FString GetPlainNameString() const { return ToString(); }
	bool IsNone() const { return Index == 0; }
	bool IsValid() const { return true; }
	uint32 GetComparisonIndex() const { return Index; }
	int32 GetNumber() const { return 0; }

	bool operator==(const FName& Other) const { return Index == Other.Index; }
	bool operator!=(const FName& Other) const { return Index != Other.Index; }
	bool operator==(EName Other) const { return Index == static_cast<uint32>(Other); }
	bool operator!=(EName Other) const { return Index != static_cast<uint32>(Other); }
	bool operator==(const TCHAR* Other) const;
	bool operator!=(const TCHAR* Other) const { return !(*this == Other); }

	// Lexical comparison ignoring case.
	int32 Compare(const FName& Other) const;
	bool LexicalLess(const FName& Other) const { return Compare(Other) < 0; }
	bool FastLess(const FName& Other) const { return Index < Other.Index; }
	bool operator<(const FName& Other) const { return LexicalLess(Other); }

	friend uint32 GetTypeHash(const FName& Name) { return Name.Index; }

private:
	uint32 Index = 0;
};

inline FString LexToString(const FName& Name) { return Name.ToString(); }
inline void LexFromString(FName& Out, const TCHAR* S) { Out = FName(S); }
CORE_API void PrintTo(const FName& Name, std::ostream* Stream);
