// TCommands and UI_COMMAND: a class declares a set of commands once and registers them by context.
//
//	class FMyCommands : public TCommands<FMyCommands>
//	{
//	public:
//		FMyCommands() : TCommands<FMyCommands>(TEXT("MyContext"), NSLOCTEXT("Contexts", "My", "My Editor"), NAME_None, FAppStyle::GetAppStyleSetName()) {}
//		virtual void RegisterCommands() override { UI_COMMAND(Open, "Open", "Opens it", EUserInterfaceActionType::Button, FInputChord(EModifierKey::Alt, EKeys::R)); }
//		TSharedPtr<FUICommandInfo> Open;
//	};
#pragma once

#include "CoreTypes.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/InputChord.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Templates/SharedPointer.h"
#include "Misc/AssertionMacros.h"

namespace UE::Slate::Private
{
	/** UI_COMMAND's work: makes the command, its localized texts and its icon (context name + "." + command name). */
	SLATE_API void MakeUICommand(FBindingContext* This, TSharedPtr<FUICommandInfo>& OutCommand, const TCHAR* InTextNamespace,
		const TCHAR* InCommandName, const TCHAR* InFriendlyName, const TCHAR* InDescription, const ANSICHAR* InDotCommandName,
		EUserInterfaceActionType CommandType, const FInputChord& InDefaultChord, const FInputChord& InAlternateDefaultChord = FInputChord());
}

/** Declares a command inside RegisterCommands; needs LOCTEXT_NAMESPACE, as the texts are localizable. */
#define UI_COMMAND(CommandId, FriendlyName, InDescription, CommandType, InDefaultChord, ...) \
	::UE::Slate::Private::MakeUICommand(this, CommandId, TEXT(LOCTEXT_NAMESPACE), TEXT(#CommandId), TEXT(FriendlyName), TEXT(InDescription), \
		"." #CommandId, CommandType, InDefaultChord __VA_OPT__(, ) __VA_ARGS__)

template <typename CommandContextType>
class TCommands : public FBindingContext
{
public:
	/**
	 * Creates the command set once. A context of the same name that the input binding manager already holds (made by
	 * another module) is reused; otherwise the new set's RegisterCommands runs and CommandsChanged announces it.
	 */
	static void Register()
	{
		if (Instance.IsValid())
		{
			return;
		}
		TSharedPtr<FBindingContext> Existing = FInputBindingManager::Get().GetContextByName(CommandContextType().GetContextName());
		if (Existing.IsValid())
		{
			Instance = StaticCastSharedPtr<CommandContextType>(Existing);
			return;
		}
		TSharedRef<CommandContextType> NewInstance = MakeShared<CommandContextType>();
		Instance = NewInstance;
		NewInstance->RegisterCommands();
		// A set without commands is still a known context.
		FInputBindingManager::Get().AddContext(NewInstance);
		CommandsChanged.Broadcast(*NewInstance);
	}

	/** Removes the context from the binding manager, announces the change and forgets the set; nothing before Register. */
	static void Unregister()
	{
		if (Instance.IsValid())
		{
			TSharedPtr<CommandContextType> Old = Instance;
			FInputBindingManager::Get().RemoveContextByName(Old->GetContextName());
			CommandsChanged.Broadcast(*Old);
			Instance.Reset();
		}
	}

	static bool IsRegistered() { return Instance.IsValid(); }

	/** The registered commands; Register must have been called. */
	static const CommandContextType& Get()
	{
		check(Instance.IsValid());
		return *Instance;
	}

	virtual void RegisterCommands() = 0;

	virtual ~TCommands() override = default;

protected:
	TCommands(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: FBindingContext(InContextName, InContextDesc, InContextParent, InStyleSetName)
	{
	}

	static TSharedPtr<CommandContextType> Instance;
};

template <typename CommandContextType>
TSharedPtr<CommandContextType> TCommands<CommandContextType>::Instance = nullptr;
