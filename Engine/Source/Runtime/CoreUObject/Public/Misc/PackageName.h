// FPackageName: conversions between long package names ("/Game/Folder/Asset"), object paths and files on disk.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

class UPackage;

/**
 * Mount points map a root ("/Game/") to a content folder. "/Game/" is the project's Content folder and
 * "/Engine/" the engine's; every enabled plug-in that can contain content is mounted at "/<PluginName>/"
 * on its Content folder, looked up from the plug-in manager whenever a mount point is needed, so plug-ins
 * discovered later are found without registration. RegisterMountPoint adds further roots.
 * Roots match without regard to case ("/game/Foo" is "/Game/Foo"); file paths match case-sensitively.
 */
class COREUOBJECT_API FPackageName
{
public:
	enum class EErrorCode : uint8
	{
		PackageNameUnknown,
		PackageNameEmptyPath,
		PackageNamePathNotMounted,
		PackageNameSpacesNotAllowed,
		PackageNameContainsInvalidCharacters,
		LongPackageNames_PathTooShort,
		LongPackageNames_PathWithNoStartingSlash,
		LongPackageNames_PathWithTrailingSlash,
		LongPackageNames_PathWithDoubleSlash,
	};

	/** A readable description of an error code. */
	static FString FormatErrorAsString(const FString& InPath, EErrorCode ErrorCode);

	/**
	 * Converts a relative or absolute file or folder path under a content folder to a long package name or path
	 * ("<Project>/Content/Props/Chair.uasset" -> "/Game/Props/Chair"), stripping the extension. A name that
	 * already starts with a mounted root is accepted as it is. Does not check that the file exists.
	 */
	static bool TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName, FString* OutFailureReason = nullptr);
	/** As TryConvertFilenameToLongPackageName; logs an error and returns an empty string when it fails. */
	static FString FilenameToLongPackageName(const FString& InFilename);

	/** "/Game/Props/Chair" -> "<Project>/Content/Props/Chair<InExtension>" (absolute); works on package paths too. */
	static bool TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension = TEXT(""));
	/** As TryConvertLongPackageNameToFilename; logs an error and returns an empty string when it fails. */
	static FString LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension = TEXT(""));

	static const FString& GetAssetPackageExtension();
	static const FString& GetMapPackageExtension();
	static bool IsPackageExtension(const TCHAR* Ext);
	static bool IsAssetPackageExtension(const TCHAR* Ext);
	static bool IsMapPackageExtension(const TCHAR* Ext);
	/** Whether a file name ends in a package extension. */
	static bool IsPackageFilename(const FString& Filename);

	/** The part after the last '/': "/Game/Props/Chair" -> "Chair". */
	static FString GetShortName(const FString& LongName);
	static FString GetShortName(const TCHAR* LongName);
	static FString GetShortName(const FName& LongName);
	static FString GetShortName(const UPackage* Package);
	static FName GetShortFName(const FString& LongName);
	static FName GetShortFName(const FName& LongName);
	static FName GetShortFName(const TCHAR* LongName);
	/** "/Game/Props/Chair" -> "/Game/Props". */
	static FString GetLongPackagePath(const FString& InLongPackageName);
	/** The asset name of a long package name: its short name. */
	static FString GetLongPackageAssetName(const FString& InLongPackageName) { return GetShortName(InLongPackageName); }
	static bool IsShortPackageName(const FString& PossiblyLongName);

	/**
	 * Whether a name is a valid long package name under a mounted root: "/Root/Path/Name", no spaces, no
	 * '.', no characters that files or object paths do not allow. Read-only roots are "/Script/", "/Memory/"
	 * and "/Temp/".
	 */
	static bool IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots = false, EErrorCode* OutReason = nullptr);
	/** "/Game/Asset.Asset" or "/Game/Asset.Asset:Sub", with a valid package name. */
	static bool IsValidObjectPath(const FString& InObjectPath);
	/** Whether the package has a file on disk (.uasset or .umap); OutFilename receives it. */
	static bool DoesPackageExist(const FString& LongPackageName, FString* OutFilename = nullptr, bool InAllowTextFormats = true);

	/** "/Game/A.A:Sub" -> "/Game/A"; a package name is returned unchanged. */
	static FString ObjectPathToPackageName(const FString& InObjectPath);
	/** The leaf object's name: "/Game/A.A:Sub.Inner" -> "Inner", "/Game/A.A" -> "A"; without delimiters, the input. */
	static FString ObjectPathToObjectName(const FString& InObjectPath);
	/** Everything after the package name: "/Game/A.A:Sub" -> "A:Sub"; "" for a package name. */
	static FString ObjectPathToPathWithinPackage(const FString& InObjectPath);

	/** Mounts RootPath ("/Root/") on ContentPath (a folder); a later registration of the same root replaces it. */
	static void RegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static void UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	/** Whether the root ("/Game/" or "/Game") is mounted. */
	static bool MountPointExists(const FString& RootPath);
	/** The mount point of a package or path: "/Game/A/B" -> "Game" (or "/Game/" with slashes); None if unmounted. */
	static FName GetPackageMountPoint(const FString& InPackagePath, bool InWithoutSlashes = true);
	/** The mounted roots ("/Game/", "/Engine/", plug-ins, registered ones). */
	static void QueryRootContentPaths(TArray<FString>& OutRootContentPaths, bool bIncludeReadOnlyRoots = false, bool bWithoutLeadingSlashes = false, bool bWithoutTrailingSlashes = false);
	/** The content folder (absolute, ending in '/') of a root, or empty when it is not mounted. */
	UE_STANDIN_ONLY static FString GetContentPathForRoot(const FString& RootPath);
};
