// Stand-in only: what the browser was asked (recorded in both modes), whether pages run, and the browser process, for tests.
#pragma once

#include "CoreMinimal.h"
#include "IWebBrowserCookieManager.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "UObject/WeakObjectPtr.h"

class IWebBrowserWindow;
class UObject;

/** What one browser window was asked, in order. */
struct UE_STANDIN_ONLY FWebBrowserRecord
{
	/** The initial URL, then every URL given to LoadURL. */
	TArray<FString> URLs;
	/** Every script given to ExecuteJavascript. */
	TArray<FString> Scripts;
	/** Current bindings by name in lower case. */
	TMap<FString, TWeakObjectPtr<UObject>> PermanentBindings;
	TMap<FString, TWeakObjectPtr<UObject>> TemporaryBindings;
};

struct FWebBrowserCookieCall
{
	bool bDelete = false;
	FString URL;
	/** For a set. */
	FWebBrowserCookie Cookie;
	/** For a delete. */
	FString CookieName;
};

namespace UE::WebBrowser::StandIn
{
	/** True when the module runs as a recording browser (no Chromium): nothing is loaded or run. */
	UE_STANDIN_ONLY WEBBROWSER_API bool IsRecordingBrowser();
	/** The record of a window made by the module's singleton; null for any other window. */
	UE_STANDIN_ONLY WEBBROWSER_API const FWebBrowserRecord* GetRecord(const TSharedPtr<IWebBrowserWindow>& Window);
	/** Every cookie call since the module started (or since ResetCookieCalls). */
	UE_STANDIN_ONLY WEBBROWSER_API TArray<FWebBrowserCookieCall> GetCookieCalls();
	UE_STANDIN_ONLY WEBBROWSER_API void ResetCookieCalls();
	/** The running browser's process group, 0 when none runs. */
	UE_STANDIN_ONLY WEBBROWSER_API int32 GetBrowserProcessId();
	/** How many browser processes the module has started. */
	UE_STANDIN_ONLY WEBBROWSER_API int32 GetBrowserLaunchCount();
}
