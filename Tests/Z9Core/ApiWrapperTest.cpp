// The web-service client against the catalog-service stand-in: headers and bodies on the wire, replies,
// Set-Cookie handling, the protected cookie jar in the editor configuration, downloads.
#include "ApiWrapper.h"
#include "CoreGlobals.h"
#include "HAL/FileManager.h"
#include "Logging/LogCapture.h"
#include "Misc/Base64.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/CoreDelegates.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Z9CatalogService.h"
#include "Z9OutsideText.h"
#include "Z9CoreTestReceiver.h"
#include "Z9ScopedEnvironment.h"
#include "Z9TestProject.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
	// Section of the editor configuration that holds the client's CookieJar key; tests read it and
	// remove it from there.
	const TCHAR* const JarSection = TEXT("/Script/Z9Core.ApiWrapper");

	const TCHAR* const Scenario = TEXT(R"({
		"routes": [
			{ "path": "/api/account/getProfile", "response": { "json": { "status": true, "userid": "u1" }, "headers": [
				["Set-Cookie", "session=SECRET-S1; Path=/; Expires=Wed, 21 Oct 2026 07:28:00 GMT; HttpOnly"],
				["Set-Cookie", "refresh=SECRET-R1; Max-Age=3600; Secure"] ] } },
			{ "path": "/api/cookies/parse", "response": { "json": { "status": true }, "headers": [
				["Set-Cookie", "  Spaced Name  =  inner value  ; Path=/"],
				["Set-Cookie", "emptied=; Path=/"],
				["Set-Cookie", "SESSION=SECRET-S2"],
				["Set-Cookie", "no-equals-here; Path=/"],
				["set-cookie", "lower=1"],
				["Set-Cookie", "legacy=L1; expires=Wednesday, 21-Oct-26 07:28:00 GMT; path=/"] ] } },
			{ "path": "/api/array", "response": { "text": "[1, 2]" } },
			{ "path": "/api/text", "response": { "text": "not json" } },
			{ "path": "/api/empty", "response": { "text": "" } },
			{ "path": "/api/nested", "response": { "json": @NESTED@ } },
			{ "path": "/api/nested-in-string", "response": { "json": { "status": true, "text": "@BRACKETS@" } } },
			{ "path": "/api/swallowed-quote", "response": { "base64": "eyJzdGF0dXMiOnRydWUsImlkIjoiwyIsIn0=" } },
			{ "path": "/api/noncharacter", "response": { "base64": "eyJzdGF0dXMiOnRydWUsImlkIjoi77+/In0=" } },
			{ "path": "/api/error", "response": { "status": 500, "json": { "status": false, "message": "broken" } } },
			{ "path": "/api/close", "response": { "close": true } },
			{ "path": "/api/asset/list", "query": { "q": "asset_name:SM Chair & #1", "limit": "1" },
				"response": { "json": { "status": true, "results": [ { "_id": "a1" }, { "_id": "a2" } ] } } },
			{ "path": "/api/asset/list", "query": { "q": "asset_name:Nothing" }, "response": { "json": { "status": true, "results": [] } } },
			{ "path": "/api/asset/list", "query": { "q": "asset_name:Scalar" }, "response": { "json": { "status": true, "results": [ 5 ] } } },
			{ "path": "/api/asset/list", "query": { "q": "asset_name:Failing" }, "response": { "close": true } },
			{ "path": "/files/package.bin", "response": { "bytes": 200000 } },
			{ "path": "/api/files/package.bin", "response": { "bytes": 100 } },
			{ "path": "/files/missing.bin", "response": { "status": 404, "text": "missing" } },
			{ "path": "/api/account/away", "response": { "status": 302, "headers": [ ["Location", "https://evil.example.com/api/account/getProfile"] ] } },
			{ "host": "evil.example.com", "response": { "json": { "status": true, "userid": "evil" }, "headers": [ ["Set-Cookie", "session=EVIL"] ] } },
			{ "path": "/api/account/sideways", "response": { "status": 302, "headers": [ ["Location", "https://www.z9velta.com/api/account/landing"] ] } },
			{ "path": "/api/account/plain", "response": { "status": 302, "headers": [ ["Location", "http://api.z9velta.com/api/account/landing"] ] } },
			{ "path": "/api/account/moved", "response": { "status": 301, "headers": [ ["Location", "https://API.Z9VELTA.COM:443/api/account/landing"] ] } },
			{ "path": "/api/account/landing", "response": { "json": { "status": true, "landed": true }, "headers": [ ["Set-Cookie", "session=LANDED"] ] } },
			{ "pathPrefix": "/", "response": { "json": { "status": true } } }
		]
	})");

	// Records the last callback result. Calls counts how often the callback ran, so tests can
	// check that a request reports exactly once, even when it fails or is redirected.
	struct FReply
	{
		bool bCalled = false;
		bool bSuccess = false;
		TSharedPtr<FJsonObject> Object;
		int32 Calls = 0;

		// The lambda captures this, so the FReply must outlive the request. Each test keeps it on
		// its own stack and pumps until bCalled is set before leaving.
		FApiResponseCallback Callback()
		{
			return FApiResponseCallback::CreateLambda([this](bool bInSuccess, TSharedPtr<FJsonObject> InObject)
			{
				bCalled = true;
				bSuccess = bInSuccess;
				Object = InObject;
				++Calls;
			});
		}
	};
}

// One catalog service is shared by the whole suite and started once. Each test gets a fresh
// project, its own home folder and a cleared request log.
class FApiWrapperTest : public ::testing::Test
{
protected:
	// Builds the two depth replies from MaxJsonDepth. With a depth of 3, "a" would be [[[]]]
	// inside the outer object, which is four levels. The string reply is 12 '[' characters that
	// sit inside a JSON string.
	static void SetUpTestSuite()
	{
		Service = new FZ9CatalogService();
		FString Error;
		// A reply nested one level deeper than the client takes, and one whose brackets are all inside a string.
		const int32 Depth = FZ9OutsideText::MaxJsonDepth;
		const FString Nested = TEXT("{\"status\": true, \"a\": ") + FString::ChrN(Depth, TCHAR('[')) + FString::ChrN(Depth, TCHAR(']')) + TEXT("}");
		const FString ScenarioText = FString(Scenario).Replace(TEXT("@NESTED@"), *Nested).Replace(TEXT("@BRACKETS@"), *FString::ChrN(4 * Depth, TCHAR('[')));
		// Besides the service host and its subdomains, one unrelated host is served, so a redirect
		// to it is answered and recorded rather than failing to resolve.
		ASSERT_TRUE(Service->Start(ScenarioText, { TEXT("z9velta.com"), TEXT("*.z9velta.com"), TEXT("evil.example.com") }, &Error)) << Error;
	}

	static void TearDownTestSuite()
	{
		delete Service;
		Service = nullptr;
	}

	// The project is made current before HOME is pointed into it, so the data protection key is
	// created inside this test's folder. Requests are cleared so each test counts only its own.
	void SetUp() override
	{
		ASSERT_NE(Service, nullptr);
		Project.MakeCurrent();
		// The data protection key of this test's user lives in the project folder: the user's home folder is there.
		UserHome.Set("HOME", TCHAR_TO_UTF8(*KeyHome()));
		Service->ConfigureHttp();
		Service->ClearRequests();
	}

	// Used as HOME for the data protection key; deleting it makes a stored jar look like it was
	// sealed by another user's key.
	FString KeyHome() const { return Project.GetDir() / TEXT("home"); }

	/** A client made afresh, so that it reads this test's configuration. */
	UApiWrapper* NewClient()
	{
		// Unlike GetInstance, this client is not rooted and lives in the transient package.
		return NewObject<UApiWrapper>(GetTransientPackage());
	}

	// True once the reply's callback ran; false if 20 seconds pass first.
	bool Pump(const FReply& Reply)
	{
		return Project.PumpUntil([&Reply] { return Reply.bCalled; }, 20.0);
	}

	/** A new editor session: the configuration read again from disk. */
	void ReloadConfig()
	{
		// Rebuilds the configuration from the files on disk, then redoes the HTTP setup in the
		// same order as SetUp.
		FConfigCacheIni::InitializeConfigSystem();
		Service->ConfigureHttp();
	}

	// Flush first, so values held only in memory reach the file before it is read; without it a
	// just-saved jar would be missing from the text.
	FString ReadEditorIni()
	{
		GConfig->Flush(false);
		FString Text;
		FFileHelper::LoadFileToString(Text, *GEditorIni);
		return Text;
	}

	// Static so the server and its port survive across the tests of the suite.
	static FZ9CatalogService* Service;
	FZ9TestProject Project;
	FZ9ScopedEnvironment UserHome;
};

FZ9CatalogService* FApiWrapperTest::Service = nullptr;

// GetInstance returns the same rooted object on each call, and its base URL is the fixed service
// address.
TEST_F(FApiWrapperTest, GetInstanceIsOneRootedClient)
{
	UApiWrapper* First = UApiWrapper::GetInstance();
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(UApiWrapper::GetInstance(), First);
	EXPECT_TRUE(First->IsRooted());
	EXPECT_EQ(First->GetServiceBaseURL(), TEXT("https://api.z9velta.com/api"));
}

// Checks the header order User-Agent, Content-Type, Cookie, and that a GET carries no body. Each
// sent cookie ends with "; ", so the prefix includes the trailing semicolon.
TEST_F(FApiWrapperTest, GetSendsTheClientHeadersInOrderAndNoBody)
{
	UApiWrapper* Client = NewClient();
	Client->SetCookie(TEXT("a"), TEXT("1"));
	Client->SetCookie(TEXT("b"), TEXT("2"));
	FReply Reply;
	Client->Get(TEXT("/account/ping"), Reply.Callback());
	ASSERT_TRUE(Pump(Reply));
	EXPECT_TRUE(Reply.bSuccess);

	const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
	ASSERT_EQ(Seen.Num(), 1);
	EXPECT_EQ(Seen[0].Method, TEXT("GET"));
	EXPECT_EQ(Seen[0].Target, TEXT("/api/account/ping"));
	EXPECT_EQ(Seen[0].GetHeader(TEXT("Host")), TEXT("api.z9velta.com"));
	EXPECT_EQ(Seen[0].GetHeader(TEXT("User-Agent")), TEXT("X-Z9VELTA-Unreal-Plugin"));
	EXPECT_EQ(Seen[0].GetHeader(TEXT("Content-Type")), TEXT("application/json; charset=utf-8"));
	EXPECT_TRUE(Seen[0].GetHeader(TEXT("Cookie")).StartsWith(TEXT("a=1; b=2;"), ESearchCase::CaseSensitive)) << Seen[0].GetHeader(TEXT("Cookie"));
	const TArray<FString> Names = Seen[0].GetHeaderNames();
	EXPECT_LT(Names.IndexOfByKey(TEXT("User-Agent")), Names.IndexOfByKey(TEXT("Content-Type")));
	EXPECT_LT(Names.IndexOfByKey(TEXT("Content-Type")), Names.IndexOfByKey(TEXT("Cookie")));
	EXPECT_TRUE(Seen[0].Body.IsEmpty());
	// Content-Length may be absent, or present only as 0.
	EXPECT_FALSE(Seen[0].HasHeader(TEXT("Content-Length")) && Seen[0].GetHeader(TEXT("Content-Length")) != TEXT("0"));
}

// ClearCookies leaves an empty jar, and the service then records no cookie pairs at all.
TEST_F(FApiWrapperTest, EmptyJarSendsNoCookieValues)
{
	UApiWrapper* Client = NewClient();
	Client->ClearCookies();
	FReply Reply;
	Client->Get(TEXT("/account/ping"), Reply.Callback());
	ASSERT_TRUE(Pump(Reply));
	const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
	ASSERT_EQ(Seen.Num(), 1);
	// The header is set with the empty text, which libcurl does not put on the wire: no Cookie line at all.
	EXPECT_FALSE(Seen[0].HasHeader(TEXT("Cookie"))) << Seen[0].GetHeader(TEXT("Cookie"));
	EXPECT_TRUE(Seen[0].Cookies.IsEmpty());
}

// Of the six stored cookies, three break the grammar: a CR LF in the value, a space in the name,
// and a semicolon in the value. Only the other three go out, and one warning reports the count
// without any value.
TEST_F(FApiWrapperTest, CookieNamesAndValuesOutsideTheCookieGrammarAreNeverSent)
{
	FLogCapture Log;
	UApiWrapper* Client = NewClient();
	Client->ClearCookies();
	Client->SetCookie(TEXT("ok"), TEXT("1"));
	Client->SetCookie(TEXT("z9session"), TEXT("SECRET-T\r\nX-Injected: 1"));
	Client->SetCookie(TEXT("bad name"), TEXT("SECRET-N"));
	Client->SetCookie(TEXT("extra"), TEXT("SECRET-E; admin=1"));
	Client->SetCookie(TEXT("quoted"), TEXT("\"q-v\""));
	Client->SetCookie(TEXT("empty"), TEXT(""));
	FReply Reply;
	Client->Get(TEXT("/account/ping"), Reply.Callback());
	ASSERT_TRUE(Pump(Reply));
	const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
	ASSERT_EQ(Seen.Num(), 1);
	EXPECT_EQ(Seen[0].GetHeader(TEXT("Cookie")), TEXT("ok=1; quoted=\"q-v\"; empty=; "));
	EXPECT_FALSE(Seen[0].HasHeader(TEXT("X-Injected")));
	// The warning carries the count of skipped cookies (3 here) and none of their names or values.
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, TEXT("Z9VELTA: 3 stored cookies whose name or value is not valid are not sent")), 1) << Log.ToString();
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("SECRET")));
	// The jar itself keeps what it was given.
	EXPECT_EQ(Client->GetCookies().Num(), 6);
}

// Names must be tokens. Values may also be empty, wrapped whole in double quotes, or contain '=',
// '/' and ':'. Whitespace, ';', ',', '\', a lone or inner quote, control characters, DEL and
// non-ASCII are refused in both.
TEST_F(FApiWrapperTest, CookieGrammar)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bName;
		bool bValue;
	};
	const FCase Cases[] = {
		{ TEXT("z9session"), true, true },
		{ TEXT("a-b.c_d~!#$%&'*+^`|"), true, true },
		{ TEXT(""), false, true },
		{ TEXT("\"quoted\""), false, true },
		{ TEXT("\""), false, false },
		{ TEXT("\"open"), false, false },
		{ TEXT("in\"side"), false, false },
		{ TEXT("a b"), false, false },
		{ TEXT("a\tb"), false, false },
		{ TEXT("a;b"), false, false },
		{ TEXT("a,b"), false, false },
		{ TEXT("a\\b"), false, false },
		{ TEXT("a\r\nb"), false, false },
		{ TEXT("a=b"), false, true },
		{ TEXT("a/b:c"), false, true },
		{ TEXT("caf\u00e9"), false, false },
		{ TEXT("a\u007fb"), false, false },
	};
	// Each text is checked as a name and as a value, against its two expected results.
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UApiWrapper::IsValidCookieName(Case.Text), Case.bName) << FString(Case.Text);
		EXPECT_EQ(UApiWrapper::IsValidCookieValue(Case.Text), Case.bValue) << FString(Case.Text);
	}
}

// A redirect to another host, to a subdomain, or to plain http must fail and keep the stored
// session. A redirect to the same host spelled in capitals with an explicit :443 counts as the
// service and stores its cookie.
TEST_F(FApiWrapperTest, AReplyThatEndsOffTheServiceAfterRedirectsFailsAndLeavesTheJarAlone)
{
	struct FCase
	{
		const TCHAR* Path;
		bool bSuccess;
		const TCHAR* Session;
	};
	const FCase Cases[] = {
		{ TEXT("/account/away"), false, TEXT("ORIGINAL") },
		{ TEXT("/account/sideways"), false, TEXT("ORIGINAL") },
		{ TEXT("/account/plain"), false, TEXT("ORIGINAL") },
		{ TEXT("/account/moved"), true, TEXT("LANDED") },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Path));
		FLogCapture Log;
		UApiWrapper* Client = NewClient();
		Client->ClearCookies();
		Client->SetCookie(TEXT("session"), TEXT("ORIGINAL"));
		// Cleared for each case, so the two requests counted below belong to this redirect only.
		Service->ClearRequests();
		FReply Reply;
		Client->Get(Case.Path, Reply.Callback());
		ASSERT_TRUE(Pump(Reply));
		EXPECT_EQ(Reply.Calls, 1);
		EXPECT_EQ(Reply.bSuccess, Case.bSuccess);
		EXPECT_EQ(Reply.Object.IsValid(), Case.bSuccess);
		EXPECT_EQ(Client->GetCookies().FindRef(TEXT("session")), Case.Session);
		// Only refused cases log the warning, once each.
		EXPECT_EQ(Log.CountSubstring(ELogVerbosity::Warning, TEXT("after redirects and is refused")), Case.bSuccess ? 0 : 1) << Log.ToString();
		// The redirect was followed; the session never went to another host.
		const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
		ASSERT_EQ(Seen.Num(), 2);
		EXPECT_EQ(Seen[0].Host, TEXT("api.z9velta.com"));
		// The session cookie rides on the followed request only when it stays on the service host
		// over https, which is true here only for the "moved" case.
		EXPECT_EQ(Seen[1].HasHeader(TEXT("Cookie")), Seen[1].Host == TEXT("api.z9velta.com") && Seen[1].Scheme == TEXT("https"));
	}
	// A refused reply is not saved into the configuration either.
	UApiWrapper* Client = NewClient();
	// The last case's reply replaced ORIGINAL with LANDED on disk, and a fresh client reads that
	// back. None of the refused replies had written anything over ORIGINAL.
	EXPECT_EQ(Client->GetCookies().FindRef(TEXT("session")), TEXT("LANDED"));
}

// The base URL is fixed in code: it is never saved to the editor configuration, and an address
// written there is not read.
TEST_F(FApiWrapperTest, TheServiceAddressIsFixedAndNeverStoredInTheConfiguration)
{
	UApiWrapper* Client = NewClient();
	Client->SetCookie(TEXT("sid"), TEXT("1"));
	// SetCookie has just saved the jar, so the section exists, yet it holds no address key.
	EXPECT_FALSE(ReadEditorIni().Contains(TEXT("ServiceBaseURL"))) << ReadEditorIni();

	// An address written into the user's configuration changes nothing.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("[/Script/Z9Core.ApiWrapper]\r\nServiceBaseURL=https://evil.example.com/api\r\n"), *GEditorIni));
	// Replaces the whole editor file with a foreign address and reloads it as a new session would.
	ReloadConfig();
	Client = NewClient();
	EXPECT_EQ(Client->GetServiceBaseURL(), TEXT("https://api.z9velta.com/api"));
	FReply Reply;
	Client->Get(TEXT("/account/ping"), Reply.Callback());
	ASSERT_TRUE(Pump(Reply));
	const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
	ASSERT_EQ(Seen.Num(), 1);
	EXPECT_EQ(Seen[0].Host, TEXT("api.z9velta.com"));
	EXPECT_EQ(Seen[0].Target, TEXT("/api/account/ping"));
}

// POST and DELETE both send the body as pretty JSON, using tabs and CR LF line ends, together with
// the JSON content type.
TEST_F(FApiWrapperTest, PostAndDeleteSendPrettyJsonBodies)
{
	UApiWrapper* Client = NewClient();
	TSharedPtr<FJsonObject> Body = MakeShared<FJsonObject>();
	Body->SetStringField(TEXT("mail"), TEXT("ann@example.com"));
	Body->SetBoolField(TEXT("rememberMe"), true);
	FReply Posted;
	FReply Deleted;
	Client->Post(TEXT("/user/v2/login"), Body, Posted.Callback());
	Client->Delete(TEXT("/user/item"), Body, Deleted.Callback());
	ASSERT_TRUE(Project.PumpUntil([&] { return Posted.bCalled && Deleted.bCalled; }, 20.0));

	TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
	ASSERT_EQ(Seen.Num(), 2);
	// The requests may arrive in either order. Sorting by method, descending, puts POST before
	// DELETE because 'P' sorts after 'D'.
	Seen.Sort([](const FZ9RecordedRequest& A, const FZ9RecordedRequest& B) { return A.Method > B.Method; });
	const FString Expected = TEXT("{\r\n\t\"mail\": \"ann@example.com\",\r\n\t\"rememberMe\": true\r\n}");
	EXPECT_EQ(Seen[0].Method, TEXT("POST"));
	EXPECT_EQ(Seen[0].Target, TEXT("/api/user/v2/login"));
	EXPECT_EQ(Seen[0].Body, Expected);
	EXPECT_EQ(Seen[0].GetHeader(TEXT("Content-Type")), TEXT("application/json; charset=utf-8"));
	EXPECT_EQ(Seen[1].Method, TEXT("DELETE"));
	EXPECT_EQ(Seen[1].Body, Expected);
}

// A null body fails the callback synchronously, inside Post or Delete, which is why bCalled is
// checked without pumping.
TEST_F(FApiWrapperTest, PostWithoutBodyObjectFailsAtOnceAndSendsNothing)
{
	UApiWrapper* Client = NewClient();
	FReply Reply;
	Client->Post(TEXT("/user/v2/login"), nullptr, Reply.Callback());
	EXPECT_TRUE(Reply.bCalled);
	EXPECT_FALSE(Reply.bSuccess);
	EXPECT_FALSE(Reply.Object.IsValid());
	FReply Deleted;
	Client->Delete(TEXT("/user/item"), nullptr, Deleted.Callback());
	EXPECT_TRUE(Deleted.bCalled);
	EXPECT_FALSE(Deleted.bSuccess);
	// The predicate is always false; this only pumps for 0.2 seconds so that any request sent by
	// mistake would reach the service before the count.
	Project.PumpUntil([] { return false; }, 0.2);
	EXPECT_EQ(Service->GetRequests().Num(), 0);
}

// Two Set-Cookie headers in one reply are both stored. Attributes such as Path, Expires, Max-Age,
// HttpOnly and Secure are dropped, and the comma in the Expires date does not split the header.
TEST_F(FApiWrapperTest, EveryCookieOfRepeatedSetCookieHeadersIsStored)
{
	UApiWrapper* Client = NewClient();
	Client->ClearCookies();
	FReply Reply;
	Client->Get(TEXT("/account/getProfile"), Reply.Callback());
	ASSERT_TRUE(Pump(Reply));
	ASSERT_TRUE(Reply.bSuccess);
	EXPECT_EQ(Reply.Object->GetStringField(TEXT("userid")), TEXT("u1"));

	const TMap<FString, FString> Jar = Client->GetCookies();
	EXPECT_EQ(Jar.Num(), 2);
	EXPECT_EQ(Jar.FindRef(TEXT("session")), TEXT("SECRET-S1"));
	EXPECT_EQ(Jar.FindRef(TEXT("refresh")), TEXT("SECRET-R1"));

	// Both go back to the service on the next request.
	Service->ClearRequests();
	FReply Next;
	Client->Get(TEXT("/account/ping"), Next.Callback());
	ASSERT_TRUE(Pump(Next));
	const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
	ASSERT_EQ(Seen.Num(), 1);
	// The cookies go back in the order they were stored: session first, then refresh.
	EXPECT_EQ(Seen[0].Cookies, (TArray<TPair<FString, FString>>{ { TEXT("session"), TEXT("SECRET-S1") }, { TEXT("refresh"), TEXT("SECRET-R1") } }));
}

// Names and values are trimmed. A name that differs only in letter case replaces the old entry,
// and an empty value is stored. A header with no '=' is skipped with one warning.
TEST_F(FApiWrapperTest, SetCookieValuesAreTrimmedReplacedAndCheckedForEquals)
{
	FLogCapture Log;
	UApiWrapper* Client = NewClient();
	Client->ClearCookies();
	Client->SetCookie(TEXT("session"), TEXT("old"));
	Client->SetCookie(TEXT("emptied"), TEXT("was set"));
	FReply Reply;
	Client->Get(TEXT("/cookies/parse"), Reply.Callback());
	ASSERT_TRUE(Pump(Reply));
	EXPECT_TRUE(Reply.bSuccess);

	const TMap<FString, FString> Jar = Client->GetCookies();
	TArray<FString> Lines;
	// The jar's iteration order is used as it stands, so the expected list below also checks where
	// each entry sits.
	for (const TPair<FString, FString>& Entry : Jar)
	{
		Lines.Add(Entry.Key + TEXT("=") + Entry.Value);
	}
	// SESSION replaced session in place, name included; the empty value is kept; the malformed header changed nothing;
	// a header name in other letter case counts; the comma of an old-style date does not split the cookie.
	EXPECT_EQ(Lines, (TArray<FString>{ TEXT("SESSION=SECRET-S2"), TEXT("emptied="), TEXT("Spaced Name=inner value"), TEXT("lower=1"), TEXT("legacy=L1") }));
	// The warning for the malformed header is logged exactly once.
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, TEXT("[Cookie Debug] Malformed Set-Cookie header (no '=' found)")), 1);
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("SECRET-S2")));
}

// Success means the reply body was a JSON object, not that the HTTP status was 2xx. A 500 with an
// object body succeeds, while an array, plain text, an empty body or a closed connection fail
// without an object.
TEST_F(FApiWrapperTest, RepliesThatAreNotJsonObjects)
{
	struct FCase
	{
		const TCHAR* Path;
		bool bSuccess;
		bool bObject;
	};
	const FCase Cases[] = {
		{ TEXT("/array"), false, false },
		{ TEXT("/text"), false, false },
		{ TEXT("/empty"), false, false },
		{ TEXT("/error"), true, true },
		{ TEXT("/close"), false, false },
	};
	UApiWrapper* Client = NewClient();
	for (const FCase& Case : Cases)
	{
		FReply Reply;
		Client->Get(Case.Path, Reply.Callback());
		ASSERT_TRUE(Pump(Reply)) << FString(Case.Path);
		EXPECT_EQ(Reply.Calls, 1) << FString(Case.Path);
		EXPECT_EQ(Reply.bSuccess, Case.bSuccess) << FString(Case.Path);
		EXPECT_EQ(Reply.Object.IsValid(), Case.bObject) << FString(Case.Path);
	}
}

// Each case must fail with exactly one warning of its own kind, except the string of brackets,
// which must parse with no warning at all.
TEST_F(FApiWrapperTest, RepliesNestedTooDeepOrNotValidUtf8AreFailedRequests)
{
	struct FCase
	{
		const TCHAR* Path;
		const TCHAR* Warning;
	};
	// The message embeds the depth limit, so it follows MaxJsonDepth if that changes.
	const FString TooDeep = FString::Printf(TEXT("Z9VELTA: JSON nested deeper than %d levels is refused"), FZ9OutsideText::MaxJsonDepth);
	const FString NotUtf8 = TEXT("Z9VELTA: A web-service reply that is not valid UTF-8 is refused");
	const FCase Cases[] = {
		// Decoded as the engine does ("C3 22" becomes one "?"), the body would be the object {"status":true,"id":"?,"}.
		{ TEXT("/swallowed-quote"), *NotUtf8 },
		// U+FFFF, which the engine's conversion turns into "?".
		{ TEXT("/noncharacter"), *NotUtf8 },
		{ TEXT("/nested"), *TooDeep },
		{ TEXT("/nested-in-string"), nullptr },
	};
	UApiWrapper* Client = NewClient();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Path));
		FLogCapture Log;
		FReply Reply;
		Client->Get(Case.Path, Reply.Callback());
		ASSERT_TRUE(Pump(Reply));
		EXPECT_EQ(Reply.Calls, 1);
		// A null Warning marks the case that is expected to succeed.
		if (Case.Warning)
		{
			EXPECT_FALSE(Reply.bSuccess);
			EXPECT_FALSE(Reply.Object.IsValid());
			EXPECT_EQ(Log.Count(ELogVerbosity::Warning, Case.Warning), 1) << Log.ToString();
		}
		else
		{
			// Brackets inside a string are text, not nesting.
			EXPECT_TRUE(Reply.bSuccess);
			ASSERT_TRUE(Reply.Object.IsValid());
			// The string keeps all 4 * MaxJsonDepth bracket characters.
			EXPECT_EQ(Reply.Object->GetStringField(TEXT("text")).Len(), 4 * FZ9OutsideText::MaxJsonDepth);
			EXPECT_EQ(Log.Count(ELogVerbosity::Warning), 0) << Log.ToString();
		}
	}
}

// SetCookie has already saved the jar, so the key is removed first; that way only a later save can
// bring it back. The closed connection writes nothing, while the answered ping saves again.
TEST_F(FApiWrapperTest, ConnectedReplySavesTheConfigurationAndClosedConnectionDoesNot)
{
	UApiWrapper* Client = NewClient();
	Client->SetCookie(TEXT("sid"), TEXT("SECRET-X"));
	GConfig->RemoveKey(JarSection, TEXT("CookieJar"), GEditorIni);

	FReply Closed;
	Client->Get(TEXT("/close"), Closed.Callback());
	ASSERT_TRUE(Pump(Closed));
	FString Stored;
	EXPECT_FALSE(GConfig->GetString(JarSection, TEXT("CookieJar"), Stored, GEditorIni));

	FReply Plain;
	Client->Get(TEXT("/account/ping"), Plain.Callback());
	ASSERT_TRUE(Pump(Plain));
	EXPECT_TRUE(GConfig->GetString(JarSection, TEXT("CookieJar"), Stored, GEditorIni));
}

// Two requests together make only one binding to engine pre-exit. RemoveAll reports that single
// binding and also clears it, so the short-lived client is not left bound.
TEST_F(FApiWrapperTest, PreExitSubscriptionIsMadeOnceByTheFirstRequest)
{
	UApiWrapper* Client = NewClient();
	EXPECT_FALSE(FCoreDelegates::OnEnginePreExit.IsBoundToObject(Client));
	FReply First;
	FReply Second;
	Client->Get(TEXT("/account/ping"), First.Callback());
	Client->Get(TEXT("/account/ping"), Second.Callback());
	ASSERT_TRUE(Project.PumpUntil([&] { return First.bCalled && Second.bCalled; }, 20.0));
	EXPECT_EQ(FCoreDelegates::OnEnginePreExit.RemoveAll(Client), 1);
}

// The asset name is percent-encoded as UTF-8: a space becomes %20, '&' becomes %26 and '#' becomes
// %23, while the colon after asset_name is kept. The first element of results is returned as the
// product. An empty list, a non-object first element, a failed request, or a reply with no results
// each fail with their own warning.
TEST_F(FApiWrapperTest, GetProductByAssetNameEncodesTheNameAndTakesTheFirstResult)
{
	FLogCapture Log;
	UApiWrapper* Client = NewClient();
	FReply Found;
	Client->GetProductByAssetName(TEXT("SM Chair & #1"), Found.Callback());
	ASSERT_TRUE(Pump(Found));
	EXPECT_TRUE(Found.bSuccess);
	ASSERT_TRUE(Found.Object.IsValid());
	EXPECT_EQ(Found.Object->GetStringField(TEXT("_id")), TEXT("a1"));
	const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
	ASSERT_EQ(Seen.Num(), 1);
	EXPECT_EQ(Seen[0].Target, TEXT("/api/asset/list?q=asset_name:SM%20Chair%20%26%20%231&limit=1"));

	// A character above U+FFFF goes as its four UTF-8 bytes (the engine's UrlEncode would send "%3F%3F").
	Service->ClearRequests();
	FReply Wide;
	Client->GetProductByAssetName(TEXT("SM \u00e9\U0001F600"), Wide.Callback());
	ASSERT_TRUE(Pump(Wide));
	ASSERT_EQ(Service->GetRequests().Num(), 1);
	// é becomes C3 A9, and U+1F600 becomes F0 9F 98 80.
	EXPECT_EQ(Service->GetRequests()[0].Target, TEXT("/api/asset/list?q=asset_name:SM%20%C3%A9%F0%9F%98%80&limit=1"));

	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Warning;
	};
	const FCase Cases[] = {
		{ TEXT("Nothing"), TEXT("GetProductByAssetName: No products found in response") },
		{ TEXT("Scalar"), TEXT("GetProductByAssetName: Invalid product object") },
		{ TEXT("Failing"), TEXT("GetProductByAssetName: API request failed") },
		{ TEXT("Unknown"), TEXT("GetProductByAssetName: No products found in response") },
	};
	for (const FCase& Case : Cases)
	{
		// Cleared for each case, so Contains finds only this call's warning.
		Log.Clear();
		FReply Reply;
		Client->GetProductByAssetName(Case.Name, Reply.Callback());
		ASSERT_TRUE(Pump(Reply)) << FString(Case.Name);
		EXPECT_FALSE(Reply.bSuccess) << FString(Case.Name);
		EXPECT_FALSE(Reply.Object.IsValid()) << FString(Case.Name);
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, Case.Warning)) << Log.ToString();
	}
}

// The Cookie header goes only to https on the service host at the default port, whatever the
// letter case. Another subdomain, another port, or the service name used as user info before '@'
// get none. Every download still sends the client's User-Agent and Content-Type.
TEST_F(FApiWrapperTest, CookiesGoOnlyToTheServiceSchemeAndHost)
{
	struct FCase
	{
		const TCHAR* Url;
		bool bCookie;
	};
	const FCase Cases[] = {
		{ TEXT("https://api.z9velta.com/api/files/package.bin"), true },
		{ TEXT("https://API.Z9VELTA.COM:443/api/files/package.bin"), true },
		{ TEXT("https://dl.z9velta.com/files/package.bin"), false },
		{ TEXT("https://api.z9velta.com:8443/api/files/package.bin"), false },
		{ TEXT("https://api.z9velta.com@dl.z9velta.com/api/files/package.bin"), false },
	};
	UApiWrapper* Client = NewClient();
	Client->SetCookie(TEXT("sid"), TEXT("SECRET-C"));
	UZ9CoreTestReceiver* Receiver = NewObject<UZ9CoreTestReceiver>(GetTransientPackage());
	for (const FCase& Case : Cases)
	{
		Service->ClearRequests();
		// Reset so the pump waits for this case's own result.
		Receiver->ResultCount = 0;
		// The progress delegate is left unbound, so the download must run without it.
		FOnFileDownloadProgress Progress;
		FOnFileDownloadResult Result;
		Result.BindDynamic(Receiver, &UZ9CoreTestReceiver::OnResult);
		Client->DownloadFile(Case.Url, Project.GetDir() / TEXT("Downloads/file.bin"), Progress, Result);
		ASSERT_TRUE(Project.PumpUntil([&] { return Receiver->ResultCount > 0; }, 20.0)) << FString(Case.Url);
		const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
		ASSERT_EQ(Seen.Num(), 1) << FString(Case.Url);
		EXPECT_EQ(Seen[0].GetHeader(TEXT("User-Agent")), TEXT("X-Z9VELTA-Unreal-Plugin"));
		EXPECT_EQ(Seen[0].GetHeader(TEXT("Content-Type")), TEXT("application/json; charset=utf-8"));
		EXPECT_EQ(Seen[0].HasHeader(TEXT("Cookie")), Case.bCookie) << FString(Case.Url);
	}
}

// The 200000-byte body lands on disk, with any missing folders along the save path created. Every
// progress value lies in (0, 1], and the last one is exactly 1.0.
TEST_F(FApiWrapperTest, DownloadFileWritesTheBodyAndReportsProgress)
{
	FLogCapture Log;
	UApiWrapper* Client = NewClient();
	UZ9CoreTestReceiver* Receiver = NewObject<UZ9CoreTestReceiver>(GetTransientPackage());
	FOnFileDownloadProgress Progress;
	Progress.BindDynamic(Receiver, &UZ9CoreTestReceiver::OnProgress);
	FOnFileDownloadResult Result;
	Result.BindDynamic(Receiver, &UZ9CoreTestReceiver::OnResult);
	const FString SavePath = Project.GetDir() / TEXT("Cache/Deep/Folder/package.bin");
	Client->DownloadFile(TEXT("https://dl.z9velta.com/files/package.bin"), SavePath, Progress, Result);
	// This line is logged before DownloadFile returns, so it is checked before any pumping.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Downloading file https://dl.z9velta.com/files/package.bin")));
	ASSERT_TRUE(Project.PumpUntil([&] { return Receiver->ResultCount > 0; }, 20.0));

	EXPECT_EQ(Receiver->ResultCount, 1);
	EXPECT_TRUE(Receiver->bLastSuccess);
	EXPECT_EQ(Receiver->LastPath, SavePath);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Successfully downloaded file!")));
	TArray<uint8> Bytes;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *SavePath));
	ASSERT_EQ(Bytes.Num(), 200000);
	EXPECT_EQ(Bytes[199999], 199999 % 251);
	ASSERT_FALSE(Receiver->ProgressValues.IsEmpty());
	EXPECT_FLOAT_EQ(Receiver->ProgressValues.Last(), 1.0f);
	for (float Value : Receiver->ProgressValues)
	{
		EXPECT_GT(Value, 0.0f);
		EXPECT_LE(Value, 1.0f);
	}
}

// A 404, a closed connection, a save folder under an ordinary file, and a save path that is itself
// a folder. Each reports one failure with an empty path, logs its own error, and leaves no file
// behind.
TEST_F(FApiWrapperTest, DownloadFileFailures)
{
	const FString Blocker = Project.GetDir() / TEXT("NotAFolder");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *Blocker));
	const FString ExistingFolder = Project.GetDir() / TEXT("ExistingFolder");
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*ExistingFolder, true));

	struct FCase
	{
		FString Url;
		FString SavePath;
		const TCHAR* Error;
	};
	const FCase Cases[] = {
		{ TEXT("https://dl.z9velta.com/files/missing.bin"), Project.GetDir() / TEXT("Out/missing.bin"), TEXT("HTTP Download failed!") },
		{ TEXT("https://dl.z9velta.com/api/close"), Project.GetDir() / TEXT("Out/closed.bin"), TEXT("HTTP Download failed!") },
		{ TEXT("https://dl.z9velta.com/files/package.bin"), Blocker / TEXT("Sub/package.bin"), TEXT("Error creating directory for downloaded file!") },
		{ TEXT("https://dl.z9velta.com/files/package.bin"), ExistingFolder, TEXT("Error saving file!") },
	};
	UApiWrapper* Client = NewClient();
	UZ9CoreTestReceiver* Receiver = NewObject<UZ9CoreTestReceiver>(GetTransientPackage());
	for (const FCase& Case : Cases)
	{
		FLogCapture Log;
		Receiver->ResultCount = 0;
		// Preset so an empty LastPath proves the failure callback overwrote it.
		Receiver->LastPath = TEXT("unset");
		FOnFileDownloadProgress Progress;
		FOnFileDownloadResult Result;
		Result.BindDynamic(Receiver, &UZ9CoreTestReceiver::OnResult);
		Client->DownloadFile(Case.Url, Case.SavePath, Progress, Result);
		ASSERT_TRUE(Project.PumpUntil([&] { return Receiver->ResultCount > 0; }, 20.0)) << Case.Url;
		EXPECT_EQ(Receiver->ResultCount, 1);
		EXPECT_FALSE(Receiver->bLastSuccess) << Case.Url;
		EXPECT_TRUE(Receiver->LastPath.IsEmpty());
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, Case.Error)) << Log.ToString();
		EXPECT_FALSE(IFileManager::Get().FileExists(*Case.SavePath)) << Case.SavePath;
	}
	// The two HTTP failures never created their Out folder, so folders are made only after a
	// successful reply.
	EXPECT_FALSE(IFileManager::Get().DirectoryExists(*(Project.GetDir() / TEXT("Out"))));
}

// The jar is written under a @Protected marker, so neither the cookie values nor their names
// appear in the file. A new session reads the same pairs back, including a value with quotes, a
// comma and a space.
TEST_F(FApiWrapperTest, JarIsStoredProtectedAndReadBack)
{
	FLogCapture Log;
	UApiWrapper* Client = NewClient();
	Client->SetCookie(TEXT("sid"), TEXT("SECRET-P1"));
	Client->SetCookie(TEXT("theme"), TEXT("dark \"x\", y"));

	const FString Ini = ReadEditorIni();
	EXPECT_TRUE(Ini.Contains(TEXT("[/Script/Z9Core.ApiWrapper]"))) << Ini;
	EXPECT_TRUE(Ini.Contains(TEXT("@Protected"))) << Ini;
	EXPECT_FALSE(Ini.Contains(TEXT("SECRET-P1"))) << Ini;
	EXPECT_FALSE(Ini.Contains(TEXT("theme"))) << Ini;

	// The key is the user's own: a file of 32 bytes, mode 0600.
	struct stat Info;
	// The key sits under the test's HOME, which SetUp pointed at KeyHome().
	const FString KeyFile = KeyHome() / TEXT(".config/Epic/Z9VELTA/UserDataProtection.key");
	ASSERT_EQ(::stat(TCHAR_TO_UTF8(*KeyFile), &Info), 0);
	// Only the permission bits are compared, so the file-type bits in st_mode do not matter.
	EXPECT_EQ(Info.st_mode & 0777, 0600u);
	EXPECT_EQ(Info.st_size, 32);

	// The next editor session reads the same jar.
	ReloadConfig();
	UApiWrapper* Reloaded = NewClient();
	const TMap<FString, FString> Jar = Reloaded->GetCookies();
	EXPECT_EQ(Jar.Num(), 2);
	EXPECT_EQ(Jar.FindRef(TEXT("sid")), TEXT("SECRET-P1"));
	EXPECT_EQ(Jar.FindRef(TEXT("theme")), TEXT("dark \"x\", y"));
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("SECRET-P1")));
}

// A jar stored in clear text is still read. The next save after an answered request rewrites it in
// protected form, and a later session reads both cookies back.
TEST_F(FApiWrapperTest, JarStoredInClearIsReadThenWrittenProtected)
{
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("[/Script/Z9Core.ApiWrapper]\r\nCookieJar=((\"sid\", \"SECRET-CLEAR\"),(\"lang\", \"de\"))\r\n"), *GEditorIni));
	ReloadConfig();
	UApiWrapper* Client = NewClient();
	TMap<FString, FString> Jar = Client->GetCookies();
	EXPECT_EQ(Jar.Num(), 2);
	EXPECT_EQ(Jar.FindRef(TEXT("sid")), TEXT("SECRET-CLEAR"));

	FReply Reply;
	Client->Get(TEXT("/account/ping"), Reply.Callback());
	ASSERT_TRUE(Pump(Reply));
	EXPECT_TRUE(Reply.bSuccess);
	const FString Ini = ReadEditorIni();
	EXPECT_FALSE(Ini.Contains(TEXT("SECRET-CLEAR"))) << Ini;
	EXPECT_TRUE(Ini.Contains(TEXT("@Protected"))) << Ini;

	ReloadConfig();
	Jar = NewClient()->GetCookies();
	EXPECT_EQ(Jar.FindRef(TEXT("sid")), TEXT("SECRET-CLEAR"));
	EXPECT_EQ(Jar.FindRef(TEXT("lang")), TEXT("de"));
}

// Each spoiled jar is dropped with one warning, leaving an empty jar instead of failing: a missing
// key, one changed character, eight characters cut, or a jar in the earlier "v1:" form.
TEST_F(FApiWrapperTest, ProtectedJarOfAnotherKeyOrChangedIsIgnored)
{
	UApiWrapper* Client = NewClient();
	Client->SetCookie(TEXT("sid"), TEXT("SECRET-K"));
	const FString Ini = ReadEditorIni();

	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Spoil;
	};
	const FCase Cases[] = {
		{ TEXT("another user's key"), [this] { IFileManager::Get().DeleteDirectory(*KeyHome(), false, true); } },
		{ TEXT("changed text"), [this, Ini] {
			FString Changed = Ini;
			// Points 10 characters past the start of "v2:", which is 7 characters into the encoded
			// text. The character is flipped between 'A' and 'B', so it always changes.
			const int32 At = Changed.Find(TEXT("v2:")) + 10;
			Changed[At] = Changed[At] == TCHAR('A') ? TCHAR('B') : TCHAR('A');
			FFileHelper::SaveStringToFile(Changed, *GEditorIni);
		} },
		{ TEXT("cut text"), [this, Ini] {
			// The protected text ends at the next double quote after "v2:".
			const int32 End = Ini.Find(TEXT("\""), ESearchCase::CaseSensitive, ESearchDir::FromStart, Ini.Find(TEXT("v2:")));
			// Drops the last 8 characters before that quote.
			FFileHelper::SaveStringToFile(Ini.Left(End - 8) + Ini.Mid(End), *GEditorIni);
		} },
		{ TEXT("jar of the earlier protected form"), [this, Ini] {
			// "v1:" and the earlier sealed form: "UEDP", format 1, a 24-byte nonce, the sealed bytes.
			TArray<uint8> Earlier = { 'U', 'E', 'D', 'P', 1 };
			// Appends 24 + 16 + 20 = 60 bytes after the five-byte header.
			for (int32 Index = 0; Index < 24 + 16 + 20; ++Index)
			{
				Earlier.Add(static_cast<uint8>(Index * 37));
			}
			const int32 Start = Ini.Find(TEXT("v2:"));
			const int32 End = Ini.Find(TEXT("\""), ESearchCase::CaseSensitive, ESearchDir::FromStart, Start);
			FFileHelper::SaveStringToFile(Ini.Left(Start) + TEXT("v1:") + FBase64::Encode(Earlier) + Ini.Mid(End), *GEditorIni);
		} },
	};
	for (const FCase& Case : Cases)
	{
		// Each case starts again from the intact text saved above.
		FFileHelper::SaveStringToFile(Ini, *GEditorIni);
		Case.Spoil();
		FString Spoiled;
		FFileHelper::LoadFileToString(Spoiled, *GEditorIni);
		// Confirms the marker survived the spoiling, so the failure comes from unprotecting rather
		// than from the jar not being found.
		EXPECT_TRUE(Spoiled.Contains(TEXT("CookieJar=((\"@Protected\", \"v"))) << Spoiled;
		ReloadConfig();
		// Created after the reload and before the client is made and its jar read, so the warning
		// is captured.
		FLogCapture Log;
		UApiWrapper* Reloaded = NewClient();
		EXPECT_EQ(Reloaded->GetCookies().Num(), 0) << FString(Case.Name);
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9VELTA: The stored cookie jar could not be unprotected; it is ignored"))) << FString(Case.Name);
	}
}

// DeserializeJSON succeeds only for an object, and only then replaces Out; on failure the caller's
// pointer is left as it was. SerializeJSON of null returns false and does not touch the text. An
// object is written in the same tab and CR LF form as request bodies.
TEST_F(FApiWrapperTest, SerializeAndDeserializeJson)
{
	UApiWrapper* Client = NewClient();
	struct FCase
	{
		const TCHAR* Text;
		bool bObject;
	};
	const FCase Cases[] = {
		{ TEXT("{\"a\": 1}"), true },
		{ TEXT("{}"), true },
		{ TEXT("[1]"), false },
		{ TEXT("\"text\""), false },
		{ TEXT(""), false },
		{ TEXT("{\"a\":"), false },
	};
	for (const FCase& Case : Cases)
	{
		TSharedPtr<FJsonObject> Out = MakeShared<FJsonObject>();
		const TSharedPtr<FJsonObject> Before = Out;
		EXPECT_EQ(Client->DeserializeJSON(Case.Text, Out), Case.bObject) << FString(Case.Text);
		// A changed pointer shows that Out was assigned a new object, which happens only in the
		// success cases.
		EXPECT_EQ(Out != Before, Case.bObject) << FString(Case.Text);
	}

	FString Text = TEXT("unchanged");
	EXPECT_FALSE(Client->SerializeJSON(nullptr, Text));
	EXPECT_EQ(Text, TEXT("unchanged"));
	TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
	Object->SetNumberField(TEXT("n"), 2);
	ASSERT_TRUE(Client->SerializeJSON(Object, Text));
	EXPECT_EQ(Text, TEXT("{\r\n\t\"n\": 2\r\n}"));
}
