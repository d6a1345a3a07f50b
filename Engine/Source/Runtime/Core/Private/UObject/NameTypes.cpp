// The global name table behind FName.
#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <ostream>
#include <unordered_map>

namespace
{
	struct FNameTable
	{
		std::mutex Mutex;
		std::deque<FString> Entries{FString(TEXT("None"))};
		std::unordered_map<std::u16string, uint32> Lookup{{u"none", 0u}};

		bool Find(const TCHAR* Name, bool bAdd, uint32& OutIndex)
		{
			const FString Lower = FString(Name ? Name : TEXT("")).ToLower();
			if (Lower.IsEmpty())
			{
				OutIndex = 0;
				return true;
			}
			std::lock_guard<std::mutex> Lock(Mutex);
			const auto It = Lookup.find(Lower.ToStdU16());
			if (It != Lookup.end())
			{
				OutIndex = It->second;
				return true;
			}
			if (!bAdd)
			{
				return false;
			}
			OutIndex = static_cast<uint32>(Entries.size());
			Entries.emplace_back(Name);
			Lookup.emplace(Lower.ToStdU16(), OutIndex);
			return true;
		}

		FString Get(uint32 Index)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			return Index < Entries.size() ? Entries[Index] : FString(TEXT("None"));
		}
	};

	FNameTable& GetTable()
	{
		static FNameTable* Table = new FNameTable();
		return *Table;
	}
}

FName::FName(const TCHAR* Name, EFindName FindType)
{
	uint32 Found = 0;
	if (GetTable().Find(Name, FindType == FNAME_Add, Found))
	{
		Index = Found;
	}
}

FName::FName(const ANSICHAR* Name, EFindName FindType) : FName(*FString(Name), FindType)
{
}

FString FName::ToString() const
{
	return GetTable().Get(Index);
}

bool FName::operator==(const TCHAR* Other) const
{
	return FCString::Stricmp(*ToString(), Other ? Other : TEXT("")) == 0 || (IsNone() && (!Other || !*Other));
}

int32 FName::Compare(const FName& Other) const
{
	return Index == Other.Index ? 0 : FCString::Stricmp(*ToString(), *Other.ToString());
}

void PrintTo(const FName& Name, std::ostream* Stream)
{
	*Stream << Name.ToString();
}
