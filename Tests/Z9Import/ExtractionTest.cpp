/*
 * Tests ExtractZ9PakToContent end to end: each test builds an archive with Z9PackageWriter, saved
 * as a plain zip or scrambled, imports it into the fixture project's Content folder, then checks
 * the return value, the error text, the caller's file list, the captured log and the files on
 * disk. Entry names lose a leading Game/ and must resolve inside Content, while folder entries and
 * the root manifest yield nothing. Entries whose destination cannot be written are counted under
 * "already existed" yet still listed. Failures of the whole file return false with a fixed error
 * and leave the list untouched. The last test checks the scrambling transform on its own.
 */
#include "HAL/PlatformFileManager.h"
#include "Containers/StringConv.h"
#include "Z9ImportTestFixture.h"
#include "Z9PackageFormat.h"
#include "Z9PakImport.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>

namespace
{
	// Errors are compared whole with Equals, so these texts must match the import's wording
	// exactly.
	const TCHAR* const TooSmall = TEXT("Cannot open or too small .z9pak");
	const TCHAR* const NotZipAfterDescramble = TEXT("Decrypted data is not a valid zip");
	const TCHAR* const NotZip = TEXT("Cannot open .z9pak (no magic and not a zip)");
	const TCHAR* const NothingProcessed = TEXT("No files were processed from the package");

	// Copies exactly Count bytes, so embedded NUL bytes such as those after the magic are kept.
	TArray<uint8> Bytes(const char* Text, int32 Count)
	{
		return TArray<uint8>(reinterpret_cast<const uint8*>(Text), Count);
	}
}

TEST_F(FZ9ImportTest, RejectsUnreadableAndMalformedFiles)
{
	TArray<uint8> PlainZip;
	ASSERT_TRUE(Z9PackageWriter::WriteZip({FZ9PackageEntry::File(TEXT("Game/a.txt"), TEXT("a"))}, PlainZip));
	// Dropping the last 10 bytes cuts into the end-of-central-directory record, which is at least
	// 22 bytes long.
	TArray<uint8> Truncated(PlainZip.GetData(), PlainZip.Num() - 10);
	TArray<uint8> BrokenDirectory = PlainZip;
	// When the archive has no comment, the last 22 bytes are that record; filling them with 0xEE
	// leaves no valid record to find.
	for (int32 Index = BrokenDirectory.Num() - 22; Index < BrokenDirectory.Num(); ++Index)
	{
		BrokenDirectory[Index] = 0xEE;
	}
	TArray<uint8> WrongKey = Z9PackageWriter::ScrambleToPak(PlainZip);
	// XOR-ing every byte past the header with 0x5A gives the same result as scrambling with a key
	// that differs in each byte, so descrambling yields no zip.
	for (int32 Index = Z9PackageFormat::HeaderSize; Index < WrongKey.Num(); ++Index)
	{
		WrongKey[Index] ^= 0x5A;
	}
	TArray<uint8> TruncatedPak = Z9PackageWriter::ScrambleToPak(PlainZip);
	// Half a package keeps the header but loses the end of the zip it carries.
	TruncatedPak.SetNum(TruncatedPak.Num() / 2);

	struct FCase
	{
		const char* Name;
		TArray<uint8> Data;
		const TCHAR* Expected;
	};
	// The 7-byte input is rejected as too small, while the 8-byte magic-only input gets past that
	// check, so the size limit lies between them; inputs starting with the magic fail with the
	// descramble error and the others with NotZip.
	const FCase Cases[] = {
		{"empty file", {}, TooSmall},
		{"7 bytes", Bytes("Z9X1abc", 7), TooSmall},
		{"magic only", Bytes("Z9X1\0\0\0\0", 8), NotZipAfterDescramble},
		{"scrambled with another key", WrongKey, NotZipAfterDescramble},
		{"truncated package", TruncatedPak, NotZipAfterDescramble},
		{"text file", Bytes("this is not an archive", 22), NotZip},
		{"truncated zip", Truncated, NotZip},
		{"broken central directory", BrokenDirectory, NotZip},
	};
	for (const FCase& Case : Cases)
	{
		// Every case reuses the same path and overwrites the previous file.
		const FString Path = Project.GetDir() / TEXT("Bad.z9pak");
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Case.Data, *Path));
		FString Error;
		// The list starts non-empty so the check below shows that a failed import neither adds nor
		// removes anything.
		TArray<FString> Files{TEXT("kept")};
		EXPECT_FALSE(FZ9PakImport::ExtractZ9PakToContent(Path, &Files, &Error, TEXT("P1"))) << Case.Name;
		EXPECT_TRUE(Error.Equals(Case.Expected)) << Case.Name << ": " << Error;
		EXPECT_EQ(Files, TArray<FString>{TEXT("kept")}) << Case.Name;
	}

	FString Error;
	// A missing file gets the same error as an empty one, and a null file list is accepted.
	EXPECT_FALSE(FZ9PakImport::ExtractZ9PakToContent(Project.GetDir() / TEXT("Missing.z9pak"), nullptr, &Error, FString()));
	EXPECT_TRUE(Error.Equals(TooSmall));
	// Failures leave nothing behind in Content.
	TArray<FString> Found;
	IFileManager::Get().FindFilesRecursive(Found, *Project.GetContentDir(), TEXT("*"), true, false);
	EXPECT_TRUE(Found.IsEmpty());
}

TEST_F(FZ9ImportTest, ExtractsPlainZipAndScrambledPackageAlike)
{
	// A fixed time stamp in seconds that the import must give each file as its modification time.
	const int64 ModificationTime = 1700000000;
	for (const bool bScrambled : {false, true})
	{
		// The folder entries and the root manifest.json yield nothing; the two files are listed in
		// entry order under Content, with Game/ removed.
		const TArray<FZ9PackageEntry> Entries = {
			FZ9PackageEntry::Directory(TEXT("Game/")),
			FZ9PackageEntry::Directory(TEXT("Game/Z9VELTA/")),
			FZ9PackageEntry::File(TEXT("manifest.json"), TEXT("{\"productId\":\"x\"}")),
			FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Chairs/Readme.txt"), TEXT("chair"), ModificationTime),
			FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Chairs/Notes.txt"), FString::ChrN(100000, TEXT('n')), ModificationTime),
		};
		const FString Package = WritePackage(Entries, bScrambled);
		TArray<FString> Files;
		FString Error;
		Log.Clear();
		ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, &Error, FString())) << Error;
		EXPECT_TRUE(Error.IsEmpty());
		ASSERT_EQ(Files.Num(), 2);
		EXPECT_TRUE(Files[0].Equals(ContentPath(TEXT("Z9VELTA/Chairs/Readme.txt"))));
		EXPECT_TRUE(Files[1].Equals(ContentPath(TEXT("Z9VELTA/Chairs/Notes.txt"))));
		EXPECT_TRUE(ReadText(Files[0]).Equals(TEXT("chair")));
		EXPECT_EQ(ReadText(Files[1]).Len(), 100000);
		// st_mtime shows that the entry's time reached the written file.
		struct stat Info;
		ASSERT_EQ(::stat(TCHAR_TO_UTF8(*Files[0]), &Info), 0);
		EXPECT_EQ(static_cast<int64>(Info.st_mtime), ModificationTime);
		EXPECT_FALSE(FPaths::FileExists(ContentPath(TEXT("manifest.json"))));
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Extracted 2 new files, 0 already existed"))) << Log.ToString();
	}
}

TEST_F(FZ9ImportTest, EntryNamesMapOntoContent)
{
	struct FCase
	{
		const TCHAR* EntryName;
		const TCHAR* Destination;
	};
	// Game/ is removed in any letter case and only once; names without it are used as they stand;
	// backslashes act as separators; . parts are dropped and .. is resolved while it stays inside;
	// a manifest below Game/ is an ordinary file; non-ASCII names are kept.
	const FCase Cases[] = {
		{TEXT("Game/Z9VELTA/Chairs/SM_Chair.uasset"), TEXT("Z9VELTA/Chairs/SM_Chair.uasset")},
		{TEXT("game/Z9VELTA/Chairs/SM_Chair.uasset"), TEXT("Z9VELTA/Chairs/SM_Chair.uasset")},
		{TEXT("Z9VELTA/Chairs/SM_Chair.uasset"), TEXT("Z9VELTA/Chairs/SM_Chair.uasset")},
		{TEXT("Game\\Z9VELTA\\a.uasset"), TEXT("Z9VELTA/a.uasset")},
		{TEXT("Game/manifest.json"), TEXT("manifest.json")},
		{TEXT("Game/Game/nested.txt"), TEXT("Game/nested.txt")},
		{TEXT("Game/./dot/./x.txt"), TEXT("dot/x.txt")},
		{TEXT("Game/a/../b.txt"), TEXT("b.txt")},
		{TEXT("Game/Z9VELTA/\u00e9t\u00e9 \u6905\u5b50.txt"), TEXT("Z9VELTA/\u00e9t\u00e9 \u6905\u5b50.txt")},
		{TEXT("\u00e9t\u00e9/\u6905\u5b50.uasset"), TEXT("\u00e9t\u00e9/\u6905\u5b50.uasset")},
	};
	for (const FCase& Case : Cases)
	{
		// Each entry holds its own name as text, so the content check also proves which entry
		// reached the destination.
		const FString Package = WritePackage({FZ9PackageEntry::File(Case.EntryName, Case.EntryName)}, true);
		TArray<FString> Files;
		ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, nullptr, FString())) << FString(Case.EntryName);
		ASSERT_EQ(Files.Num(), 1) << FString(Case.EntryName);
		EXPECT_TRUE(Files[0].Equals(ContentPath(Case.Destination))) << Files[0];
		EXPECT_TRUE(ReadText(Files[0]).Equals(Case.EntryName)) << FString(Case.EntryName);
	}
}

TEST_F(FZ9ImportTest, ManifestAndFolderOnlyArchiveProcessesNothing)
{
	// manifest.json is recognised in any letter case, so both manifest entries are passed over and
	// nothing is left to extract.
	const FString Package = WritePackage({
		FZ9PackageEntry::Directory(TEXT("Game/")),
		FZ9PackageEntry::Directory(TEXT("Game/Z9VELTA/")),
		FZ9PackageEntry::File(TEXT("manifest.json"), TEXT("{}")),
		FZ9PackageEntry::File(TEXT("MANIFEST.JSON"), TEXT("{}")),
	}, true);
	TArray<FString> Files;
	FString Error;
	// The summary line is still logged, then the call fails with NothingProcessed and the list
	// stays empty.
	EXPECT_FALSE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, &Error, TEXT("P1")));
	EXPECT_TRUE(Error.Equals(NothingProcessed)) << Error;
	EXPECT_TRUE(Files.IsEmpty());
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Extracted 0 new files, 0 already existed")));
}

TEST_F(FZ9ImportTest, UnsafeEntriesAreSkippedAndNeverWrittenOutsideContent)
{
	// Each name leaves Content once mapped: through .. past the root, as an absolute path (what
	// follows Game/ in the fifth name starts with /), as a drive path, through backslashes, or as
	// Content itself via Game/...
	const TCHAR* const Unsafe[] = {
		TEXT("Game/../../outside.txt"),
		TEXT("../outside.txt"),
		TEXT("Game/a/../../outside.txt"),
		TEXT("/tmp/z9-absolute-outside.txt"),
		TEXT("Game//tmp/z9-absolute-outside2.txt"),
		TEXT("C:/outside.txt"),
		TEXT("Game\\..\\..\\outside.txt"),
		TEXT("Game/.."),
	};
	TArray<FZ9PackageEntry> Entries;
	for (const TCHAR* Name : Unsafe)
	{
		Entries.Add(FZ9PackageEntry::File(Name, TEXT("escaped")));
	}
	Entries.Add(FZ9PackageEntry::File(TEXT("Game/safe.txt"), TEXT("safe")));
	const FString Package = WritePackage(Entries, true);

	TArray<FString> Files;
	FString Error;
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, &Error, FString())) << Error;
	ASSERT_EQ(Files.Num(), 1);
	EXPECT_TRUE(Files[0].Equals(ContentPath(TEXT("safe.txt"))));
	// Refused names are counted under "already existed": 1 written and 8 skipped for the eight
	// names.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, FString::Printf(TEXT("Z9PakImport: Extracted 1 new files, %d already existed"), UE_ARRAY_COUNT(Unsafe)))) << Log.ToString();
	EXPECT_FALSE(FPaths::FileExists(Project.GetDir() / TEXT("outside.txt")));
	EXPECT_FALSE(FPaths::FileExists(FPaths::GetPath(Project.GetDir()) / TEXT("outside.txt")));
	EXPECT_FALSE(FPaths::FileExists(TEXT("/tmp/z9-absolute-outside.txt")));
	EXPECT_FALSE(FPaths::FileExists(TEXT("/tmp/z9-absolute-outside2.txt")));
	TArray<FString> Found;
	// Every .txt anywhere under the project must lie inside Content.
	IFileManager::Get().FindFilesRecursive(Found, *Project.GetDir(), TEXT("*.txt"), true, false);
	for (const FString& File : Found)
	{
		EXPECT_TRUE(File.StartsWith(Project.GetContentDir() + TEXT("/"))) << File;
	}
}

TEST_F(FZ9ImportTest, EntriesWhoseNamesAreNotValidUtf8AreRefused)
{
	// Stored names that libzip hands over as they are (they look like UTF-8 to it) and that the engine's conversion
	// would turn into other names: an overlong "/", a surrogate, a code point above U+10FFFF, U+FFFF.
	const uint8 Invalid[][4] = {
		{0xC0, 0xAF, 0x2E, 0x2E},
		{0xED, 0xA0, 0x80, 0x41},
		{0xF4, 0x90, 0x80, 0x80},
		{0xEF, 0xBF, 0xBF, 0x41},
	};
	TArray<FZ9PackageEntry> Entries;
	for (int32 Index = 0; Index < UE_ARRAY_COUNT(Invalid); ++Index)
	{
		// Placeholder names of the same byte length are written first and replaced in the archive
		// bytes afterwards.
		Entries.Add(FZ9PackageEntry::File(FString::Printf(TEXT("Game/N%d_@@@@.txt"), Index), TEXT("refused")));
	}
	Entries.Add(FZ9PackageEntry::File(TEXT("Game/valid_\u00e9.txt"), TEXT("kept")));
	TArray<uint8> Zip;
	ASSERT_TRUE(Z9PackageWriter::WriteZip(Entries, Zip));
	// Each name is in the local header and in the central directory.
	for (int32 Index = 0; Index < UE_ARRAY_COUNT(Invalid); ++Index)
	{
		const FTCHARToUTF8 Placeholder(*FString::Printf(TEXT("N%d_@@@@"), Index));
		int32 Patched = 0;
		for (int32 Offset = 0; Offset + Placeholder.Length() <= Zip.Num(); ++Offset)
		{
			if (FMemory::Memcmp(Zip.GetData() + Offset, Placeholder.Get(), Placeholder.Length()) == 0)
			{
				// Only the final four bytes, the @@@@, are overwritten, so the name keeps its
				// length and no header length field needs changing.
				FMemory::Memcpy(Zip.GetData() + Offset + Placeholder.Length() - 4, Invalid[Index], 4);
				++Patched;
			}
		}
		ASSERT_EQ(Patched, 2);
	}
	for (const bool bScrambled : {false, true})
	{
		SCOPED_TRACE(bScrambled ? "scrambled" : "plain zip");
		IFileManager::Get().DeleteDirectory(*Project.GetContentDir(), false, true);
		Log.Clear();
		const FString Package = Project.GetDir() / TEXT("Names.z9pak");
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(bScrambled ? Z9PackageWriter::ScrambleToPak(Zip) : Zip, *Package));

		TArray<FString> Files;
		FString Error;
		ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, &Error, FString())) << Error;
		ASSERT_EQ(Files.Num(), 1);
		EXPECT_EQ(Files[0], ContentPath(TEXT("valid_\u00e9.txt")));
		EXPECT_EQ(ReadText(Files[0]), TEXT("kept"));
		for (int32 Index = 0; Index < UE_ARRAY_COUNT(Invalid); ++Index)
		{
			// The invalid names were added first, so their entry numbers are the same as Index, 0
			// to 3.
			EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, FString::Printf(TEXT("Z9PakImport: Refused zip entry %d: its name is not valid UTF-8"), Index))) << Log.ToString();
		}
		// Refused names count as skipped: 1 written and 4 already existed.
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, FString::Printf(TEXT("Z9PakImport: Extracted 1 new files, %d already existed"), UE_ARRAY_COUNT(Invalid)))) << Log.ToString();
		TArray<FString> Found;
		IFileManager::Get().FindFilesRecursive(Found, *Project.GetContentDir(), TEXT("*"), true, false);
		// Only valid_é.txt exists; no refused entry left a file behind.
		EXPECT_EQ(Found.Num(), 1) << TCHAR_TO_UTF8(*FString::Join(Found, TEXT(", ")));
	}
}

TEST_F(FZ9ImportTest, UnwritableDestinationIsSkippedListedAndStillSucceeds)
{
	// A folder where a file should go cannot be replaced by the file, even for root.
	IFileManager::Get().MakeDirectory(*ContentPath(TEXT("Z9VELTA/Locked.uasset")), true);
	const FString Package = WritePackage({FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Locked.uasset"), TEXT("x"))}, false);
	TArray<FString> Files;
	FString Error(TEXT("untouched"));
	// The call still succeeds and leaves Error as it was; the blocked entry is counted as skipped
	// yet listed.
	EXPECT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, &Error, FString()));
	EXPECT_TRUE(Error.Equals(TEXT("untouched")));
	ASSERT_EQ(Files.Num(), 1);
	EXPECT_TRUE(Files[0].Equals(ContentPath(TEXT("Z9VELTA/Locked.uasset"))));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9PakImport: Skipped 'Z9VELTA/Locked.uasset' (already exists or locked)"))) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Extracted 0 new files, 1 already existed")));
}

TEST_F(FZ9ImportTest, ExistingFilesAreOverwrittenAndCorruptEntriesLeaveThemIntact)
{
	const FString Target = ContentPath(TEXT("Z9VELTA/Table.txt"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("old"), *Target));
	const FString Package = WritePackage({FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Table.txt"), TEXT("new"))}, false);
	// Replacing an existing file still counts as a new file in the summary.
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, nullptr, nullptr, FString()));
	EXPECT_TRUE(ReadText(Target).Equals(TEXT("new")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Extracted 1 new files, 0 already existed")));

	// Flip a byte of a stored entry's data: the CRC check fails and the old file stays as it was.
	FZ9PackageEntry Stored = FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Table.txt"), TEXT("corrupted-payload"));
	Stored.bStored = true;
	TArray<uint8> Zip;
	ASSERT_TRUE(Z9PackageWriter::WriteZip({Stored}, Zip));
	const std::string Needle = "corrupted-payload";
	// The first match is the stored data, because the entry name does not contain this text; its
	// first byte becomes X, so the CRC-32 no longer fits.
	const auto It = std::search(Zip.begin(), Zip.end(), Needle.begin(), Needle.end());
	ASSERT_NE(It, Zip.end());
	*It = 'X';
	// It is saved unscrambled under a .zip name, and the import processes it all the same.
	const FString CorruptPath = Project.GetDir() / TEXT("Corrupt.zip");
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Zip, *CorruptPath));
	Log.Clear();
	EXPECT_TRUE(FZ9PakImport::ExtractZ9PakToContent(CorruptPath, nullptr, nullptr, FString()));
	EXPECT_TRUE(ReadText(Target).Equals(TEXT("new")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Extracted 0 new files, 1 already existed"))) << Log.ToString();
	TArray<FString> Leftovers;
	// Only Table.txt may remain in the folder.
	IFileManager::Get().FindFiles(Leftovers, *(ContentPath(TEXT("Z9VELTA")) / TEXT("*")), true, false);
	EXPECT_EQ(Leftovers.Num(), 1) << "no temporary files stay behind";
}

TEST_F(FZ9ImportTest, CallerListIsAppendedAndManyEntriesAreHandled)
{
	TArray<FZ9PackageEntry> Entries;
	for (int32 Index = 0; Index < 3000; ++Index)
	{
		Entries.Add(FZ9PackageEntry::File(FString::Printf(TEXT("Game/Many/%04d.txt"), Index), FString::FromInt(Index)));
	}
	const FString Package = WritePackage(Entries, true);
	TArray<FString> Files{TEXT("/earlier/path.txt")};
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, nullptr, FString()));
	// The caller's entry stays first and the 3000 paths follow in entry order, so index 3000 holds
	// entry 2999.
	ASSERT_EQ(Files.Num(), 3001);
	EXPECT_TRUE(Files[0].Equals(TEXT("/earlier/path.txt")));
	EXPECT_TRUE(Files[3000].Equals(ContentPath(TEXT("Many/2999.txt"))));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Extracted 3000 new files, 0 already existed")));
}

namespace
{
	/** Names of the files (not folders) directly inside Folder. */
	TArray<FString> FilesIn(const FString& Folder)
	{
		TArray<FString> Found;
		// FindFiles returns bare names of files only; sorting makes the result independent of
		// listing order.
		IFileManager::Get().FindFiles(Found, *(Folder / TEXT("*")), true, false);
		Found.Sort();
		return Found;
	}

	/** Sets the process's umask for one scope. */
	struct FScopedUmask
	{
		// umask returns the mask it replaces; the destructor puts that mask back so later code
		// runs with the original one.
		explicit FScopedUmask(mode_t Mask) : Previous(::umask(Mask)) {}
		~FScopedUmask() { ::umask(Previous); }
		mode_t Previous;
	};
}

TEST_F(FZ9ImportTest, WrittenFilesTakeTheProcessUmaskLikeAnyNewFile)
{
	// The expected mode is 0666 without the mask bits: 022 gives 0644, 027 gives 0640 and 002
	// gives 0664.
	for (const mode_t Mask : {mode_t(022), mode_t(027), mode_t(002)})
	{
		FScopedUmask Umask(Mask);
		const FString Package = WritePackage({FZ9PackageEntry::File(TEXT("Game/Z9VELTA/New.txt"), TEXT("new")), FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Existing.txt"), TEXT("new"))}, true);
		// New.txt is removed so that each round creates it afresh.
		IFileManager::Get().Delete(*ContentPath(TEXT("Z9VELTA/New.txt")));
		// Existing.txt is in place before the import, so its check covers a replaced file as well
		// as a new one.
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("old"), *ContentPath(TEXT("Z9VELTA/Existing.txt"))));
		ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, nullptr, nullptr, FString()));
		for (const TCHAR* Name : {TEXT("Z9VELTA/New.txt"), TEXT("Z9VELTA/Existing.txt")})
		{
			struct stat Info;
			ASSERT_EQ(::stat(TCHAR_TO_UTF8(*ContentPath(Name)), &Info), 0);
			EXPECT_EQ(Info.st_mode & 0777, 0666 & ~Mask) << FString(Name) << " with umask " << Mask;
			EXPECT_TRUE(ReadText(ContentPath(Name)).Equals(TEXT("new")));
		}
	}
}

TEST_F(FZ9ImportTest, ReadOnlyDestinationIsRefusedAsAnOverwriteWouldBe)
{
	const FString Target = ContentPath(TEXT("Z9VELTA/Locked.txt"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("kept"), *Target));
	// The read-only flag must make the import refuse the file, just as a failed overwrite would.
	ASSERT_TRUE(FPlatformFileManager::Get().GetPlatformFile().SetReadOnly(*Target, true));
	const FString Package = WritePackage({FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Locked.txt"), TEXT("replaced")), FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Free.txt"), TEXT("written"))}, true);
	TArray<FString> Files;
	EXPECT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, nullptr, FString()));
	// Both destinations are listed, the refused one included.
	EXPECT_EQ(Files.Num(), 2);
	EXPECT_TRUE(ReadText(Target).Equals(TEXT("kept")));
	EXPECT_TRUE(ReadText(ContentPath(TEXT("Z9VELTA/Free.txt"))).Equals(TEXT("written")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9PakImport: Skipped 'Z9VELTA/Locked.txt' (already exists or locked)"))) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Extracted 1 new files, 1 already existed")));
	EXPECT_EQ(FilesIn(ContentPath(TEXT("Z9VELTA"))), (TArray<FString>{TEXT("Free.txt"), TEXT("Locked.txt")})) << "no temporary file stays behind";
	// The flag is cleared again after the checks.
	FPlatformFileManager::Get().GetPlatformFile().SetReadOnly(*Target, false);
}

TEST_F(FZ9ImportTest, NamesAtTheFileNameLengthLimitAreWritten)
{
	// 255 bytes is the longest file name; the temporary file beside it has a short name of its own.
	const FString Longest = FString::ChrN(251, TEXT('a')) + TEXT(".txt");
	// 85 three-byte characters: 255 bytes of UTF-8.
	const FString LongestUtf8 = FString::ChrN(85, TEXT('\u6905'));
	for (const FString& Name : {Longest, LongestUtf8})
	{
		// Written new, then overwritten.
		for (const TCHAR* Text : {TEXT("long"), TEXT("longer")})
		{
			// The second round overwrites the first, and the summary still counts it as one new
			// file.
			const FString Package = WritePackage({FZ9PackageEntry::File(TEXT("Game/Z9VELTA/") + Name, Text)}, true);
			ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, nullptr, nullptr, FString()));
			EXPECT_TRUE(ReadText(ContentPath(TEXT("Z9VELTA")) / Name).Equals(Text)) << Name.Len();
			EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Extracted 1 new files, 0 already existed"))) << Log.ToString();
			Log.Clear();
		}
	}
	// Two files and nothing else: no temporary file from either round remains.
	EXPECT_EQ(FilesIn(ContentPath(TEXT("Z9VELTA"))).Num(), 2);
}

TEST_F(FZ9ImportTest, StaleTemporaryFilesAreRemovedAtTheNextImportIntoTheirFolder)
{
	// What an extraction that was killed half-way leaves behind, beside files that only look similar.
	const FString Stale = TEXT(".z9import-0123456789abcdef0123456789ABCDEF.tmp");
	// The stale name is .z9import-, then 32 hex digits in mixed case, then .tmp; the look-alikes
	// miss that pattern through non-hex letters, too few digits or another prefix.
	const TCHAR* const NotOurs[] = {TEXT(".z9import-notahexnumber0000000000000000.tmp"), TEXT(".z9import-0123.tmp"), TEXT("Notes.tmp")};
	for (const TCHAR* Folder : {TEXT("Z9VELTA/Chairs"), TEXT("Z9VELTA/Tables")})
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("partial"), *(ContentPath(Folder) / Stale)));
		for (const TCHAR* Name : NotOurs)
		{
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("user file"), *(ContentPath(Folder) / Name)));
		}
	}

	const FString Package = WritePackage({FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Chairs/Chair.txt"), TEXT("chair"))}, true);
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, nullptr, nullptr, FString()));
	// Only the stale file in Chairs, where the import wrote, is gone; the look-alikes stay.
	EXPECT_EQ(FilesIn(ContentPath(TEXT("Z9VELTA/Chairs"))), (TArray<FString>{TEXT(".z9import-0123.tmp"), TEXT(".z9import-notahexnumber0000000000000000.tmp"), TEXT("Chair.txt"), TEXT("Notes.tmp")}));
	// A folder the import did not write into keeps what it has until an import writes there.
	EXPECT_TRUE(FPaths::FileExists(ContentPath(TEXT("Z9VELTA/Tables")) / Stale));
}

TEST(Z9PackageFormatTest, ScramblingIsItsOwnInverseAndFollowsTheKeyPeriod)
{
	// Index * 7 truncated to a byte repeats every 256 bytes, while the key repeats every 143.
	TArray<uint8> Data;
	for (int32 Index = 0; Index < 5000; ++Index)
	{
		Data.Add(static_cast<uint8>(Index * 7));
	}
	TArray<uint8> Scrambled = Data;
	Z9PackageFormat::Scramble(Scrambled.GetData(), Scrambled.Num());
	EXPECT_NE(Scrambled, Data);
	for (int32 Index = 0; Index < Data.Num(); ++Index)
	{
		// Byte i is XOR-ed with key byte i % 143, so byte 150 uses key byte 7.
		ASSERT_EQ(Scrambled[Index], Data[Index] ^ Z9PackageFormat::PackageKey[Index % 143]) << Index;
	}
	// Scrambling in pieces with the right offsets equals scrambling in one go, wherever the pieces split.
	for (const int32 Split : {0, 1, 142, 143, 500, 1144, 1145, 3000, 5000})
	{
		TArray<uint8> Pieces = Data;
		Z9PackageFormat::Scramble(Pieces.GetData(), Split, 0);
		Z9PackageFormat::Scramble(Pieces.GetData() + Split, Data.Num() - Split, Split);
		EXPECT_EQ(Pieces, Scrambled) << "split at " << Split;
	}
	// XOR applied twice cancels out, so scrambling again restores the data.
	Z9PackageFormat::Scramble(Scrambled.GetData(), Scrambled.Num());
	EXPECT_EQ(Scrambled, Data);
}
