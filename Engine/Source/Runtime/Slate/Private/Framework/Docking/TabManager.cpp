// Tab spawners, invoking tabs into windows of their own, and closing tabs.
#include "Framework/Docking/TabManager.h"

#include "Framework/Application/SlateApplication.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "SlateGlobals.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWindow.h"

FString FTabId::ToString() const
{
	// A tab with no instance id prints as the bare type, e.g. "Log"; instance 3 prints "Log : 3".
	return InstanceId == INDEX_NONE ? TabType.ToString() : FString::Printf(TEXT("%s : %d"), *TabType.ToString(), InstanceId);
}

// The display name starts as the tab type name.
FTabSpawnerEntry::FTabSpawnerEntry(const FName& InTabType, const FOnSpawnTab& InSpawnTabMethod, const FCanSpawnTab& InCanSpawnTab)
	: TabType(InTabType), OnSpawnTab(InSpawnTabMethod), CanSpawnTab(InCanSpawnTab), DisplayName(FText::FromName(InTabType))
{
}

FTabManager::~FTabManager() = default;

FTabSpawnerEntry& FTabManager::RegisterTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab, const FCanSpawnTab& CanSpawnTab)
{
	// Registering the same id again replaces the old entry; the warning is the only signal.
	if (TabSpawners.Contains(TabId))
	{
		UE_LOG(LogSlate, Warning, TEXT("A tab spawner for '%s' is already registered; the new one replaces it."), *TabId.ToString());
	}
	TSharedRef<FTabSpawnerEntry> Entry = MakeShared<FTabSpawnerEntry>(TabId, OnSpawnTab, CanSpawnTab);
	TabSpawners.Add(TabId, Entry);
	// The reference points at an entry the map holds by shared reference, so it stays valid only
	// while that entry, or another shared reference to it, lives.
	return *Entry;
}

bool FTabManager::UnregisterTabSpawner(const FName TabId)
{
	// True only when an entry for the id existed and was removed.
	return TabSpawners.Remove(TabId) > 0;
}

void FTabManager::UnregisterAllTabSpawners()
{
	TabSpawners.Empty();
}

bool FTabManager::HasTabSpawner(FName TabId) const
{
	// Both this and FindTabSpawnerFor route through FindSpawner.
	return FindSpawner(TabId).IsValid();
}

TSharedPtr<FTabSpawnerEntry> FTabManager::FindTabSpawnerFor(FName TabId) const
{
	return FindSpawner(TabId);
}

TSharedPtr<FTabSpawnerEntry> FTabManager::FindSpawner(FName TabId) const
{
	const TSharedRef<FTabSpawnerEntry>* Found = TabSpawners.Find(TabId);
	// Null when nothing is registered for the id.
	return Found ? TSharedPtr<FTabSpawnerEntry>(*Found) : TSharedPtr<FTabSpawnerEntry>();
}

void FTabManager::GetSpawnersForMenu(TArray<TSharedRef<FTabSpawnerEntry>>& OutSpawners) const
{
	// Entries are appended after anything already in OutSpawners, in the map's iteration order.
	for (const auto& Pair : TabSpawners)
	{
		OutSpawners.Add(Pair.Value);
	}
}

TSharedPtr<SDockTab> FTabManager::FindExistingLiveTab(const FTabId& TabId) const
{
	// Expired or closed tabs are skipped; the first open match wins.
	for (const TWeakPtr<SDockTab>& Weak : LiveTabs)
	{
		TSharedPtr<SDockTab> Tab = Weak.Pin();
		if (!Tab.IsValid() || !Tab->IsOpen())
		{
			continue;
		}
		const FTabId Id = Tab->GetLayoutIdentifier();
		// An INDEX_NONE instance in the request matches any instance of the type, e.g. {Log,
		// INDEX_NONE} finds a live {Log, 3}; otherwise both instance ids must be equal.
		if (Id.TabType == TabId.TabType && (TabId.InstanceId == INDEX_NONE || Id.InstanceId == TabId.InstanceId))
		{
			return Tab;
		}
	}
	return TSharedPtr<SDockTab>();
}

TArray<TSharedRef<SDockTab>> FTabManager::GetLiveTabs() const
{
	TArray<TSharedRef<SDockTab>> Tabs;
	for (const TWeakPtr<SDockTab>& Weak : LiveTabs)
	{
		TSharedPtr<SDockTab> Tab = Weak.Pin();
		if (Tab.IsValid() && Tab->IsOpen())
		{
			Tabs.Add(Tab.ToSharedRef());
		}
	}
	return Tabs;
}

TSharedPtr<SDockTab> FTabManager::TryInvokeTab(const FTabId& TabId, bool bInvokeAsInactive)
{
	// A live match is brought forward and returned instead of spawning a second copy;
	// DrawAttention runs even when bInvokeAsInactive skips activation.
	if (TSharedPtr<SDockTab> Existing = FindExistingLiveTab(TabId))
	{
		if (TSharedPtr<SWindow> Window = Existing->GetParentWindow())
		{
			FSlateApplication::Get().AddWindow(Window.ToSharedRef(), true);
		}
		if (!bInvokeAsInactive)
		{
			Existing->ActivateInParent(ETabActivationCause::SetDirectly);
		}
		Existing->DrawAttention();
		return Existing;
	}

	TSharedPtr<FTabSpawnerEntry> Spawner = FindSpawner(TabId.TabType);
	if (!Spawner.IsValid())
	{
		UE_LOG(LogSlate, Warning, TEXT("Cannot invoke tab '%s': no spawner is registered for it."), *TabId.ToString());
		return TSharedPtr<SDockTab>();
	}

	// The window is built before the spawn checks so FSpawnTabArgs can carry it; on the refusal
	// and reuse paths it is never added to the application.
	TSharedRef<SWindow> Window = SNew(SWindow).Title(Spawner->GetDisplayName()).ClientSize(FVector2D(800.0, 600.0));
	const FSpawnTabArgs Args(Window, TabId);
	if (Spawner->GetCanSpawnTabMethod().IsBound() && !Spawner->GetCanSpawnTabMethod().Execute(Args))
	{
		return TSharedPtr<SDockTab>();
	}
	// A reuse delegate that returns a tab stops spawning here, and that tab is activated whatever
	// bInvokeAsInactive says.
	if (Spawner->GetReuseTabMethod().IsBound())
	{
		if (TSharedPtr<SDockTab> Reused = Spawner->GetReuseTabMethod().Execute(TabId))
		{
			Reused->ActivateInParent(ETabActivationCause::SetDirectly);
			return Reused;
		}
	}
	if (!Spawner->GetSpawnTabMethod().IsBound())
	{
		UE_LOG(LogSlate, Warning, TEXT("Cannot invoke tab '%s': its spawner is not bound."), *TabId.ToString());
		return TSharedPtr<SDockTab>();
	}

	// The id, manager and spawner name (the label fallback) are set before the window title is
	// read from GetTabLabel.
	TSharedRef<SDockTab> Tab = Spawner->GetSpawnTabMethod().Execute(Args);
	Tab->SetLayoutIdentifier(FTabId(TabId.TabType, TabId.InstanceId));
	Tab->SetTabManager(SharedThis(this));
	Tab->SetSpawnerDisplayName(Spawner->GetDisplayName());
	Tab->SetParentWindow(Window);
	Window->SetTitle(Tab->GetTabLabel());
	Window->SetContent(Tab);
	Tab->AssignParentWidget(Window);
	// A weak capture keeps the window's event from holding the tab alive; CloseTabImmediately
	// ignores the call if the tab is already closed.
	TWeakPtr<SDockTab> WeakTab = Tab;
	Window->GetOnWindowClosedEvent().AddLambda([WeakTab](const TSharedRef<SWindow>&) {
		// Closing the window closes the tab it holds.
		if (TSharedPtr<SDockTab> Closing = WeakTab.Pin())
		{
			Closing->CloseTabImmediately();
		}
	});
	// From here FindExistingLiveTab and GetLiveTabs see the tab until OnTabClosing removes it.
	LiveTabs.Add(Tab);
	FSlateApplication::Get().AddWindow(Window, true);
	if (!bInvokeAsInactive)
	{
		Tab->ActivateInParent(ETabActivationCause::SetDirectly);
	}
	return Tab;
}

void FTabManager::OnTabClosing(const TSharedRef<SDockTab>& TabBeingClosed)
{
	// Also prunes entries whose tabs are already destroyed.
	LiveTabs.RemoveAll([&TabBeingClosed](const TWeakPtr<SDockTab>& Weak) {
		TSharedPtr<SDockTab> Tab = Weak.Pin();
		return !Tab.IsValid() || Tab == TabBeingClosed;
	});
	FGlobalTabmanager& Global = *FGlobalTabmanager::Get();
	// Clears the global active tab when it is the one closing.
	if (Global.GetActiveTab() == TabBeingClosed)
	{
		Global.SetActiveTab(TSharedPtr<SDockTab>());
	}
}

void FTabManager::PopulateTabSpawnerMenu(FMenuBuilder& PopulateMe, FName MenuName)
{
	TArray<TSharedRef<FTabSpawnerEntry>> Spawners;
	GetSpawnersForMenu(Spawners);
	for (const TSharedRef<FTabSpawnerEntry>& Spawner : Spawners)
	{
		const ETabSpawnerMenuType::Type MenuType = Spawner->GetMenuType();
		if (MenuType == ETabSpawnerMenuType::Hidden || !Spawner->GetAutoGenerateMenuEntry())
		{
			continue;
		}
		const FName TabType = Spawner->GetTabType();
		// A weak capture lets a menu entry outlive this manager; clicking it then does nothing.
		TWeakPtr<FTabManager> WeakManager = SharedThis(this);
		// The enabled state uses the menu type captured when the menu was built, not a later value
		// from the spawner.
		PopulateMe.AddMenuEntry(Spawner->GetDisplayName(), Spawner->GetTooltipText(), Spawner->GetIcon(),
			FUIAction(FExecuteAction::CreateLambda([WeakManager, TabType]() {
				if (TSharedPtr<FTabManager> Manager = WeakManager.Pin())
				{
					Manager->TryInvokeTab(FTabId(TabType));
				}
			}),
				FCanExecuteAction::CreateLambda([MenuType]() { return MenuType == ETabSpawnerMenuType::Enabled; })),
			TabType);
	}
}

// FGlobalTabmanager

const TSharedRef<FGlobalTabmanager>& FGlobalTabmanager::Get()
{
	// Created on first call and never deleted, so the returned reference stays valid for the rest
	// of the process, static shutdown included.
	static const TSharedRef<FGlobalTabmanager>* Instance = new TSharedRef<FGlobalTabmanager>(MakeShareable(new FGlobalTabmanager()));
	return *Instance;
}

FTabSpawnerEntry& FGlobalTabmanager::RegisterNomadTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab, const FCanSpawnTab& CanSpawnTab)
{
	// Same replace-with-warning rule as RegisterTabSpawner, but kept in a separate map.
	if (NomadTabSpawners.Contains(TabId))
	{
		UE_LOG(LogSlate, Warning, TEXT("A nomad tab spawner for '%s' is already registered; the new one replaces it."), *TabId.ToString());
	}
	TSharedRef<FTabSpawnerEntry> Entry = MakeShared<FTabSpawnerEntry>(TabId, OnSpawnTab, CanSpawnTab);
	NomadTabSpawners.Add(TabId, Entry);
	return *Entry;
}

bool FGlobalTabmanager::UnregisterNomadTabSpawner(const FName TabId)
{
	return NomadTabSpawners.Remove(TabId) > 0;
}

TSharedPtr<FTabSpawnerEntry> FGlobalTabmanager::FindSpawner(FName TabId) const
{
	// A nomad spawner takes precedence over an ordinary one with the same name.
	if (const TSharedRef<FTabSpawnerEntry>* Found = NomadTabSpawners.Find(TabId))
	{
		return *Found;
	}
	return FTabManager::FindSpawner(TabId);
}

void FGlobalTabmanager::GetSpawnersForMenu(TArray<TSharedRef<FTabSpawnerEntry>>& OutSpawners) const
{
	// Ordinary spawners come first, then nomad ones; a name present in both maps yields two
	// entries.
	FTabManager::GetSpawnersForMenu(OutSpawners);
	for (const auto& Pair : NomadTabSpawners)
	{
		OutSpawners.Add(Pair.Value);
	}
}
