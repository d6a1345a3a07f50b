// FContentBrowserModule: the Content Browser module with its singleton and selection events. Headless, the browser
// records every request (GetRequestsForTesting) and its selection is set by SetSelectedAssetsForTesting, which
// raises the asset-selection-changed event as a user's click would.
#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "Modules/ModuleInterface.h"
#include "Templates/UniquePtr.h"

class IContentBrowserSingleton;
struct FContentBrowserRequest;

class CONTENTBROWSER_API FContentBrowserModule : public IModuleInterface
{
public:
	/** Raised with the newly selected assets and whether the browser is the primary one. */
	DECLARE_EVENT_TwoParams(FContentBrowserModule, FOnAssetSelectionChanged, const TArray<FAssetData>& /*NewSelectedAssets*/, bool /*bIsPrimaryBrowser*/);
	/** Raised with the folder a Content Browser now shows. */
	DECLARE_EVENT_OneParam(FContentBrowserModule, FOnAssetPathChanged, const FString& /*NewPath*/);

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** The Content Browser singleton. */
	virtual IContentBrowserSingleton& Get() const;

	FOnAssetSelectionChanged& GetOnAssetSelectionChanged() { return OnAssetSelectionChanged; }
	FOnAssetPathChanged& GetOnAssetPathChanged() { return OnAssetPathChanged; }

	/** Every request made since start-up or the last reset, oldest first. */
	UE_STANDIN_ONLY TArray<FContentBrowserRequest> GetRequestsForTesting() const;
	UE_STANDIN_ONLY void ResetRequestsForTesting();
	/** Selects assets in the primary browser and raises the asset-selection-changed event. */
	UE_STANDIN_ONLY void SetSelectedAssetsForTesting(const TArray<FAssetData>& Assets, bool bIsPrimaryBrowser = true);

private:
	friend class FContentBrowserSingletonHeadless;

	TUniquePtr<IContentBrowserSingleton> Singleton;
	FOnAssetSelectionChanged OnAssetSelectionChanged;
	FOnAssetPathChanged OnAssetPathChanged;
};
