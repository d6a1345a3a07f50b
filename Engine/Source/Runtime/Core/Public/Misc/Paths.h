// FPaths: the project's and engine's folders, and path string functions (forward slashes, as in the engine).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include <type_traits>

/**
 * Folder functions return absolute paths ending in "/". The project folders come from the project file set
 * by the host with SetProjectFilePath; before that the project folder is the current working folder.
 * The engine folder is "Engine/" beside the folder of the running program's Binaries folder, unless the
 * UE_ENGINE_DIR environment variable names another one.
 * Path comparisons are case-sensitive, as file names are on Linux.
 */
class CORE_API FPaths
{
public:
	// Engine folders
	static FString EngineDir();
	static FString EngineContentDir();
	static FString EngineConfigDir();
	static FString EnginePluginsDir();
	static FString EngineSavedDir();
	static FString EngineIntermediateDir();
	static FString EngineUserDir();
	static FString RootDir();
	static FString LaunchDir();

	// Project folders
	static FString ProjectDir();
	static FString ProjectContentDir();
	static FString ProjectConfigDir();
	static FString ProjectSavedDir();
	static FString ProjectIntermediateDir();
	static FString ProjectPluginsDir();
	static FString ProjectUserDir();
	static FString ProjectLogDir();
	static FString ProjectModsDir();
	static FString ProjectPersistentDownloadDir();
	static FString GameSourceDir();
	static FString SourceConfigDir();
	static FString GeneratedConfigDir();
	static FString AutomationDir();
	static FString AutomationTransientDir();
	static FString ScreenShotDir();
	static FString DiffDir();

	/** The .uproject file (absolute), or empty when none was set. */
	static const FString& GetProjectFilePath();
	static bool IsProjectFilePathSet();
	/** Sets the project file; the project folders derive from its folder. An empty path clears it. */
	static void SetProjectFilePath(const FString& NewGameProjectFilePath);

	// File system queries
	static bool FileExists(const FString& InPath);
	static bool DirectoryExists(const FString& InPath);
	static bool IsDrive(const FString& InPath);
	static bool IsRelative(const FString& InPath);

	// Path strings
	/** The text after the last '.' of the file name ("" when there is none); with the dot when bIncludeDot. */
	static FString GetExtension(const FString& InPath, bool bIncludeDot = false);
	/** The file name with its folders removed: "a/b/c.txt" -> "c.txt". */
	static FString GetCleanFilename(const FString& InPath);
	/** The file name without extension (and without folders when bRemovePath): "a/b/c.txt" -> "c". */
	static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
	/** Everything before the last slash: "a/b/c.txt" -> "a/b". */
	static FString GetPath(const FString& InPath);
	/** The last part of a path, whether or not it ends in a slash: "a/b/" -> "b". */
	static FString GetPathLeaf(const FString& InPath);
	/** Replaces an existing extension; a name without one is returned unchanged. */
	static FString ChangeExtension(const FString& InPath, const FString& InNewExtension);
	/** Replaces the extension or adds one. */
	static FString SetExtension(const FString& InPath, const FString& InNewExtension);
	/** Splits into folder, base name and extension (without the dot). */
	static void Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart);

	/** Backslashes to forward slashes. */
	static void NormalizeFilename(FString& InPath);
	/** NormalizeFilename and removal of a trailing slash (except for a root such as "/" or "C:/"). */
	static void NormalizeDirectoryName(FString& InPath);
	/** Removes "." parts and each ".." with the folder before it; false when ".." climbs above the start. */
	static bool CollapseRelativeDirectories(FString& InPath);
	/** Replaces runs of slashes with one slash. */
	static void RemoveDuplicateSlashes(FString& InPath);
	static FString RemoveDuplicateSlashes(const FString& InPath);
	/** Absolute, normalized and collapsed form of a path (relative ones start from the working folder). */
	static FString ConvertRelativePathToFull(const FString& InPath);
	static FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);
	static FString ConvertRelativePathToFull(FString&& InPath) { return ConvertRelativePathToFull(static_cast<const FString&>(InPath)); }
	/**
	 * Rewrites InPath relative to InRelativeTo. InRelativeTo is a folder when it ends in '/', otherwise a file
	 * whose folder is used. False (InPath unchanged) when there is no relative path between them.
	 */
	static bool MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo);
	/** The stand-in's standard file name: absolute, forward slashes, collapsed. */
	static void MakeStandardFilename(FString& InPath);
	static void MakePlatformFilename(FString& InPath) { NormalizeFilename(InPath); }
	static bool IsSamePath(const FString& PathA, const FString& PathB);
	/** Whether InPath is InDirectory or inside it. */
	static bool IsUnderDirectory(const FString& InPath, const FString& InDirectory);
	/** A file name in Path that does not exist yet: Path/<Prefix><32 hex digits><Extension>. */
	static FString CreateTempFilename(const TCHAR* Path, const TCHAR* Prefix = TEXT(""), const TCHAR* Extension = TEXT(".tmp"));
	/** Characters that may not appear in file names. */
	static const FString& GetInvalidFileSystemChars();
	/** Replaces invalid file name characters (removes them when ReplacementChar is 0). */
	static FString MakeValidFileName(const FString& InString, const TCHAR InReplacementChar = 0);

	/** Joins parts with '/', as FString's operator/ does: Combine(TEXT("a"), TEXT("b"), Name) -> "a/b/<Name>". */
	template <typename... PathTypes>
	static FString Combine(PathTypes&&... InPaths)
	{
		const TCHAR* Parts[] = {ToPathPart(InPaths)...};
		return CombineInternal(Parts, static_cast<int32>(sizeof...(PathTypes)));
	}

private:
	static const TCHAR* ToPathPart(const FString& Path) { return *Path; }
	static const TCHAR* ToPathPart(const TCHAR* Path) { return Path ? Path : TEXT(""); }
	static FString CombineInternal(const TCHAR** Parts, int32 NumParts);
};
