// Shared fixture of the outliner tests: the editor with the plug-in started on a project, the catalog-service
// stand-in answering the batch request, an editor world of placed products, and pumping the game thread until a
// condition holds.
#pragma once

#include "CoreMinimal.h"
#include "Logging/LogCapture.h"
#include "Z9CatalogService.h"
#include "Z9OutlinerScanner.h"
#include "Z9OutlinerTestWorld.h"
#include "Z9TestProject.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace Z9OutlinerTest
{
	/** The catalog path of the batch request as the service sees it. */
	inline const TCHAR* const BatchPath = TEXT("/api/z9vault/products/batch");

	/** A scenario whose batch route answers with ResponseJson (a route response); other paths answer status false. */
	inline FString ScenarioWithBatchReply(const FString& ResponseJson)
	{
		return FString::Printf(TEXT(R"({ "routes": [ { "path": "/api/z9vault/products/batch", "response": %s } ],
			"default": { "json": { "status": false } } })"), *ResponseJson);
	}

	/** The identifiers of one recorded batch request's body. */
	TArray<FString> RequestedIds(const FZ9RecordedRequest& Request);

	/** Collects what a scan delivers. */
	struct FScanResult
	{
		int32 Calls = 0;
		TArray<TSharedPtr<FZ9OutlinerTreeItem>> Items;

		FOnZ9OutlinerScanComplete Delegate()
		{
			return FOnZ9OutlinerScanComplete::CreateLambda([this](const TArray<TSharedPtr<FZ9OutlinerTreeItem>>& InItems) {
				++Calls;
				Items = InItems;
			});
		}
	};
}

class FZ9OutlinerFixture : public ::testing::Test
{
protected:
	static void SetUpTestSuite();
	static void TearDownTestSuite();
	void SetUp() override;
	void TearDown() override;

	/** Makes World the editor world (null: the editor has no world). */
	void SetEditorWorld(UWorld* InWorld);

	/** Sets the core subsystem's sign-in state (the engine and its subsystems are started on first use). */
	void SetLoggedIn(bool bLoggedIn);
	/** The actors selected in the editor, in selection order. */
	TArray<AActor*> SelectedActors() const;

	/** Replaces the service's scenario and forgets its requests. */
	void UseScenario(const FString& Scenario);
	TArray<FZ9RecordedRequest> BatchRequests() const;

	/** Starts a scan and pumps until it has delivered (or TimeoutSeconds passed). */
	bool ScanAndWait(FZ9OutlinerScanner& Scanner, Z9OutlinerTest::FScanResult& Result, double TimeoutSeconds = 20.0);

	template <typename PredicateType>
	bool PumpUntil(PredicateType Condition, double TimeoutSeconds = 20.0)
	{
		return Project.PumpUntil(Condition, TimeoutSeconds);
	}

	static FZ9CatalogService* Service;
	FZ9TestProject Project{true};
	TUniquePtr<FZ9OutlinerTestWorld> World;
	FLogCapture Log;
};
