// FTopLevelAssetPath: the path of a top-level asset or class, "/Path/To/Package.AssetName", as two names.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"
#include <cstddef>

class UObject;

struct COREUOBJECT_API FTopLevelAssetPath
{
	FTopLevelAssetPath() = default;
	FTopLevelAssetPath(std::nullptr_t) {}
	/** From components; an asset name of None refers to the package itself. */
	FTopLevelAssetPath(FName InPackageName, FName InAssetName) { TrySetPath(InPackageName, InAssetName); }
	/** From "/Path/To/Package.AssetName" (or a package name); an invalid path gives an empty one. */
	FTopLevelAssetPath(const FString& Path) { TrySetPath(Path); }
	FTopLevelAssetPath(const TCHAR* Path) { TrySetPath(FString(Path ? Path : TEXT(""))); }
	/** From a package or an object directly inside a package; any other object gives an empty path. */
	FTopLevelAssetPath(const UObject* InObject) { TrySetPath(InObject); }

	bool TrySetPath(FName InPackageName, FName InAssetName);
	bool TrySetPath(const FString& Path);
	bool TrySetPath(const TCHAR* Path) { return TrySetPath(FString(Path ? Path : TEXT(""))); }
	bool TrySetPath(const UObject* InObject);

	FName GetPackageName() const { return PackageName; }
	FName GetAssetName() const { return AssetName; }

	/** "/Path/To/Package.AssetName", or the package name when the asset name is None; "" when null. */
	FString ToString() const;
	void ToString(FString& OutString) const { OutString = ToString(); }
	void AppendString(FString& OutString) const { OutString += ToString(); }
	FName ToFName() const { return FName(*ToString()); }

	bool IsValid() const { return !PackageName.IsNone(); }
	bool IsNull() const { return PackageName.IsNone(); }
	void Reset() { PackageName = FName(); AssetName = FName(); }

	bool operator==(const FTopLevelAssetPath& Other) const { return PackageName == Other.PackageName && AssetName == Other.AssetName; }
	bool operator!=(const FTopLevelAssetPath& Other) const { return !(*this == Other); }
	/** Lexical order, ignoring case. */
	int32 Compare(const FTopLevelAssetPath& Other) const;
	bool operator<(const FTopLevelAssetPath& Other) const { return Compare(Other) < 0; }

	friend uint32 GetTypeHash(const FTopLevelAssetPath& Path)
	{
		return HashCombine(GetTypeHash(Path.PackageName), GetTypeHash(Path.AssetName));
	}

private:
	FName PackageName;
	FName AssetName;
};

inline FString LexToString(const FTopLevelAssetPath& Path) { return Path.ToString(); }
COREUOBJECT_API void PrintTo(const FTopLevelAssetPath& Path, std::ostream* Stream);
