// The level editor module and the editor's UI pieces working together as an editor module uses them: a command set
// mapped in its own list and in the level editor's global list, menus registered from the start-up callback, nomad tab
// spawners opened from menu entries, and Alt+R pressed through the application's input path.
#include "CoreMinimal.h"
#include "CoreGlobals.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/Commands.h"
#include "Framework/Docking/TabManager.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "LevelEditor.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"
#include "Styling/AppStyle.h"
#include "ToolMenus.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Text/STextBlock.h"
#include "Internationalization/Internationalization.h"

#include <gtest/gtest.h>

#define LOCTEXT_NAMESPACE "Z9LevelEditorTest"

namespace
{
	const FName CatalogTabId(TEXT("Z9TestCatalog"));

	// Tab id shared by the spawner registration in Startup, its unregistration in Shutdown,
	// OpenCatalogTab and the test's invocation after shut-down, so all of them must use this one
	// name.
	class FZ9EditorCommands : public TCommands<FZ9EditorCommands>
	{
	public:
		// The arguments are the context name, its description, no parent context and the name of
		// the style set the commands' icons are looked up in.
		FZ9EditorCommands() : TCommands<FZ9EditorCommands>(TEXT("Z9EditorCommands"), FText::FromString(TEXT("Z9 Editor")), NAME_None, TEXT("Z9EditorStyle")) {}

		// Runs once when Register is called, which fills the two command members below.
		virtual void RegisterCommands() override
		{
			// UI_COMMAND names the command after its member, so the block is found as
			// "OpenPluginWindow" and not by its label; the empty chord gives it no key.
			UI_COMMAND(OpenPluginWindow, "Z9 Catalog", "Browse and download", EUserInterfaceActionType::Button, FInputChord());
			// Alt+R is this command's default chord; FAltRProcessor claims the same keys, so which
			// one reacts depends on whether that pre-processor is registered.
			UI_COMMAND(ViewDetails, "View Details", "Open the details of the selection", EUserInterfaceActionType::Button, FInputChord(EKeys::R, EModifierKey::Alt));
		}

		TSharedPtr<FUICommandInfo> OpenPluginWindow;
		TSharedPtr<FUICommandInfo> ViewDetails;
	};

	/** Catches Alt+R before any widget, like an editor module's pre-processor. */
	class FAltRProcessor : public IInputProcessor
	{
	public:
		// Nothing to update per frame; only key-down events matter here.
		virtual void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override {}
		virtual bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override
		{
			// Accepts the key or the typed character in either case, so an R event counts however
			// it was made.
			const bool bIsR = InKeyEvent.GetKey() == EKeys::R || InKeyEvent.GetCharacter() == 'R' || InKeyEvent.GetCharacter() == 'r';
			// Only Alt without Ctrl or Shift: Alt+Shift+R and Ctrl+Alt+R fall through, while Caps
			// Lock and Command are not checked, so Alt+R with them still counts, as the test's
			// cases expect.
			if (bIsR && InKeyEvent.IsAltDown() && !InKeyEvent.IsControlDown() && !InKeyEvent.IsShiftDown())
			{
				// Counting the claims lets the test tell the pre-processor's handling apart from
				// the level editor's command.
				++Handled;
				// Returning true marks the event handled; in the test's cases with the
				// pre-processor, ViewDetails stays at zero.
				return true;
			}
			return false;
		}
		// Reset to zero by the test before each case.
		int32 Handled = 0;
	};

	/** An editor module's wiring, as its start-up and shut-down make it. */
	class FTestEditorModule
	{
	public:
		// Order matters: the commands are registered before Get is used, and CommandList exists
		// before RegisterMenus runs, since the menu entries capture it.
		void Startup()
		{
			FZ9EditorCommands::Register();
			CommandList = MakeShared<FUICommandList>();
			// CreateRaw binds this object without owning it, so each binding must be removed
			// before the object goes, which is what Shutdown does.
			CommandList->MapAction(FZ9EditorCommands::Get().OpenPluginWindow, FExecuteAction::CreateRaw(this, &FTestEditorModule::OpenCatalogTab));
			CommandList->MapAction(FZ9EditorCommands::Get().ViewDetails, FExecuteAction::CreateRaw(this, &FTestEditorModule::ViewDetails));
			// Loads the level editor module if it is not loaded yet, and asserts if it cannot be
			// loaded.
			FLevelEditorModule& LevelEditor = FModuleManager::LoadModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
			// Only ViewDetails goes into the global list, so a focused level editor runs it on
			// Alt+R; the second test expects DetailsShown to be 1 in that case.
			LevelEditor.GetGlobalLevelEditorActions()->MapAction(FZ9EditorCommands::Get().ViewDetails, FExecuteAction::CreateRaw(this, &FTestEditorModule::ViewDetails));
			// Runs RegisterMenus at once when the engine runs with Slate, otherwise after
			// OnPostEngineInit; SetUp clears GIsRunning first so that it is deferred.
			UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateRaw(this, &FTestEditorModule::RegisterMenus));
			// The hidden menu type keeps the spawner out of the tab manager's spawner menu, so the
			// tab opens only from this module's entry and combo button.
			FGlobalTabmanager::Get()
				->RegisterNomadTabSpawner(CatalogTabId, FOnSpawnTab::CreateRaw(this, &FTestEditorModule::SpawnCatalogTab))
				.SetDisplayName(LOCTEXT("Title", "Z9 Catalog"))
				.SetMenuType(ETabSpawnerMenuType::Hidden);
		}

		void Shutdown()
		{
			// Withdraws a start-up callback that has not run yet, and removes every menu entry
			// added under this object as owner.
			UToolMenus::UnRegisterStartupCallback(this);
			UToolMenus::UnregisterOwner(this);
			// The global list outlives this object: its binding goes before the object does.
			FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")).GetGlobalLevelEditorActions()->UnmapAction(FZ9EditorCommands::Get().ViewDetails);
			// Comes after the UnmapAction above, which still needs Get to name the command.
			FZ9EditorCommands::Unregister();
			// After this, TryInvokeTab for the id spawns nothing; the first test checks that.
			FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(CatalogTabId);
		}

		void RegisterMenus()
		{
			// Entries added while this scope lives are owned by this object, which lets
			// UnregisterOwner(this) in Shutdown remove them.
			FToolMenuOwnerScoped OwnerScoped(this);
			UToolMenu* Menu = UToolMenus::Get()->ExtendMenu(TEXT("LevelEditor.MainMenu.Window"));
			// The entry carries its own command list, so executing it reaches OpenCatalogTab even
			// when the menu's context has no lists.
			Menu->FindOrAddSection(TEXT("WindowLayout")).AddMenuEntryWithCommandList(FZ9EditorCommands::Get().OpenPluginWindow, CommandList);
			UToolMenu* ToolBar = UToolMenus::Get()->ExtendMenu(TEXT("LevelEditor.LevelEditorToolBar.AssetsToolBar"));
			FToolMenuSection& Section = ToolBar->AddSection(TEXT("Z9VELTA"), LOCTEXT("Section", "Z9VELTA"));
			// The button runs OpenCatalogTab through its own FUIAction; its menu content is the
			// null widget.
			FToolMenuEntry& Combo = Section.AddEntry(FToolMenuEntry::InitComboButton(TEXT("Z9VELTACombo"),
				FUIAction(FExecuteAction::CreateRaw(this, &FTestEditorModule::OpenCatalogTab)), FOnGetContent::CreateLambda([]() { return SNullWidget::NullWidget; }),
				LOCTEXT("Combo", "Z9VELTA")));
			Combo.SetCommandList(CommandList);
		}

		// When the tab is already open it is not spawned again: in each round the entry and the
		// combo both ask, yet CatalogSpawns rises by one.
		void OpenCatalogTab() { FGlobalTabmanager::Get()->TryInvokeTab(FTabId(CatalogTabId)); }
		void ViewDetails() { ++DetailsShown; }

		// Keeps only a weak pointer to the tab, so once the tab is closed and released the test
		// sees CatalogTab go invalid.
		TSharedRef<SDockTab> SpawnCatalogTab(const FSpawnTabArgs& Args)
		{
			++CatalogSpawns;
			TSharedRef<SDockTab> Tab = SNew(SDockTab).TabRole(ETabRole::NomadTab)[SNew(STextBlock).Text(LOCTEXT("Content", "Catalog"))];
			CatalogTab = Tab;
			return Tab;
		}

		TSharedPtr<FUICommandList> CommandList;
		TWeakPtr<SDockTab> CatalogTab;
		int32 CatalogSpawns = 0;
		int32 DetailsShown = 0;
	};

	class LevelEditorTest : public ::testing::Test
	{
	protected:
		// Slate must exist before the module registers tab spawners; GIsRunning is false during
		// Startup so the menu callback is deferred, and the broadcast then runs it.
		virtual void SetUp() override
		{
			FSlateApplication::Create();
			GIsRunning = false;
			Module.Startup();
			// The engine finishes starting: deferred menu registrations run.
			FCoreDelegates::OnPostEngineInit.Broadcast();
			GIsRunning = true;
		}

		// The module is shut down while the level editor module it unmaps from is still loaded,
		// and Slate goes last.
		virtual void TearDown() override
		{
			Module.Shutdown();
			GIsRunning = false;
			FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")).CloseLevelEditor();
			FSlateApplication::Shutdown();
		}

		// Returns null when the widget is not a multi-box, such as the null widget for an unknown
		// menu; the cast happens only after that type check.
		static TSharedPtr<const FMultiBox> GenerateBox(const TCHAR* MenuName)
		{
			TSharedRef<SWidget> Widget = UToolMenus::Get()->GenerateWidget(MenuName, FToolMenuContext());
			return Widget->GetType() == TEXT("SMultiBoxWidget") ? static_cast<const SMultiBoxWidget*>(&Widget.Get())->GetMultiBox() : nullptr;
		}

		FTestEditorModule Module;
	};

	// FModifierKeysState takes left and right Shift, Ctrl, Alt and Command, then Caps Lock; only
	// the left keys are set here.
	FModifierKeysState Modifiers(bool bAlt, bool bCtrl, bool bShift, bool bCmd = false, bool bCapsLock = false)
	{
		return FModifierKeysState(bShift, false, bCtrl, false, bAlt, false, bCmd, false, bCapsLock);
	}
}

TEST_F(LevelEditorTest, MenuEntriesAndTheComboButtonOpenOneTabThatCanBeReopened)
{
	TSharedPtr<const FMultiBox> Window = GenerateBox(TEXT("LevelEditor.MainMenu.Window"));
	ASSERT_TRUE(Window.IsValid());
	// Looked up by the command's name, not by the label "Z9 Catalog".
	TSharedPtr<const FMultiBlock> Entry = Window->FindBlockFromNameAndType(TEXT("OpenPluginWindow"), EMultiBlockType::MenuEntry);
	ASSERT_TRUE(Entry.IsValid());
	EXPECT_EQ(Entry->GetLabel().ToString(), TEXT("Z9 Catalog"));
	TSharedPtr<const FMultiBox> ToolBar = GenerateBox(TEXT("LevelEditor.LevelEditorToolBar.AssetsToolBar"));
	ASSERT_TRUE(ToolBar.IsValid());
	TSharedPtr<const FMultiBlock> Combo = ToolBar->FindBlockFromNameAndType(TEXT("Z9VELTACombo"), EMultiBlockType::ToolBarComboButton);
	ASSERT_TRUE(Combo.IsValid());

	// The hidden spawner is not listed in the tab manager's menu.
	FMenuBuilder TabMenu(true, nullptr);
	FGlobalTabmanager::Get()->PopulateTabSpawnerMenu(TabMenu);
	EXPECT_FALSE(TabMenu.GetMultiBox()->FindBlockByLabel(TEXT("Z9 Catalog")).IsValid());

	// Three rounds show the tab can be reopened after each close, with exactly one spawn per
	// round.
	for (int32 Round = 1; Round <= 3; ++Round)
	{
		SCOPED_TRACE(Round);
		EXPECT_TRUE(Entry->Execute());
		EXPECT_TRUE(Combo->Execute());
		EXPECT_EQ(Module.CatalogSpawns, Round);
		ASSERT_TRUE(Module.CatalogTab.IsValid());
		// Closing releases the tab, so the weak pointer is invalid right after.
		EXPECT_TRUE(Module.CatalogTab.Pin()->RequestCloseTab());
		EXPECT_FALSE(Module.CatalogTab.IsValid());
	}

	// After the module's shut-down its entries are gone and the tab can no longer be spawned.
	Module.Shutdown();
	// EMultiBlockType::None matches a block of any type.
	EXPECT_FALSE(GenerateBox(TEXT("LevelEditor.MainMenu.Window"))->FindBlockFromNameAndType(TEXT("OpenPluginWindow"), EMultiBlockType::None).IsValid());
	EXPECT_FALSE(GenerateBox(TEXT("LevelEditor.LevelEditorToolBar.AssetsToolBar"))->FindBlockFromNameAndType(TEXT("Z9VELTACombo"), EMultiBlockType::None).IsValid());
	EXPECT_FALSE(FGlobalTabmanager::Get()->TryInvokeTab(FTabId(CatalogTabId)).IsValid());
	// Starts the module again so TearDown's Shutdown undoes a full start-up.
	Module.Startup();
}

TEST_F(LevelEditorTest, AltRGoesThroughThePreProcessorsThenTheFocusedLevelEditor)
{
	FSlateApplication& App = FSlateApplication::Get();
	FLevelEditorModule& LevelEditor = FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
	TSharedRef<ILevelEditor> Editor = LevelEditor.SummonLevelEditor();
	// Summoning again returns the same level editor instance.
	EXPECT_EQ(LevelEditor.SummonLevelEditor(), Editor);
	EXPECT_EQ(LevelEditor.GetLevelEditorInstance().Pin(), Editor);
	// The mapping Startup made in the global list shows up in the instance's action list.
	EXPECT_TRUE(Editor->GetLevelEditorActions()->IsActionMapped(FZ9EditorCommands::Get().ViewDetails));
	TSharedPtr<FAltRProcessor> Processor = MakeShared<FAltRProcessor>();

	struct FCase
	{
		const char* Name;
		bool bProcessor;
		bool bFocusLevelEditor;
		FModifierKeysState Modifiers;
		bool bExpectHandled;
		int32 ExpectProcessor;
		int32 ExpectCommand;
	};
	// Each case sets whether the pre-processor is registered and the level editor focused, the
	// modifiers, then the expected result of the key press and the two counts.
	const FCase Cases[] = {
		{"Alt+R, pre-processor registered", true, true, Modifiers(true, false, false), true, 1, 0},
		{"Alt+R with Caps Lock and Command, pre-processor registered", true, true, Modifiers(true, false, false, true, true), true, 1, 0},
		{"Alt+Shift+R, pre-processor registered", true, true, Modifiers(true, false, true), false, 0, 0},
		{"Ctrl+Alt+R, pre-processor registered", true, true, Modifiers(true, true, false), false, 0, 0},
		{"Alt+R, no pre-processor, level editor focused", false, true, Modifiers(true, false, false), true, 0, 1},
		{"Alt+R, no pre-processor, nothing focused", false, false, Modifiers(true, false, false), false, 0, 0},
		{"R alone, no pre-processor, level editor focused", false, true, Modifiers(false, false, false), false, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Counters are reset per case so each expectation counts only this case's key press.
		Processor->Handled = 0;
		Module.DetailsShown = 0;
		if (Case.bProcessor)
		{
			App.RegisterInputPreProcessor(Processor);
		}
		else
		{
			App.UnregisterInputPreProcessor(Processor);
		}
		if (Case.bFocusLevelEditor)
		{
			App.SetKeyboardFocus(Editor);
		}
		else
		{
			App.ClearKeyboardFocus();
		}
		// SimulateKeyPress returns whether some handler reported the event handled.
		EXPECT_EQ(App.SimulateKeyPress(EKeys::R, Case.Modifiers), Case.bExpectHandled);
		EXPECT_EQ(Processor->Handled, Case.ExpectProcessor);
		EXPECT_EQ(Module.DetailsShown, Case.ExpectCommand);
	}
	// Leaves no pre-processor registered for TearDown.
	App.UnregisterInputPreProcessor(Processor);
}

TEST_F(LevelEditorTest, TheLevelEditorRegistersItsMenusAndSections)
{
	UToolMenus* ToolMenus = UToolMenus::Get();
	for (const TCHAR* Name : {TEXT("LevelEditor.MainMenu"), TEXT("LevelEditor.MainMenu.Window"), TEXT("LevelEditor.LevelEditorToolBar.AssetsToolBar")})
	{
		EXPECT_TRUE(ToolMenus->IsMenuRegistered(Name)) << ToUtf8(FString(Name));
	}
	UToolMenu* Window = ToolMenus->FindMenu(TEXT("LevelEditor.MainMenu.Window"));
	ASSERT_NE(Window, nullptr);
	const FToolMenuSection* Layout = Window->FindSection(TEXT("WindowLayout"));
	ASSERT_NE(Layout, nullptr);
	// The label "Layout" comes from the level editor's registration; this module's
	// FindOrAddSection gives none.
	EXPECT_EQ(Layout->Label.Get().ToString(), TEXT("Layout"));
	// The assets toolbar is a slim horizontal toolbar.
	EXPECT_EQ(ToolMenus->FindMenu(TEXT("LevelEditor.LevelEditorToolBar.AssetsToolBar"))->GetMenuType(), EMultiBoxType::SlimHorizontalToolBar);
}

#undef LOCTEXT_NAMESPACE
