// The HTTP module over libcurl: requests on the wire, replies, progress and completion on the game thread, failures.
#include "CoreGlobals.h"
#include "HttpModule.h"
#include "HttpManager.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Misc/FileHelper.h"
#include "Z9CatalogService.h"
#include "Z9TestProject.h"

#include <gtest/gtest.h>

namespace
{
	const TCHAR* const Scenario = TEXT(R"({
		"routes": [
			{ "path": "/api/echo", "response": { "json": { "status": true } } },
			{ "path": "/api/cookies", "response": { "json": { "status": true },
				"headers": [ ["Set-Cookie", "sid=abc; Path=/; Expires=Wed, 21 Oct 2026 07:28:00 GMT"], ["Set-Cookie", "theme=dark"], ["X-One", "1"] ] } },
			{ "path": "/files/big.bin", "response": { "bytes": 300000 } },
			{ "path": "/files/chunked.bin", "response": { "bytes": 70000, "chunked": true } },
			{ "path": "/api/close", "response": { "close": true } },
			{ "path": "/api/status", "response": { "status": 503, "text": "busy" } }
		]
	})");

	struct FCompletion
	{
		bool bDone = false;
		bool bConnected = false;
		bool bOnGameThread = false;
		FHttpResponsePtr Response;
	};

	class FOwner : public TSharedFromThis<FOwner>
	{
	public:
		void OnComplete(FHttpRequestPtr, FHttpResponsePtr, bool) { ++Calls; }
		int32 Calls = 0;
	};
}

class FHttpModuleTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		Service = new FZ9CatalogService();
		FString Error;
		ASSERT_TRUE(Service->Start(Scenario, {}, &Error)) << Error;
	}

	static void TearDownTestSuite()
	{
		delete Service;
		Service = nullptr;
	}

	void SetUp() override
	{
		ASSERT_NE(Service, nullptr);
		Project.MakeCurrent();
		Service->ConfigureHttp();
		Service->ClearRequests();
	}

	TSharedRef<IHttpRequest, ESPMode::ThreadSafe> MakeRequest(const FString& Verb, const FString& Url, FCompletion& Completion)
	{
		TSharedRef<IHttpRequest, ESPMode::ThreadSafe> Request = FHttpModule::Get().CreateRequest();
		Request->SetVerb(Verb);
		Request->SetURL(Url);
		Request->OnProcessRequestComplete().BindLambda([&Completion](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected)
		{
			Completion.bDone = true;
			Completion.bConnected = bConnected;
			Completion.bOnGameThread = IsInGameThread();
			Completion.Response = Response;
		});
		return Request;
	}

	bool Pump(const FCompletion& Completion)
	{
		return Project.PumpUntil([&Completion] { return Completion.bDone; }, 20.0);
	}

	static FZ9CatalogService* Service;
	FZ9TestProject Project;
};

FZ9CatalogService* FHttpModuleTest::Service = nullptr;

TEST_F(FHttpModuleTest, GetSendsHeadersInOrderAndCompletesOnTheGameThread)
{
	FCompletion Completion;
	auto Request = MakeRequest(TEXT("GET"), TEXT("https://api.z9velta.com/api/echo?q=a%20b&limit=1"), Completion);
	Request->SetHeader(TEXT("User-Agent"), TEXT("X-Test-Agent"));
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/json; charset=utf-8"));
	Request->SetHeader(TEXT("Cookie"), TEXT(""));
	Request->SetHeader(TEXT("X-Custom"), TEXT("first"));
	Request->SetHeader(TEXT("x-custom"), TEXT("second"));
	EXPECT_EQ(Request->GetURLParameter(TEXT("q")), TEXT("a b"));
	ASSERT_TRUE(Request->ProcessRequest());
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Processing);
	ASSERT_TRUE(Pump(Completion));

	EXPECT_TRUE(Completion.bConnected);
	EXPECT_TRUE(Completion.bOnGameThread);
	ASSERT_TRUE(Completion.Response.IsValid());
	EXPECT_EQ(Completion.Response->GetResponseCode(), 200);
	EXPECT_EQ(Completion.Response->GetContentAsString(), TEXT(R"({"status": true})"));
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Succeeded);

	const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
	ASSERT_EQ(Seen.Num(), 1);
	EXPECT_EQ(Seen[0].Method, TEXT("GET"));
	EXPECT_EQ(Seen[0].Target, TEXT("/api/echo?q=a%20b&limit=1"));
	EXPECT_EQ(Seen[0].GetHeader(TEXT("Host")), TEXT("api.z9velta.com"));
	EXPECT_EQ(Seen[0].GetHeader(TEXT("User-Agent")), TEXT("X-Test-Agent"));
	EXPECT_EQ(Seen[0].GetHeader(TEXT("X-Custom")), TEXT("second"));
	// A header set with an empty value is not sent, as with the engine's curl requests.
	EXPECT_FALSE(Seen[0].HasHeader(TEXT("Cookie")));
	const TArray<FString> Names = Seen[0].GetHeaderNames();
	EXPECT_LT(Names.IndexOfByKey(TEXT("User-Agent")), Names.IndexOfByKey(TEXT("Content-Type")));
	EXPECT_LT(Names.IndexOfByKey(TEXT("Content-Type")), Names.IndexOfByKey(TEXT("X-Custom")));
	EXPECT_TRUE(Seen[0].Body.IsEmpty());
}

TEST_F(FHttpModuleTest, RepeatedResponseHeadersAreJoinedLikeTheEngine)
{
	FCompletion Completion;
	auto Request = MakeRequest(TEXT("GET"), TEXT("https://api.z9velta.com/api/cookies"), Completion);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(Pump(Completion));
	ASSERT_TRUE(Completion.Response.IsValid());
	EXPECT_EQ(Completion.Response->GetHeader(TEXT("set-cookie")), TEXT("sid=abc; Path=/; Expires=Wed, 21 Oct 2026 07:28:00 GMT, theme=dark"));
	const TArray<FString> All = Completion.Response->GetAllHeaders();
	EXPECT_EQ(All.FilterByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("Set-Cookie:")); }).Num(), 1);
	EXPECT_TRUE(All.Contains(TEXT("X-One: 1")));
}

TEST_F(FHttpModuleTest, BodiesOfPostDeleteAndStreamedFileArrive)
{
	const FString UploadPath = Project.GetDir() / TEXT("upload.bin");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("file body \u00e9"), *UploadPath, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM));

	FCompletion Post, Delete, Upload;
	auto PostRequest = MakeRequest(TEXT("POST"), TEXT("https://api.z9velta.com/api/echo"), Post);
	PostRequest->SetContentAsString(TEXT("{\"name\": \"Caf\u00e9\"}"));
	auto DeleteRequest = MakeRequest(TEXT("DELETE"), TEXT("https://api.z9velta.com/api/echo"), Delete);
	DeleteRequest->SetContentAsString(TEXT("{\"id\": 1}"));
	auto UploadRequest = MakeRequest(TEXT("POST"), TEXT("https://api.z9velta.com/api/echo"), Upload);
	ASSERT_TRUE(UploadRequest->SetContentAsStreamedFile(UploadPath));
	EXPECT_FALSE(FHttpModule::Get().CreateRequest()->SetContentAsStreamedFile(Project.GetDir() / TEXT("missing.bin")));

	ASSERT_TRUE(PostRequest->ProcessRequest());
	ASSERT_TRUE(DeleteRequest->ProcessRequest());
	ASSERT_TRUE(UploadRequest->ProcessRequest());
	ASSERT_TRUE(Project.PumpUntil([&] { return Post.bDone && Delete.bDone && Upload.bDone; }, 20.0));

	TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
	ASSERT_EQ(Seen.Num(), 3);
	TArray<FString> Lines;
	for (const FZ9RecordedRequest& Request : Seen)
	{
		Lines.Add(Request.Method + TEXT(" ") + Request.Body);
	}
	Lines.Sort();
	EXPECT_EQ(Lines, (TArray<FString>{ TEXT("DELETE {\"id\": 1}"), TEXT("POST file body \u00e9"), TEXT("POST {\"name\": \"Caf\u00e9\"}") }));
}

TEST_F(FHttpModuleTest, ProgressReportsBytesAgainstTheContentLength)
{
	struct FCase
	{
		const TCHAR* Url;
		uint64 Size;
		bool bLengthKnownWhileReceiving;
	};
	const FCase Cases[] = {
		{ TEXT("https://dl.z9velta.com/files/big.bin"), 300000, true },
		{ TEXT("https://dl.z9velta.com/files/chunked.bin"), 70000, false },
	};
	for (const FCase& Case : Cases)
	{
		FCompletion Completion;
		auto Request = MakeRequest(TEXT("GET"), Case.Url, Completion);
		TArray<uint64> Received;
		TArray<uint64> LengthsSeen;
		Request->OnRequestProgress64().BindLambda([&](FHttpRequestPtr Req, uint64 Sent, uint64 Bytes)
		{
			Received.Add(Bytes);
			LengthsSeen.Add(Req->GetResponse().IsValid() ? Req->GetResponse()->GetContentLength() : 0);
			EXPECT_TRUE(IsInGameThread());
		});
		ASSERT_TRUE(Request->ProcessRequest());
		ASSERT_TRUE(Pump(Completion));
		ASSERT_TRUE(Completion.Response.IsValid());
		EXPECT_EQ(static_cast<uint64>(Completion.Response->GetContent().Num()), Case.Size);
		EXPECT_EQ(Completion.Response->GetContent()[1000], 1000 % 251);
		ASSERT_FALSE(Received.IsEmpty()) << FString(Case.Url);
		EXPECT_EQ(Received.Last(), Case.Size);
		for (int32 Index = 1; Index < Received.Num(); ++Index)
		{
			EXPECT_GT(Received[Index], Received[Index - 1]);
		}
		EXPECT_EQ(LengthsSeen.Last(), Case.bLengthKnownWhileReceiving ? Case.Size : 0u) << FString(Case.Url);
	}
}

TEST_F(FHttpModuleTest, FailuresCompleteWithoutResponse)
{
	struct FCase
	{
		const TCHAR* Url;
		bool bTrustService;
	};
	const FCase Cases[] = {
		{ TEXT("https://api.z9velta.com/api/close"), true },
		{ TEXT("https://api.z9velta.com/api/echo"), false },
		{ TEXT("ftp://api.z9velta.com/api/echo"), true },
	};
	for (const FCase& Case : Cases)
	{
		Service->ConfigureHttp(Case.bTrustService);
		FCompletion Completion;
		auto Request = MakeRequest(TEXT("GET"), Case.Url, Completion);
		Request->ProcessRequest();
		ASSERT_TRUE(Pump(Completion)) << FString(Case.Url);
		EXPECT_FALSE(Completion.bConnected) << FString(Case.Url);
		EXPECT_FALSE(Completion.Response.IsValid()) << FString(Case.Url);
		EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
		EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::ConnectionError);
	}
}

TEST_F(FHttpModuleTest, ErrorStatusStillCountsAsConnected)
{
	FCompletion Completion;
	auto Request = MakeRequest(TEXT("GET"), TEXT("https://api.z9velta.com/api/status"), Completion);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(Pump(Completion));
	EXPECT_TRUE(Completion.bConnected);
	ASSERT_TRUE(Completion.Response.IsValid());
	EXPECT_EQ(Completion.Response->GetResponseCode(), 503);
	EXPECT_EQ(Completion.Response->GetContentAsString(), TEXT("busy"));
}

TEST_F(FHttpModuleTest, RequestWhoseOwnerIsGoneCompletesWithoutTouchingIt)
{
	TSharedPtr<FOwner> Owner = MakeShared<FOwner>();
	TWeakPtr<FOwner> WeakOwner = Owner;
	TWeakPtr<IHttpRequest, ESPMode::ThreadSafe> WeakRequest;
	{
		TSharedRef<IHttpRequest, ESPMode::ThreadSafe> Request = FHttpModule::Get().CreateRequest();
		Request->SetURL(TEXT("https://api.z9velta.com/api/echo"));
		Request->OnProcessRequestComplete().BindSP(Owner.ToSharedRef(), &FOwner::OnComplete);
		ASSERT_TRUE(Request->ProcessRequest());
		WeakRequest = Request;
	}
	Owner.Reset();
	EXPECT_FALSE(WeakOwner.IsValid());
	// The module keeps the request while it runs.
	ASSERT_TRUE(WeakRequest.IsValid());
	EXPECT_TRUE(Project.PumpUntil([&] { return !WeakRequest.IsValid(); }, 20.0));
	EXPECT_EQ(Service->GetRequests().Num(), 1);
}

TEST_F(FHttpModuleTest, CancelCompletesWithCancelledFailure)
{
	FCompletion Completion;
	auto Request = MakeRequest(TEXT("GET"), TEXT("https://dl.z9velta.com/files/big.bin"), Completion);
	ASSERT_TRUE(Request->ProcessRequest());
	Request->CancelRequest();
	EXPECT_TRUE(Completion.bDone);
	EXPECT_FALSE(Completion.bConnected);
	EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::Cancelled);
	EXPECT_EQ(FHttpModule::Get().GetHttpManager().GetNumRequests(), 0);
}
