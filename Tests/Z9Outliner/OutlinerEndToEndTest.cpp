// End to end: a furnished level, the outliner panel's scan with one batch request, a rescan after a burst of level
// changes, and the CSV schedule exported through the dialog and the save dialog, read back with Python's csv module.
#include "CoreMinimal.h"
#include "DesktopPlatformModule.h"
#include "Dom/JsonValue.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/FileManager.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/DateTime.h"
#include "PluginDescriptor.h"
#include "SZ9OutlinerPanel.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "SlateWidgetQuery.h"
#include "TimerManager.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Z9ChildProcess.h"
#include "Z9OutlinerFixture.h"

using namespace Z9OutlinerTest;

namespace
{
	// Four catalog entries shaped to exercise the export: a sofa description with quotes and a
	// line break, a collection with a comma, a lamp whose weight is a lone dash and whose macro
	// category is null, and a table whose name and description begin with '=' and '@'. The level
	// below also places an identifier the catalog lacks.
	const TCHAR* const Catalog = TEXT(R"json({ "productBatch": { "products": {
		"p-chair": { "id": "p-chair", "name": "Lounge Chair", "brand": "Vitra", "category": "Chairs", "category_t2": "Seating",
			"designer": "Charles & Ray Eames", "dimensions": "84 x 85 x 89 cm", "weight": "25 kg", "website": "https://vitra.example/lounge" },
		"p-sofa": { "id": "p-sofa", "name": "Alcove", "brand": "Vitra", "category": "Sofas", "category_t2": "Seating",
			"collection": "Home, Office", "description": "The \"high back\" sofa\nwith two lines" },
		"p-lamp": { "id": "p-lamp", "name": "Arco", "brand": "Flos", "category": "Lamps", "weight": "-", "category_t2": null },
		"p-table": { "id": "p-table", "name": "=HYPERLINK(\"http://evil.example\",\"Click\")", "brand": "Hay", "category": "Tables",
			"description": "@SUM(1+1)*cmd|' /C calc'!A0" }
	} } })json");

	/** Reads a CSV file with Python's csv module; the rows as arrays of texts. */
	TArray<TArray<FString>> ReadCsvWithPython(const FString& Path)
	{
		// The script opens the file with newline='' so that csv itself handles line breaks inside
		// quoted cells. It then prints every row as one JSON array of arrays on standard output.
		const FString Script = TEXT("import csv, json, sys\n")
			TEXT("with open(sys.argv[1], newline='', encoding='utf-8') as f:\n")
			TEXT("    print(json.dumps(list(csv.reader(f))))\n");
		FString Output;
		// The file path goes in as sys.argv[1]. On a non-zero exit, Python's output becomes the
		// failure message.
		const int ExitCode = FZ9ChildProcess::Run(TEXT("/usr/bin/env"), {TEXT("python3"), TEXT("-c"), Script, Path}, Output);
		EXPECT_EQ(ExitCode, 0) << Output;
		TArray<TArray<FString>> Rows;
		TArray<TSharedPtr<FJsonValue>> Values;
		// On unparsable output the test fails and an empty list is returned, which then also fails
		// the row-count check.
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Output), Values))
		{
			ADD_FAILURE() << Output;
			return Rows;
		}
		for (const TSharedPtr<FJsonValue>& Row : Values)
		{
			TArray<FString>& Cells = Rows.AddDefaulted_GetRef();
			for (const TSharedPtr<FJsonValue>& Cell : Row->AsArray())
			{
				// csv.reader yields only strings, so AsString returns each cell's text unchanged.
				Cells.Add(Cell->AsString());
			}
		}
		return Rows;
	}

	/** A row of the schedule: the given leading cells, padded with empty cells to Width. */
	TArray<FString> Row(TArray<FString> Cells, int32 Width = 11)
	{
		// Cells is taken by value, so padding never changes the caller's list. A list already at
		// or beyond Width is returned as is; for example, Row({"A"}, 3) gives {"A", "", ""}.
		while (Cells.Num() < Width)
		{
			Cells.Add(FString());
		}
		return Cells;
	}
}

class FZ9OutlinerEndToEndTest : public FZ9OutlinerFixture
{
protected:
	// Clears the modal and file-dialog responders, the manual clock and the sign-in before the
	// fixture's own teardown, so that no later test inherits them.
	void TearDown() override
	{
		FSlateApplication::Get().SetModalWindowResponder(nullptr);
		FDesktopPlatformModule::SetDialogResponder(nullptr);
		FTimerManager::SetManualClock(false);
		SetLoggedIn(false);
		FZ9OutlinerFixture::TearDown();
	}

	// The first text the panel shows is its status line.
	FString Status(const TSharedRef<SZ9OutlinerPanel>& Panel) const { return SlateWidgetQuery::CollectTexts(Panel)[0]; }
};

TEST_F(FZ9OutlinerEndToEndTest, ScanRescanAndExportAScheduleThatSpreadsheetsReadSafely)
{
	SetLoggedIn(true);
	FTimerManager::SetManualClock(true);
	UseScenario(ScenarioWithBatchReply(Catalog));

	// The expected count: two chairs, a mesh named in upper case that counts as a third chair, one
	// sofa, two lamps, four tables and one actor whose identifier the catalog lacks make 11. The
	// plain actor spawned last has no static mesh and is not counted.
	const TArray<AStaticMeshActor*> Chairs = World->PlaceProduct(TEXT("p-chair"), 2);
	World->Place(World->MakeMesh(TEXT("P-CHAIR")));
	World->PlaceProduct(TEXT("p-sofa"));
	const TArray<AStaticMeshActor*> Lamps = World->PlaceProduct(TEXT("p-lamp"), 2);
	World->PlaceProduct(TEXT("p-table"), 4);
	World->PlaceProduct(TEXT("p-gone"));
	World->World->SpawnActor<AActor>();

	TSharedRef<SZ9OutlinerPanel> Panel = SNew(SZ9OutlinerPanel);
	ASSERT_TRUE(PumpUntil([&] { return Status(Panel) == TEXT("11 products in scene"); })) << Status(Panel);

	// One batch request with each uncached identifier once, in the order the level was walked.
	TArray<FZ9RecordedRequest> Requests = BatchRequests();
	ASSERT_EQ(Requests.Num(), 1);
	// The upper-case mesh adds no second chair identifier to the request.
	EXPECT_EQ(RequestedIds(Requests[0]), (TArray<FString>{TEXT("p-chair"), TEXT("p-sofa"), TEXT("p-lamp"), TEXT("p-table"), TEXT("p-gone")}));

	TSharedPtr<SZ9OutlinerTreeView> Tree = SlateWidgetQuery::FindFirstWidgetOfClass<SZ9OutlinerTreeView>(Panel);
	ASSERT_TRUE(Tree.IsValid());
	TArray<FString> Top;
	for (const TSharedPtr<FZ9OutlinerTreeItem>& Item : Tree->GetRootItems())
	{
		Top.Add(Item->GetDisplayName() + FString::Printf(TEXT(" x%d"), Item->GetActorCount()));
	}
	// Seating x4 is three chairs plus the sofa. The lamp's null macro category puts its own
	// category at top level, and the unknown identifier lands under Uncategorized after the named
	// groups.
	EXPECT_EQ(Top, (TArray<FString>{TEXT("Seating x4"), TEXT("Lamps x2"), TEXT("Tables x4"), TEXT("Uncategorized x1")}));

	// A burst of changes: one rescan 0.5 s after the last, from the cache.
	World->Delete(Lamps[1]);
	FTimerManager::AdvanceManualClock(0.2f);
	// Destroying the plain actor counts as a level change and restarts the 0.5 s wait. The rescan
	// is therefore due 0.5 s after this step, not after the lamp deletion: at 0.49 s nothing has
	// happened, and at 0.51 s the count drops to 10.
	World->World->SpawnActor<AActor>()->Destroy();
	FTimerManager::AdvanceManualClock(0.49f);
	EXPECT_EQ(Status(Panel), TEXT("11 products in scene"));
	FTimerManager::AdvanceManualClock(0.02f);
	EXPECT_EQ(Status(Panel), TEXT("10 products in scene"));
	// There is still only one request, because the rescan resolves every identifier from the
	// cache.
	EXPECT_EQ(BatchRequests().Num(), 1);

	// Export through the dialog and the save dialog.
	const FString Folder = Project.GetDir() / TEXT("Schedules");
	IFileManager::Get().MakeDirectory(*Folder, true);
	FString OfferedName;
	// The responder runs while the dialog is modal. It checks that the map name is offered as the
	// project, types a project name and revision B, and presses Export CSV.
	FSlateApplication::Get().SetModalWindowResponder([](TSharedRef<SWindow> Window) {
		TArray<TSharedRef<SEditableTextBox>> Boxes = SlateWidgetQuery::FindWidgetsOfClass<SEditableTextBox>(Window);
		ASSERT_EQ(Boxes.Num(), 2);
		EXPECT_EQ(Boxes[0]->GetText().ToString(), TEXT("Apartment"));
		Boxes[0]->SimulateTyping(FText::FromString(TEXT("Villa Rosa/West, Phase 1")));
		Boxes[1]->SimulateTyping(FText::FromString(TEXT("B")));
		SlateWidgetQuery::FindButtonWithText(Window, TEXT("Export CSV"))->SimulateClick();
	});
	// Records the save dialog's default file name. The returned path lacks the .csv extension; the
	// exporter appends it, as the file read below shows.
	FDesktopPlatformModule::SetDialogResponder([&](const FFileDialogRequest& Request, TArray<FString>& OutFiles) {
		OfferedName = Request.DefaultFile;
		OutFiles.Add(Folder / TEXT("schedule"));
		return true;
	});
	// The panel's second button is the export button.
	TSharedRef<SButton> ExportButton = SlateWidgetQuery::FindWidgetsOfClass<SButton>(Panel)[1];
	ASSERT_TRUE(ExportButton->IsEnabled());
	ExportButton->SimulateClick();
	// In the offered name, spaces become underscores, the slash becomes a dash, the comma stays,
	// and the revision follows an R.
	EXPECT_EQ(OfferedName, TEXT("Villa_Rosa-West,_Phase_1_ProductSchedule_RB.csv"));
	EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Log, TEXT("Z9OutlinerPanel: CSV export completed successfully")));

	FString Version = TEXT("0.6.0");
	// The footer's version comes from the plugin descriptor when the plugin is found; otherwise
	// the fixed fallback is expected.
	if (const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("Z9VELTA")))
	{
		Version = Plugin->GetDescriptor().VersionName;
	}
	const TArray<TArray<FString>> Rows = ReadCsvWithPython(Folder / TEXT("schedule.csv"));
	// Title and sign-off rows pad to 11 cells; project, date, revision and total rows pad to 12.
	// Product rows are sorted by brand, then by product. The lamp counts 1 after the deletion, and
	// the unknown identifier shows Unknown Brand and Unknown Product. Cells starting with '=', '@'
	// or '-' gain a leading apostrophe, while the sofa's quotes, line break and comma come back
	// intact.
	const TArray<TArray<FString>> Expected = {
		Row({TEXT("Z9VELTA - Product Schedule")}),
		Row({}),
		Row({TEXT("Project:"), TEXT("Villa Rosa/West, Phase 1")}, 12),
		Row({TEXT("Date:"), FDateTime::Now().ToString(TEXT("%Y-%m-%d"))}, 12),
		Row({TEXT("Revision:"), TEXT("B")}, 12),
		Row({}),
		Row({TEXT("Prepared by:")}),
		Row({TEXT("Name:")}),
		Row({TEXT("Company:")}),
		Row({TEXT("Email:")}),
		Row({}),
		Row({TEXT("FURNITURE SCHEDULE")}),
		{TEXT("Qty"), TEXT("Brand"), TEXT("Product"), TEXT("Collection"), TEXT("Designer"), TEXT("Category"), TEXT("Dimensions"), TEXT("Weight"), TEXT("Notes"), TEXT("Product URL"), TEXT("Description")},
		{TEXT("1"), TEXT("Flos"), TEXT("Arco"), TEXT(""), TEXT(""), TEXT("Lamps"), TEXT(""), TEXT("'-"), TEXT(""), TEXT(""), TEXT("")},
		{TEXT("4"), TEXT("Hay"), TEXT("'=HYPERLINK(\"http://evil.example\",\"Click\")"), TEXT(""), TEXT(""), TEXT("Tables"), TEXT(""), TEXT(""), TEXT(""), TEXT(""), TEXT("'@SUM(1+1)*cmd|' /C calc'!A0")},
		{TEXT("1"), TEXT("Unknown Brand"), TEXT("Unknown Product"), TEXT(""), TEXT(""), TEXT("Uncategorized"), TEXT(""), TEXT(""), TEXT(""), TEXT(""), TEXT("")},
		{TEXT("1"), TEXT("Vitra"), TEXT("Alcove"), TEXT("Home, Office"), TEXT(""), TEXT("Sofas"), TEXT(""), TEXT(""), TEXT(""), TEXT(""), TEXT("The \"high back\" sofa\nwith two lines")},
		{TEXT("3"), TEXT("Vitra"), TEXT("Lounge Chair"), TEXT(""), TEXT("Charles & Ray Eames"), TEXT("Chairs"), TEXT("84 x 85 x 89 cm"), TEXT("25 kg"), TEXT(""), TEXT("https://vitra.example/lounge"), TEXT("")},
		Row({}),
		Row({TEXT("10"), TEXT("TOTAL ITEMS")}, 12),
		Row({}),
		Row({FString(TEXT("Generated by Z9VELTA Plugin v")) + Version}),
	};
	// The row count is checked first, so the per-row comparison below never indexes past either
	// list.
	ASSERT_EQ(Rows.Num(), Expected.Num());
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		EXPECT_EQ(Rows[Index], Expected[Index]) << "row " << Index;
	}
	int32 Sum = 0;
	// Indices 13 to 17 are the five product rows and index 19 is the total row; the quantities
	// 1+4+1+1+3 sum to 10.
	for (int32 Index = 13; Index < 18; ++Index)
	{
		Sum += FCString::Atoi(*Rows[Index][0]);
	}
	EXPECT_EQ(Sum, FCString::Atoi(*Rows[19][0]));
}
