// FExtender: extensions that add entries to menus, menu bars and tool bars at named hooks.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Delegates/Delegate.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class FMenuBuilder;
class FMenuBarBuilder;
class FToolBarBuilder;
class FUICommandList;

namespace EExtensionHook
{
	enum Position
	{
		Before,
		After,
		First,
	};
}

DECLARE_DELEGATE_OneParam(FMenuExtensionDelegate, FMenuBuilder&);
DECLARE_DELEGATE_OneParam(FMenuBarExtensionDelegate, FMenuBarBuilder&);
DECLARE_DELEGATE_OneParam(FToolBarExtensionDelegate, FToolBarBuilder&);

class FExtensionBase
{
public:
	virtual ~FExtensionBase() = default;

	FName Hook;
	EExtensionHook::Position HookPosition = EExtensionHook::After;
	TSharedPtr<const FUICommandList> CommandList;
};

class SLATE_API FExtender
{
public:
	/** Adds entries to menus at the hook. */
	TSharedRef<const FExtensionBase> AddMenuExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
		const TSharedPtr<const FUICommandList>& CommandList, const FMenuExtensionDelegate& MenuExtensionDelegate);
	TSharedRef<const FExtensionBase> AddMenuBarExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
		const TSharedPtr<const FUICommandList>& CommandList, const FMenuBarExtensionDelegate& MenuBarExtensionDelegate);
	TSharedRef<const FExtensionBase> AddToolBarExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
		const TSharedPtr<const FUICommandList>& CommandList, const FToolBarExtensionDelegate& ToolBarExtensionDelegate);
	void RemoveExtension(const TSharedRef<const FExtensionBase>& Extension);

	/** Runs the extensions registered for the hook and position into the builder. */
	void Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FMenuBuilder& MenuBuilder) const;
	void Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FMenuBarBuilder& MenuBarBuilder) const;
	void Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FToolBarBuilder& ToolBarBuilder) const;

	int32 NumExtensions() const { return Extensions.Num(); }

	/** One extender holding every extension of the given extenders. */
	static TSharedPtr<FExtender> Combine(const TArray<TSharedPtr<FExtender>>& Extenders);

private:
	TArray<TSharedRef<const FExtensionBase>> Extensions;
};
