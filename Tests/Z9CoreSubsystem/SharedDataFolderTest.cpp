// The shared data folder on Linux: the user's own, whatever $TMPDIR says, and refused when it is not private.
#include "DownloadQueue.h"
#include "Z9CoreEngineTest.h"

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	// Printf format of the Error expected for a refused folder. %s takes the shared data folder's
	// path, and the refusal test compares the whole formatted message.
	const TCHAR* const RefusalFormat = TEXT("Z9VELTA: The shared data folder %s is not a folder of this user that only this user can change; it is not used");

	bool Stat(const FString& Path, struct stat& OutInfo, bool bFollowLinks = false)
	{
		// Uses lstat unless bFollowLinks is set, so a symbolic link is described as the link
		// itself, not its target. Returns false when nothing exists at the path.
		return (bFollowLinks ? ::stat(TCHAR_TO_UTF8(*Path), &OutInfo) : ::lstat(TCHAR_TO_UTF8(*Path), &OutInfo)) == 0;
	}

	int32 ErrorsOf(const FLogCapture& Log, const TCHAR* Category)
	{
		// Counts only the Error entries of one log category; warnings and plain log lines are
		// ignored.
		return Log.GetEntries(FName(Category)).FilterByPredicate([](const FLogCaptureEntry& Entry) { return Entry.Verbosity == ELogVerbosity::Error; }).Num();
	}

	TArray<FString> FilesIn(const FString& Folder)
	{
		TArray<FString> Files;
		// Lists folders as well as files, so a created but empty subfolder still counts as
		// content.
		IFileManager::Get().FindFilesRecursive(Files, *Folder, TEXT("*"), true, true);
		for (FString& File : Files)
		{
			// Cuts the folder and its separator off each full path, e.g. Folder "/h/Z9" and
			// "/h/Z9/cache/a.cache" give "cache/a.cache".
			File = File.Mid(Folder.Len() + 1);
		}
		// Sorted so that comparing with an expected list does not depend on the order the file
		// manager returns.
		Files.Sort();
		return Files;
	}
}

class SharedDataFolderTest : public FZ9CoreEngineTest
{
protected:
	void BuildChairAndStart()
	{
		// The package goes into the project's Packages folder, whose path replaces ${PACKAGES} in
		// the Downloads scenario.
		Z9CoreTest::BuildPackage(Z9CoreTest::ChairDescription(TEXT("Chair")), Project.GetDir() / TEXT("Packages/chair-1.z9pak"));
		StartEngine(LoadScenario(TEXT("Downloads"), {{TEXT("PACKAGES"), Project.GetDir() / TEXT("Packages")}}));
	}

	/** Enqueues the chair and pumps until the queue has run empty. */
	void DownloadChair()
	{
		UDownloadQueueManager* Manager = Subsystem->GetDownloadManager();
		ASSERT_NE(Manager, nullptr);
		bool bFinished = false;
		// Bound before enqueuing, so a finish broadcast during EnqueueDownload itself is not
		// missed.
		const FDelegateHandle Handle = Manager->OnQueueFinished.AddLambda([&bFinished]() { bFinished = true; });
		Manager->EnqueueDownload(TEXT("chair-1"), TEXT("product"));
		const bool bDone = Pump([&bFinished]() { return bFinished; });
		// Removed before the assertion: a failing ASSERT returns at once and would leave the
		// lambda bound with a reference to a dead local.
		Manager->OnQueueFinished.Remove(Handle);
		ASSERT_TRUE(bDone) << Log.ToString();
	}
};

// The parameter is "unset", "without slash" or "with slash" and decides the value of $TMPDIR.
class SharedDataFolderTmpDirTest : public SharedDataFolderTest, public ::testing::WithParamInterface<const char*>
{
};

// $TMPDIR unset (/var/tmp), set without and with a trailing slash: the library and the cache stay in the user's own
// folder, private from its creation, and the next editor finds both.
TEST_P(SharedDataFolderTmpDirTest, LibraryAndCacheLastInTheUsersOwnFolder)
{
	const FString TempDir = Project.GetDir() / TEXT("Temp");
	IFileManager::Get().MakeDirectory(*TempDir, true);
	const std::string Param = GetParam();
	const std::string TempValue = TCHAR_TO_UTF8(*TempDir);
	// "unset" passes nullptr; "with slash" gives "<project>/Temp/" and "without slash" gives
	// "<project>/Temp".
	FZ9ScopedEnvironment Environment("TMPDIR", Param == "unset" ? nullptr : (Param == "with slash" ? (TempValue + "/").c_str() : TempValue.c_str()));
	struct stat Info;
	// Recorded so that the later check fails only if this run created the path, which is
	// "/var/tmp" with "../Z9" appended directly.
	const bool bVarTmpSiblingBefore = Stat(TEXT("/var/tmp../Z9"), Info);

	BuildChairAndStart();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9 Caching Path is ") + SharedDir())) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9 Download Path doesn't exist! Creating it."))) << Log.ToString();
	// Links are not followed, so the shared folder itself must be a directory.
	ASSERT_TRUE(Stat(SharedDir(), Info));
	EXPECT_TRUE(S_ISDIR(Info.st_mode));
	// Masking with 07777 keeps the permission, set-id and sticky bits and drops the file type.
	// 0700 leaves read, write and search to the owner only.
	EXPECT_EQ(Info.st_mode & 07777, 0700u);
	EXPECT_EQ(Info.st_uid, ::geteuid());
	DownloadChair();
	// Folders are listed too, hence "cache". The case-insensitive FString sort puts "cache" before
	// "Z9Library.bin".
	EXPECT_EQ(FilesIn(SharedDir()), (TArray<FString>{TEXT("cache"), TEXT("cache/chair-1.cache"), TEXT("Z9Library.bin")})) << Log.ToString();
	// Equal sizes show that the cache file holds the whole package.
	EXPECT_EQ(IFileManager::Get().FileSize(*CacheFile(TEXT("chair-1"))), IFileManager::Get().FileSize(*(Project.GetDir() / TEXT("Packages/chair-1.z9pak"))));
	// Kept to compare with what the second editor loads from the same folder.
	const FString LibraryID = Subsystem->Z9FileRegistry.LibraryID;
	EXPECT_EQ(ErrorsOf(Log, TEXT("LogZ9VELTA")) + ErrorsOf(Log, TEXT("LogTemp")), 0) << Log.ToString();
	// The listener is unrooted and nulled before the stop, so TearDown does not touch it again.
	Listener->RemoveFromRoot();
	Listener = nullptr;
	Project.StopEngine();

	// Nothing beside the temporary folder.
	EXPECT_FALSE(IFileManager::Get().DirectoryExists(*(Project.GetDir() / TEXT("Z9"))));
	// The project's temporary folder name with "../Z9" appended directly.
	EXPECT_FALSE(IFileManager::Get().DirectoryExists(*(Project.GetDir() / TEXT("Temp../Z9"))));
	EXPECT_EQ(Stat(TEXT("/var/tmp../Z9"), Info), bVarTmpSiblingBefore);

	// Another editor of the same user, on another project, finds the library with the downloaded chair.
	FZ9TestProject Other(true);
	// Uses the first project's home folder, so SharedDataFolderOf yields the same shared folder.
	FZ9ScopedUserFolder SameUser(Project.GetUserHomeDir());
	// WriteHttpSettings writes only into the first project's config, so the same settings are
	// written here for the second project.
	FFileHelper::SaveStringToFile(FString::Printf(TEXT("[HTTP.Curl]\nCACertificateFile=%s\n+ConnectTo=::127.0.0.1:%d\n[HTTPServer.Listeners]\nPortMap=30011:0\n"), *Service.GetCAFile(), Service.GetPort()),
		*(Other.GetDir() / TEXT("Config/DefaultEngine.ini")));
	// Cleared so that the load message below can only come from the second start.
	Log.Clear();
	FString Error;
	ASSERT_TRUE(Other.StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0"))) << Error;
	UZ9Subsystem* OtherSubsystem = GEngine->GetEngineSubsystem<UZ9Subsystem>();
	ASSERT_NE(OtherSubsystem, nullptr);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9Library loaded."))) << Log.ToString();
	EXPECT_EQ(OtherSubsystem->Z9FileRegistry.LibraryID, LibraryID);
	ASSERT_EQ(OtherSubsystem->Z9FileRegistry.Files.Num(), 1);
	EXPECT_EQ(OtherSubsystem->Z9FileRegistry.Files[0].ProductID, TEXT("chair-1"));
	Other.StopEngine();
}

INSTANTIATE_TEST_SUITE_P(TmpDir, SharedDataFolderTmpDirTest, ::testing::Values("unset", "without slash", "with slash"),
	[](const ::testing::TestParamInfo<const char*>& Info) {
		// Test names may hold only letters, digits and underscores, so "with slash" becomes
		// "with_slash".
		std::string Name = Info.param;
		for (char& Char : Name)
		{
			Char = Char == ' ' ? '_' : Char;
		}
		return Name;
	});

struct FRefusedFolderCase
{
	const char* Name;
	/** Puts the refused thing where the shared data folder goes; Elsewhere is a private folder of this user's. */
	void (*Prepare)(const FString& Folder, const FString& Elsewhere);
	// Set when Prepare gives the folder to another user, which needs root; otherwise the case is
	// skipped.
	bool bNeedsRoot;
};

// Lets gtest print a case by its name in messages instead of dumping the struct's bytes.
void PrintTo(const FRefusedFolderCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class SharedDataFolderRefusalTest : public SharedDataFolderTest, public ::testing::WithParamInterface<FRefusedFolderCase>
{
};

// A folder that another user owns or that others may change, a link or a file: refused with the Error naming it; the
// editor starts, the library is not saved and downloads fail, and what is there is left as it was.
TEST_P(SharedDataFolderRefusalTest, IsRefusedAndNothingIsWrittenThere)
{
	const FRefusedFolderCase& Case = GetParam();
	if (Case.bNeedsRoot && ::geteuid() != 0)
	{
		GTEST_SKIP() << "giving a folder to another user needs root";
	}
	const FString Elsewhere = Project.GetDir() / TEXT("Elsewhere");
	// The private folder that the link case points to; it is checked at the end to hold nothing.
	ASSERT_EQ(::mkdir(TCHAR_TO_UTF8(*Elsewhere), 0700), 0);
	// Only the parent folder is made, because mkdir and symlink in Prepare fail if the entry
	// already exists.
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*FPaths::GetPath(SharedDir()), true));
	Case.Prepare(SharedDir(), Elsewhere);
	// An ASSERT inside Prepare only returns from Prepare, so a failure there is caught here.
	ASSERT_FALSE(HasFatalFailure());
	struct stat Before;
	ASSERT_TRUE(Stat(SharedDir(), Before));

	BuildChairAndStart();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, FString::Printf(RefusalFormat, *SharedDir()))) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9velta Subsystem Initialized!"))) << Log.ToString();
	// The download is still attempted; its failure and the empty registry show that nothing was
	// stored.
	DownloadChair();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, TEXT("Download Failed: Downloader couldn't download file. F: Lounge Chair CODE: 200"))) << Log.ToString();
	EXPECT_TRUE(Subsystem->Z9FileRegistry.Files.IsEmpty());

	struct stat After;
	ASSERT_TRUE(Stat(SharedDir(), After));
	// Same mode and owner: the engine neither changed the permissions nor replaced the entry.
	EXPECT_EQ(After.st_mode, Before.st_mode);
	EXPECT_EQ(After.st_uid, Before.st_uid);
	// A link or a file has nothing to list; only a real folder is checked for being empty.
	if (S_ISDIR(After.st_mode))
	{
		EXPECT_TRUE(FilesIn(SharedDir()).IsEmpty()) << TCHAR_TO_UTF8(*FString::Join(FilesIn(SharedDir()), TEXT(", ")));
	}
	// Nothing was written through the link into its target either.
	EXPECT_TRUE(FilesIn(Elsewhere).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Folders, SharedDataFolderRefusalTest,
	::testing::Values(
		FRefusedFolderCase{"OwnedByAnotherUser", [](const FString& Folder, const FString&) {
			ASSERT_EQ(::mkdir(TCHAR_TO_UTF8(*Folder), 0700), 0);
			// Needs root; afterwards the folder belongs to a user and group other than the running
			// one.
			ASSERT_EQ(::chown(TCHAR_TO_UTF8(*Folder), 65534, 65534), 0);
		}, true},
		FRefusedFolderCase{"WritableByOthers", [](const FString& Folder, const FString&) {
			ASSERT_EQ(::mkdir(TCHAR_TO_UTF8(*Folder), 0700), 0);
			// mkdir's mode is reduced by the umask, so chmod sets the exact bits; 0777 lets
			// everyone write.
			ASSERT_EQ(::chmod(TCHAR_TO_UTF8(*Folder), 0777), 0);
		}, false},
		FRefusedFolderCase{"WritableByTheGroup", [](const FString& Folder, const FString&) {
			ASSERT_EQ(::mkdir(TCHAR_TO_UTF8(*Folder), 0700), 0);
			// With 0770 the folder's group may write, others may not.
			ASSERT_EQ(::chmod(TCHAR_TO_UTF8(*Folder), 0770), 0);
		}, false},
		FRefusedFolderCase{"LinkToAPrivateFolder", [](const FString& Folder, const FString& Elsewhere) {
			// Refused even though the link's target is a private folder of this user.
			ASSERT_EQ(::symlink(TCHAR_TO_UTF8(*Elsewhere), TCHAR_TO_UTF8(*Folder)), 0);
		}, false},
		FRefusedFolderCase{"AFile", [](const FString& Folder, const FString&) {
			// A regular file stands where the folder should be.
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("not a folder"), *Folder));
		}, false}),
	[](const ::testing::TestParamInfo<FRefusedFolderCase>& Info) { return std::string(Info.param.Name); });
