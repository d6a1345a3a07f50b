#include "ContentBrowserModule.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "IContentBrowserSingleton.h"

#include <gtest/gtest.h>

namespace
{
	FAssetData MakeAsset(const TCHAR* PackageName, const TCHAR* AssetName)
	{
		const FString Package(PackageName);
		return FAssetData(FName(*Package), FName(*FPaths::GetPath(Package)), FName(AssetName), FTopLevelAssetPath(TEXT("/Script/Engine"), TEXT("StaticMesh")));
	}

	class ContentBrowserTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Module = &FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser"));
			Module->ResetRequestsForTesting();
		}
		void TearDown() override { FModuleManager::Get().UnloadModule(TEXT("ContentBrowser")); }

		FContentBrowserModule* Module = nullptr;
	};
}

TEST_F(ContentBrowserTest, RecordsEveryRequestWithItsSettingsInOrder)
{
	IContentBrowserSingleton& Browser = Module->Get();
	const TArray<FAssetData> Assets = {MakeAsset(TEXT("/Game/Z9VELTA/Chair/SM_Chair"), TEXT("SM_Chair"))};
	Browser.FocusPrimaryContentBrowser(false);
	Browser.SyncBrowserToAssets(Assets, false, true, FName(), false);
	Browser.SyncBrowserToFolders({TEXT("/Game/Z9VELTA/Chair")}, true, false, FName(TEXT("Other")), true);

	const TArray<FContentBrowserRequest> Requests = Module->GetRequestsForTesting();
	ASSERT_EQ(Requests.Num(), 3);
	EXPECT_EQ(Requests[0].Kind, FContentBrowserRequest::EKind::FocusPrimary);
	EXPECT_FALSE(Requests[0].bFocusSearch);
	EXPECT_EQ(Requests[1].Kind, FContentBrowserRequest::EKind::SyncToAssets);
	EXPECT_EQ(Requests[1].Assets, Assets);
	EXPECT_FALSE(Requests[1].bAllowLockedBrowsers);
	EXPECT_TRUE(Requests[1].bFocusContentBrowser);
	EXPECT_EQ(Requests[2].Kind, FContentBrowserRequest::EKind::SyncToFolders);
	EXPECT_EQ(Requests[2].Folders, (TArray<FString>{TEXT("/Game/Z9VELTA/Chair")}));
	EXPECT_TRUE(Requests[2].bAllowLockedBrowsers);
	EXPECT_FALSE(Requests[2].bFocusContentBrowser);
	EXPECT_EQ(Requests[2].InstanceName, FName(TEXT("Other")));
	EXPECT_TRUE(Requests[2].bNewSpawnBrowser);

	Module->ResetRequestsForTesting();
	EXPECT_TRUE(Module->GetRequestsForTesting().IsEmpty());
}

TEST_F(ContentBrowserTest, SelectionChangesRaiseTheEventAndAreReadBack)
{
	TArray<TArray<FAssetData>> Seen;
	TArray<uint8> Primary;
	const FDelegateHandle Handle = Module->GetOnAssetSelectionChanged().AddLambda([&](const TArray<FAssetData>& Assets, bool bIsPrimary)
	{
		Seen.Add(Assets);
		Primary.Add(bIsPrimary);
	});
	const TArray<FAssetData> Clicked = {MakeAsset(TEXT("/Game/A/M_Oak"), TEXT("M_Oak")), MakeAsset(TEXT("/Game/A/M_Ash"), TEXT("M_Ash"))};
	Module->SetSelectedAssetsForTesting(Clicked, false);
	const TArray<FAssetData> Synced = {MakeAsset(TEXT("/Game/B/SM_Table"), TEXT("SM_Table"))};
	Module->Get().SyncBrowserToAssets(Synced);

	ASSERT_EQ(Seen.Num(), 2);
	EXPECT_EQ(Seen[0], Clicked);
	EXPECT_FALSE(Primary[0]);
	EXPECT_EQ(Seen[1], Synced);
	EXPECT_TRUE(Primary[1]);
	TArray<FAssetData> Selected;
	Module->Get().GetSelectedAssets(Selected);
	EXPECT_EQ(Selected, Synced);

	Module->GetOnAssetSelectionChanged().Remove(Handle);
	Module->SetSelectedAssetsForTesting({});
	EXPECT_EQ(Seen.Num(), 2);
}
