// IAssetRegistry: queries and scans of the assets in package files under the mount points and in memory.
#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/ARFilter.h"
#include "AssetRegistry/AssetData.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/TopLevelAssetPath.h"

class UObject;
class UPackage;

/**
 * The asset registry. It knows the package files found by the scans it was asked to run (it reads only
 * each file's object table) and the assets announced with AssetCreated. A file written after a folder was
 * scanned is not seen until the folder is scanned again with bForceRescan, or the package is saved through
 * UPackage::SavePackage, which updates its entry. Scans run synchronously; asynchronous requests finish
 * before the call returns.
 */
class ASSETREGISTRY_API IAssetRegistry
{
public:
	virtual ~IAssetRegistry() = default;

	/** The registry; it is created on first use. */
	static IAssetRegistry* Get();
	static IAssetRegistry& GetChecked();

	virtual bool HasAssets(const FName PackagePath, const bool bRecursive = false) const = 0;
	virtual bool GetAssetsByPackageName(FName PackageName, TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false,
		bool bSkipARFilteredAssets = true) const = 0;
	virtual bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive = false, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	virtual bool GetAssetsByPaths(TArray<FName> PackagePaths, TArray<FAssetData>& OutAssetData, bool bRecursive = false,
		bool bIncludeOnlyOnDiskAssets = false) const = 0;
	virtual bool GetAssetsByClass(FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses = false) const = 0;
	virtual bool GetAssets(const FARFilter& Filter, TArray<FAssetData>& OutAssetData, bool bSkipARFilteredAssets = true) const = 0;
	/** Calls Callback for each matching asset until it returns false. */
	virtual bool EnumerateAssets(const FARFilter& Filter, TFunctionRef<bool(const FAssetData&)> Callback, bool bSkipARFilteredAssets = true) const = 0;
	virtual FAssetData GetAssetByObjectPath(const FSoftObjectPath& ObjectPath, bool bIncludeOnlyOnDiskAssets = false,
		bool bSkipARFilteredAssets = true) const = 0;
	virtual bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	/** The package paths below InBasePath that hold assets (all levels with bInRecurse). */
	virtual void GetSubPaths(const FString& InBasePath, TArray<FString>& OutPathList, bool bInRecurse) const = 0;

	/** Scans every mount point. */
	virtual void SearchAllAssets(bool bSynchronousSearch) = 0;
	/**
	 * Scans package paths ("/Game/Props") or folders on disk. A path that was scanned before is skipped unless
	 * bForceRescan, which drops the entries of files that are gone and adds the new ones.
	 */
	virtual void ScanPathsSynchronous(const TArray<FString>& InPaths, bool bForceRescan = false, bool bIgnoreDenyListScanFilters = false) = 0;
	/** Scans package files, given as file names or long package names. */
	virtual void ScanFilesSynchronous(const TArray<FString>& InFilePaths, bool bForceRescan = false) = 0;
	virtual void WaitForCompletion() = 0;
	virtual bool IsLoadingAssets() const = 0;
	virtual bool IsSearchAllAssets() const = 0;

	/** Announces an asset created in memory (not saved yet). */
	virtual void AssetCreated(UObject* NewAsset) = 0;
	/** Forgets an asset that was deleted. */
	virtual void AssetDeleted(UObject* DeletedAsset) = 0;
	virtual void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath) = 0;
	/** Forgets the assets of a deleted package. */
	virtual void PackageDeleted(UPackage* DeletedPackage) = 0;

	DECLARE_TS_MULTICAST_DELEGATE_OneParam(FAssetAddedEvent, const FAssetData&);
	virtual FAssetAddedEvent& OnAssetAdded() = 0;
	DECLARE_TS_MULTICAST_DELEGATE_OneParam(FAssetRemovedEvent, const FAssetData&);
	virtual FAssetRemovedEvent& OnAssetRemoved() = 0;
	DECLARE_TS_MULTICAST_DELEGATE_TwoParams(FAssetRenamedEvent, const FAssetData&, const FString&);
	virtual FAssetRenamedEvent& OnAssetRenamed() = 0;
	DECLARE_TS_MULTICAST_DELEGATE_OneParam(FAssetUpdatedEvent, const FAssetData&);
	virtual FAssetUpdatedEvent& OnAssetUpdated() = 0;
	DECLARE_TS_MULTICAST_DELEGATE_OneParam(FInMemoryAssetCreatedEvent, UObject*);
	virtual FInMemoryAssetCreatedEvent& OnInMemoryAssetCreated() = 0;
	DECLARE_TS_MULTICAST_DELEGATE_OneParam(FInMemoryAssetDeletedEvent, UObject*);
	virtual FInMemoryAssetDeletedEvent& OnInMemoryAssetDeleted() = 0;
	/** Broadcast when the first full search (SearchAllAssets) has finished. */
	DECLARE_TS_MULTICAST_DELEGATE(FFilesLoadedEvent);
	virtual FFilesLoadedEvent& OnFilesLoaded() = 0;
};

namespace UE::AssetRegistry
{
	/** Whether an asset matches a filter (the rules FARFilter describes). */
	UE_STANDIN_ONLY ASSETREGISTRY_API bool MatchesFilter(const FAssetData& AssetData, const FARFilter& Filter);
}
