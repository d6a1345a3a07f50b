#include "DownloadQueue.h"
#include "Z9CoreEngineTest.h"

#include <csignal>
#include <sys/resource.h>

namespace
{
	/** Pattern bytes of the service's "bytes" replies: byte i is i % 251. */
	bool IsPattern(const TArray<uint8>& Data, int32 ExpectedSize)
	{
		if (Data.Num() != ExpectedSize)
		{
			return false;
		}
		for (int32 Index = 0; Index < Data.Num(); ++Index)
		{
			if (Data[Index] != Index % 251)
			{
				return false;
			}
		}
		return true;
	}

	TArray<FString> FilesIn(const FString& Folder)
	{
		TArray<FString> Files;
		IFileManager::Get().FindFilesRecursive(Files, *Folder, TEXT("*"), true, true);
		for (FString& File : Files)
		{
			File = File.Mid(Folder.Len() + 1);
		}
		Files.Sort();
		return Files;
	}
}

class DownloadQueueTest : public FZ9CoreEngineTest
{
protected:
	void SetUp() override
	{
		Z9CoreTest::BuildPackage(Z9CoreTest::ChairDescription(TEXT("Chair")), Project.GetDir() / TEXT("Packages/chair-1.z9pak"));
		Z9CoreTest::BuildPackage(Z9CoreTest::FinishDescription(TEXT("OakFinishes")), Project.GetDir() / TEXT("Packages/finish-7.z9pak"));
		StartEngine(LoadScenario(TEXT("Downloads"), {{TEXT("PACKAGES"), Project.GetDir() / TEXT("Packages")}}));
		Manager = Subsystem->GetDownloadManager();
		ASSERT_NE(Manager, nullptr);
		Manager->OnQueueUpdated.AddLambda([this](const TArray<FZ9DownloadQueueItem>& Queue) { Events.Add(FString::Printf(TEXT("updated:%d"), Queue.Num())); });
		Manager->OnQueueFileCompleted.AddLambda([this]() { Events.Add(TEXT("file")); });
		Manager->OnQueueItemFinished.AddLambda([this]() { Events.Add(TEXT("item")); });
		Manager->OnQueueFinished.AddLambda([this]() { Events.Add(TEXT("finished")); });
		Manager->OnQueueFileFailed.AddLambda([this]() { Events.Add(TEXT("failed")); });
		Manager->OnQueueProgress.AddLambda([this](float Progress) { ProgressValues.Add(Progress); });
		Subsystem->OnLibraryUpdated.AddLambda([this]() { ++LibraryUpdates; });
		FSlateNotificationManager::Get().ClearNotificationsForTesting();
	}

	/** Enqueues and pumps until the queue has run empty once more. */
	void Download(const FString& ProductID, const FString& Type = TEXT("product"))
	{
		const int32 Finished = Events.FilterByPredicate([](const FString& Event) { return Event == TEXT("finished"); }).Num();
		Manager->EnqueueDownload(ProductID, Type);
		ASSERT_TRUE(Pump([&]() { return Events.FilterByPredicate([](const FString& Event) { return Event == TEXT("finished"); }).Num() > Finished; }))
			<< Log.ToString();
	}

	int32 CountEvents(const TCHAR* Name) const
	{
		return Events.FilterByPredicate([Name](const FString& Event) { return Event == Name; }).Num();
	}

	TArray<FString> FileRequests() const
	{
		TArray<FString> Targets;
		for (const FZ9RecordedRequest& Request : Service.GetRequests())
		{
			if (!Request.Path.StartsWith(TEXT("/api/")))
			{
				Targets.Add(Request.Target);
			}
		}
		return Targets;
	}

	UDownloadQueueManager* Manager = nullptr;
	TArray<FString> Events;
	TArray<float> ProgressValues;
	int32 LibraryUpdates = 0;
};

TEST_F(DownloadQueueTest, OnlyHttpsFromTheDownloadOrStorageHostsIsFetchedAndEverythingElseCountsAsDone)
{
	// Twice before the file list arrives: queued once, announced twice.
	Manager->EnqueueDownload(TEXT("allow-list"), TEXT("product"));
	Manager->EnqueueDownload(TEXT("allow-list"), TEXT("product"));
	ASSERT_TRUE(Pump([this]() { return CountEvents(TEXT("finished")) > 0; })) << Log.ToString();
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, TEXT("Installing Product: Allow list")), 2);
	EXPECT_EQ(CountEvents(TEXT("updated:1")), 1);

	const TCHAR* const Refused[] = {
		TEXT("http://download.z9velta.com/files/plain.bin"),
		TEXT("https://download.z9velta.com:443/files/port.bin"),
		TEXT("https://user@download.z9velta.com/files/user.bin"),
		TEXT("https://user:secret@download.z9velta.com/files/user.bin"),
		TEXT("https://evil.example.com/files/evil.bin"),
		TEXT("https://evil.example.com#.storage.z9velta.com/files/evil.bin"),
		TEXT("https://evil.example.com?.storage.z9velta.com"),
		TEXT("https://download.z9velta.com.evil.example.com/files/evil.bin"),
		TEXT("https://storage.z9velta.com/files/bare-suffix.bin"),
		TEXT("https://evilstorage.z9velta.com/files/evil.bin"),
		TEXT("ftp://download.z9velta.com/files/ftp.bin"),
	};
	for (const TCHAR* URL : Refused)
	{
		EXPECT_EQ(Log.Count(ELogVerbosity::Error, FString(TEXT("Z9VELTA: Rejected download from disallowed host: ")) + URL), 1) << TCHAR_TO_UTF8(URL);
	}
	EXPECT_EQ(Log.CountSubstring(ELogVerbosity::Error, TEXT("Rejected download")), 11);
	// Thirteen file objects (the others are skipped), the empty address among them.
	EXPECT_EQ(Log.CountSubstring(ELogVerbosity::Warning, TEXT("Adding Files to Download ")), 13 * 2);
	EXPECT_EQ(CountEvents(TEXT("failed")), 11);
	EXPECT_EQ(CountEvents(TEXT("file")), 1);
	EXPECT_EQ(Events[0], TEXT("updated:1"));
	EXPECT_EQ(Events.Last(), TEXT("finished"));

	// Only the allowed address reached the network, as a plain GET without the client's headers.
	EXPECT_EQ(FileRequests(), (TArray<FString>{TEXT("/files/allowed.bin")}));
	const FZ9RecordedRequest Transfer = RequestsTo(TEXT("/files/allowed.bin"))[0];
	EXPECT_FALSE(Transfer.HasHeader(TEXT("Cookie")));
	EXPECT_FALSE(Transfer.HasHeader(TEXT("Content-Type")));
	EXPECT_NE(Transfer.GetHeader(TEXT("User-Agent")), TEXT("X-Z9VELTA-Unreal-Plugin"));
	EXPECT_EQ(RequestsTo(TEXT("/api/z9vault/getFileDownload"))[0].Query, TEXT("aid=allow-list"));

	TArray<uint8> Cached;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Cached, *CacheFile(TEXT("allow-list"))));
	EXPECT_TRUE(IsPattern(Cached, 3000000));
	ASSERT_EQ(Subsystem->Z9FileRegistry.Files.Num(), 1);
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files[0].ProductID, TEXT("allow-list"));
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files[0].ProductName, TEXT("Allow list"));
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files[0].AssetType, TEXT("product"));
	EXPECT_EQ(LibraryUpdates, 1);

	// Progress is the share of the current file.
	ASSERT_FALSE(ProgressValues.IsEmpty());
	for (int32 Index = 0; Index < ProgressValues.Num(); ++Index)
	{
		EXPECT_GT(ProgressValues[Index], 0.0f);
		EXPECT_LE(ProgressValues[Index], 1.0f);
		if (Index > 0)
		{
			EXPECT_GE(ProgressValues[Index], ProgressValues[Index - 1]);
		}
	}
	EXPECT_FLOAT_EQ(ProgressValues.Last(), 1.0f);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("No more Items in the Download Queue.")) || Log.Contains(ELogVerbosity::Log, TEXT("Download Queue Finished.")));

	// Already in the library: nothing is asked of the service.
	const int32 RequestsBefore = Service.GetRequests().Num();
	Manager->EnqueueDownload(TEXT("ALLOW-LIST"), TEXT("product"));
	EXPECT_EQ(Z9CoreTest::NotificationTexts(), (TArray<FString>{TEXT("Product already downloaded!")}));
	EXPECT_EQ(Service.GetRequests().Num(), RequestsBefore);
}

TEST_F(DownloadQueueTest, AFinishCollectionComesFromAStorageHostAndIsSavedAsOne)
{
	Download(TEXT("finish-7"), TEXT("FINISH_COLLECTION"));
	EXPECT_EQ(RequestsTo(TEXT("/api/z9vault/getFileDownload"))[0].Query, TEXT("aid=finish-7&type=finish_collection"));
	EXPECT_EQ(FileRequests(), (TArray<FString>{TEXT("/finish-7.z9pak?signature=a%2Fb")}));
	ASSERT_EQ(Subsystem->Z9FileRegistry.Files.Num(), 1);
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files[0].AssetType, TEXT("finish_collection"));
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files[0].FileName, TEXT("finish-7.cache"));
	TArray<uint8> Cached;
	TArray<uint8> Package;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Cached, *CacheFile(TEXT("finish-7"))));
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Package, *(Project.GetDir() / TEXT("Packages/finish-7.z9pak"))));
	EXPECT_EQ(Cached, Package);
	EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("file"), TEXT("finished")}));
}

TEST_F(DownloadQueueTest, AnErrorStatusIsAFailedTransferNotAPackage)
{
	Download(TEXT("missing"));
	EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("failed"), TEXT("finished")}));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, TEXT("Download Failed: Downloader couldn't download file. F: Missing package CODE: 404"))) << Log.ToString();
	EXPECT_FALSE(IFileManager::Get().FileExists(*CacheFile(TEXT("missing"))));
	EXPECT_TRUE(Subsystem->Z9FileRegistry.Files.IsEmpty());
	EXPECT_EQ(LibraryUpdates, 0);

	// The queue goes on with the next item.
	Download(TEXT("two-files"));
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files.Num(), 1);
}

TEST_F(DownloadQueueTest, ABodyThatCannotBeSavedIsAFailedTransferAndLeavesNoPartOfIt)
{
	// The product's cache name is taken by a folder: the body is written, but cannot be put in place.
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*CacheFile(TEXT("unsaveable")), true));
	Download(TEXT("unsaveable"));
	EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("failed"), TEXT("finished")}));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, TEXT("Download Failed: Downloader couldn't download file. F: Unsaveable CODE: 200"))) << Log.ToString();
	EXPECT_TRUE(Subsystem->Z9FileRegistry.Files.IsEmpty());
	EXPECT_EQ(FilesIn(SharedDir() / TEXT("cache")), (TArray<FString>{TEXT("unsaveable.cache")}));
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*CacheFile(TEXT("unsaveable"))));

	// No cache folder at all, and a file where it should be: nothing can be written.
	IFileManager::Get().DeleteDirectory(*(SharedDir() / TEXT("cache")), false, true);
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("not a folder"), *(SharedDir() / TEXT("cache"))));
	Download(TEXT("unsaveable"));
	EXPECT_EQ(CountEvents(TEXT("failed")), 2);
	EXPECT_TRUE(Subsystem->Z9FileRegistry.Files.IsEmpty());
	EXPECT_EQ(FilesIn(SharedDir()), (TArray<FString>{TEXT("cache"), TEXT("Z9Library.bin")}));
}

TEST_F(DownloadQueueTest, AnIdentifierWithPathCharactersNeverNamesAFile)
{
	Download(TEXT("path-id"));
	EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("failed"), TEXT("finished")}));
	EXPECT_TRUE(Subsystem->Z9FileRegistry.Files.IsEmpty());
	EXPECT_EQ(FilesIn(SharedDir()), (TArray<FString>{TEXT("cache"), TEXT("Z9Library.bin")}));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, TEXT("Download Failed: Downloader couldn't download file. F: Path identifier CODE: 200"))) << Log.ToString();
}

TEST_F(DownloadQueueTest, ASecondFileOfAProductAlreadyInTheLibraryIsSkippedWithoutATransfer)
{
	Download(TEXT("two-files"));
	EXPECT_EQ(FileRequests(), (TArray<FString>{TEXT("/files/first.bin")}));
	EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("file"), TEXT("finished")}));
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, TEXT("Pulling next file to Download https://download.z9velta.com/files/second.bin")), 1);
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, TEXT("Download Queue Item Finished.")), 1);
}

TEST_F(DownloadQueueTest, AReplyWithoutALengthGivesNoProgressEvents)
{
	Download(TEXT("no-length"));
	EXPECT_TRUE(ProgressValues.IsEmpty());
	TArray<uint8> Cached;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Cached, *CacheFile(TEXT("no-length"))));
	EXPECT_TRUE(IsPattern(Cached, 200000));
}

TEST_F(DownloadQueueTest, RepliesWithoutAUsableFileListQueueNothingOrAnEmptyItem)
{
	struct FCase
	{
		const TCHAR* ProductID;
		const TCHAR* ExpectedWarning;
	};
	const FCase Cases[] = {
		{TEXT("no-status"), nullptr},
		{TEXT("refused"), nullptr},
		{TEXT("not-json"), TEXT("Download Request Failed!")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.ProductID));
		const int32 Answered = RequestsTo(TEXT("/api/z9vault/getFileDownload")).Num();
		Manager->EnqueueDownload(Case.ProductID, TEXT("product"));
		ASSERT_TRUE(Pump([&]() { return RequestsTo(TEXT("/api/z9vault/getFileDownload")).Num() > Answered; }));
		if (Case.ExpectedWarning)
		{
			ASSERT_TRUE(Pump([&]() { return Log.Contains(ELogVerbosity::Warning, Case.ExpectedWarning); }));
		}
	}
	Download(TEXT("files-not-array"));
	EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("finished")}));
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, TEXT("Download Queue Item Finished.")), 1);
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("Installing Product: No status")));
	EXPECT_TRUE(Subsystem->Z9FileRegistry.Files.IsEmpty());
}

TEST_F(DownloadQueueTest, CreateDirectoryTreeMakesFoldersInTheSharedOrContentFolder)
{
	Manager->CreateDirectoryTree(TEXT("extra/deeper"), true);
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*(SharedDir() / TEXT("extra/deeper"))));
	EXPECT_TRUE(Log.ContainsSubstring(ELogVerbosity::Log, TEXT("Directory created: ")));
	Manager->CreateDirectoryTree(TEXT("Z9VELTA/Imported"), false);
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*(Project.GetContentDir() / TEXT("Z9VELTA/Imported"))));
}

TEST_F(DownloadQueueTest, ARedirectEndingOffTheAllowListIsAFailedTransferAndNothingIsSaved)
{
	struct FCase
	{
		const TCHAR* ProductID;
		const TCHAR* Name;
		const TCHAR* FinalAddress;
		bool bSaved;
	};
	const FCase Cases[] = {
		{TEXT("redirect-evil"), TEXT("Redirect evil"), TEXT("https://evil.example.com/files/evil-package.bin"), false},
		{TEXT("redirect-plain"), TEXT("Redirect plain"), TEXT("http://download.z9velta.com/files/plain-package.bin"), false},
		{TEXT("redirect-sideways"), TEXT("Redirect sideways"), TEXT("https://www.z9velta.com/files/www-package.bin"), false},
		{TEXT("redirect-storage"), TEXT("Redirect storage"), TEXT("https://eu-west.storage.z9velta.com/files/stored-package.bin?sig=1"), true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.ProductID));
		Events.Reset();
		Log.Clear();
		const int32 LibraryUpdatesBefore = LibraryUpdates;
		Download(Case.ProductID);
		// The redirect was followed to its end, as the engine's HTTP client does.
		TArray<FString> FinalHosts;
		for (const FZ9RecordedRequest& Request : Service.GetRequests())
		{
			if (Request.Path.EndsWith(TEXT("-package.bin")))
			{
				FinalHosts.Add(Request.Scheme + TEXT("://") + Request.Host);
			}
		}
		EXPECT_TRUE(FString(Case.FinalAddress).StartsWith(FinalHosts.Last())) << FinalHosts.Last();
		if (Case.bSaved)
		{
			EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("file"), TEXT("finished")}));
			TArray<uint8> Cached;
			ASSERT_TRUE(FFileHelper::LoadFileToArray(Cached, *CacheFile(Case.ProductID)));
			EXPECT_TRUE(IsPattern(Cached, 5000));
			EXPECT_EQ(LibraryUpdates, LibraryUpdatesBefore + 1);
			continue;
		}
		EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("failed"), TEXT("finished")}));
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, FString(TEXT("Z9VELTA: Rejected download redirected to a disallowed address: ")) + Case.FinalAddress)) << Log.ToString();
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, FString::Printf(TEXT("Download Failed: Downloader couldn't download file. F: %s CODE: 200"), Case.Name))) << Log.ToString();
		EXPECT_FALSE(IFileManager::Get().FileExists(*CacheFile(Case.ProductID)));
		EXPECT_EQ(LibraryUpdates, LibraryUpdatesBefore);
	}
	// Nothing of the refused bodies is left anywhere in the cache.
	EXPECT_EQ(FilesIn(SharedDir() / TEXT("cache")), (TArray<FString>{TEXT("redirect-storage.cache")}));
	ASSERT_EQ(Subsystem->Z9FileRegistry.Files.Num(), 1);
	EXPECT_EQ(Subsystem->Z9FileRegistry.Files[0].ProductID, TEXT("redirect-storage"));
}

TEST_F(DownloadQueueTest, TheBodyIsWrittenToAPartFileWhileItArrivesAndThenPutInPlace)
{
	Manager->EnqueueDownload(TEXT("streamed"), TEXT("product"));
	// Part of the body is on disk while the transfer still runs (the service sends it over more than half a second).
	int64 PartSize = 0;
	ASSERT_TRUE(Pump([&]()
	{
		for (const FString& File : FilesIn(SharedDir() / TEXT("cache")))
		{
			if (File.StartsWith(TEXT("streamed.cache.")) && File.EndsWith(TEXT(".part")))
			{
				PartSize = IFileManager::Get().FileSize(*(SharedDir() / TEXT("cache") / File));
			}
		}
		return PartSize > 0 && CountEvents(TEXT("finished")) == 0;
	})) << Log.ToString();
	EXPECT_LT(PartSize, 2000000);
	EXPECT_FALSE(IFileManager::Get().FileExists(*CacheFile(TEXT("streamed"))));

	ASSERT_TRUE(Pump([this]() { return CountEvents(TEXT("finished")) > 0; })) << Log.ToString();
	EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("file"), TEXT("finished")}));
	TArray<uint8> Cached;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Cached, *CacheFile(TEXT("streamed"))));
	EXPECT_TRUE(IsPattern(Cached, 2000000));
	EXPECT_EQ(FilesIn(SharedDir() / TEXT("cache")), (TArray<FString>{TEXT("streamed.cache")}));
	ASSERT_FALSE(ProgressValues.IsEmpty());
	EXPECT_FLOAT_EQ(ProgressValues.Last(), 1.0f);
}

TEST_F(DownloadQueueTest, ATransferThatBreaksOffOrCannotBeWrittenLeavesNothingUnderAnyName)
{
	// The connection closes after a third of the announced body.
	Download(TEXT("short-body"));
	EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("failed"), TEXT("finished")}));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, TEXT("Download Failed: Downloader couldn't download file. F: Short body CODE: 200"))) << Log.ToString();
	EXPECT_TRUE(FilesIn(SharedDir() / TEXT("cache")).IsEmpty());

	// The disk takes no more than 1 MB of a 3 MB package (a file size limit: writes beyond it fail).
	Events.Reset();
	struct rlimit Saved;
	ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Saved), 0);
	const sighandler_t SavedHandler = std::signal(SIGXFSZ, SIG_IGN);
	struct rlimit Limited = Saved;
	Limited.rlim_cur = 1000000;
	ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Limited), 0);
	Download(TEXT("full-disk"));
	setrlimit(RLIMIT_FSIZE, &Saved);
	std::signal(SIGXFSZ, SavedHandler);
	EXPECT_EQ(Events, (TArray<FString>{TEXT("updated:1"), TEXT("failed"), TEXT("finished")}));
	EXPECT_TRUE(Log.ContainsSubstring(ELogVerbosity::Error, TEXT("Download Failed: Downloader couldn't download file. F: Full disk CODE: "))) << Log.ToString();
	EXPECT_TRUE(FilesIn(SharedDir() / TEXT("cache")).IsEmpty());
	EXPECT_TRUE(Subsystem->Z9FileRegistry.Files.IsEmpty());
	EXPECT_EQ(LibraryUpdates, 0);
}

TEST_F(DownloadQueueTest, PartFilesThatExitedEditorsLeftAreRemovedBeforeTheFirstTransfer)
{
	// What an editor that exited mid-download leaves, what another editor is writing now, and files of other names.
	const FString Cache = SharedDir() / TEXT("cache");
	const FString Guid(TEXT("0123456789abcdef0123456789ABCDEF"));
	struct FLeftover { FString Name; double AgeHours; bool bRemoved; };
	const FLeftover Leftovers[] = {
		{TEXT("sofa-2.cache.") + Guid + TEXT(".part"), 2.0, true},
		{TEXT("chair-1.cache.") + Guid + TEXT(".part"), 30.0 * 24.0, true},
		{TEXT("lamp-3.cache.") + Guid + TEXT(".part"), 0.5, false},
		{TEXT("notes.part"), 2.0, false},
		{TEXT("sofa-2.cache.0123.part"), 2.0, false},
		{TEXT("sofa-2.cache.") + Guid.Replace(TEXT("0"), TEXT("g")) + TEXT(".part"), 2.0, false},
		{TEXT("sofa-2.cache"), 2.0, false},
	};
	for (const FLeftover& Leftover : Leftovers)
	{
		const FString Path = Cache / Leftover.Name;
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("partial"), *Path));
		ASSERT_TRUE(IFileManager::Get().SetTimeStamp(*Path, FDateTime::UtcNow() - FTimespan::FromHours(Leftover.AgeHours)));
	}

	Download(TEXT("chair-1"));
	ASSERT_TRUE(IFileManager::Get().FileExists(*CacheFile(TEXT("chair-1")))) << Log.ToString();
	for (const FLeftover& Leftover : Leftovers)
	{
		EXPECT_NE(IFileManager::Get().FileExists(*(Cache / Leftover.Name)), Leftover.bRemoved) << TCHAR_TO_UTF8(*Leftover.Name);
	}
}

TEST_F(DownloadQueueTest, AProductIdentifierIsSentAsItsUtf8Bytes)
{
	// A character above U+FFFF goes as its four bytes (the engine's UrlEncode would send "%3F%3F" for it).
	const int32 Before = RequestsTo(TEXT("/api/z9vault/getFileDownload")).Num();
	Manager->EnqueueDownload(TEXT("chair-\u00e9\U0001F600"), TEXT("product"));
	ASSERT_TRUE(Pump([&]() { return RequestsTo(TEXT("/api/z9vault/getFileDownload")).Num() > Before; })) << Log.ToString();
	EXPECT_EQ(RequestsTo(TEXT("/api/z9vault/getFileDownload")).Last().Query, TEXT("aid=chair-%C3%A9%F0%9F%98%80"));
}
