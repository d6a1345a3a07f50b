// Tabs: nomad tab spawners, invoking (spawn once, then bring to front), closing and re-spawning, spawner entries and
// the tab manager's own menu.
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Logging/LogCapture.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

#include "SlateWidgetQuery.h"

#include <gtest/gtest.h>

namespace
{
	const FName TestTabId(TEXT("Z9TestTab"));

	class TabManagerTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			FSlateApplication::Create();
			FGlobalTabmanager::Get()
				->RegisterNomadTabSpawner(TestTabId, FOnSpawnTab::CreateLambda([this](const FSpawnTabArgs& Args) { return SpawnTab(Args); }))
				.SetDisplayName(FText::FromString(TEXT("Z9 Test")));
		}

		virtual void TearDown() override
		{
			FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(TestTabId);
			FSlateApplication::Shutdown();
		}

		TSharedRef<SDockTab> SpawnTab(const FSpawnTabArgs& Args)
		{
			++Spawns;
			SpawnedIds.Add(Args.GetTabId().TabType);
			EXPECT_TRUE(Args.GetOwnerWindow().IsValid());
			TSharedRef<STextBlock> Content = SNew(STextBlock).Text(FText::FromString(TEXT("Tab content")));
			LastContent = Content;
			return SNew(SDockTab)
				.TabRole(ETabRole::NomadTab)
				.OnTabClosed_Lambda([this](TSharedRef<SDockTab>) { ++Closes; })
				.OnCanCloseTab_Lambda([this]() { return bCanClose; })
				[
					SNew(SBox).MinDesiredWidth(350.0f).MinDesiredHeight(400.0f)[Content]
				];
		}

		int32 Spawns = 0;
		int32 Closes = 0;
		bool bCanClose = true;
		TArray<FName> SpawnedIds;
		TWeakPtr<STextBlock> LastContent;
	};
}

TEST_F(TabManagerTest, InvokingSpawnsOnceThenBringsTheTabToTheFront)
{
	FSlateApplication& App = FSlateApplication::Get();
	TSharedPtr<SDockTab> First = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TestTabId));
	ASSERT_TRUE(First.IsValid());
	EXPECT_EQ(Spawns, 1);
	EXPECT_EQ(First->GetTabRole(), ETabRole::NomadTab);
	EXPECT_EQ(First->GetLayoutIdentifier(), FTabId(TestTabId));
	// A tab without a label of its own shows its spawner's display name.
	EXPECT_EQ(First->GetTabLabel().ToString(), TEXT("Z9 Test"));
	EXPECT_TRUE(First->IsActive());
	EXPECT_EQ(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(TestTabId)), First);

	// The tab lives in a window of the application, so its widgets are in a window tree.
	TSharedPtr<SWindow> Window = First->GetParentWindow();
	ASSERT_TRUE(Window.IsValid());
	EXPECT_TRUE(App.GetTopLevelWindows().Contains(Window.ToSharedRef()));
	EXPECT_EQ(Window->GetTitle().ToString(), TEXT("Z9 Test"));
	ASSERT_TRUE(LastContent.IsValid());
	EXPECT_EQ(App.FindWidgetWindow(LastContent.Pin().ToSharedRef()), Window);
	EXPECT_EQ(SlateWidgetQuery::FindFirstWidgetOfClass<SBox>(First.ToSharedRef())->GetMinDesiredWidth().Get(), 350.0f);

	App.AddWindow(SNew(SWindow).Title(FText::FromString(TEXT("Other"))));
	EXPECT_NE(App.GetActiveTopLevelWindow(), Window);
	TSharedPtr<SDockTab> Second = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TestTabId));
	EXPECT_EQ(Second, First);
	EXPECT_EQ(Spawns, 1);
	EXPECT_EQ(First->GetNumAttentionRequests(), 1);
	EXPECT_EQ(App.GetActiveTopLevelWindow(), Window);
}

TEST_F(TabManagerTest, EveryWayOfClosingReleasesTheTabAndTheNextInvokeSpawnsAgain)
{
	enum class EHow
	{
		RequestCloseTab,
		WindowClosedOnTick,
		WindowDestroyedNow,
	};
	struct FCase
	{
		const char* Name;
		EHow How;
	};
	const FCase Cases[] = {
		{"tab asked to close", EHow::RequestCloseTab},
		{"window closed by the user", EHow::WindowClosedOnTick},
		{"window destroyed at once", EHow::WindowDestroyedNow},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Spawns = 0;
		Closes = 0;
		TWeakPtr<SDockTab> WeakTab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TestTabId));
		ASSERT_TRUE(WeakTab.IsValid());
		TWeakPtr<SWindow> WeakWindow = WeakTab.Pin()->GetParentWindow();
		switch (Case.How)
		{
			case EHow::RequestCloseTab:
				EXPECT_TRUE(WeakTab.Pin()->RequestCloseTab());
				break;
			case EHow::WindowClosedOnTick:
				WeakWindow.Pin()->RequestDestroyWindow();
				EXPECT_EQ(Closes, 0);
				FSlateApplication::Get().TickWithDeltaTime(0.016f);
				break;
			case EHow::WindowDestroyedNow:
				FSlateApplication::Get().DestroyWindowImmediately(WeakWindow.Pin().ToSharedRef());
				break;
		}
		EXPECT_EQ(Closes, 1);
		EXPECT_FALSE(FGlobalTabmanager::Get()->FindExistingLiveTab(FTabId(TestTabId)).IsValid());
		EXPECT_FALSE(FGlobalTabmanager::Get()->GetActiveTab().IsValid());
		// Nothing keeps the closed tab, its window or its content alive.
		EXPECT_FALSE(WeakTab.IsValid());
		EXPECT_FALSE(WeakWindow.IsValid());
		EXPECT_FALSE(LastContent.IsValid());

		TSharedPtr<SDockTab> Again = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TestTabId));
		ASSERT_TRUE(Again.IsValid());
		EXPECT_EQ(Spawns, 2);
		EXPECT_TRUE(Again->RequestCloseTab());
		EXPECT_EQ(Closes, 2);
		EXPECT_FALSE(Again->RequestCloseTab());
		EXPECT_EQ(Closes, 2);
	}
}

TEST_F(TabManagerTest, ATabThatRefusesToCloseStaysOpenUntilItsWindowCloses)
{
	TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->TryInvokeTab(FTabId(TestTabId));
	ASSERT_TRUE(Tab.IsValid());
	bCanClose = false;
	EXPECT_FALSE(Tab->RequestCloseTab());
	EXPECT_TRUE(Tab->IsOpen());
	EXPECT_EQ(Closes, 0);
	// Closing the application closes its windows, and with them the tab.
	FSlateApplication::Shutdown();
	EXPECT_FALSE(Tab->IsOpen());
	EXPECT_EQ(Closes, 1);
	FSlateApplication::Create();
}

TEST_F(TabManagerTest, SpawnerEntriesAndTheTabManagersMenu)
{
	const FName EnabledId(TEXT("Z9ListedTab"));
	const FName DisabledId(TEXT("Z9DisabledTab"));
	const FName HiddenId(TEXT("Z9HiddenTab"));
	FGlobalTabmanager& Manager = *FGlobalTabmanager::Get();
	FOnSpawnTab Spawner = FOnSpawnTab::CreateLambda([this](const FSpawnTabArgs& Args) { return SpawnTab(Args); });
	FTabSpawnerEntry& Entry = Manager.RegisterNomadTabSpawner(EnabledId, Spawner)
		.SetDisplayName(FText::FromString(TEXT("Listed")))
		.SetTooltipText(FText::FromString(TEXT("A listed tab")))
		.SetIcon(FSlateIcon(TEXT("Z9Style"), TEXT("Z9.Icon"), TEXT("Z9.Icon.Large")));
	Manager.RegisterNomadTabSpawner(DisabledId, Spawner).SetDisplayName(FText::FromString(TEXT("Disabled"))).SetMenuType(ETabSpawnerMenuType::Disabled);
	Manager.RegisterNomadTabSpawner(HiddenId, Spawner).SetDisplayName(FText::FromString(TEXT("Hidden"))).SetMenuType(ETabSpawnerMenuType::Hidden);

	EXPECT_EQ(Entry.GetTooltipText().ToString(), TEXT("A listed tab"));
	EXPECT_EQ(Entry.GetIcon().GetStyleSetName(), FName(TEXT("Z9Style")));
	EXPECT_EQ(Entry.GetIcon().GetStyleName(), FName(TEXT("Z9.Icon")));
	EXPECT_EQ(Entry.GetIcon().GetSmallStyleName(), FName(TEXT("Z9.Icon.Large")));
	EXPECT_EQ(Manager.FindTabSpawnerFor(HiddenId)->GetMenuType(), ETabSpawnerMenuType::Hidden);

	FMenuBuilder Menu(true, nullptr);
	Manager.PopulateTabSpawnerMenu(Menu);
	struct FExpected
	{
		const char* Label;
		bool bListed;
		bool bCanExecute;
	};
	const FExpected Expected[] = {
		{"Z9 Test", true, true},
		{"Listed", true, true},
		{"Disabled", true, false},
		{"Hidden", false, false},
	};
	for (const FExpected& Item : Expected)
	{
		SCOPED_TRACE(Item.Label);
		TSharedPtr<const FMultiBlock> Block = Menu.GetMultiBox()->FindBlockByLabel(FString(Item.Label));
		ASSERT_EQ(Block.IsValid(), Item.bListed);
		if (Block.IsValid())
		{
			EXPECT_EQ(Block->GetDirectActions().CanExecute(), Item.bCanExecute);
		}
	}

	// The listed entry invokes its tab.
	EXPECT_TRUE(Menu.GetMultiBox()->FindBlockByLabel(TEXT("Listed"))->Execute());
	EXPECT_TRUE(Manager.FindExistingLiveTab(FTabId(EnabledId)).IsValid());
	EXPECT_EQ(SpawnedIds, (TArray<FName>{EnabledId}));

	// Unregistering keeps an open tab open; invoking a tab without a spawner fails with a warning.
	EXPECT_TRUE(Manager.UnregisterNomadTabSpawner(EnabledId));
	EXPECT_FALSE(Manager.UnregisterNomadTabSpawner(EnabledId));
	EXPECT_FALSE(Manager.HasTabSpawner(EnabledId));
	EXPECT_TRUE(Manager.FindExistingLiveTab(FTabId(EnabledId)).IsValid());
	EXPECT_TRUE(Manager.FindExistingLiveTab(FTabId(EnabledId))->RequestCloseTab());
	FLogCapture Capture;
	EXPECT_FALSE(Manager.TryInvokeTab(FTabId(EnabledId)).IsValid());
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, TEXT("Cannot invoke tab 'Z9ListedTab': no spawner is registered for it.")));
	Manager.UnregisterNomadTabSpawner(DisabledId);
	Manager.UnregisterNomadTabSpawner(HiddenId);
}

TEST_F(TabManagerTest, ACanSpawnConditionCanRefuse)
{
	const FName GuardedId(TEXT("Z9GuardedTab"));
	bool bAllowed = false;
	FGlobalTabmanager::Get()->RegisterNomadTabSpawner(GuardedId, FOnSpawnTab::CreateLambda([this](const FSpawnTabArgs& Args) { return SpawnTab(Args); }),
		FCanSpawnTab::CreateLambda([&bAllowed](const FSpawnTabArgs&) { return bAllowed; }));
	EXPECT_FALSE(FGlobalTabmanager::Get()->TryInvokeTab(FTabId(GuardedId)).IsValid());
	EXPECT_EQ(Spawns, 0);
	EXPECT_TRUE(FSlateApplication::Get().GetTopLevelWindows().IsEmpty());
	bAllowed = true;
	EXPECT_TRUE(FGlobalTabmanager::Get()->TryInvokeTab(FTabId(GuardedId)).IsValid());
	EXPECT_EQ(Spawns, 1);
	FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(GuardedId);
}
