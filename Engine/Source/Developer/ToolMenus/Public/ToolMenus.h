// UToolMenus: the registry of named menus and tool bars: registering and extending menus, generating their widgets,
// owners whose entries can be removed together, and start-up callbacks that run once menus may be registered.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Framework/MultiBox/MultiBoxDefs.h"
#include "Misc/Optional.h"
#include "ToolMenu.h"
#include "ToolMenuContext.h"
#include "ToolMenuDelegates.h"
#include "ToolMenuEntry.h"
#include "ToolMenuMisc.h"
#include "ToolMenuOwner.h"
#include "ToolMenuSection.h"
#include "UObject/Object.h"
#include "ToolMenus.generated.h"

// Marks a helper that only the stand-in has (see HAL/Platform.h); defined empty where that header does not.
#ifndef UE_STANDIN_ONLY
#define UE_STANDIN_ONLY
#endif

class SWidget;

UCLASS()
class TOOLMENUS_API UToolMenus : public UObject
{
	GENERATED_BODY()

public:
	UToolMenus();

	/** The registry (created on first use and kept for the session). */
	static UToolMenus* Get();
	/** The registry if it exists. */
	static UToolMenus* TryGet();
	/** Menus are shown only where there is a Slate application. */
	static bool IsToolMenuUIEnabled();

	/** Registers a menu: its parent (whose entries it shows first) and type. Extensions made before are kept. */
	UToolMenu* RegisterMenu(const FName Name, const FName Parent = NAME_None, EMultiBoxType::Type Type = EMultiBoxType::Menu, bool bWarnIfAlreadyRegistered = true);
	/** The menu to add entries to, registered or not (it is registered later by its owner). */
	UToolMenu* ExtendMenu(const FName Name);
	/** The menu with that name (registered or only extended), or null. */
	UToolMenu* FindMenu(const FName Name);
	bool IsMenuRegistered(const FName Name) const;
	void RemoveMenu(const FName MenuName);

	/** A new menu holding the menu's sections and entries merged with its parents', for the context. */
	UToolMenu* GenerateMenu(const FName Name, const FToolMenuContext& InMenuContext);
	/** The widget of the generated menu: a multi-box whose blocks carry the entries' names. */
	TSharedRef<SWidget> GenerateWidget(const FName Name, const FToolMenuContext& InMenuContext);
	TSharedRef<SWidget> GenerateWidget(UToolMenu* GeneratedMenu);

	/**
	 * Runs the callback once menus can be registered: at once when the engine is running with a Slate application,
	 * otherwise after the engine's post-initialisation. The handle is valid only for a callback that was deferred.
	 */
	static FDelegateHandle RegisterStartupCallback(const FSimpleMulticastDelegate::FDelegate& InDelegate);
	/** Removes a deferred callback by handle, or every deferred callback bound to the object. */
	static void UnRegisterStartupCallback(FDelegateHandle InHandle);
	static void UnRegisterStartupCallback(const void* UserPointer);

	/** Removes every entry and section that the owner added, from every menu; nothing when no registry exists. */
	static void UnregisterOwner(FToolMenuOwner InOwner);
	void UnregisterOwnerByName(FName InOwnerName) { UnregisterOwnerInternal(InOwnerName); }

	/** The owner of the innermost owner scope (unset outside any scope). */
	FToolMenuOwner CurrentOwner() const;
	void RefreshAllWidgets() {}

	/** Called by the owner scopes. */
	void PushOwner(const FToolMenuOwner InOwner) { OwnerStack.Add(InOwner); }
	void PopOwner(const FToolMenuOwner InOwner);

	/** Drops the registry at shut-down. */
	UE_STANDIN_ONLY static void ShutdownRegistry();

private:
	void UnregisterOwnerInternal(FToolMenuOwner InOwner);
	static void PrivateStartupCallback();
	void CollectHierarchy(const FName Name, TArray<UToolMenu*>& OutHierarchy);

	TMap<FName, UToolMenu*> Menus;
	TArray<FToolMenuOwner> OwnerStack;

	static FSimpleMulticastDelegate StartupCallbacks;
	static TOptional<FDelegateHandle> InternalStartupCallbackHandle;
};
