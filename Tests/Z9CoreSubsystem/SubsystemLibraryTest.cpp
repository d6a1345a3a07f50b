/*
 * Checks UZ9Subsystem's library operations on an object made with NewObject, without the engine's
 * start-up: registering download records, removing and clearing products, adding a cached package
 * to the project, Content Browser navigation and the notification icon. Each test gets a
 * throw-away project with $HOME pointed inside it, so the shared folder, the cache folder and
 * Z9Library.bin all live there. SetUp clears notifications and recorded Content Browser requests,
 * so each test sees only its own. OnLibraryUpdated broadcasts are counted in LibraryUpdates, and
 * shown notifications are read back as texts or items.
 */
#include "Dom/JsonObject.h"
#include "IContentBrowserSingleton.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "UObject/Package.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Z9CoreTestFixture.h"
#include "Z9Subsystem.h"

namespace
{
	// Builds the JSON record that RegisterLibraryFile takes. "assetType" is only set when given,
	// so records without it check the default "product".
	TSharedPtr<FJsonObject> FileObject(const FString& ProductID, const FString& Name, const TCHAR* AssetType = nullptr)
	{
		TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetStringField(TEXT("url"), TEXT("https://download.z9velta.com/x"));
		Object->SetStringField(TEXT("product"), ProductID);
		Object->SetStringField(TEXT("name"), Name);
		if (AssetType)
		{
			Object->SetStringField(TEXT("assetType"), AssetType);
		}
		return Object;
	}

	// A subsystem made without the engine's start-up: the library operations only.
	class SubsystemLibraryTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Project.MakeCurrent();
			FModuleManager::Get().LoadModule(TEXT("AssetRegistry"));
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Z9Import")), nullptr);
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Z9Core")), nullptr);
			// The cache folder is made up front so that PutCacheFile can write straight into it.
			IFileManager::Get().MakeDirectory(*CacheDir(), true);
			FSlateNotificationManager::Get().ClearNotificationsForTesting();
			Z9CoreTest::ContentBrowser().ResetRequestsForTesting();
			// Rooted so garbage collection while pumping cannot collect it; TearDown unroots it.
			Subsystem = NewObject<UZ9Subsystem>(GetTransientPackage());
			Subsystem->AddToRoot();
			// Counts every broadcast; several tests compare exact counts.
			Subsystem->OnLibraryUpdated.AddLambda([this]() { ++LibraryUpdates; });
		}

		void TearDown() override
		{
			Subsystem->RemoveFromRoot();
			FSlateNotificationManager::Get().ClearNotificationsForTesting();
		}

		FString SharedDir() const { return FZ9TestProject::SharedDataFolderOf(Project.GetUserHomeDir()); }
		FString CacheDir() const { return SharedDir() / TEXT("cache"); }
		// For example, ProductID "chair-1" gives "<shared>/cache/chair-1.cache".
		FString CacheFile(const FString& ProductID) const { return CacheDir() / ProductID + TEXT(".cache"); }
		FString LibraryFile() const { return SharedDir() / TEXT("Z9Library.bin"); }

		void PutCacheFile(const FString& ProductID, const FString& Text = TEXT("package"))
		{
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *CacheFile(ProductID)));
		}

		FZ9TestProject Project;
		// Declared after Project, so Project is already built when its home folder is read here;
		// members are constructed in declaration order.
		FZ9ScopedUserFolder UserFolder{Project.GetUserHomeDir()};
		FLogCapture Log;
		UZ9Subsystem* Subsystem = nullptr;
		int32 LibraryUpdates = 0;
	};
}

TEST_F(SubsystemLibraryTest, RegisteringTheSameProductTwiceGivesTwoEntriesAndRemovingRemovesBoth)
{
	// The quoted name checks that the product name is stored exactly as given.
	Subsystem->RegisterLibraryFile(FileObject(TEXT("chair-1"), TEXT("Lounge \"Chair\"")), false);
	// The same ID in another case is added as a separate entry, not merged.
	Subsystem->RegisterLibraryFile(FileObject(TEXT("CHAIR-1"), TEXT("Lounge Chair"), TEXT("finish_collection")), false);
	Subsystem->RegisterLibraryFile(FileObject(TEXT("table-2"), TEXT("Table")), false);
	EXPECT_EQ(LibraryUpdates, 3);
	ASSERT_EQ(Subsystem->Z9FileRegistry.Files.Num(), 3);
	const FZ9SavedFile& First = Subsystem->Z9FileRegistry.Files[0];
	EXPECT_EQ(First.FileName, TEXT("chair-1.cache"));
	EXPECT_EQ(First.ProductName, TEXT("Lounge \"Chair\""));
	EXPECT_EQ(First.AssetType, TEXT("product"));
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files[1].AssetType, TEXT("finish_collection"));
	EXPECT_TRUE(IFileManager::Get().FileExists(*LibraryFile()));

	PutCacheFile(TEXT("chair-1"));
	// Removal matches IDs regardless of case: "Chair-1" removes both chair entries and their one
	// cache file, and raises a single update (3 to 4).
	Subsystem->RemoveProductFromLibrary(TEXT("Chair-1"));
	EXPECT_FALSE(IFileManager::Get().FileExists(*CacheFile(TEXT("chair-1"))));
	ASSERT_EQ(Subsystem->Z9FileRegistry.Files.Num(), 1);
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files[0].ProductID, TEXT("table-2"));
	EXPECT_EQ(LibraryUpdates, 4);
	EXPECT_TRUE(Z9CoreTest::NotificationTexts().IsEmpty());
}

TEST_F(SubsystemLibraryTest, RemovingAProductWhoseCacheFileIsGoneKeepsItsEntry)
{
	Subsystem->RegisterLibraryFile(FileObject(TEXT("chair-1"), TEXT("Chair")), false);
	// Reset so that only broadcasts caused by the removal are counted.
	LibraryUpdates = 0;
	// No cache file exists, so the removal is refused: the entry stays, there is no update, and
	// one notification is shown.
	Subsystem->RemoveProductFromLibrary(TEXT("chair-1"));
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files.Num(), 1);
	EXPECT_EQ(LibraryUpdates, 0);
	EXPECT_EQ(Z9CoreTest::NotificationTexts(), (TArray<FString>{TEXT("Unable to remove product. Product not on the disk!")}));
}

TEST_F(SubsystemLibraryTest, IdentifiersWithPathCharactersNeverNameACacheFile)
{
	// Files that an identifier taken as a path would reach, outside the cache folder or the cache file pattern.
	const FString Victims[] = {SharedDir() / TEXT("evil.cache"), SharedDir() / TEXT("Z9Library.bin"), CacheDir() + TEXT(".cache"), CacheDir() / TEXT("..cache")};
	// Each victim holds "keep", so any deletion or overwrite through a path-like identifier shows
	// at the end.
	for (const FString& Victim : Victims)
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("keep"), *Victim));
	}
	// Taken as paths, "../evil" would give "<shared>/cache/../evil.cache", which is the shared
	// folder's evil.cache, and "." would give the cache folder's "..cache".
	const TCHAR* const Identifiers[] = {TEXT("..\\evil"), TEXT("../evil"), TEXT("..\\Z9Library.bin"), TEXT("sub/dir"), TEXT("C:evil"), TEXT("."), TEXT("..")};
	for (const TCHAR* Identifier : Identifiers)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Identifier));
		// Cleared each round so that exactly this identifier's two failure texts are compared.
		FSlateNotificationManager::Get().ClearNotificationsForTesting();
		Subsystem->RegisterLibraryFile(FileObject(Identifier, TEXT("Evil")), false);
		Subsystem->RemoveProductFromLibrary(Identifier);
		Subsystem->AddInstalledProductToProject(Identifier);
		// Registration adds no notification; removing and adding both find no cache file for the
		// identifier.
		EXPECT_EQ(Z9CoreTest::NotificationTexts(), (TArray<FString>{
			TEXT("Unable to remove product. Product not on the disk!"), TEXT("Unable to Add Product to Project. It's not installed.")}));
	}
	// Clearing after all these registrations must delete none of the victims either.
	Subsystem->ClearLibrary();
	EXPECT_TRUE(Subsystem->Z9FileRegistry.Files.IsEmpty());
	for (const FString& Victim : Victims)
	{
		EXPECT_TRUE(IFileManager::Get().FileExists(*Victim)) << Victim;
	}
}

TEST_F(SubsystemLibraryTest, ClearLibraryDeletesCacheFilesKeepsTheIdentifierAndAlwaysSaves)
{
	// Clearing an empty library still broadcasts once and writes Z9Library.bin.
	Subsystem->ClearLibrary();
	EXPECT_EQ(LibraryUpdates, 1);
	EXPECT_TRUE(IFileManager::Get().FileExists(*LibraryFile()));

	// Set by hand so the test can check that it survives the clear.
	Subsystem->Z9FileRegistry.LibraryID = TEXT("0123456789abcdef0123456789abcdef");
	FZ9InstalledProduct Installed;
	Installed.ProductName = TEXT("Chair");
	Subsystem->RegisterLibraryProduct(Installed);
	Subsystem->RegisterLibraryFile(FileObject(TEXT("chair-1"), TEXT("Chair")), false);
	Subsystem->RegisterLibraryFile(FileObject(TEXT("lamp-3"), TEXT("Lamp")), false);
	PutCacheFile(TEXT("chair-1"));
	// other-9 is not in the library, and its cache file must survive: clearing deletes only the
	// cache files of registered entries.
	PutCacheFile(TEXT("other-9"));
	Subsystem->ClearLibrary();
	EXPECT_TRUE(Subsystem->Z9FileRegistry.Files.IsEmpty());
	EXPECT_TRUE(Subsystem->Z9FileRegistry.InstalledProducts.IsEmpty());
	EXPECT_EQ(Subsystem->Z9FileRegistry.LibraryID, TEXT("0123456789abcdef0123456789abcdef"));
	EXPECT_FALSE(IFileManager::Get().FileExists(*CacheFile(TEXT("chair-1"))));
	EXPECT_TRUE(IFileManager::Get().FileExists(*CacheFile(TEXT("other-9"))));
	// The count of 5 is 1 for the first clear, one each for the product and the two files, and 1
	// for the second clear. lamp-3 has no cache file, yet no notification is raised.
	EXPECT_EQ(LibraryUpdates, 5);
	EXPECT_TRUE(Z9CoreTest::NotificationTexts().IsEmpty());
}

TEST_F(SubsystemLibraryTest, AddingAProductExtractsStampsAndSelectsItsMeshAfterTheDelay)
{
	// The package is built straight into the cache file, as a finished download would leave it.
	Z9CoreTest::BuildPackage(Z9CoreTest::ChairDescription(TEXT("Chair")), CacheFile(TEXT("chair-1")));
	Subsystem->RegisterLibraryFile(FileObject(TEXT("chair-1"), TEXT("Chair")), false);

	// The ID is looked up in a different case from the one registered, and the mesh is stamped
	// with the ID as passed, "CHAIR-1".
	Subsystem->AddInstalledProductToProject(TEXT("CHAIR-1"));
	const FString Mesh = Project.GetContentDir() / TEXT("Z9VELTA/Chair/SM_Chair.uasset");
	ASSERT_TRUE(IFileManager::Get().FileExists(*Mesh)) << Log.ToString();
	EXPECT_EQ(Z9CoreTest::StampedProductIds(Mesh), (TArray<FString>{TEXT("CHAIR-1")}));
	EXPECT_EQ(Z9CoreTest::NotificationTexts(), (TArray<FString>{TEXT("Product added to project")}));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Scanning 1 folders for Asset Registry")));
	// Three assets: the material, the instance and the mesh of ChairDescription.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("NavigateContentBrowser: Found 3 assets to sync, FirstMesh valid: YES, FolderPath: /Game/Z9VELTA/Chair"))) << Log.ToString();

	// Brought forward at once; the selection follows on the core ticker.
	TArray<FContentBrowserRequest> Requests = Z9CoreTest::ContentBrowser().GetRequestsForTesting();
	ASSERT_EQ(Requests.Num(), 1);
	EXPECT_EQ(Requests[0].Kind, FContentBrowserRequest::EKind::FocusPrimary);
	EXPECT_FALSE(Requests[0].bFocusSearch);
	// Pumps for up to 10 seconds until the delayed second request arrives.
	ASSERT_TRUE(Project.PumpUntil([]() { return Z9CoreTest::ContentBrowser().GetRequestsForTesting().Num() == 2; }, 10.0));
	Requests = Z9CoreTest::ContentBrowser().GetRequestsForTesting();
	EXPECT_EQ(Requests[1].Kind, FContentBrowserRequest::EKind::SyncToAssets);
	ASSERT_EQ(Requests[1].Assets.Num(), 1);
	EXPECT_EQ(Requests[1].Assets[0].PackageName, FName(TEXT("/Game/Z9VELTA/Chair/SM_Chair")));
	EXPECT_FALSE(Requests[1].bAllowLockedBrowsers);
	EXPECT_TRUE(Requests[1].bFocusContentBrowser);
	EXPECT_FALSE(Requests[1].bNewSpawnBrowser);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Content Browser navigated to StaticMesh: /Game/Z9VELTA/Chair/SM_Chair")));
}

TEST_F(SubsystemLibraryTest, AddingAFinishCollectionSelectsAllItsAssets)
{
	// The chair package under the folder "Finish" is registered with an upper-case finish
	// collection type. The notification text and the sync to all three assets, not only the mesh,
	// follow from that type.
	Z9CoreTest::BuildPackage(Z9CoreTest::ChairDescription(TEXT("Finish")), CacheFile(TEXT("finish-7")));
	Subsystem->RegisterLibraryFile(FileObject(TEXT("finish-7"), TEXT("Oak finishes"), TEXT("FINISH_COLLECTION")), false);
	Subsystem->AddInstalledProductToProject(TEXT("finish-7"));
	EXPECT_EQ(Z9CoreTest::NotificationTexts(), (TArray<FString>{TEXT("Finish Collection added to project")}));
	ASSERT_TRUE(Project.PumpUntil([]() { return Z9CoreTest::ContentBrowser().GetRequestsForTesting().Num() == 2; }, 10.0));
	const FContentBrowserRequest Sync = Z9CoreTest::ContentBrowser().GetRequestsForTesting()[1];
	EXPECT_EQ(Sync.Kind, FContentBrowserRequest::EKind::SyncToAssets);
	EXPECT_EQ(Sync.Assets.Num(), 3);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Content Browser synced to 3 assets")));
}

TEST_F(SubsystemLibraryTest, AddFailuresAreReportedAndChangeNothing)
{
	// Never registered, so it is reported as not installed.
	Subsystem->AddInstalledProductToProject(TEXT("never-downloaded"));
	Subsystem->RegisterLibraryFile(FileObject(TEXT("broken-1"), TEXT("Broken")), false);
	// Registered and with a cache file present, but the file's content is not a package.
	PutCacheFile(TEXT("broken-1"), TEXT("not a package"));
	Subsystem->AddInstalledProductToProject(TEXT("broken-1"));
	// A cache file deleted by hand.
	Subsystem->RegisterLibraryFile(FileObject(TEXT("gone-2"), TEXT("Gone")), false);
	Subsystem->AddInstalledProductToProject(TEXT("gone-2"));

	const TArray<FString> Texts = Z9CoreTest::NotificationTexts();
	ASSERT_EQ(Texts.Num(), 3);
	EXPECT_EQ(Texts[0], TEXT("Unable to Add Product to Project. It's not installed."));
	// The texts for the broken and the missing package only have to exist and must not claim
	// success.
	EXPECT_FALSE(Texts[1].IsEmpty());
	EXPECT_NE(Texts[1], TEXT("Product added to project"));
	EXPECT_FALSE(Texts[2].IsEmpty());
	EXPECT_NE(Texts[2], TEXT("Product added to project"));
	// Both registered entries stay; a failed add removes nothing.
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files.Num(), 2);
	EXPECT_TRUE(Z9CoreTest::ContentBrowser().GetRequestsForTesting().IsEmpty());
}

TEST_F(SubsystemLibraryTest, NavigationWithoutPackagesOnlyFocusesAndWarnsAfterTheDelay)
{
	// An empty list sends no request at all.
	Subsystem->NavigateContentBrowserToExtractedAssets({}, false);
	EXPECT_TRUE(Z9CoreTest::ContentBrowser().GetRequestsForTesting().IsEmpty());

	// A file that is not a package causes no asset registry scan, yet the Content Browser is still
	// brought forward at once.
	Subsystem->NavigateContentBrowserToExtractedAssets({Project.GetContentDir() / TEXT("Z9VELTA/readme.txt")}, false);
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("Scanning ")));
	ASSERT_EQ(Z9CoreTest::ContentBrowser().GetRequestsForTesting().Num(), 1);
	const FString Warning = TEXT("NavigateContentBrowser: No assets or folder found to navigate to!");
	EXPECT_FALSE(Log.Contains(ELogVerbosity::Warning, Warning));
	// The warning comes only on a later tick, so it is absent just above and is pumped for here.
	ASSERT_TRUE(Project.PumpUntil([&]() { return Log.Contains(ELogVerbosity::Warning, Warning); }, 10.0));
	// Still one request: the delayed step sends no sync when nothing was found.
	EXPECT_EQ(Z9CoreTest::ContentBrowser().GetRequestsForTesting().Num(), 1);
}

TEST_F(SubsystemLibraryTest, NotificationsUseTheWebBridgeIconWhenItsStyleIsRegistered)
{
	// With no Z9veltaWebBridgeStyle registered, the icon falls back to the application style's
	// note brush.
	EXPECT_EQ(UZ9Subsystem::GetZ9NotificationIcon(), FAppStyle::GetBrush(TEXT("MessageLog.Note")));
	// Removing an unknown product only raises a notification, whose icon is then inspected.
	Subsystem->RemoveProductFromLibrary(TEXT("missing"));

	TSharedRef<FSlateStyleSet> Style = MakeShared<FSlateStyleSet>(TEXT("Z9veltaWebBridgeStyle"));
	Style->Set(TEXT("Z9VELTA.NotificationIcon"), new FSlateImageBrush(Project.GetDir() / TEXT("Icon.png"), FVector2D(16.0, 16.0)));
	// Registered under the style name the lookup uses, holding the key Z9VELTA.NotificationIcon.
	FSlateStyleRegistry::RegisterSlateStyle(*Style);
	const FSlateBrush* Icon = UZ9Subsystem::GetZ9NotificationIcon();
	EXPECT_EQ(Icon, Style->GetBrush(TEXT("Z9VELTA.NotificationIcon")));
	Subsystem->RemoveProductFromLibrary(TEXT("missing"));
	// Unregistered after the second notification; the items keep the brush they were made with.
	FSlateStyleRegistry::UnRegisterSlateStyle(*Style);

	const TArray<TSharedRef<SNotificationItem>> Items = FSlateNotificationManager::Get().GetNotificationsForTesting();
	ASSERT_EQ(Items.Num(), 2);
	EXPECT_EQ(Items[0]->GetImage(), FAppStyle::GetBrush(TEXT("MessageLog.Note")));
	EXPECT_EQ(Items[1]->GetImage(), Icon);
	// The second notification expires after 5 seconds.
	EXPECT_FLOAT_EQ(Items[1]->GetExpireDuration(), 5.0f);
}
