// FPlatformApplicationMisc: the platform's application services; here the clipboard and a few desktop queries.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct APPLICATIONCORE_API FPlatformApplicationMisc
{
	/**
	 * Puts text on the clipboard. The text is kept in this process; when an X or Wayland display is available and
	 * xclip, xsel or wl-copy is installed, it is also handed to the desktop's clipboard.
	 */
	static void ClipboardCopy(const TCHAR* Str);

	/** The text last copied by this process; if none was, the desktop clipboard's text when a clipboard program can read it. */
	static void ClipboardPaste(FString& Dest);

	static float GetDPIScaleFactorAtPoint(float X, float Y) { return 1.0f; }
	static bool IsThisApplicationForeground() { return true; }
	static void PumpMessages(bool bFromMainLoop) {}
};
