// Delegates and action choices of tool menu entries: plain UI actions, actions given the menu context, command
// bindings, and the ways a combo button or sub-menu can make its menu.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBox.h"
#include "Framework/SlateDelegates.h"
#include "Styling/SlateTypes.h"

class UToolMenu;
struct FToolMenuContext;
struct FToolMenuSection;

DECLARE_DELEGATE_OneParam(FNewToolMenuDelegate, UToolMenu*);
DECLARE_DELEGATE_OneParam(FNewToolMenuSectionDelegate, FToolMenuSection&);
DECLARE_DELEGATE_OneParam(FToolMenuExecuteAction, const FToolMenuContext&);
DECLARE_DELEGATE_RetVal_OneParam(bool, FToolMenuCanExecuteAction, const FToolMenuContext&);
DECLARE_DELEGATE_RetVal_OneParam(ECheckBoxState, FToolMenuGetActionCheckState, const FToolMenuContext&);
DECLARE_DELEGATE_RetVal_OneParam(bool, FToolMenuIsActionButtonVisible, const FToolMenuContext&);
DECLARE_DELEGATE_RetVal_OneParam(TSharedRef<SWidget>, FNewToolMenuWidget, const FToolMenuContext&);

/** An action whose delegates are given the context of the menu they run from. */
struct TOOLMENUS_API FToolUIAction
{
	FToolUIAction() = default;
	FToolUIAction(const FToolMenuExecuteAction& InExecuteAction) : ExecuteAction(InExecuteAction) {}

	FToolMenuExecuteAction ExecuteAction;
	FToolMenuCanExecuteAction CanExecuteAction;
	FToolMenuGetActionCheckState GetActionCheckState;
	FToolMenuIsActionButtonVisible IsActionVisibleDelegate;
};

/** What an entry does: a plain UI action, a context action, or a command mapped in a command list. */
struct TOOLMENUS_API FToolUIActionChoice
{
	FToolUIActionChoice() = default;
	FToolUIActionChoice(const FUIAction& InAction) : Action(InAction), bHasAction(true) {}
	FToolUIActionChoice(const FToolUIAction& InAction) : ToolAction(InAction), bHasToolAction(true) {}
	FToolUIActionChoice(const FExecuteAction& InExecuteAction) : FToolUIActionChoice(FUIAction(InExecuteAction)) {}
	/** The command's action as mapped in the list now; nothing when the list does not map it. */
	FToolUIActionChoice(const TSharedPtr<const FUICommandInfo>& InCommand, const FUICommandList& InCommandList);

	const FUIAction* GetUIAction() const { return bHasAction ? &Action : nullptr; }
	const FToolUIAction* GetToolUIAction() const { return bHasToolAction ? &ToolAction : nullptr; }

	/** A plain action that runs this choice in the given context. */
	UE_STANDIN_ONLY FUIAction ToUIAction(const FToolMenuContext& InContext) const;

private:
	FUIAction Action;
	FToolUIAction ToolAction;
	bool bHasAction = false;
	bool bHasToolAction = false;
};

/** How a combo button or sub-menu makes its menu when it opens. */
struct TOOLMENUS_API FNewToolMenuChoice
{
	FNewToolMenuChoice() = default;
	FNewToolMenuChoice(const FOnGetContent& InOnGetContent) : OnGetContent(InOnGetContent) {}
	FNewToolMenuChoice(const FNewMenuDelegate& InNewMenuLegacy) : NewMenuLegacy(InNewMenuLegacy) {}
	FNewToolMenuChoice(const FNewToolMenuDelegate& InNewToolMenuDelegate) : NewToolMenuDelegate(InNewToolMenuDelegate) {}
	FNewToolMenuChoice(const FNewToolMenuWidget& InNewToolMenuWidget) : NewToolMenuWidget(InNewToolMenuWidget) {}

	bool IsBound() const
	{
		return OnGetContent.IsBound() || NewMenuLegacy.IsBound() || NewToolMenuDelegate.IsBound() || NewToolMenuWidget.IsBound();
	}

	FOnGetContent OnGetContent;
	FNewMenuDelegate NewMenuLegacy;
	FNewToolMenuDelegate NewToolMenuDelegate;
	FNewToolMenuWidget NewToolMenuWidget;
};
