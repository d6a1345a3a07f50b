// SWindow: a top-level window. Headless windows are never shown on screen; they hold content that tests can inspect.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "GenericPlatform/GenericWindow.h"
#include "GenericPlatform/GenericWindowDefinition.h"
#include "Internationalization/Text.h"
#include "Math/Vector2D.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SWindow;

enum class ESizingRule : uint8
{
	/** The window's size cannot change. */
	FixedSize,
	/** The window sizes itself to its content. */
	Autosized,
	/** The user can resize the window. */
	UserSized,
};

enum class EAutoCenter : uint8
{
	None,
	PrimaryWorkArea,
	PreferredWorkArea,
};

enum class EWindowActivationPolicy : uint8
{
	Never,
	Always,
	FirstShown,
};

DECLARE_DELEGATE_OneParam(FOnWindowClosed, const TSharedRef<SWindow>&);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnWindowClosedEvent, const TSharedRef<SWindow>&);
DECLARE_DELEGATE_OneParam(FRequestDestroyWindowOverride, const TSharedRef<SWindow>&);

class SLATECORE_API SWindow : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SWindow)
		: _Type(EWindowType::Normal)
		, _Style(&FWindowStyle::GetDefault())
		, _Title()
		, _bDragAnywhere(false)
		, _AutoCenter(EAutoCenter::PreferredWorkArea)
		, _ScreenPosition(FVector2D(0.0, 0.0))
		, _ClientSize(FVector2D(0.0, 0.0))
		, _InitialOpacity(1.0f)
		, _IsInitiallyMaximized(false)
		, _IsInitiallyMinimized(false)
		, _SizingRule(ESizingRule::UserSized)
		, _IsPopupWindow(false)
		, _IsTopmostWindow(false)
		, _FocusWhenFirstShown(true)
		, _ActivationPolicy(EWindowActivationPolicy::Always)
		, _UseOSWindowBorder(false)
		, _HasCloseButton(true)
		, _SupportsMaximize(true)
		, _SupportsMinimize(true)
		, _ShouldPreserveAspectRatio(false)
		, _MinWidth(0.0f)
		, _MinHeight(0.0f)
		, _MaxWidth(0.0f)
		, _MaxHeight(0.0f)
		, _CreateTitleBar(true)
		, _SaneWindowPlacement(true)
		, _LayoutBorder(FMargin(5.0f, 5.0f, 5.0f, 5.0f))
		, _UserResizeBorder(FMargin(5.0f, 5.0f, 5.0f, 5.0f))
		, _bManualManageDPI(false)
		{}
		SLATE_ARGUMENT(EWindowType, Type)
		SLATE_STYLE_ARGUMENT(FWindowStyle, Style)
		SLATE_ATTRIBUTE(FText, Title)
		SLATE_ARGUMENT(bool, bDragAnywhere)
		SLATE_ARGUMENT(EAutoCenter, AutoCenter)
		SLATE_ARGUMENT(FVector2D, ScreenPosition)
		SLATE_ARGUMENT(FVector2D, ClientSize)
		SLATE_ARGUMENT(float, InitialOpacity)
		SLATE_ARGUMENT(bool, IsInitiallyMaximized)
		SLATE_ARGUMENT(bool, IsInitiallyMinimized)
		SLATE_ARGUMENT(ESizingRule, SizingRule)
		SLATE_ARGUMENT(bool, IsPopupWindow)
		SLATE_ARGUMENT(bool, IsTopmostWindow)
		SLATE_ARGUMENT(bool, FocusWhenFirstShown)
		SLATE_ARGUMENT(EWindowActivationPolicy, ActivationPolicy)
		SLATE_ARGUMENT(bool, UseOSWindowBorder)
		SLATE_ARGUMENT(bool, HasCloseButton)
		SLATE_ARGUMENT(bool, SupportsMaximize)
		SLATE_ARGUMENT(bool, SupportsMinimize)
		SLATE_ARGUMENT(bool, ShouldPreserveAspectRatio)
		SLATE_ARGUMENT(float, MinWidth)
		SLATE_ARGUMENT(float, MinHeight)
		SLATE_ARGUMENT(float, MaxWidth)
		SLATE_ARGUMENT(float, MaxHeight)
		SLATE_ARGUMENT(bool, CreateTitleBar)
		SLATE_ARGUMENT(bool, SaneWindowPlacement)
		SLATE_ARGUMENT(FMargin, LayoutBorder)
		SLATE_ARGUMENT(FMargin, UserResizeBorder)
		SLATE_ARGUMENT(bool, bManualManageDPI)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SWindow();
	virtual ~SWindow() override;
	void Construct(const FArguments& InArgs);

	/** The kind of window (normal, menu, notification...). */
	EWindowType GetType() const { return Type; }
	bool IsRegularWindow() const { return Type == EWindowType::Normal || Type == EWindowType::GameWindow; }

	FText GetTitle() const { return Title.Get(); }
	void SetTitle(const FText& InTitle) { Title = InTitle; }

	FVector2D GetClientSizeInScreen() const { return ClientSize; }
	FVector2D GetSizeInScreen() const { return ClientSize; }
	void Resize(FVector2D NewClientSize) { ClientSize = NewClientSize; }
	FVector2D GetPositionInScreen() const { return ScreenPosition; }
	void MoveWindowTo(FVector2D NewPosition) { ScreenPosition = NewPosition; }
	UE_STANDIN_ONLY ESizingRule GetSizingRule() const { return SizingRule; }
	void SetSizingRule(ESizingRule InSizingRule) { SizingRule = InSizingRule; }
	UE_STANDIN_ONLY EAutoCenter GetAutoCenter() const { return AutoCenterRule; }

	bool IsTopmostWindow() const { return bIsTopmostWindow; }
	bool HasCloseBox() const { return bHasCloseButton; }
	bool HasMaximizeBox() const { return bHasMaximizeButton; }
	bool HasMinimizeBox() const { return bHasMinimizeButton; }
	bool IsPopupWindow() const { return bIsPopupWindow; }
	UE_STANDIN_ONLY bool HasTitleBar() const { return bCreateTitleBar; }
	EWindowActivationPolicy ActivationPolicy() const { return WindowActivationPolicy; }
	UE_STANDIN_ONLY const FWindowStyle* GetStyle() const { return Style; }

	/** Replaces the window's content. */
	void SetContent(TSharedRef<SWidget> InContent);
	TSharedRef<const SWidget> GetContent() const { return ChildSlot.GetWidget(); }
	TSharedRef<SWidget> GetContent() { return ChildSlot.GetWidget(); }

	/** Asks the application to close the window (on its next tick); with no application the window closes at once. */
	void RequestDestroyWindow();
	/** Closes the window now: its closed delegates run and it leaves the application's window list. */
	void DestroyWindowImmediately();

	void SetOnWindowClosed(const FOnWindowClosed& InDelegate) { OnWindowClosed = InDelegate; }
	FOnWindowClosedEvent& GetOnWindowClosedEvent() { return WindowClosedEvent; }
	/** Lets the owner decide what closing the window means. */
	void SetRequestDestroyWindowOverride(const FRequestDestroyWindowOverride& InDelegate) { RequestDestroyWindowOverride = InDelegate; }
	UE_STANDIN_ONLY const FRequestDestroyWindowOverride& GetRequestDestroyWindowOverride() const { return RequestDestroyWindowOverride; }

	/** Called by the application when the window closes; runs the closed delegates once. */
	void NotifyWindowBeingDestroyed();
	/** True once the window has been closed. */
	UE_STANDIN_ONLY bool IsWindowClosed() const { return bIsClosed; }

	void ShowWindow();
	void HideWindow();
	bool IsVisible() const { return bIsVisible; }
	void BringToFront(bool bForce = false) {}
	void FlashWindow() {}
	void Minimize() { bIsMinimized = true; bIsMaximized = false; }
	void Maximize() { bIsMaximized = true; bIsMinimized = false; }
	void Restore() { bIsMaximized = false; bIsMinimized = false; }
	bool IsWindowMaximized() const { return bIsMaximized; }
	bool IsWindowMinimized() const { return bIsMinimized; }
	float GetOpacity() const { return Opacity; }
	void SetOpacity(const float InOpacity) { Opacity = InOpacity; }

	bool IsModalWindow() const { return bIsModalWindow; }
	void SetAsModalWindow() { bIsModalWindow = true; }

	/** The native window; headless, an object whose OS handle is only an identity for dialogs' parent handles. */
	TSharedPtr<FGenericWindow> GetNativeWindow() { return NativeWindow; }
	TSharedPtr<const FGenericWindow> GetNativeWindow() const { return NativeWindow; }
	void SetNativeWindow(TSharedRef<FGenericWindow> InNativeWindow) { NativeWindow = InNativeWindow; }

	TSharedPtr<SWindow> GetParentWindow() const { return ParentWindowPtr.Pin(); }
	UE_STANDIN_ONLY void SetParentWindow(const TSharedPtr<SWindow>& InParent) { ParentWindowPtr = InParent; }
	const TArray<TSharedRef<SWindow>>& GetChildWindows() const { return ChildWindows; }
	void AddChildWindow(const TSharedRef<SWindow>& ChildWindow);
	void RemoveDescendantWindow(const TSharedRef<SWindow>& DescendantWindow);

	virtual bool SupportsKeyboardFocus() const override { return true; }

protected:
	EWindowType Type = EWindowType::Normal;
	const FWindowStyle* Style = nullptr;
	TAttribute<FText> Title;
	FVector2D ScreenPosition = FVector2D(0.0, 0.0);
	FVector2D ClientSize = FVector2D(0.0, 0.0);
	ESizingRule SizingRule = ESizingRule::UserSized;
	EAutoCenter AutoCenterRule = EAutoCenter::PreferredWorkArea;
	EWindowActivationPolicy WindowActivationPolicy = EWindowActivationPolicy::Always;
	float Opacity = 1.0f;
	bool bIsTopmostWindow = false;
	bool bIsPopupWindow = false;
	bool bHasCloseButton = true;
	bool bHasMaximizeButton = true;
	bool bHasMinimizeButton = true;
	bool bCreateTitleBar = true;
	bool bIsModalWindow = false;
	bool bIsVisible = false;
	bool bIsMaximized = false;
	bool bIsMinimized = false;
	bool bIsClosed = false;

	FOnWindowClosed OnWindowClosed;
	FOnWindowClosedEvent WindowClosedEvent;
	FRequestDestroyWindowOverride RequestDestroyWindowOverride;
	TSharedPtr<FGenericWindow> NativeWindow;
	TWeakPtr<SWindow> ParentWindowPtr;
	TArray<TSharedRef<SWindow>> ChildWindows;
};
