// The web bridge against headless Chromium: the test catalog app served over HTTPS by the catalog-service stand-in,
// the page calling the bridge object, page events reaching window.__z9_emit, the login window and Alt+R.
#include "ApiWrapper.h"
#include "DownloadQueue.h"
#include "Editor.h"
#include "Engine/Engine.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "HAL/PlatformApplicationMisc.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogCapture.h"
#include "Misc/ConfigCacheIni.h"
#include "SWebBrowser.h"
#include "SlateWidgetQuery.h"
#include "TimerManager.h"
#include "WebBrowserStandIn.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SButton.h"
#include "Z9CatalogService.h"
#include "Z9Subsystem.h"
#include "Z9TestProject.h"
#include "Z9veltaWebBridge.h"
#include "../Z9Outliner/Z9OutlinerTestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <csignal>
#include <unistd.h>

namespace
{
	// Origin of the catalog site; product URLs the tests expect are built under it.
	const FString Site = TEXT("https://catalog.z9velta.com");
	const FString ConsolePrefix = TEXT("] ");

	// Route table for the catalog service, listed from specific to general: a fixed file-download
	// reply, 404 for other /api/ paths, a 302 from /leave to another host, and the test app's page
	// for every other GET; anything else gets the default 404.
	FString Scenario()
	{
		// The page is read from the source tree and served for every non-API GET, so the page
		// reports whatever path it was loaded under through its console lines.
		const FString App = FZ9TestProject::GetSourceDir() / TEXT("Tests/Support/Z9CatalogApp/index.html");
		return FString::Printf(TEXT("{\"routes\": [")
			TEXT("{\"method\": \"GET\", \"path\": \"/api/z9vault/getFileDownload\", \"response\": {\"json\": {\"status\": true, \"mid\": \"chair-1\", \"name\": \"Chair 'Oak'\", \"files\": []}}},")
			TEXT("{\"pathPrefix\": \"/api/\", \"response\": {\"status\": 404, \"json\": {\"status\": false}}},")
			TEXT("{\"method\": \"GET\", \"path\": \"/leave\", \"response\": {\"status\": 302, \"headers\": [[\"Location\", \"https://other.test/after-redirect\"]], \"text\": \"\"}},")
			TEXT("{\"method\": \"GET\", \"pathPrefix\": \"/\", \"response\": {\"file\": \"%s\", \"contentType\": \"text/html; charset=utf-8\"}}")
			TEXT("], \"default\": {\"status\": 404, \"json\": {\"status\": false}}}"), *App);
	}
}

class WebBridgeBrowserTest : public ::testing::Test
{
protected:
	// Runs once per suite; without the browser binary it returns with bStarted false, and SetUp
	// then skips each test.
	static void SetUpTestSuite()
	{
		if (access("/usr/bin/chromium-headless-shell", X_OK) != 0)
		{
			return;
		}
		Service = std::make_unique<FZ9CatalogService>();
		Project = std::make_unique<FZ9TestProject>(true);
		FString Error;
		// Other sites than the catalog: another host, a sibling of the catalog's host and a look-alike of it.
		const TArray<FString> Hosts = {TEXT("z9velta.com"), TEXT("*.z9velta.com"), TEXT("localhost"), TEXT("other.test"), TEXT("catalog.z9velta.com.evil.test")};
		// The engine starts only when the service did, and Error keeps the message of whichever
		// failed first.
		bStarted = Service->Start(Scenario(), Hosts, &Error) && Project->StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0"));
		StartError = Error;
		if (!bStarted)
		{
			return;
		}
		Service->ConfigureHttp();
		const int32 Port = Service->GetPort();
		GConfig->SetString(TEXT("WebBrowser"), TEXT("ChromiumPath"), TEXT("/usr/bin/chromium-headless-shell"), GEngineIni);
		GConfig->SetArray(TEXT("WebBrowser"), TEXT("HostResolverRules"), {
			FString::Printf(TEXT("MAP catalog.z9velta.com:443 127.0.0.1:%d"), Port), FString::Printf(TEXT("MAP login.z9velta.com:443 127.0.0.1:%d"), Port),
			FString::Printf(TEXT("MAP api.z9velta.com:443 127.0.0.1:%d"), Port), FString::Printf(TEXT("MAP catalog.z9velta.com:8443 127.0.0.1:%d"), Port),
			FString::Printf(TEXT("MAP www.z9velta.com:443 127.0.0.1:%d"), Port), FString::Printf(TEXT("MAP other.test:443 127.0.0.1:%d"), Port),
			FString::Printf(TEXT("MAP catalog.z9velta.com.evil.test:443 127.0.0.1:%d"), Port), TEXT("MAP * ~NOTFOUND"), TEXT("EXCLUDE 127.0.0.1")}, GEngineIni);
		GConfig->SetArray(TEXT("WebBrowser"), TEXT("TrustedCertificates"), {Service->GetCAFile(), Service->GetWorkDir() / TEXT("server.pem")}, GEngineIni);
		// The service sends its certificate without the authority: its own key is trusted too.
		// Containers often lack the user namespaces of Chromium's sandbox; the pages are the tests' own.
		GConfig->SetBool(TEXT("WebBrowser"), TEXT("bDisableSandbox"), true, GEngineIni);
	}

	static void TearDownTestSuite()
	{
		// Puts the real clock back even when a test failed between SetManualClock(true) and
		// (false).
		FTimerManager::SetManualClock(false);
		if (Project)
		{
			// The engine stops while the service it talks to still runs; only then are both
			// released.
			Project->StopEngine();
		}
		Project.reset();
		Service.reset();
	}

	void SetUp() override
	{
		if (access("/usr/bin/chromium-headless-shell", X_OK) != 0)
		{
			GTEST_SKIP() << "chromium-headless-shell is not installed (/usr/bin/chromium-headless-shell): the real-browser tests are skipped";
		}
		// A failed suite start fails each test with its message instead of skipping it.
		ASSERT_TRUE(bStarted) << TCHAR_TO_UTF8(*StartError);
		Module = &FZ9veltaWebBridgeModule::Get();
	}

	/** Page console lines (as the editor logged them) that start with Prefix. */
	TArray<FString> PageLines(const FString& Prefix) const
	{
		TArray<FString> Lines;
		for (const FLogCaptureEntry& Entry : Log.GetEntries())
		{
			// At marks "] " followed by Prefix; the message must also begin with the console tag,
			// so ordinary log lines containing the prefix are not counted.
			const int32 At = Entry.Message.Find(TEXT("] ") + Prefix, ESearchCase::CaseSensitive);
			if (Entry.Message.StartsWith(TEXT("[Z9Bridge JS Console][")) && At != INDEX_NONE)
			{
				// Mid(At + 2) drops "] " and keeps the page's text from the prefix on.
				FString Line = Entry.Message.Mid(At + 2);
				// The last " (at " starts the source location the editor appended; searching from
				// the end keeps any " (at " the page itself wrote, and stripping it lets lines be
				// compared exactly.
				const int32 Where = Line.Find(TEXT(" (at "), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
				Lines.Add(Where == INDEX_NONE ? Line : Line.Left(Where));
			}
		}
		return Lines;
	}

	bool WaitForPageLine(const FString& Line, int32 Count = 1)
	{
		// Counts only exact matches, so WaitForPageLine(Line, 2) waits for a second identical
		// line; returns false after 20 s.
		return Project->PumpUntil([&]() { return PageLines(Line).FilterByPredicate([&](const FString& L) { return L == Line; }).Num() >= Count; }, 20.0);
	}

	/** Opens the catalog tab (closing an open one) and waits for its page. */
	void OpenCatalogAndWait()
	{
		// Closing an open tab first makes every call load the page afresh.
		if (TSharedPtr<SDockTab> Open = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(TEXT("Z9VELTA App"))))
		{
			Open->RequestCloseTab();
		}
		// Clearing the log before opening makes the wait see only this load's "Z9PAGE / " line,
		// and leaves later checks with this load's lines only.
		Log.Clear();
		Module->OpenCatalogTab();
		ASSERT_TRUE(Project->PumpUntil([&]() { return PageLines(TEXT("Z9PAGE / ")).Num() > 0; }, 20.0))
			<< TCHAR_TO_UTF8(*Log.ToString());
	}

	// Results of the script arrive only later as console lines, so callers pump and wait for them.
	void Run(const FString& Script) { Module->GetCatalogBrowser()->ExecuteJavascript(Script); }

	int32 EventCount(const FString& Name) const
	{
		// The closing quote after the name keeps, for example, "library.updated" from counting
		// events with longer names that begin with it.
		return PageLines(TEXT("Z9EVENT [\"") + Name + TEXT("\"")).Num();
	}

	static std::unique_ptr<FZ9CatalogService> Service;
	static std::unique_ptr<FZ9TestProject> Project;
	static bool bStarted;
	static FString StartError;
	FLogCapture Log;
	FZ9veltaWebBridgeModule* Module = nullptr;
};

std::unique_ptr<FZ9CatalogService> WebBridgeBrowserTest::Service;
std::unique_ptr<FZ9TestProject> WebBridgeBrowserTest::Project;
bool WebBridgeBrowserTest::bStarted = false;
FString WebBridgeBrowserTest::StartError;

TEST_F(WebBridgeBrowserTest, PageGetsTheSessionCallsTheBridgeAndReceivesEachEventOnce)
{
	// The jar holds exactly one cookie, which is why the injection line below reports 1.
	UApiWrapper::GetInstance()->ClearCookies();
	UApiWrapper::GetInstance()->SetCookie(TEXT("sid"), TEXT("s3cr3t-session-value"));
	// Cleared so the request list holds only requests made by this load.
	Service->ClearRequests();
	OpenCatalogAndWait();
	// The stand-in service saw the page request carrying the session cookie.
	const TArray<FZ9RecordedRequest> Requests = Service->GetRequests();
	const FZ9RecordedRequest* Page = Requests.FindByPredicate([](const FZ9RecordedRequest& R) { return R.Path == TEXT("/"); });
	ASSERT_NE(Page, nullptr);
	EXPECT_TRUE(Page->Cookies.Contains(TPair<FString, FString>(TEXT("sid"), TEXT("s3cr3t-session-value"))));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("[Cookie] Injecting 1 cookies into CEF")));
	EXPECT_TRUE(Project->PumpUntil([&]() { return Log.Contains(ELogVerbosity::Log, TEXT("[Z9Bridge] Load completed.")); }));

	// Reopen three times; each handler stays bound once.
	for (int32 Round = 0; Round < 3; ++Round)
	{
		// Each reopen clears the log, so the checks below see only the last load and the calls
		// made after it.
		OpenCatalogAndWait();
	}
	// The page's console lines reach the editor log as the page wrote them, the cookie it read included.
	EXPECT_TRUE(PageLines(TEXT("Z9PAGE / ")).Contains(TEXT("Z9PAGE / cookies sid=s3cr3t-session-value"))) << TCHAR_TO_UTF8(*Log.ToString());

	// Six calls, each printing a Z9RESULT line tagged by its first argument; adding chair-1 also
	// runs the download queue, whose finished event the wait needs too.
	Run(TEXT("z9call('lib', 'getlibraryinfo', []); z9call('auth', 'iscoreauthorized', []); z9call('user', 'getuserdetails', []);")
		TEXT("z9call('signin', 'signin', ['buyer@example.com', 'pa55-w0rd']); z9call('add', 'addassetdownload', ['chair-1', 'product']);")
		TEXT("z9call('project', 'addproducttoproject', ['not-installed']);"));
	ASSERT_TRUE(Project->PumpUntil([&]() { return PageLines(TEXT("Z9RESULT ")).Num() >= 6 && EventCount(TEXT("downloader.queue.finished")) >= 1; }, 20.0))
		<< TCHAR_TO_UTF8(*Log.ToString());
	const TArray<FString> Lib = PageLines(TEXT("Z9RESULT lib "));
	ASSERT_EQ(Lib.Num(), 1);
	// The library info is a string produced with CRLF and tab formatting, so the console shows it
	// with escaped \r\n\t before "libraryId".
	EXPECT_TRUE(Lib[0].Contains(TEXT("\\r\\n\\t\\\"libraryId\\\"")));
	// No session is authorized, so iscoreauthorized gives false, and signin, which returns
	// nothing, settles with null.
	EXPECT_EQ(PageLines(TEXT("Z9RESULT auth ")), TArray<FString>{TEXT("Z9RESULT auth false")});
	EXPECT_EQ(PageLines(TEXT("Z9RESULT signin ")), TArray<FString>{TEXT("Z9RESULT signin null")});
	// The sign-in reaches the service's login path asynchronously, so the test waits for that
	// request instead of checking once.
	ASSERT_TRUE(Project->PumpUntil([&]() { return Service->GetRequests().ContainsByPredicate([](const FZ9RecordedRequest& R) { return R.Path == TEXT("/api/user/v2/login"); }); }));
	// The password must appear nowhere in the captured log, page console lines included.
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("pa55-w0rd")));

	// One event per change, whatever the tab's history.
	EXPECT_EQ(EventCount(TEXT("downloader.queue.updated")), 1);
	// The queued item's name and id come from the getFileDownload route in Scenario; the single
	// quote in the name arrives unescaped.
	EXPECT_EQ(PageLines(TEXT("Z9EVENT [\"downloader.queue.updated\"")), TArray<FString>{TEXT("Z9EVENT [\"downloader.queue.updated\",{\"currentDownload\":\"Chair 'Oak'\",\"currentDownloadID\":\"chair-1\"}]")});
	EXPECT_EQ(PageLines(TEXT("Z9EVENT [\"downloader.queue.finished\"")), TArray<FString>{TEXT("Z9EVENT [\"downloader.queue.finished\",null]")});
	GEngine->GetEngineSubsystem<UZ9Subsystem>()->OnLibraryUpdated.Broadcast();
	ASSERT_TRUE(Project->PumpUntil([&]() { return EventCount(TEXT("library.updated")) >= 1; }));
	// The page runs scripts in the order it receives them, so once this sync line appears any
	// event sent before it has already been logged and the count below is final.
	Run(TEXT("console.log('Z9SYNC')"));
	ASSERT_TRUE(WaitForPageLine(TEXT("Z9SYNC")));
	EXPECT_EQ(EventCount(TEXT("library.updated")), 1);
}

TEST_F(WebBridgeBrowserTest, EventNamesArriveUnchangedAndBadCallsAreRejected)
{
	OpenCatalogAndWait();
	struct FCase { const TCHAR* Name; const TCHAR* Json; };
	// Each name is paired with the JSON string the page must print: quotes, backslashes and
	// control characters escaped, "</script>" passed through unchanged.
	const FCase Cases[] = {
		{TEXT("quote'single"), TEXT("\"quote'single\"")},
		{TEXT("quote\"double"), TEXT("\"quote\\\"double\"")},
		{TEXT("back\\slash"), TEXT("\"back\\\\slash\"")},
		{TEXT("line\nbreak\r\ttab"), TEXT("\"line\\nbreak\\r\\ttab\"")},
		{TEXT("</script>"), TEXT("\"</script>\"")},
	};
	TSharedPtr<FJsonObject> Payload = MakeShared<FJsonObject>();
	// The payload value holds both quote kinds, so payload escaping is checked in every event.
	Payload->SetStringField(TEXT("k"), TEXT("v'\""));
	for (const FCase& Case : Cases)
	{
		Module->EmitEvent(Case.Name, Payload);
	}
	Module->EmitEvent(TEXT("no.payload"), nullptr);
	ASSERT_TRUE(Project->PumpUntil([&]() { return PageLines(TEXT("Z9EVENT ")).Num() >= static_cast<int32>(UE_ARRAY_COUNT(Cases)) + 1; })) << TCHAR_TO_UTF8(*Log.ToString());
	const TArray<FString> Seen = PageLines(TEXT("Z9EVENT "));
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		// Events reach the page in the order they were emitted, so Seen lines up with Cases by
		// index.
		EXPECT_EQ(Seen[Index], FString::Printf(TEXT("Z9EVENT [%s,{\"k\":\"v'\\\"\"}]"), Cases[Index].Json));
	}
	EXPECT_EQ(Seen.Last(), TEXT("Z9EVENT [\"no.payload\",null]"));

	// Wrong argument counts and types are rejected by the binding; a page whose handler throws or is missing is logged, not fatal.
	Run(TEXT("z9call('few', 'addassetdownload', ['only-one']); z9call('many', 'clearlibrarydata', [1]); z9call('type', 'signin', [{}, 2]);")
		TEXT("z9call('absent', 'nosuchfunction', []);"));
	// Three calls with wrong arity or types must each settle or be rejected, and the unknown
	// function must report as missing.
	ASSERT_TRUE(Project->PumpUntil([&]() { return PageLines(TEXT("Z9REJECT ")).Num() + PageLines(TEXT("Z9RESULT ")).Num() >= 3 && PageLines(TEXT("Z9MISSING ")).Num() >= 1; }))
		<< TCHAR_TO_UTF8(*Log.ToString());
	// A function the bridge does not have takes the page's missing-function path, not a rejection.
	EXPECT_EQ(PageLines(TEXT("Z9MISSING ")), TArray<FString>{TEXT("Z9MISSING absent nosuchfunction")});
	// The rejection names the full bridge path, the expected argument count and the given one.
	EXPECT_EQ(PageLines(TEXT("Z9REJECT many ")), TArray<FString>{TEXT("Z9REJECT many window.ue.z9bridge.clearlibrarydata: takes 0 argument(s), 1 given")});
	EXPECT_EQ(PageLines(TEXT("Z9REJECT type ")).Num(), 1);
	// The page's event receiver is replaced by one that throws; its error must reach the editor
	// log and the editor carries on.
	Run(TEXT("window.__z9_emit = function(){ throw new Error('handler broke'); };"));
	Module->EmitEvent(TEXT("throws"), nullptr);
	ASSERT_TRUE(Project->PumpUntil([&]() { return Log.ContainsSubstring(TEXT("handler broke")); })) << TCHAR_TO_UTF8(*Log.ToString());
	// With the receiver deleted, an event is not delivered and nothing about it is logged, which
	// the sync line lets the test check.
	Run(TEXT("delete window.__z9_emit;"));
	Module->EmitEvent(TEXT("nobody.listens"), nullptr);
	Run(TEXT("console.log('Z9SYNC')"));
	ASSERT_TRUE(WaitForPageLine(TEXT("Z9SYNC")));
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("nobody.listens")));
}

TEST_F(WebBridgeBrowserTest, OnlyACatalogPageDrivesTheBridgeAndReceivesEvents)
{
	UApiWrapper* Api = UApiWrapper::GetInstance();
	UZ9Subsystem* Core = GEngine->GetEngineSubsystem<UZ9Subsystem>();
	Api->ClearCookies();
	Api->SetCookie(TEXT("sid"), TEXT("jar-value"));
	OpenCatalogAndWait();
	TSharedPtr<FJsonObject> Owned = MakeShared<FJsonObject>();
	Owned->SetStringField(TEXT("product"), TEXT("owned-1"));
	Owned->SetStringField(TEXT("name"), TEXT("Owned chair"));
	Owned->SetStringField(TEXT("assetType"), TEXT("product"));
	// Gives the library a known entry, owned-1, so the catalog page later can show it was
	// reachable all along.
	Core->RegisterLibraryFile(Owned, false);
	ASSERT_TRUE(Project->PumpUntil([&]() { return EventCount(TEXT("library.updated")) >= 1; })) << TCHAR_TO_UTF8(*Log.ToString());
	// Signed out, so a sign-in started from a foreign page would show as a changed login state.
	Core->SetLoginState(false);
	const FString Library = Core->Z9FileRegistry.ToJsonString(true);
	const TMap<FString, FString> Jar = Api->GetCookies();
	// Counts reload and event scripts the editor sent into the page window; equal counts before
	// and after a case show nothing was sent.
	const auto PageScripts = [this]()
	{
		// Reloads and page events that the editor sent to the page.
		return UE::WebBrowser::StandIn::GetRecord(Module->GetCatalogBrowser()->GetBrowserWindow())->Scripts.FilterByPredicate([](const FString& Script)
			{ return Script.Contains(TEXT("reload")) || Script.Contains(TEXT("__z9_emit")); }).Num();
	};

	// Every function, with the results a caller would see: void ones settle with null.
	const TCHAR* const Calls[][3] = {
		{TEXT("addassetdownload"), TEXT("'chair-1', 'product'"), TEXT("null")},
		{TEXT("addproducttoproject"), TEXT("'owned-1'"), TEXT("null")},
		{TEXT("clearlibrarydata"), TEXT(""), TEXT("null")},
		{TEXT("getlibraryinfo"), TEXT(""), TEXT("\"\"")},
		{TEXT("getuserdetails"), TEXT(""), TEXT("\"\"")},
		{TEXT("iscoreauthorized"), TEXT(""), TEXT("false")},
		{TEXT("logoutuser"), TEXT(""), TEXT("null")},
		{TEXT("openexternalurl"), TEXT("'https://www.z9velta.com/help'"), TEXT("null")},
		{TEXT("openoauthpopup"), TEXT("'https://login.z9velta.com/start'"), TEXT("null")},
		{TEXT("refreshpanel"), TEXT(""), TEXT("null")},
		{TEXT("removeproductfromlibrary"), TEXT("'owned-1'"), TEXT("null")},
		{TEXT("setsessiontoken"), TEXT("'fixated-token'"), TEXT("null")},
		{TEXT("signin"), TEXT("'intruder@example.com', 'pa55'"), TEXT("null")},
		{TEXT("testz9eventbus"), TEXT(""), TEXT("null")},
		{TEXT("triggerauthcheck"), TEXT(""), TEXT("null")},
	};
	// Same functions in the same order as Calls, spelled as the refusal warnings name them; index
	// i of both must stay aligned.
	const TCHAR* const Names[] = {TEXT("AddAssetDownload"), TEXT("AddProductToProject"), TEXT("ClearLibraryData"), TEXT("GetLibraryInfo"), TEXT("GetUserDetails"),
		TEXT("IsCoreAuthorized"), TEXT("LogoutUser"), TEXT("OpenExternalURL"), TEXT("OpenOAuthPopup"), TEXT("RefreshPanel"), TEXT("RemoveProductFromLibrary"),
		TEXT("SetSessionToken"), TEXT("SignIn"), TEXT("TestZ9EventBus"), TEXT("TriggerAuthCheck")};
	FString CallAll;
	for (const auto& Call : Calls)
	{
		// Each call is tagged with its function's name, so its result line is found by that name.
		CallAll += FString::Printf(TEXT("z9call('%s', '%s', [%s]);"), Call[0], Call[0], Call[1]);
	}

	// The page is reached as a link the catalog page follows, a redirect of a catalog address, or a typed address.
	struct FCase { const TCHAR* Go; const TCHAR* Path; const TCHAR* Origin; };
	// Another host, a sibling under the same domain, a host that begins with the catalog's name,
	// the catalog host on another port, and a catalog path redirecting elsewhere; Origin is what
	// the refusal warning must name.
	const FCase Cases[] = {
		{TEXT("location.href = 'https://other.test/elsewhere';"), TEXT("/elsewhere"), TEXT("https://other.test")},
		{TEXT("location.href = 'https://www.z9velta.com/sibling';"), TEXT("/sibling"), TEXT("https://www.z9velta.com")},
		{TEXT("location.href = 'https://catalog.z9velta.com.evil.test/look-alike';"), TEXT("/look-alike"), TEXT("https://catalog.z9velta.com.evil.test")},
		{TEXT("location.href = 'https://catalog.z9velta.com:8443/other-port';"), TEXT("/other-port"), TEXT("https://catalog.z9velta.com:8443")},
		{TEXT("location.href = '/leave';"), TEXT("/after-redirect"), TEXT("https://other.test")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Path));
		// Every recorder the checks below read is reset, so each case is judged on its own
		// effects.
		Log.Clear();
		Service->ClearRequests();
		FPlatformProcess::ResetLaunchedURLsForTesting();
		UE::WebBrowser::StandIn::ResetCookieCalls();
		const int32 ScriptsBefore = PageScripts();
		Run(Case.Go);
		// Waits until the new page reports its path; for the redirect case that is the redirect's
		// target.
		ASSERT_TRUE(Project->PumpUntil([&]() { return PageLines(FString(TEXT("Z9PAGE ")) + Case.Path + TEXT(" ")).Num() > 0; }, 20.0)) << TCHAR_TO_UTF8(*Log.ToString());
		Run(CallAll);
		// Refused calls still settle, with the values in the third column, so all fifteen result
		// lines arrive.
		ASSERT_TRUE(Project->PumpUntil([&]() { return PageLines(TEXT("Z9RESULT ")).Num() >= static_cast<int32>(UE_ARRAY_COUNT(Calls)); }, 20.0)) << TCHAR_TO_UTF8(*Log.ToString());
		// Events raised meanwhile do not reach the page either.
		Core->OnLibraryUpdated.Broadcast();
		Core->GetDownloadManager()->OnQueueProgress.Broadcast(0.5f);
		Run(TEXT("console.log('Z9SYNC')"));
		ASSERT_TRUE(WaitForPageLine(TEXT("Z9SYNC")));

		// Nothing private is returned, and each function logged its refusal once.
		for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Calls)); ++Index)
		{
			// Exactly one result per function, and it is the refused value.
			EXPECT_EQ(PageLines(FString::Printf(TEXT("Z9RESULT %s "), Calls[Index][0])), TArray<FString>{FString::Printf(TEXT("Z9RESULT %s %s"), Calls[Index][0], Calls[Index][2])});
			EXPECT_EQ(Log.Count(ELogVerbosity::Warning, FString::Printf(TEXT("Z9 Bridge - %s refused: the page's origin %s is not the catalog site"), Names[Index], Case.Origin)), 1)
				<< TCHAR_TO_UTF8(Names[Index]);
		}
		// Neither the broadcasts nor any call put an event on the foreign page.
		EXPECT_TRUE(PageLines(TEXT("Z9EVENT ")).IsEmpty());
		// Nothing acted: library, jar, sign-in state, service, browser cookies, desktop, login window and page scripts are as they were.
		EXPECT_EQ(Core->Z9FileRegistry.ToJsonString(true), Library);
		EXPECT_TRUE(Api->GetCookies().OrderIndependentCompareEqual(Jar));
		EXPECT_FALSE(Core->GetLoginState());
		EXPECT_FALSE(Service->GetRequests().ContainsByPredicate([](const FZ9RecordedRequest& R) { return R.Path.StartsWith(TEXT("/api/")); }));
		EXPECT_TRUE(UE::WebBrowser::StandIn::GetCookieCalls().IsEmpty());
		EXPECT_TRUE(FPlatformProcess::GetLaunchedURLsForTesting().IsEmpty());
		EXPECT_FALSE(Module->GetLoginWindow().IsValid());
		EXPECT_EQ(PageScripts(), ScriptsBefore);
		// Only one page load is seen, so no call caused a reload.
		EXPECT_EQ(PageLines(TEXT("Z9PAGE ")).Num(), 1) << TCHAR_TO_UTF8(*Log.ToString());

		// Back on the catalog site the page works at once.
		Log.Clear();
		// Navigating back to the catalog host restores the bridge without reopening the tab.
		Module->NavigateWebPanelToURL(Site + TEXT("/go/product/back"));
		ASSERT_TRUE(Project->PumpUntil([&]() { return PageLines(TEXT("Z9PAGE /go/product/back ")).Num() > 0; }, 20.0)) << TCHAR_TO_UTF8(*Log.ToString());
		Run(TEXT("z9call('lib', 'getlibraryinfo', []); z9call('bus', 'testz9eventbus', []);"));
		ASSERT_TRUE(Project->PumpUntil([&]() { return PageLines(TEXT("Z9RESULT lib ")).Num() > 0 && EventCount(TEXT("z9bus.test")) > 0; }, 20.0)) << TCHAR_TO_UTF8(*Log.ToString());
		// The library info now lists owned-1, so the catalog page gets the data the foreign pages
		// were refused.
		EXPECT_TRUE(PageLines(TEXT("Z9RESULT lib "))[0].Contains(TEXT("owned-1")));
		EXPECT_FALSE(Log.ContainsSubstring(TEXT("refused")));
	}

	// A token longer than a browser keeps for one cookie is refused from the catalog page too; nothing is stored.
	Log.Clear();
	// 4097 characters, one more than the 4096 the comment above refers to.
	Run(TEXT("z9call('long', 'setsessiontoken', ['z'.repeat(4097)]);"));
	ASSERT_TRUE(Project->PumpUntil([&]() { return PageLines(TEXT("Z9RESULT long ")).Num() > 0; }, 20.0)) << TCHAR_TO_UTF8(*Log.ToString());
	EXPECT_EQ(Log.Count(ELogVerbosity::Error, TEXT("[Auth] SetSessionToken - Token is not a valid cookie value; it is refused")), 1);
	EXPECT_TRUE(Api->GetCookies().OrderIndependentCompareEqual(Jar));
	EXPECT_FALSE(Core->GetLoginState());
	// Removes owned-1 and empties the jar so later tests start from the same state.
	Core->RemoveProductFromLibrary(TEXT("owned-1"));
	Api->ClearCookies();
}

TEST_F(WebBridgeBrowserTest, LoginSuccessDispatchesOnceAndClosesTheWindowLater)
{
	OpenCatalogAndWait();
	// With the manual clock, timers fire only through AdvanceManualClock, so the close delay can
	// be stepped exactly.
	FTimerManager::SetManualClock(true);
	Run(TEXT("z9call('popup', 'openoauthpopup', ['https://login.z9velta.com/oauth-device-success?code=1']);"));
	ASSERT_TRUE(Project->PumpUntil([&]() { return Module->GetLoginWindow().IsValid(); }));
	TSharedPtr<SWindow> Window = Module->GetLoginWindow();
	// The login browser reaches the success page: the close timer starts.
	ASSERT_TRUE(Project->PumpUntil([&]() { return Module->IsOAuthHandled(); }, 20.0));
	// At 1.49 s the window is still open and the page has no Z9OAUTH line yet.
	FTimerManager::AdvanceManualClock(1.49f);
	Run(TEXT("console.log('Z9SYNC')"));
	ASSERT_TRUE(WaitForPageLine(TEXT("Z9SYNC")));
	EXPECT_TRUE(PageLines(TEXT("Z9OAUTH")).IsEmpty());
	EXPECT_TRUE(Module->GetLoginWindow().IsValid());
	// Another 0.02 s passes 1.5 s: the window closes during this advance and the page then gets
	// its completion.
	FTimerManager::AdvanceManualClock(0.02f);
	EXPECT_FALSE(Module->GetLoginWindow().IsValid());
	ASSERT_TRUE(WaitForPageLine(TEXT("Z9OAUTH complete")));
	// Three more seconds bring no second dispatch: the page logs Z9OAUTH exactly once.
	FTimerManager::AdvanceManualClock(3.0f);
	Run(TEXT("console.log('Z9SYNC')"));
	ASSERT_TRUE(WaitForPageLine(TEXT("Z9SYNC"), 2));
	EXPECT_EQ(PageLines(TEXT("Z9OAUTH")).Num(), 1);
	FTimerManager::SetManualClock(false);
}

TEST_F(WebBridgeBrowserTest, AltRLoadsTheProductPageAndCopyUrlCopiesIt)
{
	FZ9OutlinerTestWorld World;
	Z9OutlinerTestWorldSetEditorWorld(World.World);
	// The placed product is the only selected actor, so Alt+R targets armchair-9.
	AStaticMeshActor* Product = World.PlaceProduct(TEXT("armchair-9"))[0];
	GEditor->SelectNone(false, true);
	GEditor->SelectActor(Product, true, true);
	OpenCatalogAndWait();
	// No widget holds keyboard focus when the key press arrives.
	FSlateApplication::Get().ClearKeyboardFocus();
	// Only the fifth flag, left Alt, is set, so this is Alt+R.
	ASSERT_TRUE(FSlateApplication::Get().SimulateKeyPress(EKeys::R, FModifierKeysState(false, false, false, false, true, false, false, false, false)));
	ASSERT_TRUE(Project->PumpUntil([&]() { return PageLines(TEXT("Z9PAGE /go/product/armchair-9 ")).Num() > 0; }, 20.0))
		<< TCHAR_TO_UTF8(*Log.ToString());
	// The module's current URL updates apart from the page load, so it is awaited as well.
	ASSERT_TRUE(Project->PumpUntil([&]() { return Module->GetCurrentCatalogURL() == Site + TEXT("/go/product/armchair-9"); }));
	TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(TEXT("Z9VELTA App")));
	ASSERT_TRUE(Tab.IsValid());
	TArray<TSharedRef<SWidget>> Buttons = SlateWidgetQuery::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SButton"));
	// The tab must hold exactly one button, the one clicked below to copy the URL.
	ASSERT_EQ(Buttons.Num(), 1);
	StaticCastSharedRef<SButton>(Buttons[0])->SimulateClick();
	FString Clipboard;
	FPlatformApplicationMisc::ClipboardPaste(Clipboard);
	EXPECT_EQ(Clipboard, Site + TEXT("/go/product/armchair-9"));
	GEditor->SelectNone(false, true);
	World.World = nullptr;
}

TEST_F(WebBridgeBrowserTest, AfterTheBrowserDiesTheEditorGoesOnAndTheNextTabStartsANewOne)
{
	OpenCatalogAndWait();
	const int32 Pid = UE::WebBrowser::StandIn::GetBrowserProcessId();
	const int32 Launches = UE::WebBrowser::StandIn::GetBrowserLaunchCount();
	ASSERT_GT(Pid, 0);
	// A negative pid signals the whole process group, so the browser's helper processes are killed
	// with it.
	ASSERT_EQ(kill(-Pid, SIGKILL), 0);
	// The editor notices the exit and logs it as an error instead of failing.
	ASSERT_TRUE(Project->PumpUntil([&]() { return Log.ContainsSubstring(ELogVerbosity::Error, TEXT("has exited")); }, 20.0)) << TCHAR_TO_UTF8(*Log.ToString());
	// Events and navigation to the dead page do nothing and do not hang.
	Module->EmitEvent(TEXT("to.the.dead.page"), nullptr);
	// Navigating the dead panel must return without waiting for a page that will never load.
	Module->NavigateWebPanelToURL(Site + TEXT("/go/product/gone"));
	OpenCatalogAndWait();
	// Reopening the tab launched exactly one new browser, with a different process id.
	EXPECT_EQ(UE::WebBrowser::StandIn::GetBrowserLaunchCount(), Launches + 1);
	EXPECT_NE(UE::WebBrowser::StandIn::GetBrowserProcessId(), Pid);
}
