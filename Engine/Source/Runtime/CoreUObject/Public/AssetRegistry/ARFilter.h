// FARFilter: the criteria of an asset registry query.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Set.h"
#include "UObject/NameTypes.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/TopLevelAssetPath.h"

/**
 * An asset matches when it matches every non-empty list: one of the package names, one of the package
 * paths (or a folder below one, with bRecursivePaths), one of the object paths, one of the classes (or a
 * subclass, with bRecursiveClasses, minus RecursiveClassPathsExclusionSet). An empty filter matches all.
 */
struct FARFilter
{
	TArray<FName> PackageNames;
	TArray<FName> PackagePaths;
	TArray<FSoftObjectPath> SoftObjectPaths;
	/** Object paths as names ("/Game/Pkg.Asset"); the older spelling of SoftObjectPaths. */
	TArray<FName> ObjectPaths;
	TArray<FTopLevelAssetPath> ClassPaths;
	TSet<FTopLevelAssetPath> RecursiveClassPathsExclusionSet;
	bool bRecursivePaths = false;
	bool bRecursiveClasses = false;
	bool bIncludeOnlyOnDiskAssets = false;
	uint32 WithoutPackageFlags = 0;
	uint32 WithPackageFlags = 0;

	void Append(const FARFilter& Other)
	{
		PackageNames.Append(Other.PackageNames);
		PackagePaths.Append(Other.PackagePaths);
		SoftObjectPaths.Append(Other.SoftObjectPaths);
		ObjectPaths.Append(Other.ObjectPaths);
		ClassPaths.Append(Other.ClassPaths);
		for (const FTopLevelAssetPath& Path : Other.RecursiveClassPathsExclusionSet)
		{
			RecursiveClassPathsExclusionSet.Add(Path);
		}
		bRecursivePaths |= Other.bRecursivePaths;
		bRecursiveClasses |= Other.bRecursiveClasses;
		bIncludeOnlyOnDiskAssets |= Other.bIncludeOnlyOnDiskAssets;
		WithoutPackageFlags |= Other.WithoutPackageFlags;
		WithPackageFlags |= Other.WithPackageFlags;
	}

	bool IsEmpty() const
	{
		return PackageNames.Num() == 0 && PackagePaths.Num() == 0 && SoftObjectPaths.Num() == 0 && ObjectPaths.Num() == 0
			&& ClassPaths.Num() == 0 && WithoutPackageFlags == 0 && WithPackageFlags == 0;
	}

	bool IsRecursive() const { return bRecursivePaths || bRecursiveClasses; }

	void Clear() { *this = FARFilter(); }
};
