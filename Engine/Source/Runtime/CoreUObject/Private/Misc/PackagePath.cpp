// FPackagePath: package names and their files.
#include "Misc/PackagePath.h"

#include "Misc/PackageName.h"
#include "Misc/Paths.h"

bool FPackagePath::TryFromMountedName(const FString& InPackageNameOrFilePath, FPackagePath& OutPackagePath)
{
	OutPackagePath.Empty();
	FString PackageName;
	if (!FPackageName::TryConvertFilenameToLongPackageName(InPackageNameOrFilePath, PackageName) || !FPackageName::IsValidLongPackageName(PackageName))
	{
		return false;
	}
	OutPackagePath.PackageName = PackageName;
	return true;
}

FPackagePath FPackagePath::FromPackageNameChecked(const FString& InPackageName)
{
	FPackagePath Result;
	const bool bConverted = TryFromMountedName(InPackageName, Result);
	check(bConverted);
	return Result;
}

FPackagePath FPackagePath::FromLocalPath(const FString& InFilename)
{
	FPackagePath Result;
	Result.LocalPath = FPaths::ConvertRelativePathToFull(InFilename);
	FString PackageName;
	if (FPackageName::TryConvertFilenameToLongPackageName(Result.LocalPath, PackageName))
	{
		Result.PackageName = PackageName;
	}
	return Result;
}

FString FPackagePath::GetLocalFullPath() const
{
	if (!LocalPath.IsEmpty())
	{
		return LocalPath;
	}
	FString Filename;
	if (!PackageName.IsEmpty() && FPackageName::TryConvertLongPackageNameToFilename(PackageName, Filename, FPackageName::GetAssetPackageExtension()))
	{
		return Filename;
	}
	return FString();
}

FString FPackagePath::GetExtension() const
{
	return LocalPath.IsEmpty() ? FString() : FPaths::GetExtension(LocalPath, true);
}
