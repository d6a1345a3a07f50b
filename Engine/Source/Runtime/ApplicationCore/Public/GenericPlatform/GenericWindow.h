// FGenericWindow: the native window behind an SWindow. Headless, it only supplies an opaque OS handle.
#pragma once

#include "CoreTypes.h"

namespace EWindowMode
{
	enum Type
	{
		Fullscreen,
		WindowedFullscreen,
		Windowed,
		NumWindowModes,
	};
}

class APPLICATIONCORE_API FGenericWindow
{
public:
	FGenericWindow() = default;
	virtual ~FGenericWindow() = default;

	/** The handle that platform dialogs take as their parent; headless windows use the window object's address. */
	virtual void* GetOSWindowHandle() const { return const_cast<FGenericWindow*>(this); }
	virtual void Show() { bVisible = true; }
	virtual void Hide() { bVisible = false; }
	virtual bool IsVisible() const { return bVisible; }
	virtual void Destroy() { bVisible = false; }
	virtual EWindowMode::Type GetWindowMode() const { return EWindowMode::Windowed; }
	virtual float GetDPIScaleFactor() const { return 1.0f; }

private:
	bool bVisible = false;
};
