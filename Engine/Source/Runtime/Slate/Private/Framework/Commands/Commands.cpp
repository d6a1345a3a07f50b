// Input chords, UI actions, command infos, the binding manager, UI_COMMAND and command lists.
#include "Framework/Commands/Commands.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/InputChord.h"
#include "Styling/ISlateStyle.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/Commands/UICommandList.h"

#include "SlateGlobals.h"

// FInputChord

FText FInputChord::GetKeyText(const bool bLongDisplayName) const
{
	return Key.IsValid() ? Key.GetDisplayName(bLongDisplayName) : FText::GetEmpty();
}

FText FInputChord::GetInputText(const bool bLongDisplayName) const
{
	if (!Key.IsValid())
	{
		return FText::GetEmpty();
	}
	FString Text;
	if (bCtrl) Text += TEXT("Ctrl+");
	if (bAlt) Text += TEXT("Alt+");
	if (bShift) Text += TEXT("Shift+");
	if (bCmd) Text += TEXT("Cmd+");
	Text += GetKeyText(bLongDisplayName).ToString();
	return FText::FromString(Text);
}

// FUIAction

FUIAction::FUIAction(FExecuteAction InitExecuteAction, EUIActionRepeatMode InitRepeatMode)
	: ExecuteAction(InitExecuteAction), RepeatMode(InitRepeatMode)
{
}

FUIAction::FUIAction(FExecuteAction InitExecuteAction, FCanExecuteAction InitCanExecuteAction, EUIActionRepeatMode InitRepeatMode)
	: ExecuteAction(InitExecuteAction), CanExecuteAction(InitCanExecuteAction), RepeatMode(InitRepeatMode)
{
}

namespace
{
	FGetActionCheckState CheckStateFromIsChecked(FIsActionChecked IsChecked)
	{
		if (!IsChecked.IsBound())
		{
			return FGetActionCheckState();
		}
		return FGetActionCheckState::CreateLambda([IsChecked]() { return IsChecked.Execute() ? ECheckBoxState::Checked : ECheckBoxState::Unchecked; });
	}
}

FUIAction::FUIAction(FExecuteAction InitExecuteAction, FCanExecuteAction InitCanExecuteAction, FIsActionChecked InitIsCheckedDelegate, EUIActionRepeatMode InitRepeatMode)
	: ExecuteAction(InitExecuteAction), CanExecuteAction(InitCanExecuteAction), GetActionCheckState(CheckStateFromIsChecked(InitIsCheckedDelegate)), RepeatMode(InitRepeatMode)
{
}

FUIAction::FUIAction(FExecuteAction InitExecuteAction, FCanExecuteAction InitCanExecuteAction, FGetActionCheckState InitGetActionCheckStateDelegate, EUIActionRepeatMode InitRepeatMode)
	: ExecuteAction(InitExecuteAction), CanExecuteAction(InitCanExecuteAction), GetActionCheckState(InitGetActionCheckStateDelegate), RepeatMode(InitRepeatMode)
{
}

FUIAction::FUIAction(FExecuteAction InitExecuteAction, FCanExecuteAction InitCanExecuteAction, FIsActionChecked InitIsCheckedDelegate,
	FIsActionButtonVisible InitIsActionVisibleDelegate, EUIActionRepeatMode InitRepeatMode)
	: ExecuteAction(InitExecuteAction)
	, CanExecuteAction(InitCanExecuteAction)
	, GetActionCheckState(CheckStateFromIsChecked(InitIsCheckedDelegate))
	, IsActionVisibleDelegate(InitIsActionVisibleDelegate)
	, RepeatMode(InitRepeatMode)
{
}

FUIAction::FUIAction(FExecuteAction InitExecuteAction, FCanExecuteAction InitCanExecuteAction, FGetActionCheckState InitGetActionCheckStateDelegate,
	FIsActionButtonVisible InitIsActionVisibleDelegate, EUIActionRepeatMode InitRepeatMode)
	: ExecuteAction(InitExecuteAction)
	, CanExecuteAction(InitCanExecuteAction)
	, GetActionCheckState(InitGetActionCheckStateDelegate)
	, IsActionVisibleDelegate(InitIsActionVisibleDelegate)
	, RepeatMode(InitRepeatMode)
{
}

// FBindingContext and FUICommandInfo

FOnBindingContextChanged FBindingContext::CommandsChanged;

FBindingContext::FBindingContext(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
	: ContextName(InContextName), ContextParent(InContextParent), ContextDesc(InContextDesc), StyleSetName(InStyleSetName)
{
}

FUICommandInfo::FUICommandInfo(const FName InBindingContext)
	: BindingContext(InBindingContext), ActiveChords{MakeShared<FInputChord>(), MakeShared<FInputChord>()}
{
}

const TSharedRef<const FInputChord> FUICommandInfo::GetActiveChord(const EMultipleKeyBindingIndex InChordIndex) const
{
	const int32 Index = static_cast<int32>(InChordIndex);
	return Index >= 0 && Index < static_cast<int32>(EMultipleKeyBindingIndex::NumChords) ? TSharedRef<const FInputChord>(ActiveChords[Index]) : TSharedRef<const FInputChord>(MakeShared<FInputChord>());
}

const TSharedRef<const FInputChord> FUICommandInfo::GetFirstValidChord() const
{
	for (const TSharedRef<FInputChord>& Chord : ActiveChords)
	{
		if (Chord->IsValidChord())
		{
			return Chord;
		}
	}
	return ActiveChords[0];
}

bool FUICommandInfo::HasActiveChord(const FInputChord InChord) const
{
	for (const TSharedRef<FInputChord>& Chord : ActiveChords)
	{
		if (Chord->IsValidChord() && *Chord == InChord)
		{
			return true;
		}
	}
	return false;
}

bool FUICommandInfo::HasDefaultChord(const FInputChord InChord) const
{
	for (const FInputChord& Chord : DefaultChords)
	{
		if (Chord.IsValidChord() && Chord == InChord)
		{
			return true;
		}
	}
	return false;
}

const FInputChord& FUICommandInfo::GetDefaultChord(const EMultipleKeyBindingIndex InChordIndex) const
{
	const int32 Index = static_cast<int32>(InChordIndex);
	static const FInputChord NoChord;
	return Index >= 0 && Index < static_cast<int32>(EMultipleKeyBindingIndex::NumChords) ? DefaultChords[Index] : NoChord;
}

void FUICommandInfo::SetActiveChord(const FInputChord& NewChord, const EMultipleKeyBindingIndex InChordIndex)
{
	const int32 Index = static_cast<int32>(InChordIndex);
	if (Index >= 0 && Index < static_cast<int32>(EMultipleKeyBindingIndex::NumChords))
	{
		ActiveChords[Index]->Set(NewChord);
	}
}

void FUICommandInfo::RemoveActiveChord(const EMultipleKeyBindingIndex InChordIndex)
{
	SetActiveChord(FInputChord(), InChordIndex);
}

FText FUICommandInfo::GetInputText() const
{
	return GetFirstValidChord()->GetInputText();
}

void FUICommandInfo::MakeCommandInfo(const TSharedRef<FBindingContext>& InContext, TSharedPtr<FUICommandInfo>& OutCommand, const FName InCommandName,
	const FText& InCommandLabel, const FText& InCommandDesc, const FSlateIcon& InIcon, const EUserInterfaceActionType InUserInterfaceType,
	const FInputChord& InDefaultChord, const FInputChord& InAlternateDefaultChord)
{
	TSharedRef<FUICommandInfo> Command = MakeShared<FUICommandInfo>(InContext->GetContextName());
	Command->CommandName = InCommandName;
	Command->Label = InCommandLabel;
	Command->Description = InCommandDesc;
	Command->Icon = InIcon;
	Command->UserInterfaceType = InUserInterfaceType;
	Command->DefaultChords[0] = InDefaultChord;
	Command->DefaultChords[1] = InAlternateDefaultChord;
	Command->ActiveChords[0]->Set(InDefaultChord);
	Command->ActiveChords[1]->Set(InAlternateDefaultChord);
	OutCommand = Command;
	FInputBindingManager::Get().CreateInputCommand(InContext, Command);
}

void FUICommandInfo::UnregisterCommandInfo(const TSharedRef<FBindingContext>& InContext, const TSharedRef<FUICommandInfo>& InCommand)
{
	FInputBindingManager::Get().RemoveInputCommand(InContext, InCommand);
}

void UE::Slate::Private::MakeUICommand(FBindingContext* This, TSharedPtr<FUICommandInfo>& OutCommand, const TCHAR* InTextNamespace,
	const TCHAR* InCommandName, const TCHAR* InFriendlyName, const TCHAR* InDescription, const ANSICHAR* InDotCommandName,
	EUserInterfaceActionType CommandType, const FInputChord& InDefaultChord, const FInputChord& InAlternateDefaultChord)
{
	check(This != nullptr);
	const FString ToolTipKey = FString(InCommandName) + TEXT("_ToolTip");
	const FText Label = FText::AsLocalizable_Advanced(InTextNamespace, InCommandName, InFriendlyName);
	const FText Description = FText::AsLocalizable_Advanced(InTextNamespace, *ToolTipKey, InDescription);
	const FSlateIcon Icon(This->GetStyleSetName(), ISlateStyle::Join(This->GetContextName(), InDotCommandName));
	FUICommandInfo::MakeCommandInfo(This->AsShared(), OutCommand, FName(InCommandName), Label, Description, Icon, CommandType, InDefaultChord, InAlternateDefaultChord);
}

// FInputBindingManager

FInputBindingManager& FInputBindingManager::Get()
{
	static FInputBindingManager* Instance = new FInputBindingManager();
	return *Instance;
}

void FInputBindingManager::CreateInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InCommandInfo)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FContextEntry& Entry = Contexts.FindOrAdd(InBindingContext->GetContextName());
	Entry.Context = InBindingContext;
	for (const TSharedPtr<FUICommandInfo>& Existing : Entry.Commands)
	{
		if (Existing->GetCommandName() == InCommandInfo->GetCommandName())
		{
			UE_LOG(LogSlate, Warning, TEXT("Command '%s' is registered twice in context '%s'."), *InCommandInfo->GetCommandName().ToString(),
				*InBindingContext->GetContextName().ToString());
		}
		for (int32 Index = 0; Index < static_cast<int32>(EMultipleKeyBindingIndex::NumChords); ++Index)
		{
			const TSharedRef<const FInputChord> Chord = InCommandInfo->GetActiveChord(static_cast<EMultipleKeyBindingIndex>(Index));
			if (Chord->IsValidChord() && Existing->HasActiveChord(*Chord))
			{
				UE_LOG(LogSlate, Warning, TEXT("Commands '%s' and '%s' of context '%s' share the chord %s."), *Existing->GetCommandName().ToString(),
					*InCommandInfo->GetCommandName().ToString(), *InBindingContext->GetContextName().ToString(), *Chord->GetInputText().ToString());
			}
		}
	}
	Entry.Commands.Add(InCommandInfo);
}

void FInputBindingManager::RemoveInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InCommandInfo)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FContextEntry* Entry = Contexts.Find(InBindingContext->GetContextName()))
	{
		Entry->Commands.Remove(InCommandInfo);
	}
}

void FInputBindingManager::AddContext(const TSharedRef<FBindingContext>& InBindingContext)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FContextEntry& Entry = Contexts.FindOrAdd(InBindingContext->GetContextName());
	if (!Entry.Context.IsValid())
	{
		Entry.Context = InBindingContext;
	}
}

TSharedPtr<FBindingContext> FInputBindingManager::GetContextByName(const FName& InContextName)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FContextEntry* Entry = Contexts.Find(InContextName);
	return Entry ? Entry->Context : TSharedPtr<FBindingContext>();
}

void FInputBindingManager::RemoveContextByName(const FName& InContextName)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	Contexts.Remove(InContextName);
}

const TSharedPtr<FUICommandInfo> FInputBindingManager::FindCommandInContext(const FName InBindingContext, const FInputChord& InChord, bool bCheckDefault) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (const FContextEntry* Entry = Contexts.Find(InBindingContext))
	{
		for (const TSharedPtr<FUICommandInfo>& Command : Entry->Commands)
		{
			if (bCheckDefault ? Command->HasDefaultChord(InChord) : Command->HasActiveChord(InChord))
			{
				return Command;
			}
		}
	}
	return TSharedPtr<FUICommandInfo>();
}

const TSharedPtr<FUICommandInfo> FInputBindingManager::FindCommandInContext(const FName InBindingContext, const FName CommandName) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (const FContextEntry* Entry = Contexts.Find(InBindingContext))
	{
		for (const TSharedPtr<FUICommandInfo>& Command : Entry->Commands)
		{
			if (Command->GetCommandName() == CommandName)
			{
				return Command;
			}
		}
	}
	return TSharedPtr<FUICommandInfo>();
}

void FInputBindingManager::GetCommandInfosFromContext(const FName InBindingContext, TArray<TSharedPtr<FUICommandInfo>>& OutCommandInfos) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	OutCommandInfos.Reset();
	if (const FContextEntry* Entry = Contexts.Find(InBindingContext))
	{
		OutCommandInfos = Entry->Commands;
	}
}

void FInputBindingManager::GetKnownInputContexts(TArray<TSharedPtr<FBindingContext>>& OutInputContexts) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	OutInputContexts.Reset();
	for (const auto& Pair : Contexts)
	{
		OutInputContexts.Add(Pair.Value.Context);
	}
}

// FUICommandList

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo, FUIAction(ExecuteAction, RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction, EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo, FUIAction(ExecuteAction, CanExecuteAction, RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction,
	FIsActionChecked IsCheckedDelegate, EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo, FUIAction(ExecuteAction, CanExecuteAction, IsCheckedDelegate, RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction,
	FGetActionCheckState GetActionCheckState, EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo, FUIAction(ExecuteAction, CanExecuteAction, GetActionCheckState, RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction, FCanExecuteAction CanExecuteAction,
	FIsActionChecked IsCheckedDelegate, FIsActionButtonVisible IsVisibleDelegate, EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo, FUIAction(ExecuteAction, CanExecuteAction, IsCheckedDelegate, IsVisibleDelegate, RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, const FUIAction& InUIAction)
{
	if (!InUICommandInfo.IsValid())
	{
		UE_LOG(LogSlate, Error, TEXT("A null command cannot be mapped to an action."));
		return;
	}
	for (FBinding& Binding : Bindings)
	{
		if (Binding.Command == InUICommandInfo)
		{
			UE_LOG(LogSlate, Warning, TEXT("Command '%s' was already mapped in this list; the new action replaces it."), *InUICommandInfo->GetCommandName().ToString());
			Binding.Action = InUIAction;
			return;
		}
	}
	Bindings.Add(FBinding{InUICommandInfo, InUIAction});
}

void FUICommandList::UnmapAction(const TSharedPtr<const FUICommandInfo> CommandInfo)
{
	Bindings.RemoveAll([&CommandInfo](const FBinding& Binding) { return Binding.Command == CommandInfo; });
}

void FUICommandList::Append(const TSharedRef<FUICommandList>& InCommandsToAppend)
{
	if (&InCommandsToAppend.Get() != this)
	{
		AppendedLists.AddUnique(InCommandsToAppend);
	}
}

const FUICommandList::FBinding* FUICommandList::FindBinding(const FUICommandInfo* Command) const
{
	for (const FBinding& Binding : Bindings)
	{
		if (Binding.Command.Get() == Command)
		{
			return &Binding;
		}
	}
	for (const TSharedRef<FUICommandList>& Appended : AppendedLists)
	{
		if (const FBinding* Found = Appended->FindBinding(Command))
		{
			return Found;
		}
	}
	return nullptr;
}

const FUIAction* FUICommandList::GetActionForCommand(TSharedPtr<const FUICommandInfo> Command) const
{
	const FBinding* Binding = Command.IsValid() ? FindBinding(Command.Get()) : nullptr;
	return Binding ? &Binding->Action : nullptr;
}

bool FUICommandList::IsActionMapped(TSharedPtr<const FUICommandInfo> CommandInfo) const
{
	return GetActionForCommand(CommandInfo) != nullptr;
}

bool FUICommandList::ExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FUIAction* Action = GetActionForCommand(InUICommandInfo);
	if (Action && Action->CanExecute())
	{
		return Action->Execute();
	}
	return false;
}

bool FUICommandList::CanExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FUIAction* Action = GetActionForCommand(InUICommandInfo);
	return Action && Action->CanExecute();
}

bool FUICommandList::TryExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	return ExecuteAction(InUICommandInfo);
}

EVisibility FUICommandList::GetVisibility(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FUIAction* Action = GetActionForCommand(InUICommandInfo);
	return (Action && !Action->IsVisible()) ? EVisibility::Collapsed : EVisibility::Visible;
}

bool FUICommandList::IsChecked(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	return GetCheckState(InUICommandInfo) == ECheckBoxState::Checked;
}

ECheckBoxState FUICommandList::GetCheckState(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FUIAction* Action = GetActionForCommand(InUICommandInfo);
	return Action ? Action->GetCheckState() : ECheckBoxState::Unchecked;
}

bool FUICommandList::ProcessCommandBindings(const FKeyEvent& InKeyEvent) const
{
	return ProcessCommandBindings(InKeyEvent.GetKey(), InKeyEvent.GetModifierKeys(), InKeyEvent.IsRepeat());
}

bool FUICommandList::ProcessCommandBindings(const FPointerEvent& InMouseEvent) const
{
	return ProcessCommandBindings(InMouseEvent.GetEffectingButton(), InMouseEvent.GetModifierKeys(), false);
}

bool FUICommandList::ProcessCommandBindings(const FKey Key, const FModifierKeysState& ModifierKeysState, const bool bRepeat) const
{
	for (const FBinding& Binding : Bindings)
	{
		for (int32 Index = 0; Index < static_cast<int32>(EMultipleKeyBindingIndex::NumChords); ++Index)
		{
			const TSharedRef<const FInputChord> Chord = Binding.Command->GetActiveChord(static_cast<EMultipleKeyBindingIndex>(Index));
			if (Chord->IsPressedBy(Key, ModifierKeysState))
			{
				if (bRepeat && !Binding.Action.CanRepeat())
				{
					return false;
				}
				return Binding.Action.CanExecute() && Binding.Action.Execute();
			}
		}
	}
	for (const TSharedRef<FUICommandList>& Appended : AppendedLists)
	{
		if (Appended->ProcessCommandBindings(Key, ModifierKeysState, bRepeat))
		{
			return true;
		}
	}
	return false;
}
