// The category tree a scan delivers: macro categories, categories and products in their order, letter-case
// merging, and the counts stored at build time next to the live product counts.
#include "CoreMinimal.h"
#include "Z9OutlinerFixture.h"

using namespace Z9OutlinerTest;

class FZ9OutlinerTreeTest : public FZ9OutlinerFixture
{
protected:
	/** The tree as lines: depth-indented display names with their actor counts. */
	static void Describe(const TArray<TSharedPtr<FZ9OutlinerTreeItem>>& Items, int32 Depth, TArray<FString>& OutLines)
	{
		for (const TSharedPtr<FZ9OutlinerTreeItem>& Item : Items)
		{
			OutLines.Add(FString::ChrN(Depth * 2, TEXT(' ')) + Item->GetDisplayName() + FString::Printf(TEXT(" x%d"), Item->GetActorCount()));
			Describe(Item->Children, Depth + 1, OutLines);
		}
	}
};

namespace
{
	const TCHAR* const Catalog = TEXT(R"({ "productBatch": { "products": {
		"p-1": { "id": "p-1", "name": "Zeta", "brand": "Hay", "category": "chairs", "category_t2": "Seating" },
		"p-2": { "id": "p-2", "name": "Alpha", "brand": "Hay", "category": "Chairs", "category_t2": "seating" },
		"p-3": { "id": "p-3", "name": "Pouf", "brand": "Hay", "category": "Stools", "category_t2": "Seating" },
		"p-4": { "id": "p-4", "name": "Desk", "brand": "Hay", "category": "Chairs", "category_t2": "Office" },
		"p-5": { "id": "p-5", "name": "X", "brand": "Ab", "category": "Accent", "category_t2": "" },
		"p-6": { "id": "p-6", "name": "Y", "brand": "Ab-Co", "category": "accent" },
		"p-7": { "id": "p-7", "name": "Z", "brand": "Ab Co", "category": "Accent" }
	} } })");
}

TEST_F(FZ9OutlinerTreeTest, LevelsSortAndMergeIgnoringLetterCase)
{
	World->PlaceProduct(TEXT("p-1"), 2);
	World->PlaceProduct(TEXT("p-2"));
	World->PlaceProduct(TEXT("p-3"));
	World->PlaceProduct(TEXT("p-4"));
	World->PlaceProduct(TEXT("p-5"));
	World->PlaceProduct(TEXT("p-6"));
	World->PlaceProduct(TEXT("p-7"));
	const TArray<AStaticMeshActor*> Unknown = World->PlaceProduct(TEXT("p-unknown"), 2);
	UseScenario(ScenarioWithBatchReply(Catalog));

	TSharedRef<FZ9OutlinerScanner> Scanner = MakeShared<FZ9OutlinerScanner>();
	FScanResult Result;
	ASSERT_TRUE(ScanAndWait(*Scanner, Result));

	TArray<FString> Lines;
	Describe(Result.Items, 0, Lines);
	// Macro categories (in the letter case met first) before the top-level categories, which sort among themselves.
	// Products sort by "Brand Name": "Ab Co Z" before "Ab X" ("C" < "X"), both before "Ab-Co Y" (" " < "-").
	EXPECT_EQ(Lines, (TArray<FString>{
		TEXT("Office x1"),
		TEXT("  Chairs x1"),
		TEXT("    Hay - Desk x1"),
		TEXT("Seating x4"),
		TEXT("  chairs x3"),
		TEXT("    Hay - Alpha x1"),
		TEXT("    Hay - Zeta x2"),
		TEXT("  Stools x1"),
		TEXT("    Hay - Pouf x1"),
		TEXT("Accent x3"),
		TEXT("  Ab Co - Z x1"),
		TEXT("  Ab - X x1"),
		TEXT("  Ab-Co - Y x1"),
		TEXT("Uncategorized x2"),
		TEXT("  Unknown Brand - Unknown Product x2"),
	})) << FString::Join(Lines, TEXT("\n"));

	// Parents are set; products share the scanner's scene products.
	const TSharedPtr<FZ9OutlinerTreeItem> Seating = Result.Items[1];
	EXPECT_EQ(Seating->ItemType, EZ9OutlinerItemType::MacroCategory);
	EXPECT_FALSE(Seating->Parent.IsValid());
	EXPECT_EQ(Seating->Children[0]->ItemType, EZ9OutlinerItemType::Category);
	EXPECT_EQ(Seating->Children[0]->Parent.Pin(), Seating);
	const TSharedPtr<FZ9OutlinerTreeItem> Product = Seating->Children[0]->Children[1];
	EXPECT_EQ(Product->Parent.Pin(), Seating->Children[0]);
	EXPECT_EQ(StaticCastSharedPtr<FZ9OutlinerProductItem>(Product)->Product, Scanner->GetSceneProducts().FindRef(TEXT("p-1")));
	EXPECT_TRUE(Product->Children.IsEmpty());

	// Stored counts stay until the next scan; a product counts its live actors at each call.
	const TSharedPtr<FZ9OutlinerTreeItem> Uncategorized = Result.Items.Last();
	World->Delete(Unknown[0]);
	EXPECT_EQ(Uncategorized->GetActorCount(), 2);
	EXPECT_EQ(Uncategorized->Children[0]->GetActorCount(), 1);
	ASSERT_TRUE(ScanAndWait(*Scanner, Result));
	EXPECT_EQ(Result.Items.Last()->GetActorCount(), 1);
}

TEST_F(FZ9OutlinerTreeTest, EmptyLevelAndItemsWithoutProducts)
{
	TSharedRef<FZ9OutlinerScanner> Scanner = MakeShared<FZ9OutlinerScanner>();
	FScanResult Result;
	Scanner->ScanScene(Result.Delegate());
	EXPECT_EQ(Result.Calls, 1);
	EXPECT_EQ(Result.Items.Num(), 0);
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerScanner: Found 0 unique products, 0 total actors")));

	const FZ9OutlinerProductItem Empty(nullptr);
	EXPECT_EQ(Empty.GetDisplayName(), TEXT("Unknown Product"));
	EXPECT_EQ(Empty.GetActorCount(), 0);
	EXPECT_EQ(Empty.ItemType, EZ9OutlinerItemType::Product);
	const FZ9OutlinerCategoryItem Category(TEXT("Lamps"));
	EXPECT_EQ(Category.ItemType, EZ9OutlinerItemType::Category);
	EXPECT_EQ(Category.GetActorCount(), 0);
	const FZ9ProductInfo Defaults;
	EXPECT_EQ(Defaults.Name, TEXT("Unknown Product"));
	EXPECT_EQ(Defaults.Brand, TEXT("Unknown Brand"));
	EXPECT_EQ(Defaults.Category, TEXT("Uncategorized"));
	EXPECT_TRUE(Defaults.Id.IsEmpty() && Defaults.MacroCategory.IsEmpty() && Defaults.ProductURL.IsEmpty());
}
