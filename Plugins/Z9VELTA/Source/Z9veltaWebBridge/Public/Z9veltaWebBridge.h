#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Engine/TimerHandle.h"
#include "Modules/ModuleInterface.h"
#include "Styling/SlateTypes.h"
#include "Templates/UniquePtr.h"

class FSpawnTabArgs;
class FUICommandList;
class FZ9InputProcessor;
class FZ9McpServer;
class SDockTab;
class SWebBrowser;
class SWidget;
class SWindow;
class UObject;
class UStaticMesh;
class UZ9ProductData;
struct FAssetData;
struct FZ9DownloadQueueItem;

/** The editor module of the web bridge: catalog tab, bridge object, login window, Alt+R navigation, outliner tab and MCP server. */
class Z9VELTAWEBBRIDGE_API FZ9veltaWebBridgeModule : public IModuleInterface
{
public:
	FZ9veltaWebBridgeModule();
	virtual ~FZ9veltaWebBridgeModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** The module object, loaded through the module manager by the name "Z9veltaWebBridge". */
	static FZ9veltaWebBridgeModule& Get();

	/** Opens the catalog tab "Z9VELTA App" (the action of OpenPluginWindow). */
	void OpenCatalogTab();
	TSharedRef<SDockTab> OnSpawnOutlinerTab(const FSpawnTabArgs& SpawnTabArgs);
	TSharedRef<SDockTab> OnSpawnCatalogTab(const FSpawnTabArgs& SpawnTabArgs);

	// Commands and menus
	void RegisterMenus();
	TSharedRef<SWidget> MakeToolbarComboMenu();

	// Catalog tab
	void OnCatalogUrlChanged(const FText& NewUrl);
	void CopyCatalogURLToClipboard();
	/**
	 * True while the catalog browser's current top-level address has exactly the catalog site's origin. Only then may
	 * the page call the bridge object and receive page events: the browser binds the object into every page it shows.
	 */
	bool IsCatalogPageShown() const;
	/** True when URL has the catalog site's origin: scheme, host and port equal (the default port may be named), no user part. */
	static bool IsCatalogSiteURL(const FString& URL);
	/** Scheme, host and port (left out when it is the scheme's default) of URL, in lower case; "null" when it has none. */
	static FString GetPageOrigin(const FString& URL);

	// Page events and catalog browser scripts
	void EmitEvent(const FString& EventName, const TSharedPtr<FJsonObject>& Payload);
	void ExecuteJavaScriptOnGameThread(const FString& Script);
	static FString EscapeJavaScriptString(const FString& Input);
	void HandleQueueUpdated(const TArray<FZ9DownloadQueueItem>& Queue);
	void HandleQueueFinished();
	void HandleQueueProgress(float Progress);
	void HandleLibraryUpdated();
	/** Brings the catalog tab up and runs Script in its browser. */
	void ExecuteJavaScriptInWebPanel(const FString& Script);
	/** Brings the catalog tab up and loads URL in its browser. */
	void NavigateWebPanelToURL(const FString& URL);

	// Login window and cookies
	void OpenLoginWindow(FString URL);
	void CloseLoginWindow();
	void OnLoginUrlChanged(const FText& NewUrl);
	void InjectCookiesIntoCEF();
	void StoreSessionToken(FString Token);
	void ClearCookiesFromCEF();

	// Alt+R and auto-detect navigation
	void HandleViewProductDetails();
	UZ9ProductData* GetProductDataFromMesh(UStaticMesh* Mesh);
	void OnViewportSelectionChanged(UObject* Object);
	void OnContentBrowserSelectionChanged(const TArray<FAssetData>& SelectedAssets, bool bIsPrimaryBrowser);
	void NavigateToProductIfNew(UStaticMesh* Mesh);
	void NavigateToFinishIfNew(UObject* Object);
	bool IsCatalogTabOpen() const;

	/** "<catalog site>/go/product/<id>" and "<catalog site>/go/finish/<id>". */
	static FString GetProductPageURL(const FString& ProductID);
	static FString GetFinishPageURL(const FString& FinishID);

	// Read access for tests and tools
	TSharedPtr<SWebBrowser> GetCatalogBrowser() const { return CatalogBrowser; }
	TSharedPtr<SWindow> GetLoginWindow() const { return LoginWindow; }
	TSharedPtr<FUICommandList> GetCommandList() const { return CommandList; }
	const FString& GetCurrentCatalogURL() const { return CurrentCatalogURL; }
	const FString& GetLastDisplayedID() const { return LastDisplayedID; }
	bool IsAutoDetectEnabled() const { return bAutoDetectEnabled; }
	bool IsOAuthHandled() const { return bOAuthHandled; }
	/** The Auto-Detect check box's state-change handler. */
	void OnAutoDetectChanged(ECheckBoxState NewState);
	bool IsMcpServerRunning() const { return McpServer.IsValid(); }

private:
	void OnOAuthCloseTimer();
	bool RunViewportPath();
	bool RunContentBrowserPath();
	void LoadInCatalogBrowser(const FString& URL);
	void RemovePageEventBindings();
	/** Closes the module's tabs and lets go of the catalog browser, so that none of their widgets outlives the module. */
	void CloseTabs();

	TSharedPtr<SWebBrowser> CatalogBrowser;
	FDelegateHandle ViewportSelectionHandle;
	FDelegateHandle ContentBrowserSelectionHandle;
	FString LastDisplayedID;
	FString CurrentCatalogURL;
	bool bAutoDetectEnabled = false;
	TSharedPtr<FUICommandList> CommandList;
	TWeakPtr<SDockTab> CatalogTab;
	TWeakPtr<SDockTab> OutlinerTab;
	TSharedPtr<FZ9InputProcessor> InputProcessor;
	/** Empty when its start failed. */
	TUniquePtr<FZ9McpServer> McpServer;
	TSharedPtr<SWindow> LoginWindow;
	TSharedPtr<SWebBrowser> LoginBrowser;
	FTimerHandle OAuthTimerHandle;
	bool bOAuthHandled = false;
	/** The deferred viewport subscription, removed at shut-down when the engine never finished starting. */
	FDelegateHandle PostEngineInitHandle;
	/**
	 * Held only by the module while it runs. The handlers of the catalog tab's and the login window's widgets reach
	 * the module through weak references to it, so that a widget that outlives the module calls nothing.
	 */
	TSharedPtr<FZ9veltaWebBridgeModule*> HandlerTarget;
};
