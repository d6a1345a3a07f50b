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

	void WarnNoSubsystem()
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9 Bridge - Error Getting Z9Core - Z9Subsystem was not valid."));
	}

	/** Only web addresses go to the desktop's opener or a login window: another scheme could start a local program. */
	bool IsWebURL(const FString& URL)
	{
		return URL.StartsWith(TEXT("https://"), ESearchCase::IgnoreCase) || URL.StartsWith(TEXT("http://"), ESearchCase::IgnoreCase);
	}

	/** A contact link of the catalog opens the desktop's mail program. */
	bool IsMailURL(const FString& URL)
	{
		return URL.StartsWith(TEXT("mailto:"), ESearchCase::IgnoreCase);
	}
}

void UZ9JSBridge::AddAssetDownload(const FString& AssetID, const FString& AssetType)
{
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
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->AddInstalledProductToProject(ProductID);
	}
}

void UZ9JSBridge::ClearLibraryData()
{
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->ClearLibrary();
		return;
	}
	WarnNoSubsystem();
}

FString UZ9JSBridge::GetLibraryInfo()
{
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		return Subsystem->Z9FileRegistry.ToJsonString(true);
	}
	WarnNoSubsystem();
	return TEXT("{}");
}

FString UZ9JSBridge::GetUserDetails()
{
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
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		return Subsystem->CheckUserLoginState();
	}
	WarnNoSubsystem();
	return false;
}

void UZ9JSBridge::LogoutUser()
{
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->LogoutUser();
	}
	else
	{
		WarnNoSubsystem();
	}
	if (FZ9veltaWebBridgeModule* Module = GetBridgeModule())
	{
		Module->ClearCookiesFromCEF();
	}
}

void UZ9JSBridge::OpenExternalURL(const FString& URL)
{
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
	if (FZ9veltaWebBridgeModule* Module = GetBridgeModule())
	{
		Module->OpenLoginWindow(URL);
		return;
	}
	UE_LOG(LogTemp, Error, TEXT("[OAuth] Module not available, falling back to external browser"));
	FPlatformProcess::LaunchURL(*URL, nullptr, nullptr);
}

void UZ9JSBridge::RefreshPanel()
{
	if (FZ9veltaWebBridgeModule* Module = GetBridgeModule())
	{
		Module->ExecuteJavaScriptInWebPanel(TEXT("window.location.reload();"));
		return;
	}
	UE_LOG(LogTemp, Error, TEXT("[Auth] RefreshPanel - Module not available"));
}

void UZ9JSBridge::RemoveProductFromLibrary(const FString& ProductID)
{
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->RemoveProductFromLibrary(ProductID);
	}
}

void UZ9JSBridge::SetSessionToken(const FString& Token)
{
	FZ9veltaWebBridgeModule* Module = GetBridgeModule();
	if (Module == nullptr)
	{
		UE_LOG(LogTemp, Error, TEXT("[Auth] SetSessionToken - Module not available"));
		return;
	}
	// Anything but a cookie value could add headers or cookies to every request to the web service.
	if (!Token.IsEmpty() && !UApiWrapper::IsValidCookieValue(Token))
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
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->LoginUser(Username, Password);
		return;
	}
	WarnNoSubsystem();
}

void UZ9JSBridge::TestZ9EventBus()
{
	UE_LOG(LogTemp, Warning, TEXT("Z9 Bridge - TestZ9EventBus CALLED"));
	if (FZ9veltaWebBridgeModule* Module = GetBridgeModule())
	{
		TSharedPtr<FJsonObject> Payload = MakeShared<FJsonObject>();
		Payload->SetStringField(TEXT("status"), TEXT("okay"));
		Module->EmitEvent(TEXT("z9bus.test"), Payload);
	}
}

void UZ9JSBridge::TriggerAuthCheck()
{
	if (UZ9Subsystem* Subsystem = GetCoreSubsystem())
	{
		Subsystem->CheckUserLoginState();
		return;
	}
	UE_LOG(LogTemp, Error, TEXT("Z9 Bridge - TriggerAuthCheck failed - Z9Subsystem was not valid."));
}
