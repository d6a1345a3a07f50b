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
		/** An existing page to show; when unset the widget makes its own. */
		SLATE_ARGUMENT(TSharedPtr<IWebBrowserWindow>, BrowserWindow)
		/** The first page. */
		SLATE_ARGUMENT(FString, InitialURL)
		/** Back, forward and reload buttons (kept, not drawn, by the headless stand-in). */
		SLATE_ARGUMENT(bool, ShowControls)
		/** An address field above the page (kept, not drawn). */
		SLATE_ARGUMENT(bool, ShowAddressBar)
		/** A message in place of a page that failed to load (kept, not drawn). */
		SLATE_ARGUMENT(bool, ShowErrorMessage)
		/** A see-through page background (kept, not drawn). */
		SLATE_ARGUMENT(bool, SupportsTransparency)
		SLATE_ARGUMENT(bool, SupportsThumbMouseButtonNavigation)
		SLATE_ARGUMENT(bool, ShowInitialThrobber)
		/** The colour behind the page (kept, not drawn). */
		SLATE_ARGUMENT(FColor, BackgroundColor)
		/** Frames per second the page would be drawn at (kept, not drawn). */
		SLATE_ARGUMENT(int, BrowserFrameRate)
		SLATE_ATTRIBUTE(FVector2D, ViewportSize)
		/** A page finished loading. */
		SLATE_EVENT(FSimpleDelegate, OnLoadCompleted)
		/** A page failed to load. */
		SLATE_EVENT(FSimpleDelegate, OnLoadError)
		/** A page started loading. */
		SLATE_EVENT(FSimpleDelegate, OnLoadStarted)
		/** The page's address changed (a new page or a navigation inside it). */
		SLATE_EVENT(FOnTextChanged, OnUrlChanged)
		/** A message written to the page's console, uncaught errors included. */
		SLATE_EVENT(FOnConsoleMessageDelegate, OnConsoleMessage)
	SLATE_END_ARGS()

	SWebBrowser();
	virtual ~SWebBrowser();

	void Construct(const FArguments& InArgs, const TSharedPtr<IWebBrowserWindow>& InWebBrowserWindow = nullptr);

	/** Navigates to NewURL. */
	void LoadURL(FString NewURL);
	void Reload();
	void StopLoad();
	/** The address of the page shown now. */
	FString GetUrl() const;
	bool IsLoaded() const;
	bool IsLoading() const;
	/** Runs a script in the page shown now. */
	void ExecuteJavascript(const FString& ScriptText);
	/** Shows Object's UFUNCTIONs to pages as window.ue.<name in lower case> (see IWebBrowserWindow::BindUObject). */
	void BindUObject(const FString& Name, UObject* Object, bool bIsPermanent = true);
	/** Takes back a binding made by BindUObject with the same name, object and permanence. */
	void UnbindUObject(const FString& Name, UObject* Object, bool bIsPermanent = true);

	// Stand-in only: the arguments the widget was made with, and its page, for tests.
	UE_STANDIN_ONLY bool GetShowControls() const { return bShowControls; }
	UE_STANDIN_ONLY bool GetShowAddressBar() const { return bShowAddressBar; }
	UE_STANDIN_ONLY bool GetShowErrorMessage() const { return bShowErrorMessage; }
	UE_STANDIN_ONLY bool GetSupportsTransparency() const { return bSupportsTransparency; }
	UE_STANDIN_ONLY int GetBrowserFrameRate() const { return BrowserFrameRate; }
	UE_STANDIN_ONLY const FString& GetInitialURL() const { return InitialURL; }
	UE_STANDIN_ONLY TSharedPtr<IWebBrowserWindow> GetBrowserWindow() const { return BrowserWindow; }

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
