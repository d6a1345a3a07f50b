#include "Z9JSBridge.h"

#include "ApiWrapper.h"
#include "Dom/JsonObject.h"
#include "DownloadQueue.h"
#include "Engine/Engine.h"
#include "HAL/PlatformProcess.h"
#include "Modules/ModuleManager.h"
#include "Z9Subsystem.h"
#include "Z9veltaWebBridge.h"

namespace
{
	UZ9Subsystem* GetCoreSubsystem()
	{
		return GEngine ? GEngine->GetEngineSubsystem<UZ9Subsystem>() : nullptr;
	}

	FZ9veltaWebBridgeModule* GetBridgeModule()
	{
		return FModuleManager::Get().IsModuleLoaded(TEXT("Z9veltaWebBridge")) ? &FZ9veltaWebBridgeModule::Get() : nullptr;
	}

	/**
	 * The module, while the catalog browser shows a page of the catalog site. Otherwise null, after a Warning naming
	 * the function and the page's origin: the browser binds the object into every page and frame it shows and calls
	 * it without saying which one called, so another site's page may be the caller.
	 */
	FZ9veltaWebBridgeModule* GetModuleForCatalogPage(const TCHAR* FunctionName)
	{
		FZ9veltaWebBridgeModule* Module = GetBridgeModule();
		if (Module != nullptr && Module->IsCatalogPageShown())
		{
			return Module;
		}
		const FString PageURL = Module != nullptr && Module->GetCatalogBrowser().IsValid() ? Module->GetCurrentCatalogURL() : FString();
		UE_LOG(LogTemp, Warning, TEXT("Z9 Bridge - %s refused: the page's origin %s is not the catalog site"), FunctionName, *FZ9veltaWebBridgeModule::GetPageOrigin(PageURL));
		return nullptr;
	}

	void WarnNoSubsystem()
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9 Bridge - Error Getting Z9Core - Z9Subsystem was not valid."));
	}

	/** Only web addresses go to the desktop's opener or a login window: another scheme could start a local program. */
	bool IsWebURL(const FString& URL)
	{
		return URL.StartsWith(TEXT("https://"), ESearchCase::IgnoreCase) || URL.StartsWith(TEXT("http://"), ESearchCase::IgnoreCase);
	}

	/** RFC 6265 (section 6.1): the size a browser keeps for one cookie; services refuse larger headers. */
	const int32 MaxSessionTokenLength = 4096;

	/** A contact link of the catalog opens the desktop's mail program. */
	bool IsMailURL(const FString& URL)
	{
		return URL.StartsWith(TEXT("mailto:"), ESearchCase::IgnoreCase);
	}
}

void UZ9JSBridge::AddAssetDownload(const FString& AssetID, const FString& AssetType)
{
	if (GetModuleForCatalogPage(TEXT("AddAssetDownload")) == nullptr)
	{
		return;
	}
	UZ9Subsystem* Subsystem = GetCoreSubsystem();
	if (Subsystem == nullptr)
	{
		WarnNoSubsystem();
		return;
	}
	if (UDownloadQueueManager* Queue = Subsystem->GetDownloadManager())
	{
		Queue->EnqueueDownload(AssetID, AssetType);
	}
}

void UZ9JSBridge::AddProductToProject(const FString& ProductID)
{
	if (GetModuleForCatalogPage(TEXT("AddProductToProject")) == nullptr)
	{
		return;
	}
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->AddInstalledProductToProject(ProductID);
	}
}

void UZ9JSBridge::ClearLibraryData()
{
	if (GetModuleForCatalogPage(TEXT("ClearLibraryData")) == nullptr)
	{
		return;
	}
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->ClearLibrary();
		return;
	}
	WarnNoSubsystem();
}

FString UZ9JSBridge::GetLibraryInfo()
{
	if (GetModuleForCatalogPage(TEXT("GetLibraryInfo")) == nullptr)
	{
		return FString();
	}
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		return Subsystem->Z9FileRegistry.ToJsonString(true);
	}
	WarnNoSubsystem();
	return TEXT("{}");
}

FString UZ9JSBridge::GetUserDetails()
{
	if (GetModuleForCatalogPage(TEXT("GetUserDetails")) == nullptr)
	{
		return FString();
	}
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		const FZ9TypeUser User = Subsystem->GetCurrentUser();
		return User.GetDataAsJsonString();
	}
	WarnNoSubsystem();
	return TEXT("{}");
}

bool UZ9JSBridge::IsCoreAuthorized()
{
	if (GetModuleForCatalogPage(TEXT("IsCoreAuthorized")) == nullptr)
	{
		return false;
	}
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		return Subsystem->CheckUserLoginState();
	}
	WarnNoSubsystem();
	return false;
}

void UZ9JSBridge::LogoutUser()
{
	FZ9veltaWebBridgeModule* Module = GetModuleForCatalogPage(TEXT("LogoutUser"));
	if (Module == nullptr)
	{
		return;
	}
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->LogoutUser();
	}
	else
	{
		WarnNoSubsystem();
	}
	Module->ClearCookiesFromCEF();
}

void UZ9JSBridge::OpenExternalURL(const FString& URL)
{
	if (GetModuleForCatalogPage(TEXT("OpenExternalURL")) == nullptr)
	{
		return;
	}
	if (URL.IsEmpty())
	{
		UE_LOG(LogTemp, Error, TEXT("Z9 Bridge - OpenExternalURL: URL is empty!"));
		return;
	}
	if (!IsWebURL(URL) && !IsMailURL(URL))
	{
		UE_LOG(LogTemp, Error, TEXT("Z9 Bridge - OpenExternalURL: URL is not http, https or mailto, not opened!"));
		return;
	}
	FPlatformProcess::LaunchURL(*URL, nullptr, nullptr);
}

void UZ9JSBridge::OpenOAuthPopup(const FString& URL)
{
	FZ9veltaWebBridgeModule* Module = GetModuleForCatalogPage(TEXT("OpenOAuthPopup"));
	if (Module == nullptr)
	{
		return;
	}
	if (URL.IsEmpty())
	{
		UE_LOG(LogTemp, Error, TEXT("[OAuth] URL is empty!"));
		return;
	}
	if (!IsWebURL(URL))
	{
		UE_LOG(LogTemp, Error, TEXT("[OAuth] URL is not http or https, not opened!"));
		return;
	}
	Module->OpenLoginWindow(URL);
}

void UZ9JSBridge::RefreshPanel()
{
	if (FZ9veltaWebBridgeModule* Module = GetModuleForCatalogPage(TEXT("RefreshPanel")))
	{
		Module->ExecuteJavaScriptInWebPanel(TEXT("window.location.reload();"));
	}
}

void UZ9JSBridge::RemoveProductFromLibrary(const FString& ProductID)
{
	if (GetModuleForCatalogPage(TEXT("RemoveProductFromLibrary")) == nullptr)
	{
		return;
	}
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->RemoveProductFromLibrary(ProductID);
	}
}

void UZ9JSBridge::SetSessionToken(const FString& Token)
{
	FZ9veltaWebBridgeModule* Module = GetModuleForCatalogPage(TEXT("SetSessionToken"));
	if (Module == nullptr)
	{
		return;
	}
	// Anything but a cookie value could add headers or cookies to every request to the web service; a longer token
	// than a browser keeps for one cookie would make every request too large for the service.
	if (!Token.IsEmpty() && (Token.Len() > MaxSessionTokenLength || !UApiWrapper::IsValidCookieValue(Token)))
	{
		UE_LOG(LogTemp, Error, TEXT("[Auth] SetSessionToken - Token is not a valid cookie value; it is refused"));
		return;
	}
	Module->StoreSessionToken(Token);
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->SetLoginState(true);
	}
	Module->InjectCookiesIntoCEF();
	Module->ExecuteJavaScriptInWebPanel(TEXT("setTimeout(function(){ window.location.reload(); }, 500);"));
}

void UZ9JSBridge::SignIn(const FString& Username, const FString& Password)
{
	if (GetModuleForCatalogPage(TEXT("SignIn")) == nullptr)
	{
		return;
	}
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->LoginUser(Username, Password);
		return;
	}
	WarnNoSubsystem();
}

void UZ9JSBridge::TestZ9EventBus()
{
	FZ9veltaWebBridgeModule* Module = GetModuleForCatalogPage(TEXT("TestZ9EventBus"));
	if (Module == nullptr)
	{
		return;
	}
	UE_LOG(LogTemp, Warning, TEXT("Z9 Bridge - TestZ9EventBus CALLED"));
	TSharedPtr<FJsonObject> Payload = MakeShared<FJsonObject>();
	Payload->SetStringField(TEXT("status"), TEXT("okay"));
	Module->EmitEvent(TEXT("z9bus.test"), Payload);
}

void UZ9JSBridge::TriggerAuthCheck()
{
	if (GetModuleForCatalogPage(TEXT("TriggerAuthCheck")) == nullptr)
	{
		return;
	}
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->CheckUserLoginState();
		return;
	}
	UE_LOG(LogTemp, Error, TEXT("Z9 Bridge - TriggerAuthCheck failed - Z9Subsystem was not valid."));
}
