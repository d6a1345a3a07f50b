// FPackagePath: where a package lives, as a long package name and, when known, its file on disk.
#pragma once

#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

/** A package's name ("/Game/Props/SM_Chair") together with its local file, when it has one. */
class COREUOBJECT_API FPackagePath
{
public:
	FPackagePath() = default;

	/** From a long package name; false (and an empty path) when the name is not under a mount point. */
	static bool TryFromMountedName(const FString& InPackageNameOrFilePath, FPackagePath& OutPackagePath);
	/** From a file under a content folder; the package name is derived from it. */
	static bool TryFromPackageName(const FString& InPackageName, FPackagePath& OutPackagePath) { return TryFromMountedName(InPackageName, OutPackagePath); }
	static FPackagePath FromPackageNameChecked(const FString& InPackageName);
	static FPackagePath FromLocalPath(const FString& InFilename);

	bool IsEmpty() const { return PackageName.IsEmpty() && LocalPath.IsEmpty(); }
	bool IsMountedPath() const { return !PackageName.IsEmpty(); }
	void Empty() { PackageName.Empty(); LocalPath.Empty(); }

	FString GetPackageName() const { return PackageName; }
	FName GetPackageFName() const { return FName(*PackageName); }
	/** The absolute file name (with its extension) when known, else the file the package name maps to (".uasset"). */
	FString GetLocalFullPath() const;
	/** The extension of the local file, e.g. ".uasset"; empty when there is no file. */
	FString GetExtension() const;
	FString GetDebugName() const { return !PackageName.IsEmpty() ? PackageName : LocalPath; }

	bool operator==(const FPackagePath& Other) const { return PackageName == Other.PackageName && LocalPath == Other.LocalPath; }
	bool operator!=(const FPackagePath& Other) const { return !(*this == Other); }

private:
	FString PackageName;
	FString LocalPath;
};
