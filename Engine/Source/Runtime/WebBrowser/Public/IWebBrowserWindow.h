// IWebBrowserWindow: one browser page (navigation, scripts, bound objects, events); EWebBrowserConsoleLogSeverity.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

class UObject;

enum class EWebBrowserDocumentState : uint8
{
	Completed,
	Error,
	Loading,
	NoDocument,
};

enum class EWebBrowserConsoleLogSeverity
{
	Default,
	Verbose,
	Debug,
	Info,
	Warning,
	Error,
	Fatal,
};

DECLARE_DELEGATE_FourParams(FOnConsoleMessageDelegate, const FString& /*Message*/, const FString& /*Source*/, int32 /*Line*/, EWebBrowserConsoleLogSeverity /*Severity*/);

/** Every event arrives on the game thread. */
class IWebBrowserWindow
{
public:
	virtual ~IWebBrowserWindow() = default;

	virtual void LoadURL(FString NewURL) = 0;
	virtual void Reload() = 0;
	virtual void StopLoad() = 0;
	virtual FString GetUrl() const = 0;
	virtual EWebBrowserDocumentState GetDocumentLoadingState() const = 0;
	virtual bool IsValid() const = 0;

	/** Runs the script in the page's main frame; its result is not returned, its uncaught errors reach the console. */
	virtual void ExecuteJavascript(const FString& Script) = 0;

	/**
	 * Shows Object to the page as window.ue.<name in lower case>, with one member per UFUNCTION (in lower case) that
	 * returns a Promise of the function's result; the call runs on the game thread. A permanent binding stays for
	 * every later page of this window, a temporary one only for the current page.
	 */
	virtual void BindUObject(const FString& Name, UObject* Object, bool bIsPermanent = true) = 0;
	/** Removes a binding made with the same name, object and permanence. */
	virtual void UnbindUObject(const FString& Name, UObject* Object = nullptr, bool bIsPermanent = true) = 0;

	DECLARE_EVENT_OneParam(IWebBrowserWindow, FOnDocumentStateChanged, EWebBrowserDocumentState);
	virtual FOnDocumentStateChanged& OnDocumentStateChanged() = 0;
	DECLARE_EVENT_OneParam(IWebBrowserWindow, FOnUrlChanged, FString);
	virtual FOnUrlChanged& OnUrlChanged() = 0;
	virtual FOnConsoleMessageDelegate& OnConsoleMessage() = 0;
};
