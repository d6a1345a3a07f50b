// FInputChord: a key plus the modifier keys that must be held with it (e.g. Alt+R).
#pragma once

#include "CoreTypes.h"
#include "GenericPlatform/GenericApplication.h"
#include "InputCoreTypes.h"
#include "Internationalization/Text.h"

struct SLATE_API FInputChord
{
	FKey Key;
	uint32 bShift : 1;
	uint32 bCtrl : 1;
	uint32 bAlt : 1;
	uint32 bCmd : 1;

	/** No key: matches nothing. */
	FInputChord() : bShift(false), bCtrl(false), bAlt(false), bCmd(false) {}
	FInputChord(const FKey InKey) : Key(InKey), bShift(false), bCtrl(false), bAlt(false), bCmd(false) {}
	FInputChord(const FKey InKey, const EModifierKey::Type InModifierKeys)
		: Key(InKey)
		, bShift((InModifierKeys & EModifierKey::Shift) != 0)
		, bCtrl((InModifierKeys & EModifierKey::Control) != 0)
		, bAlt((InModifierKeys & EModifierKey::Alt) != 0)
		, bCmd((InModifierKeys & EModifierKey::Command) != 0)
	{
	}
	FInputChord(const EModifierKey::Type InModifierKeys, const FKey InKey) : FInputChord(InKey, InModifierKeys) {}
	FInputChord(const FKey InKey, bool bInShift, bool bInCtrl, bool bInAlt, bool bInCmd)
		: Key(InKey), bShift(bInShift), bCtrl(bInCtrl), bAlt(bInAlt), bCmd(bInCmd)
	{
	}
	FInputChord(const FInputChord& Other) = default;
	FInputChord& operator=(const FInputChord& Other) = default;

	bool NeedsShift() const { return bShift; }
	bool NeedsControl() const { return bCtrl; }
	bool NeedsAlt() const { return bAlt; }
	bool NeedsCommand() const { return bCmd; }
	bool HasAnyModifierKeys() const { return bShift || bCtrl || bAlt || bCmd; }
	EModifierKey::Type GetModifierKeys() const { return EModifierKey::FromBools(bCtrl, bAlt, bShift, bCmd); }

	/** A chord needs a key that is not itself a modifier. */
	bool IsValidChord() const { return Key.IsValid() && !Key.IsModifierKey(); }

	/** True when the key and exactly these modifiers are pressed. */
	UE_STANDIN_ONLY bool IsPressedBy(const FKey& InKey, const FModifierKeysState& InModifierKeys) const
	{
		return IsValidChord() && Key == InKey && bShift == InModifierKeys.IsShiftDown() && bCtrl == InModifierKeys.IsControlDown() &&
			bAlt == InModifierKeys.IsAltDown() && bCmd == InModifierKeys.IsCommandDown();
	}

	void Set(const FInputChord& InTemplate) { *this = InTemplate; }

	/** "Ctrl+Alt+Shift+Cmd+Key" with the modifiers that are needed, e.g. "Alt+R". */
	FText GetInputText(const bool bLongDisplayName = true) const;
	FText GetKeyText(const bool bLongDisplayName = true) const;

	bool operator==(const FInputChord& Other) const
	{
		return Key == Other.Key && bShift == Other.bShift && bCtrl == Other.bCtrl && bAlt == Other.bAlt && bCmd == Other.bCmd;
	}
	bool operator!=(const FInputChord& Other) const { return !(*this == Other); }

	friend uint32 GetTypeHash(const FInputChord& Chord)
	{
		return HashCombine(GetTypeHash(Chord.Key), static_cast<uint32>(Chord.GetModifierKeys()));
	}
};
