// FSlateApplicationBase: what SlateCore needs from the Slate application (focus, windows, time, renderer).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/SharedPointer.h"
#include "Types/SlateEnums.h"

class FSlateRenderer;
class SWidget;
class SWindow;

class SLATECORE_API FSlateApplicationBase
{
public:
	FSlateApplicationBase();
	virtual ~FSlateApplicationBase();

	/** True while an application exists (FSlateApplication::Create was called and Shutdown not yet). */
	static bool IsInitialized() { return CurrentBaseApplication.IsValid(); }
	static FSlateApplicationBase& Get() { return *CurrentBaseApplication; }

	virtual TSharedPtr<SWidget> GetKeyboardFocusedWidget() const = 0;
	virtual bool SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly) = 0;
	virtual TSharedPtr<SWindow> FindWidgetWindow(TSharedRef<const SWidget> InWidget) const = 0;
	virtual TSharedRef<SWindow> AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately = true) = 0;
	virtual void RequestDestroyWindow(TSharedRef<SWindow> WindowToDestroy) = 0;
	virtual TSharedPtr<SWindow> GetActiveTopLevelWindow() const = 0;
	virtual double GetCurrentTime() const = 0;

	FSlateRenderer* GetRenderer() const { return Renderer.Get(); }

protected:
	static TSharedPtr<FSlateApplicationBase> CurrentBaseApplication;
	TSharedPtr<FSlateRenderer> Renderer;
};
