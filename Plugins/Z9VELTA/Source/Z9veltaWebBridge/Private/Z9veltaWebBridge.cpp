/*
 * Sets up and tears down the editor module: style, commands, an Alt+R input preprocessor, menu and
 * toolbar entries, two nomad tabs, viewport and content browser selection listeners, and a local
 * MCP server. Many bindings are raw pointers to this module, so ShutdownModule removes each one
 * before the module is destroyed. Tabs are tracked through weak pointers and emptied in CloseTabs,
 * while HandlerTarget lets widget handlers that outlive the module see that it is gone.
 */
#include "Z9veltaWebBridge.h"

#include "ContentBrowserModule.h"
#include "Editor.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/Docking/TabManager.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Framework/MultiBox/MultiBoxExtender.h"
#include "Framework/SlateDelegates.h"
#include "Internationalization/Internationalization.h"
#include "LevelEditor.h"
#include "Logging/LogMacros.h"
#include "Misc/Attribute.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"
#include "SWebBrowser.h"
#include "SZ9OutlinerPanel.h"
#include "Selection.h"
#include "Styling/AppStyle.h"
#include "Textures/SlateIcon.h"
#include "ToolMenu.h"
#include "ToolMenuEntry.h"
#include "ToolMenuSection.h"
#include "ToolMenus.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"
#include "Widgets/SWindow.h"
#include "Z9InputProcessor.h"
#include "Z9McpServer.h"
#include "Z9veltaWebBridgeCommands.h"
#include "Z9veltaWebBridgeStyle.h"

// Namespace for every LOCTEXT key in this file.
#define LOCTEXT_NAMESPACE "FZ9veltaWebBridgeModule"

// The same tab names are used to register, invoke and unregister the tab spawners.
static const FName Z9CatalogTabName(TEXT("Z9VELTA App"));
static const FName Z9OutlinerTabName(TEXT("Z9Outliner"));

namespace
{
	// The log messages repeat this port as a literal, so they must change with it.
	constexpr uint32 McpServerPort = 30011;

	void InvokeTab(const FName TabName)
	{
		// Opens the tab if it is closed, otherwise brings it forward.
		FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TabName));
	}
}

FZ9veltaWebBridgeModule::FZ9veltaWebBridgeModule() = default;

FZ9veltaWebBridgeModule::~FZ9veltaWebBridgeModule() = default;

FZ9veltaWebBridgeModule& FZ9veltaWebBridgeModule::Get()
{
	// Loads the module on demand and asserts if it cannot be loaded.
	return FModuleManager::LoadModuleChecked<FZ9veltaWebBridgeModule>(TEXT("Z9veltaWebBridge"));
}

void FZ9veltaWebBridgeModule::StartupModule()
{
	// A shared box holding this module's address; CloseTabs resets it so handlers that hold it
	// find null instead of a dead module.
	HandlerTarget = MakeShared<FZ9veltaWebBridgeModule*>(this);

	// The style must exist before the spawners and menus below reference its icons.
	FZ9veltaWebBridgeStyle::Initialize();
	FZ9veltaWebBridgeStyle::ReloadTextures();

	// Commands are registered before MapAction reads them through Get().
	FZ9veltaWebBridgeCommands::Register();

	CommandList = MakeShared<FUICommandList>();
	// CreateRaw binds without ownership, and an unbound FCanExecuteAction leaves the actions
	// always enabled.
	CommandList->MapAction(FZ9veltaWebBridgeCommands::Get().OpenPluginWindow, FExecuteAction::CreateRaw(this, &FZ9veltaWebBridgeModule::OpenCatalogTab), FCanExecuteAction());
	CommandList->MapAction(FZ9veltaWebBridgeCommands::Get().ViewProductDetails, FExecuteAction::CreateRaw(this, &FZ9veltaWebBridgeModule::HandleViewProductDetails), FCanExecuteAction());

	FLevelEditorModule& LevelEditorModule = FModuleManager::LoadModuleChecked<FLevelEditorModule>(TEXT("LevelEditor"));
	// Also mapped on the level editor's global list so the command works there; it is unmapped in
	// ShutdownModule.
	LevelEditorModule.GetGlobalLevelEditorActions()->MapAction(FZ9veltaWebBridgeCommands::Get().ViewProductDetails,
		FExecuteAction::CreateRaw(this, &FZ9veltaWebBridgeModule::HandleViewProductDetails), FCanExecuteAction());

	InputProcessor = MakeShared<FZ9InputProcessor>(this);
	// Index -1 appends the preprocessor after those already registered.
	FSlateApplication::Get().RegisterInputPreProcessor(InputProcessor, -1);
	UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R input processor registered"));

	// RegisterMenus is deferred until the tool menu system is ready.
	UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateRaw(this, &FZ9veltaWebBridgeModule::RegisterMenus));

	// Hidden menu type keeps the tab out of the automatic tab list; it opens only through
	// InvokeTab and the entries added in RegisterMenus.
	FGlobalTabmanager::Get()->RegisterNomadTabSpawner(Z9CatalogTabName, FOnSpawnTab::CreateRaw(this, &FZ9veltaWebBridgeModule::OnSpawnCatalogTab))
		.SetDisplayName(LOCTEXT("FZ9veltaWebBridgeTabTitle", "Z9 Catalog"))
		.SetIcon(FSlateIcon(FZ9veltaWebBridgeStyle::GetStyleSetName(), TEXT("Z9VELTA.CatalogIcon"), TEXT("Z9VELTA.CatalogIcon.Large")))
		.SetMenuType(ETabSpawnerMenuType::Hidden);

	FGlobalTabmanager::Get()->RegisterNomadTabSpawner(Z9OutlinerTabName, FOnSpawnTab::CreateRaw(this, &FZ9veltaWebBridgeModule::OnSpawnOutlinerTab))
		.SetDisplayName(LOCTEXT("Z9OutlinerTabTitle", "Z9 Outliner"))
		.SetIcon(FSlateIcon(FZ9veltaWebBridgeStyle::GetStyleSetName(), TEXT("Z9VELTA.OutlinerIcon"), TEXT("Z9VELTA.OutlinerIcon.Large")))
		.SetMenuType(ETabSpawnerMenuType::Hidden);

	// With an editor present the selection listener is added now, otherwise after engine init.
	if (GEditor)
	{
		ViewportSelectionHandle = USelection::SelectionChangedEvent.AddRaw(this, &FZ9veltaWebBridgeModule::OnViewportSelectionChanged);
		UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Viewport selection listener registered immediately"));
	}
	else
	{
		PostEngineInitHandle = FCoreDelegates::OnPostEngineInit.AddLambda([this]()
		{
			// Prevents subscribing twice.
			if (ViewportSelectionHandle.IsValid())
			{
				return;
			}
			ViewportSelectionHandle = USelection::SelectionChangedEvent.AddRaw(this, &FZ9veltaWebBridgeModule::OnViewportSelectionChanged);
			UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Viewport selection listener registered after engine init"));
		});
	}

	FContentBrowserModule& ContentBrowserModule = FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser"));
	// The handle is kept so ShutdownModule can remove this raw binding.
	ContentBrowserSelectionHandle = ContentBrowserModule.GetOnAssetSelectionChanged().AddRaw(this, &FZ9veltaWebBridgeModule::OnContentBrowserSelectionChanged);
	UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Content Browser selection listener registered"));

	McpServer = MakeUnique<FZ9McpServer>();
	// On failure McpServer is reset to null, which ShutdownModule checks, and startup continues.
	if (!McpServer->Start(McpServerPort))
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9 MCP: failed to start server on port 30011 (port in use? firewall?). Other plugin functionality is unaffected."));
		McpServer.Reset();
	}
	else
	{
		UE_LOG(LogTemp, Display, TEXT("Z9 MCP: server listening on http://127.0.0.1:30011/sse"));
	}
}

void FZ9veltaWebBridgeModule::ShutdownModule()
{
	if (McpServer.IsValid())
	{
		McpServer->Stop();
		McpServer.Reset();
	}

	CloseLoginWindow();

	if (InputProcessor.IsValid())
	{
		// Slate may already be shut down at exit; the preprocessor pointer is released either way.
		if (FSlateApplication::IsInitialized())
		{
			FSlateApplication::Get().UnregisterInputPreProcessor(InputProcessor);
		}
		InputProcessor.Reset();
		UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R input processor unregistered"));
	}

	// The deferred subscription captures this object; it must not run after the object is gone.
	if (PostEngineInitHandle.IsValid())
	{
		FCoreDelegates::OnPostEngineInit.Remove(PostEngineInitHandle);
		PostEngineInitHandle.Reset();
	}
	if (ViewportSelectionHandle.IsValid())
	{
		USelection::SelectionChangedEvent.Remove(ViewportSelectionHandle);
		ViewportSelectionHandle.Reset();
	}

	if (ContentBrowserSelectionHandle.IsValid())
	{
		// The content browser may already be unloaded, in which case its delegate is gone with it.
		if (FModuleManager::Get().IsModuleLoaded(TEXT("ContentBrowser")))
		{
			FModuleManager::GetModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser")).GetOnAssetSelectionChanged().Remove(ContentBrowserSelectionHandle);
		}
		ContentBrowserSelectionHandle.Reset();
	}

	RemovePageEventBindings();
	CloseTabs();

	// The first call drops a still-pending RegisterMenus callback; the second removes entries
	// added under the owner scope in RegisterMenus.
	UToolMenus::UnRegisterStartupCallback(this);
	UToolMenus::UnregisterOwner(this);

	FZ9veltaWebBridgeStyle::Shutdown();

	// The level editor's global list outlives this object: its raw binding goes before the object does.
	if (FZ9veltaWebBridgeCommands::IsRegistered() && FModuleManager::Get().IsModuleLoaded(TEXT("LevelEditor")))
	{
		FModuleManager::GetModuleChecked<FLevelEditorModule>(TEXT("LevelEditor")).GetGlobalLevelEditorActions()->UnmapAction(
			FZ9veltaWebBridgeCommands::Get().ViewProductDetails);
	}
	// Unregistered only after the unmap, which still needs Get() for the command info.
	FZ9veltaWebBridgeCommands::Unregister();

	FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(Z9CatalogTabName);
	FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(Z9OutlinerTabName);
}

TSharedRef<SDockTab> FZ9veltaWebBridgeModule::OnSpawnOutlinerTab(const FSpawnTabArgs& SpawnTabArgs)
{
	// Each spawn makes a new panel, shown in a box with a minimum size.
	TSharedRef<SZ9OutlinerPanel> Panel = SNew(SZ9OutlinerPanel);
	TSharedRef<SDockTab> Tab = SNew(SDockTab)
		.TabRole(ETabRole::NomadTab)
		[
			SNew(SBox)
			.MinDesiredWidth(350.0f)
			.MinDesiredHeight(400.0f)
			[
				Panel
			]
		];
	// Held weakly so CloseTabs can close the tab without keeping it alive.
	OutlinerTab = Tab;
	return Tab;
}

void FZ9veltaWebBridgeModule::CloseTabs()
{
	// Handlers of widgets that someone else still holds find the module gone from here on.
	HandlerTarget.Reset();
	for (TWeakPtr<SDockTab>* Tab : {&CatalogTab, &OutlinerTab})
	{
		if (const TSharedPtr<SDockTab> Open = Tab->Pin())
		{
			// Emptied first: the widgets go now, also when the tab's closing is put off.
			Open->SetContent(SNullWidget::NullWidget);
			Open->RequestCloseTab();
		}
		// Reset also when the tab was already gone.
		Tab->Reset();
	}
	CatalogBrowser.Reset();
}

void FZ9veltaWebBridgeModule::OpenCatalogTab()
{
	InvokeTab(Z9CatalogTabName);
}

void FZ9veltaWebBridgeModule::RegisterMenus()
{
	// Owner scope lets UnregisterOwner(this) remove every entry added below.
	FToolMenuOwnerScoped OwnerScoped(this);

	UToolMenu* WindowMenu = UToolMenus::Get()->ExtendMenu(TEXT("LevelEditor.MainMenu.Window"));
	FToolMenuSection& WindowSection = WindowMenu->FindOrAddSection(TEXT("WindowLayout"));
	// The entry resolves OpenPluginWindow through CommandList, where it is mapped to
	// OpenCatalogTab.
	WindowSection.AddMenuEntryWithCommandList(FZ9veltaWebBridgeCommands::Get().OpenPluginWindow, CommandList);
	WindowSection.AddMenuEntry(TEXT("Z9Outliner"), LOCTEXT("Z9OutlinerMenuLabel", "Z9 Outliner"),
		LOCTEXT("Z9OutlinerMenuTooltip", "Open Z9 Outliner to view all Z9VELTA products in the scene"),
		FSlateIcon(FZ9veltaWebBridgeStyle::GetStyleSetName(), TEXT("Z9VELTA.OutlinerIcon"), TEXT("Z9VELTA.OutlinerIcon.Large")),
		FUIAction(FExecuteAction::CreateLambda([]() { InvokeTab(Z9OutlinerTabName); })), EUserInterfaceActionType::Button);

	UToolMenu* ToolBar = UToolMenus::Get()->ExtendMenu(TEXT("LevelEditor.LevelEditorToolBar.AssetsToolBar"));
	FToolMenuSection& Section = ToolBar->AddSection(TEXT("Z9VELTA"), LOCTEXT("Z9VELTASection", "Z9VELTA"));
	// Clicking the button runs the catalog action; the dropdown is built by MakeToolbarComboMenu.
	FToolMenuEntry ComboEntry = FToolMenuEntry::InitComboButton(TEXT("Z9VELTACombo"),
		FUIAction(FExecuteAction::CreateLambda([]() { InvokeTab(Z9CatalogTabName); })),
		FOnGetContent::CreateRaw(this, &FZ9veltaWebBridgeModule::MakeToolbarComboMenu),
		LOCTEXT("Z9VELTAToolbarLabel", "Z9VELTA"), LOCTEXT("Z9VELTAToolbarTooltip", "Z9VELTA panels and tools"), TAttribute<FSlateIcon>(), false);
	FToolMenuEntry& Added = Section.AddEntry(ComboEntry);
	// The icon is set on the entry stored in the section, since none was given when it was made.
	Added.Icon = FSlateIcon(FZ9veltaWebBridgeStyle::GetStyleSetName(), TEXT("Z9VELTA.Z9VELTAWindowIcon"));
	Added.SetCommandList(CommandList);
}

TSharedRef<SWidget> FZ9veltaWebBridgeModule::MakeToolbarComboMenu()
{
	// Menu closes after a selection and uses no command list.
	FMenuBuilder MenuBuilder(true, nullptr, TSharedPtr<FExtender>(), false, &FAppStyle::Get());
	MenuBuilder.AddMenuEntry(LOCTEXT("Z9CatalogMenuEntry", "Z9 Catalog"), LOCTEXT("Z9CatalogTooltip", "Browse and download Z9VELTA assets"),
		FSlateIcon(FZ9veltaWebBridgeStyle::GetStyleSetName(), TEXT("Z9VELTA.CatalogIcon"), TEXT("Z9VELTA.CatalogIcon.Large")),
		FUIAction(FExecuteAction::CreateLambda([]() { InvokeTab(Z9CatalogTabName); })), NAME_None, EUserInterfaceActionType::Button);
	MenuBuilder.AddMenuEntry(LOCTEXT("Z9OutlinerMenuEntry", "Z9 Outliner"), LOCTEXT("Z9OutlinerTooltip", "View Z9VELTA products in the current scene"),
		FSlateIcon(FZ9veltaWebBridgeStyle::GetStyleSetName(), TEXT("Z9VELTA.OutlinerIcon"), TEXT("Z9VELTA.OutlinerIcon.Large")),
		FUIAction(FExecuteAction::CreateLambda([]() { InvokeTab(Z9OutlinerTabName); })), NAME_None, EUserInterfaceActionType::Button);
	return MenuBuilder.MakeWidget();
}

#undef LOCTEXT_NAMESPACE

// Binds the class to the module name that Get loads.
IMPLEMENT_MODULE(FZ9veltaWebBridgeModule, Z9veltaWebBridge)
