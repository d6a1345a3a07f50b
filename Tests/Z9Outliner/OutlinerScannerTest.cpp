// The scene scan: which actors make products, the one batch request per scan (checked on the wire), the cache,
// every kind of reply, and a scanner that is gone before its reply.
#include "CoreMinimal.h"
#include "Z9OutlinerFixture.h"

using namespace Z9OutlinerTest;

// Adds nothing to FZ9OutlinerFixture; it only gives these tests a suite name of their own.
class FZ9OutlinerScannerTest : public FZ9OutlinerFixture
{
};

namespace
{
	// The batch reply has one fully filled product, one whose texts are null-like ("NULL", "null",
	// JSON null, "", "Null", or a number), and one with only brand and category. p-unknown is left
	// out so that it is reported as not found.
	const TCHAR* const FullCatalog = TEXT(R"({ "productBatch": { "products": {
		"p-chair": { "id": "p-chair", "name": "Lounge Chair", "brand": "Vitra", "category": "Chairs", "category_t2": "Seating",
			"collection": "Classics", "designer": "Eames", "dimensions": "84 x 85 x 89 cm", "weight": "25 kg",
			"description": "Leather", "website": "https://vitra.example/chair" },
		"p-nulls": { "id": "p-nulls", "name": "Side Table", "brand": "Hay", "category": "Tables", "category_t2": "NULL",
			"collection": "null", "designer": null, "dimensions": "", "weight": 12, "description": "Null" },
		"p-bare": { "id": "p-bare", "brand": "Muuto", "category": "Lamps" }
	} } })");

	// Returns a null pointer instead of failing when the id is absent, so callers can test IsValid
	// or dereference when they expect a hit.
	TSharedPtr<FZ9SceneProduct> Find(const FZ9OutlinerScanner& Scanner, const TCHAR* Id)
	{
		const TSharedPtr<FZ9SceneProduct>* Product = Scanner.GetSceneProducts().Find(Id);
		return Product ? *Product : TSharedPtr<FZ9SceneProduct>();
	}
}

TEST_F(FZ9OutlinerScannerTest, ActorsGroupByProductOnceEachThroughTheirFirstStampedComponent)
{
	const TArray<AStaticMeshActor*> Chairs = World->PlaceProduct(TEXT("p-chair"), 2);
	// The upper-case stamp joins p-chair because grouping ignores letter case. That is why the
	// chair ends with three actors.
	World->Place(World->MakeMesh(TEXT("P-CHAIR")));
	// Neither an empty stamp, a null stamp nor a plain AActor makes a product, and none of them
	// counts toward the total.
	World->Place(World->MakeMesh(TEXT("")));
	World->Place(World->MakeMesh(nullptr));
	World->World->SpawnActor<AActor>();

	// An actor with two stamped components counts once, for its first one.
	AStaticMeshActor* Double = World->Place(World->MakeMesh(TEXT("p-lamp")));
	// This second component carries another stamp. The scan must ignore it because the actor's
	// first stamped component already chose p-lamp.
	UStaticMeshComponent* Second = NewObject<UStaticMeshComponent>(Double);
	Second->SetStaticMesh(World->MakeMesh(TEXT("p-other")));

	// The scenario is set before the scan starts so that its batch request gets FullCatalog as the
	// reply. p-lamp is absent from it but still becomes a scene product.
	UseScenario(ScenarioWithBatchReply(FullCatalog));
	TSharedRef<FZ9OutlinerScanner> Scanner = MakeShared<FZ9OutlinerScanner>();
	FScanResult Result;
	ASSERT_TRUE(ScanAndWait(*Scanner, Result));

	// 4 = two placed chairs + the "P-CHAIR" actor + Double. The three unstamped actors are not
	// counted.
	EXPECT_EQ(Scanner->GetTotalProductCount(), 4);
	ASSERT_EQ(Scanner->GetSceneProducts().Num(), 2);
	TSharedPtr<FZ9SceneProduct> Chair = Find(*Scanner, TEXT("p-chair"));
	ASSERT_TRUE(Chair.IsValid());
	EXPECT_EQ(Chair->ProductId, TEXT("p-chair"));
	// The two placed chairs come first, in placement order, and the upper-case actor is the third
	// entry.
	EXPECT_EQ(Chair->Actors.Num(), 3);
	EXPECT_EQ(Chair->Actors[0].Get(), Chairs[0]);
	EXPECT_EQ(Chair->Actors[1].Get(), Chairs[1]);
	// The product keeps the mesh of the first actor met for it.
	EXPECT_EQ(Chair->StaticMesh.Get(), Chairs[0]->GetStaticMeshComponent()->GetStaticMesh());
	EXPECT_TRUE(Find(*Scanner, TEXT("p-lamp")).IsValid());
	EXPECT_FALSE(Find(*Scanner, TEXT("p-other")).IsValid());
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerScanner: Found 2 unique products, 4 total actors")));
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerScanner: Fetching info for 2 products from API")));

	// The keys keep the letter case met first; lookups ignore it.
	TArray<FString> Keys;
	Scanner->GetSceneProducts().GetKeys(Keys);
	// The key is "p-chair" rather than "P-CHAIR" because the lower-case chairs were placed first.
	EXPECT_EQ(Keys, (TArray<FString>{TEXT("p-chair"), TEXT("p-lamp")}));

	// Actors is not pruned when an actor is deleted. GetValidActorCount counts only the entries
	// that still resolve, so it gives 2 while Num stays 3.
	World->Delete(Chairs[0]);
	EXPECT_EQ(Chair->GetValidActorCount(), 2);
	EXPECT_EQ(Chair->Actors.Num(), 3);
}

TEST_F(FZ9OutlinerScannerTest, OneRequestPerScanCarriesOnlyUncachedIdentifiers)
{
	World->PlaceProduct(TEXT("p-chair"), 2);
	World->PlaceProduct(TEXT("p-unknown"));
	World->PlaceProduct(TEXT("p-nulls"));
	UseScenario(ScenarioWithBatchReply(FullCatalog));
	TSharedRef<FZ9OutlinerScanner> Scanner = MakeShared<FZ9OutlinerScanner>();
	FScanResult Result;
	ASSERT_TRUE(ScanAndWait(*Scanner, Result));

	TArray<FZ9RecordedRequest> Requests = BatchRequests();
	ASSERT_EQ(Requests.Num(), 1);
	EXPECT_EQ(Requests[0].Method, TEXT("POST"));
	// Ids go in the order first met, and p-chair appears once despite its two actors.
	EXPECT_EQ(RequestedIds(Requests[0]), (TArray<FString>{TEXT("p-chair"), TEXT("p-unknown"), TEXT("p-nulls")}));
	// The reply has no p-unknown, so it is warned about and cached with the default details.
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning, TEXT("Z9OutlinerScanner: Product not found in API: p-unknown")));

	// Everything is cached now (the unknown product with default details): no request, and the tree arrives at once.
	Service->ClearRequests();
	World->PlaceProduct(TEXT("p-chair"));
	const int32 Before = Result.Calls;
	// With every id cached, ScanScene calls the delegate before returning, so Calls has already
	// grown and IsScanning is false.
	Scanner->ScanScene(Result.Delegate());
	EXPECT_EQ(Result.Calls, Before + 1);
	EXPECT_FALSE(Scanner->IsScanning());
	EXPECT_EQ(Find(*Scanner, TEXT("p-unknown"))->Info.Name, TEXT("Unknown Product"));

	// A new product is requested alone; after ClearCache every product is requested again.
	World->PlaceProduct(TEXT("p-bare"));
	// This scan's request carries p-bare alone. After ClearCache, the next scan asks for all four
	// ids in the order they were met.
	ASSERT_TRUE(ScanAndWait(*Scanner, Result));
	Scanner->ClearCache();
	ASSERT_TRUE(ScanAndWait(*Scanner, Result));
	Requests = BatchRequests();
	ASSERT_EQ(Requests.Num(), 2);
	EXPECT_EQ(RequestedIds(Requests[0]), (TArray<FString>{TEXT("p-bare")}));
	EXPECT_EQ(RequestedIds(Requests[1]), (TArray<FString>{TEXT("p-chair"), TEXT("p-unknown"), TEXT("p-nulls"), TEXT("p-bare")}));
}

TEST_F(FZ9OutlinerScannerTest, ProductObjectsFillDetailsAndNullTextsStayEmpty)
{
	World->PlaceProduct(TEXT("p-chair"));
	World->PlaceProduct(TEXT("p-nulls"));
	World->PlaceProduct(TEXT("p-bare"));
	UseScenario(ScenarioWithBatchReply(FullCatalog));
	TSharedRef<FZ9OutlinerScanner> Scanner = MakeShared<FZ9OutlinerScanner>();
	FScanResult Result;
	ASSERT_TRUE(ScanAndWait(*Scanner, Result));

	const FZ9ProductInfo& Chair = Find(*Scanner, TEXT("p-chair"))->Info;
	EXPECT_EQ(Chair.Id, TEXT("p-chair"));
	EXPECT_EQ(Chair.Name, TEXT("Lounge Chair"));
	EXPECT_EQ(Chair.Brand, TEXT("Vitra"));
	EXPECT_EQ(Chair.Category, TEXT("Chairs"));
	// category_t2 fills MacroCategory and website fills ProductURL.
	EXPECT_EQ(Chair.MacroCategory, TEXT("Seating"));
	EXPECT_EQ(Chair.Collection, TEXT("Classics"));
	EXPECT_EQ(Chair.Designer, TEXT("Eames"));
	EXPECT_EQ(Chair.Dimensions, TEXT("84 x 85 x 89 cm"));
	EXPECT_EQ(Chair.Weight, TEXT("25 kg"));
	EXPECT_EQ(Chair.Description, TEXT("Leather"));
	EXPECT_EQ(Chair.ProductURL, TEXT("https://vitra.example/chair"));

	const FZ9ProductInfo& Nulls = Find(*Scanner, TEXT("p-nulls"))->Info;
	// "NULL", "null", JSON null, "" and "Null" all read as empty text. p-nulls has no website, so
	// ProductURL is empty as well.
	EXPECT_EQ(Nulls.MacroCategory, TEXT(""));
	EXPECT_EQ(Nulls.Collection, TEXT(""));
	EXPECT_EQ(Nulls.Designer, TEXT(""));
	EXPECT_EQ(Nulls.Dimensions, TEXT(""));
	EXPECT_EQ(Nulls.Description, TEXT(""));
	EXPECT_EQ(Nulls.ProductURL, TEXT(""));

	// Without "name" the name is empty, not the default.
	const FZ9ProductInfo& Bare = Find(*Scanner, TEXT("p-bare"))->Info;
	// A product object missing a field leaves it empty instead of falling back to the construction
	// default.
	EXPECT_EQ(Bare.Name, TEXT(""));
	EXPECT_EQ(Bare.Brand, TEXT("Muuto"));
	// The cache log reads "Brand Name (MacroCategory / Category)".
	EXPECT_TRUE(Log.ContainsSubstring(TEXT("Z9OutlinerScanner: Cached product p-chair: Vitra Lounge Chair (Seating / Chairs)")));
}

TEST_F(FZ9OutlinerScannerTest, RepliesOfEveryKindCompleteTheScanAndCacheAsTheyShould)
{
	struct FCase
	{
		// Label shown by SCOPED_TRACE when a check in this case fails.
		const char* Name;
		FString Response;
		// The warning expected in the log; null when no warning is checked.
		const TCHAR* Warning;
		/** The product's name after the scan; null when the product keeps the construction defaults. */
		const TCHAR* NameAfter;
		/** Whether the next scan asks for the product again. */
		bool bRequestedAgain;
	};
	// In the first two cases the failure still caches p-x with defaults, so it is not asked for
	// again. Status false or missing, malformed shapes and an unmatched id leave p-x uncached. In
	// the last case a product id that differs only in case is read despite HTTP 500.
	const FCase Cases[] = {
		{"connection closed", TEXT(R"({ "close": true })"), TEXT("Z9OutlinerScanner: API request failed"), TEXT("Unknown Product"), false},
		{"reply not an object", TEXT(R"({ "text": "[1, 2]" })"), TEXT("Z9OutlinerScanner: API request failed"), TEXT("Unknown Product"), false},
		{"status false", TEXT(R"({ "json": { "status": false, "products": { "a": { "id": "p-x", "name": "X" } } } })"),
			TEXT("Z9OutlinerScanner: API returned status=false"), nullptr, true},
		{"status missing", TEXT(R"({ "json": { "products": {} } })"), TEXT("Z9OutlinerScanner: API returned status=false"), nullptr, true},
		{"products and missing of the wrong types", TEXT(R"({ "json": { "status": true, "products": [ { "id": "p-x" } ], "missing": { "p-x": 1 } } })"),
			nullptr, nullptr, true},
		{"product values that are not objects", TEXT(R"({ "json": { "status": true, "products": { "p-x": "X", "n": 5 }, "missing": [ 7, null ] } })"),
			nullptr, nullptr, true},
		{"identifier neither given nor missing", TEXT(R"({ "json": { "status": true, "products": { "a": { "id": "p-other", "name": "Other" } } } })"),
			nullptr, nullptr, true},
		{"error status with a product body", TEXT(R"({ "status": 500, "json": { "status": true, "products": { "a": { "id": "P-X", "name": "X" } } } })"),
			nullptr, TEXT("X"), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A fresh world and editor world per case keep the earlier cases' actors out of this scan.
		World = MakeUnique<FZ9OutlinerTestWorld>();
		SetEditorWorld(World->World);
		World->PlaceProduct(TEXT("p-x"));
		UseScenario(ScenarioWithBatchReply(Case.Response));
		// Clearing the log stops warnings from earlier cases from satisfying this case's check.
		Log.Clear();

		TSharedRef<FZ9OutlinerScanner> Scanner = MakeShared<FZ9OutlinerScanner>();
		FScanResult Result;
		ASSERT_TRUE(ScanAndWait(*Scanner, Result));
		// Every reply kind completes the scan exactly once and yields one tree item for p-x.
		EXPECT_EQ(Result.Calls, 1);
		EXPECT_FALSE(Scanner->IsScanning());
		ASSERT_EQ(Result.Items.Num(), 1);
		if (Case.Warning)
		{
			EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning, Case.Warning)) << Log.ToString();
		}
		const FZ9ProductInfo& Info = Find(*Scanner, TEXT("p-x"))->Info;
		if (Case.NameAfter)
		{
			EXPECT_EQ(Info.Name, Case.NameAfter);
		}
		else
		{
			// The construction defaults are an empty Id and the default name, brand and category.
			EXPECT_EQ(Info.Id, TEXT(""));
			EXPECT_EQ(Info.Name, TEXT("Unknown Product"));
		}
		// Only the case that read a product object ("X") has an empty brand and category, because
		// that object lacks those fields. Every other case keeps the defaults.
		EXPECT_EQ(Info.Brand, Case.NameAfter && FString(Case.NameAfter) == TEXT("X") ? TEXT("") : TEXT("Unknown Brand"));
		EXPECT_EQ(Info.Category, Case.NameAfter && FString(Case.NameAfter) == TEXT("X") ? TEXT("") : TEXT("Uncategorized"));

		Service->ClearRequests();
		// A second scan's request count shows whether the first reply cached p-x: 0 when cached, 1
		// when not.
		ASSERT_TRUE(ScanAndWait(*Scanner, Result));
		EXPECT_EQ(BatchRequests().Num(), Case.bRequestedAgain ? 1 : 0);
	}
}

TEST_F(FZ9OutlinerScannerTest, ScanDuringAScanIsRefusedAndItsDelegateNeverRuns)
{
	World->PlaceProduct(TEXT("p-chair"));
	UseScenario(ScenarioWithBatchReply(FullCatalog));
	TSharedRef<FZ9OutlinerScanner> Scanner = MakeShared<FZ9OutlinerScanner>();
	FScanResult First;
	FScanResult Second;
	Scanner->ScanScene(First.Delegate());
	EXPECT_TRUE(Scanner->IsScanning());
	// This call only warns and returns while the first scan is pending.
	Scanner->ScanScene(Second.Delegate());
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning, TEXT("Z9OutlinerScanner: Scan already in progress")));
	ASSERT_TRUE(PumpUntil([&] { return First.Calls > 0; }));
	// Pumping a further 0.2 seconds gives any late or duplicate callback time to show up.
	PumpUntil([] { return false; }, 0.2);
	EXPECT_EQ(First.Calls, 1);
	EXPECT_EQ(Second.Calls, 0);
	EXPECT_EQ(BatchRequests().Num(), 1);
}

TEST_F(FZ9OutlinerScannerTest, CancelledScanCompletesWithoutCallbackAndAGoneScannerDropsItsReply)
{
	World->PlaceProduct(TEXT("p-chair"));
	UseScenario(ScenarioWithBatchReply(FullCatalog));

	TSharedRef<FZ9OutlinerScanner> Cancelled = MakeShared<FZ9OutlinerScanner>();
	FScanResult Result;
	Cancelled->ScanScene(Result.Delegate());
	// Cancelling clears IsScanning at once but does not stop the request. The reply still fills
	// the cache, as the wait below shows, while the delegate stays uncalled.
	Cancelled->CancelScan();
	EXPECT_FALSE(Cancelled->IsScanning());
	ASSERT_TRUE(PumpUntil([&] { return Find(*Cancelled, TEXT("p-chair"))->Info.Name == TEXT("Lounge Chair"); }));
	EXPECT_EQ(Result.Calls, 0);

	Log.Clear();
	// A TSharedPtr, so the scanner can be destroyed while its request is in flight.
	TSharedPtr<FZ9OutlinerScanner> Gone = MakeShared<FZ9OutlinerScanner>();
	Gone->ScanScene(Result.Delegate());
	// The product already exists right after ScanScene returns, so grouping happens before the
	// reply arrives. Holding it here keeps it alive past the scanner.
	const TSharedPtr<FZ9SceneProduct> Product = Find(*Gone, TEXT("p-chair"));
	Gone.Reset();
	// The wait is on the second recorded request, then 0.3 seconds more, so the reply has had time
	// to arrive.
	ASSERT_TRUE(PumpUntil([&] { return BatchRequests().Num() == 2; }));
	PumpUntil([] { return false; }, 0.3);
	EXPECT_EQ(Result.Calls, 0);
	// The reply for the destroyed scanner is dropped: the product keeps the default name and
	// nothing is logged as cached.
	EXPECT_EQ(Product->Info.Name, TEXT("Unknown Product"));
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("Z9OutlinerScanner: Cached product")));
}

TEST_F(FZ9OutlinerScannerTest, NoEditorWorldGivesAnEmptyTree)
{
	World->PlaceProduct(TEXT("p-chair"));
	SetEditorWorld(nullptr);
	TSharedRef<FZ9OutlinerScanner> Scanner = MakeShared<FZ9OutlinerScanner>();
	FScanResult Result;
	// With no editor world the delegate runs at once with an empty tree, and no request is sent.
	Scanner->ScanScene(Result.Delegate());
	EXPECT_EQ(Result.Calls, 1);
	EXPECT_EQ(Result.Items.Num(), 0);
	EXPECT_EQ(Scanner->GetTotalProductCount(), 0);
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning, TEXT("Z9OutlinerScanner: No world available")));
	EXPECT_EQ(BatchRequests().Num(), 0);
}
