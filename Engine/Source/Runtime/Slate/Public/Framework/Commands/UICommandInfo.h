// FUICommandInfo and FBindingContext: named user commands (label, tool tip, icon, key chords) grouped by context.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Framework/Commands/InputChord.h"
#include "Internationalization/Text.h"
#include "Templates/SharedPointer.h"
#include "Textures/SlateIcon.h"
#include "UObject/NameTypes.h"

enum class EUserInterfaceActionType : uint8
{
	None,
	Button,
	ToggleButton,
	RadioButton,
	Check,
	CollapsedButton,
};

enum class EMultipleKeyBindingIndex : uint8
{
	Primary = 0,
	Secondary,
	NumChords,
};

class FBindingContext;
DECLARE_MULTICAST_DELEGATE_OneParam(FOnBindingContextChanged, const FBindingContext&);

/** A named group of commands (e.g. the level editor's), with the style set its icons come from. */
class SLATE_API FBindingContext : public TSharedFromThis<FBindingContext>
{
public:
	/** Raised when a command set is registered or unregistered. */
	static FOnBindingContextChanged CommandsChanged;

	FBindingContext(const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName);
	virtual ~FBindingContext() = default;

	FName GetContextName() const { return ContextName; }
	FName GetContextParent() const { return ContextParent; }
	const FText& GetContextDesc() const { return ContextDesc; }
	FName GetStyleSetName() const { return StyleSetName; }

private:
	FName ContextName;
	FName ContextParent;
	FText ContextDesc;
	FName StyleSetName;
};

class SLATE_API FUICommandInfo
{
public:
	explicit FUICommandInfo(const FName InBindingContext);

	const FText& GetLabel() const { return Label; }
	const FText& GetDescription() const { return Description; }
	const FSlateIcon& GetIcon() const { return Icon; }
	EUserInterfaceActionType GetUserInterfaceType() const { return UserInterfaceType; }
	FName GetCommandName() const { return CommandName; }
	FName GetBindingContext() const { return BindingContext; }

	/** The chord bound now in that slot (an invalid chord when none). */
	const TSharedRef<const FInputChord> GetActiveChord(const EMultipleKeyBindingIndex InChordIndex) const;
	/** The first slot's chord that is valid (an invalid chord when none). */
	const TSharedRef<const FInputChord> GetFirstValidChord() const;
	bool HasActiveChord(const FInputChord InChord) const;
	bool HasDefaultChord(const FInputChord InChord) const;
	const FInputChord& GetDefaultChord(const EMultipleKeyBindingIndex InChordIndex) const;
	void SetActiveChord(const FInputChord& NewChord, const EMultipleKeyBindingIndex InChordIndex);
	void RemoveActiveChord(const EMultipleKeyBindingIndex InChordIndex);
	/** The first valid chord as text, e.g. "Alt+R"; empty when none. */
	FText GetInputText() const;

	/** Makes a command and registers it with the binding manager under the context. */
	static void MakeCommandInfo(const TSharedRef<FBindingContext>& InContext, TSharedPtr<FUICommandInfo>& OutCommand, const FName InCommandName,
		const FText& InCommandLabel, const FText& InCommandDesc, const FSlateIcon& InIcon, const EUserInterfaceActionType InUserInterfaceType,
		const FInputChord& InDefaultChord, const FInputChord& InAlternateDefaultChord = FInputChord());
	static void UnregisterCommandInfo(const TSharedRef<FBindingContext>& InContext, const TSharedRef<FUICommandInfo>& InCommand);

private:
	FName BindingContext;
	FName CommandName;
	FText Label;
	FText Description;
	FSlateIcon Icon;
	EUserInterfaceActionType UserInterfaceType = EUserInterfaceActionType::Button;
	TSharedRef<FInputChord> ActiveChords[static_cast<int32>(EMultipleKeyBindingIndex::NumChords)];
	FInputChord DefaultChords[static_cast<int32>(EMultipleKeyBindingIndex::NumChords)];
};
