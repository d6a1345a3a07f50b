// Shared fixture of the outliner tests.
#include "Z9OutlinerFixture.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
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
	Project.MakeCurrent();
	::setenv("XDG_CONFIG_HOME", TCHAR_TO_UTF8(*(Project.GetDir() / TEXT("xdg"))), 1);
	Service->ConfigureHttp();
	Service->ClearRequests();
	World = MakeUnique<FZ9OutlinerTestWorld>();
	SetEditorWorld(World->World);
}

void FZ9OutlinerFixture::TearDown()
{
	SetEditorWorld(nullptr);
	World.Reset();
	::unsetenv("XDG_CONFIG_HOME");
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
