#include "Z9InputProcessor.h"

#include "GenericPlatform/GenericApplication.h"
#include "Input/Events.h"
#include "InputCoreTypes.h"
#include "Z9veltaWebBridge.h"

bool FZ9InputProcessor::HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent)
{
	const FKey Key = InKeyEvent.GetKey();
	const uint32 Character = InKeyEvent.GetCharacter();
	const uint32 KeyCode = InKeyEvent.GetKeyCode();
	const FModifierKeysState& Modifiers = InKeyEvent.GetModifierKeys();

	const bool bKeyIsR = Key == EKeys::R;
	const bool bCharIsR = Character == 82 || Character == 114;
	const bool bAlt = Modifiers.IsLeftAltDown() || Modifiers.IsRightAltDown();
	const bool bCtrl = Modifiers.IsLeftControlDown() || Modifiers.IsRightControlDown();
	const bool bShift = Modifiers.IsLeftShiftDown() || Modifiers.IsRightShiftDown();

	if (bAlt || bKeyIsR || bCharIsR)
	{
		const TCHAR Shown = (Character >= 32 && Character <= 126) ? static_cast<TCHAR>(Character) : TEXT('?');
		UE_LOG(LogTemp, Log, TEXT("Z9InputProcessor: Key=%s (Code=%d, Char=%d '%c') Modifiers: Alt=%d Ctrl=%d Shift=%d"), *Key.GetFName().ToString(),
			static_cast<int32>(KeyCode), static_cast<int32>(Character), Shown, bAlt ? 1 : 0, bCtrl ? 1 : 0, bShift ? 1 : 0);
	}

	if ((bKeyIsR || bCharIsR) && bAlt && !bCtrl && !bShift)
	{
		UE_LOG(LogTemp, Display, TEXT("Z9InputProcessor: Alt+R detected! (Key=%s, ByChar=%d)"), *Key.GetFName().ToString(), (bCharIsR && !bKeyIsR) ? 1 : 0);
		if (Owner != nullptr)
		{
			Owner->HandleViewProductDetails();
			return true;
		}
	}
	return false;
}
