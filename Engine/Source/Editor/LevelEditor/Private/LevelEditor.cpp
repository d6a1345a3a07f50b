// The level editor module: global actions, menus and tool bars, and the level editor widget that runs key chords.
#include "LevelEditor.h"

#include "Framework/Application/SlateApplication.h"
#include "Internationalization/Internationalization.h"
#include "Modules/ModuleManager.h"
#include "ToolMenus.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWindow.h"

#define LOCTEXT_NAMESPACE "LevelEditor"

namespace
{
	/** The level editor: keys that reach it (or a widget inside it) run its commands. */
	class SLevelEditor : public ILevelEditor
	{
	public:
		SLATE_BEGIN_ARGS(SLevelEditor) {}
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, const TSharedRef<FUICommandList>& InGlobalActions)
		{
			// The global actions are appended to a fresh list, so commands bound on this editor's
			// list stay local while global bindings still run from its key handling.
			LevelEditorActions = MakeShared<FUICommandList>();
			LevelEditorActions->Append(InGlobalActions);
			// The content is an empty widget, because the editor serves here only as a key target.
			ChildSlot[SNullWidget::NullWidget];
		}

		virtual const TSharedPtr<FUICommandList>& GetLevelEditorActions() const override { return LevelEditorActions; }
		// Key events reach OnKeyDown only because the widget accepts keyboard focus.
		virtual bool SupportsKeyboardFocus() const override { return true; }
		virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override
		{
			// Chords with no binding return Unhandled, so Slate keeps routing the key to parent
			// widgets.
			return LevelEditorActions->ProcessCommandBindings(InKeyEvent) ? FReply::Handled() : FReply::Unhandled();
		}

	private:
		TSharedPtr<FUICommandList> LevelEditorActions;
	};
}

void FLevelEditorModule::StartupModule()
{
	// Created before the menus are registered, so GetGlobalLevelEditorActions is valid from
	// start-up on.
	GlobalLevelEditorActions = MakeShared<FUICommandList>();
	RegisterMenus();
}

void FLevelEditorModule::ShutdownModule()
{
	// The window is closed first. Then every menu section and entry registered with this module as
	// owner is removed.
	CloseLevelEditor();
	UToolMenus::UnregisterOwner(this);
}

void FLevelEditorModule::RegisterMenus()
{
	// Everything added while this scope lives is owned by this module, which lets ShutdownModule
	// remove it all with UnregisterOwner(this).
	FToolMenuOwnerScoped OwnerScoped(this);
	UToolMenus* ToolMenus = UToolMenus::Get();

	ToolMenus->RegisterMenu(TEXT("LevelEditor.MainMenu"), NAME_None, EMultiBoxType::MenuBar, false);
	// Registration passes false so that no already-registered warning is given. The Window menu
	// gets its three sections in this order.
	UToolMenu* WindowMenu = ToolMenus->RegisterMenu(TEXT("LevelEditor.MainMenu.Window"), NAME_None, EMultiBoxType::Menu, false);
	WindowMenu->FindOrAddSection(TEXT("LevelEditor"), LOCTEXT("LevelEditorTabs", "Level Editor"));
	WindowMenu->FindOrAddSection(TEXT("ExperimentalTabSpawners"), LOCTEXT("ExperimentalTabSpawners", "Experimental"));
	WindowMenu->FindOrAddSection(TEXT("WindowLayout"), LOCTEXT("WindowLayout", "Layout"));

	ToolMenus->RegisterMenu(TEXT("LevelEditor.LevelEditorToolBar"), NAME_None, EMultiBoxType::SlimHorizontalToolBar, false);
	UToolMenu* AssetsToolBar = ToolMenus->RegisterMenu(TEXT("LevelEditor.LevelEditorToolBar.AssetsToolBar"), NAME_None, EMultiBoxType::SlimHorizontalToolBar, false);
	AssetsToolBar->FindOrAddSection(TEXT("Content"));
}

TSharedRef<ILevelEditor> FLevelEditorModule::SummonLevelEditor()
{
	// An editor whose widget is still alive is returned as it is. Once its window is closed, a new
	// editor and window are created.
	if (TSharedPtr<ILevelEditor> Existing = LevelEditorInstance.Pin())
	{
		return Existing.ToSharedRef();
	}
	TSharedRef<SLevelEditor> LevelEditor = SNew(SLevelEditor, GlobalLevelEditorActions.ToSharedRef());
	TSharedRef<SWindow> Window = SNew(SWindow).Title(LOCTEXT("MainFrameTitle", "Unreal Editor")).ClientSize(FVector2D(1280.0, 720.0))[LevelEditor];
	FSlateApplication::Get().AddWindow(Window, true);
	LevelEditorInstance = LevelEditor;
	LevelEditorWindow = Window;
	// Broadcast after the weak pointers are set, so listeners that call GetLevelEditorInstance see
	// the new editor.
	LevelEditorCreatedEvent.Broadcast(LevelEditor);
	return LevelEditor;
}

void FLevelEditorModule::CloseLevelEditor()
{
	if (TSharedPtr<SWindow> Window = LevelEditorWindow.Pin())
	{
		// A window that is already closed, or one left after Slate has shut down, is not
		// destroyed. Its content is still emptied so that the editor widget is released.
		if (!Window->IsWindowClosed() && FSlateApplication::IsInitialized())
		{
			FSlateApplication::Get().DestroyWindowImmediately(Window.ToSharedRef());
		}
		Window->SetContent(SNullWidget::NullWidget);
	}
	LevelEditorWindow.Reset();
	LevelEditorInstance.Reset();
}

IMPLEMENT_MODULE(FLevelEditorModule, LevelEditor)

#undef LOCTEXT_NAMESPACE
