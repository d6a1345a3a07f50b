// FToolMenuContext: what a menu is generated for: the command lists that run its command entries.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/SharedPointer.h"

class FExtender;
class FUICommandInfo;
class FUICommandList;
class UObject;
struct FUIAction;

struct TOOLMENUS_API FToolMenuContext
{
	FToolMenuContext() = default;
	FToolMenuContext(TSharedPtr<FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender = TSharedPtr<FExtender>(), UObject* InContext = nullptr);
	FToolMenuContext(UObject* InContext) : ContextObject(InContext) {}

	void AppendCommandList(const TSharedRef<FUICommandList>& InCommandList);
	void AppendCommandList(const TSharedPtr<FUICommandList>& InCommandList);
	void AddExtender(const TSharedPtr<FExtender>& InExtender) { Extenders.Add(InExtender); }

	/** The action of the first command list (in order) that maps the command; null when none does. */
	const FUIAction* GetActionForCommand(TSharedPtr<const FUICommandInfo> Command, TSharedPtr<const FUICommandList>& OutCommandList) const;

	UE_STANDIN_ONLY const TArray<TSharedPtr<FUICommandList>>& GetCommandLists() const { return CommandLists; }
	UE_STANDIN_ONLY UObject* GetContextObject() const { return ContextObject; }

private:
	TArray<TSharedPtr<FUICommandList>> CommandLists;
	TArray<TSharedPtr<FExtender>> Extenders;
	UObject* ContextObject = nullptr;
};
