// SWindow: headless windows that hold content and report when they close.
#include "Widgets/SWindow.h"

#include "Application/SlateApplicationBase.h"

SWindow::SWindow()
{
}

SWindow::~SWindow() = default;

void SWindow::Construct(const FArguments& InArgs)
{
	Type = InArgs._Type;
	Style = InArgs._Style ? InArgs._Style : &FWindowStyle::GetDefault();
	Title = InArgs._Title;
	ScreenPosition = InArgs._ScreenPosition;
	ClientSize = InArgs._ClientSize;
	SizingRule = InArgs._SizingRule;
	AutoCenterRule = InArgs._AutoCenter;
	WindowActivationPolicy = InArgs._ActivationPolicy;
	Opacity = InArgs._InitialOpacity;
	bIsTopmostWindow = InArgs._IsTopmostWindow;
	bIsPopupWindow = InArgs._IsPopupWindow;
	bHasCloseButton = InArgs._HasCloseButton;
	bHasMaximizeButton = InArgs._SupportsMaximize;
	bHasMinimizeButton = InArgs._SupportsMinimize;
	bCreateTitleBar = InArgs._CreateTitleBar;
	bIsMaximized = InArgs._IsInitiallyMaximized;
	bIsMinimized = InArgs._IsInitiallyMinimized;
	NativeWindow = MakeShared<FGenericWindow>();
	ChildSlot[InArgs._Content.Widget];
}

void SWindow::SetContent(TSharedRef<SWidget> InContent)
{
	ChildSlot[InContent];
}

void SWindow::RequestDestroyWindow()
{
	if (FSlateApplicationBase::IsInitialized())
	{
		FSlateApplicationBase::Get().RequestDestroyWindow(SharedThis(this));
	}
	else
	{
		DestroyWindowImmediately();
	}
}

void SWindow::DestroyWindowImmediately()
{
	NotifyWindowBeingDestroyed();
}

void SWindow::NotifyWindowBeingDestroyed()
{
	if (bIsClosed)
	{
		return;
	}
	bIsClosed = true;
	bIsVisible = false;
	TSharedRef<SWindow> Self = SharedThis(this);
	// Children close before their parent, as in the engine.
	const TArray<TSharedRef<SWindow>> Children = ChildWindows;
	for (const TSharedRef<SWindow>& Child : Children)
	{
		Child->NotifyWindowBeingDestroyed();
	}
	OnWindowClosed.ExecuteIfBound(Self);
	WindowClosedEvent.Broadcast(Self);
	if (NativeWindow.IsValid())
	{
		NativeWindow->Destroy();
	}
	if (TSharedPtr<SWindow> Parent = ParentWindowPtr.Pin())
	{
		Parent->RemoveDescendantWindow(Self);
	}
}

void SWindow::ShowWindow()
{
	bIsVisible = true;
	if (NativeWindow.IsValid())
	{
		NativeWindow->Show();
	}
}

void SWindow::HideWindow()
{
	bIsVisible = false;
	if (NativeWindow.IsValid())
	{
		NativeWindow->Hide();
	}
}

void SWindow::AddChildWindow(const TSharedRef<SWindow>& ChildWindow)
{
	if (TSharedPtr<SWindow> OldParent = ChildWindow->ParentWindowPtr.Pin())
	{
		OldParent->RemoveDescendantWindow(ChildWindow);
	}
	ChildWindow->ParentWindowPtr = SharedThis(this);
	ChildWindows.AddUnique(ChildWindow);
}

void SWindow::RemoveDescendantWindow(const TSharedRef<SWindow>& DescendantWindow)
{
	if (ChildWindows.Remove(DescendantWindow) > 0)
	{
		return;
	}
	for (const TSharedRef<SWindow>& Child : ChildWindows)
	{
		Child->RemoveDescendantWindow(DescendantWindow);
	}
}
