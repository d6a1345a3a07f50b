// FSlateApplication: the headless Slate application: windows (modal ones answered by a responder), keyboard focus,
// input routing through input pre-processors and widgets, and the Slate tick (widget ticks and active timers).
#pragma once

#include "CoreTypes.h"
#include "Application/SlateApplicationBase.h"
#include "Containers/Array.h"
#include "Containers/Ticker.h"
#include "Delegates/Delegate.h"
#include "GenericPlatform/GenericApplication.h"
#include "GenericPlatform/ICursor.h"
#include "Input/Events.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Widgets/SWindow.h"

// Marks a helper that only the stand-in has (see HAL/Platform.h); defined empty where that header does not.
#ifndef UE_STANDIN_ONLY
#define UE_STANDIN_ONLY
#endif

class IInputProcessor;

enum class ESlateTickType : uint8
{
	All,
	Time,
	PlatformAndInput,
	Widgets,
};

enum class ESlateParentWindowSearchMethod
{
	ActiveWindow,
	MainWindow,
};

class SLATE_API FSlateApplication : public FSlateApplicationBase
{
public:
	DECLARE_EVENT_OneParam(FSlateApplication, FSlateTickEvent, float);
	DECLARE_EVENT_OneParam(FSlateApplication, FOnWindowAction, const TSharedRef<SWindow>&);

	virtual ~FSlateApplication() override;

	/** Creates the application (headless); it then ticks with the core ticker. Does nothing if it exists. */
	static void Create();
	/** Closes every window and destroys the application. */
	static void Shutdown(bool bShutdownPlatform = true);
	/** The application; created on first use if the host has not created it. */
	static FSlateApplication& Get();

	// Windows

	/** Adds a top-level window and, unless told otherwise, shows it; it becomes the active window. */
	virtual TSharedRef<SWindow> AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately = true) override;
	TSharedRef<SWindow> AddWindowAsNativeChild(TSharedRef<SWindow> InSlateWindow, TSharedRef<SWindow> InParentWindow, const bool bShowImmediately = true);
	/**
	 * Shows a modal window and returns when it has closed. Headless, the modal window responder (see
	 * SetModalWindowResponder) gets the window and acts as the user would (it may press buttons and close it);
	 * the window is closed once the responder returns. With no responder the window closes at once, with a warning.
	 */
	void AddModalWindow(TSharedRef<SWindow> InSlateWindow, const TSharedPtr<const SWidget> InParentWidget, bool bSlowTaskWindow = false);
	/** Installs the function that answers modal windows; an empty function removes it. */
	UE_STANDIN_ONLY void SetModalWindowResponder(TFunction<void(TSharedRef<SWindow>)> InResponder);
	UE_STANDIN_ONLY bool HasModalWindowResponder() const { return static_cast<bool>(ModalWindowResponder); }

	/** Closes the window on the next tick (or lets its destroy override decide). */
	virtual void RequestDestroyWindow(TSharedRef<SWindow> WindowToDestroy) override;
	/** Closes the window now: its closed delegates run and it leaves the window list. */
	void DestroyWindowImmediately(TSharedRef<SWindow> WindowToDestroy);

	virtual TSharedPtr<SWindow> GetActiveTopLevelWindow() const override;
	/** The active top-level window if it is a regular one (not a menu, tool tip or notification), else the newest visible regular window. */
	TSharedPtr<SWindow> GetActiveTopLevelRegularWindow() const;
	TSharedPtr<SWindow> GetActiveModalWindow() const;
	/** The open top-level windows, oldest first. */
	const TArray<TSharedRef<SWindow>>& GetTopLevelWindows() const { return TopLevelWindows; }
	TArray<TSharedRef<SWindow>> GetInteractiveTopLevelWindows() const;
	/** The window holding the widget, or null when the widget is in no window. */
	virtual TSharedPtr<SWindow> FindWidgetWindow(TSharedRef<const SWidget> InWidget) const override;
	TSharedPtr<SWindow> FindBestParentWindowForDialogs(const TSharedPtr<SWidget>& InWidget, const ESlateParentWindowSearchMethod InParentWindowSearchMethod = ESlateParentWindowSearchMethod::ActiveWindow);
	/** The OS handle of the best parent window for dialogs, or null when there is no window. */
	const void* FindBestParentWindowHandleForDialogs(const TSharedPtr<SWidget>& InWidget, const ESlateParentWindowSearchMethod InParentWindowSearchMethod = ESlateParentWindowSearchMethod::ActiveWindow);

	UE_STANDIN_ONLY FOnWindowAction& OnWindowAdded() { return WindowAddedEvent; }

	// Input

	/** Adds an input pre-processor at Index (INDEX_NONE: last); false if it is already registered or null. */
	bool RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, const int32 Index = INDEX_NONE);
	void UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor);
	UE_STANDIN_ONLY int32 GetNumInputPreProcessors() const { return InputPreProcessors.Num(); }
	/** The processor's place in the order, or INDEX_NONE when it is not registered. */
	int32 FindInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor) const { return InputPreProcessors.Find(InputProcessor); }

	/**
	 * Sends a key press through the input pre-processors (in order, until one handles it), then to the focused widget:
	 * OnPreviewKeyDown from the window down to it, OnKeyDown from it back up. Returns whether something handled it.
	 */
	bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent);

	/**
	 * Presses and releases a key as a desktop platform reports it: a key-down event carrying the key's code and
	 * character (the upper-case letter or digit for those keys, 0 for others), then, when nothing handled it and no
	 * Control, Alt or Command key is held, the typed character, then the key-up event; each goes through the input
	 * pre-processors and the focused widget as above. Returns whether the key-down event was handled.
	 */
	UE_STANDIN_ONLY bool SimulateKeyPress(const FKey& Key, const FModifierKeysState& Modifiers, bool bIsRepeat = false);

	/** The modifier keys of the last key event. */
	FModifierKeysState GetModifierKeys() const { return ModifierKeys; }
	UE_STANDIN_ONLY TSharedRef<ICursor> GetCursor() const { return Cursor; }

	virtual bool SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly) override;
	void ClearKeyboardFocus(const EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	virtual TSharedPtr<SWidget> GetKeyboardFocusedWidget() const override { return FocusedWidget.Pin(); }
	bool SetUserFocus(uint32 InUserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly)
	{
		return SetKeyboardFocus(WidgetToFocus, ReasonFocusIsChanging);
	}
	void SetAllUserFocus(const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly)
	{
		SetKeyboardFocus(WidgetToFocus, ReasonFocusIsChanging);
	}
	TSharedPtr<SWidget> GetUserFocusedWidget(uint32 UserIndex) const { return GetKeyboardFocusedWidget(); }

	// Tick and time

	/** Ticks with the time elapsed since the last tick. */
	void Tick(ESlateTickType TickType = ESlateTickType::All);
	/** Ticks with the given time step: input processors, widget ticks and active timers, then windows closing. */
	UE_STANDIN_ONLY void TickWithDeltaTime(float DeltaTime);
	virtual double GetCurrentTime() const override { return CurrentTime; }
	float GetDeltaTime() const { return DeltaTime; }
	FSlateTickEvent& OnPreTick() { return PreTickEvent; }
	FSlateTickEvent& OnPostTick() { return PostTickEvent; }

	// Things a headless application has nothing to do for.

	bool IsActive() const { return true; }
	void CloseToolTip() {}
	void DismissAllMenus() {}
	bool AnyMenusVisible() const { return false; }
	void ReleaseAllPointerCapture() {}
	void ResetToDefaultPointerInputSettings() {}
	void EnableMenuAnimations(const bool bEnableAnimations) {}
	bool IsRenderingOffScreen() const { return true; }
	float GetApplicationScale() const { return 1.0f; }

private:
	FSlateApplication();

	void DestroyPendingWindows();
	void TickWidgetTree(const TSharedRef<SWidget>& Widget, bool bParentVisible);

	TArray<TSharedRef<SWindow>> TopLevelWindows;
	TArray<TSharedRef<SWindow>> ModalWindowStack;
	TArray<TSharedRef<SWindow>> WindowDestroyQueue;
	TWeakPtr<SWindow> ActiveWindow;
	TFunction<void(TSharedRef<SWindow>)> ModalWindowResponder;
	TArray<TSharedPtr<IInputProcessor>> InputPreProcessors;
	TWeakPtr<SWidget> FocusedWidget;
	FModifierKeysState ModifierKeys;
	TSharedRef<ICursor> Cursor;
	double CurrentTime = 0.0;
	double LastTickPlatformTime = 0.0;
	float DeltaTime = 0.0f;
	FTSTicker::FDelegateHandle TickerHandle;
	FSlateTickEvent PreTickEvent;
	FSlateTickEvent PostTickEvent;
	FOnWindowAction WindowAddedEvent;
};
