// The HTTP module over libcurl: requests on the wire, replies, redirects, body streams written on the HTTP thread,
// progress and completion on the game thread, failures and cancels.
#include "CoreGlobals.h"
#include "HAL/PlatformTime.h"
#include "HttpModule.h"
#include "GenericPlatform/GenericPlatformHttp.h"
#include "HttpManager.h"
#include "PlatformHttp.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Misc/FileHelper.h"
#include "Serialization/Archive.h"
#include "Z9CatalogService.h"
#include "Z9TestProject.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace
{
	const TCHAR* const Scenario = TEXT(R"({
		"routes": [
			{ "path": "/api/echo", "response": { "json": { "status": true } } },
			{ "path": "/api/cookies", "response": { "json": { "status": true },
				"headers": [ ["Set-Cookie", "sid=abc; Path=/; Expires=Wed, 21 Oct 2026 07:28:00 GMT"], ["Set-Cookie", "theme=dark"], ["X-One", "1"] ] } },
			{ "path": "/files/big.bin", "response": { "bytes": 300000 } },
			{ "path": "/files/chunked.bin", "response": { "bytes": 70000, "chunked": true } },
			{ "path": "/files/slow.bin", "response": { "bytes": 2000000, "pause": 0.02 } },
			{ "path": "/files/truncated.bin", "response": { "bytes": 300000, "truncateAt": 100000 } },
			{ "path": "/api/close", "response": { "close": true } },
			{ "path": "/api/status", "response": { "status": 503, "text": "busy" } },
			{ "path": "/api/away", "response": { "status": 302, "text": "moved",
				"headers": [ ["Location", "https://other.z9velta.com/api/landing"], ["Set-Cookie", "hop=1"], ["X-Hop", "1"] ] } },
			{ "host": "other.z9velta.com", "path": "/api/landing", "response": { "json": { "landed": true }, "headers": [ ["X-Landed", "yes"] ] } },
			{ "path": "/api/plain", "scheme": "https", "response": { "status": 301, "headers": [ ["Location", "http://api.z9velta.com/api/plain"] ] } },
			{ "path": "/api/plain", "scheme": "http", "response": { "text": "plain" } }
		]
	})");

	/** A body stream that counts what it receives and notes whether any write came on the game thread. */
	class FRecordingArchive : public FArchive
	{
	public:
		explicit FRecordingArchive(int64 InFailAfter = -1) : FailAfter(InFailAfter) { ArIsSaving = true; }

		virtual void Serialize(void* V, int64 Length) override
		{
			if (IsInGameThread())
			{
				bWrittenOnGameThread = true;
			}
			Data.Append(static_cast<const uint8*>(V), static_cast<int32>(Length));
			if (FailAfter >= 0 && Data.Num() > FailAfter)
			{
				SetError();
			}
			Received += Length;
		}

		const int64 FailAfter;
		/** Read only after the request has completed. */
		TArray<uint8> Data;
		std::atomic<int64> Received{0};
		std::atomic<bool> bWrittenOnGameThread{false};
	};

	/** Waits for something the HTTP thread does, without running the game thread; false when the time is up. */
	template <typename PredicateType>
	bool WaitWithoutGameThread(PredicateType Condition, double TimeoutSeconds = 20.0)
	{
		const double Deadline = FPlatformTime::Seconds() + TimeoutSeconds;
		while (!Condition())
		{
			if (FPlatformTime::Seconds() > Deadline)
			{
				return false;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		return true;
	}

	bool IsPattern(const TArray<uint8>& Data, int32 Size)
	{
		if (Data.Num() != Size)
		{
			return false;
		}
		for (int32 Index = 0; Index < Size; ++Index)
		{
			if (Data[Index] != Index % 251)
			{
				return false;
			}
		}
		return true;
	}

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
	Request->SetHeader(TEXT("Accept"), TEXT(""));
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
	// Headers go to libcurl as the engine hands them over: one set with an empty value puts no line on the wire, and
	// it takes away libcurl's own header of that name ("Accept" would otherwise be sent).
	EXPECT_FALSE(Seen[0].HasHeader(TEXT("Cookie")));
	EXPECT_FALSE(Seen[0].HasHeader(TEXT("Accept")));
	// The engine's curl requests always state the body's length and offer the encodings libcurl decodes.
	EXPECT_EQ(Seen[0].GetHeader(TEXT("Content-Length")), TEXT("0"));
	EXPECT_TRUE(Seen[0].GetHeader(TEXT("Accept-Encoding")).Contains(TEXT("gzip"))) << Seen[0].GetHeader(TEXT("Accept-Encoding"));
	EXPECT_EQ(Request->GetHeader(TEXT("Content-Length")), TEXT("0"));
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
	for (const FZ9RecordedRequest& Request : Seen)
	{
		EXPECT_EQ(FCString::Atoi(*Request.GetHeader(TEXT("Content-Length"))), Request.BodyBytes.Num());
	}
}

TEST_F(FHttpModuleTest, ALargeBodyGoesWithoutWaitingForAContinue)
{
	// libcurl asks "Expect: 100-continue" before a body over 1 MiB; the engine's requests set an empty "Expect".
	TArray<uint8> Large;
	Large.SetNumUninitialized(3 * 1024 * 1024);
	for (int32 Index = 0; Index < Large.Num(); ++Index)
	{
		Large[Index] = static_cast<uint8>(Index % 251);
	}
	FCompletion Completion;
	auto Request = MakeRequest(TEXT("POST"), TEXT("https://api.z9velta.com/api/echo"), Completion);
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/octet-stream"));
	Request->SetContent(Large);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(Pump(Completion));
	EXPECT_TRUE(Completion.bConnected);
	const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
	ASSERT_EQ(Seen.Num(), 1);
	EXPECT_FALSE(Seen[0].HasHeader(TEXT("Expect")));
	EXPECT_EQ(Seen[0].GetHeader(TEXT("Content-Length")), FString::FromInt(Large.Num()));
	EXPECT_EQ(Seen[0].BodyBytes, Large);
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

TEST_F(FHttpModuleTest, CancelStopsTheStreamAndCompletesLaterWithACancelledFailure)
{
	FCompletion Completion;
	auto Request = MakeRequest(TEXT("GET"), TEXT("https://dl.z9velta.com/files/slow.bin"), Completion);
	const TSharedRef<FRecordingArchive> Stream = MakeShared<FRecordingArchive>();
	ASSERT_TRUE(Request->SetResponseBodyReceiveStream(Stream));
	ASSERT_TRUE(Request->ProcessRequest());
	EXPECT_TRUE(FHttpModule::Get().GetHttpManager().IsValidRequest(&Request.Get()));
	ASSERT_TRUE(WaitWithoutGameThread([&Stream] { return Stream->Received.load() > 0; }));
	Request->CancelRequest();
	const int64 AtCancel = Stream->Received.load();
	// As in the engine, the completion comes later, on the game thread.
	EXPECT_FALSE(Completion.bDone);
	ASSERT_TRUE(Pump(Completion));
	EXPECT_FALSE(Completion.bConnected);
	EXPECT_TRUE(Completion.bOnGameThread);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
	EXPECT_EQ(Request->GetFailureReason(), EHttpFailureReason::Cancelled);
	EXPECT_EQ(FHttpModule::Get().GetHttpManager().GetNumRequests(), 0);
	// Nothing reached the stream after the cancel, and the transfer did not run to its end.
	EXPECT_EQ(Stream->Received.load(), AtCancel);
	EXPECT_LT(AtCancel, 2000000);
}

TEST_F(FHttpModuleTest, TheBodyStreamIsWrittenOnTheHttpThreadWhileTheGameThreadWaits)
{
	FCompletion Completion;
	auto Request = MakeRequest(TEXT("GET"), TEXT("https://dl.z9velta.com/files/big.bin"), Completion);
	const TSharedRef<FRecordingArchive> Stream = MakeShared<FRecordingArchive>();
	ASSERT_TRUE(Request->SetResponseBodyReceiveStream(Stream));
	ASSERT_TRUE(Request->ProcessRequest());
	EXPECT_FALSE(Request->SetResponseBodyReceiveStream(MakeShared<FRecordingArchive>()));

	// The whole body arrives while the game thread runs nothing; its completion waits for the game thread.
	ASSERT_TRUE(WaitWithoutGameThread([&Stream] { return Stream->Received.load() == 300000; }));
	EXPECT_FALSE(Completion.bDone);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Processing);
	ASSERT_TRUE(Pump(Completion));
	EXPECT_TRUE(Completion.bConnected);
	EXPECT_TRUE(Completion.bOnGameThread);
	EXPECT_FALSE(Stream->bWrittenOnGameThread.load());
	EXPECT_TRUE(IsPattern(Stream->Data, 300000));
	ASSERT_TRUE(Completion.Response.IsValid());
	// The body went to the stream only.
	EXPECT_TRUE(Completion.Response->GetContent().IsEmpty());
	EXPECT_EQ(Completion.Response->GetContentLength(), 300000u);
	EXPECT_EQ(Completion.Response->GetResponseCode(), 200);
}

TEST_F(FHttpModuleTest, AFailureAfterTheHeadersHandsOverThePartialResponse)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Url;
		int64 StreamFailsAfter;
		int32 ContentBytes;
	};
	const FCase Cases[] = {
		// The stream reports an error after its first write: the transfer stops there.
		{ TEXT("stream in error"), TEXT("https://dl.z9velta.com/files/big.bin"), 0, 0 },
		// The server closes the connection after a third of the announced body.
		{ TEXT("short body"), TEXT("https://dl.z9velta.com/files/truncated.bin"), -1, 100000 },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		FCompletion Completion;
		auto Request = MakeRequest(TEXT("GET"), Case.Url, Completion);
		TSharedPtr<FRecordingArchive> Stream;
		if (Case.StreamFailsAfter >= 0)
		{
			Stream = MakeShared<FRecordingArchive>(Case.StreamFailsAfter);
			ASSERT_TRUE(Request->SetResponseBodyReceiveStream(Stream.ToSharedRef()));
		}
		TArray<uint8> ResponseDuringCompletion;
		Request->OnProcessRequestComplete().BindLambda([&](FHttpRequestPtr Req, FHttpResponsePtr Response, bool bConnected)
		{
			Completion.bDone = true;
			Completion.bConnected = bConnected;
			Completion.Response = Response;
			ResponseDuringCompletion.Add(Req->GetResponse().IsValid() ? 1 : 0);
		});
		ASSERT_TRUE(Request->ProcessRequest());
		ASSERT_TRUE(Pump(Completion));
		EXPECT_FALSE(Completion.bConnected);
		ASSERT_TRUE(Completion.Response.IsValid());
		EXPECT_EQ(Completion.Response->GetResponseCode(), 200);
		EXPECT_EQ(Completion.Response->GetContent().Num(), Case.ContentBytes);
		EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
		EXPECT_EQ(ResponseDuringCompletion, TArray<uint8>{1});
		EXPECT_FALSE(Request->GetResponse().IsValid());
		if (Stream.IsValid())
		{
			EXPECT_LT(Stream->Data.Num(), 300000);
		}
	}
}

TEST_F(FHttpModuleTest, RedirectsAreFollowedAndTheEffectiveURLRecorded)
{
	struct FCase
	{
		const TCHAR* Url;
		const TCHAR* EffectiveURL;
		const TCHAR* Body;
		const TCHAR* FinalScheme;
	};
	const FCase Cases[] = {
		{ TEXT("https://api.z9velta.com/api/echo"), TEXT("https://api.z9velta.com/api/echo"), TEXT(R"({"status": true})"), TEXT("https") },
		{ TEXT("https://api.z9velta.com/api/away"), TEXT("https://other.z9velta.com/api/landing"), TEXT(R"({"landed": true})"), TEXT("https") },
		{ TEXT("https://api.z9velta.com/api/plain"), TEXT("http://api.z9velta.com/api/plain"), TEXT("plain"), TEXT("http") },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Url));
		Service->ClearRequests();
		FCompletion Completion;
		auto Request = MakeRequest(TEXT("GET"), Case.Url, Completion);
		EXPECT_EQ(Request->GetEffectiveURL(), Case.Url);
		ASSERT_TRUE(Request->ProcessRequest());
		ASSERT_TRUE(Pump(Completion));
		EXPECT_TRUE(Completion.bConnected);
		ASSERT_TRUE(Completion.Response.IsValid());
		EXPECT_EQ(Completion.Response->GetResponseCode(), 200);
		EXPECT_EQ(Completion.Response->GetContentAsString(), Case.Body);
		EXPECT_EQ(Completion.Response->GetEffectiveURL(), Case.EffectiveURL);
		EXPECT_EQ(Completion.Response->GetURL(), Case.Url);
		EXPECT_EQ(Request->GetEffectiveURL(), Case.EffectiveURL);
		EXPECT_EQ(Request->GetURL(), Case.Url);
		// Only the final reply's headers are kept, as the engine keeps them.
		EXPECT_FALSE(Completion.Response->GetHeader(TEXT("Set-Cookie")).Contains(TEXT("hop=1")));
		EXPECT_TRUE(Completion.Response->GetHeader(TEXT("X-Hop")).IsEmpty());
		const TArray<FZ9RecordedRequest> Seen = Service->GetRequests();
		ASSERT_FALSE(Seen.IsEmpty());
		EXPECT_EQ(Seen.Last().Scheme, Case.FinalScheme);
	}
}

TEST(GenericPlatformHttp, UrlEncodeConvertsOneUtf16UnitAtATime)
{
	// As the engine's: each code unit is converted to UTF-8 on its own, so both halves of a character above U+FFFF
	// (and U+FFFE, U+FFFF) become "?" and are sent as "%3F"; a NUL unit is left out.
	struct FCase
	{
		const char* Name;
		FString Text;
		const TCHAR* Expected;
	};
	const FCase Cases[] = {
		{"unreserved", TEXT("Az09-_.~"), TEXT("Az09-_.~")},
		{"reserved and space", TEXT("a b&c#d/e?f=g+h%"), TEXT("a%20b%26c%23d%2Fe%3Ff%3Dg%2Bh%25")},
		{"two-byte character", TEXT("caf\u00e9"), TEXT("caf%C3%A9")},
		{"three-byte character", TEXT("\u20ac"), TEXT("%E2%82%AC")},
		{"character above U+FFFF", TEXT("x\U0001F600y"), TEXT("x%3F%3Fy")},
		{"lone surrogate", FString(std::u16string(u"a\xD800" u"b")), TEXT("a%3Fb")},
		{"noncharacters", TEXT("\uFFFE\uFFFF"), TEXT("%3F%3F")},
		{"NUL unit", FString(std::u16string(u"a\0b", 3)), TEXT("ab")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FGenericPlatformHttp::UrlEncode(Case.Text), FString(Case.Expected)) << Case.Name;
		EXPECT_EQ(FPlatformHttp::UrlEncode(Case.Text), FString(Case.Expected)) << Case.Name;
	}
}
