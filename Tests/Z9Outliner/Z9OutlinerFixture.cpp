// Shared fixture of the outliner tests.
#include "Z9OutlinerFixture.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/Engine.h"
#include "Misc/FileHelper.h"
#include "Selection.h"
#include "Z9Subsystem.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

FZ9CatalogService* FZ9OutlinerFixture::Service = nullptr;

TArray<FString> Z9OutlinerTest::RequestedIds(const FZ9RecordedRequest& Request)
{
	TArray<FString> Ids;
	TSharedPtr<FJsonObject> Body;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Request.Body), Body) || !Body.IsValid())
	{
		return Ids;
	}
	const TArray<TSharedPtr<FJsonValue>>* Values = nullptr;
	if (Body->Values.Num() == 1 && Body->TryGetArrayField(TEXT("product_ids"), Values))
	{
		for (const TSharedPtr<FJsonValue>& Value : *Values)
		{
			Ids.Add(Value->AsString());
		}
	}
	return Ids;
}

void FZ9OutlinerFixture::SetUpTestSuite()
{
	Service = new FZ9CatalogService();
	FString Error;
	ASSERT_TRUE(Service->Start(Z9OutlinerTest::ScenarioWithBatchReply(TEXT(R"({ "json": { "status": true } })")), {}, &Error)) << Error;
}

void FZ9OutlinerFixture::TearDownTestSuite()
{
	delete Service;
	Service = nullptr;
}

void FZ9OutlinerFixture::SetUp()
{
	ASSERT_NE(Service, nullptr);
	// Every host the plug-in names is this test's catalog service, trusted through its authority.
	const FString Ini = FString::Printf(TEXT("[HTTP.Curl]\nCACertificateFile=%s\n+ConnectTo=::127.0.0.1:%d\n[HTTPServer.Listeners]\nPortMap=30011:0\n"), *Service->GetCAFile(), Service->GetPort());
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Ini, *(Project.GetDir() / TEXT("Config/DefaultEngine.ini"))));
	UseScenario(Z9OutlinerTest::ScenarioWithBatchReply(TEXT(R"({ "json": { "status": true } })")));
	FString Error;
	ASSERT_TRUE(Project.StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0"))) << Error;
	ASSERT_NE(GEditor, nullptr);
	// The start-up session check is answered "signed out" before a test sets the state it needs.
	ASSERT_TRUE(PumpUntil([this] { return Log.ContainsSubstring(TEXT("Z9VELTA: Session expired")) || Log.ContainsSubstring(TEXT("Z9VELTA: Could not verify login")); })) << Log.ToString();
	World = MakeUnique<FZ9OutlinerTestWorld>();
	SetEditorWorld(World->World);
	Service->ClearRequests();
	Log.Clear();
}

void FZ9OutlinerFixture::TearDown()
{
	if (GEditor)
	{
		SetEditorWorld(nullptr);
	}
	World.Reset();
	Project.StopEngine();
}

void FZ9OutlinerFixture::SetEditorWorld(UWorld* InWorld)
{
	Z9OutlinerTestWorldSetEditorWorld(InWorld);
}

void FZ9OutlinerFixture::SetLoggedIn(bool bLoggedIn)
{
	UZ9Subsystem* Subsystem = GEngine ? GEngine->GetEngineSubsystem<UZ9Subsystem>() : nullptr;
	ASSERT_NE(Subsystem, nullptr);
	Subsystem->SetLoginState(bLoggedIn);
}

TArray<AActor*> FZ9OutlinerFixture::SelectedActors() const
{
	TArray<AActor*> Actors;
	GEditor->GetSelectedActors()->GetSelectedObjects<AActor>(Actors);
	return Actors;
}

void FZ9OutlinerFixture::UseScenario(const FString& Scenario)
{
	ASSERT_TRUE(Service->SetScenario(Scenario));
	Service->ClearRequests();
}

TArray<FZ9RecordedRequest> FZ9OutlinerFixture::BatchRequests() const
{
	TArray<FZ9RecordedRequest> Batch;
	for (const FZ9RecordedRequest& Request : Service->GetRequests())
	{
		if (Request.Path == Z9OutlinerTest::BatchPath)
		{
			Batch.Add(Request);
		}
	}
	return Batch;
}

bool FZ9OutlinerFixture::ScanAndWait(FZ9OutlinerScanner& Scanner, Z9OutlinerTest::FScanResult& Result, double TimeoutSeconds)
{
	const int32 Before = Result.Calls;
	Scanner.ScanScene(Result.Delegate());
	return PumpUntil([&] { return Result.Calls > Before; }, TimeoutSeconds);
}
