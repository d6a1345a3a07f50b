// FWebBrowserWindow: navigation, scripts, console and load events of one page, and the page's calls into bound objects.
#include "WebBrowserWindow.h"

#include "UObject/CallFunctionByName.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "WebBrowserLog.h"
#include "UObject/WeakObjectPtr.h"
#include "WebBrowserPageCall.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace UE::WebBrowser::Private;

namespace
{
	// The one DevToolsProtocol binding through which every bound object's functions are called.
	const char* const CallBindingName = "__ueWebBrowserCall";

	// Defines window.__ueWebBrowser once. Its call gives each call an increasing id, keeps that
	// id's resolve and reject, and sends "id JSON" through the binding; if sending throws, the
	// promise is rejected at once. Its settle resolves or rejects the promise for an id, then
	// forgets the id, so unknown or repeated ids are ignored. The function body is left open:
	// object scripts and "})();" are appended to close it.
	const char* const BridgeScript =
		"(function(){var w=window;"
		"if(!w.__ueWebBrowser){var pending={};var next=1;"
		"Object.defineProperty(w,'__ueWebBrowser',{value:{"
		"call:function(o,f,a){return new Promise(function(resolve,reject){var id=next++;pending[id]=[resolve,reject];"
		"try{w.__ueWebBrowserCall(id+' '+JSON.stringify({object:o,'function':f,args:a}));}catch(e){delete pending[id];reject(e);}});},"
		"settle:function(id,ok,value){var p=pending[id];if(!p){return;}delete pending[id];if(ok){p[0](value);}else{p[1](new Error(value));}}"
		"}});}"
		"w.ue=w.ue||{};";

	// The script that shows one object: window.ue[name] with one function per UFUNCTION, all in lower case.
	std::string ObjectScript(const FString& Name, UObject* Object)
	{
		// Names are lowercased to match the lookup in HandleBindingCall; a null object gets an
		// empty function list.
		std::string Functions;
		if (Object)
		{
			for (TFieldIterator<UFunction> It(Object->GetClass()); It; ++It)
			{
				Functions += (Functions.empty() ? "" : ",") + JsonQuote(It->GetName().ToLower());
			}
		}
		const std::string QuotedName = JsonQuote(Name);
		// For example, the name "shop" with the functions Buy and Close sets w.ue["shop"].buy and
		// .close, each calling w.__ueWebBrowser.call("shop", "buy" or "close", [arguments]).
		return "w.ue[" + QuotedName + "]=(function(o){var t={};[" + Functions +
			"].forEach(function(f){t[f]=function(){return w.__ueWebBrowser.call(o,f,Array.prototype.slice.call(arguments));};});return t;})(" + QuotedName + ");";
	}

	FString DescribeJsonType(const rapidjson::Value& Value)
	{
		switch (Value.GetType())
		{
		case rapidjson::kNullType: return TEXT("null");
		case rapidjson::kFalseType:
		case rapidjson::kTrueType: return TEXT("boolean");
		case rapidjson::kObjectType: return TEXT("object");
		case rapidjson::kArrayType: return TEXT("array");
		case rapidjson::kStringType: return TEXT("string");
		default: return TEXT("number");
		}
	}

	// The text form of one argument for a parameter, or an error.
	bool ConvertArgument(const rapidjson::Value& Value, FProperty* Property, FString& OutText, FString& OutError)
	{
		// Only a JSON boolean is accepted; 0, 1 and strings are rejected.
		if (CastField<FBoolProperty>(Property))
		{
			if (!Value.IsBool())
			{
				OutError = FString::Printf(TEXT("a boolean is expected for %s, not a %s"), *Property->GetName(), *DescribeJsonType(Value));
				return false;
			}
			OutText = Value.GetBool() ? TEXT("true") : TEXT("false");
			return true;
		}
		// Enumerations skip this branch and are taken as strings.
		if (FNumericProperty* Numeric = CastField<FNumericProperty>(Property); Numeric && !Numeric->IsEnum())
		{
			if (!Value.IsNumber())
			{
				OutError = FString::Printf(TEXT("a number is expected for %s, not a %s"), *Property->GetName(), *DescribeJsonType(Value));
				return false;
			}
			const double Number = Value.GetDouble();
			if (Numeric->IsInteger())
			{
				// Integer parameters accept only JSON integers. For example, 3.0 is parsed as a
				// double and rejected as "not 3", and so is 2.5.
				if (Value.IsInt64())
				{
					OutText = FString::Printf(TEXT("%lld"), static_cast<long long>(Value.GetInt64()));
				}
				else if (Value.IsUint64())
				{
					OutText = FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Value.GetUint64()));
				}
				else
				{
					OutError = FString::Printf(TEXT("a whole number is expected for %s, not %g"), *Property->GetName(), Number);
					return false;
				}
				return true;
			}
			char Buffer[64];
			// Seventeen significant digits keep the double exact; for example, 0.1 becomes
			// "0.10000000000000001".
			std::snprintf(Buffer, sizeof(Buffer), "%.17g", Number);
			OutText = FString(Buffer);
			return true;
		}
		if (!Value.IsString())
		{
			OutError = FString::Printf(TEXT("a string is expected for %s, not a %s"), *Property->GetName(), *DescribeJsonType(Value));
			return false;
		}
		if (std::memchr(Value.GetString(), 0, Value.GetStringLength()) != nullptr)
		{
			OutError = FString::Printf(TEXT("the string for %s holds a NUL character"), *Property->GetName());
			return false;
		}
		OutText = ToFString(Value);
		return true;
	}

	// The JSON text of a function's result for the page.
	std::string ConvertResult(FProperty* ReturnProperty, const FString& Text)
	{
		// A function without a return value resolves the promise with undefined.
		if (!ReturnProperty)
		{
			return "undefined";
		}
		if (CastField<FBoolProperty>(ReturnProperty))
		{
			// Only the text "true", in any case, gives true; any other text gives false.
			return Text.Equals(TEXT("true"), ESearchCase::IgnoreCase) ? "true" : "false";
		}
		if (FNumericProperty* Numeric = CastField<FNumericProperty>(ReturnProperty); Numeric && !Numeric->IsEnum())
		{
			if (Numeric->IsInteger())
			{
				// Integer text is passed on as a JSON number unchanged.
				return ToUtf8(Text);
			}
			const double Number = FCString::Atod(*Text);
			// NaN and the infinities have no JSON form, so they become null.
			if (!std::isfinite(Number))
			{
				return "null";
			}
			char Buffer[64];
			std::snprintf(Buffer, sizeof(Buffer), "%.17g", Number);
			return Buffer;
		}
		// Everything else, enumerations included, goes back as a JSON string.
		return JsonQuote(Text);
	}
}

FWebBrowserWindow::FWebBrowserWindow(std::shared_ptr<FDevToolsBrowser> InBrowser, const FString& InitialURL)
	: Browser(MoveTemp(InBrowser))
{
	// An empty initial URL opens about:blank; the navigation waits in the queue until set-up
	// finishes.
	const FString URL = InitialURL.IsEmpty() ? FString(TEXT("about:blank")) : InitialURL;
	Record.URLs.Add(URL);
	PendingOperations.Add([this, URL]() { Send("Page.navigate", "{\"url\":" + JsonQuote(URL) + "}"); });
}

FWebBrowserWindow::~FWebBrowserWindow()
{
	if (Browser)
	{
		// Events for the session stop reaching this window before its page is closed.
		if (!SessionId.empty())
		{
			Browser->RemoveListener(SessionId);
		}
		if (!TargetId.empty())
		{
			Browser->Send("Target.closeTarget", "{\"targetId\":" + JsonQuote(TargetId) + "}");
		}
	}
}

void FWebBrowserWindow::Start()
{
	// Without a browser, nothing queued can ever run, and WhenAttached queues nothing more.
	if (!Browser)
	{
		PendingOperations.Empty();
		return;
	}
	// The window is held weakly so it can be destroyed while the page is being created; Owner
	// keeps the browser alive for the callbacks.
	TWeakPtr<FWebBrowserWindow> Weak = AsShared();
	std::shared_ptr<FDevToolsBrowser> Owner = Browser;
	Browser->Send("Target.createTarget", "{\"url\":\"about:blank\"}", std::string(), [Weak, Owner](const rapidjson::Value* Result, const std::string& Error)
	{
		const std::string NewTargetId = Result ? GetString(*Result, "targetId") : std::string();
		TSharedPtr<FWebBrowserWindow> Window = Weak.Pin();
		if (!Window)
		{
			// The window is gone, so the page just created is closed rather than left open.
			if (!NewTargetId.empty())
			{
				Owner->Send("Target.closeTarget", "{\"targetId\":" + JsonQuote(NewTargetId) + "}");
			}
			return;
		}
		if (NewTargetId.empty())
		{
			UE_LOG(LogWebBrowser, Error, TEXT("The browser could not open a page: %s"), *FromUtf8(Error.data(), Error.size()));
			Window->HandleBrowserLost();
			return;
		}
		Window->TargetId = NewTargetId;
		Owner->Send("Target.attachToTarget", "{\"targetId\":" + JsonQuote(NewTargetId) + ",\"flatten\":true}", std::string(),
			[Weak, Owner](const rapidjson::Value* Result, const std::string& Error)
		{
			TSharedPtr<FWebBrowserWindow> Window = Weak.Pin();
			if (!Window)
			{
				return;
			}
			const std::string NewSessionId = Result ? GetString(*Result, "sessionId") : std::string();
			// The window may have been detached or lost before this reply arrived.
			if (NewSessionId.empty() || Window->bLost)
			{
				if (!Window->bLost)
				{
					UE_LOG(LogWebBrowser, Error, TEXT("The browser could not attach to its page: %s"), *FromUtf8(Error.data(), Error.size()));
					Window->HandleBrowserLost();
				}
				return;
			}
			Window->SessionId = NewSessionId;
			Window->bAttached = true;
			// From here on, this session's events reach HandleDevToolsEvent.
			Owner->AddListener(NewSessionId, Window.Get());
			// The page's domains answer from its renderer, after commands the browser answers itself (a navigation):
			// nothing else is sent before every set-up command has answered, so that no event of the first page is missed.
			// The runtime must be enabled before the binding, so that the binding reaches every later document.
			Window->bSettingUp = true;
			Window->Send("Runtime.enable", "{}");
			Window->Send("Page.enable", "{}");
			Window->Send("Runtime.addBinding", std::string("{\"name\":\"") + CallBindingName + "\"}");
			if (Window->Record.PermanentBindings.Num() > 0 || Window->Record.TemporaryBindings.Num() > 0)
			{
				Window->UpdateBindings();
			}
			// Its reply comes after the set-up commands have answered; it ends set-up and runs the
			// queued operations in the order they were asked for.
			Window->Send("Runtime.evaluate", "{\"expression\":\"0\"}", [Weak](const rapidjson::Value* Result, const std::string& Error)
			{
				TSharedPtr<FWebBrowserWindow> Window = Weak.Pin();
				if (!Window || !Window->bAttached)
				{
					return;
				}
				Window->bSettingUp = false;
				// The queue is moved out first, so an operation that queues more work does not
				// change the array while it is being iterated.
				TArray<TFunction<void()>> Operations = MoveTemp(Window->PendingOperations);
				Window->PendingOperations.Empty();
				for (TFunction<void()>& Operation : Operations)
				{
					Operation();
				}
			});
		});
	});
}

void FWebBrowserWindow::WhenAttached(TFunction<void()> Operation)
{
	// Runs at once when set-up has finished, is queued during set-up or before attaching, and is
	// dropped when there is no browser or the page is lost.
	if (bAttached && !bSettingUp)
	{
		Operation();
	}
	else if (Browser && !bLost)
	{
		PendingOperations.Add(MoveTemp(Operation));
	}
}

void FWebBrowserWindow::Send(const char* Method, const std::string& Params, FDevToolsReply OnReply)
{
	// When not attached, the command is dropped and OnReply is never called.
	if (Browser && bAttached)
	{
		Browser->Send(Method, Params, SessionId, MoveTemp(OnReply));
	}
}

void FWebBrowserWindow::LoadURL(FString NewURL)
{
	// The URL is recorded even when it is never sent.
	Record.URLs.Add(NewURL);
	TWeakPtr<FWebBrowserWindow> Weak = AsShared();
	WhenAttached([this, Weak, NewURL]()
	{
		Send("Page.navigate", "{\"url\":" + JsonQuote(NewURL) + "}", [Weak, NewURL](const rapidjson::Value* Result, const std::string& Error)
		{
			// A URL the browser cannot navigate to at all (not a failed load, which shows an error page).
			TSharedPtr<FWebBrowserWindow> Window = Weak.Pin();
			// Failures after the page was lost are not reported.
			if (Window && !Result && Window->bAttached)
			{
				UE_LOG(LogWebBrowser, Warning, TEXT("Cannot load '%s': %s"), *NewURL, *FromUtf8(Error.data(), Error.size()));
				Window->SetDocumentState(EWebBrowserDocumentState::Error);
			}
		});
	});
}

void FWebBrowserWindow::Reload()
{
	WhenAttached([this]() { Send("Page.reload", "{}"); });
}

void FWebBrowserWindow::StopLoad()
{
	WhenAttached([this]() { Send("Page.stopLoading", "{}"); });
}

void FWebBrowserWindow::ExecuteJavascript(const FString& Script)
{
	Record.Scripts.Add(Script);
	TWeakPtr<FWebBrowserWindow> Weak = AsShared();
	WhenAttached([this, Weak, Script]()
	{
		Send("Runtime.evaluate", "{\"expression\":" + JsonQuote(Script) + "}", [Weak](const rapidjson::Value* Result, const std::string& Error)
		{
			// As in the engine's browser, an uncaught error of the script reaches the console.
			TSharedPtr<FWebBrowserWindow> Window = Weak.Pin();
			// exceptionDetails is present only when the script threw.
			if (Window && Result && Result->IsObject())
			{
				const auto Details = Result->FindMember("exceptionDetails");
				if (Details != Result->MemberEnd())
				{
					Window->ReportException(Details->value);
				}
			}
		});
	});
}

void FWebBrowserWindow::BindUObject(const FString& Name, UObject* Object, bool bIsPermanent)
{
	// Keys are lowercased, so "Shop" and "shop" are the same binding and the later one replaces
	// the earlier.
	const FString Key = Name.ToLower();
	(bIsPermanent ? Record.PermanentBindings : Record.TemporaryBindings).Add(Key, Object);
	// A temporary binding made while a page loads (or before the first one) belongs to that page.
	if (!bIsPermanent && (DocumentState == EWebBrowserDocumentState::Loading || DocumentState == EWebBrowserDocumentState::NoDocument))
	{
		PendingTemporaryBindings.Add(Key);
	}
	else if (!bIsPermanent)
	{
		PendingTemporaryBindings.Remove(Key);
	}
	// Each bind rebuilds both the new-document script and the current page's objects.
	WhenAttached([this]() { UpdateBindings(); });
}

void FWebBrowserWindow::UnbindUObject(const FString& Name, UObject* Object, bool bIsPermanent)
{
	const FString Key = Name.ToLower();
	TMap<FString, TWeakObjectPtr<UObject>>& Bindings = bIsPermanent ? Record.PermanentBindings : Record.TemporaryBindings;
	const TWeakObjectPtr<UObject>* Bound = Bindings.Find(Key);
	// A null Object unbinds whatever is bound under the name; a non-null one must be the bound
	// object.
	if (!Bound || (Object && Bound->Get() != Object))
	{
		return;
	}
	Bindings.Remove(Key);
	if (!bIsPermanent)
	{
		PendingTemporaryBindings.Remove(Key);
	}
	WhenAttached([this, Key]()
	{
		// Deletes the name from the current page, then reinstalls the remaining bindings and the
		// new-document script.
		Send("Runtime.evaluate", "{\"expression\":" + JsonQuote("if(window.ue){delete window.ue[" + JsonQuote(Key) + "];}") + "}");
		UpdateBindings();
	});
}

void FWebBrowserWindow::UpdateBindings()
{
	if (!bAttached)
	{
		return;
	}
	// Every new document gets the permanent bindings and the temporary ones made for the page being loaded.
	std::string NewDocument = BridgeScript;
	// A name with a pending temporary binding takes the temporary object in the next document. For
	// example, a permanent "shop" and a pending temporary "shop" give the next document the
	// temporary one.
	for (const TPair<FString, TWeakObjectPtr<UObject>>& Binding : Record.PermanentBindings)
	{
		if (!PendingTemporaryBindings.Contains(Binding.Key))
		{
			NewDocument += ObjectScript(Binding.Key, Binding.Value.Get());
		}
	}
	for (const FString& Key : PendingTemporaryBindings)
	{
		if (const TWeakObjectPtr<UObject>* Bound = Record.TemporaryBindings.Find(Key))
		{
			NewDocument += ObjectScript(Key, Bound->Get());
		}
	}
	NewDocument += "})();";
	// For the document shown now, every temporary binding overrides a permanent one with the same
	// name, as the lookup in HandleBindingCall does.
	std::string Current = BridgeScript;
	for (const TPair<FString, TWeakObjectPtr<UObject>>& Binding : Record.PermanentBindings)
	{
		if (!Record.TemporaryBindings.Contains(Binding.Key))
		{
			Current += ObjectScript(Binding.Key, Binding.Value.Get());
		}
	}
	for (const TPair<FString, TWeakObjectPtr<UObject>>& Binding : Record.TemporaryBindings)
	{
		Current += ObjectScript(Binding.Key, Binding.Value.Get());
	}
	Current += "})();";

	// The previous new-document script is removed before its replacement is added.
	if (!NewDocumentScriptId.empty())
	{
		Send("Page.removeScriptToEvaluateOnNewDocument", "{\"identifier\":" + JsonQuote(NewDocumentScriptId) + "}");
		NewDocumentScriptId.clear();
	}
	// Only the latest script stays; one whose identifier arrives after a newer one was asked for is removed then.
	TWeakPtr<FWebBrowserWindow> Weak = AsShared();
	// For example, two updates in a row ask with generations 4 and 5. When the reply for 4
	// arrives, the counter is already 5, so that identifier is removed and only 5's is kept.
	const int32 Generation = ++NewDocumentScriptGeneration;
	Send("Page.addScriptToEvaluateOnNewDocument", "{\"source\":" + JsonQuote(NewDocument) + "}", [Weak, Generation](const rapidjson::Value* Result, const std::string& Error)
	{
		TSharedPtr<FWebBrowserWindow> Window = Weak.Pin();
		if (!Window || !Result)
		{
			return;
		}
		const std::string Identifier = GetString(*Result, "identifier");
		if (Generation == Window->NewDocumentScriptGeneration)
		{
			Window->NewDocumentScriptId = Identifier;
		}
		else
		{
			Window->Send("Page.removeScriptToEvaluateOnNewDocument", "{\"identifier\":" + JsonQuote(Identifier) + "}");
		}
	});
	// Because the bridge is defined only when it is absent, promises still pending in the current
	// page survive this update.
	Send("Runtime.evaluate", "{\"expression\":" + JsonQuote(Current) + "}");
}

void FWebBrowserWindow::SetDocumentState(EWebBrowserDocumentState NewState)
{
	// Broadcast even when the state does not change.
	DocumentState = NewState;
	DocumentStateChangedEvent.Broadcast(NewState);
}

void FWebBrowserWindow::SetUrl(const FString& NewUrl)
{
	CurrentUrl = NewUrl;
	UrlChangedEvent.Broadcast(NewUrl);
}

void FWebBrowserWindow::ReportConsole(const FString& Message, const FString& Source, int32 Line, EWebBrowserConsoleLogSeverity Severity)
{
	ConsoleMessageDelegate.ExecuteIfBound(Message, Source, Line, Severity);
}

void FWebBrowserWindow::ReportException(const rapidjson::Value& Details)
{
	// The message is the exception text followed by the first line of the exception's description,
	// or its string value when there is no description.
	FString Message = FromUtf8(GetString(Details, "text").c_str(), GetString(Details, "text").size());
	const auto Exception = Details.FindMember("exception");
	if (Exception != Details.MemberEnd())
	{
		FString Description = FromUtf8(GetString(Exception->value, "description").c_str(), GetString(Exception->value, "description").size());
		int32 LineBreak = INDEX_NONE;
		if (Description.FindChar(TEXT('\n'), LineBreak))
		{
			Description.LeftInline(LineBreak);
		}
		if (Description.IsEmpty())
		{
			const auto Value = Exception->value.FindMember("value");
			if (Value != Exception->value.MemberEnd() && Value->value.IsString())
			{
				Description = ToFString(Value->value);
			}
		}
		if (!Description.IsEmpty())
		{
			Message += TEXT(" ") + Description;
		}
	}
	const auto LineMember = Details.FindMember("lineNumber");
	// DevTools lines count from 0, so 1 is added; 0 means the line is unknown.
	const int32 Line = LineMember != Details.MemberEnd() && LineMember->value.IsInt() ? LineMember->value.GetInt() + 1 : 0;
	const std::string Url = GetString(Details, "url");
	ReportConsole(Message, FromUtf8(Url.data(), Url.size()), Line, EWebBrowserConsoleLogSeverity::Error);
}

void FWebBrowserWindow::HandleDevToolsEvent(const std::string& Method, const rapidjson::Value& Params)
{
	// Keeps this window alive while delegates run, since they may release it.
	TSharedRef<FWebBrowserWindow> KeepAlive = AsShared();
	if (Method == "Page.frameStartedLoading")
	{
		// Only the page's main frame counts; its id is compared with the target id.
		if (GetString(Params, "frameId") == TargetId)
		{
			if (DocumentState != EWebBrowserDocumentState::Loading)
			{
				// Remembered so that a load which commits nothing can restore the state.
				StateBeforeLoading = DocumentState;
				SetDocumentState(EWebBrowserDocumentState::Loading);
			}
		}
	}
	else if (Method == "Page.frameNavigated")
	{
		const auto Frame = Params.FindMember("frame");
		// Navigations of child frames are ignored.
		if (Frame == Params.MemberEnd() || Frame->value.HasMember("parentId"))
		{
			return;
		}
		// A new document: temporary bindings belonged to the one before, except those made for this one.
		bool bBindingsChanged = PendingTemporaryBindings.Num() > 0;
		TArray<FString> Gone;
		for (const TPair<FString, TWeakObjectPtr<UObject>>& Binding : Record.TemporaryBindings)
		{
			if (!PendingTemporaryBindings.Contains(Binding.Key))
			{
				Gone.Add(Binding.Key);
			}
		}
		for (const FString& Key : Gone)
		{
			Record.TemporaryBindings.Remove(Key);
		}
		bBindingsChanged |= Gone.Num() > 0;
		PendingTemporaryBindings.Empty();
		if (bBindingsChanged)
		{
			UpdateBindings();
		}
		// A failed navigation commits an error page carrying unreachableUrl; the failed URL is
		// reported and the state becomes Error.
		const std::string Unreachable = GetString(Frame->value, "unreachableUrl");
		const std::string Url = Unreachable.empty() ? GetString(Frame->value, "url") : Unreachable;
		bCommittedSinceLoad = true;
		SetUrl(FromUtf8(Url.data(), Url.size()));
		if (!Unreachable.empty())
		{
			SetDocumentState(EWebBrowserDocumentState::Error);
		}
	}
	else if (Method == "Page.navigatedWithinDocument")
	{
		if (GetString(Params, "frameId") == TargetId)
		{
			const std::string Url = GetString(Params, "url");
			SetUrl(FromUtf8(Url.data(), Url.size()));
		}
	}
	else if (Method == "Page.frameStoppedLoading")
	{
		// A load is complete when a document committed since the last completed load: the page's first blank document,
		// which may still be finishing when the first navigation starts, and navigations inside a document do not count.
		// A failed load stays failed; the error page finishing is not a completed load.
		if (GetString(Params, "frameId") != TargetId || DocumentState == EWebBrowserDocumentState::Error)
		{
			return;
		}
		if (bCommittedSinceLoad)
		{
			bCommittedSinceLoad = false;
			SetDocumentState(EWebBrowserDocumentState::Completed);
		}
		else if (DocumentState == EWebBrowserDocumentState::Loading)
		{
			// The load committed nothing, for example when it was stopped, so the earlier state
			// returns without a broadcast.
			DocumentState = StateBeforeLoading;
		}
	}
	else if (Method == "Runtime.consoleAPICalled")
	{
		const std::string Type = GetString(Params, "type");
		EWebBrowserConsoleLogSeverity Severity = EWebBrowserConsoleLogSeverity::Info;
		if (Type == "warning")
		{
			Severity = EWebBrowserConsoleLogSeverity::Warning;
		}
		else if (Type == "error" || Type == "assert")
		{
			Severity = EWebBrowserConsoleLogSeverity::Error;
		}
		else if (Type == "debug")
		{
			Severity = EWebBrowserConsoleLogSeverity::Verbose;
		}
		FString Message;
		const auto Args = Params.FindMember("args");
		if (Args != Params.MemberEnd() && Args->value.IsArray())
		{
			for (const rapidjson::Value& Arg : Args->value.GetArray())
			{
				FString ArgText;
				const auto Value = Arg.FindMember("value");
				const std::string ArgType = GetString(Arg, "type");
				// Order of preference: a string value, then a description (as for numbers and
				// objects), then a boolean, then null, then the type name, such as "undefined".
				if (Value != Arg.MemberEnd() && Value->value.IsString())
				{
					ArgText = ToFString(Value->value);
				}
				else if (Arg.HasMember("description"))
				{
					const std::string Description = GetString(Arg, "description");
					ArgText = FromUtf8(Description.data(), Description.size());
				}
				else if (Value != Arg.MemberEnd() && Value->value.IsBool())
				{
					ArgText = Value->value.GetBool() ? TEXT("true") : TEXT("false");
				}
				else if (Value != Arg.MemberEnd() && Value->value.IsNull())
				{
					ArgText = TEXT("null");
				}
				else
				{
					ArgText = FromUtf8(ArgType.data(), ArgType.size());
				}
				Message += (Message.IsEmpty() ? TEXT("") : TEXT(" ")) + ArgText;
			}
		}
		FString Source;
		int32 Line = 0;
		const auto Stack = Params.FindMember("stackTrace");
		if (Stack != Params.MemberEnd() && Stack->value.IsObject())
		{
			const auto Frames = Stack->value.FindMember("callFrames");
			if (Frames != Stack->value.MemberEnd() && Frames->value.IsArray() && !Frames->value.Empty())
			{
				// The source and line are those of the innermost call frame.
				const rapidjson::Value& Top = Frames->value[0];
				const std::string Url = GetString(Top, "url");
				Source = FromUtf8(Url.data(), Url.size());
				const auto LineMember = Top.FindMember("lineNumber");
				Line = LineMember != Top.MemberEnd() && LineMember->value.IsInt() ? LineMember->value.GetInt() + 1 : 0;
			}
		}
		ReportConsole(Message, Source, Line, Severity);
	}
	else if (Method == "Runtime.exceptionThrown")
	{
		const auto Details = Params.FindMember("exceptionDetails");
		if (Details != Params.MemberEnd())
		{
			ReportException(Details->value);
		}
	}
	else if (Method == "Runtime.bindingCalled")
	{
		if (GetString(Params, "name") == CallBindingName)
		{
			HandleBindingCall(Params);
		}
	}
	else if (Method == "Inspector.targetCrashed")
	{
		UE_LOG(LogWebBrowser, Error, TEXT("The page %s has crashed."), *CurrentUrl);
		SetDocumentState(EWebBrowserDocumentState::Error);
	}
	else if (Method == "Target.detachedFromTarget")
	{
		if (Browser)
		{
			Browser->RemoveListener(SessionId);
		}
		// bLost also stops WhenAttached from queuing more work.
		bAttached = false;
		bLost = true;
	}
}

void FWebBrowserWindow::HandleBrowserLost()
{
	// A loss during a load is reported as an Error state.
	const bool bWasLoading = DocumentState == EWebBrowserDocumentState::Loading;
	bAttached = false;
	bLost = true;
	PendingOperations.Empty();
	SessionId.clear();
	TargetId.clear();
	Browser.reset();
	if (bWasLoading)
	{
		SetDocumentState(EWebBrowserDocumentState::Error);
	}
}

void FWebBrowserWindow::SettleCall(int64 ContextId, int64 CallId, bool bSuccess, const std::string& ValueJson)
{
	// For example, a successful call 7 returning 42 gives
	// "window.__ueWebBrowser&&window.__ueWebBrowser.settle(7,true,42);". ValueJson must be valid
	// JSON, which is also a valid script value.
	const std::string Expression = std::string("window.__ueWebBrowser&&window.__ueWebBrowser.settle(") + std::to_string(CallId) + "," + (bSuccess ? "true" : "false") + "," + ValueJson + ");";
	// The contextId sends the result to the document that made the call.
	Send("Runtime.evaluate", "{\"expression\":" + JsonQuote(Expression) + ",\"contextId\":" + std::to_string(ContextId) + "}");
}

void FWebBrowserWindow::HandleBindingCall(const rapidjson::Value& Params)
{
	const auto ContextMember = Params.FindMember("executionContextId");
	// 0 when the member is missing or is not an integer.
	const int64 ContextId = ContextMember != Params.MemberEnd() && ContextMember->value.IsInt64() ? ContextMember->value.GetInt64() : 0;
	const std::string PayloadText = GetString(Params, "payload");
	FPageCall PageCall;
	if (!ParsePageCall(PayloadText.data(), PayloadText.size(), PageCall))
	{
		UE_LOG(LogWebBrowser, Warning, TEXT("The page sent a call that is not understood; it is ignored."));
		// A call made through a bound function has a number: its promise is rejected rather than left waiting.
		if (PageCall.Id != 0)
		{
			SettleCall(ContextId, PageCall.Id, false, JsonQuote(std::string("the call is not understood")));
		}
		return;
	}
	const int64 CallId = PageCall.Id;
	const rapidjson::Document& Payload = PageCall.Call;
	const std::string ObjectNameUtf8 = GetString(Payload, "object");
	const std::string FunctionNameUtf8 = GetString(Payload, "function");
	const FString ObjectName = FromUtf8(ObjectNameUtf8.data(), ObjectNameUtf8.size());
	const FString FunctionName = FromUtf8(FunctionNameUtf8.data(), FunctionNameUtf8.size());
	const FString Where = FString::Printf(TEXT("window.ue.%s.%s"), *ObjectName, *FunctionName);

	// Logs the reason and rejects the promise with text such as "window.ue.shop.buy: no object is
	// bound under this name".
	auto Reject = [this, ContextId, CallId, &Where](const FString& Reason)
	{
		UE_LOG(LogWebBrowser, Warning, TEXT("%s: %s"), *Where, *Reason);
		SettleCall(ContextId, CallId, false, JsonQuote(Where + TEXT(": ") + Reason));
	};

	// A temporary binding is preferred over a permanent one with the same name.
	const TWeakObjectPtr<UObject>* Bound = Record.TemporaryBindings.Find(ObjectName);
	if (!Bound)
	{
		Bound = Record.PermanentBindings.Find(ObjectName);
	}
	if (!Bound)
	{
		Reject(TEXT("no object is bound under this name"));
		return;
	}
	UObject* Object = Bound->Get();
	if (!Object)
	{
		Reject(TEXT("the bound object no longer exists"));
		return;
	}
	UFunction* Function = nullptr;
	// The page's name is compared exactly with the lowercased function names, so only lowercase
	// names, as the object script sends them, are found.
	for (TFieldIterator<UFunction> It(Object->GetClass()); It; ++It)
	{
		if (It->GetName().ToLower() == FunctionName)
		{
			Function = *It;
			break;
		}
	}
	if (!Function)
	{
		Reject(FString::Printf(TEXT("%s has no such function"), *Object->GetClass()->GetName()));
		return;
	}
	TArray<FProperty*> Inputs;
	// Input parameters are taken in declaration order; the return parameter is left out.
	for (FProperty* Property : Function->GetOwnProperties())
	{
		if (Property->HasAnyPropertyFlags(CPF_Parm) && !Property->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			Inputs.Add(Property);
		}
	}
	const auto ArgsMember = Payload.FindMember("args");
	static const rapidjson::Value NoArgs(rapidjson::kArrayType);
	const rapidjson::Value& Args = ArgsMember != Payload.MemberEnd() && ArgsMember->value.IsArray() ? ArgsMember->value : NoArgs;
	// Fewer arguments than parameters are allowed. More are rejected: for example, 3 arguments for
	// 2 parameters gives "takes 2 argument(s), 3 given".
	if (static_cast<int32>(Args.Size()) > Inputs.Num())
	{
		Reject(FString::Printf(TEXT("takes %d argument(s), %d given"), Inputs.Num(), static_cast<int32>(Args.Size())));
		return;
	}
	TArray<FString> TextArguments;
	for (rapidjson::SizeType Index = 0; Index < Args.Size(); ++Index)
	{
		FString Text;
		FString Error;
		// The first argument that fails stops the call, and its position is reported counting from
		// 1.
		if (!ConvertArgument(Args[Index], Inputs[static_cast<int32>(Index)], Text, Error))
		{
			Reject(FString::Printf(TEXT("argument %d: %s"), static_cast<int32>(Index) + 1, *Error));
			return;
		}
		TextArguments.Add(MoveTemp(Text));
	}

	// The call may close this window (the object may replace the widget that holds it).
	TSharedRef<FWebBrowserWindow> KeepAlive = AsShared();
	FString Result;
	FString Error;
	// The function is called with its arguments as text, and its result comes back as text; on
	// failure, Error holds the reason.
	if (!UE::CoreUObject::CallFunction(Object, Function, TextArguments, Result, &Error))
	{
		Reject(Error);
		return;
	}
	SettleCall(ContextId, CallId, true, ConvertResult(Function->GetReturnProperty(), Result));
}
