// UPackage: the outermost object of a group of objects ("/Script/Module" for classes, "/Game/..." for assets).
#pragma once

#include "CoreMinimal.h"
#include "Misc/DateTime.h"
#include "Misc/OutputDeviceError.h"
#include "Misc/PackagePath.h"
#include "UObject/Object.h"

class FLinkerNull;
class FObjectPostSaveContext;
class ITargetPlatform;
class UMetaData;
struct FSavePackageArgs;

/** How a save went. */
enum class ESavePackageResult
{
	Success,
	Canceled,
	Error,
	MissingFile,
	ReplaceCompletely,
	ContainsEditorOnlyData,
	ReferencedOnlyByEditorOnlyData,
	DifferentContent,
	GenerateStub,
	Timeout,
};

struct FSavePackageResultStruct
{
	ESavePackageResult Result = ESavePackageResult::Error;
	/** Size of the written file in bytes. */
	int64 TotalFileSize = 0;

	FSavePackageResultStruct() = default;
	FSavePackageResultStruct(ESavePackageResult InResult) : Result(InResult) {}
	FSavePackageResultStruct(ESavePackageResult InResult, int64 InTotalFileSize) : Result(InResult), TotalFileSize(InTotalFileSize) {}

	bool IsSuccessful() const { return Result == ESavePackageResult::Success; }
	bool operator==(const FSavePackageResultStruct& Other) const { return Result == Other.Result; }
	bool operator!=(const FSavePackageResultStruct& Other) const { return Result != Other.Result; }
	bool operator==(ESavePackageResult Other) const { return Result == Other; }
	bool operator!=(ESavePackageResult Other) const { return Result != Other; }
};

class COREUOBJECT_API UPackage : public UObject
{
public:
	typedef UObject Super;
	typedef UPackage ThisClass;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }
	static void __DefaultConstructor(const FObjectInitializer& X);

	UPackage() = default;

	/** Dirty packages have changes that are not saved. */
	void SetDirtyFlag(bool bInIsDirty) { bDirty = bInIsDirty; }
	bool IsDirty() const { return bDirty; }

	/** Package flags (PKG_*); the stand-in keeps them for the asset system. */
	uint32 GetPackageFlags() const { return PackageFlags; }
	void SetPackageFlags(uint32 NewFlags) { PackageFlags |= NewFlags; }
	void ClearPackageFlags(uint32 NewFlags) { PackageFlags &= ~NewFlags; }
	bool HasAnyPackageFlags(uint32 FlagsToCheck) const { return (PackageFlags & FlagsToCheck) != 0; }

	/** The package's file on disk, when it was loaded from or saved to one. */
	const FPackagePath& GetLoadedPath() const { return LoadedPath; }
	void SetLoadedPath(const FPackagePath& InPath) { LoadedPath = InPath; }

	bool IsFullyLoaded() const { return true; }
	void FullyLoad() {}

	/** The package's metadata, created on first use. */
	UMetaData* GetMetaData();

	/**
	 * Writes the package to Filename in the package text format (PACKAGE_FORMAT.md): every object of the
	 * package that is not transient, and its metadata. The file is replaced only when the whole package was
	 * written, so a failed save leaves the previous file as it was. InAsset, when given, must be in InOuter.
	 */
	static FSavePackageResultStruct Save(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs);
	/** As Save; true when the package was written. */
	static bool SavePackage(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs);

	UE_DEPRECATED(5.0, "Pack the arguments into FSavePackageArgs and call the overload that takes FSavePackageArgs.")
	static bool SavePackage(UPackage* InOuter, UObject* Base, EObjectFlags TopLevelFlags, const TCHAR* Filename, FOutputDevice* Error = GError,
		FLinkerNull* Conform = nullptr, bool bForceByteSwapping = false, bool bWarnOfLongFilename = true, uint32 SaveFlags = SAVE_None,
		const ITargetPlatform* TargetPlatform = nullptr, const FDateTime& FinalTimeStamp = FDateTime::MinValue(), bool bSlowTask = true);

	/** Broadcast after each successful save, with the file name and the package. */
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnPackageSavedWithContext, const FString&, UPackage*, FObjectPostSaveContext);
	static FOnPackageSavedWithContext PackageSavedWithContextEvent;

private:
	bool bDirty = false;
	uint32 PackageFlags = 0;
	FPackagePath LoadedPath;
};

enum EPackageFlags : uint32
{
	PKG_None = 0x00000000,
	PKG_NewlyCreated = 0x00000001,
	PKG_ClientOptional = 0x00000002,
	PKG_ServerSideOnly = 0x00000004,
	PKG_CompiledIn = 0x00000010,
	PKG_ContainsMap = 0x00020000,
	PKG_PlayInEditor = 0x00100000,
	PKG_ContainsScript = 0x00200000,
	PKG_EditorOnly = 0x00000040,
};
