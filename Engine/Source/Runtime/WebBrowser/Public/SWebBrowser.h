// SWebBrowser: the widget that shows a web page, with its navigation, script, binding and event interface.
#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "IWebBrowserWindow.h"
#include "Math/Color.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class UObject;

class WEBBROWSER_API SWebBrowser : public SCompoundWidget
{
public:
	// Unlike the engine (which opens a public search page), the stand-in starts on about:blank when no URL is given,
	// so that nothing outside the machine is reached by accident.
	SLATE_BEGIN_ARGS(SWebBrowser)
		: _InitialURL(TEXT("about:blank"))
		, _ShowControls(true)
		, _ShowAddressBar(false)
		, _ShowErrorMessage(true)
		, _SupportsTransparency(false)
		, _SupportsThumbMouseButtonNavigation(true)
		, _ShowInitialThrobber(true)
		, _BackgroundColor(255, 255, 255, 255)
		, _BrowserFrameRate(24)
		, _ViewportSize(FVector2D::ZeroVector)
		{}
		/** A browser window to show instead of creating one. */
		SLATE_ARGUMENT(TSharedPtr<IWebBrowserWindow>, BrowserWindow)
		/** URL that the browser will initially navigate to. */
		SLATE_ARGUMENT(FString, InitialURL)
		/** Whether to show standard controls like Back, Forward, Reload etc. */
		SLATE_ARGUMENT(bool, ShowControls)
		/** Whether to show an address bar. */
		SLATE_ARGUMENT(bool, ShowAddressBar)
		/** Whether to show an error message in case of loading errors. */
		SLATE_ARGUMENT(bool, ShowErrorMessage)
		/** Should this browser window support transparency. */
		SLATE_ARGUMENT(bool, SupportsTransparency)
		SLATE_ARGUMENT(bool, SupportsThumbMouseButtonNavigation)
		SLATE_ARGUMENT(bool, ShowInitialThrobber)
		/** Opaque background color used before a document is loaded and when no document color is specified. */
		SLATE_ARGUMENT(FColor, BackgroundColor)
		/** The frames per second rate that the browser will attempt to use. */
		SLATE_ARGUMENT(int, BrowserFrameRate)
		SLATE_ATTRIBUTE(FVector2D, ViewportSize)
		/** Called when document loading completed. */
		SLATE_EVENT(FSimpleDelegate, OnLoadCompleted)
		/** Called when document loading failed. */
		SLATE_EVENT(FSimpleDelegate, OnLoadError)
		/** Called when document loading started. */
		SLATE_EVENT(FSimpleDelegate, OnLoadStarted)
		/** Called when the Url changes. */
		SLATE_EVENT(FOnTextChanged, OnUrlChanged)
		/** Called for each console message. */
		SLATE_EVENT(FOnConsoleMessageDelegate, OnConsoleMessage)
	SLATE_END_ARGS()

	SWebBrowser();
	virtual ~SWebBrowser();

	void Construct(const FArguments& InArgs, const TSharedPtr<IWebBrowserWindow>& InWebBrowserWindow = nullptr);

	/** Load the specified URL. */
	void LoadURL(FString NewURL);
	void Reload();
	void StopLoad();
	/** Gets the currently loaded URL. */
	FString GetUrl() const;
	bool IsLoaded() const;
	bool IsLoading() const;
	/** Execute javascript on the current window. */
	void ExecuteJavascript(const FString& ScriptText);
	/** Expose a UObject instance to the browser runtime as window.ue.<name in lower case>. */
	void BindUObject(const FString& Name, UObject* Object, bool bIsPermanent = true);
	/** Remove an existing script binding registered by BindUObject. */
	void UnbindUObject(const FString& Name, UObject* Object, bool bIsPermanent = true);

	// Stand-in only: the arguments the widget was made with, and its page, for tests.
	bool GetShowControls() const { return bShowControls; }
	bool GetShowAddressBar() const { return bShowAddressBar; }
	bool GetShowErrorMessage() const { return bShowErrorMessage; }
	bool GetSupportsTransparency() const { return bSupportsTransparency; }
	int GetBrowserFrameRate() const { return BrowserFrameRate; }
	const FString& GetInitialURL() const { return InitialURL; }
	TSharedPtr<IWebBrowserWindow> GetBrowserWindow() const { return BrowserWindow; }

private:
	void HandleDocumentStateChanged(EWebBrowserDocumentState NewState);
	void HandleUrlChanged(FString NewUrl);
	void HandleConsoleMessage(const FString& Message, const FString& Source, int32 Line, EWebBrowserConsoleLogSeverity Severity);

	TSharedPtr<IWebBrowserWindow> BrowserWindow;
	FString InitialURL;
	bool bShowControls = true;
	bool bShowAddressBar = false;
	bool bShowErrorMessage = true;
	bool bSupportsTransparency = false;
	int BrowserFrameRate = 24;
	FSimpleDelegate OnLoadCompleted;
	FSimpleDelegate OnLoadError;
	FSimpleDelegate OnLoadStarted;
	FOnTextChanged OnUrlChanged;
	FOnConsoleMessageDelegate OnConsoleMessage;
	FDelegateHandle StateHandle;
	FDelegateHandle UrlHandle;
};
