// FArchive's shared operators.
#include "Serialization/Archive.h"

#include <vector>

bool FArchive::AtEnd()
{
	const int64 Pos = Tell();
	return Pos != INDEX_NONE && Pos >= TotalSize();
}

FArchive& FArchive::operator<<(bool& Value)
{
	uint32 Stored = Value ? 1 : 0;
	Serialize(&Stored, sizeof(Stored));
	if (IsLoading())
	{
		if (Stored > 1)
		{
			SetError();
		}
		Value = Stored != 0;
	}
	return *this;
}

FArchive& FArchive::operator<<(FString& Value)
{
	if (IsLoading())
	{
		int32 SaveNum = 0;
		*this << SaveNum;
		const bool bUnicode = SaveNum < 0;
		const int64 Count = bUnicode ? -static_cast<int64>(SaveNum) : SaveNum;
		const int64 Remaining = TotalSize() >= 0 ? TotalSize() - Tell() : INT64_MAX;
		if (IsError() || Count > (bUnicode ? Remaining / 2 : Remaining))
		{
			SetError();
			Value.Empty();
			return *this;
		}
		FString Result;
		if (Count > 0)
		{
			if (bUnicode)
			{
				std::vector<TCHAR> Chars(static_cast<size_t>(Count));
				Serialize(Chars.data(), Count * 2);
				Result = FString(static_cast<int32>(Count - 1), Chars.data());
			}
			else
			{
				std::vector<uint8> Chars(static_cast<size_t>(Count));
				Serialize(Chars.data(), Count);
				Result.Reserve(static_cast<int32>(Count));
				for (int64 Index = 0; Index + 1 < Count; ++Index)
				{
					Result.AppendChar(static_cast<TCHAR>(Chars[Index]));
				}
			}
		}
		Value = IsError() ? FString() : MoveTemp(Result);
		return *this;
	}

	bool bAnsi = true;
	for (TCHAR C : Value)
	{
		if (C > 0x7F)
		{
			bAnsi = false;
			break;
		}
	}
	const int32 Count = Value.IsEmpty() ? 0 : Value.Len() + 1;
	int32 SaveNum = bAnsi ? Count : -Count;
	*this << SaveNum;
	if (Count == 0)
	{
		return *this;
	}
	if (bAnsi)
	{
		std::vector<uint8> Chars;
		Chars.reserve(Count);
		for (TCHAR C : Value)
		{
			Chars.push_back(static_cast<uint8>(C));
		}
		Chars.push_back(0);
		Serialize(Chars.data(), Count);
	}
	else
	{
		Serialize(const_cast<TCHAR*>(*Value), static_cast<int64>(Count) * 2);
	}
	return *this;
}
