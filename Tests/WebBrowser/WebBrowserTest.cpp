// The WebBrowser module against headless Chromium: pages, events, scripts, bound objects, cookies and a dying browser.
#include "IWebBrowserCookieManager.h"
#include "IWebBrowserSingleton.h"
#include "Logging/LogCapture.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "WebBrowserModule.h"
#include "WebBrowserStandIn.h"
#include "WebBrowserTestObject.h"
#include "WebBrowserTestSupport.h"

#include <gtest/gtest.h>
#include <csignal>
#include <memory>

using namespace WebBrowserTest;

namespace
{
	const FString Site = TEXT("https://catalog.z9.test");
}

class RealBrowserTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		if (!IsChromiumInstalled())
		{
			return;
		}
		LoopbackSite = std::make_unique<FLoopbackSite>();
		FString Error;
		bSiteStarted = LoopbackSite->Start(Error);
		SiteError = Error;
		if (bSiteStarted)
		{
			FModuleManager::Get().LoadModule("WebBrowser");
		}
	}

	static void TearDownTestSuite()
	{
		FModuleManager::Get().UnloadModule("WebBrowser");
		LoopbackSite.reset();
	}

	void SetUp() override
	{
		if (!IsChromiumInstalled())
		{
			GTEST_SKIP() << "chromium-headless-shell is not installed (/usr/bin/chromium-headless-shell): the real-browser tests are skipped";
		}
		ASSERT_TRUE(bSiteStarted) << SiteError;
		ASSERT_FALSE(UE::WebBrowser::StandIn::IsRecordingBrowser());
	}

	static TSharedPtr<IWebBrowserCookieManager> GetCookieManager()
	{
		return IWebBrowserModule::Get().GetSingleton()->GetCookieManager();
	}

	static bool SetCookieAndWait(const FString& URL, const FWebBrowserCookie& Cookie)
	{
		bool bDone = false;
		bool bStored = false;
		GetCookieManager()->SetCookie(URL, Cookie, [&](bool bSuccess) { bDone = true; bStored = bSuccess; });
		EXPECT_TRUE(PumpUntil([&]() { return bDone; }));
		return bStored;
	}

	static int DeleteCookiesAndWait(const FString& URL, const FString& Name)
	{
		bool bDone = false;
		int Deleted = -1;
		GetCookieManager()->DeleteCookies(URL, Name, [&](int Count) { bDone = true; Deleted = Count; });
		EXPECT_TRUE(PumpUntil([&]() { return bDone; }));
		return Deleted;
	}

	/** Loads /echo?tag=Tag and gives the Cookie header the server saw. */
	static FString CookiesSeenBy(FObservedBrowser& Browser, const FString& Tag)
	{
		const FString Path = TEXT("/echo?tag=") + Tag;
		EXPECT_TRUE(Browser.LoadAndWait(Site + Path));
		FString Cookies;
		EXPECT_TRUE(PumpUntil([&]() { return LoopbackSite->FindRequest(Path, Cookies); }));
		return Cookies;
	}

	static std::unique_ptr<FLoopbackSite> LoopbackSite;
	static bool bSiteStarted;
	static FString SiteError;
};

std::unique_ptr<FLoopbackSite> RealBrowserTest::LoopbackSite;
bool RealBrowserTest::bSiteStarted = false;
FString RealBrowserTest::SiteError;

TEST_F(RealBrowserTest, LoadsAPageAndReportsUrlLoadAndConsoleOnTheGameThread)
{
	const FString URL = Site + TEXT("/page.html?case=load");
	FObservedBrowser Browser(URL);
	ASSERT_TRUE(PumpUntil([&]() { return Browser.LoadsCompleted > 0 && Browser.FindConsole(TEXT("page ready")); }));

	EXPECT_EQ(Browser.Widget->GetUrl(), URL);
	EXPECT_TRUE(Browser.Widget->IsLoaded());
	ASSERT_GT(Browser.Urls.Num(), 0);
	EXPECT_EQ(Browser.Urls.Last(), URL);
	EXPECT_EQ(Browser.LoadErrors, 0);
	const FConsoleLine* Ready = Browser.FindConsole(TEXT("page ready"));
	EXPECT_EQ(Ready->Source, URL);
	EXPECT_EQ(Ready->Line, 3);
	EXPECT_EQ(Ready->Severity, EWebBrowserConsoleLogSeverity::Info);
	FString Cookies;
	EXPECT_TRUE(LoopbackSite->FindRequest(TEXT("/page.html?case=load"), Cookies)) << LoopbackSite->ServerProcess.GetOutput();
	EXPECT_GT(UE::WebBrowser::StandIn::GetBrowserProcessId(), 0);

	// A navigation inside the document changes the URL too.
	const FConsoleLine* Pushed = Browser.RunAndWaitFor(TEXT("history.pushState({}, '', '/page.html?case=pushed'); console.log('pushed')"), TEXT("pushed"));
	ASSERT_NE(Pushed, nullptr);
	ASSERT_TRUE(PumpUntil([&]() { return Browser.Widget->GetUrl() == Site + TEXT("/page.html?case=pushed"); }));
	EXPECT_EQ(Browser.Urls.Last(), Site + TEXT("/page.html?case=pushed"));
}

TEST_F(RealBrowserTest, ScriptsWithQuotesBackslashesAndLineBreaksRunUnchanged)
{
	FObservedBrowser Browser(Site + TEXT("/page.html?case=scripts"));
	ASSERT_TRUE(PumpUntil([&]() { return Browser.LoadsCompleted > 0; }));

	struct FCase
	{
		const TCHAR* Script;
		const TCHAR* Expected;
	};
	const FCase Cases[] = {
		{TEXT("console.log('it\\'s')"), TEXT("it's")},
		{TEXT("console.log(\"say \\\"hi\\\"\")"), TEXT("say \"hi\"")},
		{TEXT("console.log('back\\\\slash')"), TEXT("back\\slash")},
		{TEXT("console.log(`two\nlines\tand a tab`)"), TEXT("two\nlines\tand a tab")},
		{TEXT("\r\n\n  console.log('after ' + \"blank\" + ' lines');\n"), TEXT("after blank lines")},
		{TEXT("console.log('\u00fcn\u00efc\u00f8d\u00e9 \u2713 \U0001F600')"), TEXT("\u00fcn\u00efc\u00f8d\u00e9 \u2713 \U0001F600")},
		{TEXT("window.__v = 41 + 1; console.log('value', window.__v, true, null)"), TEXT("value 42 true null")},
	};
	for (const FCase& Case : Cases)
	{
		const int32 Before = Browser.Console.Num();
		Browser.Widget->ExecuteJavascript(Case.Script);
		ASSERT_TRUE(PumpUntil([&]() { return Browser.Console.Num() > Before; })) << FString(Case.Script);
		EXPECT_EQ(Browser.Console[Before].Message, FString(Case.Expected)) << FString(Case.Script);
	}

	// A script that throws reaches the console as an error; the page goes on.
	const FConsoleLine* Thrown = Browser.RunAndWaitFor(TEXT("throw new Error('boom \"quoted\"')"), TEXT("Uncaught"));
	ASSERT_NE(Thrown, nullptr);
	EXPECT_EQ(Thrown->Message, TEXT("Uncaught Error: boom \"quoted\""));
	EXPECT_EQ(Thrown->Severity, EWebBrowserConsoleLogSeverity::Error);
	EXPECT_NE(Browser.RunAndWaitFor(TEXT("console.warn('still', 'alive')"), TEXT("still alive")), nullptr);
	EXPECT_EQ(Browser.Console.Last().Severity, EWebBrowserConsoleLogSeverity::Warning);
	EXPECT_EQ(UE::WebBrowser::StandIn::GetRecord(Browser.Widget->GetBrowserWindow())->Scripts.Num(), static_cast<int32>(UE_ARRAY_COUNT(Cases)) + 2);
}

TEST_F(RealBrowserTest, BoundObjectResolvesWithResultsOnTheGameThreadAndSurvivesPageLoads)
{
	UWebBrowserTestObject* Object = NewObject<UWebBrowserTestObject>(GetTransientPackage());
	Object->AddToRoot();
	FObservedBrowser Browser(TEXT("about:blank"));
	// Bound before the first page, as a permanent binding under a mixed-case name.
	Browser.Widget->BindUObject(TEXT("TestBridge"), Object, true);
	ASSERT_TRUE(Browser.LoadAndWait(Site + TEXT("/page.html?case=bind")));

	const FString Calls = TEXT("Promise.all([window.ue.testbridge.echo('a\"b\\\\c\\n\u00e9'), window.ue.testbridge.add(2, 40), window.ue.testbridge.iseven(7), ")
		TEXT("window.ue.testbridge.half(3), window.ue.testbridge.touch()]).then(function(r){ console.log('results ' + JSON.stringify(r) + ' ' + typeof r[4]); })");
	const FString Expected = TEXT("results [\"a\\\"b\\\\c\\n\u00e9\",42,false,1.5,null] undefined");
	const FConsoleLine* Results = Browser.RunAndWaitFor(Calls, TEXT("results"));
	ASSERT_NE(Results, nullptr);
	EXPECT_EQ(Results->Message, Expected);
	EXPECT_EQ(Object->Calls, 5);
	EXPECT_EQ(Object->CallsOffGameThread, 0);

	// A new document (reload and another URL) still has the permanent binding; a temporary one is gone.
	Browser.Widget->BindUObject(TEXT("Temporary"), Object, false);
	EXPECT_NE(Browser.RunAndWaitFor(TEXT("console.log('temporary ' + typeof window.ue.temporary.echo)"), TEXT("temporary function")), nullptr);
	const int32 Loads = Browser.LoadsCompleted;
	Browser.Widget->Reload();
	ASSERT_TRUE(PumpUntil([&]() { return Browser.LoadsCompleted > Loads; }));
	ASSERT_TRUE(Browser.LoadAndWait(Site + TEXT("/page.html?case=bind-again")));
	const FConsoleLine* Again = Browser.RunAndWaitFor(Calls, TEXT("results"));
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->Message, Expected);
	EXPECT_NE(Browser.RunAndWaitFor(TEXT("console.log('after load ' + typeof window.ue.temporary)"), TEXT("after load")), nullptr);
	EXPECT_EQ(Browser.Console.Last().Message, TEXT("after load undefined"));

	// A temporary binding made when a load starts belongs to the page being loaded, and goes with the next one.
	Browser.OnLoadStarted = [&]() { Browser.Widget->BindUObject(TEXT("ForThisPage"), Object, false); Browser.OnLoadStarted = nullptr; };
	ASSERT_TRUE(Browser.LoadAndWait(Site + TEXT("/page.html?case=temporary")));
	EXPECT_NE(Browser.RunAndWaitFor(TEXT("window.ue.forthispage.add(1, 1).then(function(r){ console.log('for this page ' + r); })"), TEXT("for this page 2")), nullptr);
	ASSERT_TRUE(Browser.LoadAndWait(Site + TEXT("/page.html?case=temporary-gone")));
	EXPECT_NE(Browser.RunAndWaitFor(TEXT("console.log('next page ' + typeof window.ue.forthispage)"), TEXT("next page undefined")), nullptr);

	// Unbinding removes it from the page at once.
	Browser.Widget->UnbindUObject(TEXT("TestBridge"), Object, true);
	EXPECT_NE(Browser.RunAndWaitFor(TEXT("console.log('unbound ' + typeof window.ue.testbridge)"), TEXT("unbound")), nullptr);
	EXPECT_EQ(Browser.Console.Last().Message, TEXT("unbound undefined"));
	Object->RemoveFromRoot();
}

TEST_F(RealBrowserTest, BadCallsRejectTheirPromiseWithAClearMessage)
{
	UWebBrowserTestObject* Object = NewObject<UWebBrowserTestObject>(GetTransientPackage());
	Object->AddToRoot();
	FObservedBrowser Browser(Site + TEXT("/page.html?case=bad-calls"));
	Browser.Widget->BindUObject(TEXT("bridge"), Object);
	ASSERT_TRUE(PumpUntil([&]() { return Browser.LoadsCompleted > 0; }));

	struct FCase
	{
		const TCHAR* Call;
		const TCHAR* Outcome;
	};
	const FCase Cases[] = {
		{TEXT("window.__ueWebBrowser.call('bridge', 'nosuch', [])"), TEXT("rejected window.ue.bridge.nosuch: WebBrowserTestObject has no such function")},
		{TEXT("window.__ueWebBrowser.call('nobody', 'touch', [])"), TEXT("rejected window.ue.nobody.touch: no object is bound under this name")},
		{TEXT("window.ue.bridge.add('2', 1)"), TEXT("rejected window.ue.bridge.add: argument 1: a number is expected for A, not a string")},
		{TEXT("window.ue.bridge.add(1.5, 1)"), TEXT("rejected window.ue.bridge.add: argument 1: a whole number is expected for A, not 1.5")},
		{TEXT("window.ue.bridge.echo('a', 'b')"), TEXT("rejected window.ue.bridge.echo: takes 1 argument(s), 2 given")},
		{TEXT("window.ue.bridge.echo(5)"), TEXT("rejected window.ue.bridge.echo: argument 1: a string is expected for Text, not a number")},
		{TEXT("window.ue.bridge.echo(undefined)"), TEXT("rejected window.ue.bridge.echo: argument 1: a string is expected for Text, not a null")},
		{TEXT("window.ue.bridge.echo('nul\\u0000inside')"), TEXT("rejected window.ue.bridge.echo: argument 1: the string for Text holds a NUL character")},
		{TEXT("window.ue.bridge.add(2)"), TEXT("resolved 2")},
	};
	FLogCapture Log;
	for (const FCase& Case : Cases)
	{
		const FString Script = FString(Case.Call) + TEXT(".then(function(r){ console.log('resolved ' + r); }, function(e){ console.log('rejected ' + e.message); })");
		const FConsoleLine* Outcome = Browser.RunAndWaitFor(Script, FString(Case.Outcome).StartsWith(TEXT("rejected")) ? TEXT("rejected") : TEXT("resolved"));
		ASSERT_NE(Outcome, nullptr) << FString(Case.Call);
		EXPECT_EQ(Outcome->Message, FString(Case.Outcome)) << FString(Case.Call);
		if (FString(Case.Outcome).StartsWith(TEXT("rejected ")))
		{
			EXPECT_TRUE(Log.Contains(TEXT("LogWebBrowser"), ELogVerbosity::Warning, FString(Case.Outcome).Mid(9))) << Log.ToString();
		}
	}
	EXPECT_EQ(Object->Calls, 1);
	// The page sees only the object's functions.
	const FConsoleLine* Missing = Browser.RunAndWaitFor(TEXT("window.ue.bridge.nosuch()"), TEXT("Uncaught"));
	ASSERT_NE(Missing, nullptr);
	EXPECT_EQ(Missing->Message, TEXT("Uncaught TypeError: window.ue.bridge.nosuch is not a function"));

	// An object that is gone answers with an error, not a crash.
	Object->RemoveFromRoot();
	Object->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	const FConsoleLine* Gone = Browser.RunAndWaitFor(TEXT("window.ue.bridge.touch().catch(function(e){ console.log('gone ' + e.message); })"), TEXT("gone"));
	ASSERT_NE(Gone, nullptr);
	EXPECT_EQ(Gone->Message, TEXT("gone window.ue.bridge.touch: the bound object no longer exists"));
}

TEST_F(RealBrowserTest, RefusedCallsAreRejectedAndNoCallTextStopsTheEditor)
{
	UWebBrowserTestObject* Object = NewObject<UWebBrowserTestObject>(GetTransientPackage());
	Object->AddToRoot();
	FObservedBrowser Browser(Site + TEXT("/page.html?case=call-limits"));
	Browser.Widget->BindUObject(TEXT("bridge"), Object);
	ASSERT_TRUE(PumpUntil([&]() { return Browser.LoadsCompleted > 0; }));
	FLogCapture Log;
	const FString NotUnderstood = TEXT("The page sent a call that is not understood; it is ignored.");
	const FString Settle = TEXT(".then(function(r){ console.log('resolved ' + r); }, function(e){ console.log('rejected ' + e.message); })");

	// Calls the channel cannot read are rejected, not left waiting: nesting past the limit, a lone UTF-16 surrogate.
	// Within the limit a nested argument is read and judged as usual.
	struct FCase { const TCHAR* Call; const TCHAR* Outcome; };
	const FCase Cases[] = {
		{TEXT("window.ue.bridge.echo((function(){ var a = 'x'; for (var i = 0; i < 100; ++i) { a = [a]; } return a; })())"), TEXT("rejected the call is not understood")},
		{TEXT("window.ue.bridge.echo('lone \\ud800 high')"), TEXT("rejected the call is not understood")},
		{TEXT("window.ue.bridge.echo('\\udc00')"), TEXT("rejected the call is not understood")},
		{TEXT("window.ue.bridge.echo((function(){ var a = 'x'; for (var i = 0; i < 62; ++i) { a = [a]; } return a; })())"),
			TEXT("rejected window.ue.bridge.echo: argument 1: a string is expected for Text, not a array")},
		{TEXT("window.ue.bridge.echo('pair \\ud83d\\ude00')"), TEXT("resolved pair \U0001F600")},
	};
	for (const FCase& Case : Cases)
	{
		const FConsoleLine* Outcome = Browser.RunAndWaitFor(FString(Case.Call) + Settle, FString(Case.Outcome).Left(8));
		EXPECT_NE(Outcome, nullptr) << FString(Case.Call);
		EXPECT_EQ(Outcome ? Outcome->Message : FString(TEXT("still waiting")), FString(Case.Outcome)) << FString(Case.Call);
	}
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, NotUnderstood), 3);

	// Texts sent straight into the channel, a million levels deep among them, are refused; the editor goes on.
	const TCHAR* const RawTexts[] = {
		TEXT("'{\"id\":1,\"object\":\"bridge\",\"function\":\"echo\",\"args\":' + '['.repeat(1000000) + ']'.repeat(1000000) + '}'"),
		TEXT("'77 {\"object\":\"bridge\",\"function\":\"echo\",\"args\":' + '['.repeat(1000000)"),
		TEXT("'77 ' + '{\"a\":'.repeat(1000000)"),
		TEXT("'77'"),
		TEXT("'77 [\"bridge\"]'"),
		TEXT("'77 {\"object\":\"bridge\"}\\u0000{}'"),
	};
	for (const TCHAR* Raw : RawTexts)
	{
		Browser.Widget->ExecuteJavascript(FString(TEXT("window.__ueWebBrowserCall(")) + Raw + TEXT(");"));
	}
	ASSERT_TRUE(PumpUntil([&]() { return Log.Count(ELogVerbosity::Warning, NotUnderstood) >= 3 + static_cast<int32>(UE_ARRAY_COUNT(RawTexts)); })) << Log.ToString();
	EXPECT_EQ(Object->Calls, 1);

	// Integer texts at and past the ends of the range read as the engine reads them (saturated), without overflow.
	// The page's JSON writer is replaced for one call, so that the exact number text reaches the object.
	const TCHAR* const Numbers[][2] = {
		{TEXT("-9223372036854775808"), TEXT("resolved -9223372036854776000")},
		{TEXT("9223372036854775808"), TEXT("resolved 9223372036854776000")},
		{TEXT("-9223372036854775809"), TEXT("rejected window.ue.bridge.echo64: argument 1: a whole number is expected for Value, not -9.22337e+18")},
		{TEXT("18446744073709551615"), TEXT("resolved 9223372036854776000")},
	};
	for (const auto& Number : Numbers)
	{
		const FString Script = FString::Printf(TEXT("(function(){ var Write = JSON.stringify; JSON.stringify = function(){ return '{\"object\":\"bridge\",\"function\":\"echo64\",\"args\":[%s]}'; };")
			TEXT(" try { return window.ue.bridge.echo64(0); } finally { JSON.stringify = Write; } })()"), Number[0]) + Settle;
		const FConsoleLine* Outcome = Browser.RunAndWaitFor(Script, FString(Number[1]).Left(8));
		ASSERT_NE(Outcome, nullptr) << FString(Number[0]);
		EXPECT_EQ(Outcome->Message, FString(Number[1])) << FString(Number[0]);
	}
	Object->RemoveFromRoot();
}

TEST_F(RealBrowserTest, LoadErrorIsReportedWithoutACompletedLoad)
{
	FObservedBrowser Browser(Site + TEXT("/page.html?case=error"));
	ASSERT_TRUE(PumpUntil([&]() { return Browser.LoadsCompleted > 0; }));
	const int32 Completed = Browser.LoadsCompleted;
	// Nothing listens on port 9 of the loopback address.
	Browser.Widget->LoadURL(TEXT("https://127.0.0.1:9/missing"));
	ASSERT_TRUE(PumpUntil([&]() { return Browser.LoadErrors > 0; }));
	EXPECT_EQ(Browser.Widget->GetUrl(), TEXT("https://127.0.0.1:9/missing"));
	EXPECT_FALSE(Browser.Widget->IsLoaded());
	// A URL the browser cannot navigate to at all is a load error too, with a clear log line.
	{
		FLogCapture Log;
		Browser.Widget->LoadURL(TEXT("not a url"));
		ASSERT_TRUE(PumpUntil([&]() { return Browser.LoadErrors > 1; }));
		EXPECT_TRUE(Log.ContainsSubstring(ELogVerbosity::Warning, TEXT("Cannot load 'not a url'"))) << Log.ToString();
	}
	// The next load works and completes as usual.
	ASSERT_TRUE(Browser.LoadAndWait(Site + TEXT("/page.html?case=after-error")));
	EXPECT_EQ(Browser.LoadsCompleted, Completed + 1);
	EXPECT_EQ(Browser.LoadErrors, 2);
}

TEST_F(RealBrowserTest, CookiesSetAndDeletedAreSeenByTheServer)
{
	FObservedBrowser Browser(TEXT("about:blank"));
	ASSERT_EQ(DeleteCookiesAndWait(TEXT(""), TEXT("")) >= 0, true);

	FWebBrowserCookie Session;
	Session.Name = TEXT("z9session");
	Session.Value = TEXT("token-1");
	Session.Domain = TEXT(".z9.test");
	Session.Path = TEXT("/");
	Session.bSecure = true;
	EXPECT_TRUE(SetCookieAndWait(Site, Session));
	EXPECT_TRUE(SetCookieAndWait(TEXT("https://api.z9.test/api"), Session));
	FWebBrowserCookie HostOnly;
	HostOnly.Name = TEXT("hostonly");
	HostOnly.Value = TEXT("h");
	EXPECT_TRUE(SetCookieAndWait(Site + TEXT("/"), HostOnly));

	// Refused: a domain the URL does not belong to, a secure cookie for http, no valid URL.
	FWebBrowserCookie Foreign = Session;
	Foreign.Domain = TEXT(".other.test");
	EXPECT_FALSE(SetCookieAndWait(Site, Foreign));
	EXPECT_FALSE(SetCookieAndWait(TEXT("http://catalog.z9.test/"), Session));
	EXPECT_FALSE(SetCookieAndWait(TEXT("not a url"), HostOnly));

	FString Seen = CookiesSeenBy(Browser, TEXT("after-set"));
	EXPECT_TRUE(Seen.Contains(TEXT("z9session=token-1"))) << Seen;
	EXPECT_TRUE(Seen.Contains(TEXT("hostonly=h"))) << Seen;
	EXPECT_FALSE(Seen.Contains(TEXT("other"))) << Seen;

	// Replacing keeps one cookie of the name; the page's script sees it (not HTTP-only).
	Session.Value = TEXT("token-2");
	EXPECT_TRUE(SetCookieAndWait(Site, Session));
	EXPECT_NE(Browser.RunAndWaitFor(TEXT("console.log('cookie ' + document.cookie)"), TEXT("cookie")), nullptr);
	EXPECT_TRUE(Browser.Console.Last().Message.Contains(TEXT("z9session=token-2"))) << Browser.Console.Last().Message;
	EXPECT_FALSE(Browser.Console.Last().Message.Contains(TEXT("token-1"))) << Browser.Console.Last().Message;

	// A URL alone deletes the host's own cookies; with a name, that cookie also from the domain.
	EXPECT_EQ(DeleteCookiesAndWait(Site, TEXT("")), 1);
	Seen = CookiesSeenBy(Browser, TEXT("after-host-delete"));
	EXPECT_FALSE(Seen.Contains(TEXT("hostonly"))) << Seen;
	EXPECT_TRUE(Seen.Contains(TEXT("z9session=token-2"))) << Seen;
	EXPECT_EQ(DeleteCookiesAndWait(Site, TEXT("z9session")), 1);
	Seen = CookiesSeenBy(Browser, TEXT("after-name-delete"));
	EXPECT_EQ(Seen, TEXT("-"));

	// Both empty: every cookie of every site.
	EXPECT_TRUE(SetCookieAndWait(Site, Session));
	EXPECT_TRUE(SetCookieAndWait(Site, HostOnly));
	EXPECT_EQ(DeleteCookiesAndWait(TEXT(""), TEXT("")), 2);
	EXPECT_EQ(CookiesSeenBy(Browser, TEXT("after-clear")), TEXT("-"));

	const TArray<FWebBrowserCookieCall> Calls = UE::WebBrowser::StandIn::GetCookieCalls();
	ASSERT_GE(Calls.Num(), 2);
	EXPECT_TRUE(Calls.Last().bDelete);
	EXPECT_TRUE(Calls.Last().URL.IsEmpty());
}

TEST_F(RealBrowserTest, ADyingBrowserIsLoggedOnceAndTheNextWindowStartsANewOne)
{
	auto First = std::make_unique<FObservedBrowser>(Site + TEXT("/page.html?case=dying"));
	ASSERT_TRUE(PumpUntil([&]() { return First->LoadsCompleted > 0; }));
	const int32 Pid = UE::WebBrowser::StandIn::GetBrowserProcessId();
	const int32 Launches = UE::WebBrowser::StandIn::GetBrowserLaunchCount();
	ASSERT_GT(Pid, 0);

	FLogCapture Log;
	ASSERT_EQ(kill(-Pid, SIGKILL), 0);
	ASSERT_TRUE(PumpUntil([&]() { return Log.ContainsSubstring(ELogVerbosity::Error, TEXT("has exited")); })) << Log.ToString();
	EXPECT_EQ(UE::WebBrowser::StandIn::GetBrowserProcessId(), 0);

	// The old page is gone: its calls do nothing and nothing hangs.
	First->Widget->ExecuteJavascript(TEXT("console.log('never')"));
	First->Widget->LoadURL(Site + TEXT("/page.html?case=never"));
	const int32 Errors = Log.Count(ELogVerbosity::Error);
	EXPECT_EQ(Log.CountSubstring(ELogVerbosity::Error, TEXT("has exited")), 1);

	FObservedBrowser Second(Site + TEXT("/page.html?case=recovered"));
	ASSERT_TRUE(PumpUntil([&]() { return Second.LoadsCompleted > 0 && Second.FindConsole(TEXT("page ready")); }));
	EXPECT_EQ(UE::WebBrowser::StandIn::GetBrowserLaunchCount(), Launches + 1);
	EXPECT_NE(UE::WebBrowser::StandIn::GetBrowserProcessId(), Pid);
	EXPECT_EQ(First->FindConsole(TEXT("never")), nullptr);
	EXPECT_EQ(Log.Count(ELogVerbosity::Error), Errors);
	First.reset();
}
