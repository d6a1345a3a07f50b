// Tool menus: registering and extending menus, sections and entries in order, owners, generated widgets whose
// entries and combo buttons run, and start-up callbacks.
#include "CoreMinimal.h"
#include "CoreGlobals.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/Commands.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Logging/LogCapture.h"
#include "Misc/CoreDelegates.h"
#include "Styling/AppStyle.h"
#include "ToolMenus.h"
#include "Internationalization/Internationalization.h"

#include <gtest/gtest.h>

#define LOCTEXT_NAMESPACE "Z9ToolMenusTest"

namespace
{
	class FZ9MenuCommands : public TCommands<FZ9MenuCommands>
	{
	public:
		FZ9MenuCommands() : TCommands<FZ9MenuCommands>(TEXT("Z9MenuCommands"), FText::FromString(TEXT("Z9 Menus")), NAME_None, TEXT("Z9MenuStyle")) {}

		virtual void RegisterCommands() override
		{
			// The block name is the member name "OpenWindow", as the lookups below expect.
			UI_COMMAND(OpenWindow, "Z9 Catalog", "Browse the catalog", EUserInterfaceActionType::Button, FInputChord());
		}

		// Filled by Register when RegisterCommands runs.
		TSharedPtr<FUICommandInfo> OpenWindow;
	};

	/** The labels of a generated multi-box's blocks, in order, with headings marked. */
	TArray<FString> BlockLabels(const TSharedRef<SWidget>& Widget)
	{
		TArray<FString> Labels;
		// Unlike BoxOf, this casts without checking the widget's type, so callers must pass a
		// multi-box widget.
		const SMultiBoxWidget* Box = static_cast<const SMultiBoxWidget*>(&Widget.Get());
		for (const TSharedRef<const FMultiBlock>& Block : Box->GetMultiBox()->GetBlocks())
		{
			// Headings get a "# " prefix, so expected lists show where sections begin, for example
			// "# Recent".
			Labels.Add(Block->GetType() == EMultiBlockType::Heading ? TEXT("# ") + Block->GetLabel().ToString() : Block->GetLabel().ToString());
		}
		return Labels;
	}

	// Null for any other widget type, such as the null widget GenerateWidget gives for an unknown
	// menu.
	TSharedPtr<const FMultiBox> BoxOf(const TSharedRef<SWidget>& Widget)
	{
		return Widget->GetType() == TEXT("SMultiBoxWidget") ? static_cast<const SMultiBoxWidget*>(&Widget.Get())->GetMultiBox() : nullptr;
	}

	class ToolMenusTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			FSlateApplication::Create();
			// Commands are registered per test and unregistered in TearDown, so each test starts
			// with a fresh set.
			FZ9MenuCommands::Register();
		}
		virtual void TearDown() override
		{
			// Each test registers one of these menus; removing all of them keeps menus from
			// carrying over into the next test.
			for (const TCHAR* Name : {TEXT("Z9Test.Window"), TEXT("Z9Test.Parent"), TEXT("Z9Test.ToolBar"), TEXT("Z9Test.Order")})
			{
				UToolMenus::Get()->RemoveMenu(Name);
			}
			FZ9MenuCommands::Unregister();
			FSlateApplication::Shutdown();
		}

		// Only the addresses of these fields are used, as menu owners; their values never matter.
		int32 OwnerA = 0;
		int32 OwnerB = 0;
	};
}

TEST_F(ToolMenusTest, ExtensionsMadeBeforeRegistrationAreKeptAndMergedWithTheParent)
{
	int32 Opens = 0;
	int32 Outliners = 0;
	TSharedRef<FUICommandList> CommandList = MakeShared<FUICommandList>();
	CommandList->MapAction(FZ9MenuCommands::Get().OpenWindow, FExecuteAction::CreateLambda([&Opens]() { ++Opens; }));
	{
		// The extension is made under OwnerA before either menu is registered.
		FToolMenuOwnerScoped Scope(&OwnerA);
		UToolMenu* Menu = UToolMenus::Get()->ExtendMenu(TEXT("Z9Test.Window"));
		// Extending a name not yet registered gives a menu object that is not registered but keeps
		// what is added to it.
		EXPECT_FALSE(Menu->IsRegistered());
		FToolMenuSection& Section = Menu->FindOrAddSection(TEXT("WindowLayout"));
		Section.AddMenuEntryWithCommandList(FZ9MenuCommands::Get().OpenWindow, CommandList);
		Section.AddMenuEntry(TEXT("Z9Outliner"), LOCTEXT("Outliner", "Z9 Outliner"), LOCTEXT("OutlinerTip", "Open the outliner"),
			FSlateIcon(TEXT("Z9MenuStyle"), TEXT("Z9.OutlinerIcon"), TEXT("Z9.OutlinerIcon.Large")),
			FUIAction(FExecuteAction::CreateLambda([&Outliners]() { ++Outliners; })));
	}
	UToolMenu* Parent = UToolMenus::Get()->RegisterMenu(TEXT("Z9Test.Parent"));
	Parent->AddSection(TEXT("Recent"), LOCTEXT("Recent", "Recent")).AddMenuEntry(TEXT("Reopen"), LOCTEXT("Reopen", "Reopen"), FText(), FSlateIcon(), FUIAction());
	Parent->AddSection(TEXT("WindowLayout"), LOCTEXT("Layout", "Layout"));
	// The child registers with a parent; the generated widget lists the parent's sections first,
	// and the extension's WindowLayout entries land in the parent's section of the same name.
	UToolMenu* Menu = UToolMenus::Get()->RegisterMenu(TEXT("Z9Test.Window"), TEXT("Z9Test.Parent"));
	EXPECT_TRUE(Menu->IsRegistered());
	// After registration ExtendMenu returns the same object.
	EXPECT_EQ(UToolMenus::Get()->ExtendMenu(TEXT("Z9Test.Window")), Menu);

	const TSharedRef<SWidget> Widget = UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.Window"), FToolMenuContext());
	// Trace: the parent's "Recent" heading and "Reopen", then the parent's WindowLayout label
	// "Layout", then the extension's entries in the order they were added.
	EXPECT_EQ(BlockLabels(Widget), (TArray<FString>{TEXT("# Recent"), TEXT("Reopen"), TEXT("# Layout"), TEXT("Z9 Catalog"), TEXT("Z9 Outliner")}));

	TSharedPtr<const FMultiBox> Box = BoxOf(Widget);
	TSharedPtr<const FMultiBlock> Catalog = Box->FindBlockFromNameAndType(TEXT("Z9 Catalog"), EMultiBlockType::MenuEntry);
	// Block names come from the command's name, so the label finds nothing.
	EXPECT_FALSE(Catalog.IsValid());
	Catalog = Box->FindBlockFromNameAndType(TEXT("OpenWindow"), EMultiBlockType::MenuEntry);
	ASSERT_TRUE(Catalog.IsValid());
	// A command entry shows the command's texts and icon and runs through its command list.
	EXPECT_EQ(Catalog->GetToolTip().ToString(), TEXT("Browse the catalog"));
	// The icon's style name is the command context name and the command name, joined by a dot.
	EXPECT_EQ(Catalog->GetIcon().GetStyleName(), FName(TEXT("Z9MenuCommands.OpenWindow")));
	EXPECT_TRUE(Catalog->Execute());
	TSharedPtr<const FMultiBlock> Outliner = Box->FindBlockFromNameAndType(TEXT("Z9Outliner"), EMultiBlockType::MenuEntry);
	ASSERT_TRUE(Outliner.IsValid());
	EXPECT_EQ(Outliner->GetToolTip().ToString(), TEXT("Open the outliner"));
	// The third FSlateIcon argument is the small style name, so that is what GetSmallStyleName
	// returns.
	EXPECT_EQ(Outliner->GetIcon().GetSmallStyleName(), FName(TEXT("Z9.OutlinerIcon.Large")));
	EXPECT_TRUE(Outliner->Execute());
	// Each action ran exactly once, from its own Execute call.
	EXPECT_EQ(Opens, 1);
	EXPECT_EQ(Outliners, 1);
	// An unknown menu generates the null widget.
	EXPECT_EQ(UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.Unknown"), FToolMenuContext()), SNullWidget::NullWidget);
}

TEST_F(ToolMenusTest, CommandEntriesWithoutTheirOwnListUseTheContextsLists)
{
	int32 Runs = 0;
	TSharedRef<FUICommandList> ContextList = MakeShared<FUICommandList>();
	ContextList->MapAction(FZ9MenuCommands::Get().OpenWindow, FExecuteAction::CreateLambda([&Runs]() { ++Runs; }));
	// This command entry is added without a command list of its own.
	UToolMenus::Get()->RegisterMenu(TEXT("Z9Test.Window"))->FindOrAddSection(TEXT("Main")).AddMenuEntry(FZ9MenuCommands::Get().OpenWindow);

	TSharedPtr<const FMultiBox> Without = BoxOf(UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.Window"), FToolMenuContext()));
	// With no list on the entry or in the context, the block cannot run and Execute returns false.
	EXPECT_FALSE(Without->FindBlockFromNameAndType(TEXT("OpenWindow"), EMultiBlockType::None)->Execute());
	FToolMenuContext Context;
	// The first context list has no mapping for the command; the second does, so the search goes
	// past lists that lack it.
	Context.AppendCommandList(MakeShared<FUICommandList>());
	Context.AppendCommandList(ContextList);
	TSharedPtr<const FMultiBox> With = BoxOf(UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.Window"), Context));
	EXPECT_TRUE(With->FindBlockFromNameAndType(TEXT("OpenWindow"), EMultiBlockType::None)->Execute());
	EXPECT_EQ(Runs, 1);
}

TEST_F(ToolMenusTest, ComboButtonsRunTheirActionAndOpenTheirMenu)
{
	int32 ButtonRuns = 0;
	int32 ItemRuns = 0;
	int32 MenuBuilds = 0;
	TSharedRef<FUICommandList> CommandList = MakeShared<FUICommandList>();
	{
		FToolMenuOwnerScoped Scope(&OwnerA);
		UToolMenu* ToolBar = UToolMenus::Get()->RegisterMenu(TEXT("Z9Test.ToolBar"), NAME_None, EMultiBoxType::SlimHorizontalToolBar);
		FToolMenuSection& Section = ToolBar->AddSection(TEXT("Z9VELTA"), LOCTEXT("Section", "Z9VELTA"));
		// InitComboButton takes the entry name, the button's action, the menu content generator,
		// label, tool tip, icon, and a flag that must stay false for bSimpleComboBox to stay
		// false.
		FToolMenuEntry Combo = FToolMenuEntry::InitComboButton(TEXT("Z9VELTACombo"), FUIAction(FExecuteAction::CreateLambda([&ButtonRuns]() { ++ButtonRuns; })),
			FOnGetContent::CreateLambda([&MenuBuilds, &ItemRuns]() {
				++MenuBuilds;
				FMenuBuilder Builder(true, nullptr, nullptr, false, &FAppStyle::Get());
				Builder.AddMenuEntry(LOCTEXT("Item", "Z9 Catalog"), LOCTEXT("ItemTip", "Browse"), FSlateIcon(),
					FUIAction(FExecuteAction::CreateLambda([&ItemRuns]() { ++ItemRuns; })));
				return Builder.MakeWidget();
			}),
			LOCTEXT("Label", "Z9VELTA"), LOCTEXT("Tip", "Z9VELTA panels and tools"), FSlateIcon(), false);
		EXPECT_FALSE(Combo.Icon.Get().IsSet());
		// AddEntry stores its own entry; later changes go through Added, so Combo keeps no icon
		// while the stored entry gets one.
		FToolMenuEntry& Added = Section.AddEntry(Combo);
		Added.Icon = FSlateIcon(TEXT("Z9MenuStyle"), TEXT("Z9.WindowIcon"));
		Added.SetCommandList(CommandList);
	}
	// Read back from the menu to check what the section holds: type, owner from the scope, and the
	// command list set on Added.
	const FToolMenuEntry* Stored = UToolMenus::Get()->FindMenu(TEXT("Z9Test.ToolBar"))->FindSection(TEXT("Z9VELTA"))->FindEntry(TEXT("Z9VELTACombo"));
	ASSERT_NE(Stored, nullptr);
	EXPECT_EQ(Stored->Type, EMultiBlockType::ToolBarComboButton);
	EXPECT_EQ(Stored->Owner, FToolMenuOwner(&OwnerA));
	EXPECT_EQ(Stored->GetCommandList(), CommandList);
	EXPECT_FALSE(Stored->ToolBarData.bSimpleComboBox);

	TSharedPtr<const FMultiBox> Box = BoxOf(UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.ToolBar"), FToolMenuContext()));
	ASSERT_TRUE(Box.IsValid());
	EXPECT_EQ(Box->GetType(), EMultiBoxType::SlimHorizontalToolBar);
	TSharedPtr<const FMultiBlock> Block = Box->FindBlockFromNameAndType(TEXT("Z9VELTACombo"), EMultiBlockType::ToolBarComboButton);
	ASSERT_TRUE(Block.IsValid());
	EXPECT_EQ(Block->GetLabel().ToString(), TEXT("Z9VELTA"));
	EXPECT_EQ(Block->GetToolTip().ToString(), TEXT("Z9VELTA panels and tools"));
	EXPECT_EQ(Block->GetIcon().GetStyleName(), FName(TEXT("Z9.WindowIcon")));
	// Execute runs the button's action, not the menu generator, so only ButtonRuns changes.
	EXPECT_TRUE(Block->Execute());
	EXPECT_EQ(ButtonRuns, 1);

	// The menu is built each time it opens.
	ASSERT_TRUE(Block->GetMenuContentGenerator().IsBound());
	// The generator is called on every opening: MenuBuilds is 1 after the first and 2 after the
	// second.
	for (int32 Opening = 1; Opening <= 2; ++Opening)
	{
		TSharedPtr<const FMultiBox> Menu = BoxOf(Block->GetMenuContentGenerator().Execute());
		ASSERT_TRUE(Menu.IsValid());
		EXPECT_EQ(MenuBuilds, Opening);
		// The builder in the generator was made with close-after-selection set.
		EXPECT_TRUE(Menu->ShouldCloseWindowAfterMenuSelection());
		EXPECT_TRUE(Menu->FindBlockByLabel(TEXT("Z9 Catalog"))->Execute());
	}
	EXPECT_EQ(ItemRuns, 2);
}

TEST_F(ToolMenusTest, SubMenusMadeByLegacyAndToolMenuDelegates)
{
	UToolMenu* Menu = UToolMenus::Get()->RegisterMenu(TEXT("Z9Test.Window"));
	FToolMenuSection& Section = Menu->FindOrAddSection(TEXT("Main"));
	// A legacy delegate fills an FMenuBuilder directly, so its submenu has no heading.
	Section.AddSubMenu(TEXT("Legacy"), LOCTEXT("Legacy", "Legacy"), FText(), FNewMenuDelegate::CreateLambda([](FMenuBuilder& Builder) {
		Builder.AddMenuEntry(LOCTEXT("FromLegacy", "From legacy"), FText(), FSlateIcon(), FUIAction());
	}));
	// A tool-menu delegate fills a UToolMenu; its labelled section gives the "# Inner" heading.
	Section.AddSubMenu(TEXT("Tool"), LOCTEXT("Tool", "Tool"), FText(), FNewToolMenuDelegate::CreateLambda([](UToolMenu* SubMenu) {
		SubMenu->AddSection(TEXT("Inner"), LOCTEXT("Inner", "Inner")).AddMenuEntry(TEXT("Deep"), LOCTEXT("Deep", "From tool menu"), FText(), FSlateIcon(), FUIAction());
	}));
	TSharedPtr<const FMultiBox> Box = BoxOf(UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.Window"), FToolMenuContext()));
	struct FCase
	{
		const char* Name;
		TArray<FString> Expected;
	};
	const FCase Cases[] = {
		{"Legacy", {TEXT("From legacy")}},
		{"Tool", {TEXT("# Inner"), TEXT("From tool menu")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Sub-menu blocks are menu entries found by the names given to AddSubMenu.
		TSharedPtr<const FMultiBlock> Block = Box->FindBlockFromNameAndType(FName(Case.Name), EMultiBlockType::MenuEntry);
		ASSERT_TRUE(Block.IsValid());
		ASSERT_TRUE(Block->GetMenuContentGenerator().IsBound());
		EXPECT_EQ(BlockLabels(Block->GetMenuContentGenerator().Execute()), Case.Expected);
	}
}

TEST_F(ToolMenusTest, InsertPositionsOrderSectionsAndEntries)
{
	UToolMenu* Menu = UToolMenus::Get()->RegisterMenu(TEXT("Z9Test.Order"));
	// Builds an entry with the name as its label and the given insert position, then adds it.
	auto Add = [](FToolMenuSection& Section, const TCHAR* Name, FToolMenuInsert Position) {
		FToolMenuEntry Entry = FToolMenuEntry::InitMenuEntry(Name, FText::FromString(Name), FText(), FSlateIcon(), FUIAction());
		Entry.InsertPosition = Position;
		Section.AddEntry(Entry);
	};
	FToolMenuSection& Section = Menu->AddSection(TEXT("S"));
	// An entry with a default insert position is appended to the end.
	Add(Section, TEXT("B"), FToolMenuInsert());
	Add(Section, TEXT("D"), FToolMenuInsert());
	Add(Section, TEXT("C"), FToolMenuInsert(TEXT("D"), EToolMenuInsertType::Before));
	// Entries added as First keep their order among themselves: A2, added after A1, still follows
	// it.
	Add(Section, TEXT("A1"), FToolMenuInsert(NAME_None, EToolMenuInsertType::First));
	Add(Section, TEXT("A2"), FToolMenuInsert(NAME_None, EToolMenuInsertType::First));
	Add(Section, TEXT("E"), FToolMenuInsert(TEXT("D"), EToolMenuInsertType::After));
	// An anchor that does not exist puts Z after all other entries.
	Add(Section, TEXT("Z"), FToolMenuInsert(TEXT("Missing"), EToolMenuInsertType::Before));
	Menu->AddSection(TEXT("Last"), FText::FromString(TEXT("Last"))).AddMenuEntry(TEXT("L"), FText::FromString(TEXT("L")), FText(), FSlateIcon(), FUIAction());
	// Inserted before S, so First is listed ahead of the section added before it.
	Menu->AddSection(TEXT("First"), FText::FromString(TEXT("First")), FToolMenuInsert(TEXT("S"), EToolMenuInsertType::Before))
		.AddMenuEntry(TEXT("F"), FText::FromString(TEXT("F")), FText(), FSlateIcon(), FUIAction());
	// A section without entries produces no heading.
	Menu->AddSection(TEXT("Empty"), FText::FromString(TEXT("Empty")));
	// Trace: B, D gives [B, D]; C before D gives [B, C, D]; A1 and A2 as First give [A1, A2, B, C,
	// D]; E after D, then Z at the end. S has no label, so no heading.
	EXPECT_EQ(BlockLabels(UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.Order"), FToolMenuContext())),
		(TArray<FString>{TEXT("# First"), TEXT("F"), TEXT("A1"), TEXT("A2"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("E"), TEXT("Z"), TEXT("# Last"), TEXT("L")}));
	// Adding sections moved the first one: find it again.
	FToolMenuSection* Found = Menu->FindSection(TEXT("S"));
	ASSERT_NE(Found, nullptr);
	// RemoveEntry returns how many entries it removed.
	EXPECT_EQ(Found->RemoveEntry(TEXT("Z")), 1);
	EXPECT_EQ(Found->FindEntry(TEXT("Z")), nullptr);
}

TEST_F(ToolMenusTest, UnregisteringAnOwnerRemovesOnlyWhatItAdded)
{
	UToolMenu* Menu = nullptr;
	{
		FToolMenuOwnerScoped Scope(&OwnerB);
		Menu = UToolMenus::Get()->RegisterMenu(TEXT("Z9Test.Window"));
		// OwnerB registers the menu, the Shared section and its entry.
		Menu->AddSection(TEXT("Shared"), FText::FromString(TEXT("Shared"))).AddMenuEntry(TEXT("FromB"), FText::FromString(TEXT("From B")), FText(), FSlateIcon(), FUIAction());
	}
	{
		FToolMenuOwnerScoped Scope(&OwnerA);
		EXPECT_EQ(UToolMenus::Get()->CurrentOwner(), FToolMenuOwner(&OwnerA));
		// OwnerA adds to a section OwnerB made.
		Menu->FindOrAddSection(TEXT("Shared")).AddMenuEntry(TEXT("FromA"), FText::FromString(TEXT("From A")), FText(), FSlateIcon(), FUIAction());
		Menu->AddSection(TEXT("OwnSection"), FText::FromString(TEXT("Own"))).AddMenuEntry(TEXT("AlsoA"), FText::FromString(TEXT("Also A")), FText(), FSlateIcon(), FUIAction());
		{
			// A name can be an owner; the inner scope ends before the outer one, restoring OwnerA
			// as the current owner.
			FToolMenuOwnerScoped Inner(TEXT("NamedOwner"));
			Menu->FindOrAddSection(TEXT("OwnSection")).AddMenuEntry(TEXT("Named"), FText::FromString(TEXT("Named")), FText(), FSlateIcon(), FUIAction());
		}
		EXPECT_EQ(UToolMenus::Get()->CurrentOwner(), FToolMenuOwner(&OwnerA));
	}
	// Once all scopes end, no owner is set.
	EXPECT_FALSE(UToolMenus::Get()->CurrentOwner().IsSet());
	EXPECT_EQ(BlockLabels(UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.Window"), FToolMenuContext())),
		(TArray<FString>{TEXT("# Shared"), TEXT("From B"), TEXT("From A"), TEXT("# Own"), TEXT("Also A"), TEXT("Named")}));

	// Removes "From A" and "Also A"; the Own section and its heading remain because the named
	// owner's entry is still in it.
	UToolMenus::UnregisterOwner(&OwnerA);
	EXPECT_EQ(BlockLabels(UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.Window"), FToolMenuContext())),
		(TArray<FString>{TEXT("# Shared"), TEXT("From B"), TEXT("# Own"), TEXT("Named")}));
	// With its last entry gone the Own section is empty and shows no heading.
	UToolMenus::Get()->UnregisterOwnerByName(TEXT("NamedOwner"));
	EXPECT_EQ(BlockLabels(UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.Window"), FToolMenuContext())), (TArray<FString>{TEXT("# Shared"), TEXT("From B")}));
	// Unregistering twice, or an owner that added nothing, changes nothing.
	UToolMenus::UnregisterOwner(&OwnerA);
	// An unset owner is passed too; the result below is unchanged.
	UToolMenus::UnregisterOwner(FToolMenuOwner());
	EXPECT_EQ(BlockLabels(UToolMenus::Get()->GenerateWidget(TEXT("Z9Test.Window"), FToolMenuContext())), (TArray<FString>{TEXT("# Shared"), TEXT("From B")}));
}

TEST(ToolMenuOwnerTest, OwnersCompareByPointerOrName)
{
	int32 A = 0;
	int32 B = 0;
	struct FCase
	{
		const char* Name;
		FToolMenuOwner Left;
		FToolMenuOwner Right;
		bool bEqual;
	};
	// Pointer owners compare by address, named owners by name, and a pointer owner never equals a
	// named one.
	const FCase Cases[] = {
		{"same pointer", FToolMenuOwner(&A), FToolMenuOwner(&A), true},
		{"other pointer", FToolMenuOwner(&A), FToolMenuOwner(&B), false},
		{"same name", FToolMenuOwner(TEXT("Owner")), FToolMenuOwner("Owner"), true},
		{"other name", FToolMenuOwner(TEXT("Owner")), FToolMenuOwner(TEXT("Other")), false},
		{"pointer and name", FToolMenuOwner(&A), FToolMenuOwner(TEXT("Owner")), false},
		{"unset", FToolMenuOwner(), FToolMenuOwner(static_cast<const void*>(nullptr)), true},
		{"unset and set", FToolMenuOwner(), FToolMenuOwner(&A), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Case.Left == Case.Right, Case.bEqual);
		EXPECT_EQ(Case.Left != Case.Right, !Case.bEqual);
	}
	EXPECT_FALSE(FToolMenuOwner().IsSet());
	EXPECT_EQ(FToolMenuOwner(TEXT("Owner")).TryGetName(), FName(TEXT("Owner")));
	// A pointer owner has no name to return.
	EXPECT_TRUE(FToolMenuOwner(&A).TryGetName().IsNone());
}

namespace
{
	/** Stands for a module that registers its menus from a start-up callback. */
	struct FMenuRegistrant
	{
		void RegisterMenus() { ++Runs; }
		int32 Runs = 0;
	};

	class StartupCallbackTest : public ::testing::Test
	{
	protected:
		virtual void TearDown() override
		{
			// Cases leave GIsRunning set and Slate created; both are reset for the tests that
			// follow.
			GIsRunning = false;
			FSlateApplication::Shutdown();
		}
	};
}

TEST_F(StartupCallbackTest, CallbacksRunAtOnceWhenTheEngineRunsWithSlateOtherwiseAfterPostInit)
{
	struct FCase
	{
		const char* Name;
		bool bSlate;
		bool bRunning;
		bool bUnregisterBeforeInit;
		int32 RunsAtOnce;
		int32 RunsAfterInit;
	};
	// Each case sets whether Slate exists and the engine runs, whether the callback is withdrawn
	// before init, and the run counts expected before and after the broadcast.
	const FCase Cases[] = {
		{"engine running with Slate", true, true, false, 1, 1},
		{"engine starting with Slate", true, false, false, 0, 1},
		{"engine starting, callback withdrawn", true, false, true, 0, 0},
		{"no Slate application", false, false, false, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		if (Case.bSlate)
		{
			FSlateApplication::Create();
		}
		else
		{
			// The last case follows one that created Slate, so it shuts Slate down to run without
			// an application.
			FSlateApplication::Shutdown();
		}
		// The callback runs at once only when GIsRunning is true and Slate exists.
		GIsRunning = Case.bRunning;
		FMenuRegistrant Registrant;
		const FDelegateHandle Handle =
			UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateRaw(&Registrant, &FMenuRegistrant::RegisterMenus));
		EXPECT_EQ(Registrant.Runs, Case.RunsAtOnce);
		// A valid handle comes back only when the callback is deferred; a callback that ran at
		// once returns an invalid one.
		EXPECT_EQ(Handle.IsValid(), Case.RunsAtOnce == 0);
		if (Case.bUnregisterBeforeInit)
		{
			// Withdraws by the bound object's pointer, the same way FTestEditorModule::Shutdown
			// does.
			UToolMenus::UnRegisterStartupCallback(&Registrant);
		}
		FCoreDelegates::OnPostEngineInit.Broadcast();
		EXPECT_EQ(Registrant.Runs, Case.RunsAfterInit);
		// A deferred callback runs once only.
		FCoreDelegates::OnPostEngineInit.Broadcast();
		EXPECT_EQ(Registrant.Runs, Case.RunsAfterInit);
		// Reset so the next case starts with the engine not running.
		GIsRunning = false;
	}
}

TEST_F(StartupCallbackTest, ADeferredCallbackCanBeWithdrawnByHandle)
{
	FSlateApplication::Create();
	FMenuRegistrant Kept;
	FMenuRegistrant Withdrawn;
	UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateRaw(&Kept, &FMenuRegistrant::RegisterMenus));
	const FDelegateHandle Handle = UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateRaw(&Withdrawn, &FMenuRegistrant::RegisterMenus));
	// Withdrawing by handle removes only that callback; the one for Kept still runs once.
	UToolMenus::UnRegisterStartupCallback(Handle);
	FCoreDelegates::OnPostEngineInit.Broadcast();
	EXPECT_EQ(Kept.Runs, 1);
	EXPECT_EQ(Withdrawn.Runs, 0);
}

#undef LOCTEXT_NAMESPACE
