// FSoftObjectPath: a path to an object that may not be loaded, "/Game/Pkg.Asset" or "/Game/Pkg.Asset:Sub".
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"
#include "UObject/TopLevelAssetPath.h"
#include <cstddef>

class UObject;

struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(std::nullptr_t) {}
	FSoftObjectPath(const FString& Path) { SetPath(Path); }
	FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path ? Path : TEXT(""))); }
	FSoftObjectPath(const FTopLevelAssetPath& InAssetPath, const FString& InSubPathString = FString()) { SetPath(InAssetPath, InSubPathString); }
	FSoftObjectPath(FName InPackageName, FName InAssetName, const FString& InSubPathString)
		: FSoftObjectPath(FTopLevelAssetPath(InPackageName, InAssetName), InSubPathString)
	{
	}
	FSoftObjectPath(const UObject* InObject);

	/**
	 * Sets the path from text: "/Game/Pkg.Asset", "/Game/Pkg.Asset:Sub.Inner", a package name, or the
	 * engine's export form "Class'/Game/Pkg.Asset'". Anything else gives a null path.
	 */
	void SetPath(const FString& Path);
	void SetPath(const FTopLevelAssetPath& InAssetPath, const FString& InSubPathString = FString());
	void Reset() { AssetPath.Reset(); SubPathString.Empty(); }

	FString ToString() const;
	void ToString(FString& OutString) const { OutString = ToString(); }
	void AppendString(FString& OutString) const { OutString += ToString(); }

	const FTopLevelAssetPath& GetAssetPath() const { return AssetPath; }
	FString GetAssetPathString() const { return AssetPath.ToString(); }
	FSoftObjectPath GetWithoutSubPath() const { return FSoftObjectPath(AssetPath); }
	const FString& GetSubPathString() const { return SubPathString; }
	FString GetLongPackageName() const { return AssetPath.GetPackageName().ToString(); }
	FName GetLongPackageFName() const { return AssetPath.GetPackageName(); }
	FString GetAssetName() const { return AssetPath.GetAssetName().ToString(); }
	FName GetAssetFName() const { return AssetPath.GetAssetName(); }

	bool IsValid() const { return AssetPath.IsValid(); }
	bool IsNull() const { return AssetPath.IsNull(); }
	/** A top-level asset: package and asset name, no sub-object path. */
	bool IsAsset() const { return !AssetPath.GetAssetName().IsNone() && SubPathString.IsEmpty(); }
	bool IsSubobject() const { return !AssetPath.GetAssetName().IsNone() && !SubPathString.IsEmpty(); }

	/** The object if it is loaded, without loading anything. */
	UObject* ResolveObject() const;
	/** The object, loading its package when needed; null when it cannot be found. */
	UObject* TryLoad() const;

	bool operator==(const FSoftObjectPath& Other) const
	{
		return AssetPath == Other.AssetPath && SubPathString.Equals(Other.SubPathString, ESearchCase::IgnoreCase);
	}
	bool operator!=(const FSoftObjectPath& Other) const { return !(*this == Other); }
	bool operator<(const FSoftObjectPath& Other) const { return ToString() < Other.ToString(); }

	friend uint32 GetTypeHash(const FSoftObjectPath& Path)
	{
		return HashCombine(GetTypeHash(Path.AssetPath), GetTypeHash(Path.SubPathString));
	}

private:
	FTopLevelAssetPath AssetPath;
	FString SubPathString;
};

inline FString LexToString(const FSoftObjectPath& Path) { return Path.ToString(); }
COREUOBJECT_API void PrintTo(const FSoftObjectPath& Path, std::ostream* Stream);
