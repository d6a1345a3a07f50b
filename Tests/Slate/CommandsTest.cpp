// Commands and key input: TCommands with UI_COMMAND, command lists and chords, input pre-processors, focus routing
// and menu/tool bar builders.
#include "CoreMinimal.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/Commands.h"
#include "Internationalization/Internationalization.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Styling/AppStyle.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SCompoundWidget.h"

#include <gtest/gtest.h>

#define LOCTEXT_NAMESPACE "Z9CommandsTest"

namespace
{
	class FZ9TestCommands : public TCommands<FZ9TestCommands>
	{
	public:
		FZ9TestCommands()
			: TCommands<FZ9TestCommands>(TEXT("Z9TestCommands"), NSLOCTEXT("Contexts", "Z9TestCommands", "Z9 Test"), NAME_None, FAppStyle::GetAppStyleSetName())
		{
		}

		virtual void RegisterCommands() override
		{
			UI_COMMAND(OpenCatalog, "Open Catalog", "Opens the catalog page of the selected asset", EUserInterfaceActionType::Button, FInputChord(EModifierKey::Alt, EKeys::R));
			UI_COMMAND(SaveSchedule, "Save Schedule", "Saves the schedule", EUserInterfaceActionType::Button, FInputChord(EModifierKey::Control | EModifierKey::Shift, EKeys::S));
			UI_COMMAND(ShowPanel, "Show Panel", "Shows the panel", EUserInterfaceActionType::ToggleButton, FInputChord());
		}

		TSharedPtr<FUICommandInfo> OpenCatalog;
		TSharedPtr<FUICommandInfo> SaveSchedule;
		TSharedPtr<FUICommandInfo> ShowPanel;
	};

	/** A command set whose context another module (with its own copy of the template's statics) may have made. */
	class FZ9TestCommandsElsewhere : public TCommands<FZ9TestCommandsElsewhere>
	{
	public:
		FZ9TestCommandsElsewhere()
			: TCommands<FZ9TestCommandsElsewhere>(TEXT("Z9SharedCommands"), NSLOCTEXT("Contexts", "Z9SharedCommands", "Z9 Shared"), NAME_None, FAppStyle::GetAppStyleSetName())
		{
		}

		virtual void RegisterCommands() override { ++RegisterCalls; }

		static int32 RegisterCalls;
	};
	int32 FZ9TestCommandsElsewhere::RegisterCalls = 0;

	/** A command set without commands. */
	class FZ9EmptyCommands : public TCommands<FZ9EmptyCommands>
	{
	public:
		FZ9EmptyCommands() : TCommands<FZ9EmptyCommands>(TEXT("Z9EmptyCommands"), FText::FromString(TEXT("Empty")), NAME_None, FAppStyle::GetAppStyleSetName()) {}
		virtual void RegisterCommands() override {}
	};

	class CommandsTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override { FZ9TestCommands::Register(); }
		virtual void TearDown() override { FZ9TestCommands::Unregister(); }
	};

	FKeyEvent MakeKeyEvent(const FKey& Key, bool bAlt = false, bool bCtrl = false, bool bShift = false, bool bRepeat = false)
	{
		const FModifierKeysState Modifiers(bShift, false, bCtrl, false, bAlt, false, false, false, false);
		return FKeyEvent(Key, Modifiers, 0, bRepeat, 0, 0);
	}
}

TEST_F(CommandsTest, RegisteredCommandsCarryTheirTextsChordsAndIcons)
{
	ASSERT_TRUE(FZ9TestCommands::IsRegistered());
	const FZ9TestCommands& Commands = FZ9TestCommands::Get();
	ASSERT_TRUE(Commands.OpenCatalog.IsValid());
	EXPECT_EQ(Commands.OpenCatalog->GetCommandName(), FName(TEXT("OpenCatalog")));
	EXPECT_EQ(Commands.OpenCatalog->GetLabel().ToString(), TEXT("Open Catalog"));
	EXPECT_EQ(Commands.OpenCatalog->GetDescription().ToString(), TEXT("Opens the catalog page of the selected asset"));
	EXPECT_EQ(Commands.OpenCatalog->GetBindingContext(), FName(TEXT("Z9TestCommands")));
	EXPECT_EQ(Commands.OpenCatalog->GetInputText().ToString(), TEXT("Alt+R"));
	EXPECT_EQ(Commands.SaveSchedule->GetInputText().ToString(), TEXT("Ctrl+Shift+S"));
	EXPECT_TRUE(Commands.ShowPanel->GetInputText().IsEmpty());
	EXPECT_EQ(Commands.ShowPanel->GetUserInterfaceType(), EUserInterfaceActionType::ToggleButton);
	EXPECT_EQ(Commands.OpenCatalog->GetIcon().GetStyleSetName(), FName(TEXT("EditorStyle")));
	EXPECT_EQ(Commands.OpenCatalog->GetIcon().GetStyleName(), FName(TEXT("Z9TestCommands.OpenCatalog")));

	EXPECT_EQ(FInputBindingManager::Get().FindCommandInContext(TEXT("Z9TestCommands"), FInputChord(EModifierKey::Alt, EKeys::R), false), Commands.OpenCatalog);
	EXPECT_EQ(FInputBindingManager::Get().FindCommandInContext(TEXT("Z9TestCommands"), TEXT("SaveSchedule")), Commands.SaveSchedule);
	EXPECT_FALSE(FInputBindingManager::Get().FindCommandInContext(TEXT("Z9TestCommands"), FInputChord(EKeys::R), false).IsValid());

	FZ9TestCommands::Unregister();
	EXPECT_FALSE(FZ9TestCommands::IsRegistered());
	EXPECT_FALSE(FInputBindingManager::Get().GetContextByName(TEXT("Z9TestCommands")).IsValid());
}

TEST_F(CommandsTest, RegisteringAnnouncesNewSetsAndReusesAContextAlreadyKnown)
{
	TArray<FString> Announced;
	const FDelegateHandle Handle = FBindingContext::CommandsChanged.AddLambda([&Announced](const FBindingContext& Context) {
		Announced.Add(Context.GetContextName().ToString());
	});

	// Registering again, or registering the same context from elsewhere, makes no new commands.
	const FZ9TestCommands* Before = &FZ9TestCommands::Get();
	FZ9TestCommands::Register();
	EXPECT_EQ(&FZ9TestCommands::Get(), Before);
	EXPECT_TRUE(Announced.IsEmpty());
	TSharedRef<FZ9TestCommandsElsewhere> MadeElsewhere = MakeShared<FZ9TestCommandsElsewhere>();
	FInputBindingManager::Get().AddContext(MadeElsewhere);
	FZ9TestCommandsElsewhere::RegisterCalls = 0;
	FZ9TestCommandsElsewhere::Register();
	EXPECT_TRUE(FZ9TestCommandsElsewhere::IsRegistered());
	EXPECT_EQ(FZ9TestCommandsElsewhere::RegisterCalls, 0);
	EXPECT_EQ(&FZ9TestCommandsElsewhere::Get(), &MadeElsewhere.Get());
	EXPECT_TRUE(Announced.IsEmpty());

	// A set without commands is still a known context; unregistering it and announcing happen once.
	FZ9EmptyCommands::Unregister();
	EXPECT_TRUE(Announced.IsEmpty());
	FZ9EmptyCommands::Register();
	EXPECT_TRUE(FInputBindingManager::Get().GetContextByName(TEXT("Z9EmptyCommands")).IsValid());
	FZ9EmptyCommands::Unregister();
	FZ9EmptyCommands::Unregister();
	EXPECT_FALSE(FInputBindingManager::Get().GetContextByName(TEXT("Z9EmptyCommands")).IsValid());
	EXPECT_EQ(Announced, (TArray<FString>{TEXT("Z9EmptyCommands"), TEXT("Z9EmptyCommands")}));

	FZ9TestCommandsElsewhere::Unregister();
	EXPECT_FALSE(FInputBindingManager::Get().GetContextByName(TEXT("Z9SharedCommands")).IsValid());
	EXPECT_EQ(Announced.Num(), 3);
	FBindingContext::CommandsChanged.Remove(Handle);
}

TEST(InputChordTest, AChordIsItsKeyAndExactlyItsModifiers)
{
	const FInputChord AltR(EKeys::R, EModifierKey::Alt);
	EXPECT_TRUE(AltR.IsValidChord());
	EXPECT_TRUE(AltR.NeedsAlt());
	EXPECT_FALSE(AltR.NeedsShift() || AltR.NeedsControl() || AltR.NeedsCommand());
	EXPECT_EQ(AltR.GetInputText().ToString(), TEXT("Alt+R"));
	struct FCase
	{
		const char* Name;
		FInputChord Chord;
		bool bSame;
	};
	const FCase Cases[] = {
		{"Alt+R (modifiers first)", FInputChord(EModifierKey::Alt, EKeys::R), true},
		{"Alt+R from flags", FInputChord(EKeys::R, false, false, true, false), true},
		{"R", FInputChord(EKeys::R), false},
		{"Alt+Shift+R", FInputChord(EKeys::R, EModifierKey::Alt | EModifierKey::Shift), false},
		{"Ctrl+Alt+R", FInputChord(EKeys::R, EModifierKey::Alt | EModifierKey::Control), false},
		{"Alt+Cmd+R", FInputChord(EKeys::R, EModifierKey::Alt | EModifierKey::Command), false},
		{"Alt+T", FInputChord(EKeys::T, EModifierKey::Alt), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Case.Chord == AltR, Case.bSame);
		EXPECT_EQ(GetTypeHash(Case.Chord) == GetTypeHash(AltR), Case.bSame);
	}
	EXPECT_FALSE(FInputChord(EKeys::LeftAlt, EModifierKey::Alt).IsValidChord());
	EXPECT_FALSE(FInputChord().IsValidChord());
}

TEST_F(CommandsTest, KeyEventsRunOnlyTheExactChord)
{
	int32 Opens = 0;
	TSharedRef<FUICommandList> CommandList = MakeShared<FUICommandList>();
	CommandList->MapAction(FZ9TestCommands::Get().OpenCatalog, FExecuteAction::CreateLambda([&Opens]() { ++Opens; }));
	ASSERT_TRUE(CommandList->IsActionMapped(FZ9TestCommands::Get().OpenCatalog));
	EXPECT_FALSE(CommandList->IsActionMapped(FZ9TestCommands::Get().SaveSchedule));

	struct FCase
	{
		const char* Name;
		FKeyEvent Event;
		bool bExpectRun;
	};
	const FCase Cases[] = {
		{"Alt+R", MakeKeyEvent(EKeys::R, true), true},
		{"R alone", MakeKeyEvent(EKeys::R), false},
		{"Ctrl+R", MakeKeyEvent(EKeys::R, false, true), false},
		{"Alt+Shift+R", MakeKeyEvent(EKeys::R, true, false, true), false},
		{"Alt+T", MakeKeyEvent(EKeys::T, true), false},
		{"Alt+R held (repeat)", MakeKeyEvent(EKeys::R, true, false, false, true), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const int32 Before = Opens;
		EXPECT_EQ(CommandList->ProcessCommandBindings(Case.Event), Case.bExpectRun);
		EXPECT_EQ(Opens - Before, Case.bExpectRun ? 1 : 0);
	}
}

TEST_F(CommandsTest, CanExecuteAndAppendedLists)
{
	bool bCanSave = false;
	int32 Saves = 0;
	TSharedRef<FUICommandList> Inner = MakeShared<FUICommandList>();
	Inner->MapAction(FZ9TestCommands::Get().SaveSchedule, FExecuteAction::CreateLambda([&Saves]() { ++Saves; }),
		FCanExecuteAction::CreateLambda([&bCanSave]() { return bCanSave; }));
	TSharedRef<FUICommandList> Outer = MakeShared<FUICommandList>();
	Outer->Append(Inner);

	const FKeyEvent CtrlShiftS = MakeKeyEvent(EKeys::S, false, true, true);
	EXPECT_FALSE(Outer->ProcessCommandBindings(CtrlShiftS));
	EXPECT_FALSE(Outer->ExecuteAction(FZ9TestCommands::Get().SaveSchedule.ToSharedRef()));
	EXPECT_FALSE(Outer->CanExecuteAction(FZ9TestCommands::Get().SaveSchedule.ToSharedRef()));
	bCanSave = true;
	EXPECT_TRUE(Outer->ProcessCommandBindings(CtrlShiftS));
	EXPECT_TRUE(Outer->ExecuteAction(FZ9TestCommands::Get().SaveSchedule.ToSharedRef()));
	EXPECT_EQ(Saves, 2);

	// A toggle's checked state comes from its action.
	bool bPanelShown = true;
	Outer->MapAction(FZ9TestCommands::Get().ShowPanel, FExecuteAction::CreateLambda([&bPanelShown]() { bPanelShown = !bPanelShown; }), FCanExecuteAction(),
		FIsActionChecked::CreateLambda([&bPanelShown]() { return bPanelShown; }));
	EXPECT_TRUE(Outer->IsChecked(FZ9TestCommands::Get().ShowPanel.ToSharedRef()));
	Outer->ExecuteAction(FZ9TestCommands::Get().ShowPanel.ToSharedRef());
	EXPECT_EQ(Outer->GetCheckState(FZ9TestCommands::Get().ShowPanel.ToSharedRef()), ECheckBoxState::Unchecked);
	Outer->UnmapAction(FZ9TestCommands::Get().ShowPanel);
	EXPECT_FALSE(Outer->IsActionMapped(FZ9TestCommands::Get().ShowPanel));
}

namespace
{
	/** An input pre-processor that records keys and consumes the ones it is told to. */
	class FRecordingInputProcessor : public IInputProcessor
	{
	public:
		FRecordingInputProcessor(const TCHAR* InName, TArray<FString>& InLog, FKey InConsumedKey) : Name(InName), Log(InLog), ConsumedKey(InConsumedKey) {}

		virtual void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override { ++Ticks; }
		virtual bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override
		{
			Log.Add(Name + TEXT(":") + InKeyEvent.GetKey().ToString());
			return InKeyEvent.GetKey() == ConsumedKey;
		}

		FString Name;
		TArray<FString>& Log;
		FKey ConsumedKey;
		int32 Ticks = 0;
	};

	/** A widget that handles one key itself. */
	class SKeyHandlingWidget : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SKeyHandlingWidget) {}
			SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, FKey InHandledKey, TArray<FString>* InLog)
		{
			HandledKey = InHandledKey;
			Log = InLog;
			ChildSlot[InArgs._Content.Widget];
		}

		virtual bool SupportsKeyboardFocus() const override { return true; }
		virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override
		{
			Log->Add(FString(TEXT("Widget ")) + HandledKey.ToString() + TEXT(":") + InKeyEvent.GetKey().ToString());
			return InKeyEvent.GetKey() == HandledKey ? FReply::Handled() : FReply::Unhandled();
		}

		FKey HandledKey;
		TArray<FString>* Log = nullptr;
	};

	class InputTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override { FSlateApplication::Create(); }
		virtual void TearDown() override { FSlateApplication::Shutdown(); }
	};
}

TEST_F(InputTest, PreProcessorsSeeKeysFirstInOrder)
{
	FSlateApplication& App = FSlateApplication::Get();
	TArray<FString> Log;
	TSharedPtr<FRecordingInputProcessor> Second = MakeShared<FRecordingInputProcessor>(TEXT("Second"), Log, EKeys::B);
	TSharedPtr<FRecordingInputProcessor> First = MakeShared<FRecordingInputProcessor>(TEXT("First"), Log, EKeys::A);
	EXPECT_TRUE(App.RegisterInputPreProcessor(Second));
	EXPECT_TRUE(App.RegisterInputPreProcessor(First, 0));
	EXPECT_FALSE(App.RegisterInputPreProcessor(First));
	EXPECT_EQ(App.GetNumInputPreProcessors(), 2);
	EXPECT_EQ(App.FindInputPreProcessor(First), 0);
	EXPECT_EQ(App.FindInputPreProcessor(Second), 1);

	EXPECT_TRUE(App.ProcessKeyDownEvent(MakeKeyEvent(EKeys::A)));
	EXPECT_TRUE(App.ProcessKeyDownEvent(MakeKeyEvent(EKeys::B)));
	EXPECT_FALSE(App.ProcessKeyDownEvent(MakeKeyEvent(EKeys::C)));
	EXPECT_EQ(Log, (TArray<FString>{TEXT("First:A"), TEXT("First:B"), TEXT("Second:B"), TEXT("First:C"), TEXT("Second:C")}));

	App.TickWithDeltaTime(0.1f);
	EXPECT_EQ(First->Ticks, 1);
	App.UnregisterInputPreProcessor(First);
	EXPECT_EQ(App.FindInputPreProcessor(First), INDEX_NONE);
	Log.Empty();
	EXPECT_FALSE(App.ProcessKeyDownEvent(MakeKeyEvent(EKeys::A)));
	EXPECT_EQ(Log, (TArray<FString>{TEXT("Second:A")}));
}

TEST_F(InputTest, UnconsumedKeysBubbleFromTheFocusedWidget)
{
	FSlateApplication& App = FSlateApplication::Get();
	TArray<FString> Log;
	TSharedPtr<SKeyHandlingWidget> Inner;
	TSharedRef<SKeyHandlingWidget> Outer = SNew(SKeyHandlingWidget, EKeys::Escape, &Log)[SAssignNew(Inner, SKeyHandlingWidget, EKeys::Enter, &Log)];
	TSharedRef<SWindow> Window = SNew(SWindow).Title(FText::FromString(TEXT("Keys")))[Outer];
	App.AddWindow(Window);
	EXPECT_FALSE(App.ProcessKeyDownEvent(MakeKeyEvent(EKeys::Enter)));

	App.SetKeyboardFocus(Inner);
	EXPECT_TRUE(Inner->HasKeyboardFocus());
	EXPECT_TRUE(Outer->HasFocusedDescendants());
	EXPECT_TRUE(App.ProcessKeyDownEvent(MakeKeyEvent(EKeys::Enter)));
	EXPECT_TRUE(App.ProcessKeyDownEvent(MakeKeyEvent(EKeys::Escape)));
	EXPECT_FALSE(App.ProcessKeyDownEvent(MakeKeyEvent(EKeys::SpaceBar)));
	EXPECT_EQ(Log, (TArray<FString>{TEXT("Widget Enter:Enter"), TEXT("Widget Enter:Escape"), TEXT("Widget Escape:Escape"), TEXT("Widget Enter:SpaceBar"),
						   TEXT("Widget Escape:SpaceBar")}));
	EXPECT_TRUE(App.GetModifierKeys().AreModifersDown(EModifierKey::None));
}

namespace
{
	/** Records every key event the way an input processor sees it: key, key code, character and modifiers. */
	class FKeyRecordingProcessor : public IInputProcessor
	{
	public:
		virtual void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override {}
		virtual bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override
		{
			Downs.Add(FString::Printf(TEXT("%s code=%u char=%u alt=%d ctrl=%d shift=%d"), *InKeyEvent.GetKey().ToString(), InKeyEvent.GetKeyCode(),
				InKeyEvent.GetCharacter(), InKeyEvent.IsAltDown() ? 1 : 0, InKeyEvent.IsControlDown() ? 1 : 0, InKeyEvent.IsShiftDown() ? 1 : 0));
			return bConsume;
		}
		virtual bool HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override
		{
			Ups.Add(InKeyEvent.GetKey().ToString());
			return false;
		}

		TArray<FString> Downs;
		TArray<FString> Ups;
		bool bConsume = false;
	};

	/** A focusable widget that records the characters typed into it. */
	class STypingWidget : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(STypingWidget) {}
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs) {}
		virtual bool SupportsKeyboardFocus() const override { return true; }
		virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) override
		{
			Typed.AppendChar(InCharacterEvent.GetCharacter());
			return FReply::Handled();
		}

		FString Typed;
	};
}

TEST_F(InputTest, SimulatedKeyPressesCarryCodesCharactersAndModifiers)
{
	FSlateApplication& App = FSlateApplication::Get();
	TSharedPtr<FKeyRecordingProcessor> Processor = MakeShared<FKeyRecordingProcessor>();
	App.RegisterInputPreProcessor(Processor);
	TSharedRef<STypingWidget> Typing = SNew(STypingWidget);
	App.AddWindow(SNew(SWindow).Title(FText::FromString(TEXT("Typing")))[Typing]);
	App.SetKeyboardFocus(Typing);

	struct FCase
	{
		const char* Name;
		FKey Key;
		FModifierKeysState Modifiers;
		const TCHAR* ExpectedDown;
		const TCHAR* ExpectedTyped;
	};
	const FCase Cases[] = {
		{"r", EKeys::R, FModifierKeysState(), TEXT("R code=82 char=82 alt=0 ctrl=0 shift=0"), TEXT("r")},
		{"Shift+r", EKeys::R, FModifierKeysState(true, false, false, false, false, false, false, false, false), TEXT("R code=82 char=82 alt=0 ctrl=0 shift=1"), TEXT("R")},
		{"Caps Lock r", EKeys::R, FModifierKeysState(false, false, false, false, false, false, false, false, true), TEXT("R code=82 char=82 alt=0 ctrl=0 shift=0"), TEXT("R")},
		{"left Alt+R", EKeys::R, FModifierKeysState(false, false, false, false, true, false, false, false, false), TEXT("R code=82 char=82 alt=1 ctrl=0 shift=0"), TEXT("")},
		{"right Alt+R", EKeys::R, FModifierKeysState(false, false, false, false, false, true, false, false, false), TEXT("R code=82 char=82 alt=1 ctrl=0 shift=0"), TEXT("")},
		{"Ctrl+7", EKeys::Seven, FModifierKeysState(false, false, true, false, false, false, false, false, false), TEXT("Seven code=55 char=55 alt=0 ctrl=1 shift=0"), TEXT("")},
		{"7", EKeys::Seven, FModifierKeysState(), TEXT("Seven code=55 char=55 alt=0 ctrl=0 shift=0"), TEXT("7")},
		{"Enter", EKeys::Enter, FModifierKeysState(), TEXT("Enter code=0 char=0 alt=0 ctrl=0 shift=0"), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Processor->Downs.Empty();
		Processor->Ups.Empty();
		Typing->Typed.Empty();
		EXPECT_FALSE(App.SimulateKeyPress(Case.Key, Case.Modifiers));
		EXPECT_EQ(Processor->Downs, (TArray<FString>{Case.ExpectedDown}));
		EXPECT_EQ(Processor->Ups, (TArray<FString>{Case.Key.ToString()}));
		EXPECT_EQ(Typing->Typed, FString(Case.ExpectedTyped));
	}

	// A consumed key types nothing.
	Processor->bConsume = true;
	Typing->Typed.Empty();
	EXPECT_TRUE(App.SimulateKeyPress(EKeys::R, FModifierKeysState()));
	EXPECT_TRUE(Typing->Typed.IsEmpty());
}

TEST_F(CommandsTest, MenuBuildersRecordEntriesAndApplyExtensions)
{
	int32 Opens = 0;
	int32 Refreshes = 0;
	TSharedRef<FUICommandList> CommandList = MakeShared<FUICommandList>();
	CommandList->MapAction(FZ9TestCommands::Get().OpenCatalog, FExecuteAction::CreateLambda([&Opens]() { ++Opens; }));

	TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	Extender->AddMenuExtension(TEXT("Z9Section"), EExtensionHook::After, nullptr, FMenuExtensionDelegate::CreateLambda([&Refreshes](FMenuBuilder& Builder) {
		Builder.AddMenuEntry(FText::FromString(TEXT("Refresh")), FText::FromString(TEXT("Reloads")), FSlateIcon(FAppStyle::GetAppStyleSetName(), TEXT("Icons.Refresh")),
			FUIAction(FExecuteAction::CreateLambda([&Refreshes]() { ++Refreshes; })));
	}));

	FMenuBuilder MenuBuilder(true, CommandList, Extender);
	MenuBuilder.BeginSection(TEXT("Z9Section"), FText::FromString(TEXT("Z9VELTA")));
	MenuBuilder.AddMenuEntry(FZ9TestCommands::Get().OpenCatalog);
	MenuBuilder.AddMenuSeparator();
	MenuBuilder.EndSection();

	const TArray<TSharedRef<const FMultiBlock>>& Blocks = MenuBuilder.GetMultiBox()->GetBlocks();
	ASSERT_EQ(Blocks.Num(), 4);
	EXPECT_EQ(Blocks[0]->GetType(), EMultiBlockType::Heading);
	EXPECT_EQ(Blocks[0]->GetLabel().ToString(), TEXT("Z9VELTA"));
	EXPECT_EQ(Blocks[1]->GetLabel().ToString(), TEXT("Open Catalog"));
	EXPECT_EQ(Blocks[1]->GetAction(), FZ9TestCommands::Get().OpenCatalog);
	EXPECT_EQ(Blocks[2]->GetType(), EMultiBlockType::Separator);
	EXPECT_EQ(Blocks[3]->GetLabel().ToString(), TEXT("Refresh"));
	EXPECT_EQ(Blocks[3]->GetIcon().GetStyleName(), FName(TEXT("Icons.Refresh")));

	EXPECT_TRUE(Blocks[1]->Execute());
	EXPECT_TRUE(MenuBuilder.GetMultiBox()->FindBlockByLabel(TEXT("Refresh"))->Execute());
	EXPECT_EQ(Opens, 1);
	EXPECT_EQ(Refreshes, 1);

	FToolBarBuilder ToolBar(CommandList, FMultiBoxCustomization::None);
	ToolBar.AddToolBarButton(FZ9TestCommands::Get().OpenCatalog, NAME_None, FText::FromString(TEXT("Catalog")));
	ToolBar.AddComboButton(FUIAction(), FOnGetContent::CreateLambda([]() { return SNew(SBorder); }), FText::FromString(TEXT("More")));
	ASSERT_EQ(ToolBar.GetMultiBox()->GetBlocks().Num(), 2);
	EXPECT_EQ(ToolBar.GetMultiBox()->GetBlocks()[0]->GetLabel().ToString(), TEXT("Catalog"));
	EXPECT_EQ(ToolBar.GetMultiBox()->GetBlocks()[1]->GetType(), EMultiBlockType::ToolBarComboButton);
	EXPECT_TRUE(ToolBar.GetMultiBox()->GetBlocks()[0]->Execute());
	EXPECT_EQ(Opens, 2);
}

#undef LOCTEXT_NAMESPACE
