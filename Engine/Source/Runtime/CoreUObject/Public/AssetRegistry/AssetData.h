// FAssetData: what the asset registry knows about an asset (package, name, class, tags) without loading it.
#pragma once

#include "CoreTypes.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/TopLevelAssetPath.h"

class UClass;
class UObject;
class UPackage;

/** Tag name to value. */
using FAssetDataTagMap = TMap<FName, FString>;

/** A tag value that may be missing. */
class FAssetTagValueRef
{
public:
	FAssetTagValueRef() = default;
	explicit FAssetTagValueRef(const FString* InValue) : Value(InValue) {}

	bool IsSet() const { return Value != nullptr; }
	FString GetValue() const { return Value ? *Value : FString(); }
	FString AsString() const { return GetValue(); }
	FName AsName() const { return FName(*GetValue()); }
	bool Equals(const FString& Str) const { return Value && Value->Equals(Str, ESearchCase::CaseSensitive); }

private:
	const FString* Value = nullptr;
};

/** Read-only, shared view of an asset's tags. */
class COREUOBJECT_API FAssetDataTagMapSharedView
{
public:
	FAssetDataTagMapSharedView() = default;
	explicit FAssetDataTagMapSharedView(FAssetDataTagMap&& InMap);

	FAssetTagValueRef FindTag(FName Key) const { return FAssetTagValueRef(Map.IsValid() ? Map->Find(Key) : nullptr); }
	bool Contains(FName Key) const { return Map.IsValid() && Map->Contains(Key); }
	int32 Num() const { return Map.IsValid() ? Map->Num() : 0; }
	FAssetDataTagMap CopyMap() const { return Map.IsValid() ? *Map : FAssetDataTagMap(); }

	template <typename FuncType>
	void ForEach(FuncType Func) const
	{
		if (Map.IsValid())
		{
			for (const TPair<FName, FString>& Pair : *Map)
			{
				Func(TPair<FName, FAssetTagValueRef>(Pair.Key, FAssetTagValueRef(&Pair.Value)));
			}
		}
	}

	bool operator==(const FAssetDataTagMapSharedView& Other) const;

private:
	TSharedPtr<const FAssetDataTagMap, ESPMode::ThreadSafe> Map;
};

enum class EResolveClass : uint8
{
	No,
	Yes,
};

/** An asset as the registry reports it. The object path is "PackageName.AssetName". */
struct COREUOBJECT_API FAssetData
{
	/** The long package name, e.g. "/Game/Props/SM_Chair". */
	FName PackageName;
	/** The package's folder, e.g. "/Game/Props". */
	FName PackagePath;
	/** The asset's object name, e.g. "SM_Chair". */
	FName AssetName;
	/** The class path, e.g. "/Script/Engine.StaticMesh". */
	FTopLevelAssetPath AssetClassPath;
	uint32 PackageFlags = 0;
	FAssetDataTagMapSharedView TagsAndValues;

	FAssetData() = default;
	FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FTopLevelAssetPath InAssetClassPath,
		FAssetDataTagMap InTags = FAssetDataTagMap(), uint32 InPackageFlags = 0);
	FAssetData(const FString& InLongPackageName, const FString& InObjectPath, FTopLevelAssetPath InAssetClassPath,
		FAssetDataTagMap InTags = FAssetDataTagMap(), uint32 InPackageFlags = 0);
	/** Describes a loaded object (null or invalid objects give an invalid asset data). */
	FAssetData(const UObject* InAsset, bool bAllowBlueprintClass = false);

	bool IsValid() const { return !PackageName.IsNone() && !AssetName.IsNone(); }
	/** Whether the asset is the package's main asset (its name is the package's short name). */
	bool IsUAsset() const;
	bool IsTopLevelAsset() const { return IsValid(); }

	/** "/Game/Props/SM_Chair.SM_Chair". */
	FString GetObjectPathString() const;
	FSoftObjectPath GetSoftObjectPath() const { return FSoftObjectPath(FTopLevelAssetPath(PackageName, AssetName)); }
	FSoftObjectPath ToSoftObjectPath() const { return GetSoftObjectPath(); }
	/** "/Script/Engine.StaticMesh /Game/Props/SM_Chair.SM_Chair". */
	FString GetFullName() const;
	/** "/Script/Engine.StaticMesh'/Game/Props/SM_Chair.SM_Chair'". */
	FString GetExportTextName() const;

	/** The asset, loading its package when it is not loaded; null when it cannot be loaded. */
	UObject* GetAsset(const TSet<FName>& LoadTags = TSet<FName>()) const;
	/** The asset if it is loaded (or, with bLoad, loading it). */
	UObject* FastGetAsset(bool bLoad = false) const;
	/** The package if it is loaded. */
	UPackage* GetPackage() const;
	bool IsAssetLoaded() const;
	/** The asset's class if that class is known in memory. */
	UClass* GetClass(EResolveClass ResolveClass = EResolveClass::No) const;
	bool IsInstanceOf(const UClass* BaseClass, EResolveClass ResolveClass = EResolveClass::No) const;

	bool FindTag(FName Tag) const { return TagsAndValues.Contains(Tag); }
	bool GetTagValue(FName Tag, FString& OutValue) const;
	bool GetTagValue(FName Tag, FName& OutValue) const;
	bool GetTagValue(FName Tag, bool& OutValue) const;
	bool GetTagValue(FName Tag, int32& OutValue) const;
	bool GetTagValue(FName Tag, int64& OutValue) const;
	bool GetTagValue(FName Tag, float& OutValue) const;
	bool GetTagValue(FName Tag, double& OutValue) const;
	/** The tag's value, or a default value when the asset has no such tag. */
	template <typename ValueType>
	ValueType GetTagValueRef(FName Tag) const
	{
		ValueType Value{};
		GetTagValue(Tag, Value);
		return Value;
	}

	bool operator==(const FAssetData& Other) const { return PackageName == Other.PackageName && AssetName == Other.AssetName; }
	bool operator!=(const FAssetData& Other) const { return !(*this == Other); }
	bool operator<(const FAssetData& Other) const { return GetObjectPathString() < Other.GetObjectPathString(); }

	friend uint32 GetTypeHash(const FAssetData& Data) { return HashCombine(GetTypeHash(Data.PackageName), GetTypeHash(Data.AssetName)); }
};

COREUOBJECT_API void PrintTo(const FAssetData& Data, std::ostream* Stream);
