// FZ9McpFormatter: product cards and the compact list, from catalog JSON records.
#include "McpTestSupport.h"

#include "Z9McpFormatter.h"

using namespace Z9McpTest;

namespace
{
	// Parses one catalog record and fails the test when the text is not valid JSON, naming that
	// text, so a broken case shows as its own failure instead of as a card mismatch.
	TSharedPtr<FJsonObject> Product(const FString& Json)
	{
		const TSharedPtr<FJsonObject> Object = Parse(Json);
		EXPECT_TRUE(Object.IsValid()) << TCHAR_TO_UTF8(*Json);
		return Object;
	}

	// Builds Count records numbered from 1, each named P<n> with mongo_id id<n> and one brand B;
	// Count 3 gives P1/id1, P2/id2, P3/id3, so every expected card and compact line follows from
	// its index.
	TArray<TSharedPtr<FJsonValue>> Products(int32 Count)
	{
		TArray<TSharedPtr<FJsonValue>> Values;
		for (int32 Index = 1; Index <= Count; ++Index)
		{
			Values.Add(MakeShared<FJsonValueObject>(Product(FString::Printf(TEXT("{\"name\":\"P%d\",\"mongo_id\":\"id%d\",\"brand\":[{\"name\":\"B\"}]}"), Index, Index))));
		}
		return Values;
	}

	// Link prefix that CatalogUrl is expected to put in front of a record's mongo_id.
	const FString Catalog = TEXT("https://catalog.z9velta.com/go/product/");
}

// The card keeps only the first brand (Fennaro, not Other), joins designer, year and collection
// with a middle dot, writes dimensions as width × depth × H height, and trims the spaces around
// the description before quoting it.
TEST(McpFormatter, FullCard)
{
	const TSharedPtr<FJsonObject> Chair = Product(TEXT(R"({"name":"Lounge Chair","brand":[{"name":"Fennaro"},{"name":"Other"}],"designed_by":[{"name":"A. Rossi"}],
		"year":2019,"collection":"Dazuzerave","dimensions":{"width":120,"depth":80,"height":75.5},"materials":"oak","category":"Seating",
		"description":"  Solid oak.  ","mongo_id":"abc123"})"));
	EXPECT_EQ(FZ9McpFormatter::ProductCard(Chair), FString(TEXT("### Lounge Chair — Fennaro\n")
		TEXT("Designer: **A. Rossi** · Year: **2019** · Collection: **Dazuzerave**\n")
		TEXT("\n- **Dimensions** — 120 × 80 × H75.5 cm\n- **Materials** — oak\n- **Category** — Seating\n")
		TEXT("\n> Solid oak.\n")
		TEXT("\n[View on Z9VELTA catalog →](https://catalog.z9velta.com/go/product/abc123)")));
	EXPECT_EQ(FZ9McpFormatter::CatalogUrl(Chair), Catalog + TEXT("abc123"));
}

TEST(McpFormatter, CardEdgeCases)
{
	struct FCase { const TCHAR* Json; const TCHAR* Card; };
	// Each case pins one fallback: the title comes from name, then asset_name, then the word
	// Product; a zero, negative or non-number size is left out, so width 0 with depth 45.25 and
	// height 90 gives 45.25 × H90; non-string materials are skipped and an empty list drops the
	// line; empty or wrong-typed brand, designer, year and collection drop their parts; year
	// 2019.0 prints as 2019; a blank description keeps a bare quote marker.
	const FCase Cases[] = {
		{TEXT("{}"), TEXT("### Product")},
		{TEXT("{\"asset_name\":\"SM_Chair\"}"), TEXT("### SM_Chair")},
		{TEXT("{\"name\":\"T\",\"mongo_id\":\"m1\"}"), TEXT("### T\n\n[View on Z9VELTA catalog →](https://catalog.z9velta.com/go/product/m1)")},
		{TEXT("{\"name\":\"T\",\"dimensions\":{\"width\":0,\"depth\":45.25,\"height\":90}}"), TEXT("### T\n\n- **Dimensions** — 45.25 × H90 cm")},
		{TEXT("{\"name\":\"T\",\"dimensions\":{\"height\":90}}"), TEXT("### T\n\n- **Dimensions** — H90 cm")},
		{TEXT("{\"name\":\"T\",\"dimensions\":{\"width\":-1,\"depth\":\"x\"}}"), TEXT("### T")},
		{TEXT("{\"name\":\"T\",\"materials\":[\"oak\",3,\"steel\",null]}"), TEXT("### T\n\n- **Materials** — oak, steel")},
		{TEXT("{\"name\":\"T\",\"materials\":[]}"), TEXT("### T")},
		{TEXT("{\"name\":\"T\",\"brand\":[],\"designed_by\":[\"x\"],\"year\":null,\"collection\":[1]}"), TEXT("### T")},
		{TEXT("{\"name\":\"T\",\"year\":2019.0}"), TEXT("### T\nYear: **2019**")},
		{TEXT("{\"name\":\"T\",\"description\":\"   \"}"), TEXT("### T\n\n> ")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FZ9McpFormatter::ProductCard(Product(Case.Json)), FString(Case.Card)) << TCHAR_TO_UTF8(Case.Json);
	}
	// A null record still yields a placeholder card, but no link at all.
	EXPECT_EQ(FZ9McpFormatter::ProductCard(nullptr), FString(TEXT("_No product._")));
	EXPECT_EQ(FZ9McpFormatter::CatalogUrl(nullptr), FString());
}

TEST(McpFormatter, DescriptionTruncation)
{
	// Returns what follows the first '>' and the space after it, which is the quoted description
	// alone.
	const auto Describe = [](const FString& Description)
	{
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetStringField(TEXT("name"), TEXT("T"));
		Object->SetStringField(TEXT("description"), Description);
		const FString Card = FZ9McpFormatter::ProductCard(Object);
		int32 Quote = INDEX_NONE;
		Card.FindChar(TEXT('>'), Quote);
		return Card.RightChop(Quote + 2);
	};
	// With 300 letters and a space at index 250, the cut falls at that space: 250 letters, no
	// trailing space, then an ellipsis. A space at 200 is not used, so the cut falls hard at 280;
	// exactly 280 letters stay whole with no ellipsis.
	FString SpaceAt250 = FString::ChrN(300, TEXT('a'));
	SpaceAt250[250] = TEXT(' ');
	EXPECT_EQ(Describe(SpaceAt250), FString::ChrN(250, TEXT('a')) + TEXT("…"));
	FString SpaceAt200 = FString::ChrN(300, TEXT('a'));
	SpaceAt200[200] = TEXT(' ');
	EXPECT_EQ(Describe(SpaceAt200), SpaceAt200.Left(280) + TEXT("…"));
	const FString Exactly280 = FString::ChrN(280, TEXT('b'));
	EXPECT_EQ(Describe(Exactly280), Exactly280);
}

// Past the first CardCount records, each remaining one becomes a compact link under a count
// heading, plural for 3 and singular for 1; with CardCount 0 the text still starts with the rule
// separator. A non-object entry renders as the null placeholder, and a record with no mongo_id or
// brand shows as its bare name without a link.
TEST(McpFormatter, ListCards)
{
	EXPECT_EQ(FZ9McpFormatter::ProductListCards({}, 3), FString(TEXT("_No products found._")));

	const FString Five = FZ9McpFormatter::ProductListCards(Products(5), 2);
	EXPECT_EQ(Five, FString(TEXT("### P1 — B\n\n[View on Z9VELTA catalog →](https://catalog.z9velta.com/go/product/id1)")
		TEXT("\n\n---\n\n### P2 — B\n\n[View on Z9VELTA catalog →](https://catalog.z9velta.com/go/product/id2)")
		TEXT("\n\n---\n\n_3 more results (compact):_\n")
		TEXT("- [P3 — B](https://catalog.z9velta.com/go/product/id3)\n- [P4 — B](https://catalog.z9velta.com/go/product/id4)\n- [P5 — B](https://catalog.z9velta.com/go/product/id5)")));

	const FString Three = FZ9McpFormatter::ProductListCards(Products(3), 2);
	EXPECT_TRUE(Three.EndsWith(TEXT("_1 more result (compact):_\n- [P3 — B](https://catalog.z9velta.com/go/product/id3)")));

	const FString NoCards = FZ9McpFormatter::ProductListCards(Products(2), 0);
	EXPECT_TRUE(NoCards.StartsWith(TEXT("\n\n---\n\n_2 more results (compact):_\n- [P1 — B]")));

	TArray<TSharedPtr<FJsonValue>> Mixed = {MakeShared<FJsonValueString>(TEXT("x")), MakeShared<FJsonValueObject>(Product(TEXT("{\"asset_name\":\"SM_A\"}")))};
	EXPECT_EQ(FZ9McpFormatter::ProductListCards(Mixed, 1), FString(TEXT("_No product._\n\n---\n\n_1 more result (compact):_\n- SM_A")));
}
