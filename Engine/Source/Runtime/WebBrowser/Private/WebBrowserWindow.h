// FWebBrowserWindow: one page target of the browser process (or, without a browser, a window that only records).
#pragma once

#include "CoreMinimal.h"
#include "DevToolsBrowser.h"
#include "IWebBrowserWindow.h"
#include "Templates/Function.h"
#include "WebBrowserStandIn.h"

#include <memory>
#include <string>

class FWebBrowserWindow : public IWebBrowserWindow, public IDevToolsSessionListener, public TSharedFromThis<FWebBrowserWindow>
{
public:
	/** Browser null: a recording window. */
	FWebBrowserWindow(std::shared_ptr<FDevToolsBrowser> InBrowser, const FString& InitialURL);
	virtual ~FWebBrowserWindow() override;

	/** Creates the page target; called once right after construction. */
	void Start();

	virtual void LoadURL(FString NewURL) override;
	virtual void Reload() override;
	virtual void StopLoad() override;
	virtual FString GetUrl() const override { return CurrentUrl; }
	virtual EWebBrowserDocumentState GetDocumentLoadingState() const override { return DocumentState; }
	virtual bool IsValid() const override { return bAttached; }
	virtual void ExecuteJavascript(const FString& Script) override;
	virtual void BindUObject(const FString& Name, UObject* Object, bool bIsPermanent = true) override;
	virtual void UnbindUObject(const FString& Name, UObject* Object = nullptr, bool bIsPermanent = true) override;
	virtual FOnDocumentStateChanged& OnDocumentStateChanged() override { return DocumentStateChangedEvent; }
	virtual FOnUrlChanged& OnUrlChanged() override { return UrlChangedEvent; }
	virtual FOnConsoleMessageDelegate& OnConsoleMessage() override { return ConsoleMessageDelegate; }

	virtual void HandleDevToolsEvent(const std::string& Method, const rapidjson::Value& Params) override;
	virtual void HandleBrowserLost() override;

	const FWebBrowserRecord& GetRecord() const { return Record; }

private:
	/** Runs Operation now when the page is attached, after attaching otherwise; drops it when there is no page. */
	void WhenAttached(TFunction<void()> Operation);
	void Send(const char* Method, const std::string& Params, FDevToolsReply OnReply = nullptr);
	void SetDocumentState(EWebBrowserDocumentState NewState);
	void SetUrl(const FString& NewUrl);
	void ReportConsole(const FString& Message, const FString& Source, int32 Line, EWebBrowserConsoleLogSeverity Severity);
	void ReportException(const rapidjson::Value& ExceptionDetails);
	/** Installs the bindings: a script for every new document (permanent ones) and in the current document (all). */
	void UpdateBindings();
	void HandleBindingCall(const rapidjson::Value& Params);
	void SettleCall(int64 ContextId, int64 CallId, bool bSuccess, const std::string& ValueJson);

	std::shared_ptr<FDevToolsBrowser> Browser;
	std::string TargetId;
	std::string SessionId;
	bool bAttached = false;
	bool bSettingUp = false;
	bool bLost = false;
	TArray<TFunction<void()>> PendingOperations;
	std::string NewDocumentScriptId;
	int32 NewDocumentScriptGeneration = 0;
	/** Temporary bindings made for the page being loaded (names in lower case). */
	TSet<FString> PendingTemporaryBindings;

	FString CurrentUrl;
	EWebBrowserDocumentState DocumentState = EWebBrowserDocumentState::NoDocument;
	EWebBrowserDocumentState StateBeforeLoading = EWebBrowserDocumentState::NoDocument;
	bool bCommittedSinceLoad = false;
	FWebBrowserRecord Record;

	FOnDocumentStateChanged DocumentStateChangedEvent;
	FOnUrlChanged UrlChangedEvent;
	FOnConsoleMessageDelegate ConsoleMessageDelegate;
};
