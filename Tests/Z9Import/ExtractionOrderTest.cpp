// Entries are written in parallel; the outcome must be what writing them one after another, in entry order, gives:
// the same files, the same counts, the same log lines in the same order and the same destination list.
#include "Z9ImportTestFixture.h"
#include "Z9PakImport.h"

#include <algorithm>
#include <string>

namespace
{
	/** What writing one entry in entry order leads to. */
	enum class EOutcome
	{
		Written,
		/** The write fails: logged, counted as skipped, listed. */
		Failed,
		/** Outside Content: counted as skipped, neither logged nor listed. */
		Refused,
		/** A folder entry or the root manifest: nothing at all. */
		PassedOver,
	};

	struct FEntryCase
	{
		FZ9PackageEntry Entry;
		EOutcome Outcome;
		/** Path below Content (also the name in the log line); empty for refused and passed-over entries. */
		FString Relative;
		/** Stored entry whose data gets its first byte changed after the archive is built: its CRC-32 check fails. */
		FString CorruptText;
	};

	struct FArchiveCase
	{
		const char* Name;
		TArray<FEntryCase> Entries;
		/** Folders made inside Content before the import, where entries' files should go. */
		TArray<FString> BlockingFolders;
		/** Files below Content and the text each holds after the import. */
		TArray<TPair<FString, FString>> ExpectedFiles;
	};

	FEntryCase Good(const FString& Name, const FString& Relative, const FString& Text)
	{
		return {FZ9PackageEntry::File(Name, Text), EOutcome::Written, Relative};
	}

	FEntryCase Corrupt(const FString& Name, const FString& Relative, const FString& Text)
	{
		FEntryCase Case{FZ9PackageEntry::File(Name, Text), EOutcome::Failed, Relative, Text};
		Case.Entry.bStored = true;
		return Case;
	}

	/** Many good entries with bad ones of every kind in between. */
	FArchiveCase MixedArchive()
	{
		FArchiveCase Archive{"mixed good and bad entries"};
		Archive.Entries.Add({FZ9PackageEntry::Directory(TEXT("Game/")), EOutcome::PassedOver});
		for (int32 Index = 0; Index < 400; ++Index)
		{
			const FString File = FString::Printf(TEXT("Mixed/Sub%d/File%03d.txt"), Index % 4, Index);
			const FString Text = FString::Printf(TEXT("text of entry %03d "), Index) + FString::ChrN(Index * 37 % 3000, TEXT('x'));
			if (Index % 7 == 3)
			{
				Archive.Entries.Add({FZ9PackageEntry::File(FString::Printf(TEXT("Game/../../Outside%03d.txt"), Index), Text), EOutcome::Refused});
			}
			else if (Index % 11 == 5)
			{
				Archive.Entries.Add(Corrupt(TEXT("Game/") + File, File, FString::Printf(TEXT("corrupt-payload-%03d"), Index)));
			}
			else if (Index % 13 == 0)
			{
				Archive.Entries.Add({FZ9PackageEntry::File(TEXT("Game/") + File, Text), EOutcome::Failed, File});
				Archive.BlockingFolders.Add(File);
			}
			else if (Index == 2)
			{
				Archive.Entries.Add({FZ9PackageEntry::File(TEXT("MANIFEST.json"), Text), EOutcome::PassedOver});
			}
			else if (Index % 17 == 2)
			{
				Archive.Entries.Add({FZ9PackageEntry::Directory(FString::Printf(TEXT("Game/Mixed/Folder%03d/"), Index)), EOutcome::PassedOver});
			}
			else
			{
				Archive.Entries.Add(Good(Index % 2 ? TEXT("Game/") + File : File, File, Text));
				Archive.ExpectedFiles.Emplace(File, Text);
			}
		}
		Archive.Entries.Add({FZ9PackageEntry::File(TEXT("/tmp/z9-absolute.txt"), TEXT("no")), EOutcome::Refused});
		return Archive;
	}

	/** Entries whose outcome depends on the order of writing: the same destination, or a file where a folder goes. */
	FArchiveCase ClashingArchive()
	{
		FArchiveCase Archive{"entries that clash"};
		TArray<FEntryCase>& E = Archive.Entries;
		E.Add(Good(TEXT("Game/Clash/Same.txt"), TEXT("Clash/Same.txt"), TEXT("first")));
		for (int32 Index = 0; Index < 60; ++Index)
		{
			const FString File = FString::Printf(TEXT("Clash/Other%02d.txt"), Index);
			E.Add(Good(TEXT("Game/") + File, File, FString::ChrN(2000 + Index, TEXT('o'))));
			Archive.ExpectedFiles.Emplace(File, FString::ChrN(2000 + Index, TEXT('o')));
		}
		// Each later entry overwrites the earlier file: all are written, the last one's text stays.
		E.Add(Good(TEXT("Clash/Same.txt"), TEXT("Clash/Same.txt"), TEXT("second")));
		E.Add(Corrupt(TEXT("game\\Clash\\Same.txt"), TEXT("Clash/Same.txt"), TEXT("corrupt-payload-same")));
		E.Add(Good(TEXT("GAME/Clash/./Same.txt"), TEXT("Clash/Same.txt"), TEXT("third")));
		Archive.ExpectedFiles.Emplace(TEXT("Clash/Same.txt"), TEXT("third"));
		// A file first: the later entries below it have no folder to go into.
		E.Add(Good(TEXT("Game/Clash/Node"), TEXT("Clash/Node"), FString::ChrN(50000, TEXT('n'))));
		Archive.ExpectedFiles.Emplace(TEXT("Clash/Node"), FString::ChrN(50000, TEXT('n')));
		for (int32 Index = 0; Index < 20; ++Index)
		{
			const FString File = FString::Printf(TEXT("Clash/Node/Child%02d.txt"), Index);
			E.Add({FZ9PackageEntry::File(TEXT("Game/") + File, TEXT("child")), EOutcome::Failed, File});
		}
		// Files first: the folder they made stops the later file of that name.
		for (int32 Index = 0; Index < 20; ++Index)
		{
			const FString File = FString::Printf(TEXT("Clash/Tree/Leaf%02d.txt"), Index);
			E.Add(Good(TEXT("Game/") + File, File, TEXT("leaf")));
			Archive.ExpectedFiles.Emplace(File, TEXT("leaf"));
		}
		E.Add({FZ9PackageEntry::File(TEXT("Game/Clash/Tree"), FString::ChrN(50000, TEXT('t'))), EOutcome::Failed, TEXT("Clash/Tree")});
		// Names that differ in letter case only are different files here.
		E.Add(Good(TEXT("Game/Clash/Case.txt"), TEXT("Clash/Case.txt"), TEXT("upper")));
		E.Add(Good(TEXT("Game/Clash/case.txt"), TEXT("Clash/case.txt"), TEXT("lower")));
		Archive.ExpectedFiles.Emplace(TEXT("Clash/Case.txt"), TEXT("upper"));
		Archive.ExpectedFiles.Emplace(TEXT("Clash/case.txt"), TEXT("lower"));
		return Archive;
	}

	FString Line(ELogVerbosity::Type Verbosity, const FString& Message)
	{
		return FString::Printf(TEXT("%s: %s"), ToString(Verbosity), *Message);
	}
}

TEST_F(FZ9ImportTest, ParallelExtractionGivesTheResultsAndLogsOfEntryOrder)
{
	for (const FArchiveCase& Archive : {MixedArchive(), ClashingArchive()})
	{
		for (const bool bScrambled : {false, true})
		{
			IFileManager::Get().DeleteDirectory(*Project.GetContentDir(), false, true);
			for (const FString& Folder : Archive.BlockingFolders)
			{
				ASSERT_TRUE(IFileManager::Get().MakeDirectory(*ContentPath(*Folder), true));
			}

			TArray<FZ9PackageEntry> Entries;
			for (const FEntryCase& Case : Archive.Entries)
			{
				Entries.Add(Case.Entry);
			}
			TArray<uint8> Zip;
			ASSERT_TRUE(Z9PackageWriter::WriteZip(Entries, Zip));
			for (const FEntryCase& Case : Archive.Entries)
			{
				if (!Case.CorruptText.IsEmpty())
				{
					const std::string Needle = TCHAR_TO_UTF8(*Case.CorruptText);
					const auto It = std::search(Zip.begin(), Zip.end(), Needle.begin(), Needle.end());
					ASSERT_NE(It, Zip.end());
					*It = 'X';
				}
			}
			const FString Path = Project.GetDir() / TEXT("Order.z9pak");
			ASSERT_TRUE(FFileHelper::SaveArrayToFile(bScrambled ? Z9PackageWriter::ScrambleToPak(Zip) : Zip, *Path));

			// What writing the entries one after another gives.
			TArray<FString> ExpectedLog;
			TArray<FString> ExpectedList{TEXT("/kept/by/the/caller.txt")};
			int32 Extracted = 0;
			int32 Skipped = 0;
			for (const FEntryCase& Case : Archive.Entries)
			{
				switch (Case.Outcome)
				{
				case EOutcome::Written:
					++Extracted;
					ExpectedList.Add(ContentPath(*Case.Relative));
					break;
				case EOutcome::Failed:
					++Skipped;
					ExpectedLog.Add(Line(ELogVerbosity::Verbose, FString::Printf(TEXT("Z9PakImport: Skipped '%s' (already exists or locked)"), *Case.Relative)));
					ExpectedList.Add(ContentPath(*Case.Relative));
					break;
				case EOutcome::Refused:
					++Skipped;
					break;
				case EOutcome::PassedOver:
					break;
				}
			}
			ExpectedLog.Add(Line(ELogVerbosity::Display, FString::Printf(TEXT("Z9PakImport: Extracted %d new files, %d already existed"), Extracted, Skipped)));

			Log.Clear();
			TArray<FString> Files{TEXT("/kept/by/the/caller.txt")};
			FString Error(TEXT("untouched"));
			EXPECT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Path, &Files, &Error, FString())) << Archive.Name;
			EXPECT_TRUE(Error.Equals(TEXT("untouched"))) << Archive.Name;

			TArray<FString> ImportLog;
			for (const FLogCaptureEntry& Entry : Log.GetEntries())
			{
				if (Entry.Message.StartsWith(TEXT("Z9PakImport: "), ESearchCase::CaseSensitive))
				{
					ImportLog.Add(Line(Entry.Verbosity, Entry.Message));
				}
			}
			EXPECT_EQ(ImportLog, ExpectedLog) << Archive.Name << (bScrambled ? " (scrambled)" : " (plain zip)");
			EXPECT_EQ(Files, ExpectedList) << Archive.Name;

			TArray<FString> Found;
			IFileManager::Get().FindFilesRecursive(Found, *Project.GetContentDir(), TEXT("*"), true, false);
			TArray<FString> ExpectedFound;
			for (const TPair<FString, FString>& File : Archive.ExpectedFiles)
			{
				ExpectedFound.Add(ContentPath(*File.Key));
				EXPECT_TRUE(ReadText(ContentPath(*File.Key)).Equals(File.Value, ESearchCase::CaseSensitive)) << File.Key;
			}
			ExpectedFound.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::CaseSensitive) < 0; });
			Found.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::CaseSensitive) < 0; });
			// Nothing else: no temporary file, nothing of a failed entry, nothing outside the expected paths.
			EXPECT_EQ(Found, ExpectedFound) << Archive.Name;
		}
	}
	EXPECT_FALSE(FPaths::FileExists(TEXT("/tmp/z9-absolute.txt")));
}
