// The outliner panel: layout, rows and their buttons, the status line, selection, hiding, the debounced rescan
// on level changes (on the world's advanceable clock), remembered expansion, and closing the panel.
#include "SWebBrowser.h"
#include "Modules/ModuleManager.h"
#include "WebBrowserStandIn.h"
#include "Z9veltaWebBridge.h"
#include "CoreMinimal.h"
#include "ContentBrowserModule.h"
#include "IContentBrowserSingleton.h"
#include "SZ9OutlinerPanel.h"
#include "SlateWidgetQuery.h"
#include "Styling/AppStyle.h"
#include "Widgets/Layout/SBox.h"
#include "TimerManager.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Images/SThrobber.h"
#include "DesktopPlatformModule.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Z9OutlinerFixture.h"

using namespace Z9OutlinerTest;

namespace
{
	// The chair and sofa share the macro category Seating. The lamp has none, so its category
	// Lamps appears at top level.
	const TCHAR* const Catalog = TEXT(R"({ "productBatch": { "products": {
		"p-chair": { "id": "p-chair", "name": "Lounge Chair", "brand": "Vitra", "category": "Chairs", "category_t2": "Seating" },
		"p-sofa": { "id": "p-sofa", "name": "Alcove", "brand": "Vitra", "category": "Sofas", "category_t2": "Seating" },
		"p-lamp": { "id": "p-lamp", "name": "Arco", "brand": "Flos", "category": "Lamps" }
	} } })");

	using FItemPtr = TSharedPtr<FZ9OutlinerTreeItem>;
}

class FZ9OutlinerPanelTest : public FZ9OutlinerFixture
{
protected:
	// Every test starts signed in, on the manual clock, with this catalog as the batch reply.
	void SetUp() override
	{
		FZ9OutlinerFixture::SetUp();
		SetLoggedIn(true);
		FTimerManager::SetManualClock(true);
		UseScenario(ScenarioWithBatchReply(Catalog));
	}

	void TearDown() override
	{
		// The panel is released first, so it is gone before the clock and sign-in are reset and
		// the fixture tears down.
		Panel.Reset();
		FTimerManager::SetManualClock(false);
		SetLoggedIn(false);
		FZ9OutlinerFixture::TearDown();
	}

	/** Places the standard level: two chairs, one sofa (Seating), one lamp (no macro category). */
	void PlaceLevel()
	{
		// Two chairs, one sofa and one lamp: 4 products, with Seating showing x3.
		Chairs = World->PlaceProduct(TEXT("p-chair"), 2);
		Sofas = World->PlaceProduct(TEXT("p-sofa"), 1);
		Lamps = World->PlaceProduct(TEXT("p-lamp"), 1);
	}

	/** Opens the panel and waits for its first scan. */
	void OpenPanel()
	{
		Panel = SNew(SZ9OutlinerPanel);
		// The first scan is done once the status leaves Scanning...; the assertion fails if that
		// never happens within PumpUntil's limit.
		ASSERT_TRUE(PumpUntil([this] { return Status() != TEXT("Scanning..."); }));
	}

	FString Status() const
	{
		TArray<FString> Texts = SlateWidgetQuery::CollectTexts(Panel.ToSharedRef());
		// Returns an empty string when the panel shows no text at all.
		return Texts.Num() > 0 ? Texts[0] : FString();
	}

	TSharedPtr<SZ9OutlinerTreeView> Tree() const { return SlateWidgetQuery::FindFirstWidgetOfClass<SZ9OutlinerTreeView>(Panel.ToSharedRef()); }

	// Index 0 is the refresh button and index 1 the export button, as their tooltips checked below
	// confirm.
	TSharedRef<SButton> ToolbarButton(int32 Index) const { return SlateWidgetQuery::FindWidgetsOfClass<SButton>(Panel.ToSharedRef())[Index]; }

	/** The top-level item or child item with that display name. */
	FItemPtr Item(const FString& Name) const
	{
		// Walks every item breadth first, collapsed or not, comparing names case-sensitively.
		// Returns a null pointer when no item has that name.
		TArray<FItemPtr> Pending = Tree()->GetRootItems();
		while (Pending.Num() > 0)
		{
			FItemPtr Current = Pending[0];
			Pending.RemoveAt(0);
			if (Current->GetDisplayName().Equals(Name, ESearchCase::CaseSensitive))
			{
				return Current;
			}
			Pending.Append(Current->Children);
		}
		return FItemPtr();
	}

	/** The buttons of the item's row (the row must be shown). */
	TArray<TSharedRef<SButton>> RowButtons(const FString& Name) const
	{
		// WidgetFromItem yields a row only for an item currently displayed, so every parent must
		// be expanded. Otherwise the expectation fails and an empty array is returned.
		TSharedPtr<ITableRow> Row = Tree()->WidgetFromItem(Item(Name));
		EXPECT_TRUE(Row.IsValid()) << Name;
		return Row.IsValid() ? SlateWidgetQuery::FindWidgetsOfClass<SButton>(Row->AsWidget()) : TArray<TSharedRef<SButton>>();
	}

	TArray<FString> RowTexts(const FString& Name) const
	{
		// Unlike RowButtons, this dereferences the row without checking it, so the row must be
		// shown.
		return SlateWidgetQuery::CollectTexts(Tree()->WidgetFromItem(Item(Name))->AsWidget());
	}

	FString EyeBrush(const FString& Name) const
	{
		// The eye is a row's second button. Its image is compared by pointer with the style's
		// hidden-icon brush.
		const TArray<TSharedRef<SButton>> Buttons = RowButtons(Name);
		if (Buttons.Num() < 2)
		{
			return TEXT("no row");
		}
		const TSharedPtr<SImage> Image = SlateWidgetQuery::FindFirstWidgetOfClass<SImage>(Buttons[1]);
		return Image->GetImage() == FAppStyle::GetBrush(TEXT("Icons.Hidden")) ? TEXT("hidden") : TEXT("visible");
	}

	void Expand(const FString& Name, bool bExpand = true) { Tree()->SetItemExpansion(Item(Name), bExpand); }

	/** How many world walks the scanner has made (each logs its found-products line). */
	int32 ScanCount() const { return Log.CountSubstring(ELogVerbosity::Log, TEXT("Z9OutlinerScanner: Found ")); }

	/** The box that holds the busy indicator. */
	TSharedPtr<SBox> ThrobberBox() const
	{
		// Returns the first SBox, in search order, that has an SCircularThrobber anywhere beneath
		// it.
		for (const TSharedRef<SBox>& Box : SlateWidgetQuery::FindWidgetsOfClass<SBox>(Panel.ToSharedRef()))
		{
			if (SlateWidgetQuery::FindFirstWidgetOfClass<SCircularThrobber>(Box).IsValid())
			{
				return Box;
			}
		}
		return TSharedPtr<SBox>();
	}

	static TArray<FContentBrowserRequest> ContentBrowserRequests()
	{
		// The requests the content browser module recorded, read through its testing accessor.
		return FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser")).GetRequestsForTesting();
	}

	// The panel is held as a shared pointer so that tests can close it by calling Reset.
	TSharedPtr<SZ9OutlinerPanel> Panel;
	TArray<AStaticMeshActor*> Chairs;
	TArray<AStaticMeshActor*> Sofas;
	TArray<AStaticMeshActor*> Lamps;
};

TEST_F(FZ9OutlinerPanelTest, TreeShowsMacroCategoriesCategoriesAndProductRows)
{
	PlaceLevel();
	OpenPanel();
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: Registered for world actor changes")));
	EXPECT_EQ(Status(), TEXT("4 products in scene"));
	// Switcher index 1 is the tree and index 0 the sign-in notice, as the signed-out test shows.
	EXPECT_EQ(SlateWidgetQuery::FindFirstWidgetOfClass<SWidgetSwitcher>(Panel.ToSharedRef())->GetActiveWidgetIndex(), 1);
	EXPECT_EQ(ToolbarButton(0)->GetToolTipText().ToString(), TEXT("Refresh scene scan"));
	EXPECT_EQ(ToolbarButton(1)->GetToolTipText().ToString(), TEXT("Export product schedule as CSV"));
	EXPECT_TRUE(ToolbarButton(1)->IsEnabled());

	// Macro categories first, then categories without one; all collapsed.
	TArray<FString> Shown;
	// GetDisplayedItems lists only the rows shown, so with everything collapsed only the two
	// top-level items appear.
	for (const FItemPtr& Shown1 : Tree()->GetDisplayedItems())
	{
		Shown.Add(Shown1->GetDisplayName());
	}
	EXPECT_EQ(Shown, (TArray<FString>{TEXT("Seating"), TEXT("Lamps")}));
	// The x3 is the two chairs plus the sofa.
	EXPECT_EQ(RowTexts(TEXT("Seating")), (TArray<FString>{TEXT("Seating"), TEXT("x3")}));
	EXPECT_EQ(RowButtons(TEXT("Seating"))[0]->GetToolTipText().ToString(), TEXT("Select all actors in this category"));
	EXPECT_EQ(RowButtons(TEXT("Seating"))[1]->GetToolTipText().ToString(), TEXT("Hide all actors in this category"));

	Expand(TEXT("Seating"));
	Expand(TEXT("Chairs"));
	EXPECT_EQ(RowTexts(TEXT("Chairs")), (TArray<FString>{TEXT("Chairs"), TEXT("x2")}));
	// A product row shows brand and name, the actor count, and an arrow glyph as a third text.
	EXPECT_EQ(RowTexts(TEXT("Vitra - Lounge Chair")), (TArray<FString>{TEXT("Vitra - Lounge Chair"), TEXT("x2"), TEXT("\u2197")}));
	const TArray<TSharedRef<SButton>> ProductButtons = RowButtons(TEXT("Vitra - Lounge Chair"));
	ASSERT_EQ(ProductButtons.Num(), 3);
	EXPECT_EQ(ProductButtons[0]->GetToolTipText().ToString(), TEXT("Navigate to mesh in Content Browser"));
	EXPECT_EQ(ProductButtons[1]->GetToolTipText().ToString(), TEXT("Select all actors of this product in viewport"));
	EXPECT_EQ(ProductButtons[2]->GetToolTipText().ToString(), TEXT("Open product details in web panel"));
}

TEST_F(FZ9OutlinerPanelTest, StatusCountsActorsAndThrobberFollowsTheScan)
{
	struct FCase
	{
		int32 Chairs;
		int32 Lamps;
		const TCHAR* Status;
	};
	// Zero actors give the No products text, one gives the singular, and more give the plural.
	const FCase Cases[] = {{0, 0, TEXT("No products in scene")}, {0, 1, TEXT("1 product in scene")}, {3, 0, TEXT("3 products in scene")}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Status));
		// Each case gets a fresh world, made the editor world so that the panel scans it.
		World = MakeUnique<FZ9OutlinerTestWorld>();
		SetEditorWorld(World->World);
		if (Case.Chairs > 0)
		{
			World->PlaceProduct(TEXT("p-chair"), Case.Chairs);
		}
		if (Case.Lamps > 0)
		{
			World->PlaceProduct(TEXT("p-lamp"), Case.Lamps);
		}
		Panel = SNew(SZ9OutlinerPanel);
		ASSERT_TRUE(ThrobberBox().IsValid());
		EXPECT_FLOAT_EQ(SlateWidgetQuery::FindFirstWidgetOfClass<SCircularThrobber>(Panel.ToSharedRef())->GetRadius(), 24.0f);
		// With nothing placed, the panel needs no batch request and finishes its scan during
		// construction. Otherwise it waits for the reply, showing Scanning... with the throbber
		// visible and export disabled.
		const bool bScansAtOnce = Case.Chairs + Case.Lamps == 0;
		if (!bScansAtOnce)
		{
			// Waiting for the batch reply.
			EXPECT_EQ(Status(), TEXT("Scanning..."));
			EXPECT_EQ(ThrobberBox()->GetVisibility(), EVisibility::Visible);
			EXPECT_FALSE(ToolbarButton(1)->IsEnabled());
		}
		ASSERT_TRUE(PumpUntil([this] { return Status() != TEXT("Scanning..."); }));
		EXPECT_EQ(Status(), Case.Status);
		EXPECT_EQ(ThrobberBox()->GetVisibility(), EVisibility::Collapsed);
		// Export is enabled only after a finished scan that found products.
		EXPECT_EQ(ToolbarButton(1)->IsEnabled(), !bScansAtOnce);
	}
}

TEST_F(FZ9OutlinerPanelTest, SignedOutShowsTheNoticeAndDisablesExport)
{
	PlaceLevel();
	// Signed out before opening, the panel still scans and counts.
	SetLoggedIn(false);
	OpenPanel();
	EXPECT_EQ(Status(), TEXT("4 products in scene"));
	EXPECT_EQ(SlateWidgetQuery::FindFirstWidgetOfClass<SWidgetSwitcher>(Panel.ToSharedRef())->GetActiveWidgetIndex(), 0);
	EXPECT_TRUE(SlateWidgetQuery::FindTextBlock(Panel.ToSharedRef(), TEXT("Login Required")).IsValid());
	EXPECT_TRUE(SlateWidgetQuery::FindTextBlock(Panel.ToSharedRef(), TEXT("Please log in via the Z9 Catalog panel\nto view scene products.")).IsValid());
	EXPECT_FALSE(ToolbarButton(1)->IsEnabled());

	// Signing in shows the last scan's tree without a rescan.
	const int32 Requests = BatchRequests().Num();
	// Signing in switches to the tree at once. The two roots, Seating and Lamps, come from the
	// earlier scan, and no new batch request goes out.
	SetLoggedIn(true);
	EXPECT_EQ(SlateWidgetQuery::FindFirstWidgetOfClass<SWidgetSwitcher>(Panel.ToSharedRef())->GetActiveWidgetIndex(), 1);
	EXPECT_EQ(Tree()->GetRootItems().Num(), 2);
	EXPECT_EQ(BatchRequests().Num(), Requests);
}

TEST_F(FZ9OutlinerPanelTest, SelectButtonsReplaceTheEditorSelectionWithLiveActors)
{
	PlaceLevel();
	OpenPanel();
	Expand(TEXT("Seating"));
	Expand(TEXT("Chairs"));

	// A product row's buttons are navigate, select and open; index 1 selects.
	RowButtons(TEXT("Vitra - Lounge Chair"))[1]->SimulateClick();
	EXPECT_EQ(SelectedActors(), (TArray<AActor*>{Chairs[0], Chairs[1]}));
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: Selected 2 actors for product p-chair")));

	// On category and macro-category rows, index 0 selects and index 1 toggles visibility.
	RowButtons(TEXT("Lamps"))[0]->SimulateClick();
	EXPECT_EQ(SelectedActors(), (TArray<AActor*>{Lamps[0]}));
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: Selected 1 actors for category Lamps")));

	// The manual clock is never advanced, so no rescan runs and the tree still lists the deleted
	// chair. Selecting skips it, which gives 2 actors: the live chair and the sofa.
	World->Delete(Chairs[1]);
	RowButtons(TEXT("Seating"))[0]->SimulateClick();
	EXPECT_EQ(SelectedActors(), (TArray<AActor*>{Chairs[0], Sofas[0]}));
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: Selected 2 actors for macro-category Seating")));

	// A product without live actors leaves the selection alone and says nothing.
	World->Delete(Lamps[0]);
	Log.Clear();
	// The lamp's only actor is gone, so the earlier selection stays as it was.
	RowButtons(TEXT("Lamps"))[0]->SimulateClick();
	EXPECT_EQ(SelectedActors(), (TArray<AActor*>{Chairs[0], Sofas[0]}));
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("Z9OutlinerPanel: Selected")));
}

TEST_F(FZ9OutlinerPanelTest, EyeButtonsHideAndShowByTheirOwnSet)
{
	PlaceLevel();
	OpenPanel();
	Expand(TEXT("Seating"));

	EXPECT_EQ(EyeBrush(TEXT("Seating")), TEXT("visible"));
	// Hiding the macro category hides its 3 actors and leaves the lamp visible.
	RowButtons(TEXT("Seating"))[1]->SimulateClick();
	EXPECT_TRUE(Chairs[0]->IsTemporarilyHiddenInEditor());
	EXPECT_TRUE(Sofas[0]->IsTemporarilyHiddenInEditor());
	EXPECT_FALSE(Lamps[0]->IsTemporarilyHiddenInEditor());
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: Hiding 3 actors in macro-category Seating")));
	EXPECT_EQ(EyeBrush(TEXT("Seating")), TEXT("hidden"));
	EXPECT_EQ(RowButtons(TEXT("Seating"))[1]->GetToolTipText().ToString(), TEXT("Show all actors in this category"));
	// The category inside keeps its own (visible) eye; its first click hides again.
	EXPECT_EQ(EyeBrush(TEXT("Chairs")), TEXT("visible"));
	// Chairs' own state is still visible, so this click hides the already hidden chairs and logs
	// Hiding 2; the second click shows them.
	RowButtons(TEXT("Chairs"))[1]->SimulateClick();
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: Hiding 2 actors in category Chairs")));
	RowButtons(TEXT("Chairs"))[1]->SimulateClick();
	EXPECT_FALSE(Chairs[0]->IsTemporarilyHiddenInEditor());
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: Showing 2 actors in category Chairs")));

	// A category without live actors still toggles its state and logs the count 0.
	World->Delete(Lamps[0]);
	RowButtons(TEXT("Lamps"))[1]->SimulateClick();
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: Hiding 0 actors in category Lamps")));
	EXPECT_EQ(EyeBrush(TEXT("Lamps")), TEXT("hidden"));

	// Seating's own state is hidden, so its next click shows all 3 again.
	RowButtons(TEXT("Seating"))[1]->SimulateClick();
	EXPECT_FALSE(Sofas[0]->IsTemporarilyHiddenInEditor());
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: Showing 3 actors in macro-category Seating")));

	// The hidden state is remembered by name across a rescan, ignoring letter case.
	World->Place(Lamps[0]->GetStaticMeshComponent()->GetStaticMesh());
	FString Renamed = Catalog;
	Renamed.ReplaceInline(TEXT("\"category\": \"Lamps\""), TEXT("\"category\": \"lamps\""), ESearchCase::CaseSensitive);
	UseScenario(ScenarioWithBatchReply(Renamed));
	ToolbarButton(0)->SimulateClick();
	ASSERT_TRUE(PumpUntil([this] { return Status() != TEXT("Scanning..."); }));
	ASSERT_TRUE(Item(TEXT("lamps")).IsValid());
	// The hidden state set under Lamps carries over to lamps.
	EXPECT_EQ(EyeBrush(TEXT("lamps")), TEXT("hidden"));
	EXPECT_EQ(RowButtons(TEXT("lamps"))[1]->GetToolTipText().ToString(), TEXT("Show all actors in this category"));
}

TEST_F(FZ9OutlinerPanelTest, LevelChangesRescanOnceHalfASecondAfterTheLastOne)
{
	PlaceLevel();
	OpenPanel();
	// The baseline already includes OpenPanel's scan.
	const int32 Scans = ScanCount();
	UStaticMesh* ChairMesh = Chairs[0]->GetStaticMeshComponent()->GetStaticMesh();

	// Three placements within 0.5 s: one rescan, 0.5 s after the third.
	World->Place(ChairMesh);
	// Placements at 0, 0.3 and 0.6 s each restart the 0.5 s wait. At 1.09 s there has been no
	// scan, and at 1.11 s there has been exactly one.
	FTimerManager::AdvanceManualClock(0.3f);
	World->Place(ChairMesh);
	FTimerManager::AdvanceManualClock(0.3f);
	AStaticMeshActor* Third = World->Place(ChairMesh);
	FTimerManager::AdvanceManualClock(0.49f);
	EXPECT_EQ(ScanCount(), Scans);
	FTimerManager::AdvanceManualClock(0.02f);
	EXPECT_EQ(ScanCount(), Scans + 1);
	// 7 is the four products from PlaceLevel plus the three new chairs.
	ASSERT_TRUE(PumpUntil([this] { return Status() == TEXT("7 products in scene"); }));

	// An actor without a static mesh component changes nothing.
	World->World->SpawnActor<AActor>();
	// A full second passes with no rescan.
	FTimerManager::AdvanceManualClock(1.0f);
	EXPECT_EQ(ScanCount(), Scans + 1);

	// Deleting any actor, mesh or not, rescans once.
	World->Delete(Third);
	// 0.51 s after the deletion there has been one rescan, leaving 6 products.
	FTimerManager::AdvanceManualClock(0.51f);
	EXPECT_EQ(ScanCount(), Scans + 2);
	ASSERT_TRUE(PumpUntil([this] { return Status() == TEXT("6 products in scene"); }));
	// Spawning this plain actor starts no wait, but deleting it does.
	AActor* Plain = World->World->SpawnActor<AActor>();
	World->Delete(Plain);
	FTimerManager::AdvanceManualClock(0.51f);
	EXPECT_EQ(ScanCount(), Scans + 3);
}

TEST_F(FZ9OutlinerPanelTest, ExpansionSurvivesRescansByName)
{
	PlaceLevel();
	OpenPanel();
	Expand(TEXT("Seating"));
	Expand(TEXT("Chairs"));
	Expand(TEXT("Lamps"));
	// Collapsing the macro category keeps its expanded categories remembered.
	Expand(TEXT("Seating"), false);

	// Refresh rebuilds the items, and expansion is restored by display name.
	ToolbarButton(0)->SimulateClick();
	ASSERT_TRUE(PumpUntil([this] { return Status() != TEXT("Scanning..."); }));
	EXPECT_FALSE(Tree()->IsItemExpanded(Item(TEXT("Seating"))));
	EXPECT_TRUE(Tree()->IsItemExpanded(Item(TEXT("Chairs"))));
	EXPECT_TRUE(Tree()->IsItemExpanded(Item(TEXT("Lamps"))));
	Expand(TEXT("Seating"));
	// Chairs is still expanded, so its product row shows once Seating opens. Sofas was never
	// expanded, so the sofa's row does not.
	EXPECT_TRUE(Tree()->WidgetFromItem(Item(TEXT("Vitra - Lounge Chair"))).IsValid());
	EXPECT_FALSE(Tree()->WidgetFromItem(Item(TEXT("Vitra - Alcove"))).IsValid());
}

TEST_F(FZ9OutlinerPanelTest, RefreshDuringAScanOnlyEmptiesTheCache)
{
	PlaceLevel();
	OpenPanel();
	// Forgets the first scan's requests so that only the refresh's requests are counted.
	Service->ClearRequests();
	ToolbarButton(0)->SimulateClick();
	EXPECT_EQ(Status(), TEXT("Scanning..."));
	// A second click while the first refresh's scan is still pending.
	ToolbarButton(0)->SimulateClick();
	EXPECT_EQ(Status(), TEXT("Scanning..."));
	ASSERT_TRUE(PumpUntil([this] { return Status() != TEXT("Scanning..."); }));
	// Pumping a further 0.2 leaves time for any second request to arrive before counting.
	PumpUntil([] { return false; }, 0.2);
	EXPECT_EQ(BatchRequests().Num(), 1);
	EXPECT_FALSE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Warning, TEXT("Z9OutlinerScanner: Scan already in progress")));
}

TEST_F(FZ9OutlinerPanelTest, NavigateAndOpenButtonsReachTheContentBrowserAndTheLog)
{
	PlaceLevel();
	OpenPanel();
	Expand(TEXT("Lamps"));
	const int32 Before = ContentBrowserRequests().Num();
	// A product row's button 0 asks the content browser to show the row's mesh and take focus.
	RowButtons(TEXT("Flos - Arco"))[0]->SimulateClick();
	const TArray<FContentBrowserRequest> Requests = ContentBrowserRequests();
	ASSERT_EQ(Requests.Num(), Before + 1);
	UStaticMesh* Mesh = Lamps[0]->GetStaticMeshComponent()->GetStaticMesh();
	ASSERT_EQ(Requests.Last().Assets.Num(), 1);
	EXPECT_EQ(Requests.Last().Assets[0].GetObjectPathString(), Mesh->GetPathName());
	EXPECT_TRUE(Requests.Last().bFocusContentBrowser);
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, FString::Printf(TEXT("Z9OutlinerPanel: Navigated Content Browser to %s"), *Mesh->GetPathName())));

	// Button 2 opens the product in the catalog web panel.
	RowButtons(TEXT("Flos - Arco"))[2]->SimulateClick();
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: Opening web panel for product p-lamp")));
	// The catalog tab opens and its browser loads the product page over the catalog site.
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Display, TEXT("Z9ProductInfoPanel: Navigating WebBrowser to https://catalog.z9velta.com/go/product/p-lamp")));
	TSharedPtr<SWebBrowser> Browser = FZ9veltaWebBridgeModule::Get().GetCatalogBrowser();
	ASSERT_TRUE(Browser.IsValid());
	const FWebBrowserRecord* Record = UE::WebBrowser::StandIn::GetRecord(Browser->GetBrowserWindow());
	ASSERT_NE(Record, nullptr);
	EXPECT_EQ(Record->URLs, (TArray<FString>{TEXT("about:blank"), TEXT("https://catalog.z9velta.com"), TEXT("https://catalog.z9velta.com/go/product/p-lamp")}));
}

TEST_F(FZ9OutlinerPanelTest, ClosingThePanelClearsItsTimerAndDropsItsScan)
{
	PlaceLevel();
	OpenPanel();
	// Placing a chair starts the rescan wait.
	World->Place(Chairs[0]->GetStaticMeshComponent()->GetStaticMesh());
	const int32 Scans = ScanCount();
	// Dropping the panel clears its timer, so a second later no scan has run.
	Panel.Reset();
	FTimerManager::AdvanceManualClock(1.0f);
	EXPECT_EQ(ScanCount(), Scans);

	// Closed while its batch request is in flight: the reply reaches nothing, and level changes no longer count.
	const int32 Requests = BatchRequests().Num();
	Panel = SNew(SZ9OutlinerPanel);
	// The scan's world walk runs during construction, before any batch reply.
	EXPECT_EQ(ScanCount(), Scans + 1);
	Panel.Reset();
	// Waits until the new panel's request is recorded, then pumps 0.3 more so the reply is
	// delivered with no panel to receive it.
	ASSERT_TRUE(PumpUntil([&] { return BatchRequests().Num() > Requests; }));
	PumpUntil([] { return false; }, 0.3);
	// Level changes after closing start no rescan.
	World->Delete(Chairs[0]);
	World->Place(Chairs[1]->GetStaticMeshComponent()->GetStaticMesh());
	FTimerManager::AdvanceManualClock(1.0f);
	EXPECT_EQ(ScanCount(), Scans + 1);
}

TEST_F(FZ9OutlinerPanelTest, ExportProposesTheMapNameAndASafeFileName)
{
	struct FCase
	{
		const TCHAR* MapName;
		const TCHAR* DefaultProject;
		const TCHAR* TypedProject;
		const TCHAR* TypedRevision;
		const TCHAR* OfferedFile;
	};
	// The map-name prefix is stripped in either letter case: UEDPIE_0_Apartment offers Apartment
	// and uedpie_0_Living_Room offers Room, while Living_Room without the prefix stays whole. An
	// untouched revision gives R01, slash and backslash become dashes, and spaces become
	// underscores.
	const FCase Cases[] = {
		{TEXT("Apartment"), TEXT("Apartment"), nullptr, nullptr, TEXT("Apartment_ProductSchedule_R01.csv")},
		{TEXT("UEDPIE_0_Apartment"), TEXT("Apartment"), nullptr, TEXT("2"), TEXT("Apartment_ProductSchedule_R2.csv")},
		{TEXT("uedpie_0_Living_Room"), TEXT("Room"), TEXT("A/B C\\D"), TEXT("2"), TEXT("A-B_C-D_ProductSchedule_R2.csv")},
		{TEXT("Living_Room"), TEXT("Living_Room"), TEXT("My Villa"), nullptr, TEXT("My_Villa_ProductSchedule_R01.csv")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.MapName));
		// Each case builds a world with its own map name and makes it the editor world.
		World = MakeUnique<FZ9OutlinerTestWorld>(Case.MapName);
		SetEditorWorld(World->World);
		World->PlaceProduct(TEXT("p-lamp"));
		OpenPanel();
		// Clears the log so the checks below see only this export.
		Log.Clear();

		FString ShownProject;
		FString OfferedFile;
		FSlateApplication::Get().SetModalWindowResponder([&](TSharedRef<SWindow> Window) {
			TArray<TSharedRef<SEditableTextBox>> Boxes = SlateWidgetQuery::FindWidgetsOfClass<SEditableTextBox>(Window);
			ShownProject = Boxes[0]->GetText().ToString();
			if (Case.TypedProject)
			{
				Boxes[0]->SimulateTyping(FText::FromString(Case.TypedProject));
			}
			if (Case.TypedRevision)
			{
				Boxes[1]->SimulateTyping(FText::FromString(Case.TypedRevision));
			}
			SlateWidgetQuery::FindButtonWithText(Window, TEXT("Export CSV"))->SimulateClick();
		});
		// Returning false acts as a cancelled save dialog: the exporter logs the cancellation and
		// reports no completed export.
		FDesktopPlatformModule::SetDialogResponder([&](const FFileDialogRequest& Request, TArray<FString>&) {
			OfferedFile = Request.DefaultFile;
			return false;
		});
		ToolbarButton(1)->SimulateClick();
		// The responders are reset each case because their lambdas capture this iteration's locals
		// by reference.
		FSlateApplication::Get().SetModalWindowResponder(nullptr);
		FDesktopPlatformModule::SetDialogResponder(nullptr);

		EXPECT_EQ(ShownProject, Case.DefaultProject);
		EXPECT_EQ(OfferedFile, Case.OfferedFile);
		EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("FZ9OutlinerCSVExporter: Save dialog cancelled")));
		EXPECT_FALSE(Log.ContainsSubstring(TEXT("Z9OutlinerPanel: CSV export completed successfully")));
		// The panel is closed before the next case's world replaces this one.
		Panel.Reset();
	}
}
