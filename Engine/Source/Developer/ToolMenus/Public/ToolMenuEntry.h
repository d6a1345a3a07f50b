// FToolMenuEntry: one entry of a tool menu or tool bar: a menu entry, a tool bar button, a combo button, a
// separator or a widget, with its owner, label, tool tip, icon and action or command.
#pragma once

#include "CoreTypes.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxDefs.h"
#include "Internationalization/Text.h"
#include "Misc/Attribute.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"
#include "Textures/SlateIcon.h"
#include "ToolMenuContext.h"
#include "ToolMenuDelegates.h"
#include "ToolMenuMisc.h"
#include "ToolMenuOwner.h"

class SWidget;

/** Tool bar settings of an entry: the combo button's menu and whether it is a bare drop-down arrow. */
struct TOOLMENUS_API FToolMenuEntryToolBarData
{
	// An FNewToolMenuChoice can hold up to four delegate kinds, and its IsBound is true if any one
	// of them is bound.
	FNewToolMenuChoice ComboButtonContextMenuGenerator;
	TAttribute<FText> LabelOverride;
	// Defaults to false, so a combo button is a full button unless it asks to be a bare arrow.
	bool bSimpleComboBox = false;
};

// One entry of a menu or tool bar. Type picks which kind of entry it is. The labels, placement and
// flags are public fields. The action, command, command list, sub-menu choice and widget are
// private, so they are set through the Init functions and SetCommandList and read back through the
// getters.
struct TOOLMENUS_API FToolMenuEntry
{
	/** An empty entry owned by the current owner scope. */
	FToolMenuEntry();
	// The owner is given here rather than taken from the current owner scope, as the default
	// constructor does.
	FToolMenuEntry(const FToolMenuOwner InOwner, const FName InName, EMultiBlockType InType);

	// FToolUIActionChoice converts implicitly from an FUIAction, an FToolUIAction or an
	// FExecuteAction, so any of the three can be passed as InAction.
	static FToolMenuEntry InitMenuEntry(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon,
		const FToolUIActionChoice& InAction, const EUserInterfaceActionType UserInterfaceActionType = EUserInterfaceActionType::Button,
		const FName InTutorialHighlightName = NAME_None);
	// Command entries get no command list here. When the action is looked up, each list of the
	// menu context is tried in order, and the first one that maps the command wins.
	static FToolMenuEntry InitMenuEntry(const TSharedPtr<const FUICommandInfo>& InCommand, const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(), const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(),
		const FName InTutorialHighlightName = NAME_None, const TOptional<FName> InNameOverride = TOptional<FName>());
	// Adds the entry's own command list. The entry's GetActionForCommand tries this list before
	// any of the context's lists.
	static FToolMenuEntry InitMenuEntryWithCommandList(const TSharedPtr<const FUICommandInfo>& InCommand, const TSharedPtr<const FUICommandList>& InCommandList,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(), const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(), const FName InTutorialHighlightName = NAME_None,
		const TOptional<FName> InNameOverride = TOptional<FName>());
	static FToolMenuEntry InitToolBarButton(const FName InName, const FToolUIActionChoice& InAction, const TAttribute<FText>& InLabel = TAttribute<FText>(),
		const TAttribute<FText>& InToolTip = TAttribute<FText>(), const TAttribute<FSlateIcon>& InIcon = TAttribute<FSlateIcon>(),
		const EUserInterfaceActionType UserInterfaceActionType = EUserInterfaceActionType::Button, FName InTutorialHighlightName = NAME_None);
	// The tool bar version of the command entry, with the same unset-by-default overrides and
	// optional name.
	static FToolMenuEntry InitToolBarButton(const TSharedPtr<const FUICommandInfo>& InCommand, const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(), const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(),
		FName InTutorialHighlightName = NAME_None, const TOptional<FName> InNameOverride = TOptional<FName>());
	// Takes both an action and a menu generator. FNewToolMenuChoice accepts any of its four
	// delegate kinds implicitly, as with the action choice.
	static FToolMenuEntry InitComboButton(const FName InName, const FToolUIActionChoice& InAction, const FNewToolMenuChoice& InMenuContentGenerator,
		const TAttribute<FText>& InLabelOverride = TAttribute<FText>(), const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(),
		const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(), bool bInSimpleComboBox = false, FName InTutorialHighlightName = NAME_None);
	// The sub-menu is made by InMakeMenu when it opens. By default it opens on hover rather than
	// on click, and the window closes after a selection.
	static FToolMenuEntry InitSubMenu(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip,
		const FNewToolMenuChoice& InMakeMenu, bool bInOpenSubMenuOnClick = false, const TAttribute<FSlateIcon>& InIcon = TAttribute<FSlateIcon>(),
		const bool bInShouldCloseWindowAfterMenuSelection = true);
	static FToolMenuEntry InitSeparator(const FName InName);
	// The widget comes as a TSharedRef, so the caller cannot pass null here.
	static FToolMenuEntry InitWidget(const FName InName, const TSharedRef<SWidget>& InWidget, const FText& Label, bool bNoIndent = false,
		bool bSearchable = true, bool bNoPadding = false, const FText& InToolTipText = FText());

	/** The command list that runs the entry's command (it overrides the menu's context). */
	void SetCommandList(const TSharedPtr<const FUICommandList>& InCommandList);
	UE_STANDIN_ONLY TSharedPtr<const FUICommandList> GetCommandList() const { return CommandList; }
	UE_STANDIN_ONLY const TSharedPtr<const FUICommandInfo>& GetCommand() const { return Command; }
	// True exactly when a command pointer is held. An entry made with a null command therefore
	// does not count as a command entry.
	UE_STANDIN_ONLY bool IsCommand() const { return Command.IsValid(); }
	bool IsSubMenu() const { return bIsSubMenu; }
	UE_STANDIN_ONLY const FToolUIActionChoice& GetActionChoice() const { return Action; }
	UE_STANDIN_ONLY const FNewToolMenuChoice& GetSubMenuChoice() const { return SubMenuData; }
	UE_STANDIN_ONLY TSharedPtr<SWidget> GetWidget() const { return Widget; }

	/** The action that runs the entry's command: from the entry's own list, else from the context's lists. */
	const FUIAction* GetActionForCommand(const FToolMenuContext& InContext, TSharedPtr<const FUICommandList>& OutCommandList) const;

	FName Name;
	FToolMenuOwner Owner;
	// None until an Init function or the three-argument constructor sets a type, so a
	// default-built entry has no kind.
	EMultiBlockType Type = EMultiBlockType::None;
	EUserInterfaceActionType UserInterfaceActionType = EUserInterfaceActionType::Button;
	FName TutorialHighlightName;
	FToolMenuInsert InsertPosition;
	// Defaults to true, the same default as the menu-level flag in UToolMenu.
	bool bShouldCloseWindowAfterMenuSelection = true;
	bool bOpenSubMenuOnClick = false;

	TAttribute<FText> Label;
	TAttribute<FText> ToolTip;
	TAttribute<FSlateIcon> Icon;
	FToolMenuEntryToolBarData ToolBarData;

private:
	FToolUIActionChoice Action;
	TSharedPtr<const FUICommandInfo> Command;
	// Stored const. The entry only needs it to look up the command's action.
	TSharedPtr<const FUICommandList> CommandList;
	FNewToolMenuChoice SubMenuData;
	// Kept as its own flag. IsSubMenu reads it instead of checking whether SubMenuData is bound.
	bool bIsSubMenu = false;
	TSharedPtr<SWidget> Widget;
};
