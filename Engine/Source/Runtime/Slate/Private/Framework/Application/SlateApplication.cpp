// FSlateApplication: headless windows, modal responder, focus, input pre-processors and the Slate tick.
#include "Framework/Application/SlateApplication.h"

#include "Framework/Application/IInputProcessor.h"
#include "HAL/PlatformTime.h"
#include "Layout/Children.h"
#include "Rendering/SlateRenderer.h"
#include "SlateGlobals.h"

namespace
{
	/** The cursor of a headless application: it only remembers what it is told. */
	class FHeadlessCursor : public ICursor
	{
	public:
		virtual FVector2D GetPosition() const override { return Position; }
		virtual void SetPosition(const int32 X, const int32 Y) override { Position = FVector2D(X, Y); }
		virtual void SetType(const EMouseCursor::Type InNewCursor) override { Type = InNewCursor; }
		virtual EMouseCursor::Type GetType() const override { return Type; }
		virtual void GetSize(int32& Width, int32& Height) const override { Width = 16; Height = 16; }
		virtual void Show(bool bShow) override {}

	private:
		FVector2D Position = FVector2D(0.0, 0.0);
		EMouseCursor::Type Type = EMouseCursor::Default;
	};

	/** The widgets from the root of the focused widget's tree down to the widget itself. */
	TArray<TSharedRef<SWidget>> GetPathToWidget(const TSharedRef<SWidget>& Widget)
	{
		TArray<TSharedRef<SWidget>> Path;
		for (TSharedPtr<SWidget> Current = Widget; Current.IsValid(); Current = Current->GetParentWidget())
		{
			Path.Insert(Current.ToSharedRef(), 0);
		}
		return Path;
	}
}

FSlateApplication::FSlateApplication() : Cursor(MakeShared<FHeadlessCursor>())
{
	LastTickPlatformTime = FPlatformTime::Seconds();
}

FSlateApplication::~FSlateApplication() = default;

void FSlateApplication::Create()
{
	if (IsInitialized())
	{
		return;
	}
	TSharedRef<FSlateApplication> Application = MakeShareable(new FSlateApplication());
	CurrentBaseApplication = Application;
	// The application ticks with the core ticker, so the host loop and tests that tick it drive Slate too.
	Application->TickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("SlateApplication"), 0.0f, [](float InDeltaTime) {
		if (IsInitialized())
		{
			Get().TickWithDeltaTime(InDeltaTime);
		}
		return true;
	});
}

void FSlateApplication::Shutdown(bool bShutdownPlatform)
{
	if (!IsInitialized())
	{
		return;
	}
	FSlateApplication& Application = Get();
	FTSTicker::RemoveTicker(Application.TickerHandle);
	const TArray<TSharedRef<SWindow>> Windows = Application.TopLevelWindows;
	for (const TSharedRef<SWindow>& Window : Windows)
	{
		Application.DestroyWindowImmediately(Window);
	}
	Application.InputPreProcessors.Empty();
	CurrentBaseApplication.Reset();
}

FSlateApplication& FSlateApplication::Get()
{
	if (!IsInitialized())
	{
		Create();
	}
	return static_cast<FSlateApplication&>(*CurrentBaseApplication);
}

TSharedRef<SWindow> FSlateApplication::AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately)
{
	if (!TopLevelWindows.Contains(InSlateWindow))
	{
		TopLevelWindows.Add(InSlateWindow);
		WindowAddedEvent.Broadcast(InSlateWindow);
	}
	if (bShowImmediately)
	{
		InSlateWindow->ShowWindow();
		ActiveWindow = InSlateWindow;
	}
	return InSlateWindow;
}

TSharedRef<SWindow> FSlateApplication::AddWindowAsNativeChild(TSharedRef<SWindow> InSlateWindow, TSharedRef<SWindow> InParentWindow, const bool bShowImmediately)
{
	InParentWindow->AddChildWindow(InSlateWindow);
	WindowAddedEvent.Broadcast(InSlateWindow);
	if (bShowImmediately)
	{
		InSlateWindow->ShowWindow();
		ActiveWindow = InSlateWindow;
	}
	return InSlateWindow;
}

void FSlateApplication::AddModalWindow(TSharedRef<SWindow> InSlateWindow, const TSharedPtr<const SWidget> InParentWidget, bool bSlowTaskWindow)
{
	InSlateWindow->SetAsModalWindow();
	TSharedPtr<SWindow> ParentWindow = InParentWidget.IsValid() ? FindWidgetWindow(InParentWidget.ToSharedRef()) : TSharedPtr<SWindow>();
	if (ParentWindow.IsValid())
	{
		AddWindowAsNativeChild(InSlateWindow, ParentWindow.ToSharedRef(), true);
	}
	else
	{
		AddWindow(InSlateWindow, true);
	}
	ModalWindowStack.Add(InSlateWindow);

	if (ModalWindowResponder)
	{
		// Copied: the responder may replace itself while it runs.
		TFunction<void(TSharedRef<SWindow>)> Responder = ModalWindowResponder;
		Responder(InSlateWindow);
	}
	else
	{
		UE_LOG(LogSlate, Warning, TEXT("Modal window \"%s\" has no responder; it is closed unanswered."), *InSlateWindow->GetTitle().ToString());
	}

	// The modal loop ends when the window closes; headless, it closes now if the responder left it open.
	if (!InSlateWindow->IsWindowClosed())
	{
		DestroyWindowImmediately(InSlateWindow);
	}
	ModalWindowStack.Remove(InSlateWindow);
	DestroyPendingWindows();
}

void FSlateApplication::SetModalWindowResponder(TFunction<void(TSharedRef<SWindow>)> InResponder)
{
	ModalWindowResponder = MoveTemp(InResponder);
}

void FSlateApplication::RequestDestroyWindow(TSharedRef<SWindow> WindowToDestroy)
{
	if (WindowToDestroy->GetRequestDestroyWindowOverride().IsBound())
	{
		WindowToDestroy->GetRequestDestroyWindowOverride().Execute(WindowToDestroy);
		return;
	}
	WindowDestroyQueue.AddUnique(WindowToDestroy);
}

void FSlateApplication::DestroyWindowImmediately(TSharedRef<SWindow> WindowToDestroy)
{
	TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	if (Focused.IsValid() && FindWidgetWindow(Focused.ToSharedRef()) == WindowToDestroy)
	{
		ClearKeyboardFocus(EFocusCause::WindowActivate);
	}
	WindowToDestroy->NotifyWindowBeingDestroyed();
	TopLevelWindows.Remove(WindowToDestroy);
	WindowDestroyQueue.Remove(WindowToDestroy);
	if (ActiveWindow.Pin() == WindowToDestroy)
	{
		ActiveWindow.Reset();
	}
}

void FSlateApplication::DestroyPendingWindows()
{
	while (WindowDestroyQueue.Num() > 0)
	{
		TSharedRef<SWindow> Window = WindowDestroyQueue[0];
		WindowDestroyQueue.RemoveAt(0);
		DestroyWindowImmediately(Window);
	}
}

TSharedPtr<SWindow> FSlateApplication::GetActiveTopLevelWindow() const
{
	TSharedPtr<SWindow> Active = ActiveWindow.Pin();
	if (Active.IsValid() && !Active->IsWindowClosed())
	{
		return Active;
	}
	for (int32 Index = TopLevelWindows.Num() - 1; Index >= 0; --Index)
	{
		if (TopLevelWindows[Index]->IsVisible())
		{
			return TopLevelWindows[Index];
		}
	}
	return TSharedPtr<SWindow>();
}

TSharedPtr<SWindow> FSlateApplication::GetActiveTopLevelRegularWindow() const
{
	TSharedPtr<SWindow> Active = ActiveWindow.Pin();
	if (Active.IsValid() && !Active->IsWindowClosed() && Active->IsRegularWindow())
	{
		return Active;
	}
	for (int32 Index = TopLevelWindows.Num() - 1; Index >= 0; --Index)
	{
		if (TopLevelWindows[Index]->IsVisible() && TopLevelWindows[Index]->IsRegularWindow())
		{
			return TopLevelWindows[Index];
		}
	}
	return TSharedPtr<SWindow>();
}

TSharedPtr<SWindow> FSlateApplication::GetActiveModalWindow() const
{
	return ModalWindowStack.Num() > 0 ? TSharedPtr<SWindow>(ModalWindowStack.Last()) : TSharedPtr<SWindow>();
}

TArray<TSharedRef<SWindow>> FSlateApplication::GetInteractiveTopLevelWindows() const
{
	if (ModalWindowStack.Num() > 0)
	{
		return {ModalWindowStack.Last()};
	}
	return TopLevelWindows;
}

TSharedPtr<SWindow> FSlateApplication::FindWidgetWindow(TSharedRef<const SWidget> InWidget) const
{
	return UE::Slate::FindWindowOfWidget(*InWidget);
}

TSharedPtr<SWindow> FSlateApplication::FindBestParentWindowForDialogs(const TSharedPtr<SWidget>& InWidget, const ESlateParentWindowSearchMethod InParentWindowSearchMethod)
{
	if (InWidget.IsValid())
	{
		if (TSharedPtr<SWindow> WidgetWindow = FindWidgetWindow(InWidget.ToSharedRef()))
		{
			return WidgetWindow;
		}
	}
	if (TSharedPtr<SWindow> Modal = GetActiveModalWindow())
	{
		return Modal;
	}
	if (InParentWindowSearchMethod == ESlateParentWindowSearchMethod::MainWindow && TopLevelWindows.Num() > 0)
	{
		return TopLevelWindows[0];
	}
	return GetActiveTopLevelWindow();
}

const void* FSlateApplication::FindBestParentWindowHandleForDialogs(const TSharedPtr<SWidget>& InWidget, const ESlateParentWindowSearchMethod InParentWindowSearchMethod)
{
	TSharedPtr<SWindow> ParentWindow = FindBestParentWindowForDialogs(InWidget, InParentWindowSearchMethod);
	if (ParentWindow.IsValid() && ParentWindow->GetNativeWindow().IsValid())
	{
		return ParentWindow->GetNativeWindow()->GetOSWindowHandle();
	}
	return nullptr;
}

bool FSlateApplication::RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, const int32 Index)
{
	if (!InputProcessor.IsValid() || InputPreProcessors.Contains(InputProcessor))
	{
		return false;
	}
	if (Index == INDEX_NONE || Index >= InputPreProcessors.Num())
	{
		InputPreProcessors.Add(InputProcessor);
	}
	else
	{
		InputPreProcessors.Insert(InputProcessor, Index < 0 ? 0 : Index);
	}
	return true;
}

void FSlateApplication::UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor)
{
	InputPreProcessors.Remove(InputProcessor);
}

namespace
{
	void ApplyReplyFocus(FSlateApplication& Application, const FReply& Reply)
	{
		if (TSharedPtr<SWidget> Recipient = Reply.GetUserFocusRecepient())
		{
			Application.SetKeyboardFocus(Recipient, Reply.GetFocusCause());
		}
		else if (Reply.ShouldReleaseUserFocus())
		{
			Application.ClearKeyboardFocus(Reply.GetFocusCause());
		}
	}
}

bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	ModifierKeys = InKeyEvent.GetModifierKeys();
	// Processors may unregister themselves while handling the event.
	const TArray<TSharedPtr<IInputProcessor>> Processors = InputPreProcessors;
	for (const TSharedPtr<IInputProcessor>& Processor : Processors)
	{
		if (Processor.IsValid() && Processor->HandleKeyDownEvent(*this, InKeyEvent))
		{
			return true;
		}
	}

	TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	if (!Focused.IsValid())
	{
		return false;
	}
	const TArray<TSharedRef<SWidget>> Path = GetPathToWidget(Focused.ToSharedRef());
	for (const TSharedRef<SWidget>& Widget : Path)
	{
		const FReply Reply = Widget->OnPreviewKeyDown(Widget->GetCachedGeometry(), InKeyEvent);
		if (Reply.IsEventHandled())
		{
			ApplyReplyFocus(*this, Reply);
			return true;
		}
	}
	for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
	{
		const FReply Reply = Path[Index]->OnKeyDown(Path[Index]->GetCachedGeometry(), InKeyEvent);
		if (Reply.IsEventHandled())
		{
			ApplyReplyFocus(*this, Reply);
			return true;
		}
	}
	return false;
}

bool FSlateApplication::SimulateKeyPress(const FKey& Key, const FModifierKeysState& Modifiers, bool bIsRepeat)
{
	// Letter keys are named by their letter, digit keys by the digit's English name; the key code and character of
	// both are the upper-case letter or the digit.
	static const TCHAR* const DigitNames[] = {TEXT("Zero"), TEXT("One"), TEXT("Two"), TEXT("Three"), TEXT("Four"), TEXT("Five"), TEXT("Six"),
		TEXT("Seven"), TEXT("Eight"), TEXT("Nine")};
	const FString KeyName = Key.GetFName().ToString();
	uint32 KeyCode = 0;
	if (KeyName.Len() == 1 && FChar::IsAlpha(KeyName[0]))
	{
		KeyCode = static_cast<uint32>(FChar::ToUpper(KeyName[0]));
	}
	for (int32 Digit = 0; Digit < 10; ++Digit)
	{
		if (KeyName.Equals(DigitNames[Digit], ESearchCase::CaseSensitive))
		{
			KeyCode = static_cast<uint32>(TEXT('0') + Digit);
		}
	}
	const uint32 CharacterCode = KeyCode;
	const bool bHandled = ProcessKeyDownEvent(FKeyEvent(Key, Modifiers, 0, bIsRepeat, CharacterCode, KeyCode));
	if (!bHandled && CharacterCode != 0 && !Modifiers.IsControlDown() && !Modifiers.IsAltDown() && !Modifiers.IsCommandDown())
	{
		const bool bUpper = Modifiers.IsShiftDown() != Modifiers.AreCapsLocked();
		const TCHAR Typed = bUpper ? FChar::ToUpper(static_cast<TCHAR>(CharacterCode)) : FChar::ToLower(static_cast<TCHAR>(CharacterCode));
		ProcessKeyCharEvent(FCharacterEvent(Typed, Modifiers, 0, bIsRepeat));
	}
	ProcessKeyUpEvent(FKeyEvent(Key, Modifiers, 0, false, CharacterCode, KeyCode));
	return bHandled;
}

bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
	ModifierKeys = InKeyEvent.GetModifierKeys();
	const TArray<TSharedPtr<IInputProcessor>> Processors = InputPreProcessors;
	for (const TSharedPtr<IInputProcessor>& Processor : Processors)
	{
		if (Processor.IsValid() && Processor->HandleKeyUpEvent(*this, InKeyEvent))
		{
			return true;
		}
	}
	TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	if (!Focused.IsValid())
	{
		return false;
	}
	const TArray<TSharedRef<SWidget>> Path = GetPathToWidget(Focused.ToSharedRef());
	for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
	{
		const FReply Reply = Path[Index]->OnKeyUp(Path[Index]->GetCachedGeometry(), InKeyEvent);
		if (Reply.IsEventHandled())
		{
			ApplyReplyFocus(*this, Reply);
			return true;
		}
	}
	return false;
}

bool FSlateApplication::ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent)
{
	TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	if (!Focused.IsValid())
	{
		return false;
	}
	const TArray<TSharedRef<SWidget>> Path = GetPathToWidget(Focused.ToSharedRef());
	for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
	{
		const FReply Reply = Path[Index]->OnKeyChar(Path[Index]->GetCachedGeometry(), InCharacterEvent);
		if (Reply.IsEventHandled())
		{
			ApplyReplyFocus(*this, Reply);
			return true;
		}
	}
	return false;
}

bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	TSharedPtr<SWidget> OldFocus = FocusedWidget.Pin();
	if (OldFocus == OptionalWidgetToFocus)
	{
		return OptionalWidgetToFocus.IsValid();
	}
	FocusedWidget = OptionalWidgetToFocus;
	if (OldFocus.IsValid())
	{
		OldFocus->OnFocusLost(FFocusEvent(ReasonFocusIsChanging));
	}
	if (OptionalWidgetToFocus.IsValid())
	{
		const FReply Reply = OptionalWidgetToFocus->OnFocusReceived(OptionalWidgetToFocus->GetCachedGeometry(), FFocusEvent(ReasonFocusIsChanging));
		if (Reply.IsEventHandled() && Reply.GetUserFocusRecepient().IsValid() && Reply.GetUserFocusRecepient() != OptionalWidgetToFocus)
		{
			return SetKeyboardFocus(Reply.GetUserFocusRecepient(), ReasonFocusIsChanging);
		}
	}
	return OptionalWidgetToFocus.IsValid();
}

void FSlateApplication::ClearKeyboardFocus(const EFocusCause ReasonFocusIsChanging)
{
	SetKeyboardFocus(TSharedPtr<SWidget>(), ReasonFocusIsChanging);
}

void FSlateApplication::Tick(ESlateTickType TickType)
{
	const double Now = FPlatformTime::Seconds();
	const float Elapsed = static_cast<float>(Now - LastTickPlatformTime);
	TickWithDeltaTime(Elapsed);
}

void FSlateApplication::TickWidgetTree(const TSharedRef<SWidget>& Widget, bool bParentVisible)
{
	const bool bVisible = bParentVisible && Widget->GetVisibility().IsVisible();
	if (!bVisible)
	{
		return;
	}
	Widget->ExecuteActiveTimers(CurrentTime, DeltaTime);
	Widget->Tick(Widget->GetCachedGeometry(), CurrentTime, DeltaTime);
	if (FChildren* Children = Widget->GetChildren())
	{
		// Children may change while a widget ticks; walk a snapshot, and keep parent links in place.
		TArray<TSharedRef<SWidget>> Snapshot;
		for (int32 Index = 0; Index < Children->Num(); ++Index)
		{
			Snapshot.Add(Children->GetChildAt(Index));
		}
		for (const TSharedRef<SWidget>& Child : Snapshot)
		{
			if (Child != SNullWidget::NullWidget)
			{
				if (!Child->IsParentValid())
				{
					Child->AssignParentWidget(Widget);
				}
				TickWidgetTree(Child, bVisible);
			}
		}
	}
}

void FSlateApplication::TickWithDeltaTime(float InDeltaTime)
{
	LastTickPlatformTime = FPlatformTime::Seconds();
	DeltaTime = InDeltaTime < 0.0f ? 0.0f : InDeltaTime;
	CurrentTime += DeltaTime;
	PreTickEvent.Broadcast(DeltaTime);

	const TArray<TSharedPtr<IInputProcessor>> Processors = InputPreProcessors;
	for (const TSharedPtr<IInputProcessor>& Processor : Processors)
	{
		if (Processor.IsValid())
		{
			Processor->Tick(DeltaTime, *this, Cursor);
		}
	}

	const TArray<TSharedRef<SWindow>> Windows = TopLevelWindows;
	for (const TSharedRef<SWindow>& Window : Windows)
	{
		if (Window->IsVisible() && !Window->IsWindowClosed())
		{
			TickWidgetTree(Window, true);
			for (const TSharedRef<SWindow>& Child : Window->GetChildWindows())
			{
				TickWidgetTree(Child, Child->IsVisible());
			}
		}
	}

	DestroyPendingWindows();
	PostTickEvent.Broadcast(DeltaTime);
}
