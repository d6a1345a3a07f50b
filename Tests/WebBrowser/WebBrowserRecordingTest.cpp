// The WebBrowser module without Chromium: it loads as a recording browser that records what it is asked and runs nothing.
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

using namespace WebBrowserTest;

class WebBrowserRecordingTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FModuleManager::Get().UnloadModule("WebBrowser");
		Site.WriteConfig(TEXT("[WebBrowser]\nChromiumPath=/nonexistent/chromium-headless-shell\n"));
		Log = std::make_unique<FLogCapture>();
		FModuleManager::Get().LoadModule("WebBrowser");
	}

	void TearDown() override
	{
		FModuleManager::Get().UnloadModule("WebBrowser");
	}

	FLoopbackSite Site;
	std::unique_ptr<FLogCapture> Log;
};

TEST_F(WebBrowserRecordingTest, RecordsUrlsScriptsBindingsAndCookieCallsAndSaysSoOnce)
{
	ASSERT_TRUE(UE::WebBrowser::StandIn::IsRecordingBrowser());
	EXPECT_FALSE(IWebBrowserModule::Get().IsWebModuleAvailable());

	UWebBrowserTestObject* Object = NewObject<UWebBrowserTestObject>(GetTransientPackage());
	Object->AddToRoot();
	FObservedBrowser First(TEXT("https://catalog.z9.test/"));
	FObservedBrowser Second(TEXT("about:blank"));
	First.Widget->BindUObject(TEXT("Z9Bridge"), Object, true);
	First.Widget->BindUObject(TEXT("Once"), Object, false);
	First.Widget->LoadURL(TEXT("https://catalog.z9.test/go/product/P-1"));
	First.Widget->ExecuteJavascript(TEXT("window.__z9_emit('a\\'b', null);"));

	// The widget keeps the arguments it was made with, for tests of the widgets that make it.
	EXPECT_EQ(First.Widget->GetInitialURL(), TEXT("https://catalog.z9.test/"));
	EXPECT_FALSE(First.Widget->GetShowControls());
	EXPECT_FALSE(First.Widget->GetShowAddressBar());
	EXPECT_FALSE(First.Widget->GetSupportsTransparency());
	EXPECT_TRUE(First.Widget->GetShowErrorMessage());
	EXPECT_EQ(First.Widget->GetBrowserFrameRate(), 30);
	const TSharedRef<SWebBrowser> Default = SNew(SWebBrowser);
	EXPECT_EQ(Default->GetInitialURL(), TEXT("about:blank"));

	const FWebBrowserRecord* Record = UE::WebBrowser::StandIn::GetRecord(First.Widget->GetBrowserWindow());
	ASSERT_NE(Record, nullptr);
	EXPECT_EQ(Record->URLs, (TArray<FString>{TEXT("https://catalog.z9.test/"), TEXT("https://catalog.z9.test/go/product/P-1")}));
	EXPECT_EQ(Record->Scripts, (TArray<FString>{TEXT("window.__z9_emit('a\\'b', null);")}));
	ASSERT_TRUE(Record->PermanentBindings.Contains(TEXT("z9bridge")));
	EXPECT_EQ(Record->PermanentBindings[TEXT("z9bridge")].Get(), Object);
	EXPECT_TRUE(Record->TemporaryBindings.Contains(TEXT("once")));
	First.Widget->UnbindUObject(TEXT("Once"), Object, false);
	EXPECT_FALSE(Record->TemporaryBindings.Contains(TEXT("once")));

	// Cookie calls are recorded; their completions still arrive on the game thread, reporting that nothing was stored.
	TSharedPtr<IWebBrowserCookieManager> Cookies = IWebBrowserModule::Get().GetSingleton()->GetCookieManager();
	ASSERT_TRUE(Cookies.IsValid());
	FWebBrowserCookie Cookie;
	Cookie.Name = TEXT("z9session");
	Cookie.Value = TEXT("v");
	Cookie.Domain = TEXT(".z9.test");
	Cookie.Path = TEXT("/");
	Cookie.bSecure = true;
	int32 SetResults = 0;
	int32 Deleted = -1;
	bool bStored = true;
	Cookies->SetCookie(TEXT("https://catalog.z9.test"), Cookie, [&](bool bSuccess) { ++SetResults; bStored = bSuccess; });
	Cookies->DeleteCookies(TEXT(""), TEXT(""), [&](int Count) { Deleted = Count; });
	EXPECT_EQ(SetResults, 0);
	ASSERT_TRUE(PumpUntil([&]() { return SetResults == 1 && Deleted >= 0; }, 5.0));
	EXPECT_FALSE(bStored);
	EXPECT_EQ(Deleted, 0);
	const TArray<FWebBrowserCookieCall> Calls = UE::WebBrowser::StandIn::GetCookieCalls();
	ASSERT_EQ(Calls.Num(), 2);
	EXPECT_FALSE(Calls[0].bDelete);
	EXPECT_EQ(Calls[0].URL, TEXT("https://catalog.z9.test"));
	EXPECT_EQ(Calls[0].Cookie.Value, TEXT("v"));
	EXPECT_TRUE(Calls[1].bDelete);

	// No page runs and no process starts; the module said so once, however many windows were made.
	EXPECT_EQ(First.LoadsCompleted + Second.LoadsCompleted + First.Console.Num(), 0);
	EXPECT_EQ(UE::WebBrowser::StandIn::GetBrowserLaunchCount(), 0);
	EXPECT_EQ(UE::WebBrowser::StandIn::GetBrowserProcessId(), 0);
	EXPECT_EQ(Log->CountSubstring(ELogVerbosity::Warning, TEXT("only records URLs, scripts, bindings and cookie calls")), 1) << Log->ToString();
	Object->RemoveFromRoot();
}
