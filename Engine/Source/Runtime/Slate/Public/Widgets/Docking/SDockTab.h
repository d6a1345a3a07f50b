// SDockTab: a tab with a label, a role and content; it knows its tab manager and reports when it closes.
#pragma once

#include "CoreTypes.h"
#include "Framework/Docking/TabManager.h"
#include "Layout/Margin.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

// Marks a helper that only the stand-in has (see HAL/Platform.h); defined empty where that header does not.
#ifndef UE_STANDIN_ONLY
#define UE_STANDIN_ONLY
#endif

class SLATE_API SDockTab : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnTabClosedCallback, TSharedRef<SDockTab>);
	DECLARE_DELEGATE_TwoParams(FOnTabActivatedCallback, TSharedRef<SDockTab>, ETabActivationCause);
	DECLARE_DELEGATE_RetVal(bool, FCanCloseTab);

	SLATE_BEGIN_ARGS(SDockTab)
		: _Content()
		, _ContentPadding(FMargin(0.0f))
		, _TabRole(ETabRole::PanelTab)
		, _Label()
		, _ShouldAutosize(false)
		{}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_ATTRIBUTE(FMargin, ContentPadding)
		SLATE_ARGUMENT(ETabRole, TabRole)
		SLATE_ATTRIBUTE(FText, Label)
		SLATE_EVENT(FOnTabClosedCallback, OnTabClosed)
		SLATE_EVENT(FOnTabActivatedCallback, OnTabActivated)
		SLATE_ARGUMENT(bool, ShouldAutosize)
		SLATE_EVENT(FCanCloseTab, OnCanCloseTab)
	SLATE_END_ARGS()

	SDockTab();
	virtual ~SDockTab() override;
	void Construct(const FArguments& InArgs);

	ETabRole GetTabRole() const { return TabRole; }
	ETabRole GetVisualTabRole() const { return TabRole; }
	/** The label; a tab without one shows its spawner's display name. */
	FText GetTabLabel() const;
	void SetLabel(const TAttribute<FText>& InTabLabel) { TabLabel = InTabLabel; }
	const FSlateBrush* GetTabIcon() const { return nullptr; }
	bool ShouldAutosize() const { return bShouldAutosize; }

	void SetContent(TSharedRef<SWidget> InContent);
	TSharedRef<SWidget> GetContent();
	FMargin GetContentPadding() const { return ContentPadding.Get(); }

	void SetOnTabClosed(const FOnTabClosedCallback& InDelegate) { OnTabClosed = InDelegate; }
	void SetOnTabActivated(const FOnTabActivatedCallback& InDelegate) { OnTabActivated = InDelegate; }
	void SetCanCloseTab(const FCanCloseTab& InOnTabClosing) { OnCanCloseTab = InOnTabClosing; }

	/** Asks the tab to close: it stays open when its can-close delegate says no; returns whether it closed. */
	bool RequestCloseTab();
	/** True from the spawn until the tab closes. */
	UE_STANDIN_ONLY bool IsOpen() const { return bIsOpen; }
	bool CanCloseTab() const { return !OnCanCloseTab.IsBound() || OnCanCloseTab.Execute(); }

	/** Makes the tab the active one (runs the activated delegate). */
	void ActivateInParent(ETabActivationCause InActivationCause);
	/** Brings the tab to the user's attention (headless: counted). */
	void DrawAttention() { ++AttentionRequests; }
	UE_STANDIN_ONLY int32 GetNumAttentionRequests() const { return AttentionRequests; }
	void FlashTab() {}
	bool IsForeground() const { return bIsOpen; }
	bool IsActive() const;

	FTabId GetLayoutIdentifier() const { return LayoutIdentifier; }
	TSharedPtr<FTabManager> GetTabManagerPtr() const { return MyTabManager.Pin(); }
	/** The window holding the tab; null before it is placed or after it closed. */
	TSharedPtr<SWindow> GetParentWindow() const { return ParentWindow.Pin(); }

	/** Set by the tab manager when it places a spawned tab. */
	void SetLayoutIdentifier(const FTabId& TabId) { LayoutIdentifier = TabId; }
	void SetTabManager(const TSharedPtr<FTabManager>& InTabManager) { MyTabManager = InTabManager; }
	UE_STANDIN_ONLY void SetParentWindow(const TSharedPtr<SWindow>& InWindow) { ParentWindow = InWindow; }
	UE_STANDIN_ONLY void SetSpawnerDisplayName(const FText& InDisplayName) { SpawnerDisplayName = InDisplayName; }

	/** Closes the tab whatever its can-close delegate says (its window closed). */
	UE_STANDIN_ONLY void CloseTabImmediately();

private:
	ETabRole TabRole = ETabRole::PanelTab;
	TAttribute<FText> TabLabel;
	FText SpawnerDisplayName;
	TAttribute<FMargin> ContentPadding;
	bool bShouldAutosize = false;
	bool bIsOpen = true;
	int32 AttentionRequests = 0;
	FOnTabClosedCallback OnTabClosed;
	FOnTabActivatedCallback OnTabActivated;
	FCanCloseTab OnCanCloseTab;
	FTabId LayoutIdentifier;
	TWeakPtr<FTabManager> MyTabManager;
	TWeakPtr<SWindow> ParentWindow;
};
