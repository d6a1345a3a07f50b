/*
 * Presents the catalog products in the editor scene as a tree of macro-categories, categories and
 * products, built by FZ9OutlinerScanner, with buttons to select, hide or show actors, find a
 * product's mesh, open its catalog page and export a CSV schedule. RefreshPanel starts a scan, and
 * OnScanComplete takes the resulting root items, restores the expansion state it keeps by name and
 * refreshes the tree; bIsScanning blocks a second scan in the meantime. Spawns of actors with
 * static mesh components and level actor deletions restart the scan through a debounce timer, so a
 * burst of changes produces one scan. A widget switcher shows a login notice instead of the tree
 * while the engine subsystem reports no login. Hidden and expanded group names are kept in sets on
 * the panel, so they outlast rescans that rebuild every item.
 */
#include "SZ9OutlinerPanel.h"

#include "AssetRegistry/AssetData.h"
#include "Components/StaticMeshComponent.h"
#include "ContentBrowserModule.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/Engine.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "IContentBrowserSingleton.h"
#include "Internationalization/Internationalization.h"
#include "Layout/Margin.h"
#include "Layout/Visibility.h"
#include "Modules/ModuleManager.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateTypes.h"
#include "TimerManager.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Images/SThrobber.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SOverlay.h"
#include "Widgets/SWidget.h"
#include "Widgets/Text/STextBlock.h"
#include "SZ9OutlinerExportDialog.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/STableViewBase.h"
#include "Z9Subsystem.h"
#include "Z9veltaWebBridge.h"
#include "Z9veltaWebBridgeSettings.h"

#define LOCTEXT_NAMESPACE "Z9OutlinerPanel"

// Seconds the debounce timer waits after the most recent actor change before it rescans; each new
// change starts the wait again.
const float SZ9OutlinerPanel::RefreshDebounceDelay = 0.5f;

namespace
{
	const FLinearColor StatusGrey(0.7f, 0.7f, 0.7f, 1.0f);
	const FLinearColor NoticeTitleGrey(0.8f, 0.8f, 0.8f, 1.0f);
	const FLinearColor NoticeBodyGrey(0.6f, 0.6f, 0.6f, 1.0f);
	const FLinearColor CountOrange(1.0f, 0.373f, 0.0f, 1.0f);

	// Returns null when there is no editor, and every caller checks for null.
	UWorld* GetEditorWorld()
	{
		return GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	}

	// Adds only actors whose weak pointers still resolve, so actors deleted since the scan are
	// neither selected nor hidden.
	void AppendLiveActors(const TSharedPtr<FZ9OutlinerProductItem>& Item, TArray<AActor*>& OutActors)
	{
		if (!Item.IsValid() || !Item->Product.IsValid())
		{
			return;
		}
		for (const TWeakObjectPtr<AActor>& Actor : Item->Product->Actors)
		{
			if (Actor.IsValid())
			{
				OutActors.Add(Actor.Get());
			}
		}
	}

	// Collects only direct product children; the static cast relies on ItemType matching the
	// item's real class.
	void AppendCategoryActors(const TSharedPtr<FZ9OutlinerTreeItem>& Category, TArray<AActor*>& OutActors)
	{
		for (const TSharedPtr<FZ9OutlinerTreeItem>& Child : Category->Children)
		{
			if (Child.IsValid() && Child->ItemType == EZ9OutlinerItemType::Product)
			{
				AppendLiveActors(StaticCastSharedPtr<FZ9OutlinerProductItem>(Child), OutActors);
			}
		}
	}

	// Walks two levels: from the macro-category to its categories, and from each category to its
	// products.
	void AppendMacroCategoryActors(const TSharedPtr<FZ9OutlinerTreeItem>& MacroCategory, TArray<AActor*>& OutActors)
	{
		for (const TSharedPtr<FZ9OutlinerTreeItem>& Child : MacroCategory->Children)
		{
			if (Child.IsValid() && Child->ItemType == EZ9OutlinerItemType::Category)
			{
				AppendCategoryActors(Child, OutActors);
			}
		}
	}
}

SZ9OutlinerPanel::SZ9OutlinerPanel() = default;

SZ9OutlinerPanel::~SZ9OutlinerPanel()
{
	// The pending refresh timer, both level delegates and any running scan are released here. Both
	// handles are removed only when an editor world still exists.
	CancelDebouncedRefresh();
	if (GEditor)
	{
		if (UWorld* World = GetEditorWorld())
		{
			if (OnActorSpawnedHandle.IsValid())
			{
				World->RemoveOnActorSpawnedHandler(OnActorSpawnedHandle);
			}
			if (OnLevelActorDeletedHandle.IsValid())
			{
				GEditor->OnLevelActorDeleted().Remove(OnLevelActorDeletedHandle);
			}
		}
	}
	if (Scanner.IsValid())
	{
		Scanner->CancelScan();
	}
}

void SZ9OutlinerPanel::Construct(const FArguments& InArgs)
{
	// The scanner is created first, because RefreshPanel at the end of Construct and the refresh
	// button both use it.
	Scanner = MakeShared<FZ9OutlinerScanner>();
	TotalProductCount = 0;
	bIsScanning = false;

	ChildSlot
	[
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(8.0f, 4.0f, 8.0f, 4.0f)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.VAlign(VAlign_Center)
			[
				SAssignNew(StatusText, STextBlock)
				.Text(LOCTEXT("Scanning", "Scanning..."))
				.ColorAndOpacity(FSlateColor(StatusGrey))
			]
			+ SHorizontalBox::Slot()
			.FillWidth(1.0f)
			[
				SNullWidget::NullWidget
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.VAlign(VAlign_Center)
			[
				SNew(SButton)
				.ButtonStyle(&FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("SimpleButton")))
				.ToolTipText(LOCTEXT("RefreshTooltip", "Refresh scene scan"))
				.OnClicked_Lambda([this]() {
					// Clearing the scanner's cache before RefreshPanel makes this button rescan
					// from scratch, the same steps OnRefreshClicked takes.
					Scanner->ClearCache();
					RefreshPanel();
					return FReply::Handled();
				})
				[
					SNew(SImage)
					.Image(FAppStyle::GetBrush(TEXT("Icons.Refresh")))
				]
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.VAlign(VAlign_Center)
			.Padding(4.0f, 0.0f, 0.0f, 0.0f)
			[
				SNew(SButton)
				.ButtonStyle(&FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("SimpleButton")))
				.ToolTipText(LOCTEXT("ExportCSVTooltip", "Export product schedule as CSV"))
				.IsEnabled_Lambda([this]() { return TotalProductCount > 0 && !bIsScanning && IsUserLoggedIn(); })
				.OnClicked_Lambda([this]() {
					OnExportCSVClicked();
					return FReply::Handled();
				})
				[
					SNew(SImage)
					.Image(FAppStyle::GetBrush(TEXT("Icons.Save")))
				]
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SBorder)
			.BorderImage(FAppStyle::GetBrush(TEXT("ToolPanel.DarkGroupBorder")))
			.Padding(0.0f)
		]
		+ SVerticalBox::Slot()
		.FillHeight(1.0f)
		[
			SAssignNew(ContentSwitcher, SWidgetSwitcher)
			.WidgetIndex_Lambda([this]() { return IsUserLoggedIn() ? 1 : 0; })
			+ SWidgetSwitcher::Slot()
			[
				SNew(SBox)
				.HAlign(HAlign_Center)
				.VAlign(VAlign_Center)
				.Padding(20.0f)
				[
					SNew(SVerticalBox)
					+ SVerticalBox::Slot()
					.AutoHeight()
					.HAlign(HAlign_Center)
					[
						SNew(STextBlock)
						.Text(LOCTEXT("LoginRequired", "Login Required"))
						.Font(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 14))
						.ColorAndOpacity(FSlateColor(NoticeTitleGrey))
					]
					+ SVerticalBox::Slot()
					.AutoHeight()
					.HAlign(HAlign_Center)
					.Padding(0.0f, 8.0f, 0.0f, 0.0f)
					[
						SNew(STextBlock)
						.Text(LOCTEXT("LoginMessage", "Please log in via the Z9 Catalog panel\nto view scene products."))
						.Justification(ETextJustify::Center)
						.ColorAndOpacity(FSlateColor(NoticeBodyGrey))
					]
				]
			]
			+ SWidgetSwitcher::Slot()
			[
				SNew(SOverlay)
				+ SOverlay::Slot()
				[
					SAssignNew(TreeView, SZ9OutlinerTreeView)
					.TreeItemsSource(&RootItems)
					.OnGenerateRow(this, &SZ9OutlinerPanel::OnGenerateRow)
					.OnGetChildren(this, &SZ9OutlinerPanel::OnGetChildren)
					.OnExpansionChanged(this, &SZ9OutlinerPanel::OnItemExpansionChanged)
					.SelectionMode(ESelectionMode::None)
				]
				+ SOverlay::Slot()
				.HAlign(HAlign_Center)
				.VAlign(VAlign_Center)
				[
					SAssignNew(ThrobberBox, SBox)
					.Visibility_Lambda([this]() { return bIsScanning ? EVisibility::Visible : EVisibility::Collapsed; })
					[
						SNew(SCircularThrobber)
						.Radius(24.0f)
					]
				]
			]
		]
	];

	// Construct ends by subscribing to actor changes and starting the first scan; the status text
	// reads "Scanning..." until OnScanComplete replaces it.
	RegisterLevelEvents();
	RefreshPanel();
}

void SZ9OutlinerPanel::RegisterLevelEvents()
{
	// Without an editor world no handlers are added, and the panel then rescans only when the
	// refresh button is pressed.
	UWorld* World = GetEditorWorld();
	if (!World)
	{
		return;
	}
	// Both handlers are bound through this widget's shared pointer, and the destructor removes
	// them by these handles.
	OnActorSpawnedHandle = World->AddOnActorSpawnedHandler(FOnActorSpawned::FDelegate::CreateSP(this, &SZ9OutlinerPanel::OnActorSpawned));
	OnLevelActorDeletedHandle = GEditor->OnLevelActorDeleted().AddSP(this, &SZ9OutlinerPanel::OnLevelActorDeleted);
	UE_LOG(LogTemp, Log, TEXT("Z9OutlinerPanel: Registered for world actor changes"));
}

// Rows

TSharedRef<ITableRow> SZ9OutlinerPanel::OnGenerateRow(TSharedPtr<FZ9OutlinerTreeItem> Item, const TSharedRef<STableViewBase>& OwnerTable)
{
	// A null item or an unknown type still gets a row, with an empty widget as its content.
	TSharedRef<SWidget> Content = SNullWidget::NullWidget;
	if (Item.IsValid())
	{
		switch (Item->ItemType)
		{
		case EZ9OutlinerItemType::MacroCategory:
			Content = BuildMacroCategoryRow(StaticCastSharedPtr<FZ9OutlinerMacroCategoryItem>(Item));
			break;
		case EZ9OutlinerItemType::Category:
			Content = BuildCategoryRow(StaticCastSharedPtr<FZ9OutlinerCategoryItem>(Item));
			break;
		case EZ9OutlinerItemType::Product:
			Content = BuildProductRow(StaticCastSharedPtr<FZ9OutlinerProductItem>(Item));
			break;
		default:
			break;
		}
	}
	return SNew(STableRow<TSharedPtr<FZ9OutlinerTreeItem>>, OwnerTable)
		.Padding(0.0f)
		[
			Content
		];
}

namespace
{
	/** The settings in which macro-category and category rows differ. */
	struct FGroupRowSettings
	{
		FMargin Padding;
		int32 FontSize;
		FText CountFormat;
		FText SelectTooltip;
		FText HideTooltip;
		FText ShowTooltip;
		// Called each time Slate reads the toggle button's tooltip and icon, so the row follows
		// the panel's hidden sets without being rebuilt.
		TFunction<bool()> IsHidden;
		TFunction<void()> OnSelect;
		TFunction<void()> OnToggle;
	};

	TSharedRef<SWidget> BuildGroupRow(const FString& Name, int32 ActorCount, FGroupRowSettings Settings)
	{
		// Copies that the lambdas below capture by value, since they are called long after this
		// function returns.
		const TFunction<bool()> IsHidden = Settings.IsHidden;
		const FText HideTooltip = Settings.HideTooltip;
		const FText ShowTooltip = Settings.ShowTooltip;
		const TFunction<void()> OnSelect = Settings.OnSelect;
		const TFunction<void()> OnToggle = Settings.OnToggle;
		return SNew(SBox)
			.Padding(Settings.Padding)
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot()
				.FillWidth(1.0f)
				.VAlign(VAlign_Center)
				[
					SNew(STextBlock)
					.Text(FText::FromString(Name))
					.Font(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), Settings.FontSize))
				]
				+ SHorizontalBox::Slot()
				.AutoWidth()
				.VAlign(VAlign_Center)
				.Padding(6.0f, 0.0f, 0.0f, 0.0f)
				[
					SNew(SButton)
					.ButtonStyle(&FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("SimpleButton")))
					.ToolTipText(Settings.SelectTooltip)
					.OnClicked_Lambda([OnSelect]() {
						OnSelect();
						return FReply::Handled();
					})
					[
						SNew(STextBlock)
						.Text(FText::Format(Settings.CountFormat, ActorCount))
						.ColorAndOpacity(FSlateColor(CountOrange))
					]
				]
				+ SHorizontalBox::Slot()
				.AutoWidth()
				.VAlign(VAlign_Center)
				.Padding(4.0f, 0.0f, 0.0f, 0.0f)
				[
					SNew(SButton)
					.ButtonStyle(&FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("SimpleButton")))
					.ToolTipText_Lambda([IsHidden, HideTooltip, ShowTooltip]() { return IsHidden() ? ShowTooltip : HideTooltip; })
					.OnClicked_Lambda([OnToggle]() {
						OnToggle();
						return FReply::Handled();
					})
					[
						SNew(SImage)
						.Image_Lambda([IsHidden]() { return FAppStyle::GetBrush(IsHidden() ? TEXT("Icons.Hidden") : TEXT("Icons.Visible")); })
						.ColorAndOpacity(FSlateColor::UseForeground())
					]
				]
			];
	}
}

TSharedRef<SWidget> SZ9OutlinerPanel::BuildMacroCategoryRow(TSharedPtr<FZ9OutlinerMacroCategoryItem> Item)
{
	if (!Item.IsValid())
	{
		return SNullWidget::NullWidget;
	}
	const FString Name = Item->Name;
	FGroupRowSettings Settings;
	Settings.Padding = FMargin(4.0f, 2.0f, 6.0f, 1.0f);
	Settings.FontSize = 11;
	Settings.CountFormat = LOCTEXT("MacroCategoryCount", "x{0}");
	Settings.SelectTooltip = LOCTEXT("SelectMacroCategoryTooltip", "Select all actors in this category");
	Settings.HideTooltip = LOCTEXT("HideMacroCategoryTooltip", "Hide all actors in this category");
	Settings.ShowTooltip = LOCTEXT("ShowMacroCategoryTooltip", "Show all actors in this category");
	// The name is captured by value, and hidden state is looked up by name, so it carries over to
	// the new items created by a rescan.
	Settings.IsHidden = [this, Name]() { return IsMacroCategoryHidden(Name); };
	// The item is captured, so a click acts on the children it holds at that moment.
	Settings.OnSelect = [this, Item]() { OnSelectMacroCategoryClicked(Item); };
	Settings.OnToggle = [this, Item]() { OnToggleMacroCategoryVisibility(Item); };
	// ActorCount is read once when the row is built, and the row shows that number until the tree
	// regenerates its rows.
	return BuildGroupRow(Name, Item->ActorCount, MoveTemp(Settings));
}

TSharedRef<SWidget> SZ9OutlinerPanel::BuildCategoryRow(TSharedPtr<FZ9OutlinerCategoryItem> Item)
{
	if (!Item.IsValid())
	{
		return SNullWidget::NullWidget;
	}
	const FString Name = Item->Name;
	FGroupRowSettings Settings;
	Settings.Padding = FMargin(4.0f, 1.0f, 6.0f, 0.0f);
	Settings.FontSize = 10;
	Settings.CountFormat = LOCTEXT("CategoryCount", "x{0}");
	Settings.SelectTooltip = LOCTEXT("SelectCategoryTooltip", "Select all actors in this category");
	Settings.HideTooltip = LOCTEXT("HideCategoryTooltip", "Hide all actors in this category");
	Settings.ShowTooltip = LOCTEXT("ShowCategoryTooltip", "Show all actors in this category");
	Settings.IsHidden = [this, Name]() { return IsCategoryHidden(Name); };
	Settings.OnSelect = [this, Item]() { OnSelectCategoryClicked(Item); };
	Settings.OnToggle = [this, Item]() { OnToggleCategoryVisibility(Item); };
	return BuildGroupRow(Name, Item->ActorCount, MoveTemp(Settings));
}

TSharedRef<SWidget> SZ9OutlinerPanel::BuildProductRow(TSharedPtr<FZ9OutlinerProductItem> Item)
{
	if (!Item.IsValid())
	{
		return SNullWidget::NullWidget;
	}
	// One style pointer is shared by the row's three buttons.
	const FButtonStyle* SimpleButton = &FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("SimpleButton"));
	return SNew(SBox)
		.Padding(FMargin(6.0f, 0.0f, 6.0f, 0.0f))
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.FillWidth(1.0f)
			.VAlign(VAlign_Center)
			[
				SNew(SButton)
				.ButtonStyle(SimpleButton)
				.ToolTipText(LOCTEXT("NavigateMeshTooltip", "Navigate to mesh in Content Browser"))
				.OnClicked_Lambda([this, Item]() {
					// Clicking the product name syncs the Content Browser to the product's static
					// mesh.
					OnNavigateToMeshClicked(Item);
					return FReply::Handled();
				})
				[
					SNew(STextBlock)
					.Text(FText::FromString(Item->GetDisplayName()))
				]
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.VAlign(VAlign_Center)
			.Padding(6.0f, 0.0f, 0.0f, 0.0f)
			[
				SNew(SButton)
				.ButtonStyle(SimpleButton)
				.ToolTipText(LOCTEXT("SelectActorsTooltip", "Select all actors of this product in viewport"))
				.OnClicked_Lambda([this, Item]() {
					OnSelectActorsClicked(Item);
					return FReply::Handled();
				})
				[
					SNew(STextBlock)
					.Text(FText::Format(LOCTEXT("ActorCount", "x{0}"), Item->GetActorCount()))
					.ColorAndOpacity(FSlateColor(CountOrange))
				]
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.VAlign(VAlign_Center)
			.Padding(2.0f, 0.0f, 0.0f, 0.0f)
			[
				SNew(SButton)
				.ButtonStyle(SimpleButton)
				.ToolTipText(LOCTEXT("OpenWebPanelTooltip", "Open product details in web panel"))
				.OnClicked_Lambda([this, Item]() {
					// The arrow glyph button opens the product's catalog page in the web panel.
					OnOpenWebPanelClicked(Item);
					return FReply::Handled();
				})
				[
					SNew(STextBlock)
					.Text(FText::FromString(FString(TEXT("\u2197"))))
					.Font(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 12))
					.ColorAndOpacity(FSlateColor(CountOrange))
				]
			]
		];
}

void SZ9OutlinerPanel::OnGetChildren(TSharedPtr<FZ9OutlinerTreeItem> Item, TArray<TSharedPtr<FZ9OutlinerTreeItem>>& OutChildren)
{
	if (Item.IsValid())
	{
		// Copies the item's children each time the tree view asks for them; product items have no
		// children.
		OutChildren = Item->Children;
	}
}

void SZ9OutlinerPanel::OnItemExpansionChanged(TSharedPtr<FZ9OutlinerTreeItem> Item, bool bExpanded)
{
	if (!Item.IsValid())
	{
		return;
	}
	// Only the two group types record expansion; any other type leaves Names null and returns.
	TSet<FString>* Names = nullptr;
	FString Name;
	if (Item->ItemType == EZ9OutlinerItemType::MacroCategory)
	{
		Names = &ExpandedMacroCategories;
		Name = StaticCastSharedPtr<FZ9OutlinerMacroCategoryItem>(Item)->Name;
	}
	else if (Item->ItemType == EZ9OutlinerItemType::Category)
	{
		Names = &ExpandedCategories;
		Name = StaticCastSharedPtr<FZ9OutlinerCategoryItem>(Item)->Name;
	}
	if (!Names)
	{
		return;
	}
	if (bExpanded)
	{
		// Stored by name, so that OnScanComplete can expand the matching new items after a rescan.
		Names->Add(Name);
	}
	else
	{
		Names->Remove(Name);
	}
}

bool SZ9OutlinerPanel::IsCategoryHidden(const FString& Name) const
{
	return HiddenCategories.Contains(Name);
}

bool SZ9OutlinerPanel::IsMacroCategoryHidden(const FString& Name) const
{
	return HiddenMacroCategories.Contains(Name);
}

// Refresh

void SZ9OutlinerPanel::RefreshPanel()
{
	// A refresh requested while a scan runs is dropped, not queued.
	if (bIsScanning)
	{
		return;
	}
	// bIsScanning stays true until OnScanComplete, and while it does the throbber is shown and the
	// export button is disabled.
	bIsScanning = true;
	StatusText->SetText(LOCTEXT("Scanning", "Scanning..."));
	Scanner->ScanScene(FOnZ9OutlinerScanComplete::CreateSP(this, &SZ9OutlinerPanel::OnScanComplete));
}

bool SZ9OutlinerPanel::IsUserLoggedIn() const
{
	if (!GEngine)
	{
		return false;
	}
	const UZ9Subsystem* Subsystem = GEngine->GetEngineSubsystem<UZ9Subsystem>();
	// The switcher and the export button read this state each time they are polled, so logging in
	// or out switches the panel without a refresh.
	return Subsystem && Subsystem->GetLoginState();
}

void SZ9OutlinerPanel::OnScanComplete(const TArray<TSharedPtr<FZ9OutlinerTreeItem>>& Items)
{
	bIsScanning = false;
	RootItems = Items;
	// The total comes from the scanner, not from the number of root items.
	TotalProductCount = Scanner->GetTotalProductCount();
	if (TotalProductCount != 0)
	{
		// The plural form gives "1 product in scene" for one and "3 products in scene" for three.
		StatusText->SetText(FText::Format(LOCTEXT("ProductCount", "{0} {0}|plural(one=product,other=products) in scene"), TotalProductCount));
	}
	else
	{
		StatusText->SetText(LOCTEXT("NoProducts", "No products in scene"));
	}

	// Only names found in the expanded sets are expanded, so groups seen for the first time start
	// collapsed; categories nested under macro-categories are restored as well.
	for (const TSharedPtr<FZ9OutlinerTreeItem>& Item : RootItems)
	{
		if (!Item.IsValid())
		{
			continue;
		}
		if (Item->ItemType == EZ9OutlinerItemType::MacroCategory)
		{
			TreeView->SetItemExpansion(Item, ExpandedMacroCategories.Contains(StaticCastSharedPtr<FZ9OutlinerMacroCategoryItem>(Item)->Name));
			for (const TSharedPtr<FZ9OutlinerTreeItem>& Child : Item->Children)
			{
				if (Child.IsValid() && Child->ItemType == EZ9OutlinerItemType::Category)
				{
					TreeView->SetItemExpansion(Child, ExpandedCategories.Contains(StaticCastSharedPtr<FZ9OutlinerCategoryItem>(Child)->Name));
				}
			}
		}
		else if (Item->ItemType == EZ9OutlinerItemType::Category)
		{
			TreeView->SetItemExpansion(Item, ExpandedCategories.Contains(StaticCastSharedPtr<FZ9OutlinerCategoryItem>(Item)->Name));
		}
	}
	TreeView->RequestTreeRefresh();
}

void SZ9OutlinerPanel::ScheduleDebouncedRefresh()
{
	// The previous timer is cleared first, so each change pushes the refresh back: spawns at 0.0 s
	// and 0.3 s give one scan at about 0.8 s.
	CancelDebouncedRefresh();
	if (UWorld* World = GetEditorWorld())
	{
		World->GetTimerManager().SetTimer(DebounceTimerHandle, FTimerDelegate::CreateSP(this, &SZ9OutlinerPanel::RefreshPanel), RefreshDebounceDelay, false);
	}
}

void SZ9OutlinerPanel::CancelDebouncedRefresh()
{
	// Without an editor or a pending timer there is nothing to clear.
	if (!GEditor || !DebounceTimerHandle.IsValid())
	{
		return;
	}
	if (UWorld* World = GetEditorWorld())
	{
		World->GetTimerManager().ClearTimer(DebounceTimerHandle);
	}
}

void SZ9OutlinerPanel::OnActorSpawned(AActor* Actor)
{
	if (!Actor)
	{
		return;
	}
	TArray<UStaticMeshComponent*> Components;
	Actor->GetComponents<UStaticMeshComponent>(Components);
	// Only actors with at least one static mesh component schedule a rescan; other spawns are
	// ignored.
	if (Components.Num() > 0)
	{
		ScheduleDebouncedRefresh();
	}
}

void SZ9OutlinerPanel::OnActorDeleted(AActor* Actor)
{
	ScheduleDebouncedRefresh();
}

void SZ9OutlinerPanel::OnLevelActorDeleted(AActor* Actor)
{
	// Every level actor deletion schedules a rescan, without the component check that spawns get.
	ScheduleDebouncedRefresh();
}

void SZ9OutlinerPanel::OnRefreshClicked()
{
	Scanner->ClearCache();
	RefreshPanel();
}

// Selection and visibility

void SZ9OutlinerPanel::SelectActors(const TArray<AActor*>& Actors)
{
	// The current selection is cleared first, so only the group's actors end up selected.
	GEditor->SelectNone(true, true, true);
	for (AActor* Actor : Actors)
	{
		GEditor->SelectActor(Actor, true, true, false, false);
	}
}

void SZ9OutlinerPanel::OnSelectActorsClicked(TSharedPtr<FZ9OutlinerProductItem> Item)
{
	if (!Item.IsValid() || !GEditor)
	{
		return;
	}
	TArray<AActor*> Actors;
	AppendLiveActors(Item, Actors);
	if (Actors.Num() == 0)
	{
		return;
	}
	SelectActors(Actors);
	const FString ProductId = Item->Product.IsValid() ? Item->Product->ProductId : FString();
	UE_LOG(LogTemp, Log, TEXT("Z9OutlinerPanel: Selected %d actors for product %s"), Actors.Num(), *ProductId);
}

void SZ9OutlinerPanel::OnSelectCategoryClicked(TSharedPtr<FZ9OutlinerCategoryItem> Item)
{
	if (!Item.IsValid() || !GEditor)
	{
		return;
	}
	TArray<AActor*> Actors;
	AppendCategoryActors(Item, Actors);
	if (Actors.Num() == 0)
	{
		return;
	}
	SelectActors(Actors);
	UE_LOG(LogTemp, Log, TEXT("Z9OutlinerPanel: Selected %d actors for category %s"), Actors.Num(), *Item->Name);
}

void SZ9OutlinerPanel::OnSelectMacroCategoryClicked(TSharedPtr<FZ9OutlinerMacroCategoryItem> Item)
{
	if (!Item.IsValid() || !GEditor)
	{
		return;
	}
	TArray<AActor*> Actors;
	AppendMacroCategoryActors(Item, Actors);
	if (Actors.Num() == 0)
	{
		return;
	}
	SelectActors(Actors);
	UE_LOG(LogTemp, Log, TEXT("Z9OutlinerPanel: Selected %d actors for macro-category %s"), Actors.Num(), *Item->Name);
}

void SZ9OutlinerPanel::OnToggleCategoryVisibility(TSharedPtr<FZ9OutlinerCategoryItem> Item)
{
	if (!Item.IsValid())
	{
		return;
	}
	// The toggle follows the panel's set, not the actors' current state: the first click hides and
	// the next shows. The category and macro-category sets are kept separately, so the two buttons
	// can show different states for the same actors.
	const bool bHide = !HiddenCategories.Contains(Item->Name);
	TArray<AActor*> Actors;
	AppendCategoryActors(Item, Actors);
	// The actors are collected at click time from the last scan's tree, so actors spawned since
	// then are not included until a rescan.
	SetActorsVisibility(Actors, !bHide);
	if (bHide)
	{
		HiddenCategories.Add(Item->Name);
	}
	else
	{
		HiddenCategories.Remove(Item->Name);
	}
	UE_LOG(LogTemp, Log, TEXT("Z9OutlinerPanel: %s %d actors in category %s"), bHide ? TEXT("Hiding") : TEXT("Showing"), Actors.Num(), *Item->Name);
}

void SZ9OutlinerPanel::OnToggleMacroCategoryVisibility(TSharedPtr<FZ9OutlinerMacroCategoryItem> Item)
{
	if (!Item.IsValid())
	{
		return;
	}
	const bool bHide = !HiddenMacroCategories.Contains(Item->Name);
	TArray<AActor*> Actors;
	AppendMacroCategoryActors(Item, Actors);
	SetActorsVisibility(Actors, !bHide);
	if (bHide)
	{
		HiddenMacroCategories.Add(Item->Name);
	}
	else
	{
		HiddenMacroCategories.Remove(Item->Name);
	}
	UE_LOG(LogTemp, Log, TEXT("Z9OutlinerPanel: %s %d actors in macro-category %s"), bHide ? TEXT("Hiding") : TEXT("Showing"), Actors.Num(), *Item->Name);
}

void SZ9OutlinerPanel::SetActorsVisibility(const TArray<AActor*>& Actors, bool bVisible)
{
	for (AActor* Actor : Actors)
	{
		if (Actor)
		{
			// Uses the editor's temporary hidden flag on each actor.
			Actor->SetIsTemporarilyHiddenInEditor(!bVisible);
		}
	}
}

// Content Browser and catalog page

void SZ9OutlinerPanel::OnNavigateToMeshClicked(TSharedPtr<FZ9OutlinerProductItem> Item)
{
	// The mesh is held by a weak pointer and may have been unloaded since the scan.
	if (!Item.IsValid() || !Item->Product.IsValid() || !Item->Product->StaticMesh.IsValid())
	{
		return;
	}
	UStaticMesh* Mesh = Item->Product->StaticMesh.Get();
	if (!Mesh)
	{
		return;
	}
	// Loads the Content Browser module when it is not loaded yet.
	FContentBrowserModule& ContentBrowser = FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser"));
	TArray<FAssetData> Assets;
	Assets.Add(FAssetData(Mesh));
	ContentBrowser.Get().SyncBrowserToAssets(Assets);
	UE_LOG(LogTemp, Log, TEXT("Z9OutlinerPanel: Navigated Content Browser to %s"), *Mesh->GetPathName());
}

void SZ9OutlinerPanel::OnOpenWebPanelClicked(TSharedPtr<FZ9OutlinerProductItem> Item)
{
	if (!Item.IsValid())
	{
		return;
	}
	const FString ProductId = Item->Product.IsValid() ? Item->Product->ProductId : FString();
	if (!ProductId.IsEmpty())
	{
		NavigateWebPanelToProduct(ProductId);
	}
}

void SZ9OutlinerPanel::NavigateWebPanelToProduct(const FString& ProductId)
{
	// For product id "abc" the URL is the catalog base address followed by "/go/product/abc".
	const FString URL = FString::Printf(TEXT("%s/go/product/%s"), Z9veltaWebBridgeSettings::CatalogSiteBaseAddress, *ProductId);
	// The web panel is navigated only when the bridge module is already loaded; the log line is
	// written either way.
	if (FModuleManager::Get().IsModuleLoaded(TEXT("Z9veltaWebBridge")))
	{
		FZ9veltaWebBridgeModule& Module = FModuleManager::LoadModuleChecked<FZ9veltaWebBridgeModule>(TEXT("Z9veltaWebBridge"));
		Module.NavigateWebPanelToURL(URL);
	}
	UE_LOG(LogTemp, Log, TEXT("Z9OutlinerPanel: Opening web panel for product %s"), *ProductId);
}

// Export

void SZ9OutlinerPanel::OnExportCSVClicked()
{
	// The dialog opens only when the last scan found products; the export button is disabled
	// otherwise as well.
	if (Scanner.IsValid() && TotalProductCount != 0)
	{
		SZ9OutlinerExportDialog::OpenDialog(GetDefaultProjectName(), FOnZ9OutlinerExport::CreateSP(this, &SZ9OutlinerPanel::OnExportConfirmed));
		return;
	}
	UE_LOG(LogTemp, Warning, TEXT("Z9OutlinerPanel: No products to export"));
}

void SZ9OutlinerPanel::OnExportConfirmed(const FString& ProjectName, const FString& Revision)
{
	if (!Scanner.IsValid())
	{
		return;
	}
	// Products are read from the scanner when the export is confirmed, so they reflect its latest
	// scan.
	const TMap<FString, TSharedPtr<FZ9SceneProduct>>& Products = Scanner->GetSceneProducts();
	if (Products.Num() == 0)
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9OutlinerPanel: No products to export"));
		return;
	}
	const FString CSV = FZ9OutlinerCSVExporter::GenerateCSV(Products, ProjectName, Revision);
	// Spaces become underscores and slashes become hyphens: "My Loft/A" with revision "01" gives
	// "My_Loft-A_ProductSchedule_R01.csv".
	const FString SafeName = ProjectName.Replace(TEXT(" "), TEXT("_")).Replace(TEXT("/"), TEXT("-")).Replace(TEXT("\\"), TEXT("-"));
	const FString DefaultFileName = FString::Printf(TEXT("%s_ProductSchedule_R%s.csv"), *SafeName, *Revision);
	if (FZ9OutlinerCSVExporter::SaveCSVToFile(CSV, DefaultFileName))
	{
		UE_LOG(LogTemp, Log, TEXT("Z9OutlinerPanel: CSV export completed successfully"));
	}
}

FString SZ9OutlinerPanel::GetDefaultProjectName() const
{
	if (UWorld* World = GetEditorWorld())
	{
		FString Name = World->GetMapName();
		int32 LastUnderscore = INDEX_NONE;
		// Map names starting with "UEDPIE" lose everything up to their last underscore, so
		// "UEDPIE_0_Loft" becomes "Loft"; other map names keep their underscores.
		if (Name.FindLastChar(TEXT('_'), LastUnderscore) && Name.StartsWith(TEXT("UEDPIE"), ESearchCase::IgnoreCase))
		{
			Name = Name.Mid(LastUnderscore + 1);
		}
		if (!Name.IsEmpty())
		{
			return Name;
		}
	}
	return TEXT("Untitled Project");
}

#undef LOCTEXT_NAMESPACE
