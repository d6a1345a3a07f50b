// SWebBrowser: creates its page through the browser singleton and turns the page's events into the widget's events.
#include "SWebBrowser.h"

#include "IWebBrowserSingleton.h"
#include "WebBrowserModule.h"

SWebBrowser::SWebBrowser() = default;

// The window may outlive this widget, and the bindings were raw pointers to it, so they must be
// removed here.
SWebBrowser::~SWebBrowser()
{
	if (BrowserWindow)
	{
		BrowserWindow->OnDocumentStateChanged().Remove(StateHandle);
		BrowserWindow->OnUrlChanged().Remove(UrlHandle);
		BrowserWindow->OnConsoleMessage().Unbind();
	}
}

// An explicitly passed window takes precedence over the BrowserWindow argument. Only when neither
// is given is a window created through the singleton, from the widget's arguments.
void SWebBrowser::Construct(const FArguments& InArgs, const TSharedPtr<IWebBrowserWindow>& InWebBrowserWindow)
{
	InitialURL = InArgs._InitialURL;
	bShowControls = InArgs._ShowControls;
	bShowAddressBar = InArgs._ShowAddressBar;
	bShowErrorMessage = InArgs._ShowErrorMessage;
	bSupportsTransparency = InArgs._SupportsTransparency;
	BrowserFrameRate = InArgs._BrowserFrameRate;
	OnLoadCompleted = InArgs._OnLoadCompleted;
	OnLoadError = InArgs._OnLoadError;
	OnLoadStarted = InArgs._OnLoadStarted;
	OnUrlChanged = InArgs._OnUrlChanged;
	OnConsoleMessage = InArgs._OnConsoleMessage;

	BrowserWindow = InWebBrowserWindow ? InWebBrowserWindow : InArgs._BrowserWindow;
	if (!BrowserWindow)
	{
		FCreateBrowserWindowSettings Settings;
		Settings.InitialURL = InitialURL;
		Settings.bUseTransparency = bSupportsTransparency;
		Settings.bThumbMouseButtonNavigation = InArgs._SupportsThumbMouseButtonNavigation;
		Settings.bShowErrorMessage = bShowErrorMessage;
		Settings.BackgroundColor = InArgs._BackgroundColor;
		Settings.BrowserFrameRate = BrowserFrameRate;
		// This may be null, in which case every method of the widget does nothing or returns an
		// empty or false value.
		BrowserWindow = IWebBrowserModule::Get().GetSingleton()->CreateBrowserWindow(Settings);
	}
	if (BrowserWindow)
	{
		// The handles are kept for removal in the destructor. The console delegate is single-cast,
		// so it is bound and later unbound instead.
		StateHandle = BrowserWindow->OnDocumentStateChanged().AddRaw(this, &SWebBrowser::HandleDocumentStateChanged);
		UrlHandle = BrowserWindow->OnUrlChanged().AddRaw(this, &SWebBrowser::HandleUrlChanged);
		BrowserWindow->OnConsoleMessage().BindRaw(this, &SWebBrowser::HandleConsoleMessage);
	}
}

void SWebBrowser::LoadURL(FString NewURL)
{
	if (BrowserWindow)
	{
		BrowserWindow->LoadURL(NewURL);
	}
}

void SWebBrowser::Reload()
{
	if (BrowserWindow)
	{
		BrowserWindow->Reload();
	}
}

void SWebBrowser::StopLoad()
{
	if (BrowserWindow)
	{
		BrowserWindow->StopLoad();
	}
}

FString SWebBrowser::GetUrl() const
{
	return BrowserWindow ? BrowserWindow->GetUrl() : FString();
}

bool SWebBrowser::IsLoaded() const
{
	return BrowserWindow && BrowserWindow->GetDocumentLoadingState() == EWebBrowserDocumentState::Completed;
}

bool SWebBrowser::IsLoading() const
{
	return BrowserWindow && BrowserWindow->GetDocumentLoadingState() == EWebBrowserDocumentState::Loading;
}

void SWebBrowser::ExecuteJavascript(const FString& ScriptText)
{
	if (BrowserWindow)
	{
		BrowserWindow->ExecuteJavascript(ScriptText);
	}
}

void SWebBrowser::BindUObject(const FString& Name, UObject* Object, bool bIsPermanent)
{
	if (BrowserWindow)
	{
		BrowserWindow->BindUObject(Name, Object, bIsPermanent);
	}
}

void SWebBrowser::UnbindUObject(const FString& Name, UObject* Object, bool bIsPermanent)
{
	if (BrowserWindow)
	{
		BrowserWindow->UnbindUObject(Name, Object, bIsPermanent);
	}
}

// States other than Loading, Completed and Error fire no event.
void SWebBrowser::HandleDocumentStateChanged(EWebBrowserDocumentState NewState)
{
	switch (NewState)
	{
	case EWebBrowserDocumentState::Loading: OnLoadStarted.ExecuteIfBound(); break;
	case EWebBrowserDocumentState::Completed: OnLoadCompleted.ExecuteIfBound(); break;
	case EWebBrowserDocumentState::Error: OnLoadError.ExecuteIfBound(); break;
	default: break;
	}
}

void SWebBrowser::HandleUrlChanged(FString NewUrl)
{
	// The widget's own URL delegate takes FText, so the string is converted here.
	OnUrlChanged.ExecuteIfBound(FText::FromString(NewUrl));
}

void SWebBrowser::HandleConsoleMessage(const FString& Message, const FString& Source, int32 Line, EWebBrowserConsoleLogSeverity Severity)
{
	OnConsoleMessage.ExecuteIfBound(Message, Source, Line, Severity);
}
