// The WebBrowser module: chooses the real browser (Chromium installed) or the recording browser, and the stand-in hooks.
#include "WebBrowserModule.h"

#include "WebBrowserLog.h"
#include "WebBrowserSettings.h"
#include "WebBrowserSingleton.h"
#include "WebBrowserWindow.h"

DEFINE_LOG_CATEGORY(LogWebBrowser);

class FWebBrowserModule : public IWebBrowserModule
{
public:
	// If no Chromium is found at the configured path, the singleton runs in recording mode.
	virtual void StartupModule() override
	{
		const FWebBrowserSettings Settings = FWebBrowserSettings::Read();
		const bool bRecording = !Settings.IsBrowserInstalled();
		if (bRecording)
		{
			UE_LOG(LogWebBrowser, Warning, TEXT("Chromium was not found at '%s': the web browser only records URLs, scripts, bindings and cookie calls; no page runs."),
				*Settings.ChromiumPath);
		}
		Singleton = MakeShared<FWebBrowserSingleton>(bRecording);
		Singleton->Initialize();
	}

	virtual void ShutdownModule() override
	{
		Singleton.Reset();
	}

	virtual IWebBrowserSingleton* GetSingleton() override { return Singleton.Get(); }
	// False before startup, after shutdown and in recording mode.
	virtual bool IsWebModuleAvailable() const override { return Singleton && !Singleton->IsRecording(); }

	FWebBrowserSingleton* GetImpl() const { return Singleton.Get(); }

private:
	TSharedPtr<FWebBrowserSingleton> Singleton;
};

IMPLEMENT_MODULE(FWebBrowserModule, WebBrowser)

namespace
{
	// GetModulePtr gives null when the module is not loaded; the helpers below then return
	// defaults.
	FWebBrowserSingleton* GetLoadedSingleton()
	{
		FWebBrowserModule* Module = FModuleManager::GetModulePtr<FWebBrowserModule>("WebBrowser");
		return Module ? Module->GetImpl() : nullptr;
	}
}

namespace UE::WebBrowser::StandIn
{
	bool IsRecordingBrowser()
	{
		FWebBrowserSingleton* Singleton = GetLoadedSingleton();
		// No loaded singleton also counts as recording.
		return !Singleton || Singleton->IsRecording();
	}

	// Null for a null window.
	const FWebBrowserRecord* GetRecord(const TSharedPtr<IWebBrowserWindow>& Window)
	{
		// Every window of this module is an FWebBrowserWindow.
		return Window ? &static_cast<FWebBrowserWindow*>(Window.Get())->GetRecord() : nullptr;
	}

	TArray<FWebBrowserCookieCall> GetCookieCalls()
	{
		FWebBrowserSingleton* Singleton = GetLoadedSingleton();
		// Returns a copy, so later calls do not change it.
		return Singleton ? Singleton->CookieCalls : TArray<FWebBrowserCookieCall>();
	}

	void ResetCookieCalls()
	{
		if (FWebBrowserSingleton* Singleton = GetLoadedSingleton())
		{
			Singleton->CookieCalls.Empty();
		}
	}

	int32 GetBrowserProcessId()
	{
		FWebBrowserSingleton* Singleton = GetLoadedSingleton();
		// 0 when the module is not loaded.
		return Singleton ? Singleton->GetProcessId() : 0;
	}

	int32 GetBrowserLaunchCount()
	{
		FWebBrowserSingleton* Singleton = GetLoadedSingleton();
		return Singleton ? Singleton->GetLaunchCount() : 0;
	}
}
