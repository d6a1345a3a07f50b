/*
 * Declares the outliner tab's widget, which shows the catalog products found in the level as a
 * tree of macro categories, categories and products. RefreshPanel asks the FZ9OutlinerScanner for
 * a scan, and OnScanComplete receives the new top-level items. The row builders and the handlers
 * for selection, visibility, navigation and CSV export act on those items. Handlers for actor
 * spawn and delete events, together with a timer handle, serve a debounced refresh. Expansion and
 * hidden state are kept in sets of names, apart from the items that each scan replaces.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Input/Reply.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SWidget.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/STableRow.h"
#include "Widgets/Views/STableViewBase.h"
#include "Widgets/Views/STreeView.h"
#include "Z9OutlinerScanner.h"

class AActor;
class SBox;
class STextBlock;
class SWidgetSwitcher;

/** The outliner's tree widget. */
class Z9VELTAWEBBRIDGE_API SZ9OutlinerTreeView : public STreeView<TSharedPtr<FZ9OutlinerTreeItem>>
{
};

/** The outliner tab's content: the catalog products placed in the level, grouped by category, with their actions. */
class Z9VELTAWEBBRIDGE_API SZ9OutlinerPanel : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SZ9OutlinerPanel) {}
	SLATE_END_ARGS()

	SZ9OutlinerPanel();
	virtual ~SZ9OutlinerPanel() override;

	void Construct(const FArguments& InArgs);

	/** Starts a scan unless one is running. */
	void RefreshPanel();
	/** The core subsystem's login state. */
	bool IsUserLoggedIn() const;

private:
	/* One content builder for each item type of the tree. */
	TSharedRef<SWidget> BuildMacroCategoryRow(TSharedPtr<FZ9OutlinerMacroCategoryItem> Item);
	TSharedRef<SWidget> BuildCategoryRow(TSharedPtr<FZ9OutlinerCategoryItem> Item);
	TSharedRef<SWidget> BuildProductRow(TSharedPtr<FZ9OutlinerProductItem> Item);
	TSharedRef<ITableRow> OnGenerateRow(TSharedPtr<FZ9OutlinerTreeItem> Item, const TSharedRef<STableViewBase>& OwnerTable);
	void OnGetChildren(TSharedPtr<FZ9OutlinerTreeItem> Item, TArray<TSharedPtr<FZ9OutlinerTreeItem>>& OutChildren);
	void OnItemExpansionChanged(TSharedPtr<FZ9OutlinerTreeItem> Item, bool bExpanded);
	bool IsCategoryHidden(const FString& Name) const;
	bool IsMacroCategoryHidden(const FString& Name) const;

	void OnSelectActorsClicked(TSharedPtr<FZ9OutlinerProductItem> Item);
	void OnSelectCategoryClicked(TSharedPtr<FZ9OutlinerCategoryItem> Item);
	void OnSelectMacroCategoryClicked(TSharedPtr<FZ9OutlinerMacroCategoryItem> Item);
	void OnToggleCategoryVisibility(TSharedPtr<FZ9OutlinerCategoryItem> Item);
	void OnToggleMacroCategoryVisibility(TSharedPtr<FZ9OutlinerMacroCategoryItem> Item);
	void OnNavigateToMeshClicked(TSharedPtr<FZ9OutlinerProductItem> Item);
	void OnOpenWebPanelClicked(TSharedPtr<FZ9OutlinerProductItem> Item);
	void NavigateWebPanelToProduct(const FString& ProductId);
	void OnRefreshClicked();
	void OnExportCSVClicked();
	void OnExportConfirmed(const FString& ProjectName, const FString& Revision);
	FString GetDefaultProjectName() const;
	void SetActorsVisibility(const TArray<AActor*>& Actors, bool bVisible);
	void OnActorSpawned(AActor* Actor);
	void OnActorDeleted(AActor* Actor);
	void OnLevelActorDeleted(AActor* Actor);
	void ScheduleDebouncedRefresh();
	void CancelDebouncedRefresh();
	/* Receives the scanner's top-level items, with the FOnZ9OutlinerScanComplete signature. */
	void OnScanComplete(const TArray<TSharedPtr<FZ9OutlinerTreeItem>>& Items);

	void RegisterLevelEvents();
	void SelectActors(const TArray<AActor*>& Actors);

	TSharedPtr<SZ9OutlinerTreeView> TreeView;
	TArray<TSharedPtr<FZ9OutlinerTreeItem>> RootItems;
	/* These sets are keyed by category name rather than by item, so they outlast the item objects
	   of each scan. */
	TSet<FString> ExpandedMacroCategories;
	TSet<FString> ExpandedCategories;
	TSet<FString> HiddenMacroCategories;
	TSet<FString> HiddenCategories;
	TSharedPtr<FZ9OutlinerScanner> Scanner;
	int32 TotalProductCount = 0;
	bool bIsScanning = false;
	TSharedPtr<STextBlock> StatusText;
	TSharedPtr<SBox> ThrobberBox;
	TSharedPtr<SWidgetSwitcher> ContentSwitcher;
	/* Handles for unsubscribing from the level's actor spawned and deleted events. */
	FDelegateHandle OnActorSpawnedHandle;
	FDelegateHandle OnLevelActorDeletedHandle;
	/* The timer behind ScheduleDebouncedRefresh and CancelDebouncedRefresh. */
	FTimerHandle DebounceTimerHandle;

	/* The wait of the debounce timer, shared by every panel as a static. */
	static const float RefreshDebounceDelay;
};
