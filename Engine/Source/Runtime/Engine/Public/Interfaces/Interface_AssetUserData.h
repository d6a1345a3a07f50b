// IInterface_AssetUserData: assets that hold a list of UAssetUserData objects.
#pragma once

#include "CoreMinimal.h"
#include "Engine/AssetUserData.h"
#include "Templates/SubclassOf.h"
#include "Misc/AssertionMacros.h"

/** Implemented by assets that carry asset user data (static meshes, materials). */
class ENGINE_API IInterface_AssetUserData
{
public:
	virtual ~IInterface_AssetUserData() = default;

	/** Adds user data; an existing entry of the same class is replaced, as the engine's assets do. */
	virtual void AddAssetUserData(UAssetUserData* InUserData) {}
	/** The first user data of the class (or a subclass), or null. */
	virtual UAssetUserData* GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) { return nullptr; }
	virtual void RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) {}
	virtual const TArray<UAssetUserData*>* GetAssetUserDataArray() const { return nullptr; }
	virtual bool HasAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) { return GetAssetUserDataOfClass(InUserDataClass) != nullptr; }

	template <typename T>
	T* GetAssetUserData()
	{
		return Cast<T>(GetAssetUserDataOfClass(T::StaticClass()));
	}

	template <typename T>
	T* GetAssetUserDataChecked()
	{
		T* Result = GetAssetUserData<T>();
		check(Result);
		return Result;
	}
};

/** The list handling shared by the engine's implementations of IInterface_AssetUserData. */
namespace UE::AssetUserData
{
	ENGINE_API void Add(TArray<TObjectPtr<UAssetUserData>>& Array, UAssetUserData* InUserData);
	ENGINE_API UAssetUserData* Find(const TArray<TObjectPtr<UAssetUserData>>& Array, UClass* InUserDataClass);
	ENGINE_API void Remove(TArray<TObjectPtr<UAssetUserData>>& Array, UClass* InUserDataClass);
	UE_STANDIN_ONLY ENGINE_API void ToRawArray(const TArray<TObjectPtr<UAssetUserData>>& Array, TArray<UAssetUserData*>& OutRaw);
}
