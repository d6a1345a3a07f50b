/*
 * Runs one product from purchase to the Content Browser against a scripted local service, and
 * checks each effect along the way. The fixture FZ9CoreEngineTest supplies the project, the
 * subsystem, the log capture, Pump and the recorded requests. The test follows the path the data
 * takes: it checks the file-list and package requests, the cached bytes, the saved library and its
 * event, and then the extracted mesh, its stamp, the notification and the Content Browser sync.
 * Every wait goes through Pump, whose result is asserted so that a stall fails the test and prints
 * the log.
 */
#include "DownloadQueue.h"
#include "IContentBrowserSingleton.h"
#include "Z9CoreEngineTest.h"

class EndToEndTest : public FZ9CoreEngineTest
{
};

// The main road: a product is queued, its file list fetched, its package downloaded from an allowed host into the
// cache, registered in the saved library, added to the project (extracted and stamped) and shown in the Content Browser.
TEST_F(EndToEndTest, DownloadAddAndShowAProduct)
{
	// The package is built before the engine starts, so the scenario's PACKAGES folder already
	// holds the file that the service serves.
	Z9CoreTest::BuildPackage(Z9CoreTest::ChairDescription(TEXT("LoungeChair")), Project.GetDir() / TEXT("Packages/chair-1.z9pak"));
	StartEngine(LoadScenario(TEXT("Downloads"), {{TEXT("PACKAGES"), Project.GetDir() / TEXT("Packages")}}));
	ASSERT_TRUE(Subsystem->GetLoginState());

	UDownloadQueueManager* Manager = Subsystem->GetDownloadManager();
	bool bFinished = false;
	// Both lambdas capture locals by reference. They are safe here only because the test outlives
	// every broadcast it waits for.
	Manager->OnQueueFinished.AddLambda([&bFinished]() { bFinished = true; });
	int32 LibraryUpdates = 0;
	Subsystem->OnLibraryUpdated.AddLambda([&LibraryUpdates]() { ++LibraryUpdates; });
	// The size is taken before the install, so a larger file afterwards shows that the library was
	// saved again with the new entry.
	const int64 LibraryFileSizeBefore = IFileManager::Get().FileSize(*(SharedDir() / TEXT("Z9Library.bin")));

	Subsystem->InstallProduct(TEXT("chair-1"));
	ASSERT_TRUE(Pump([&bFinished]() { return bFinished; })) << Log.ToString();

	// The file-list request names the product only through its "aid" query value.
	EXPECT_EQ(RequestsTo(TEXT("/api/z9vault/getFileDownload"))[0].Query, TEXT("aid=chair-1"));
	EXPECT_EQ(RequestsTo(TEXT("/files/chair-1.z9pak")).Num(), 1);
	TArray<uint8> Cached;
	TArray<uint8> Package;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Cached, *CacheFile(TEXT("chair-1"))));
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Package, *(Project.GetDir() / TEXT("Packages/chair-1.z9pak"))));
	// The cache holds a byte-for-byte copy of the served package, not a re-encoded one.
	EXPECT_EQ(Cached, Package);
	ASSERT_EQ(Subsystem->Z9FileRegistry.Files.Num(), 1);
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files[0].ProductName, TEXT("Lounge Chair"));
	EXPECT_EQ(LibraryUpdates, 1);
	EXPECT_GT(IFileManager::Get().FileSize(*(SharedDir() / TEXT("Z9Library.bin"))), LibraryFileSizeBefore);

	// Clearing the recorded requests and notifications here means the counts below reflect only
	// AddInstalledProductToProject.
	Z9CoreTest::ContentBrowser().ResetRequestsForTesting();
	FSlateNotificationManager::Get().ClearNotificationsForTesting();
	Subsystem->AddInstalledProductToProject(TEXT("chair-1"));
	const FString Mesh = Project.GetContentDir() / TEXT("Z9VELTA/LoungeChair/SM_Chair.uasset");
	ASSERT_TRUE(IFileManager::Get().FileExists(*Mesh)) << Log.ToString();
	EXPECT_EQ(Z9CoreTest::StampedProductIds(Mesh), (TArray<FString>{TEXT("chair-1")}));
	EXPECT_EQ(Z9CoreTest::NotificationTexts(), (TArray<FString>{TEXT("Product added to project")}));

	// Exactly one Content Browser request exists right after the call. The sync to the new asset
	// arrives only after further pumping, which is why it is read at index 1.
	ASSERT_EQ(Z9CoreTest::ContentBrowser().GetRequestsForTesting().Num(), 1);
	ASSERT_TRUE(Pump([]() { return Z9CoreTest::ContentBrowser().GetRequestsForTesting().Num() == 2; }));
	const FContentBrowserRequest Sync = Z9CoreTest::ContentBrowser().GetRequestsForTesting()[1];
	EXPECT_EQ(Sync.Kind, FContentBrowserRequest::EKind::SyncToAssets);
	ASSERT_EQ(Sync.Assets.Num(), 1);
	EXPECT_EQ(Sync.Assets[0].PackageName, FName(TEXT("/Game/Z9VELTA/LoungeChair/SM_Chair")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Content Browser navigated to StaticMesh: /Game/Z9VELTA/LoungeChair/SM_Chair")));
}
