// FWebBrowserSingleton and the cookie manager over the browser's cookie store (recorded, and run when a browser runs).
#include "WebBrowserSingleton.h"

#include "Async/Async.h"
#include "IWebBrowserCookieManager.h"
#include "WebBrowserLog.h"
#include "WebBrowserSettings.h"
#include "WebBrowserWindow.h"

#include <rapidjson/document.h>

#include <string>

using namespace UE::WebBrowser::Private;

namespace
{
	// The parts of a URL that cookie checks use; Path stays "/" when the URL has none.
	struct FCookieUrl
	{
		std::string Scheme;
		std::string Host;
		std::string Path = "/";
	};

	// Only ASCII letters change, so UTF-8 bytes in hosts pass through untouched.
	std::string Lower(std::string Text)
	{
		for (char& C : Text)
		{
			if (C >= 'A' && C <= 'Z')
			{
				C = static_cast<char>(C - 'A' + 'a');
			}
		}
		return Text;
	}

	// An http or https URL with a host; anything else cannot carry cookies.
	bool ParseCookieUrl(const FString& Url, FCookieUrl& Out)
	{
		const std::string Text = ToUtf8(Url);
		const size_t SchemeEnd = Text.find("://");
		if (SchemeEnd == std::string::npos)
		{
			return false;
		}
		Out.Scheme = Lower(Text.substr(0, SchemeEnd));
		if (Out.Scheme != "http" && Out.Scheme != "https")
		{
			return false;
		}
		const size_t AuthorityStart = SchemeEnd + 3;
		// The authority runs up to the first '/', '?' or '#', or to the end of the text.
		const size_t AuthorityEnd = Text.find_first_of("/?#", AuthorityStart);
		std::string Authority = Text.substr(AuthorityStart, AuthorityEnd == std::string::npos ? std::string::npos : AuthorityEnd - AuthorityStart);
		// The last '@' is used, so everything up to it is dropped as user information.
		const size_t At = Authority.rfind('@');
		if (At != std::string::npos)
		{
			Authority.erase(0, At + 1);
		}
		// A bracketed IPv6 host keeps its brackets, and a port after ']' is dropped; without a
		// closing bracket the whole authority is taken.
		if (!Authority.empty() && Authority[0] == '[')
		{
			const size_t Close = Authority.find(']');
			Out.Host = Authority.substr(0, Close == std::string::npos ? std::string::npos : Close + 1);
		}
		else
		{
			Out.Host = Authority.substr(0, Authority.find(':'));
		}
		Out.Host = Lower(Out.Host);
		if (Out.Host.empty() || Out.Host.find_first_of(" \t\r\n") != std::string::npos)
		{
			return false;
		}
		if (AuthorityEnd != std::string::npos && Text[AuthorityEnd] == '/')
		{
			const size_t PathEnd = Text.find_first_of("?#", AuthorityEnd);
			Out.Path = Text.substr(AuthorityEnd, PathEnd == std::string::npos ? std::string::npos : PathEnd - AuthorityEnd);
		}
		return true;
	}

	// Whether Host lies in the cookie domain (given with or without its leading dot).
	bool DomainMatches(const std::string& Host, std::string Domain)
	{
		Domain = Lower(Domain);
		if (!Domain.empty() && Domain[0] == '.')
		{
			Domain.erase(0, 1);
		}
		// A domain that is empty or only "." matches no host.
		if (Domain.empty())
		{
			return false;
		}
		return Host == Domain || (Host.size() > Domain.size() && Host.compare(Host.size() - Domain.size(), Domain.size(), Domain) == 0 &&
			Host[Host.size() - Domain.size() - 1] == '.');
	}

	// False when the member is missing or is not a boolean.
	bool GetBool(const rapidjson::Value& Object, const char* Name)
	{
		const auto It = Object.FindMember(Name);
		return It != Object.MemberEnd() && It->value.IsBool() && It->value.GetBool();
	}

	// Holds the singleton only weakly, so the manager it owns does not keep it alive.
	class FWebBrowserCookieManager : public IWebBrowserCookieManager
	{
	public:
		explicit FWebBrowserCookieManager(TWeakPtr<FWebBrowserSingleton> InOwner) : Owner(MoveTemp(InOwner)) {}

		virtual void SetCookie(const FString& URL, const FCookie& Cookie, TFunction<void(bool)> Completed) override
		{
			// The call is recorded before any check, so invalid calls and calls in recording mode
			// are still recorded while the singleton lives.
			TSharedPtr<FWebBrowserSingleton> Singleton = Owner.Pin();
			FWebBrowserCookieCall Call;
			Call.URL = URL;
			Call.Cookie = Cookie;
			if (Singleton)
			{
				Singleton->CookieCalls.Add(Call);
			}

			// Each outcome, whether immediate or after the browser replies, reaches Completed on
			// the game thread; an empty callback is skipped.
			auto Finish = [Completed = MoveTemp(Completed)](bool bSuccess) mutable
			{
				if (Completed)
				{
					AsyncTask(ENamedThreads::GameThread, [Completed = MoveTemp(Completed), bSuccess]() { Completed(bSuccess); });
				}
			};
			FCookieUrl Parsed;
			// Rejects a URL that cannot carry cookies, an empty name, a domain that does not cover
			// the URL's host, and a secure cookie on a URL that is not https.
			if (!ParseCookieUrl(URL, Parsed) || Cookie.Name.IsEmpty() || (!Cookie.Domain.IsEmpty() && !DomainMatches(Parsed.Host, ToUtf8(Cookie.Domain))) ||
				(Cookie.bSecure && Parsed.Scheme != "https"))
			{
				UE_LOG(LogWebBrowser, Warning, TEXT("The cookie '%s' cannot be set for '%s'."), *Cookie.Name, *URL);
				Finish(false);
				return;
			}
			// In recording mode this is null, so the call fails after being recorded.
			std::shared_ptr<FDevToolsBrowser> Browser = Singleton ? Singleton->GetOrStartBrowser() : nullptr;
			if (!Browser)
			{
				Finish(false);
				return;
			}
			std::string Param = "{\"name\":" + JsonQuote(Cookie.Name) + ",\"value\":" + JsonQuote(Cookie.Value) + ",\"url\":" + JsonQuote(URL);
			if (!Cookie.Domain.IsEmpty())
			{
				Param += ",\"domain\":" + JsonQuote(Cookie.Domain);
			}
			if (!Cookie.Path.IsEmpty())
			{
				Param += ",\"path\":" + JsonQuote(Cookie.Path);
			}
			Param += std::string(",\"secure\":") + (Cookie.bSecure ? "true" : "false") + ",\"httpOnly\":" + (Cookie.bHttpOnly ? "true" : "false");
			if (Cookie.bHasExpires)
			{
				Param += ",\"expires\":" + std::to_string(Cookie.Expires.ToUnixTimestamp());
			}
			Param += "}";
			// Success means the browser answered with a result; the error text is not used.
			Browser->Send("Storage.setCookies", "{\"cookies\":[" + Param + "]}", std::string(),
				[Finish = MoveTemp(Finish)](const rapidjson::Value* Result, const std::string& Error) mutable { Finish(Result != nullptr); });
		}

		virtual void DeleteCookies(const FString& URL, const FString& CookieName, TFunction<void(int)> Completed) override
		{
			TSharedPtr<FWebBrowserSingleton> Singleton = Owner.Pin();
			FWebBrowserCookieCall Call;
			Call.bDelete = true;
			Call.URL = URL;
			Call.CookieName = CookieName;
			if (Singleton)
			{
				Singleton->CookieCalls.Add(Call);
			}

			auto Finish = [Completed = MoveTemp(Completed)](int Count) mutable
			{
				if (Completed)
				{
					AsyncTask(ENamedThreads::GameThread, [Completed = MoveTemp(Completed), Count]() { Completed(Count); });
				}
			};
			FCookieUrl Parsed;
			// An empty URL means every cookie; a URL that is given but cannot be parsed removes
			// nothing and reports 0.
			if (!URL.IsEmpty() && !ParseCookieUrl(URL, Parsed))
			{
				Finish(0);
				return;
			}
			std::shared_ptr<FDevToolsBrowser> Browser = Singleton ? Singleton->GetOrStartBrowser() : nullptr;
			if (!Browser)
			{
				Finish(0);
				return;
			}
			const bool bAll = URL.IsEmpty();
			const std::string Name = ToUtf8(CookieName);
			// The reply holds the browser only weakly; if it is gone by then, the count is 0.
			std::weak_ptr<FDevToolsBrowser> WeakBrowser = Browser;
			Browser->Send("Storage.getCookies", "{}", std::string(),
				[WeakBrowser, bAll, Parsed, Name, Finish = MoveTemp(Finish)](const rapidjson::Value* Result, const std::string& Error) mutable
			{
				std::shared_ptr<FDevToolsBrowser> Browser = WeakBrowser.lock();
				const auto Cookies = Result ? Result->FindMember("cookies") : rapidjson::Value::ConstMemberIterator();
				if (!Browser || !Result || Cookies == Result->MemberEnd() || !Cookies->value.IsArray())
				{
					Finish(0);
					return;
				}
				std::string Expired;
				int Count = 0;
				for (const rapidjson::Value& Cookie : Cookies->value.GetArray())
				{
					const std::string Domain = GetString(Cookie, "domain");
					// A domain without a leading dot marks a host-only cookie.
					const bool bHostCookie = Domain.empty() || Domain[0] != '.';
					bool bMatch = bAll;
					// A URL without a name removes only host-only cookies whose domain is exactly
					// the URL's host.
					if (!bAll && Name.empty())
					{
						bMatch = bHostCookie && Lower(Domain) == Parsed.Host;
					}
					else if (!bAll)
					{
						// With a name, a host-only cookie must match the host exactly, while a
						// domain cookie only has to cover the host.
						bMatch = GetString(Cookie, "name") == Name && (bHostCookie ? Lower(Domain) == Parsed.Host : DomainMatches(Parsed.Host, Domain));
					}
					if (!bMatch)
					{
						continue;
					}
					++Count;
					// Setting an expired cookie over it removes it.
					const bool bSecure = GetBool(Cookie, "secure");
					const std::string Path = GetString(Cookie, "path").empty() ? std::string("/") : GetString(Cookie, "path");
					const std::string Host = bHostCookie ? Domain : Domain.substr(1);
					std::string Entry = "{\"name\":" + JsonQuote(GetString(Cookie, "name")) + ",\"value\":\"\",\"url\":" +
						JsonQuote((bSecure ? "https://" : "http://") + Host + Path) + ",\"path\":" + JsonQuote(Path) + ",\"secure\":" + (bSecure ? "true" : "false") +
						",\"expires\":1";
					if (!bHostCookie)
					{
						Entry += ",\"domain\":" + JsonQuote(Domain);
					}
					Entry += "}";
					Expired += (Expired.empty() ? "" : ",") + Entry;
				}
				// Clearing everything reports how many cookies were listed beforehand.
				if (bAll)
				{
					Browser->Send("Storage.clearCookies", "{}", std::string(),
						[Finish = MoveTemp(Finish), Count](const rapidjson::Value* Result, const std::string& Error) mutable { Finish(Result ? Count : 0); });
				}
				else if (Count == 0)
				{
					Finish(0);
				}
				else
				{
					// All matches expire in one call; a failed call reports 0.
					Browser->Send("Storage.setCookies", "{\"cookies\":[" + Expired + "]}", std::string(),
						[Finish = MoveTemp(Finish), Count](const rapidjson::Value* Result, const std::string& Error) mutable { Finish(Result ? Count : 0); });
				}
			});
		}

	private:
		TWeakPtr<FWebBrowserSingleton> Owner;
	};
}

FWebBrowserSingleton::FWebBrowserSingleton(bool bInRecording)
	: bRecording(bInRecording)
{
}

void FWebBrowserSingleton::Initialize()
{
	// Kept out of the constructor because AsShared cannot be used while the object is still being
	// constructed.
	CookieManager = MakeShared<FWebBrowserCookieManager>(AsShared());
}

FWebBrowserSingleton::~FWebBrowserSingleton()
{
	if (Browser)
	{
		Browser->Close();
		Browser.reset();
	}
}

std::shared_ptr<FDevToolsBrowser> FWebBrowserSingleton::GetOrStartBrowser()
{
	if (bRecording)
	{
		return nullptr;
	}
	// A browser that is still connected is reused; a disconnected one is dropped and a new process
	// is launched and counted.
	if (Browser && Browser->IsConnected())
	{
		return Browser;
	}
	Browser.reset();
	// The ini is read again on each launch, so edits take effect at the next start.
	const FWebBrowserSettings Settings = FWebBrowserSettings::Read();
	std::string Error;
	Browser = FDevToolsBrowser::Launch(Settings.ToLaunchSettings(), Error);
	if (!Browser)
	{
		UE_LOG(LogWebBrowser, Error, TEXT("The browser could not start: %s"), *FromUtf8(Error.data(), Error.size()));
		return nullptr;
	}
	++LaunchCount;
	UE_LOG(LogWebBrowser, Log, TEXT("Started the browser process %d (%s)."), Browser->GetProcessId(), *Settings.ChromiumPath);
	return Browser;
}

TSharedPtr<IWebBrowserWindow> FWebBrowserSingleton::CreateBrowserWindow(const FCreateBrowserWindowSettings& Settings)
{
	// The window is created even without a browser; Start then drops its queued work, and the
	// window only records.
	TSharedRef<FWebBrowserWindow> Window = MakeShared<FWebBrowserWindow>(GetOrStartBrowser(), Settings.InitialURL);
	Window->Start();
	return Window;
}
