// FLevelEditorModule: the level editor module: the global level editor command list, the level editor's menus and
// tool bars (registered with the tool menus), and the level editor widget in its own window.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UICommandList.h"
#include "ILevelEditor.h"
#include "Modules/ModuleInterface.h"

// Marks a helper that only the stand-in has (see HAL/Platform.h); defined empty where that header does not.
#ifndef UE_STANDIN_ONLY
#define UE_STANDIN_ONLY
#endif

class SWindow;

class LEVELEDITOR_API FLevelEditorModule : public IModuleInterface
{
public:
	DECLARE_EVENT_OneParam(FLevelEditorModule, FLevelEditorCreatedEvent, TSharedPtr<ILevelEditor>);

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** The list of bound level editor commands that are common to all level editors. */
	virtual const TSharedRef<FUICommandList> GetGlobalLevelEditorActions() const { return GlobalLevelEditorActions.ToSharedRef(); }

	/** The current level editor, or null while none is open. */
	virtual TWeakPtr<ILevelEditor> GetLevelEditorInstance() const { return LevelEditorInstance; }
	virtual FLevelEditorCreatedEvent& OnLevelEditorCreated() { return LevelEditorCreatedEvent; }

	/**
	 * Opens the level editor in a window of the Slate application (as the editor's main frame does at start-up) and
	 * returns it; an open level editor is returned as it is.
	 */
	UE_STANDIN_ONLY TSharedRef<ILevelEditor> SummonLevelEditor();
	/** Closes the level editor's window, if one is open. */
	UE_STANDIN_ONLY void CloseLevelEditor();

private:
	void RegisterMenus();

	TSharedPtr<FUICommandList> GlobalLevelEditorActions;
	TWeakPtr<ILevelEditor> LevelEditorInstance;
	TWeakPtr<SWindow> LevelEditorWindow;
	FLevelEditorCreatedEvent LevelEditorCreatedEvent;
};
