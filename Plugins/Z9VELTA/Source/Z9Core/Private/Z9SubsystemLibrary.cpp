// Library operations of the core subsystem and adding an installed product to the project.
#include "Z9Subsystem.h"

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Containers/Ticker.h"
#include "ContentBrowserModule.h"
#include "Dom/JsonObject.h"
#include "HAL/FileManager.h"
#include "IContentBrowserSingleton.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "Z9Core.h"
#include "Z9CorePaths.h"
#include "Z9PakImport.h"

namespace
{
	// Compared with a saved file's AssetType without regard to case.
	const TCHAR* const FinishCollectionAssetType = TEXT("finish_collection");

	const FZ9SavedFile* FindSavedFile(const FZ9FileRegistry& Registry, const FString& ProductID)
	{
		// FString's == ignores case, so an entry saved as "abc" is found for "ABC". The first
		// match is returned, or null when there is none.
		return Registry.Files.FindByPredicate([&ProductID](const FZ9SavedFile& File) { return File.ProductID == ProductID; });
	}

	/**
	 * The identifier that names the product's cache file: the library's own spelling when the library knows the
	 * product (identifiers compare without regard to case; on a case-sensitive file system only that spelling
	 * names the file the download wrote), else the identifier as given.
	 */
	FString CacheFileIdentifier(const FZ9FileRegistry& Registry, const FString& ProductID)
	{
		const FZ9SavedFile* SavedFile = FindSavedFile(Registry, ProductID);
		return SavedFile ? SavedFile->ProductID : ProductID;
	}

	bool DeleteCacheFile(const FString& Path)
	{
		// Returns false when the file cannot be removed, for example while another process holds
		// it open; read-only files are not forced.
		return IFileManager::Get().Delete(*Path, false, false, false);
	}
}

// bUnused is ignored. Each call appends an entry without checking for one with the same product,
// then saves and notifies.
void UZ9Subsystem::RegisterLibraryFile(const TSharedPtr<FJsonObject>& FileObject, const bool& bUnused)
{
	Z9FileRegistry.Files.Add(FZ9SavedFile(FileObject));
	SaveFileRegistry();
	OnLibraryUpdated.Broadcast();
}

void UZ9Subsystem::RegisterLibraryProduct(const FZ9InstalledProduct& InstalledProduct)
{
	// Appended as given, without a duplicate check; saved and broadcast as for files.
	Z9FileRegistry.InstalledProducts.Add(InstalledProduct);
	SaveFileRegistry();
	OnLibraryUpdated.Broadcast();
}

void UZ9Subsystem::RemoveProductFromLibrary(FString ProductID)
{
	FString CachePath;
	// Distinguishes a missing cache file from one that cannot be deleted, so that each case gets
	// its own message.
	if (!FZ9CorePaths::GetCacheFilePath(CacheFileIdentifier(Z9FileRegistry, ProductID), CachePath) || !IFileManager::Get().FileExists(*CachePath))
	{
		ShowZ9Notification(TEXT("Unable to remove product. Product not on the disk!"));
		return;
	}
	if (!DeleteCacheFile(CachePath))
	{
		ShowZ9Notification(TEXT("Unable to remove product. In use?"));
		return;
	}
	// Entries are dropped only after the cache file is gone. The case-insensitive == removes every
	// entry for this product, whatever its spelling.
	Z9FileRegistry.Files.RemoveAll([&ProductID](const FZ9SavedFile& File) { return File.ProductID == ProductID; });
	SaveFileRegistry();
	OnLibraryUpdated.Broadcast();
}

void UZ9Subsystem::ClearLibrary()
{
	for (const FZ9SavedFile& File : Z9FileRegistry.Files)
	{
		FString CachePath;
		// Uses each entry's own spelling. A deletion that fails is not reported, and the entry is
		// cleared anyway.
		if (FZ9CorePaths::GetCacheFilePath(File.ProductID, CachePath) && IFileManager::Get().FileExists(*CachePath))
		{
			DeleteCacheFile(CachePath);
		}
	}
	Z9FileRegistry.Files.Empty();
	// Unlike RemoveProductFromLibrary, this also empties InstalledProducts.
	Z9FileRegistry.InstalledProducts.Empty();
	SaveFileRegistry();
	OnLibraryUpdated.Broadcast();
}

void UZ9Subsystem::AddInstalledProductToProject(FString ProductID)
{
	FString CachePath;
	// Requires a saved-file entry. Whether the cache file exists is not checked here; extraction
	// reports that through Error.
	if (!FindSavedFile(Z9FileRegistry, ProductID) || !FZ9CorePaths::GetCacheFilePath(CacheFileIdentifier(Z9FileRegistry, ProductID), CachePath))
	{
		ShowZ9Notification(TEXT("Unable to Add Product to Project. It's not installed."));
		return;
	}

	TArray<FString> ExtractedFiles;
	FString Error;
	if (!FZ9PakImport::ExtractZ9PakToContent(CachePath, &ExtractedFiles, &Error, ProductID))
	{
		ShowZ9Notification(Error);
		return;
	}

	const FZ9SavedFile* SavedFile = FindSavedFile(Z9FileRegistry, ProductID);
	// Looked up again after extraction; a missing entry counts as a plain product.
	const FString AssetType = SavedFile ? SavedFile->AssetType : FString(TEXT("product"));
	const bool bIsFinishCollection = AssetType.Equals(FinishCollectionAssetType, ESearchCase::IgnoreCase);
	ShowZ9Notification(bIsFinishCollection ? TEXT("Finish Collection added to project") : TEXT("Product added to project"));
	NavigateContentBrowserToExtractedAssets(ExtractedFiles, bIsFinishCollection);
}

void UZ9Subsystem::NavigateContentBrowserToExtractedAssets(const TArray<FString>& ExtractedFiles, bool bIsFinishCollection)
{
	if (ExtractedFiles.Num() == 0)
	{
		return;
	}
	// Both modules are loaded on demand; a missing module is fatal through the checked load.
	FContentBrowserModule& ContentBrowserModule = FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser"));
	IAssetRegistry& AssetRegistry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();

	// Only .uasset files lead to assets; maps and other extracted files are skipped.
	auto IsPackageFile = [](const FString& File) { return File.EndsWith(TEXT(".uasset"), ESearchCase::IgnoreCase); };

	// The set removes duplicate folders: three packages in the same folder lead to a single scan
	// path.
	TSet<FString> Folders;
	for (const FString& File : ExtractedFiles)
	{
		FString PackageName;
		if (IsPackageFile(File) && FPackageName::TryConvertFilenameToLongPackageName(File, PackageName))
		{
			Folders.Add(FPackageName::GetLongPackagePath(PackageName));
		}
	}
	if (Folders.Num() > 0)
	{
		UE_LOG(LogZ9VELTA, Log, TEXT("Scanning %d folders for Asset Registry"), Folders.Num());
		// The scan runs synchronously, so the registry knows the new packages before
		// GetAssetsByPackageName below.
		AssetRegistry.ScanPathsSynchronous(Folders.Array(), false);
	}

	FString FolderPath;
	TArray<FAssetData> AssetsToSelect;
	FAssetData FirstMesh;
	bool bHasFirstMesh = false;
	for (const FString& File : ExtractedFiles)
	{
		FString PackageName;
		if (!IsPackageFile(File) || !FPackageName::TryConvertFilenameToLongPackageName(File, PackageName))
		{
			continue;
		}
		if (FolderPath.IsEmpty())
		{
			// The folder of the first package is kept as the last fallback target.
			FolderPath = FPackageName::GetLongPackagePath(PackageName);
		}
		TArray<FAssetData> PackageAssets;
		AssetRegistry.GetAssetsByPackageName(FName(*PackageName), PackageAssets, false, true);
		AssetsToSelect.Append(PackageAssets);
		// Finish collections never pick a single mesh; they select every asset.
		if (!bIsFinishCollection && !bHasFirstMesh)
		{
			for (const FAssetData& Asset : PackageAssets)
			{
				// Matches the class name "StaticMesh" only, so other mesh classes are not taken as
				// the first mesh.
				if (Asset.AssetClassPath.GetAssetName() == FName(TEXT("StaticMesh")))
				{
					FirstMesh = Asset;
					bHasFirstMesh = true;
					break;
				}
			}
		}
	}

	UE_LOG(LogZ9VELTA, Log, TEXT("NavigateContentBrowser: Found %d assets to sync, FirstMesh valid: %s, FolderPath: %s"),
		AssetsToSelect.Num(), bHasFirstMesh ? TEXT("YES") : TEXT("NO"), *FolderPath);

	IContentBrowserSingleton& ContentBrowser = ContentBrowserModule.Get();
	// The browser is focused now, but syncing waits for the ticker below.
	ContentBrowser.FocusPrimaryContentBrowser(false);

	// Deferred so that the editor takes the new assets in first; the delegate holds copies, nothing of this object.
	FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateLambda(
		[FirstMesh, bHasFirstMesh, AssetsToSelect, FolderPath, bIsFinishCollection](float DeltaTime)
		{
			// The module is fetched again here because this runs 0.15 seconds later. The order of
			// preference is the first mesh, then all assets, then the folder.
			IContentBrowserSingleton& Browser = FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser")).Get();
			if (!bIsFinishCollection && bHasFirstMesh)
			{
				Browser.SyncBrowserToAssets(TArray<FAssetData>{FirstMesh}, false, true, FName(), false);
				UE_LOG(LogZ9VELTA, Log, TEXT("Content Browser navigated to StaticMesh: %s"), *FirstMesh.PackageName.ToString());
			}
			else if (AssetsToSelect.Num() > 0)
			{
				Browser.SyncBrowserToAssets(AssetsToSelect, false, true, FName(), false);
				UE_LOG(LogZ9VELTA, Log, TEXT("Content Browser synced to %d assets"), AssetsToSelect.Num());
			}
			else if (!FolderPath.IsEmpty())
			{
				Browser.SyncBrowserToFolders(TArray<FString>{FolderPath}, false, true, FName(), false);
				UE_LOG(LogZ9VELTA, Log, TEXT("Content Browser navigated to folder (fallback): %s"), *FolderPath);
			}
			else
			{
				UE_LOG(LogZ9VELTA, Warning, TEXT("NavigateContentBrowser: No assets or folder found to navigate to!"));
			}
			// Returning false removes the ticker, so the sync runs only once.
			return false;
		}), 0.15f);
}
