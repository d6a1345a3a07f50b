// FInputBindingManager: every registered binding context and its commands, found by name or chord.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Framework/Commands/InputChord.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Templates/SharedPointer.h"

#include <mutex>

class SLATE_API FInputBindingManager
{
public:
	static FInputBindingManager& Get();

	/** Registers a command under its context (the context is registered on first use). */
	void CreateInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InCommandInfo);
	void RemoveInputCommand(const TSharedRef<FBindingContext>& InBindingContext, TSharedRef<FUICommandInfo> InCommandInfo);
	/** Registers a context (also one without commands); a context of that name already known is kept. */
	void AddContext(const TSharedRef<FBindingContext>& InBindingContext);
	TSharedPtr<FBindingContext> GetContextByName(const FName& InContextName);
	void RemoveContextByName(const FName& InContextName);

	/** The context's command whose active (or, with bCheckDefault, default) chord is InChord; null when none. */
	const TSharedPtr<FUICommandInfo> FindCommandInContext(const FName InBindingContext, const FInputChord& InChord, bool bCheckDefault) const;
	const TSharedPtr<FUICommandInfo> FindCommandInContext(const FName InBindingContext, const FName CommandName) const;
	void GetCommandInfosFromContext(const FName InBindingContext, TArray<TSharedPtr<FUICommandInfo>>& OutCommandInfos) const;
	void GetKnownInputContexts(TArray<TSharedPtr<FBindingContext>>& OutInputContexts) const;

private:
	FInputBindingManager() = default;

	struct FContextEntry
	{
		TSharedPtr<FBindingContext> Context;
		TArray<TSharedPtr<FUICommandInfo>> Commands;
	};

	mutable std::recursive_mutex Mutex;
	TMap<FName, FContextEntry> Contexts;
};
