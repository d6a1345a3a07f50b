// IContentBrowserSingleton: syncing and focusing the Content Browser; headless, every request is recorded.
#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
// The Content Browser's data subsystem is an editor subsystem: a module that includes this header needs the editor
// module's public dependencies on its include path (UnrealEd in its Build.cs), as with the engine's header.
#include "EditorSubsystem.h"

/** One request made of the Content Browser, as recorded. */
struct FContentBrowserRequest
{
	enum class EKind : uint8
	{
		SyncToAssets,
		SyncToFolders,
		FocusPrimary,
	};

	EKind Kind = EKind::SyncToAssets;
	/** The assets asked for (SyncToAssets). */
	TArray<FAssetData> Assets;
	/** The folders asked for (SyncToFolders). */
	TArray<FString> Folders;
	bool bAllowLockedBrowsers = false;
	bool bFocusContentBrowser = false;
	FName InstanceName;
	bool bNewSpawnBrowser = false;
	/** FocusPrimary: whether the search field was to be focused. */
	bool bFocusSearch = false;
};

class IContentBrowserSingleton
{
public:
	virtual ~IContentBrowserSingleton() = default;

	/** Selects the assets in a Content Browser, showing their folders. */
	virtual void SyncBrowserToAssets(const TArray<FAssetData>& AssetDataList, bool bAllowLockedBrowsers = false, bool bFocusContentBrowser = true,
		const FName& InstanceName = FName(), bool bNewSpawnBrowser = false) = 0;
	/** Selects the objects' assets in a Content Browser. */
	virtual void SyncBrowserToAssets(const TArray<UObject*>& AssetList, bool bAllowLockedBrowsers = false, bool bFocusContentBrowser = true,
		const FName& InstanceName = FName(), bool bNewSpawnBrowser = false) = 0;
	/** Shows the folders (long package paths such as "/Game/Z9VELTA") in a Content Browser. */
	virtual void SyncBrowserToFolders(const TArray<FString>& FolderList, bool bAllowLockedBrowsers = false, bool bFocusContentBrowser = true,
		const FName& InstanceName = FName(), bool bNewSpawnBrowser = false) = 0;
	/** Brings the primary Content Browser forward. */
	virtual void FocusPrimaryContentBrowser(bool bFocusSearch) = 0;
	/** The assets selected in the primary Content Browser. */
	virtual void GetSelectedAssets(TArray<FAssetData>& SelectedAssets) = 0;
	/** The folders selected in the primary Content Browser. */
	virtual void GetSelectedFolders(TArray<FString>& SelectedFolders) = 0;
};
