// FModifierKeysState and EModifierKey: which modifier keys are held, as reported with every input event.
#pragma once

#include "CoreTypes.h"

namespace EModifierKey
{
	enum Type : uint8
	{
		None = 0,
		Control = 1 << 0,
		Alt = 1 << 1,
		Shift = 1 << 2,
		Command = 1 << 3,
	};

	FORCEINLINE EModifierKey::Type FromBools(const bool bControl, const bool bAlt, const bool bShift, const bool bCommand)
	{
		uint8 Modifiers = EModifierKey::None;
		if (bControl) Modifiers |= EModifierKey::Control;
		if (bAlt) Modifiers |= EModifierKey::Alt;
		if (bShift) Modifiers |= EModifierKey::Shift;
		if (bCommand) Modifiers |= EModifierKey::Command;
		return static_cast<EModifierKey::Type>(Modifiers);
	}
}

FORCEINLINE EModifierKey::Type operator|(EModifierKey::Type A, EModifierKey::Type B)
{
	return static_cast<EModifierKey::Type>(static_cast<uint8>(A) | static_cast<uint8>(B));
}

FORCEINLINE EModifierKey::Type operator&(EModifierKey::Type A, EModifierKey::Type B)
{
	return static_cast<EModifierKey::Type>(static_cast<uint8>(A) & static_cast<uint8>(B));
}

class FModifierKeysState
{
public:
	FModifierKeysState() = default;

	FModifierKeysState(const bool bInIsLeftShiftDown, const bool bInIsRightShiftDown, const bool bInIsLeftControlDown,
		const bool bInIsRightControlDown, const bool bInIsLeftAltDown, const bool bInIsRightAltDown,
		const bool bInIsLeftCommandDown, const bool bInIsRightCommandDown, const bool bInAreCapsLocked,
		const bool bInAreNumsLocked = false, const bool bInAreScrollLocked = false)
		: bIsLeftShiftDown(bInIsLeftShiftDown)
		, bIsRightShiftDown(bInIsRightShiftDown)
		, bIsLeftControlDown(bInIsLeftControlDown)
		, bIsRightControlDown(bInIsRightControlDown)
		, bIsLeftAltDown(bInIsLeftAltDown)
		, bIsRightAltDown(bInIsRightAltDown)
		, bIsLeftCommandDown(bInIsLeftCommandDown)
		, bIsRightCommandDown(bInIsRightCommandDown)
		, bAreCapsLocked(bInAreCapsLocked)
		, bAreNumsLocked(bInAreNumsLocked)
		, bAreScrollLocked(bInAreScrollLocked)
	{
	}

	bool IsShiftDown() const { return bIsLeftShiftDown || bIsRightShiftDown; }
	bool IsLeftShiftDown() const { return bIsLeftShiftDown; }
	bool IsRightShiftDown() const { return bIsRightShiftDown; }
	bool IsControlDown() const { return bIsLeftControlDown || bIsRightControlDown; }
	bool IsLeftControlDown() const { return bIsLeftControlDown; }
	bool IsRightControlDown() const { return bIsRightControlDown; }
	bool IsAltDown() const { return bIsLeftAltDown || bIsRightAltDown; }
	bool IsLeftAltDown() const { return bIsLeftAltDown; }
	bool IsRightAltDown() const { return bIsRightAltDown; }
	bool IsCommandDown() const { return bIsLeftCommandDown || bIsRightCommandDown; }
	bool IsLeftCommandDown() const { return bIsLeftCommandDown; }
	bool IsRightCommandDown() const { return bIsRightCommandDown; }
	bool AreCapsLocked() const { return bAreCapsLocked; }
	UE_STANDIN_ONLY bool AreNumsLocked() const { return bAreNumsLocked; }
	UE_STANDIN_ONLY bool AreScrollLocked() const { return bAreScrollLocked; }

	/** True when every modifier in ModifierKeys is held. */
	bool AreModifersDown(EModifierKey::Type ModifierKeys) const
	{
		bool bAllDown = true;
		if (ModifierKeys & EModifierKey::Shift) bAllDown &= IsShiftDown();
		if (ModifierKeys & EModifierKey::Control) bAllDown &= IsControlDown();
		if (ModifierKeys & EModifierKey::Alt) bAllDown &= IsAltDown();
		if (ModifierKeys & EModifierKey::Command) bAllDown &= IsCommandDown();
		return bAllDown;
	}

	bool AnyModifiersDown() const { return IsShiftDown() || IsControlDown() || IsAltDown() || IsCommandDown(); }

	/** The held modifiers as EModifierKey flags. */
	EModifierKey::Type GetModifierKeys() const { return EModifierKey::FromBools(IsControlDown(), IsAltDown(), IsShiftDown(), IsCommandDown()); }

private:
	bool bIsLeftShiftDown = false;
	bool bIsRightShiftDown = false;
	bool bIsLeftControlDown = false;
	bool bIsRightControlDown = false;
	bool bIsLeftAltDown = false;
	bool bIsRightAltDown = false;
	bool bIsLeftCommandDown = false;
	bool bIsRightCommandDown = false;
	bool bAreCapsLocked = false;
	bool bAreNumsLocked = false;
	bool bAreScrollLocked = false;
};
