// FUICommandList: maps commands to actions and runs them by command or by key chord.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Input/Events.h"
#include "Layout/Visibility.h"
#include "Templates/SharedPointer.h"

class SLATE_API FUICommandList : public TSharedFromThis<FUICommandList>
{
public:
	FUICommandList() = default;
	virtual ~FUICommandList() = default;

	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction,
		EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction,
		FIsActionChecked IsCheckedDelegate, EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction,
		FGetActionCheckState GetActionCheckState, EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction,
		FIsActionChecked IsCheckedDelegate, FIsActionButtonVisible IsVisibleDelegate, EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	/** Maps the command to the action; mapping a command twice replaces its action (with a warning). */
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, const FUIAction& InUIAction);
	void UnmapAction(const TSharedPtr<const FUICommandInfo> CommandInfo);

	/** Commands of the appended list are looked up after this list's own. */
	void Append(const TSharedRef<FUICommandList>& InCommandsToAppend);

	/** Runs the command's action if it is mapped and can execute; returns whether it ran. */
	bool ExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	bool CanExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	bool TryExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	EVisibility GetVisibility(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	UE_STANDIN_ONLY bool IsChecked(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	ECheckBoxState GetCheckState(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;

	/**
	 * Runs the mapped command whose chord matches the key event exactly (key and modifiers). Returns true when an
	 * action ran; a command that cannot execute, or a repeated key for a command that does not repeat, does not run.
	 */
	bool ProcessCommandBindings(const FKeyEvent& InKeyEvent) const;
	bool ProcessCommandBindings(const FPointerEvent& InMouseEvent) const;
	bool ProcessCommandBindings(const FKey Key, const FModifierKeysState& ModifierKeysState, const bool bRepeat) const;

	const FUIAction* GetActionForCommand(TSharedPtr<const FUICommandInfo> Command) const;
	bool IsActionMapped(TSharedPtr<const FUICommandInfo> CommandInfo) const;

private:
	struct FBinding
	{
		TSharedPtr<const FUICommandInfo> Command;
		FUIAction Action;
	};

	const FBinding* FindBinding(const FUICommandInfo* Command) const;

	TArray<FBinding> Bindings;
	TArray<TSharedRef<FUICommandList>> AppendedLists;
};
