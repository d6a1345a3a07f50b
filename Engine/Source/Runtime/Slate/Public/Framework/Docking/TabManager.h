// FTabManager and FGlobalTabmanager: tab spawners by identifier, invoking, finding and closing tabs. Headless, each
// spawned nomad tab lives in a window of its own in the Slate application.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Delegates/Delegate.h"
#include "Internationalization/Text.h"
#include "Misc/Attribute.h"
#include "Templates/SharedPointer.h"
#include "Textures/SlateIcon.h"
#include "UObject/NameTypes.h"

// Marks a helper that only the stand-in has (see HAL/Platform.h); defined empty where that header does not.
#ifndef UE_STANDIN_ONLY
#define UE_STANDIN_ONLY
#endif

class FMenuBuilder;
class SDockTab;
class SWindow;

enum ETabRole : uint8
{
	MajorTab,
	PanelTab,
	NomadTab,
	DocumentTab,
	NumRoles
};

enum class ETabActivationCause : uint8
{
	UserClickedOnTab,
	SetDirectly,
};

namespace ETabSpawnerMenuType
{
	enum Type
	{
		/** Listed in the tab manager's menus. */
		Enabled,
		/** Listed but greyed out. */
		Disabled,
		/** Not listed; the tab is opened by other means. */
		Hidden,
	};
}

/** Identifies a tab: its type name and, for several tabs of one type, an instance number. */
struct SLATE_API FTabId
{
	FTabId() = default;
	FTabId(const FName InTabType) : TabType(InTabType) {}
	FTabId(const FName InTabType, const int32 InInstanceId) : TabType(InTabType), InstanceId(InInstanceId) {}

	bool operator==(const FTabId& Other) const { return TabType == Other.TabType && InstanceId == Other.InstanceId; }
	bool operator!=(const FTabId& Other) const { return !(*this == Other); }
	FString ToString() const;
	FText ToText() const { return FText::FromString(ToString()); }

	FName TabType;
	int32 InstanceId = INDEX_NONE;
};

/** What a spawner is given: the window that will hold the tab and the identifier being spawned. */
class SLATE_API FSpawnTabArgs
{
public:
	FSpawnTabArgs(const TSharedPtr<SWindow>& InOwnerWindow, const FTabId& InTabBeingSpawenedId)
		: OwnerWindow(InOwnerWindow), TabIdBeingSpawned(InTabBeingSpawenedId)
	{
	}

	const TSharedPtr<SWindow>& GetOwnerWindow() const { return OwnerWindow; }
	const FTabId& GetTabId() const { return TabIdBeingSpawned; }

private:
	TSharedPtr<SWindow> OwnerWindow;
	FTabId TabIdBeingSpawned;
};

DECLARE_DELEGATE_RetVal_OneParam(TSharedRef<SDockTab>, FOnSpawnTab, const FSpawnTabArgs&);
DECLARE_DELEGATE_RetVal_OneParam(bool, FCanSpawnTab, const FSpawnTabArgs&);
DECLARE_DELEGATE_RetVal_OneParam(TSharedPtr<SDockTab>, FOnFindTabToReuse, const FTabId&);

/** A registered spawner: how to make the tab and how menus show it. */
class SLATE_API FTabSpawnerEntry : public TSharedFromThis<FTabSpawnerEntry>
{
public:
	FTabSpawnerEntry(const FName& InTabType, const FOnSpawnTab& InSpawnTabMethod, const FCanSpawnTab& InCanSpawnTab);

	FTabSpawnerEntry& SetDisplayName(const FText& InDisplayName)
	{
		DisplayName = InDisplayName;
		return *this;
	}
	FTabSpawnerEntry& SetTooltipText(const FText& InTooltipText)
	{
		TooltipText = InTooltipText;
		return *this;
	}
	FTabSpawnerEntry& SetIcon(const FSlateIcon& InIcon)
	{
		Icon = InIcon;
		return *this;
	}
	FTabSpawnerEntry& SetMenuType(const TAttribute<ETabSpawnerMenuType::Type>& InMenuType)
	{
		MenuType = InMenuType;
		return *this;
	}
	FTabSpawnerEntry& SetReuseTabMethod(const FOnFindTabToReuse& InReuseTabMethod)
	{
		OnFindTabToReuse = InReuseTabMethod;
		return *this;
	}
	FTabSpawnerEntry& SetAutoGenerateMenuEntry(bool bInAutoGenerateMenuEntry)
	{
		bAutoGenerateMenuEntry = bInAutoGenerateMenuEntry;
		return *this;
	}
	FTabSpawnerEntry& SetCanSidebarTab(bool bInCanSidebarTab) { return *this; }

	FName GetTabType() const { return TabType; }
	const FText& GetDisplayName() const { return DisplayName; }
	const FText& GetTooltipText() const { return TooltipText; }
	const FSlateIcon& GetIcon() const { return Icon; }
	UE_STANDIN_ONLY ETabSpawnerMenuType::Type GetMenuType() const { return MenuType.Get(ETabSpawnerMenuType::Enabled); }
	UE_STANDIN_ONLY bool GetAutoGenerateMenuEntry() const { return bAutoGenerateMenuEntry; }

	UE_STANDIN_ONLY const FOnSpawnTab& GetSpawnTabMethod() const { return OnSpawnTab; }
	UE_STANDIN_ONLY const FCanSpawnTab& GetCanSpawnTabMethod() const { return CanSpawnTab; }
	UE_STANDIN_ONLY const FOnFindTabToReuse& GetReuseTabMethod() const { return OnFindTabToReuse; }

private:
	FName TabType;
	FOnSpawnTab OnSpawnTab;
	FCanSpawnTab CanSpawnTab;
	FOnFindTabToReuse OnFindTabToReuse;
	FText DisplayName;
	FText TooltipText;
	FSlateIcon Icon;
	TAttribute<ETabSpawnerMenuType::Type> MenuType = ETabSpawnerMenuType::Enabled;
	bool bAutoGenerateMenuEntry = true;
};

class SLATE_API FTabManager : public TSharedFromThis<FTabManager>
{
public:
	virtual ~FTabManager();

	/** Registers a spawner; one already registered under the identifier is replaced (with a warning). */
	FTabSpawnerEntry& RegisterTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab, const FCanSpawnTab& CanSpawnTab = FCanSpawnTab());
	/** False when no such spawner was registered. Open tabs stay open. */
	bool UnregisterTabSpawner(const FName TabId);
	void UnregisterAllTabSpawners();
	bool HasTabSpawner(FName TabId) const;
	/** The spawner entry, or null when none is registered. */
	TSharedPtr<FTabSpawnerEntry> FindTabSpawnerFor(FName TabId) const;

	/**
	 * Brings the open tab with this identifier to the front, or spawns it with its spawner (in a window of its own).
	 * Returns the tab, or null when there is no spawner or it refuses to spawn.
	 */
	TSharedPtr<SDockTab> TryInvokeTab(const FTabId& TabId, bool bInvokeAsInactive = false);
	/** The open tab with this identifier, or null. */
	TSharedPtr<SDockTab> FindExistingLiveTab(const FTabId& TabId) const;
	/** The open tabs, oldest first. */
	UE_STANDIN_ONLY TArray<TSharedRef<SDockTab>> GetLiveTabs() const;

	/** Adds an entry for each spawner whose menu type is Enabled or Disabled (Hidden ones are left out). */
	void PopulateTabSpawnerMenu(FMenuBuilder& PopulateMe, FName MenuName = NAME_None);

	/** Called by a tab as it closes. */
	UE_STANDIN_ONLY void OnTabClosing(const TSharedRef<SDockTab>& TabBeingClosed);

protected:
	FTabManager() = default;

	/** The spawners this manager knows for the identifier (the global manager adds its nomad spawners). */
	UE_STANDIN_ONLY virtual TSharedPtr<FTabSpawnerEntry> FindSpawner(FName TabId) const;
	UE_STANDIN_ONLY virtual void GetSpawnersForMenu(TArray<TSharedRef<FTabSpawnerEntry>>& OutSpawners) const;

	UE_STANDIN_ONLY TMap<FName, TSharedRef<FTabSpawnerEntry>> TabSpawners;
	UE_STANDIN_ONLY TArray<TWeakPtr<SDockTab>> LiveTabs;

	friend class FGlobalTabmanager;
};

class SLATE_API FGlobalTabmanager : public FTabManager
{
public:
	static const TSharedRef<FGlobalTabmanager>& Get();

	/** A spawner for a tab that may open anywhere (not in a particular editor's area). */
	FTabSpawnerEntry& RegisterNomadTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab, const FCanSpawnTab& CanSpawnTab = FCanSpawnTab());
	/** False when no such nomad spawner was registered. Open tabs stay open. */
	bool UnregisterNomadTabSpawner(const FName TabId);
	UE_STANDIN_ONLY bool HasNomadTabSpawner(FName TabId) const { return NomadTabSpawners.Contains(TabId); }

	/** The most recently activated open tab, or null. */
	TSharedPtr<SDockTab> GetActiveTab() const { return ActiveTab.Pin(); }
	void SetActiveTab(const TSharedPtr<SDockTab>& NewActiveTab) { ActiveTab = NewActiveTab; }

protected:
	UE_STANDIN_ONLY virtual TSharedPtr<FTabSpawnerEntry> FindSpawner(FName TabId) const override;
	UE_STANDIN_ONLY virtual void GetSpawnersForMenu(TArray<TSharedRef<FTabSpawnerEntry>>& OutSpawners) const override;

private:
	FGlobalTabmanager() = default;

	TMap<FName, TSharedRef<FTabSpawnerEntry>> NomadTabSpawners;
	TWeakPtr<SDockTab> ActiveTab;
};
