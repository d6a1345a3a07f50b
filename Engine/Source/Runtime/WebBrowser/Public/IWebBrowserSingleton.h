// IWebBrowserSingleton and FCreateBrowserWindowSettings: creates browser windows and gives the cookie manager.
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "Templates/SharedPointer.h"

class IWebBrowserWindow;
class IWebBrowserCookieManager;

struct FCreateBrowserWindowSettings
{
	FString InitialURL;
	bool bUseTransparency = false;
	bool bThumbMouseButtonNavigation = false;
	bool bShowErrorMessage = true;
	FColor BackgroundColor = FColor(255, 255, 255, 255);
	int BrowserFrameRate = 24;
	void* OSWindowHandle = nullptr;
};

class IWebBrowserSingleton
{
public:
	virtual ~IWebBrowserSingleton() = default;

	/** A new page; it starts loading InitialURL (about:blank when empty). */
	virtual TSharedPtr<IWebBrowserWindow> CreateBrowserWindow(const FCreateBrowserWindowSettings& Settings) = 0;
	/** The cookie store shared by every window. */
	virtual TSharedPtr<IWebBrowserCookieManager> GetCookieManager() const = 0;
};
