// SWidget: the base of every Slate widget: type name, visibility, enabled state, tool tip, tag, parent and children,
// input handlers and active timers.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "GenericPlatform/ICursor.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Internationalization/Text.h"
#include "Layout/Clipping.h"
#include "Layout/Geometry.h"
#include "Layout/Visibility.h"
#include "Math/Vector2D.h"
#include "Misc/Attribute.h"
#include "Rendering/DrawElements.h"
#include "Styling/SlateColor.h"
#include "Templates/SharedPointer.h"
#include "Types/ISlateMetaData.h"
#include "UObject/NameTypes.h"
#include "Widgets/InvalidateWidgetReason.h"

class FChildren;
class SWindow;
struct FSlateBaseNamedArgs;

enum class EActiveTimerReturnType : uint8
{
	Stop = 0,
	Continue,
};

DECLARE_DELEGATE_RetVal_TwoParams(EActiveTimerReturnType, FWidgetActiveTimerDelegate, double /*InCurrentTime*/, float /*InDeltaTime*/);

/** A timer registered by a widget; it runs on the Slate application's tick until it returns Stop or is unregistered. */
class SLATECORE_API FActiveTimerHandle
{
public:
	FActiveTimerHandle(double InExecutionPeriod, FWidgetActiveTimerDelegate InTimerFunction, double InNextExecutionTime);

	bool IsPendingExecution() const { return bPendingExecution; }
	/** Runs the timer when due; returns Stop once it should be removed. */
	EActiveTimerReturnType ExecuteIfPending(double CurrentTime, float DeltaTime);
	bool UpdateExecutionPendingState(double CurrentTime);

private:
	double ExecutionPeriod;
	double NextExecutionTime;
	FWidgetActiveTimerDelegate TimerFunction;
	bool bPendingExecution = false;
};

class SLATECORE_API SWidget : public TSharedFromThis<SWidget>
{
public:
	SWidget();
	virtual ~SWidget();

	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;

	/** Applies the arguments every widget takes (visibility, enabled state, tool tip, tag...); SNew calls it before Construct. */
	void SWidgetConstruct(const FSlateBaseNamedArgs& Args);
	/** Records where the widget was declared; SNew calls it with the widget's type name. */
	void SetDebugInfo(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, size_t InAllocSize);

	/** The type name given to SNew, e.g. "SButton" or "SListView<TSharedPtr<FItem>>". */
	FName GetType() const { return TypeOfWidget; }
	virtual FString GetTypeAsString() const { return TypeOfWidget.ToString(); }
	/** "File(Line)" of the SNew that made the widget. */
	FString GetReadableLocation() const;
	FName GetCreatedInLocation() const { return CreatedInLocation; }

	// Children and parent

	/** The widget's children; every widget has a children collection (possibly empty). */
	virtual FChildren* GetChildren() = 0;
	virtual FChildren* GetAllChildren() { return GetChildren(); }
	/** The widget whose children include this one; null for roots (windows) and detached widgets. */
	TSharedPtr<SWidget> GetParentWidget() const { return ParentWidgetPtr.Pin(); }
	bool IsParentValid() const { return ParentWidgetPtr.IsValid(); }
	void AssignParentWidget(TSharedPtr<SWidget> InParent);
	/** Forgets the parent if it is InExpectedParent; returns whether it was. */
	bool ConditionallyDetatchParentWidget(SWidget* InExpectedParent);

	// Visibility, enabled state, tool tip, tag

	EVisibility GetVisibility() const { return Visibility.Get(); }
	virtual void SetVisibility(TAttribute<EVisibility> InVisibility);
	bool IsEnabled() const { return EnabledState.Get(); }
	virtual void SetEnabled(TAttribute<bool> InEnabledState);
	/** True when the widget reacts to users (buttons, check boxes, text boxes...). */
	virtual bool IsInteractable() const { return false; }

	virtual void SetToolTipText(const TAttribute<FText>& InToolTipText);
	void SetToolTipText(const FText& InToolTipText);
	/** The tool tip's text (empty when none). */
	UE_STANDIN_ONLY FText GetToolTipText() const { return ToolTipText.Get(FText::GetEmpty()); }
	UE_STANDIN_ONLY bool HasToolTip() const { return ToolTipText.IsSet(); }

	FName GetTag() const { return Tag; }
	void SetTag(FName InTag) { Tag = InTag; }

	float GetRenderOpacity() const { return RenderOpacity; }
	void SetRenderOpacity(float InOpacity) { RenderOpacity = InOpacity; }
	EWidgetClipping GetClipping() const { return Clipping; }
	void SetClipping(EWidgetClipping InClipping) { Clipping = InClipping; }
	void SetCursor(const TAttribute<EMouseCursor::Type>& InCursor) { Cursor = InCursor; }
	EMouseCursor::Type GetCursor() const { return Cursor.Get(EMouseCursor::Default); }

	/** Layout and painting are headless; invalidation has nothing to do. */
	void Invalidate(EInvalidateWidgetReason InvalidateReason) {}
	void SlatePrepass(float InLayoutScaleMultiplier = 1.0f) {}
	FVector2D GetDesiredSize() const { return ComputeDesiredSize(1.0f); }
	const FGeometry& GetCachedGeometry() const { return CachedGeometry; }
	const FGeometry& GetTickSpaceGeometry() const { return CachedGeometry; }
	const FGeometry& GetPaintSpaceGeometry() const { return CachedGeometry; }

	// Metadata

	void AddMetadata(const TSharedRef<ISlateMetaData>& AddMe) { MetaData.Add(AddMe); }

	template <typename MetaDataType>
	TSharedPtr<MetaDataType> GetMetaData() const
	{
		for (const TSharedRef<ISlateMetaData>& Entry : MetaData)
		{
			if (Entry->IsOfType<MetaDataType>())
			{
				return StaticCastSharedRef<MetaDataType>(Entry);
			}
		}
		return TSharedPtr<MetaDataType>();
	}

	template <typename MetaDataType>
	TArray<TSharedRef<MetaDataType>> GetAllMetaData() const
	{
		TArray<TSharedRef<MetaDataType>> Found;
		for (const TSharedRef<ISlateMetaData>& Entry : MetaData)
		{
			if (Entry->IsOfType<MetaDataType>())
			{
				Found.Add(StaticCastSharedRef<MetaDataType>(Entry));
			}
		}
		return Found;
	}

	// Focus and input

	virtual bool SupportsKeyboardFocus() const { return false; }
	/** True when the Slate application's keyboard focus is on this widget. */
	bool HasKeyboardFocus() const;
	bool HasAnyUserFocus() const { return HasKeyboardFocus(); }
	/** True when keyboard focus is on a widget below this one. */
	bool HasFocusedDescendants() const;

	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent) { return FReply::Unhandled(); }
	virtual FReply OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) {}
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent) {}
	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) { return FReply::Unhandled(); }
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) {}

	/** Called every Slate tick for widgets in a shown window. */
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) {}

	/** Painting and measuring; headless Slate calls neither, but custom widgets override them. */
	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const = 0;
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const = 0;

	// Active timers

	/** Runs TickFunction every TickPeriod seconds on the Slate tick while the widget lives, until it returns Stop. */
	TSharedRef<FActiveTimerHandle> RegisterActiveTimer(float TickPeriod, FWidgetActiveTimerDelegate TickFunction);
	void UnRegisterActiveTimer(const TSharedRef<FActiveTimerHandle>& ActiveTimerHandle);
	bool HasActiveTimers() const { return ActiveTimers.Num() > 0; }
	/** Runs the widget's due timers; the Slate application calls it. */
	void ExecuteActiveTimers(double CurrentTime, float DeltaTime);

protected:
	bool IsChildWidgetCulled(const FSlateRect&, const TSharedRef<SWidget>&) const { return false; }

	TAttribute<EVisibility> Visibility;
	TAttribute<bool> EnabledState;
	TAttribute<FText> ToolTipText;
	TAttribute<EMouseCursor::Type> Cursor;
	float RenderOpacity = 1.0f;
	EWidgetClipping Clipping = EWidgetClipping::Inherit;
	FName Tag;
	TArray<TSharedRef<ISlateMetaData>> MetaData;
	FGeometry CachedGeometry;

private:
	FName TypeOfWidget;
	FName CreatedInLocation;
	TWeakPtr<SWidget> ParentWidgetPtr;
	TArray<TSharedRef<FActiveTimerHandle>> ActiveTimers;
};

namespace UE::Slate
{
	/** The widget and every widget above it are enabled. */
	UE_STANDIN_ONLY SLATECORE_API bool IsWidgetAndAncestorsEnabled(const SWidget& Widget);
	/** The widget and every widget above it are visible (Visible, HitTestInvisible or SelfHitTestInvisible). */
	UE_STANDIN_ONLY SLATECORE_API bool IsWidgetAndAncestorsVisible(const SWidget& Widget);
	/** The widget's window, found through the parent chain; null when the widget is not in a window. */
	UE_STANDIN_ONLY SLATECORE_API TSharedPtr<SWindow> FindWindowOfWidget(const SWidget& Widget);
}
