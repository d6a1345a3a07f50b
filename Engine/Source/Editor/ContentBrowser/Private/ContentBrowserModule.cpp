// The headless Content Browser: records requests, keeps a selection and a current folder, raises its events.
#include "ContentBrowserModule.h"

#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "IContentBrowserSingleton.h"

DEFINE_LOG_CATEGORY_STATIC(LogContentBrowser, Log, All);

// Records every sync and focus request in Requests, keeps the last synced assets and folders as
// the selection, and tracks one current folder so that OnAssetPathChanged fires only when that
// folder changes. It holds a reference to the module, which owns it through Singleton and so
// outlives it.
class FContentBrowserSingletonHeadless : public IContentBrowserSingleton
{
public:
	explicit FContentBrowserSingletonHeadless(FContentBrowserModule& InModule) : Module(InModule) {}

	virtual void SyncBrowserToAssets(const TArray<FAssetData>& AssetDataList, bool bAllowLockedBrowsers, bool bFocusContentBrowser,
		const FName& InstanceName, bool bNewSpawnBrowser) override
	{
		// The request is added to Requests before ShowFolder and the selection event run, so a
		// handler that reads GetRequestsForTesting already sees it.
		FContentBrowserRequest Request = MakeRequest(FContentBrowserRequest::EKind::SyncToAssets, bAllowLockedBrowsers, bFocusContentBrowser, InstanceName, bNewSpawnBrowser);
		Request.Assets = AssetDataList;
		UE_LOG(LogContentBrowser, Display, TEXT("Sync to %d assets"), AssetDataList.Num());
		Requests.Add(Request);
		// The synced list replaces the selection even when it is empty. Only the first asset's
		// package path is shown: assets in /Game/A and /Game/B make /Game/A current.
		SelectedAssets = AssetDataList;
		if (AssetDataList.Num() > 0)
		{
			ShowFolder(AssetDataList[0].PackagePath.ToString());
		}
		// Fires on every asset sync, including an empty one or one that leaves the selection as it
		// was, and always reports the primary browser.
		Module.OnAssetSelectionChanged.Broadcast(SelectedAssets, true);
	}

	// Null objects are skipped before forwarding. A list of three objects with one null records a
	// single SyncToAssets request holding two assets.
	virtual void SyncBrowserToAssets(const TArray<UObject*>& AssetList, bool bAllowLockedBrowsers, bool bFocusContentBrowser,
		const FName& InstanceName, bool bNewSpawnBrowser) override
	{
		TArray<FAssetData> Assets;
		for (UObject* Asset : AssetList)
		{
			if (Asset)
			{
				Assets.Add(FAssetData(Asset));
			}
		}
		SyncBrowserToAssets(Assets, bAllowLockedBrowsers, bFocusContentBrowser, InstanceName, bNewSpawnBrowser);
	}

	virtual void SyncBrowserToFolders(const TArray<FString>& FolderList, bool bAllowLockedBrowsers, bool bFocusContentBrowser,
		const FName& InstanceName, bool bNewSpawnBrowser) override
	{
		FContentBrowserRequest Request = MakeRequest(FContentBrowserRequest::EKind::SyncToFolders, bAllowLockedBrowsers, bFocusContentBrowser, InstanceName, bNewSpawnBrowser);
		Request.Folders = FolderList;
		UE_LOG(LogContentBrowser, Display, TEXT("Sync to folders: %s"), *FString::Join(FolderList, TEXT(", ")));
		Requests.Add(Request);
		// Unlike an asset sync, this raises no selection event and leaves the selected assets
		// alone. Only OnAssetPathChanged can fire, through ShowFolder, for the first folder.
		SelectedFolders = FolderList;
		if (FolderList.Num() > 0)
		{
			ShowFolder(FolderList[0]);
		}
	}

	virtual void FocusPrimaryContentBrowser(bool bFocusSearch) override
	{
		// Only Kind and bFocusSearch are set. The other request fields keep their defaults, and
		// neither the selection nor the current folder changes.
		FContentBrowserRequest Request;
		Request.Kind = FContentBrowserRequest::EKind::FocusPrimary;
		Request.bFocusSearch = bFocusSearch;
		Requests.Add(Request);
	}

	virtual void GetSelectedAssets(TArray<FAssetData>& OutSelectedAssets) override { OutSelectedAssets = SelectedAssets; }
	virtual void GetSelectedFolders(TArray<FString>& OutSelectedFolders) override { OutSelectedFolders = SelectedFolders; }

	// Replaces the asset selection without recording a request or raising an event.
	// SetSelectedAssetsForTesting raises the event itself.
	void SetSelection(const TArray<FAssetData>& Assets) { SelectedAssets = Assets; }

	TArray<FContentBrowserRequest> Requests;

private:
	static FContentBrowserRequest MakeRequest(FContentBrowserRequest::EKind Kind, bool bAllowLockedBrowsers, bool bFocusContentBrowser,
		const FName& InstanceName, bool bNewSpawnBrowser)
	{
		FContentBrowserRequest Request;
		Request.Kind = Kind;
		Request.bAllowLockedBrowsers = bAllowLockedBrowsers;
		Request.bFocusContentBrowser = bFocusContentBrowser;
		Request.InstanceName = InstanceName;
		Request.bNewSpawnBrowser = bNewSpawnBrowser;
		return Request;
	}

	void ShowFolder(const FString& Folder)
	{
		// Empty paths and repeats are ignored. Showing /Game/A twice broadcasts once, and an asset
		// with an empty package path leaves the current folder as it was.
		if (!Folder.IsEmpty() && Folder != CurrentFolder)
		{
			CurrentFolder = Folder;
			Module.OnAssetPathChanged.Broadcast(CurrentFolder);
		}
	}

	FContentBrowserModule& Module;
	TArray<FAssetData> SelectedAssets;
	TArray<FString> SelectedFolders;
	FString CurrentFolder;
};

void FContentBrowserModule::StartupModule()
{
	// Get() checks that this has run. The singleton keeps a reference to this module.
	Singleton = MakeUnique<FContentBrowserSingletonHeadless>(*this);
}

void FContentBrowserModule::ShutdownModule()
{
	// After this, Get() fails its check, and the testing helpers skip the singleton.
	Singleton.Reset();
}

IContentBrowserSingleton& FContentBrowserModule::Get() const
{
	check(Singleton.IsValid());
	return *Singleton;
}

TArray<FContentBrowserRequest> FContentBrowserModule::GetRequestsForTesting() const
{
	// The static_cast relies on StartupModule being the only place that sets Singleton, always to
	// the headless class. The result is a copy, and it is empty before start-up or after
	// shut-down.
	return Singleton.IsValid() ? static_cast<FContentBrowserSingletonHeadless*>(Singleton.Get())->Requests : TArray<FContentBrowserRequest>();
}

void FContentBrowserModule::ResetRequestsForTesting()
{
	if (Singleton.IsValid())
	{
		static_cast<FContentBrowserSingletonHeadless*>(Singleton.Get())->Requests.Reset();
	}
}

void FContentBrowserModule::SetSelectedAssetsForTesting(const TArray<FAssetData>& Assets, bool bIsPrimaryBrowser)
{
	if (Singleton.IsValid())
	{
		static_cast<FContentBrowserSingletonHeadless*>(Singleton.Get())->SetSelection(Assets);
	}
	// Broadcasts even when there is no singleton. Unlike a sync, it records no request and takes
	// bIsPrimaryBrowser from the caller.
	OnAssetSelectionChanged.Broadcast(Assets, bIsPrimaryBrowser);
}

IMPLEMENT_MODULE(FContentBrowserModule, ContentBrowser)
