// The catalog tab, its page events and scripts, the login window and the cookie transfer.
#include "Z9veltaWebBridge.h"

#include "CoreMinimal.h"
#include "ApiWrapper.h"
#include "Async/Async.h"
#include "CoreGlobals.h"
#include "Dom/JsonObject.h"
#include "DownloadQueue.h"
#include "Editor.h"
#include "Engine/Engine.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "HAL/PlatformApplicationMisc.h"
#include "IWebBrowserCookieManager.h"
#include "IWebBrowserSingleton.h"
#include "IWebBrowserWindow.h"
#include "Input/Reply.h"
#include "Modules/ModuleManager.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "SWebBrowser.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "TimerManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "WebBrowserModule.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"
#include "Z9JSBridge.h"
#include "Z9Subsystem.h"
#include "Z9veltaWebBridgeSettings.h"

namespace
{
	// Tab id for the catalog tab. ExecuteJavaScriptInWebPanel and NavigateWebPanelToURL open or
	// focus the tab through it.
	const FName CatalogTabId(TEXT("Z9VELTA App"));

	// Null while GEngine is not set, and every caller here tests for that.
	UZ9Subsystem* FindCoreSubsystem()
	{
		return GEngine ? GEngine->GetEngineSubsystem<UZ9Subsystem>() : nullptr;
	}

	// OutHolder keeps the shared cookie manager alive, so the returned raw pointer is usable only
	// while the caller keeps OutHolder. The result is null when the WebBrowser module, its
	// singleton or its cookie manager is missing.
	IWebBrowserCookieManager* GetCookieManager(TSharedPtr<IWebBrowserCookieManager>& OutHolder)
	{
		IWebBrowserModule* WebBrowserModule = FModuleManager::GetModulePtr<IWebBrowserModule>(TEXT("WebBrowser"));
		IWebBrowserSingleton* Singleton = WebBrowserModule ? WebBrowserModule->GetSingleton() : nullptr;
		OutHolder = Singleton ? Singleton->GetCookieManager() : nullptr;
		return OutHolder.Get();
	}

	/**
	 * Scheme and authority of URL in lower case, the scheme's default port left out, and whether the authority names a
	 * user (which the origin leaves out). False when URL has no scheme followed by "://" and a host.
	 */
	bool ParseOrigin(const FString& URL, FString& OutOrigin, bool& bOutUserPart)
	{
		// "://" must exist and start after at least one character, so "about:blank" and "://host"
		// both fail here.
		const int32 SchemeEnd = URL.Find(TEXT("://"), ESearchCase::CaseSensitive);
		if (SchemeEnd <= 0)
		{
			return false;
		}
		// The scheme is lowered before the character test, so "HTTPS" and "https" give the same
		// origin. Only letters, digits, plus, minus and dot are accepted.
		const FString Scheme = URL.Left(SchemeEnd).ToLower();
		for (const TCHAR Char : Scheme)
		{
			if (!FChar::IsAlnum(Char) && Char != TCHAR('+') && Char != TCHAR('-') && Char != TCHAR('.'))
			{
				return false;
			}
		}
		const FString Rest = URL.Mid(SchemeEnd + 3);
		int32 AuthorityEnd = Rest.Len();
		// The authority ends at the earliest slash, question mark, hash or backslash. With none of
		// them it runs to the end of the string.
		for (const TCHAR Stop : { TCHAR('/'), TCHAR('?'), TCHAR('#'), TCHAR('\\') })
		{
			int32 At = INDEX_NONE;
			if (Rest.FindChar(Stop, At) && At < AuthorityEnd)
			{
				AuthorityEnd = At;
			}
		}
		FString Authority = Rest.Left(AuthorityEnd).ToLower();
		int32 UserEnd = INDEX_NONE;
		// The last '@' is used, so with several of them the user part is everything up to the
		// final one.
		bOutUserPart = Authority.FindLastChar(TCHAR('@'), UserEnd);
		if (bOutUserPart)
		{
			Authority.RightChopInline(UserEnd + 1);
		}
		if (Authority.IsEmpty())
		{
			return false;
		}
		if (Scheme == TEXT("https") && Authority.EndsWith(TEXT(":443")))
		{
			Authority.LeftChopInline(4);
		}
		else if (Scheme == TEXT("http") && Authority.EndsWith(TEXT(":80")))
		{
			Authority.LeftChopInline(3);
		}
		OutOrigin = Scheme + TEXT("://") + Authority;
		return true;
	}
}

// Catalog tab

TSharedRef<SDockTab> FZ9veltaWebBridgeModule::OnSpawnCatalogTab(const FSpawnTabArgs& SpawnTabArgs)
{
	// Seeded with the site address before any OnUrlChanged arrives, so IsCatalogPageShown and Copy
	// URL have a value at once.
	CurrentCatalogURL = Z9veltaWebBridgeSettings::CatalogSiteBaseAddress;

	// The bridge object lives in the transient package. AddToRoot keeps the garbage collector from
	// collecting it while only the browser binding refers to it.
	UZ9JSBridge* Bridge = NewObject<UZ9JSBridge>(GetTransientPackage());
	Bridge->AddToRoot();

	// The tab's widgets may outlive the module (someone may hold them): their handlers reach it only while it runs.
	const TWeakPtr<FZ9veltaWebBridgeModule*> Target = HandlerTarget;

	// The browser starts on about:blank, so the cookie writes below are issued before LoadURL
	// requests the catalog site.
	CatalogBrowser = SNew(SWebBrowser)
		.InitialURL(TEXT("about:blank"))
		.ShowControls(false)
		.ShowAddressBar(false)
		.SupportsTransparency(false)
		.BrowserFrameRate(30)
		.OnConsoleMessage_Lambda([](const FString& Message, const FString& Source, int32 Line, EWebBrowserConsoleLogSeverity Severity)
		{
			UE_LOG(LogTemp, Log, TEXT("[Z9Bridge JS Console][%d] %s (at %s:%d)"), static_cast<int32>(Severity), *Message, *Source, Line);
		})
		.OnLoadCompleted_Lambda([]() { UE_LOG(LogTemp, Log, TEXT("[Z9Bridge] Load completed.")); })
		.OnLoadError_Lambda([]() { UE_LOG(LogTemp, Error, TEXT("[Z9Bridge] Load ERROR (no details provided by delegate)")); })
		.OnUrlChanged_Lambda([Target](const FText& NewUrl)
		{
			if (const TSharedPtr<FZ9veltaWebBridgeModule*> Module = Target.Pin())
			{
				(*Module)->OnCatalogUrlChanged(NewUrl);
			}
		});

	InjectCookiesIntoCEF();
	// Exposes Bridge to page scripts under the name Z9Bridge. Passing true keeps the binding
	// across page loads instead of dropping it on navigation.
	CatalogBrowser->BindUObject(TEXT("Z9Bridge"), Bridge, true);
	CatalogBrowser->LoadURL(Z9veltaWebBridgeSettings::CatalogSiteBaseAddress);

	UZ9Subsystem* Subsystem = FindCoreSubsystem();
	if (Subsystem != nullptr)
	{
		// Page events are bound only when both the subsystem and its download queue exist;
		// OnLibraryUpdated also depends on the queue check.
		if (UDownloadQueueManager* Queue = Subsystem->GetDownloadManager())
		{
			// Clears bindings left from an earlier spawn of the tab first, so a second spawn does
			// not deliver each event twice.
			RemovePageEventBindings();
			// AddRaw stores a plain this pointer with no lifetime tracking.
			// RemovePageEventBindings is what takes these bindings off again.
			Queue->OnQueueUpdated.AddRaw(this, &FZ9veltaWebBridgeModule::HandleQueueUpdated);
			Queue->OnQueueFinished.AddRaw(this, &FZ9veltaWebBridgeModule::HandleQueueFinished);
			Subsystem->OnLibraryUpdated.AddRaw(this, &FZ9veltaWebBridgeModule::HandleLibraryUpdated);
			Queue->OnQueueProgress.AddRaw(this, &FZ9veltaWebBridgeModule::HandleQueueProgress);
		}
	}

	// A toolbar row (hint text, Auto-Detect check box, filler slot, Copy URL button) sits above
	// the browser, which takes all remaining height.
	TSharedRef<SDockTab> Tab = SNew(SDockTab)
		.TabRole(ETabRole::NomadTab)
		[
			SNew(SBox)
			.MinDesiredWidth(1200.0f)
			.MinDesiredHeight(800.0f)
			[
				SNew(SVerticalBox)
				+ SVerticalBox::Slot()
				.AutoHeight()
				.Padding(4.0f)
				[
					SNew(SHorizontalBox)
					+ SHorizontalBox::Slot()
					.AutoWidth()
					.VAlign(VAlign_Center)
					.Padding(2.0f, 0.0f)
					[
						SNew(STextBlock)
						.Text(FText::FromString(TEXT("Select asset > Alt+R for details")))
						.ColorAndOpacity(FLinearColor(0.7f, 0.7f, 0.7f, 1.0f))
						.ToolTipText(FText::FromString(TEXT("Select an Z9 product in viewport or finish material in Content Browser, then press Alt+R to view details")))
					]
					+ SHorizontalBox::Slot()
					.AutoWidth()
					.VAlign(VAlign_Center)
					.Padding(8.0f, 0.0f)
					[
						SNew(SHorizontalBox)
						+ SHorizontalBox::Slot()
						.AutoWidth()
						.VAlign(VAlign_Center)
						[
							SNew(SCheckBox)
							.ToolTipText(FText::FromString(TEXT("Automatically detects Z9 products in viewport and finish materials in Content Browser, navigating to their details page")))
							.IsChecked_Lambda([Target]()
							{
								// With the module gone the box reads as unchecked.
								const TSharedPtr<FZ9veltaWebBridgeModule*> Module = Target.Pin();
								return Module.IsValid() && (*Module)->bAutoDetectEnabled ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
							})
							.OnCheckStateChanged_Lambda([Target](ECheckBoxState NewState)
							{
								if (const TSharedPtr<FZ9veltaWebBridgeModule*> Module = Target.Pin())
								{
									(*Module)->OnAutoDetectChanged(NewState);
								}
							})
						]
						+ SHorizontalBox::Slot()
						.AutoWidth()
						.VAlign(VAlign_Center)
						.Padding(4.0f, 0.0f, 0.0f, 0.0f)
						[
							SNew(STextBlock).Text(FText::FromString(TEXT("Auto-Detect")))
						]
					]
					+ SHorizontalBox::Slot()
					.FillWidth(1.0f)
					[
						SNullWidget::NullWidget
					]
					+ SHorizontalBox::Slot()
					.AutoWidth()
					.Padding(2.0f, 0.0f)
					[
						SNew(SButton)
						.ToolTipText(FText::FromString(TEXT("Copy current URL to clipboard")))
						.OnClicked_Lambda([Target]()
						{
							if (const TSharedPtr<FZ9veltaWebBridgeModule*> Module = Target.Pin())
							{
								(*Module)->CopyCatalogURLToClipboard();
							}
							// Handled whether or not the module still runs, so the click never
							// bubbles further.
							return FReply::Handled();
						})
						[
							SNew(STextBlock).Text(FText::FromString(TEXT("Copy URL")))
						]
					]
				]
				+ SVerticalBox::Slot()
				.FillHeight(1.0f)
				[
					CatalogBrowser.ToSharedRef()
				]
			]
		];

	// Kept so IsCatalogTabOpen can tell whether the tab exists.
	CatalogTab = Tab;
	return Tab;
}

void FZ9veltaWebBridgeModule::RemovePageEventBindings()
{
	UZ9Subsystem* Subsystem = FindCoreSubsystem();
	if (Subsystem == nullptr)
	{
		return;
	}
	// RemoveAll(this) drops every binding of this object on the delegate and does nothing when
	// there is none, so this can run any number of times. Without a subsystem nothing is removed.
	Subsystem->OnLibraryUpdated.RemoveAll(this);
	if (UDownloadQueueManager* Queue = Subsystem->GetDownloadManager())
	{
		Queue->OnQueueUpdated.RemoveAll(this);
		Queue->OnQueueFinished.RemoveAll(this);
		Queue->OnQueueProgress.RemoveAll(this);
	}
}

void FZ9veltaWebBridgeModule::OnCatalogUrlChanged(const FText& NewUrl)
{
	// Stores every URL the browser reports, including about:blank and other sites.
	CurrentCatalogURL = NewUrl.ToString();
}

bool FZ9veltaWebBridgeModule::IsCatalogPageShown() const
{
	// True only when the browser exists and its last reported URL is on the catalog site's origin.
	return CatalogBrowser.IsValid() && IsCatalogSiteURL(CurrentCatalogURL);
}

bool FZ9veltaWebBridgeModule::IsCatalogSiteURL(const FString& URL)
{
	FString Origin;
	bool bUserPart = false;
	// A URL with a user part is refused even when its host matches.
	if (!ParseOrigin(URL, Origin, bUserPart) || bUserPart)
	{
		return false;
	}
	FString SiteOrigin;
	bool bSiteUserPart = false;
	return ParseOrigin(Z9veltaWebBridgeSettings::CatalogSiteBaseAddress, SiteOrigin, bSiteUserPart) && Origin == SiteOrigin;
}

FString FZ9veltaWebBridgeModule::GetPageOrigin(const FString& URL)
{
	FString Origin;
	bool bUserPart = false;
	// A URL that cannot be parsed gives the literal text "null".
	return ParseOrigin(URL, Origin, bUserPart) ? Origin : FString(TEXT("null"));
}

void FZ9veltaWebBridgeModule::OnAutoDetectChanged(ECheckBoxState NewState)
{
	// Read by the check box and by both auto-detect handlers.
	bAutoDetectEnabled = NewState == ECheckBoxState::Checked;
	UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Auto-Detect %s"), bAutoDetectEnabled ? TEXT("enabled") : TEXT("disabled"));
}

void FZ9veltaWebBridgeModule::CopyCatalogURLToClipboard()
{
	// Nothing is copied before any URL is known.
	if (CurrentCatalogURL.IsEmpty())
	{
		return;
	}
	FPlatformApplicationMisc::ClipboardCopy(*CurrentCatalogURL);
	UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Copied URL to clipboard: %s"), *CurrentCatalogURL);
}

// Page events and catalog browser scripts

void FZ9veltaWebBridgeModule::EmitEvent(const FString& EventName, const TSharedPtr<FJsonObject>& Payload)
{
	// Without a browser the event is dropped before any serialization.
	if (!CatalogBrowser.IsValid())
	{
		return;
	}
	// A null payload reaches the page as the JavaScript null literal. Otherwise the object is
	// written as condensed JSON and inlined as a script expression.
	FString PayloadText = TEXT("null");
	if (Payload.IsValid())
	{
		PayloadText.Reset();
		TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&PayloadText);
		FJsonSerializer::Serialize(Payload.ToSharedRef(), Writer);
	}
	// The name goes into a single-quoted literal, hence the escaping. The script does nothing if
	// the page has not defined window.__z9_emit, and anything thrown is logged to the page
	// console. Example: EmitEvent("library.updated", nullptr) runs
	// window.__z9_emit('library.updated', null).
	const FString Script = FString::Printf(
		TEXT("(function(){try{ if(typeof window.__z9_emit==='function'){ window.__z9_emit('%s', %s); } }catch(e){console&&console.error&&console.error(e);} })();"),
		*EscapeJavaScriptString(EventName), *PayloadText);
	ExecuteJavaScriptOnGameThread(Script);
}

void FZ9veltaWebBridgeModule::ExecuteJavaScriptOnGameThread(const FString& Script)
{
	// Page events carry the library and the queue: they go to a page of the catalog site only.
	if (IsInGameThread())
	{
		if (IsCatalogPageShown())
		{
			CatalogBrowser->ExecuteJavascript(Script);
		}
		return;
	}
	// Other threads queue the script onto the game thread. Script is captured by value so the task
	// does not depend on the caller's string.
	AsyncTask(ENamedThreads::GameThread, [Script]()
	{
		// The module may be unloaded before the task runs, so it is looked up again here instead
		// of capturing this.
		if (!FModuleManager::Get().IsModuleLoaded(TEXT("Z9veltaWebBridge")))
		{
			return;
		}
		FZ9veltaWebBridgeModule& Module = FZ9veltaWebBridgeModule::Get();
		// The page check is repeated when the task runs, since the browser may have navigated
		// while it waited.
		if (Module.IsCatalogPageShown())
		{
			Module.CatalogBrowser->ExecuteJavascript(Script);
		}
	});
}

FString FZ9veltaWebBridgeModule::EscapeJavaScriptString(const FString& Input)
{
	FString Result;
	Result.Reserve(Input.Len() + 16);
	// Each tab, newline, carriage return, double quote, apostrophe and backslash becomes a
	// backslash sequence, and every other character is copied unchanged. Example: it's becomes
	// it\'s.
	for (const TCHAR Character : Input)
	{
		switch (Character)
		{
		case TEXT('\t'): Result += TEXT("\\t"); break;
		case TEXT('\n'): Result += TEXT("\\n"); break;
		case TEXT('\r'): Result += TEXT("\\r"); break;
		case TEXT('"'): Result += TEXT("\\\""); break;
		case TEXT('\''): Result += TEXT("\\'"); break;
		case TEXT('\\'): Result += TEXT("\\\\"); break;
		default: Result.AppendChar(Character); break;
		}
	}
	return Result;
}

void FZ9veltaWebBridgeModule::HandleQueueUpdated(const TArray<FZ9DownloadQueueItem>& Queue)
{
	// The queue raises this only after adding an item; an empty queue sends nothing rather than reading past the end.
	if (Queue.Num() == 0)
	{
		return;
	}
	TSharedPtr<FJsonObject> Payload = MakeShared<FJsonObject>();
	// Only the front item is reported, as the current download.
	Payload->SetStringField(TEXT("currentDownload"), Queue[0].DownloadName);
	Payload->SetStringField(TEXT("currentDownloadID"), Queue[0].DownloadID);
	EmitEvent(TEXT("downloader.queue.updated"), Payload);
}

void FZ9veltaWebBridgeModule::HandleQueueProgress(float Progress)
{
	TSharedPtr<FJsonObject> Payload = MakeShared<FJsonObject>();
	// Progress is sent as a JSON number exactly as received, with no scaling or clamping.
	Payload->SetNumberField(TEXT("progress"), Progress);
	EmitEvent(TEXT("downloader.queue.progress"), Payload);
}

void FZ9veltaWebBridgeModule::HandleQueueFinished()
{
	if (CatalogBrowser.IsValid())
	{
		EmitEvent(TEXT("downloader.queue.finished"), nullptr);
	}
}

void FZ9veltaWebBridgeModule::HandleLibraryUpdated()
{
	if (UZ9Subsystem* Subsystem = FindCoreSubsystem())
	{
		// The whole file registry is sent as the payload on every library change.
		EmitEvent(TEXT("library.updated"), Subsystem->Z9FileRegistry.ToJson());
	}
}

void FZ9veltaWebBridgeModule::ExecuteJavaScriptInWebPanel(const FString& Script)
{
	// Opens or focuses the catalog tab before using the browser. Unlike
	// ExecuteJavaScriptOnGameThread, the script runs on whatever page is loaded.
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(CatalogTabId));
	if (CatalogBrowser.IsValid())
	{
		CatalogBrowser->ExecuteJavascript(Script);
		UE_LOG(LogTemp, Display, TEXT("Z9ProductInfoPanel: Executing JavaScript in WebBrowser"));
	}
	else
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9ProductInfoPanel: WebBrowserWidget not valid, cannot execute JavaScript"));
	}
}

void FZ9veltaWebBridgeModule::NavigateWebPanelToURL(const FString& URL)
{
	// The URL is loaded as given, whether or not it is on the catalog site.
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(CatalogTabId));
	if (CatalogBrowser.IsValid())
	{
		CatalogBrowser->LoadURL(URL);
		UE_LOG(LogTemp, Display, TEXT("Z9ProductInfoPanel: Navigating WebBrowser to %s"), *URL);
	}
	else
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9ProductInfoPanel: WebBrowserWidget not valid, cannot navigate"));
	}
}

// Login window and cookies

void FZ9veltaWebBridgeModule::OpenLoginWindow(FString URL)
{
	// Cleared so this login can trigger completion once. CloseLoginWindow then cancels any
	// completion timer still pending and destroys an earlier window, so at most one login window
	// exists.
	bOAuthHandled = false;
	CloseLoginWindow();

	LoginBrowser = SNew(SWebBrowser)
		.InitialURL(URL)
		.ShowControls(false)
		.ShowAddressBar(false)
		.BrowserFrameRate(30)
		.OnUrlChanged_Lambda([Target = TWeakPtr<FZ9veltaWebBridgeModule*>(HandlerTarget)](const FText& NewUrl)
		{
			if (const TSharedPtr<FZ9veltaWebBridgeModule*> Module = Target.Pin())
			{
				(*Module)->OnLoginUrlChanged(NewUrl);
			}
		});

	LoginWindow = SNew(SWindow)
		.Title(FText::FromString(TEXT("Z9VELTA Login")))
		.ClientSize(FVector2D(400.0, 620.0))
		.SizingRule(ESizingRule::FixedSize)
		.SupportsMaximize(false)
		.SupportsMinimize(false)
		.IsTopmostWindow(true)
		[
			LoginBrowser.ToSharedRef()
		];

	// The second argument shows the window at once.
	FSlateApplication::Get().AddWindow(LoginWindow.ToSharedRef(), true);
}

void FZ9veltaWebBridgeModule::CloseLoginWindow()
{
	// The timer is cleared before the window goes, so a pending OnOAuthCloseTimer cannot fire for
	// a login window that is already closed.
	if (GEditor && OAuthTimerHandle.IsValid())
	{
		FTimerManager& TimerManager = GEditor->GetTimerManager().Get();
		if (TimerManager.TimerExists(OAuthTimerHandle))
		{
			TimerManager.ClearTimer(OAuthTimerHandle);
		}
		OAuthTimerHandle.Invalidate();
	}
	if (LoginWindow.IsValid())
	{
		// RequestDestroyWindow lets Slate tear the window down, and the resets drop this module's
		// references to both widgets.
		LoginWindow->RequestDestroyWindow();
		LoginWindow.Reset();
	}
	LoginBrowser.Reset();
}

void FZ9veltaWebBridgeModule::OnLoginUrlChanged(const FText& NewUrl)
{
	const FString URL = NewUrl.ToString();
	// Either marker counts as a completed login, in any case and anywhere in the URL.
	const bool bSuccess = URL.Contains(TEXT("/oauth-device-success"), ESearchCase::IgnoreCase) || URL.Contains(TEXT("oauth_complete=true"), ESearchCase::IgnoreCase);
	// Only the first success URL after OpenLoginWindow proceeds; later ones are ignored.
	if (!bSuccess || bOAuthHandled)
	{
		return;
	}
	bOAuthHandled = true;
	// Without an editor the flag stays set, so no completion timer starts for this login.
	if (GEditor == nullptr)
	{
		return;
	}
	FTimerManager& TimerManager = GEditor->GetTimerManager().Get();
	// Replaces any timer still pending, so only one close is ever scheduled.
	if (OAuthTimerHandle.IsValid())
	{
		if (TimerManager.TimerExists(OAuthTimerHandle))
		{
			TimerManager.ClearTimer(OAuthTimerHandle);
		}
		OAuthTimerHandle.Invalidate();
	}
	// A one-shot timer: it fires once after 1.5 seconds (the last argument is the first delay).
	// CreateRaw binds a plain this pointer, and CloseLoginWindow is what clears the timer.
	TimerManager.SetTimer(OAuthTimerHandle, FTimerDelegate::CreateRaw(this, &FZ9veltaWebBridgeModule::OnOAuthCloseTimer), 1.5f, false, 1.5f);
}

void FZ9veltaWebBridgeModule::OnOAuthCloseTimer()
{
	// The catalog page learns of the login through a window event named z9-oauth-complete. It is
	// dispatched to whatever page the catalog browser shows.
	if (CatalogBrowser.IsValid())
	{
		CatalogBrowser->ExecuteJavascript(TEXT("window.dispatchEvent(new CustomEvent('z9-oauth-complete'));"));
	}
	else
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9VELTA: OAuth completed but main panel not available"));
	}
	// The timer has run: its handle no longer names a pending timer.
	OAuthTimerHandle.Invalidate();
	CloseLoginWindow();
}

void FZ9veltaWebBridgeModule::InjectCookiesIntoCEF()
{
	IWebBrowserModule* WebBrowserModule = FModuleManager::GetModulePtr<IWebBrowserModule>(TEXT("WebBrowser"));
	// Needs both the module pointer and a loaded module. Each missing link here or below only logs
	// a warning and sets nothing.
	if (WebBrowserModule == nullptr || !FModuleManager::Get().IsModuleLoaded(TEXT("WebBrowser")))
	{
		UE_LOG(LogTemp, Warning, TEXT("[Cookie] InjectCookiesIntoCEF - WebBrowserModule not available"));
		return;
	}
	IWebBrowserSingleton* Singleton = WebBrowserModule->GetSingleton();
	if (Singleton == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("[Cookie] InjectCookiesIntoCEF - BrowserSingleton not available"));
		return;
	}
	TSharedPtr<IWebBrowserCookieManager> CookieManager = Singleton->GetCookieManager();
	if (!CookieManager.IsValid())
	{
		UE_LOG(LogTemp, Warning, TEXT("[Cookie] InjectCookiesIntoCEF - CookieManager not valid"));
		return;
	}
	UApiWrapper* Api = UApiWrapper::GetInstance();
	if (Api == nullptr)
	{
		UE_LOG(LogTemp, Warning, TEXT("[Cookie] InjectCookiesIntoCEF - ApiWrapper not available"));
		return;
	}
	// Name-to-value pairs from the API client; an empty jar sets nothing.
	const TMap<FString, FString> Jar = Api->GetCookies();
	if (Jar.Num() == 0)
	{
		UE_LOG(LogTemp, Warning, TEXT("[Cookie] InjectCookiesIntoCEF - CookieJar is EMPTY!"));
		return;
	}
	UE_LOG(LogTemp, Log, TEXT("[Cookie] Injecting %d cookies into CEF"), Jar.Num());
	const FString ServiceBaseURL = Api->GetServiceBaseURL();
	// Each cookie is written twice, for the catalog site and for the service base URL. Both copies
	// use the same fixed domain, path "/" and the secure flag, are readable by page scripts (not
	// HttpOnly), and have no expiry, which makes them session cookies. The completion callbacks
	// discard the result.
	for (const TPair<FString, FString>& Entry : Jar)
	{
		IWebBrowserCookieManager::FCookie Cookie;
		Cookie.Name = Entry.Key;
		Cookie.Value = Entry.Value;
		Cookie.Domain = Z9veltaWebBridgeSettings::CookieDomain;
		Cookie.Path = TEXT("/");
		Cookie.bSecure = true;
		Cookie.bHttpOnly = false;
		Cookie.bHasExpires = false;
		CookieManager->SetCookie(Z9veltaWebBridgeSettings::CatalogSiteBaseAddress, Cookie, [](bool) {});
		CookieManager->SetCookie(ServiceBaseURL, Cookie, [](bool) {});
	}
}

void FZ9veltaWebBridgeModule::StoreSessionToken(FString Token)
{
	if (Token.IsEmpty())
	{
		UE_LOG(LogTemp, Warning, TEXT("[Auth] StoreSessionToken - Token is empty!"));
		return;
	}
	UApiWrapper* Api = UApiWrapper::GetInstance();
	if (Api == nullptr)
	{
		UE_LOG(LogTemp, Error, TEXT("[Auth] StoreSessionToken - ApiWrapper not available!"));
		return;
	}
	// Stored only in the API client's jar under z9session. It reaches the catalog browser when
	// InjectCookiesIntoCEF next runs, which it does on each spawn of the catalog tab.
	Api->SetCookie(TEXT("z9session"), Token);
	UE_LOG(LogTemp, Log, TEXT("[Auth] StoreSessionToken - Token stored, CookieJar now has %d cookies"), Api->GetCookies().Num());
}

void FZ9veltaWebBridgeModule::ClearCookiesFromCEF()
{
	TSharedPtr<IWebBrowserCookieManager> Holder;
	if (IWebBrowserCookieManager* CookieManager = GetCookieManager(Holder))
	{
		// An empty URL and an empty name select every cookie in the browser's store, not only this
		// site's. The deleted count is ignored.
		CookieManager->DeleteCookies(FString(), FString(), [](int) {});
	}
}
