// FWebBrowserSingleton: the browser process started on first use (or the recording browser) and the cookie manager.
#pragma once

#include "CoreMinimal.h"
#include "DevToolsBrowser.h"
#include "IWebBrowserSingleton.h"
#include "WebBrowserStandIn.h"

#include <memory>

class FWebBrowserSingleton : public IWebBrowserSingleton, public TSharedFromThis<FWebBrowserSingleton>
{
public:
	explicit FWebBrowserSingleton(bool bInRecording);
	virtual ~FWebBrowserSingleton() override;
	/** Creates the cookie manager; called once right after construction. */
	void Initialize();

	virtual TSharedPtr<IWebBrowserWindow> CreateBrowserWindow(const FCreateBrowserWindowSettings& Settings) override;
	virtual TSharedPtr<IWebBrowserCookieManager> GetCookieManager() const override { return CookieManager; }

	bool IsRecording() const { return bRecording; }
	/** The running browser, started when none runs; null in recording mode or when it cannot start. */
	std::shared_ptr<FDevToolsBrowser> GetOrStartBrowser();
	int32 GetProcessId() const { return Browser && Browser->IsConnected() ? Browser->GetProcessId() : 0; }
	int32 GetLaunchCount() const { return LaunchCount; }

	TArray<FWebBrowserCookieCall> CookieCalls;

private:
	bool bRecording;
	std::shared_ptr<FDevToolsBrowser> Browser;
	TSharedPtr<IWebBrowserCookieManager> CookieManager;
	int32 LaunchCount = 0;
};
