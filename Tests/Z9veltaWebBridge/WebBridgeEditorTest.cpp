// The web bridge in a started editor with the recording browser: commands, menus, tabs, Alt+R, auto-detect, page
// events, the bridge object, the login window and the cookie transfer.
#include "ApiWrapper.h"
#include "Async/Async.h"
#include "ContentBrowserModule.h"
#include "DownloadQueue.h"
#include "Editor.h"
#include "Engine/Engine.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Docking/TabManager.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "HAL/PlatformApplicationMisc.h"
#include "HAL/PlatformProcess.h"
#include "IWebBrowserWindow.h"
#include "LevelEditor.h"
#include "Logging/LogCapture.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Modules/ModuleManager.h"
#include "SWebBrowser.h"
#include "SZ9OutlinerPanel.h"
#include "SlateWidgetQuery.h"
#include "Styling/SlateStyleRegistry.h"
#include "TimerManager.h"
#include "ToolMenus.h"
#include "UObject/MetaData.h"
#include "WebBrowserStandIn.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/SWindow.h"
#include "Z9InputProcessor.h"
#include "Z9JSBridge.h"
#include "Z9Subsystem.h"
#include "Z9TestProject.h"
#include "Z9veltaWebBridge.h"
#include "Z9veltaWebBridgeCommands.h"
#include "../Z9Outliner/Z9OutlinerTestWorld.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
	// Base address that every expected catalog URL in these tests is built from, for example Site
	// + "/go/product/p1" for a product page or Site + "/go/finish/oak-7" for a finish page.
	const FString Site = TEXT("https://catalog.z9velta.com");

	/** A widget standing for the Content Browser's asset view (its type name is what the focus walk looks for). */
	class SAssetViewTestStandIn : public SCompoundWidget
	{
	public:
		// Takes no arguments; SNew builds it with defaults so that a test can put it in a window
		// and give it keyboard focus.
		SLATE_BEGIN_ARGS(SAssetViewTestStandIn) {}
		SLATE_END_ARGS()
		void Construct(const FArguments&) {}
		// Slate gives keyboard focus only to widgets that accept it, so without this override
		// SetKeyboardFocus would not land here and the module would never see a focused widget of
		// this type.
		virtual bool SupportsKeyboardFocus() const override { return true; }
	};

	// Sets only the left-hand Shift, Ctrl, Alt and Command keys and leaves the right-hand ones up.
	// For example, Modifiers(true, false, false) is left Alt alone, and Modifiers(true, false,
	// false, true, true) adds left Command and Caps Lock.
	FModifierKeysState Modifiers(bool bAlt, bool bCtrl, bool bShift, bool bCmd = false, bool bCapsLock = false)
	{
		return FModifierKeysState(bShift, false, bCtrl, false, bAlt, false, bCmd, false, bCapsLock);
	}

	// Generates the named tool menu's widget and returns its multibox so blocks can be looked up
	// by name, or null when the generated widget is not an SMultiBoxWidget.
	TSharedPtr<const FMultiBox> GenerateBox(const TCHAR* MenuName)
	{
		TSharedRef<SWidget> Widget = UToolMenus::Get()->GenerateWidget(MenuName, FToolMenuContext());
		return Widget->GetType() == TEXT("SMultiBoxWidget") ? static_cast<const SMultiBoxWidget*>(&Widget.Get())->GetMultiBox() : nullptr;
	}
}

// Each test starts a fresh engine, takes the module singleton, installs an outliner test world as
// the editor world and clears the recorded launched URLs and cookie calls; TearDown turns the
// manual clock off and stops the engine again.
class WebBridgeEditorTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FString Error;
		// A fatal failure here stops SetUp, and gtest then skips the test body; the start-up error
		// text is printed with the failure.
		ASSERT_TRUE(Project.StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0"))) << TCHAR_TO_UTF8(*Error);
		// Taken only after the engine has started. Tests that unload the module set this to null
		// and take it again after reloading, because the old module object no longer exists.
		Module = &FZ9veltaWebBridgeModule::Get();
		TestWorld = MakeUnique<FZ9OutlinerTestWorld>();
		Z9OutlinerTestWorldSetEditorWorld(TestWorld->World);
		// Both recorders are reset so that each test sees only the URLs launched and cookie calls
		// made after its own start.
		FPlatformProcess::ResetLaunchedURLsForTesting();
		UE::WebBrowser::StandIn::ResetCookieCalls();
	}

	void TearDown() override
	{
		// SetManualClock is static, so it is switched off here to keep one test's manual clock
		// from carrying into the next test's timers.
		FTimerManager::SetManualClock(false);
		TestWorld->World = nullptr;
		Project.StopEngine();
	}

	// Returns the recording browser's record for whichever catalog browser the module holds now,
	// or null when the module has none. After the tab is reopened, this follows the newest
	// browser.
	const FWebBrowserRecord* CatalogRecord() const
	{
		TSharedPtr<SWebBrowser> Browser = Module->GetCatalogBrowser();
		return Browser.IsValid() ? UE::WebBrowser::StandIn::GetRecord(Browser->GetBrowserWindow()) : nullptr;
	}

	// Returns the last URL loaded into the current catalog browser, or an empty string when there
	// is no browser or nothing has loaded yet. Tests compare it before and after an action to tell
	// whether a navigation took place.
	FString LastCatalogURL() const
	{
		const FWebBrowserRecord* Record = CatalogRecord();
		return Record && Record->URLs.Num() ? Record->URLs.Last() : FString();
	}

	// Invokes the catalog's nomad tab by its id. When the tab is already live, the same tab comes
	// back; when no spawner is registered, the result is invalid.
	TSharedPtr<SDockTab> OpenCatalog()
	{
		return FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TEXT("Z9VELTA App")));
	}

	UZ9Subsystem* Subsystem() const { return GEngine->GetEngineSubsystem<UZ9Subsystem>(); }

	/** A constant material instance whose package carries FinishID (none when null). */
	UMaterialInstanceConstant* MakeFinish(const TCHAR* FinishID)
	{
		static int32 Count = 0;
		UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/Z9VELTA/Finish%d"), ++Count));
		UMaterialInstanceConstant* Material = NewObject<UMaterialInstanceConstant>(Package, *FString::Printf(TEXT("MI_Finish%d"), Count));
		if (FinishID)
		{
			Package->GetMetaData()->SetValue(Material, TEXT("Z9_FinishID"), FinishID);
		}
		return Material;
	}

	// Declared before Project, so the capture exists before SetUp starts the engine and holds the
	// start-up lines that the first test counts. Tests call Clear before the step they check.
	FLogCapture Log;
	FZ9TestProject Project{true};
	FZ9veltaWebBridgeModule* Module = nullptr;
	TUniquePtr<FZ9OutlinerTestWorld> TestWorld;
};

// Checks the start-up log lines, commands, icons and hidden tab spawners, then unloads the module
// and expects every binding, style, tab, menu entry and listener to be gone. Finally it reloads
// the module and expects Alt+R to work again.
TEST_F(WebBridgeEditorTest, StartupRegistersEverythingAndShutdownRemovesIt)
{
	// Each line must appear exactly once. At start-up the viewport listener takes the "after
	// engine init" path; the "registered immediately" path belongs only to a load into a running
	// editor, as the reload step below shows.
	for (const TCHAR* Line : {TEXT("Z9SmartPanel: Alt+R input processor registered"), TEXT("Z9SmartPanel: Viewport selection listener registered after engine init"),
			 TEXT("Z9SmartPanel: Content Browser selection listener registered")})
	{
		EXPECT_EQ(Log.Count(ELogVerbosity::Display, Line), 1) << TCHAR_TO_UTF8(Line);
	}
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("registered immediately")));

	// Commands, as the input binding manager holds them: labels, chords, icons.
	FInputBindingManager& Bindings = FInputBindingManager::Get();
	// Both commands are looked up in the input binding manager under the module's binding context
	// and their command names.
	const TSharedPtr<FUICommandInfo> OpenWindow = Bindings.FindCommandInContext(TEXT("Z9veltaWebBridge"), TEXT("OpenPluginWindow"));
	const TSharedPtr<FUICommandInfo> ViewDetails = Bindings.FindCommandInContext(TEXT("Z9veltaWebBridge"), TEXT("ViewProductDetails"));
	ASSERT_TRUE(OpenWindow.IsValid());
	ASSERT_TRUE(ViewDetails.IsValid());
	EXPECT_EQ(OpenWindow->GetLabel().ToString(), TEXT("Z9 Catalog"));
	EXPECT_EQ(OpenWindow->GetDescription().ToString(), TEXT("Browse and download Z9VELTA assets"));
	EXPECT_EQ(ViewDetails->GetLabel().ToString(), TEXT("View Z9 Product/Finish Details"));
	EXPECT_EQ(ViewDetails->GetDescription().ToString(), TEXT("Open product or finish details for selected Z9 asset"));
	// The default chord must be exactly Alt+R; the next check proves that adding Shift makes it a
	// different chord.
	EXPECT_EQ(ViewDetails->GetDefaultChord(EMultipleKeyBindingIndex::Primary), FInputChord(EKeys::R, EModifierKey::Alt));
	EXPECT_NE(ViewDetails->GetDefaultChord(EMultipleKeyBindingIndex::Primary), FInputChord(EKeys::R, EModifierKey::Alt | EModifierKey::Shift));
	// The catalog command has no default key chord and carries a 40 x 40 icon, while the details
	// command has no icon.
	EXPECT_FALSE(OpenWindow->GetDefaultChord(EMultipleKeyBindingIndex::Primary).IsValidChord());
	ASSERT_NE(OpenWindow->GetIcon().GetOptionalIcon(), nullptr);
	EXPECT_EQ(OpenWindow->GetIcon().GetOptionalIcon()->GetImageSize(), FVector2D(40, 40));
	EXPECT_EQ(ViewDetails->GetIcon().GetOptionalIcon(), nullptr);

	// Both tabs are hidden from the tab manager's menus; the outliner tab holds one panel in a 350 x 400 box.
	FMenuBuilder TabMenu(true, nullptr);
	// PopulateTabSpawnerMenu lists only spawners shown in menus. Neither label appears, so the
	// tabs are reached only through the Window menu entries and the toolbar combo.
	FGlobalTabmanager::Get()->PopulateTabSpawnerMenu(TabMenu);
	EXPECT_FALSE(TabMenu.GetMultiBox()->FindBlockByLabel(TEXT("Z9 Catalog")).IsValid());
	EXPECT_FALSE(TabMenu.GetMultiBox()->FindBlockByLabel(TEXT("Z9 Outliner")).IsValid());
	TSharedPtr<SDockTab> Outliner = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TEXT("Z9Outliner")));
	ASSERT_TRUE(Outliner.IsValid());
	// The outliner tab must hold exactly one SZ9OutlinerPanel.
	EXPECT_EQ(SlateWidgetQuery::FindWidgetsOfType(Outliner.ToSharedRef(), TEXT("SZ9OutlinerPanel")).Num(), 1);
	// The tab is closed so it is not left open through the unload that follows.
	EXPECT_TRUE(Outliner->RequestCloseTab());

	// A reloaded module must not leave Alt+R bound to freed memory in the level editor's global list.
	FLevelEditorModule& LevelEditor = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
	// Before the unload, the details command is mapped in the level editor's global action list;
	// after the unload it must not be.
	EXPECT_TRUE(LevelEditor.GetGlobalLevelEditorActions()->IsActionMapped(ViewDetails));
	// The module object is destroyed by the unload, so the fixture drops its pointer until the
	// reload.
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Z9veltaWebBridge")));
	Module = nullptr;
	EXPECT_FALSE(LevelEditor.GetGlobalLevelEditorActions()->IsActionMapped(ViewDetails));
	// With a level editor focused, Alt+R after the unload must go unhandled: neither the input
	// processor nor an action mapping is left to catch it.
	TSharedRef<ILevelEditor> Editor = LevelEditor.SummonLevelEditor();
	FSlateApplication::Get().SetKeyboardFocus(Editor);
	EXPECT_FALSE(FSlateApplication::Get().SimulateKeyPress(EKeys::R, Modifiers(true, false, false)));
	EXPECT_EQ(Log.Count(ELogVerbosity::Display, TEXT("Z9SmartPanel: Alt+R input processor unregistered")), 1);
	EXPECT_FALSE(Bindings.GetContextByName(TEXT("Z9veltaWebBridge")).IsValid());
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("Z9veltaWebBridgeStyle")), nullptr);
	EXPECT_FALSE(FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TEXT("Z9VELTA App"))).IsValid());
	EXPECT_FALSE(FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TEXT("Z9Outliner"))).IsValid());
	// The menus belong to the level editor, so GenerateBox still returns boxes; only the module's
	// toolbar combo and Window menu entry must be absent.
	EXPECT_FALSE(GenerateBox(TEXT("LevelEditor.LevelEditorToolBar.AssetsToolBar"))->FindBlockFromNameAndType(TEXT("Z9VELTACombo"), EMultiBlockType::None).IsValid());
	EXPECT_FALSE(GenerateBox(TEXT("LevelEditor.MainMenu.Window"))->FindBlockFromNameAndType(TEXT("Z9Outliner"), EMultiBlockType::None).IsValid());
	Log.Clear();
	// Selecting a product actor after the unload must log nothing under the module's prefix, which
	// shows the selection listener is gone.
	GEditor->SelectActor(TestWorld->PlaceProduct(TEXT("p1"))[0], true, true);
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("Z9SmartPanel")));

	// Loaded again in a running editor: the viewport listener binds at once and Alt+R reaches the new module object.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Z9veltaWebBridge")), nullptr);
	Module = &FZ9veltaWebBridgeModule::Get();
	EXPECT_EQ(Log.Count(ELogVerbosity::Display, TEXT("Z9SmartPanel: Viewport selection listener registered immediately")), 1);
	FSlateApplication::Get().SetKeyboardFocus(Editor);
	// The actor for product p1 selected earlier is still selected, so this handled press must open
	// the catalog at Site + "/go/product/p1".
	EXPECT_TRUE(FSlateApplication::Get().SimulateKeyPress(EKeys::R, Modifiers(true, false, false)));
	EXPECT_EQ(Log.Count(ELogVerbosity::Display, TEXT("Z9SmartPanel: Alt+R pressed!")), 1);
	EXPECT_EQ(LastCatalogURL(), Site + TEXT("/go/product/p1"));
	// Closes the level editor summoned above.
	LevelEditor.CloseLevelEditor();
}

// Unloads the module while its catalog tab is open and checks that widgets, the browser window and
// the queue and library delegates kept alive elsewhere no longer reach it. It then checks that a
// reload binds everything to the new module object exactly once.
TEST_F(WebBridgeEditorTest, UnloadWithTheCatalogTabOpenLeavesNothingBoundToTheModule)
{
	UZ9Subsystem* Core = Subsystem();
	ASSERT_NE(Core, nullptr);
	UDownloadQueueManager* Queue = Core->GetDownloadManager();
	ASSERT_NE(Queue, nullptr);
	FZ9DownloadQueueItem Item;
	Item.DownloadID = TEXT("id-1");
	Item.DownloadName = TEXT("Chair");
	// Raises four events, each of which adds one script to the catalog page while its handler is
	// bound: a queue update with one item, progress at 0.5, queue finished and library updated.
	// One call therefore adds 4 scripts.
	const auto RaiseEvents = [&]()
	{
		Queue->OnQueueUpdated.Broadcast({Item});
		Queue->OnQueueProgress.Broadcast(0.5f);
		Queue->OnQueueFinished.Broadcast();
		Core->OnLibraryUpdated.Broadcast();
	};
	// Returns the widget only when the tab holds exactly one of the type; zero or several give
	// null, so the following ASSERT fails.
	const auto Find = [](const TSharedPtr<SDockTab>& Tab, const TCHAR* Type)
	{
		TArray<TSharedRef<SWidget>> Found = SlateWidgetQuery::FindWidgetsOfType(Tab.ToSharedRef(), Type);
		return Found.Num() == 1 ? TSharedPtr<SWidget>(Found[0]) : TSharedPtr<SWidget>();
	};

	// The tab is open, its widgets are held elsewhere (as any widget may be), and the events reach its page.
	TSharedPtr<SDockTab> Tab = OpenCatalog();
	ASSERT_TRUE(Tab.IsValid());
	// These shared pointers keep the browser, check box and copy button alive after the tab
	// closes, so the test can still click them and fire the old window's delegates.
	TSharedPtr<SWebBrowser> Browser = Module->GetCatalogBrowser();
	TSharedPtr<SCheckBox> Box = StaticCastSharedPtr<SCheckBox>(Find(Tab, TEXT("SCheckBox")));
	TSharedPtr<SButton> CopyButton = StaticCastSharedPtr<SButton>(Find(Tab, TEXT("SButton")));
	ASSERT_TRUE(Browser.IsValid() && Box.IsValid() && CopyButton.IsValid());
	const FWebBrowserRecord* OldPage = UE::WebBrowser::StandIn::GetRecord(Browser->GetBrowserWindow());
	ASSERT_NE(OldPage, nullptr);
	RaiseEvents();
	// One script per raised event: 4 in all.
	EXPECT_EQ(OldPage->Scripts.Num(), 4);

	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Z9veltaWebBridge")));
	Module = nullptr;
	// The tab went with the module.
	EXPECT_FALSE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(TEXT("Z9VELTA App"))).IsValid());
	EXPECT_FALSE(Tab->IsOpen());

	// Clicks, a navigation in the old page and the queue's and library's events reach nothing.
	FPlatformApplicationMisc::ClipboardCopy(TEXT("unchanged"));
	Log.Clear();
	Box->ToggleCheckedState();
	CopyButton->SimulateClick();
	// If a module handler were still bound to the old window's URL change, this would log or
	// record a new address.
	Browser->GetBrowserWindow()->OnUrlChanged().Broadcast(Site + TEXT("/go/product/after-unload"));
	RaiseEvents();
	// On failure, the whole captured log is printed.
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("Z9SmartPanel"))) << TCHAR_TO_UTF8(*Log.ToString());
	FString Clipboard;
	FPlatformApplicationMisc::ClipboardPaste(Clipboard);
	EXPECT_EQ(Clipboard, TEXT("unchanged"));
	// Still 4, so none of the events raised after the unload reached the old page.
	EXPECT_EQ(OldPage->Scripts.Num(), 4);

	// Loaded again: the tab opens anew, bound to the new module object, and each event reaches the new page once.
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Z9veltaWebBridge")), nullptr);
	Module = &FZ9veltaWebBridgeModule::Get();
	TSharedPtr<SDockTab> Again = OpenCatalog();
	ASSERT_TRUE(Again.IsValid());
	// The reopened tab and its browser are new objects, not the ones kept from before the unload.
	EXPECT_NE(Again, Tab);
	EXPECT_NE(Module->GetCatalogBrowser(), Browser);
	TSharedPtr<SCheckBox> NewBox = StaticCastSharedPtr<SCheckBox>(Find(Again, TEXT("SCheckBox")));
	TSharedPtr<SButton> NewCopyButton = StaticCastSharedPtr<SButton>(Find(Again, TEXT("SButton")));
	ASSERT_TRUE(NewBox.IsValid() && NewCopyButton.IsValid());
	// The log was cleared before the old box's toggle, so the single "enabled" line here comes
	// from the new box acting on the new module object.
	NewBox->ToggleCheckedState();
	EXPECT_TRUE(Module->IsAutoDetectEnabled());
	EXPECT_EQ(Log.Count(ELogVerbosity::Display, TEXT("Z9SmartPanel: Auto-Detect enabled")), 1);
	// A URL change on the new window must become the address that the new copy button puts on the
	// clipboard.
	Module->GetCatalogBrowser()->GetBrowserWindow()->OnUrlChanged().Broadcast(Site + TEXT("/go/product/reloaded"));
	NewCopyButton->SimulateClick();
	FPlatformApplicationMisc::ClipboardPaste(Clipboard);
	EXPECT_EQ(Clipboard, Site + TEXT("/go/product/reloaded"));
	RaiseEvents();
	// The new page gets exactly 4 scripts from one round of events while the old page stays at 4,
	// so each handler is bound once and only to the new browser.
	EXPECT_EQ(CatalogRecord()->Scripts.Num(), 4);
	EXPECT_EQ(OldPage->Scripts.Num(), 4);
}

// Checks the Window menu entries and the toolbar combo and its drop-down, then executes each block
// and expects it to open its tab.
TEST_F(WebBridgeEditorTest, MenuEntriesAndComboOpenTheirTabs)
{
	TSharedPtr<const FMultiBox> Window = GenerateBox(TEXT("LevelEditor.MainMenu.Window"));
	ASSERT_TRUE(Window.IsValid());
	// Blocks are found by entry name; the outliner entry must sit directly after the catalog
	// entry, at index CatalogAt + 1.
	TSharedPtr<const FMultiBlock> Catalog = Window->FindBlockFromNameAndType(TEXT("OpenPluginWindow"), EMultiBlockType::MenuEntry);
	TSharedPtr<const FMultiBlock> Outliner = Window->FindBlockFromNameAndType(TEXT("Z9Outliner"), EMultiBlockType::MenuEntry);
	ASSERT_TRUE(Catalog.IsValid());
	ASSERT_TRUE(Outliner.IsValid());
	EXPECT_EQ(Catalog->GetLabel().ToString(), TEXT("Z9 Catalog"));
	EXPECT_EQ(Outliner->GetLabel().ToString(), TEXT("Z9 Outliner"));
	EXPECT_EQ(Outliner->GetToolTip().ToString(), TEXT("Open Z9 Outliner to view all Z9VELTA products in the scene"));
	const TArray<TSharedRef<const FMultiBlock>>& Blocks = Window->GetBlocks();
	const int32 CatalogAt = Blocks.IndexOfByKey(Catalog.ToSharedRef());
	EXPECT_EQ(Blocks.IndexOfByKey(Outliner.ToSharedRef()), CatalogAt + 1);

	TSharedPtr<const FMultiBox> ToolBar = GenerateBox(TEXT("LevelEditor.LevelEditorToolBar.AssetsToolBar"));
	ASSERT_TRUE(ToolBar.IsValid());
	TSharedPtr<const FMultiBlock> Combo = ToolBar->FindBlockFromNameAndType(TEXT("Z9VELTACombo"), EMultiBlockType::ToolBarComboButton);
	ASSERT_TRUE(Combo.IsValid());
	EXPECT_EQ(Combo->GetLabel().ToString(), TEXT("Z9VELTA"));
	EXPECT_EQ(Combo->GetToolTip().ToString(), TEXT("Z9VELTA panels and tools"));

	FZ9veltaWebBridgeModule& M = *Module;
	// Builds the combo's drop-down directly from the module. The cast relies on the result being
	// an SMultiBoxWidget.
	TSharedRef<SWidget> ComboMenu = M.MakeToolbarComboMenu();
	TSharedPtr<const FMultiBox> ComboBox = static_cast<const SMultiBoxWidget*>(&ComboMenu.Get())->GetMultiBox();
	TSharedPtr<const FMultiBlock> ComboCatalog = ComboBox->FindBlockByLabel(TEXT("Z9 Catalog"));
	TSharedPtr<const FMultiBlock> ComboOutliner = ComboBox->FindBlockByLabel(TEXT("Z9 Outliner"));
	ASSERT_TRUE(ComboCatalog.IsValid());
	ASSERT_TRUE(ComboOutliner.IsValid());
	EXPECT_EQ(ComboOutliner->GetToolTip().ToString(), TEXT("View Z9VELTA products in the current scene"));

	// Each case first checks that its tab is not live, executes the block, expects the tab to be
	// live and then closes it, so every case starts from a closed tab. Executing the combo button
	// block itself also opens the catalog.
	struct FCase { const char* Name; TSharedPtr<const FMultiBlock> Block; const TCHAR* Tab; };
	const FCase Cases[] = {
		{"Window menu catalog entry", Catalog, TEXT("Z9VELTA App")},
		{"combo button", Combo, TEXT("Z9VELTA App")},
		{"combo catalog entry", ComboCatalog, TEXT("Z9VELTA App")},
		{"Window menu outliner entry", Outliner, TEXT("Z9Outliner")},
		{"combo outliner entry", ComboOutliner, TEXT("Z9Outliner")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_FALSE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(Case.Tab)).IsValid());
		EXPECT_TRUE(Case.Block->Execute());
		TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(Case.Tab));
		ASSERT_TRUE(Tab.IsValid());
		EXPECT_TRUE(Tab->RequestCloseTab());
	}
}

TEST_F(WebBridgeEditorTest, CatalogTabLayoutBrowserCopyUrlAndAutoDetect)
{
	TSharedPtr<SDockTab> Tab = OpenCatalog();
	ASSERT_TRUE(Tab.IsValid());
	// Invoking the tab again while it is live returns the same tab.
	EXPECT_EQ(OpenCatalog(), Tab);
	TSharedPtr<SWebBrowser> Browser = Module->GetCatalogBrowser();
	ASSERT_TRUE(Browser.IsValid());
	// The catalog browser is built without controls, without an address bar and without
	// transparency, at 30 frames per second.
	EXPECT_FALSE(Browser->GetShowControls());
	EXPECT_FALSE(Browser->GetShowAddressBar());
	EXPECT_FALSE(Browser->GetSupportsTransparency());
	EXPECT_EQ(Browser->GetBrowserFrameRate(), 30);
	const FWebBrowserRecord* Record = CatalogRecord();
	ASSERT_NE(Record, nullptr);
	// The browser's first URL is about:blank, followed by the catalog home page Site.
	EXPECT_EQ(Record->URLs, (TArray<FString>{TEXT("about:blank"), Site}));
	// The page gets the bridge object through a permanent binding named z9bridge.
	EXPECT_TRUE(Record->PermanentBindings.Contains(TEXT("z9bridge")));
	// No cookies were placed in the jar before opening, so the cookie injection logs this warning.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("[Cookie] InjectCookiesIntoCEF - CookieJar is EMPTY!")));
	EXPECT_TRUE(SlateWidgetQuery::FindTextBlock(Tab.ToSharedRef(), TEXT("Select asset > Alt+R for details")).IsValid());
	EXPECT_TRUE(SlateWidgetQuery::FindTextBlock(Tab.ToSharedRef(), TEXT("Auto-Detect")).IsValid());

	// Copy URL copies the browser's current address.
	FPlatformApplicationMisc::ClipboardCopy(TEXT("before"));
	TArray<TSharedRef<SWidget>> Buttons = SlateWidgetQuery::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SButton"));
	ASSERT_EQ(Buttons.Num(), 1);
	EXPECT_EQ(Buttons[0]->GetToolTipText().ToString(), TEXT("Copy current URL to clipboard"));
	// Setting the address through the URL-change handler gives the copy button a known value; the
	// click copies it unchanged and logs the full URL.
	Module->OnCatalogUrlChanged(FText::FromString(Site + TEXT("/go/product/abc")));
	StaticCastSharedRef<SButton>(Buttons[0])->SimulateClick();
	FString Clipboard;
	FPlatformApplicationMisc::ClipboardPaste(Clipboard);
	EXPECT_EQ(Clipboard, Site + TEXT("/go/product/abc"));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9SmartPanel: Copied URL to clipboard: https://catalog.z9velta.com/go/product/abc")));

	// The check box toggles auto-detect, which survives reopening the tab.
	TArray<TSharedRef<SWidget>> Boxes = SlateWidgetQuery::FindWidgetsOfType(Tab.ToSharedRef(), TEXT("SCheckBox"));
	ASSERT_EQ(Boxes.Num(), 1);
	TSharedRef<SCheckBox> Box = StaticCastSharedRef<SCheckBox>(Boxes[0]);
	// Two toggles give exactly one "enabled" and one "disabled" line, and the check box state
	// follows the module's flag.
	Box->ToggleCheckedState();
	EXPECT_TRUE(Module->IsAutoDetectEnabled());
	EXPECT_TRUE(Box->IsChecked());
	Box->ToggleCheckedState();
	EXPECT_FALSE(Module->IsAutoDetectEnabled());
	EXPECT_EQ(Log.Count(ELogVerbosity::Display, TEXT("Z9SmartPanel: Auto-Detect enabled")), 1);
	EXPECT_EQ(Log.Count(ELogVerbosity::Display, TEXT("Z9SmartPanel: Auto-Detect disabled")), 1);
	// A third toggle leaves auto-detect on before the tab closes, so the reopened tab's new check
	// box must show it checked; the state is held by the module, not by the widget.
	Box->ToggleCheckedState();
	ASSERT_TRUE(Tab->RequestCloseTab());
	TSharedPtr<SDockTab> Again = OpenCatalog();
	ASSERT_TRUE(Again.IsValid());
	// Reopening builds a new browser.
	EXPECT_NE(Module->GetCatalogBrowser(), Browser);
	EXPECT_TRUE(StaticCastSharedRef<SCheckBox>(SlateWidgetQuery::FindWidgetsOfType(Again.ToSharedRef(), TEXT("SCheckBox"))[0])->IsChecked());
	// The current URL is back at the home page, although it was set to the product page abc before
	// the tab closed.
	EXPECT_EQ(Module->GetCurrentCatalogURL(), Site);
}

// With an empty current address, copying leaves the clipboard as it was and logs no copy line. No
// catalog tab is opened here.
TEST_F(WebBridgeEditorTest, CopyUrlWithEmptyAddressDoesNothing)
{
	FPlatformApplicationMisc::ClipboardCopy(TEXT("unchanged"));
	Module->OnCatalogUrlChanged(FText::GetEmpty());
	Module->CopyCatalogURLToClipboard();
	FString Clipboard;
	FPlatformApplicationMisc::ClipboardPaste(Clipboard);
	EXPECT_EQ(Clipboard, TEXT("unchanged"));
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("Copied URL")));
}

// Sends real key presses through Slate and checks which modifier combinations count as Alt+R, how
// the viewport selection is walked in order, and the warning when nothing in the selection is
// recognised.
TEST_F(WebBridgeEditorTest, AltRThroughTheInputPathNavigatesToTheSelectedProduct)
{
	FSlateApplication& App = FSlateApplication::Get();
	// Three meshes are placed and selected in this order: one without product data, one whose
	// product id is empty and one with id sofa-1. The walk must skip the first two and navigate to
	// the third.
	AStaticMeshActor* Plain = TestWorld->Place(TestWorld->MakeMesh(nullptr, TEXT("SM_Plain")));
	AStaticMeshActor* Empty = TestWorld->Place(TestWorld->MakeMesh(TEXT(""), TEXT("SM_EmptyId")));
	AStaticMeshActor* Sofa = TestWorld->Place(TestWorld->MakeMesh(TEXT("sofa-1"), TEXT("SM_Sofa")));
	GEditor->SelectActor(Plain, true, true);
	GEditor->SelectActor(Empty, true, true);
	GEditor->SelectActor(Sofa, true, true);

	struct FCase { const char* Name; FModifierKeysState Modifiers; bool bHandled; };
	// Only Alt counts, and Command and Caps Lock do not stop a match. Shift or Ctrl together with
	// Alt, or R without Alt, is not handled.
	const FCase Cases[] = {
		{"Alt+R", Modifiers(true, false, false), true},
		{"Alt+R with Command and Caps Lock", Modifiers(true, false, false, true, true), true},
		{"Alt+Shift+R", Modifiers(true, false, true), false},
		{"Ctrl+Alt+R", Modifiers(true, true, false), false},
		{"R alone", Modifiers(false, false, false), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Log.Clear();
		// With focus cleared, the handler takes the viewport branch instead of the Content Browser
		// branch.
		App.ClearKeyboardFocus();
		EXPECT_EQ(App.SimulateKeyPress(EKeys::R, Case.Modifiers), Case.bHandled);
		EXPECT_EQ(Log.Count(ELogVerbosity::Display, TEXT("Z9SmartPanel: Alt+R pressed!")), Case.bHandled ? 1 : 0);
		// Every press, handled or not, logs one key line from the input processor at Log
		// verbosity.
		EXPECT_EQ(Log.CountSubstring(ELogVerbosity::Log, TEXT("Z9InputProcessor: Key=R (Code=")), 1);
	}
	// The last handled press: the tab opened, the first valid product of the selection was loaded.
	EXPECT_TRUE(Module->IsCatalogTabOpen());
	// The handled presses opened the catalog tab and loaded the first valid product of the
	// selection.
	EXPECT_EQ(LastCatalogURL(), Site + TEXT("/go/product/sofa-1"));
	Log.Clear();
	App.ClearKeyboardFocus();
	ASSERT_TRUE(App.SimulateKeyPress(EKeys::R, Modifiers(true, false, false)));
	// The handler logs the selection count (3), reports the mesh without product data with a
	// warning, reports the empty id as not valid (IsValid: 0) and then navigates to sofa-1.
	for (const TCHAR* Line : {TEXT("Z9InputProcessor: Alt+R detected! (Key=R, ByChar=0)"), TEXT("Z9SmartPanel: Alt+R - Viewport/other panel has focus"),
			 TEXT("Z9SmartPanel: Alt+R - Checking viewport selection, 3 actors selected"), TEXT("Z9SmartPanel: Alt+R - Found mesh: SM_Plain"),
			 TEXT("Z9SmartPanel: Alt+R - Found ProductData, ProductID: , IsValid: 0"), TEXT("Z9SmartPanel: Alt+R - Found ProductData, ProductID: sofa-1, IsValid: 1"),
			 TEXT("Z9SmartPanel: Alt+R - Navigating to product sofa-1")})
	{
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, Line)) << TCHAR_TO_UTF8(Line);
	}
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9SmartPanel: Alt+R - No ProductData found on mesh SM_Plain")));
	// Three loads end in /go/product/sofa-1: the two handled presses in the table and the press
	// above. A press navigates again even when the page already shows that product.
	EXPECT_EQ(CatalogRecord()->URLs.FilterByPredicate([](const FString& U) { return U.EndsWith(TEXT("/go/product/sofa-1")); }).Num(), 3);
	// Alt+R navigation does not record a last displayed id; the auto-detect test shows where that
	// id is set.
	EXPECT_TRUE(Module->GetLastDisplayedID().IsEmpty());

	// Nothing recognised selected.
	GEditor->SelectNone(true, true);
	GEditor->SelectActor(Plain, true, true);
	Log.Clear();
	ASSERT_TRUE(App.SimulateKeyPress(EKeys::R, Modifiers(true, false, false)));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9SmartPanel: Alt+R pressed but no Z9 asset selected in viewport")));
}

// Feeds key events straight to an input processor that has no owner, so nothing is consumed. The
// cases show that a typed character r counts as R, that Shift stops a match and that a control
// character falls back to the key.
TEST_F(WebBridgeEditorTest, KeyEventsMatchedByCharacter)
{
	FZ9InputProcessor Processor(nullptr);
	struct FCase { const char* Name; FKey Key; uint32 Char; FModifierKeysState Mods; const TCHAR* Detected; const TCHAR* KeyLine; };
	const FCase Cases[] = {
		{"character r", EKeys::F, 'r', Modifiers(true, false, false), TEXT("Z9InputProcessor: Alt+R detected! (Key=F, ByChar=1)"),
			TEXT("Z9InputProcessor: Key=F (Code=70, Char=114 'r') Modifiers: Alt=1 Ctrl=0 Shift=0")},
		{"character R with shift", EKeys::F, 'R', Modifiers(true, false, true), nullptr,
			TEXT("Z9InputProcessor: Key=F (Code=70, Char=82 'R') Modifiers: Alt=1 Ctrl=0 Shift=1")},
		{"control character", EKeys::R, 18, Modifiers(true, false, false), TEXT("Z9InputProcessor: Alt+R detected! (Key=R, ByChar=0)"),
			TEXT("Z9InputProcessor: Key=R (Code=70, Char=18 '?') Modifiers: Alt=1 Ctrl=0 Shift=0")},
		{"other key", EKeys::F, 'f', Modifiers(false, false, false), nullptr, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Log.Clear();
		// Every event carries key code 70 whatever its FKey, which is why each logged line shows
		// Code=70; the character code is taken from the case.
		const FKeyEvent Event(Case.Key, Case.Mods, 0, false, Case.Char, 70);
		// Without an owner nothing is consumed.
		EXPECT_FALSE(Processor.HandleKeyDownEvent(FSlateApplication::Get(), Event));
		EXPECT_EQ(Log.Count(ELogVerbosity::Display) , Case.Detected ? 1 : 0);
		// Case one (key F, character 'r', Alt) is detected by character, ByChar=1. Case two ('R'
		// with Shift) is logged but not detected. Case three (character 18, printed as '?') is
		// detected by key R with ByChar=0. Case four, with no modifier and key F, logs nothing at
		// either verbosity.
		if (Case.Detected)
		{
			EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, Case.Detected));
		}
		EXPECT_EQ(Log.Count(ELogVerbosity::Log), Case.KeyLine ? 1 : 0);
		if (Case.KeyLine)
		{
			EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, Case.KeyLine)) << TCHAR_TO_UTF8(*Log.ToString());
		}
	}
}

// Gives focus to a widget whose type name marks it as the Content Browser's asset view and checks
// that Alt+R then walks the Content Browser selection instead of the viewport selection.
TEST_F(WebBridgeEditorTest, AltRWithTheContentBrowserFocusedUsesItsSelection)
{
	FContentBrowserModule& ContentBrowser = FModuleManager::GetModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser"));
	// A viewport product is selected as well, so that a URL for it would show the wrong selection
	// had been used.
	GEditor->SelectActor(TestWorld->PlaceProduct(TEXT("viewport-product"))[0], true, true);
	TSharedRef<SAssetViewTestStandIn> AssetView = SNew(SAssetViewTestStandIn);
	// The widget has to be in a window added to Slate before it can take keyboard focus.
	TSharedRef<SWindow> Window = SNew(SWindow)[AssetView];
	FSlateApplication::Get().AddWindow(Window);
	FSlateApplication::Get().SetKeyboardFocus(AssetView);

	UMaterialInstanceConstant* NoId = MakeFinish(nullptr);
	UMaterialInstanceConstant* Oak = MakeFinish(TEXT("oak-7"));
	UStaticMesh* Chair = TestWorld->MakeMesh(TEXT("chair-2"), TEXT("SM_Chair"));
	UStaticMesh* Bare = TestWorld->MakeMesh(nullptr, TEXT("SM_Bare"));
	// Assets are walked in order and the first recognised one wins. In the second case, the bare
	// mesh only warns, chair-2 is loaded and Oak is never reached.
	struct FCase { const char* Name; TArray<UObject*> Selected; const TCHAR* URL; const TCHAR* Warning; };
	const FCase Cases[] = {
		{"finish after an unstamped material", {NoId, Oak}, TEXT("/go/finish/oak-7"), TEXT("Z9SmartPanel: Alt+R - No Z9_FinishID parameter found on material")},
		{"product mesh after a bare mesh", {Bare, Chair, Oak}, TEXT("/go/product/chair-2"), TEXT("Z9SmartPanel: Alt+R - No Z9ProductData found on static mesh")},
		{"nothing recognised", {Bare}, nullptr, TEXT("Z9SmartPanel: Alt+R pressed but no Z9 asset selected in Content Browser")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TArray<FAssetData> Assets;
		for (UObject* Object : Case.Selected)
		{
			Assets.Add(FAssetData(Object));
		}
		ContentBrowser.SetSelectedAssetsForTesting(Assets);
		Log.Clear();
		// Kept so the "nothing recognised" case can check that the last loaded URL did not change.
		const FString Before = LastCatalogURL();
		Module->HandleViewProductDetails();
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9SmartPanel: Alt+R - Content Browser has focus (detected: SAssetViewTestStandIn)")));
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, Case.Warning)) << TCHAR_TO_UTF8(*Log.ToString());
		EXPECT_EQ(LastCatalogURL(), Case.URL ? Site + Case.URL : Before);
	}
	// The log is cleared in each loop pass, so this line comes from the last case, whose selection
	// held one asset.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, FString::Printf(TEXT("Z9SmartPanel: Alt+R - Checking Content Browser, 1 assets selected"))));
	// Focus is cleared and the window destroyed so they do not outlive the test.
	FSlateApplication::Get().ClearKeyboardFocus();
	Window->RequestDestroyWindow();
}

// Checks that auto-detect does nothing while it is off or while the tab is closed. With the tab
// open, it navigates once per new id, compares ids without regard to case and takes the first
// actor of a multi-selection.
TEST_F(WebBridgeEditorTest, AutoDetectNavigatesOnceForEachNewIdentifier)
{
	FContentBrowserModule& ContentBrowser = FModuleManager::GetModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser"));
	AStaticMeshActor* Lamp = TestWorld->PlaceProduct(TEXT("lamp-1"))[0];
	AStaticMeshActor* LampUpper = TestWorld->PlaceProduct(TEXT("LAMP-1"))[0];
	AStaticMeshActor* Table = TestWorld->PlaceProduct(TEXT("table-3"))[0];
	UMaterialInstanceConstant* Walnut = MakeFinish(TEXT("walnut"));

	// Off, or tab closed: nothing happens.
	GEditor->SelectActor(Lamp, true, true);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9SmartPanel: Selection changed but auto-navigate is disabled")));
	// Auto-detect is switched on while the tab is closed: selection changes log "panel is not
	// open", and a Content Browser selection records no id either.
	Module->OnAutoDetectChanged(ECheckBoxState::Checked);
	GEditor->SelectNone(true, true);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9SmartPanel: Selection changed but panel is not open")));
	ContentBrowser.SetSelectedAssetsForTesting({FAssetData(Walnut)});
	EXPECT_TRUE(Module->GetLastDisplayedID().IsEmpty());

	ASSERT_TRUE(OpenCatalog().IsValid());
	struct FCase { const char* Name; TFunction<void()> Select; const TCHAR* ExpectURL; const TCHAR* Verbose; };
	// The second case selects LAMP-1 after lamp-1 and the fourth selects walnut twice; both are
	// skipped with a Verbose line and no new URL. In the last case, table-3 is selected without a
	// notification and lamp-1 with one, and the single notification navigates to table-3, the
	// first actor of the selection.
	const FCase Cases[] = {
		{"viewport product", [&]() { GEditor->SelectActor(Lamp, true, true); }, TEXT("/go/product/lamp-1"), nullptr},
		{"same id in other case", [&]() { GEditor->SelectNone(false, true); GEditor->SelectActor(LampUpper, true, true); }, TEXT("/go/product/lamp-1"),
			TEXT("Z9SmartPanel: Product LAMP-1 already displayed, skipping reload")},
		{"Content Browser finish", [&]() { ContentBrowser.SetSelectedAssetsForTesting({FAssetData(Walnut)}); }, TEXT("/go/finish/walnut"), nullptr},
		{"same finish again", [&]() { ContentBrowser.SetSelectedAssetsForTesting({FAssetData(Walnut)}); }, TEXT("/go/finish/walnut"),
			TEXT("Z9SmartPanel: Finish walnut already displayed, skipping reload")},
		{"first of a multi-selection", [&]() { GEditor->SelectNone(false, true); GEditor->SelectActor(Table, true, false); GEditor->SelectActor(Lamp, true, true); },
			TEXT("/go/product/table-3"), nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const int32 URLsBefore = CatalogRecord()->URLs.Num();
		Log.Clear();
		Case.Select();
		EXPECT_EQ(LastCatalogURL(), Site + Case.ExpectURL);
		// Each case adds one URL, except the skipped ones, which add none.
		EXPECT_EQ(CatalogRecord()->URLs.Num(), URLsBefore + (Case.Verbose ? 0 : 1));
		if (Case.Verbose)
		{
			EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, Case.Verbose)) << TCHAR_TO_UTF8(*Log.ToString());
		}
	}
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9SmartPanel: Navigating to product table-3")));
	// The last id shown by auto-detect is recorded as table-3.
	EXPECT_EQ(Module->GetLastDisplayedID(), TEXT("table-3"));
}

// Checks when the module turns events into page scripts: not before a catalog browser exists, once
// per event with escaped names and JSON payloads, never while the browser shows another origin,
// and through the game thread when emitted from another thread.
TEST_F(WebBridgeEditorTest, PageEventScripts)
{
	// Before the catalog tab was ever opened every event is dropped silently: nothing is logged, and nothing is kept
	// for the page of a tab opened later.
	UZ9Subsystem* Core = Subsystem();
	ASSERT_NE(Core, nullptr);
	UDownloadQueueManager* Queue = Core->GetDownloadManager();
	ASSERT_NE(Queue, nullptr);
	Log.Clear();
	// Events are raised in every way before any tab exists, including one from a worker thread.
	// The thread is joined, so its post to the game thread is made before the marker task below.
	Module->EmitEvent(TEXT("early.event"), nullptr);
	Module->HandleQueueFinished();
	Module->HandleQueueProgress(0.25f);
	Module->HandleLibraryUpdated();
	NewObject<UZ9JSBridge>()->TestZ9EventBus();
	std::thread([this]() { Module->EmitEvent(TEXT("early.worker"), nullptr); }).join();
	// The worker's event was posted to the game thread; a task posted after it runs after it.
	bool bPostedTasksRan = false;
	AsyncTask(ENamedThreads::GameThread, [&bPostedTasksRan]() { bPostedTasksRan = true; });
	ASSERT_TRUE(Project.PumpUntil([&]() { return bPostedTasksRan; }));
	// The web bridge logs to LogTemp; the start-up session check may still be answered meanwhile on its own category.
	// Without a catalog browser no catalog page calls: the bus test is refused.
	EXPECT_EQ(Log.GetEntries(TEXT("LogTemp")).Num(), 1) << TCHAR_TO_UTF8(*Log.ToString());
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9 Bridge - TestZ9EventBus refused: the page's origin null is not the catalog site")));
	ASSERT_TRUE(OpenCatalog().IsValid());
	ASSERT_TRUE(Project.PumpUntil([&]() { return CatalogRecord() != nullptr; }));
	// A page opened later starts with no scripts, so nothing raised earlier was queued for it.
	EXPECT_EQ(CatalogRecord()->Scripts.Num(), 0) << TCHAR_TO_UTF8(*FString::Join(CatalogRecord()->Scripts, TEXT("\n")));

	struct FEscape { const TCHAR* In; const TCHAR* Out; };
	// Single and double quotes, backslash, tab, newline and carriage return get a backslash
	// escape. Other control characters such as the bell pass through unchanged, and an empty name
	// stays empty. For example, it's becomes it\'s.
	const FEscape Escapes[] = {
		{TEXT("plain.name"), TEXT("plain.name")},
		{TEXT("it's \"q\""), TEXT("it\\'s \\\"q\\\"")},
		{TEXT("back\\slash"), TEXT("back\\\\slash")},
		{TEXT("a\tb\nc\rd"), TEXT("a\\tb\\nc\\rd")},
		{TEXT("bell\x07"), TEXT("bell\x07")},
		{TEXT(""), TEXT("")},
	};
	for (const FEscape& Case : Escapes)
	{
		EXPECT_EQ(FZ9veltaWebBridgeModule::EscapeJavaScriptString(Case.In), FString(Case.Out)) << TCHAR_TO_UTF8(Case.In);
	}

	ASSERT_TRUE(OpenCatalog().IsValid());
	// Builds the exact script expected for one event: it calls window.__z9_emit with the escaped
	// name and the payload only when that function exists, and sends any error to the console.
	const auto Script = [](const FString& Name, const FString& Payload)
	{
		return FString::Printf(TEXT("(function(){try{ if(typeof window.__z9_emit==='function'){ window.__z9_emit('%s', %s); } }catch(e){console&&console.error&&console.error(e);} })();"), *Name, *Payload);
	};
	FZ9DownloadQueueItem First;
	First.DownloadID = TEXT("id-1");
	First.DownloadName = TEXT("Chair \"A\"");
	FZ9DownloadQueueItem Second;
	Second.DownloadID = TEXT("id-2");

	struct FCase { const char* Name; TFunction<void()> Raise; FString Expected; };
	// The queue update sends only its first item, with its quotes escaped inside the JSON, however
	// many items follow. The library update reports the subsystem registry's LibraryID with empty
	// file and product lists, and an empty queue update sends nothing.
	const FCase Cases[] = {
		{"queue updated", [&]() { Queue->OnQueueUpdated.Broadcast({First, Second, Second}); },
			Script(TEXT("downloader.queue.updated"), TEXT("{\"currentDownload\":\"Chair \\\"A\\\"\",\"currentDownloadID\":\"id-1\"}"))},
		{"queue progress", [&]() { Queue->OnQueueProgress.Broadcast(0.5f); }, Script(TEXT("downloader.queue.progress"), TEXT("{\"progress\":0.5}"))},
		{"queue finished", [&]() { Queue->OnQueueFinished.Broadcast(); }, Script(TEXT("downloader.queue.finished"), TEXT("null"))},
		{"library updated", [&]() { Core->OnLibraryUpdated.Broadcast(); },
			Script(TEXT("library.updated"), TEXT("{\"libraryId\":\"") + Core->Z9FileRegistry.LibraryID + TEXT("\",\"files\":[],\"installedProducts\":[]}"))},
		{"bus test", [&]() { NewObject<UZ9JSBridge>()->TestZ9EventBus(); }, Script(TEXT("z9bus.test"), TEXT("{\"status\":\"okay\"}"))},
		{"name with quotes and a line break", [&]() { Module->EmitEvent(TEXT("a'b\"c\\d\ne"), nullptr); }, Script(TEXT("a\\'b\\\"c\\\\d\\ne"), TEXT("null"))},
		{"empty queue sends nothing", [&]() { Queue->OnQueueUpdated.Broadcast({}); }, FString()},
	};
	// The tab is closed and reopened three times: each handler stays bound once, and events go to the newest browser.
	for (int32 Round = 0; Round < 3; ++Round)
	{
		ASSERT_TRUE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(TEXT("Z9VELTA App")))->RequestCloseTab());
		ASSERT_TRUE(OpenCatalog().IsValid());
	}
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const int32 Before = CatalogRecord()->Scripts.Num();
		Case.Raise();
		const TArray<FString>& Scripts = CatalogRecord()->Scripts;
		// ASSERT, so that a wrong count stops the case before Last() is compared.
		ASSERT_EQ(Scripts.Num(), Before + (Case.Expected.IsEmpty() ? 0 : 1));
		if (!Case.Expected.IsEmpty())
		{
			EXPECT_EQ(Scripts.Last(), Case.Expected);
		}
	}
	// The bus test also logs a warning that it was called.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9 Bridge - TestZ9EventBus CALLED")));

	// While the browser shows another site's page, no event reaches it, from this thread or another; back on the
	// catalog site they flow again.
	TSharedPtr<IWebBrowserWindow> Window = Module->GetCatalogBrowser()->GetBrowserWindow();
	// Three pages that are not on the catalog origin: another host of the same domain, a host that
	// only starts with the catalog host's name, and a blank page. Neither direct events nor a
	// worker's posted event may add a script.
	for (const TCHAR* Elsewhere : {TEXT("https://www.z9velta.com/"), TEXT("https://catalog.z9velta.com.evil.test/"), TEXT("about:blank")})
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Elsewhere));
		Window->OnUrlChanged().Broadcast(Elsewhere);
		const int32 Before = CatalogRecord()->Scripts.Num();
		for (const FCase& Case : Cases)
		{
			Case.Raise();
		}
		std::thread([this]() { Module->EmitEvent(TEXT("from.worker"), nullptr); }).join();
		bool bPostedTasksRan = false;
		AsyncTask(ENamedThreads::GameThread, [&bPostedTasksRan]() { bPostedTasksRan = true; });
		ASSERT_TRUE(Project.PumpUntil([&]() { return bPostedTasksRan; }));
		EXPECT_EQ(CatalogRecord()->Scripts.Num(), Before);
	}
	// Back on a catalog URL, events reach the page again.
	Window->OnUrlChanged().Broadcast(Site + TEXT("/go/product/p1"));
	Queue->OnQueueFinished.Broadcast();
	EXPECT_EQ(CatalogRecord()->Scripts.Last(), Script(TEXT("downloader.queue.finished"), TEXT("null")));

	// After the tab closed, events still reach its browser; from another thread they are posted to the game thread.
	ASSERT_TRUE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(TEXT("Z9VELTA App")))->RequestCloseTab());
	const int32 Before = CatalogRecord()->Scripts.Num();
	std::thread([this]() { Module->EmitEvent(TEXT("from.worker"), nullptr); }).join();
	EXPECT_EQ(CatalogRecord()->Scripts.Num(), Before);
	ASSERT_TRUE(Project.PumpUntil([&]() { return CatalogRecord()->Scripts.Num() == Before + 1; }));
	EXPECT_EQ(CatalogRecord()->Scripts.Last(), Script(TEXT("from.worker"), TEXT("null")));
}

// Checks that navigation and script execution open the catalog tab when it is closed, that the
// finish URL is built by plain appending, and that both services only warn when no tab can be
// spawned.
TEST_F(WebBridgeEditorTest, ScriptAndNavigationServicesBringTheTabUp)
{
	Module->NavigateWebPanelToURL(Site + TEXT("/go/product/x1"));
	EXPECT_TRUE(Module->IsCatalogTabOpen());
	// Opening the tab loads about:blank and the home page first, then the requested product page.
	EXPECT_EQ(CatalogRecord()->URLs, (TArray<FString>{TEXT("about:blank"), Site, Site + TEXT("/go/product/x1")}));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9ProductInfoPanel: Navigating WebBrowser to https://catalog.z9velta.com/go/product/x1")));
	ASSERT_TRUE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(TEXT("Z9VELTA App")))->RequestCloseTab());
	NewObject<UZ9JSBridge>()->RefreshPanel();
	EXPECT_TRUE(Module->IsCatalogTabOpen());
	// RefreshPanel reopened the tab with a new browser, so its record holds just the reload
	// script.
	EXPECT_EQ(CatalogRecord()->Scripts, (TArray<FString>{TEXT("window.location.reload();")}));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9ProductInfoPanel: Executing JavaScript in WebBrowser")));
	// The finish id is appended without encoding: "a b/c" stays as it is.
	EXPECT_EQ(FZ9veltaWebBridgeModule::GetFinishPageURL(TEXT("a b/c")), Site + TEXT("/go/finish/a b/c"));

	// Without a spawner (the module's tabs are gone) both services warn.
	FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(TEXT("Z9VELTA App"));
	// A fresh module object that never opened a tab, with the spawner removed, cannot bring up a
	// browser, so each call ends in its warning.
	FZ9veltaWebBridgeModule Fresh;
	Fresh.ExecuteJavaScriptInWebPanel(TEXT("1"));
	Fresh.NavigateWebPanelToURL(Site);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9ProductInfoPanel: WebBrowserWidget not valid, cannot execute JavaScript")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9ProductInfoPanel: WebBrowserWidget not valid, cannot navigate")));
}

// Checks which URLs the bridge opens. OpenExternalURL launches http, https and mailto in any
// letter case. OpenOAuthPopup accepts only http and https, never launches the system browser and
// opens a login window instead.
TEST_F(WebBridgeEditorTest, BridgeOpensOnlyWebAddresses)
{
	UZ9JSBridge* Bridge = NewObject<UZ9JSBridge>();
	ASSERT_TRUE(OpenCatalog().IsValid());
	const TCHAR* const NotOpenedExternal = TEXT("Z9 Bridge - OpenExternalURL: URL is not http, https or mailto, not opened!");
	const TCHAR* const NotOpenedOAuth = TEXT("[OAuth] URL is not http or https, not opened!");
	/** Null: opened (in the system browser, or for the OAuth popup in the login window). */
	struct FCase { const TCHAR* URL; const TCHAR* ExternalError; const TCHAR* OAuthError; };
	const FCase Cases[] = {
		{TEXT(""), TEXT("Z9 Bridge - OpenExternalURL: URL is empty!"), TEXT("[OAuth] URL is empty!")},
		{TEXT("file:///etc/passwd"), NotOpenedExternal, NotOpenedOAuth},
		{TEXT("z9app://run?x"), NotOpenedExternal, NotOpenedOAuth},
		{TEXT("javascript:alert(1)"), NotOpenedExternal, NotOpenedOAuth},
		{TEXT("mail:info@z9velta.com"), NotOpenedExternal, NotOpenedOAuth},
		{TEXT("HTTPS://www.z9velta.com/help"), nullptr, nullptr},
		{TEXT("http://www.z9velta.com/help"), nullptr, nullptr},
		{TEXT("mailto:info@z9velta.com?subject=Lounge%20chair"), nullptr, NotOpenedOAuth},
		{TEXT("MAILTO:sales@z9velta.com"), nullptr, NotOpenedOAuth},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.URL));
		Log.Clear();
		FPlatformProcess::ResetLaunchedURLsForTesting();
		// The login window is closed before each case so that its validity afterwards reflects
		// only this case.
		Module->CloseLoginWindow();
		Bridge->OpenExternalURL(Case.URL);
		if (Case.ExternalError)
		{
			EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, Case.ExternalError));
			EXPECT_EQ(FPlatformProcess::GetLaunchedURLsForTesting().Num(), 0);
		}
		else
		{
			EXPECT_EQ(Log.Count(ELogVerbosity::Error), 0);
			// The launched list holds the URL exactly as given; for example, an uppercase scheme
			// is not lowered.
			EXPECT_EQ(FPlatformProcess::GetLaunchedURLsForTesting(), TArray<FString>{Case.URL});
		}

		Log.Clear();
		FPlatformProcess::ResetLaunchedURLsForTesting();
		Bridge->OpenOAuthPopup(Case.URL);
		EXPECT_EQ(FPlatformProcess::GetLaunchedURLsForTesting().Num(), 0);
		if (Case.OAuthError)
		{
			EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, Case.OAuthError));
			EXPECT_FALSE(Module->GetLoginWindow().IsValid());
		}
		else
		{
			EXPECT_EQ(Log.Count(ELogVerbosity::Error), 0);
			ASSERT_TRUE(Module->GetLoginWindow().IsValid());
			EXPECT_EQ(Module->GetLoginWindow()->GetTitle().ToString(), TEXT("Z9VELTA Login"));
		}
	}
}

// Runs timers on the manual clock to check that a success marker in the login page's URL closes
// the login window after 1.5 s, fires one completion event in the catalog page and starts only one
// timer.
TEST_F(WebBridgeEditorTest, LoginWindowClosesOnceAfterTheSuccessPage)
{
	FTimerManager::SetManualClock(true);
	UZ9JSBridge* Bridge = NewObject<UZ9JSBridge>();
	// Without a catalog browser the success only warns, and the window still closes.
	Module->OpenLoginWindow(TEXT("https://login.z9velta.com/start"));
	TSharedPtr<SWindow> First = Module->GetLoginWindow();
	ASSERT_TRUE(First.IsValid());
	// The login window's client area is 400 x 620.
	EXPECT_EQ(First->GetClientSizeInScreen(), FVector2D(400, 620));
	Module->OnLoginUrlChanged(FText::FromString(TEXT("https://login.z9velta.com/OAUTH-DEVICE-SUCCESS")));
	FTimerManager::AdvanceManualClock(1.51f);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9VELTA: OAuth completed but main panel not available")));
	EXPECT_FALSE(Module->GetLoginWindow().IsValid());

	ASSERT_TRUE(OpenCatalog().IsValid());
	// Counts the completion dispatch scripts in the current catalog page.
	const auto Dispatches = [this]()
	{
		return CatalogRecord()->Scripts.FilterByPredicate([](const FString& S) { return S == TEXT("window.dispatchEvent(new CustomEvent('z9-oauth-complete'));"); }).Num();
	};
	// A window closed by a new one loses its pending timer.
	Bridge->OpenOAuthPopup(TEXT("https://login.z9velta.com/start"));
	Module->OnLoginUrlChanged(FText::FromString(TEXT("https://login.z9velta.com/cb?oauth_complete=true")));
	Bridge->OpenOAuthPopup(TEXT("https://login.z9velta.com/again"));
	FTimerManager::AdvanceManualClock(2.0f);
	EXPECT_EQ(Dispatches(), 0);
	ASSERT_TRUE(Module->GetLoginWindow().IsValid());

	// Both markers in turn start one timer: the event goes at 1.5 s, not at 1.49 s.
	Module->OnLoginUrlChanged(FText::FromString(TEXT("https://login.z9velta.com/cb?x=1&OAuth_Complete=TRUE")));
	FTimerManager::AdvanceManualClock(0.5f);
	Module->OnLoginUrlChanged(FText::FromString(TEXT("https://login.z9velta.com/oauth-device-success")));
	FTimerManager::AdvanceManualClock(0.99f);
	EXPECT_EQ(Dispatches(), 0);
	EXPECT_TRUE(Module->GetLoginWindow().IsValid());
	FTimerManager::AdvanceManualClock(0.02f);
	EXPECT_EQ(Dispatches(), 1);
	EXPECT_FALSE(Module->GetLoginWindow().IsValid());
	FTimerManager::AdvanceManualClock(5.0f);
	EXPECT_EQ(Dispatches(), 1);
}

TEST_F(WebBridgeEditorTest, SessionTokenAndCookieTransfer)
{
	UApiWrapper* Api = UApiWrapper::GetInstance();
	ASSERT_NE(Api, nullptr);
	// The jar is cleared and given one cookie so that storing the session token gives the expected
	// count of 2 cookies.
	Api->ClearCookies();
	Api->SetCookie(TEXT("sid"), TEXT("secret-sid-value"));
	UZ9JSBridge* Bridge = NewObject<UZ9JSBridge>();
	ASSERT_TRUE(OpenCatalog().IsValid());
	// Cookie calls are reset after the tab opened, so only calls caused by the tokens are counted.
	UE::WebBrowser::StandIn::ResetCookieCalls();
	Log.Clear();

	Bridge->SetSessionToken(TEXT("tok-123456"));
	Bridge->SetSessionToken(TEXT("tok-abcdef"));
	EXPECT_EQ(Api->GetCookies().FindRef(TEXT("z9session")), TEXT("tok-abcdef"));
	// The second token overwrites the first in the jar, and each store logs that the jar holds 2
	// cookies.
	EXPECT_EQ(Log.Count(ELogVerbosity::Log, TEXT("[Auth] StoreSessionToken - Token stored, CookieJar now has 2 cookies")), 2);
	EXPECT_TRUE(Subsystem()->GetLoginState());
	const TArray<FWebBrowserCookieCall> Calls = UE::WebBrowser::StandIn::GetCookieCalls();
	// Two jar entries, twice: catalog site then web service for each entry.
	ASSERT_EQ(Calls.Num(), 8);
	for (int32 Index = 0; Index < Calls.Num(); ++Index)
	{
		EXPECT_FALSE(Calls[Index].bDelete);
		EXPECT_EQ(Calls[Index].URL, Index % 2 == 0 ? Site : Api->GetServiceBaseURL());
		EXPECT_EQ(Calls[Index].Cookie.Domain, TEXT(".z9velta.com"));
		EXPECT_EQ(Calls[Index].Cookie.Path, TEXT("/"));
		EXPECT_TRUE(Calls[Index].Cookie.bSecure);
		EXPECT_FALSE(Calls[Index].Cookie.bHttpOnly);
		EXPECT_FALSE(Calls[Index].Cookie.bHasExpires);
	}
	// After a stored token, the page is reloaded after 500 ms.
	EXPECT_EQ(CatalogRecord()->Scripts.Last(), TEXT("setTimeout(function(){ window.location.reload(); }, 500);"));

	// A token longer than a browser keeps for one cookie is refused as an invalid one; the longest one kept is stored.
	const FString Longest = FString::ChrN(4096, TEXT('t'));
	const int32 ScriptsBefore = CatalogRecord()->Scripts.Num();
	Log.Clear();
	Bridge->SetSessionToken(Longest + TEXT("t"));
	EXPECT_EQ(Api->GetCookies().FindRef(TEXT("z9session")), TEXT("tok-abcdef"));
	EXPECT_EQ(Log.Count(ELogVerbosity::Error, TEXT("[Auth] SetSessionToken - Token is not a valid cookie value; it is refused")), 1);
	EXPECT_EQ(CatalogRecord()->Scripts.Num(), ScriptsBefore);
	Bridge->SetSessionToken(Longest);
	EXPECT_EQ(Api->GetCookies().FindRef(TEXT("z9session")), Longest);
	// The single error is still the one from the 4097-character token; storing the 4096-character
	// one added none.
	EXPECT_EQ(Log.Count(ELogVerbosity::Error), 1);

	// An empty token changes nothing in the jar but still signs in, copies and reloads.
	Bridge->SetSessionToken(TEXT(""));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("[Auth] StoreSessionToken - Token is empty!")));
	// The empty token only warns, and the jar still holds its 2 entries.
	EXPECT_EQ(Api->GetCookies().Num(), 2);

	// Logout deletes every cookie of the browser.
	UE::WebBrowser::StandIn::ResetCookieCalls();
	Bridge->LogoutUser();
	const TArray<FWebBrowserCookieCall> Deletes = UE::WebBrowser::StandIn::GetCookieCalls();
	// One delete call with an empty URL and an empty cookie name stands for every cookie.
	ASSERT_EQ(Deletes.Num(), 1);
	EXPECT_TRUE(Deletes[0].bDelete);
	EXPECT_TRUE(Deletes[0].URL.IsEmpty());
	EXPECT_TRUE(Deletes[0].CookieName.IsEmpty());

	// The editor itself logs no secret value.
	Bridge->SignIn(TEXT("user@example.com"), TEXT("pa55word!"));
	// The log was last cleared before the long-token step, so this checks every line from there
	// on, including the sign-in, for the cookie value, the tokens and the password.
	for (const TCHAR* Secret : {TEXT("secret-sid-value"), TEXT("tok-abcdef"), TEXT("pa55word!"), TEXT("tok-123456")})
	{
		EXPECT_FALSE(Log.ContainsSubstring(Secret)) << TCHAR_TO_UTF8(Secret);
	}
}

// Each console message from the page is logged once to LogTemp at Log verbosity as "[Z9Bridge JS
// Console][severity] message (at source:line)", with no masking. The severity is printed as the
// enum's number: Default 0, Info 3, Warning 4, Error 5 in these cases.
TEST_F(WebBridgeEditorTest, PageConsoleLinesAreLoggedAsReceived)
{
	UApiWrapper* Api = UApiWrapper::GetInstance();
	ASSERT_NE(Api, nullptr);
	Api->ClearCookies();
	Api->SetCookie(TEXT("consent"), TEXT("true"));
	ASSERT_TRUE(OpenCatalog().IsValid());
	TSharedPtr<IWebBrowserWindow> Window = Module->GetCatalogBrowser()->GetBrowserWindow();
	ASSERT_TRUE(Window.IsValid());
	struct FCase { const TCHAR* Message; const TCHAR* Source; int32 Line; EWebBrowserConsoleLogSeverity Severity; const TCHAR* Logged; };
	const FCase Cases[] = {
		{TEXT("session: started"), TEXT("https://catalog.z9velta.com/app.js"), 12, EWebBrowserConsoleLogSeverity::Info,
			TEXT("[Z9Bridge JS Console][3] session: started (at https://catalog.z9velta.com/app.js:12)")},
		{TEXT("token=refresh scheduled"), TEXT("https://catalog.z9velta.com/app.js?session=1"), 40, EWebBrowserConsoleLogSeverity::Warning,
			TEXT("[Z9Bridge JS Console][4] token=refresh scheduled (at https://catalog.z9velta.com/app.js?session=1:40)")},
		{TEXT("logged in: true"), TEXT(""), 0, EWebBrowserConsoleLogSeverity::Error, TEXT("[Z9Bridge JS Console][5] logged in: true (at :0)")},
		{TEXT("password: \"x\", cookie: a=b"), TEXT("inline"), 7, EWebBrowserConsoleLogSeverity::Default,
			TEXT("[Z9Bridge JS Console][0] password: \"x\", cookie: a=b (at inline:7)")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Message));
		Log.Clear();
		// Fires the console delegate that the module bound on the catalog browser's window.
		Window->OnConsoleMessage().ExecuteIfBound(Case.Message, Case.Source, Case.Line, Case.Severity);
		const TArray<FLogCaptureEntry> Lines = Log.GetEntries(TEXT("LogTemp"));
		ASSERT_EQ(Lines.Num(), 1) << TCHAR_TO_UTF8(*Log.ToString());
		EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Log);
		EXPECT_EQ(Lines[0].Message, Case.Logged);
	}
}

// Checks the bridge's fallbacks first without the engine subsystem and then without the module,
// where the missing catalog browser makes every page-facing call be refused.
TEST_F(WebBridgeEditorTest, BridgeWithoutTheModuleOrTheSubsystem)
{
	UZ9JSBridge* Bridge = NewObject<UZ9JSBridge>();
	ASSERT_TRUE(OpenCatalog().IsValid());
	// The engine's subsystems are gone when the engine stops; the bridge answers the catalog page with its fallbacks.
	UEngine* Engine = GEngine;
	// With GEngine null, the subsystem cannot be found. It is restored before the counts are
	// checked: the JSON getters return "{}", IsCoreAuthorized returns false, seven calls log the
	// subsystem warning and TriggerAuthCheck logs an error.
	GEngine = nullptr;
	Log.Clear();
	EXPECT_EQ(Bridge->GetLibraryInfo(), TEXT("{}"));
	EXPECT_EQ(Bridge->GetUserDetails(), TEXT("{}"));
	EXPECT_FALSE(Bridge->IsCoreAuthorized());
	Bridge->SignIn(TEXT("a"), TEXT("b"));
	Bridge->ClearLibraryData();
	Bridge->AddAssetDownload(TEXT("p"), TEXT("product"));
	Bridge->LogoutUser();
	Bridge->AddProductToProject(TEXT("p"));
	Bridge->RemoveProductFromLibrary(TEXT("p"));
	Bridge->TriggerAuthCheck();
	GEngine = Engine;
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, TEXT("Z9 Bridge - Error Getting Z9Core - Z9Subsystem was not valid.")), 7);
	EXPECT_EQ(Log.Count(ELogVerbosity::Error, TEXT("Z9 Bridge - TriggerAuthCheck failed - Z9Subsystem was not valid.")), 1);

	// Without the module there is no catalog browser, so no catalog page: every function is refused and does nothing.
	// The Content Browser goes first: the shut-down only forgets its binding.
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("ContentBrowser")));
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Z9veltaWebBridge")));
	Module = nullptr;
	Log.Clear();
	// Each of the seven calls logs exactly one refusal warning naming itself, in call order, with
	// the origin given as "null". GetLibraryInfo now returns an empty string instead of "{}", no
	// URL is launched and no session cookie is stored.
	Bridge->RefreshPanel();
	Bridge->SetSessionToken(TEXT("tok-xyz987"));
	Bridge->OpenOAuthPopup(TEXT("https://login.z9velta.com/start"));
	Bridge->OpenExternalURL(TEXT("https://www.z9velta.com/help"));
	Bridge->TestZ9EventBus();
	EXPECT_EQ(Bridge->GetLibraryInfo(), FString());
	EXPECT_FALSE(Bridge->IsCoreAuthorized());
	EXPECT_TRUE(FPlatformProcess::GetLaunchedURLsForTesting().IsEmpty());
	EXPECT_FALSE(UApiWrapper::GetInstance()->GetCookies().Contains(TEXT("z9session")));
	const TArray<FLogCaptureEntry> Lines = Log.GetEntries(TEXT("LogTemp"));
	ASSERT_EQ(Lines.Num(), 7) << TCHAR_TO_UTF8(*Log.ToString());
	const TCHAR* const Names[] = {TEXT("RefreshPanel"), TEXT("SetSessionToken"), TEXT("OpenOAuthPopup"), TEXT("OpenExternalURL"), TEXT("TestZ9EventBus"), TEXT("GetLibraryInfo"), TEXT("IsCoreAuthorized")};
	for (int32 Index = 0; Index < Lines.Num(); ++Index)
	{
		EXPECT_EQ(Lines[Index].Verbosity, ELogVerbosity::Warning);
		EXPECT_EQ(Lines[Index].Message, FString::Printf(TEXT("Z9 Bridge - %s refused: the page's origin null is not the catalog site"), Names[Index]));
	}
}

// A URL counts as the catalog site only with the https scheme, exactly the catalog host in any
// letter case, and no port or port 443. The origin lowers the scheme and host, drops port 443,
// keeps any other port and a trailing dot, and treats a backslash after the host as the start of
// the path.
TEST(WebBridgeCatalogOrigin, OnlyTheCatalogSitesOwnOriginCounts)
{
	struct FCase { const TCHAR* URL; bool bCatalog; const TCHAR* Origin; };
	const FCase Cases[] = {
		{TEXT("https://catalog.z9velta.com"), true, TEXT("https://catalog.z9velta.com")},
		{TEXT("https://catalog.z9velta.com/go/product/p1?x=1#top"), true, TEXT("https://catalog.z9velta.com")},
		{TEXT("HTTPS://Catalog.Z9velta.COM:443/"), true, TEXT("https://catalog.z9velta.com")},
		{TEXT("https://catalog.z9velta.com\\go"), true, TEXT("https://catalog.z9velta.com")},
		{TEXT("http://catalog.z9velta.com/"), false, TEXT("http://catalog.z9velta.com")},
		{TEXT("https://catalog.z9velta.com:8443/"), false, TEXT("https://catalog.z9velta.com:8443")},
		{TEXT("https://catalog.z9velta.com:80/"), false, TEXT("https://catalog.z9velta.com:80")},
		{TEXT("https://catalog.z9velta.com./"), false, TEXT("https://catalog.z9velta.com.")},
		{TEXT("https://www.z9velta.com/"), false, TEXT("https://www.z9velta.com")},
		{TEXT("https://www.catalog.z9velta.com/"), false, TEXT("https://www.catalog.z9velta.com")},
		{TEXT("https://z9velta.com/"), false, TEXT("https://z9velta.com")},
		{TEXT("https://catalog.z9velta.com.evil.test/"), false, TEXT("https://catalog.z9velta.com.evil.test")},
		{TEXT("https://evilcatalog.z9velta.com/"), false, TEXT("https://evilcatalog.z9velta.com")},
		{TEXT("https://catalog.z9velta.com@evil.test/"), false, TEXT("https://evil.test")},
		{TEXT("https://user@catalog.z9velta.com/"), false, TEXT("https://catalog.z9velta.com")},
		{TEXT("https://evil.test/?u=https://catalog.z9velta.com"), false, TEXT("https://evil.test")},
		{TEXT("https://evil.test/#https://catalog.z9velta.com"), false, TEXT("https://evil.test")},
		{TEXT("about:blank"), false, TEXT("null")},
		{TEXT("data:text/html,https://catalog.z9velta.com"), false, TEXT("null")},
		{TEXT("blob:https://catalog.z9velta.com/1c2d"), false, TEXT("null")},
		{TEXT("https://"), false, TEXT("null")},
		{TEXT(""), false, TEXT("null")},
	};
	// User info is part of the check: with user info before another host, the origin is that host;
	// with user info before the catalog host, the origin is the catalog's but the URL does not
	// count. Query and fragment are ignored. about, data and blob URLs, an empty host and an empty
	// string all give the origin "null".
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FZ9veltaWebBridgeModule::IsCatalogSiteURL(Case.URL), Case.bCatalog) << TCHAR_TO_UTF8(Case.URL);
		EXPECT_EQ(FZ9veltaWebBridgeModule::GetPageOrigin(Case.URL), FString(Case.Origin)) << TCHAR_TO_UTF8(Case.URL);
	}
}
