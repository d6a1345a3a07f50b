// The text form of a package file (.uasset/.umap): parsing and writing, independent of loaded objects.
// The format is described in Engine/Source/Runtime/CoreUObject/PACKAGE_FORMAT.md.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

/** One reflected property of an object, in the engine's text form. */
struct FPackageFileProperty
{
	FString Name;
	FString Value;
};

/** One object stored in a package: its name, class, outer (relative to the package) and flags. */
struct COREUOBJECT_API FPackageFileObject
{
	FString Name;
	/** Class path, e.g. "/Script/Engine.StaticMesh". */
	FString ClassPath;
	/** Path of the outer inside the package: empty for the package itself, else another object's relative path. */
	FString OuterPath;
	/** Object flag names joined with '|', e.g. "Public|Standalone". */
	FString Flags;
	TArray<FPackageFileProperty> Properties;

	/** Path inside the package: "Asset" for a top-level object, "Asset:Sub" and "Asset:Sub.Inner" below it. */
	FString GetRelativePath() const;
	bool IsTopLevel() const { return OuterPath.IsEmpty(); }
};

/** A package metadata entry: an object (empty for the package root), a key and a value. */
struct FPackageFileMetaData
{
	FString ObjectPath;
	FString Key;
	FString Value;
};

/** An asset registry tag of a top-level object. */
struct FPackageFileTag
{
	FString ObjectName;
	FString Key;
	FString Value;
};

/** Everything a package file holds. */
struct UE_STANDIN_ONLY FPackageFileContents
{
	int32 Version = 0;
	/** The long name the package had when it was saved (may be empty); references into the package use it. */
	FString PackageName;
	/** Objects of other packages that this package references, as object paths. */
	TArray<FString> Imports;
	/** Objects in the package; an object's outer always precedes it. */
	TArray<FPackageFileObject> Objects;
	TArray<FPackageFileTag> Tags;
	TArray<FPackageFileMetaData> MetaData;
};

/** Reads and writes the package text form. Reading never crashes on bad input: it fails with a message instead. */
class UE_STANDIN_ONLY COREUOBJECT_API FPackageFile
{
public:
	/** The first word of every package file. */
	static const ANSICHAR* GetMagic() { return "Z9UASSET"; }
	/** The version this build writes, and the only one it reads. */
	static constexpr int32 CurrentVersion = 1;

	/**
	 * Parses the UTF-8 bytes of a package file. With bSummaryOnly, property values are checked for syntax but
	 * not kept (what the asset registry needs). On failure OutError says why, with the line number.
	 */
	static bool Parse(const uint8* Data, int64 Size, FPackageFileContents& OutContents, FString& OutError, bool bSummaryOnly = false);

	/** Reads and parses a file; a missing or unreadable file fails like a malformed one. */
	static bool ReadFromFile(const FString& Filename, FPackageFileContents& OutContents, FString& OutError, bool bSummaryOnly = false);

	/** Writes the text form (UTF-8). The contents must satisfy the rules Parse checks. */
	static void Write(const FPackageFileContents& Contents, TArray<uint8>& OutBytes);

	/** True for an object name that can be stored: non-empty, without path separators, quotes or control characters. */
	static bool IsValidObjectName(const FString& Name);

	/** The flag names a package file may hold. */
	static bool IsKnownFlagName(const FString& Name);
};
