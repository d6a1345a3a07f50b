// The list handling of asset user data shared by the engine's assets.
#include "Engine/AssetUserData.h"
#include "Interfaces/Interface_AssetUserData.h"
#include "UObject/Class.h"

namespace UE::AssetUserData
{
	// Null is ignored. The new item's class is removed first: the first entry of that class or a
	// subclass goes, and then the new item is appended at the end.
	void Add(TArray<TObjectPtr<UAssetUserData>>& Array, UAssetUserData* InUserData)
	{
		if (!InUserData)
		{
			return;
		}
		Remove(Array, InUserData->GetClass());
		Array.Add(InUserData);
	}

	// Returns the first entry that is of the class or a subclass of it. A null class never
	// matches, and null entries are skipped.
	UAssetUserData* Find(const TArray<TObjectPtr<UAssetUserData>>& Array, UClass* InUserDataClass)
	{
		for (const TObjectPtr<UAssetUserData>& Entry : Array)
		{
			UAssetUserData* Data = Entry.Get();
			if (Data && InUserDataClass && Data->IsA(InUserDataClass))
			{
				return Data;
			}
		}
		return nullptr;
	}

	// Only the first matching entry is removed, so any later entry of the same class stays in the
	// list.
	void Remove(TArray<TObjectPtr<UAssetUserData>>& Array, UClass* InUserDataClass)
	{
		for (int32 Index = 0; Index < Array.Num(); ++Index)
		{
			UAssetUserData* Data = Array[Index].Get();
			if (Data && InUserDataClass && Data->IsA(InUserDataClass))
			{
				Array.RemoveAt(Index);
				return;
			}
		}
	}

	// Reset keeps room for Array.Num entries. Null entries are copied as null, so indices line up
	// with the source array.
	void ToRawArray(const TArray<TObjectPtr<UAssetUserData>>& Array, TArray<UAssetUserData*>& OutRaw)
	{
		OutRaw.Reset(Array.Num());
		for (const TObjectPtr<UAssetUserData>& Entry : Array)
		{
			OutRaw.Add(Entry.Get());
		}
	}
}
