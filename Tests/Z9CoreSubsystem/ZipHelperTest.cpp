/*
 * Runs UZipHelper::Extract and MountDownload against a shell script placed at the fixed path the
 * helper runs, 7za.exe under the project's plug-in folder. The script either forwards to the
 * system 7-Zip at /usr/bin/7zz or records its arguments or a marker file, so tests can check both
 * real extraction and exactly what the helper passes. Extract reports through a bool callback. For
 * a missing program or a refused path the callback runs before Extract returns; otherwise it runs
 * later, and a game-thread task then releases the process. ExtractAndWait pumps until both have
 * happened.
 */
#include "Async/GameThreadTaskQueue.h"
#include "HAL/FileManager.h"
#include "Logging/LogCapture.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Z9ChildProcess.h"
#include "Z9TestProject.h"
#include "ZipHelper.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <sys/stat.h>

namespace
{
	// The system 7-Zip, used to build test archives and as the target of the forwarding script.
	const TCHAR* const SevenZip = TEXT("/usr/bin/7zz");

	class ZipHelperTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Project.MakeCurrent();
			ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Z9Core")), nullptr);
		}

		FString ProgramPath() const
		{
			return Project.GetDir() / TEXT("Plugins/Z9VELTA/ThirdParty/7z/7za.exe");
		}

		/** Places an executable script as "7za.exe" at the helper's fixed place. */
		void PlaceProgram(const FString& Script)
		{
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Script, *ProgramPath()));
			// A freshly written file is not executable; mode 0755 lets the helper run the script.
			ASSERT_EQ(chmod(TCHAR_TO_UTF8(*ProgramPath()), 0755), 0);
		}

		// exec replaces the shell, so the exit code and output are 7-Zip's own, and "$@" passes
		// every argument unchanged.
		void PlaceSevenZip() { PlaceProgram(FString::Printf(TEXT("#!/bin/sh\nexec %s \"$@\"\n"), SevenZip)); }

		/** Builds a zip archive of the given files (relative to Source) with 7-Zip itself. */
		void MakeArchive(const FString& Archive, const FString& Source, const TArray<FString>& Files)
		{
			// 7-Zip's "a" command with -tzip adds the listed files to a zip archive.
			TArray<FString> Arguments = {TEXT("a"), TEXT("-tzip"), Archive};
			for (const FString& File : Files)
			{
				Arguments.Add(Source / File);
			}
			FString Output;
			// A nonzero exit fails the assertion and shows 7-Zip's output.
			ASSERT_EQ(FZ9ChildProcess::Run(SevenZip, Arguments, Output), 0) << Output;
		}

		/** Runs Extract and pumps the game thread until its callback ran and the process was released. */
		bool ExtractAndWait(const FString& Archive, const FString& OutDir, bool& bOutResult)
		{
			// Atomic, so reading these in the pump predicate is well defined if the callback runs
			// on another thread.
			std::atomic<int> Calls{0};
			std::atomic<bool> bResult{false};
			UZipHelper::Extract(Archive, OutDir, TDelegate<void(bool)>::CreateLambda([&](bool bSuccess)
			{
				bResult = bSuccess;
				++Calls;
			}));
			// The process object is released by a game-thread task posted before the callback runs.
			const bool bDone = Project.PumpUntil([&]() { return Calls.load() > 0 && FGameThreadTaskQueue::Get().NumPending() == 0; }, 30.0);
			// Copied out even on a timeout, when it is still false.
			bOutResult = bResult;
			// The callback must not run twice.
			EXPECT_LE(Calls.load(), 1);
			return bDone;
		}

		FZ9TestProject Project;
		FLogCapture Log;
	};
}

TEST_F(ZipHelperTest, MissingProgramLogsBothErrorsAndFailsBeforeReturning)
{
	int32 Calls = 0;
	bool bResult = true;
	UZipHelper::Extract(Project.GetDir() / TEXT("a.zip"), Project.GetDir() / TEXT("out"), TDelegate<void(bool)>::CreateLambda([&](bool bSuccess)
	{
		bResult = bSuccess;
		++Calls;
	}));
	// With no program present, the callback has already run once, with false, before Extract
	// returned.
	EXPECT_EQ(Calls, 1);
	EXPECT_FALSE(bResult);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, TEXT("Cannot extract z9asset as 7zip binary could not be found!")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, TEXT("Failed to create 7zip process!")));
}

TEST_F(ZipHelperTest, PathWithADoubleQuoteIsRefusedWithoutStartingAnything)
{
	const FString Marker = Project.GetDir() / TEXT("started");
	// The script creates a marker file, so any start of the program would show.
	PlaceProgram(FString::Printf(TEXT("#!/bin/sh\ntouch '%s'\n"), *Marker));
	const FString Cases[][2] = {
		{Project.GetDir() / TEXT("a\" -oevil \".zip"), Project.GetDir() / TEXT("out")},
		{Project.GetDir() / TEXT("a.zip"), Project.GetDir() / TEXT("out\" x")},
	};
	for (const auto& Case : Cases)
	{
		int32 Calls = 0;
		bool bResult = true;
		UZipHelper::Extract(Case[0], Case[1], TDelegate<void(bool)>::CreateLambda([&](bool bSuccess) { bResult = bSuccess; ++Calls; }));
		// Refused synchronously, whether the quote is in the archive path or in the output folder.
		EXPECT_EQ(Calls, 1);
		EXPECT_FALSE(bResult);
	}
	// Neither case started the program, and a refusal logs no Error.
	EXPECT_FALSE(IFileManager::Get().FileExists(*Marker));
	EXPECT_EQ(Log.Count(ELogVerbosity::Error), 0) << Log.ToString();
}

TEST_F(ZipHelperTest, PassesPathsWithSpacesAsSingleArgumentsAndLogsEveryOutputLine)
{
	// A stand-in program that prints each argument on its own line, then fails with exit code 3.
	PlaceProgram(TEXT("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\nexit 3\n"));
	bool bResult = true;
	// The space and "$(id)" must reach the program literally; a shell would split or expand them.
	const FString Archive = Project.GetDir() / TEXT("my archives/chair $(id).zip");
	const FString OutDir = Project.GetDir() / TEXT("out dir");
	ASSERT_TRUE(ExtractAndWait(Archive, OutDir, bResult));
	// The script's exit code 3 turns into a false result.
	EXPECT_FALSE(bResult);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, FString::Printf(TEXT("Extracting archive \"%s\""), *Archive))) << Log.ToString();
	// The helper's arguments, in order: the x command, the archive, -o joined to the output
	// folder, -r and -y. Each must arrive as a single argument.
	const FString ExpectedLines[] = {TEXT("x"), Archive, TEXT("-o") + OutDir, TEXT("-r"), TEXT("-y")};
	for (const FString& Line : ExpectedLines)
	{
		EXPECT_EQ(Log.Count(ELogVerbosity::Log, TEXT("Extractor output: ") + Line), 1) << Line;
	}
	// Exactly five output lines, so no argument was split in two.
	EXPECT_EQ(Log.CountSubstring(ELogVerbosity::Log, TEXT("Extractor output: ")), 5);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Extractor process stopped with exit code 3")));
}

TEST_F(ZipHelperTest, ExtractsWithSevenZipAndReplacesExistingFilesWithoutAPrompt)
{
	PlaceSevenZip();
	const FString Source = Project.GetDir() / TEXT("source files");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("new chair"), *(Source / TEXT("Chair.txt"))));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("new table"), *(Source / TEXT("Table.txt"))));
	const FString Archive = Project.GetDir() / TEXT("my archives/Lounge Set.zip");
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(Archive), true);
	MakeArchive(Archive, Source, {TEXT("Chair.txt"), TEXT("Table.txt")});

	const FString OutDir = Project.GetDir() / TEXT("extracted here");
	// An existing Chair.txt must be replaced without a prompt, which -y lets 7-Zip do.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("old chair"), *(OutDir / TEXT("Chair.txt"))));
	bool bResult = false;
	ASSERT_TRUE(ExtractAndWait(Archive, OutDir, bResult));
	EXPECT_TRUE(bResult) << Log.ToString();
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *(OutDir / TEXT("Chair.txt"))));
	EXPECT_EQ(Text, TEXT("new chair"));
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *(OutDir / TEXT("Table.txt"))));
	EXPECT_EQ(Text, TEXT("new table"));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, TEXT("Extractor process stopped with exit code 0")));
	EXPECT_GT(Log.CountSubstring(ELogVerbosity::Log, TEXT("Extractor output: ")), 0);
}

TEST_F(ZipHelperTest, BrokenArchiveFailsWithSevenZipsExitCode)
{
	PlaceSevenZip();
	const FString Archive = Project.GetDir() / TEXT("broken.zip");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("this is not a zip archive"), *Archive));
	bool bResult = true;
	ASSERT_TRUE(ExtractAndWait(Archive, Project.GetDir() / TEXT("out"), bResult));
	EXPECT_FALSE(bResult);
	// Any exit code other than 0 counts as a failure.
	EXPECT_FALSE(Log.Contains(ELogVerbosity::Log, TEXT("Extractor process stopped with exit code 0")));
	EXPECT_TRUE(Log.ContainsSubstring(ELogVerbosity::Log, TEXT("Extractor process stopped with exit code ")));
}

TEST_F(ZipHelperTest, MountDownloadExtractsIntoTheProjectContentFolder)
{
	PlaceSevenZip();
	const FString Source = Project.GetDir() / TEXT("src");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("mounted"), *(Source / TEXT("Mounted.txt"))));
	const FString Archive = Project.GetDir() / TEXT("mount.zip");
	MakeArchive(Archive, Source, {TEXT("Mounted.txt")});
	// MountDownload takes no callback, so the test waits for the stop message and an empty
	// game-thread queue instead.
	UZipHelper::MountDownload(Archive);
	// MountDownload extracts into the project's content folder.
	const FString Target = FPaths::ProjectContentDir() / TEXT("Mounted.txt");
	ASSERT_TRUE(Project.PumpUntil([&]()
	{
		return Log.ContainsSubstring(TEXT("Extractor process stopped with exit code")) && FGameThreadTaskQueue::Get().NumPending() == 0;
	}, 30.0));
	EXPECT_TRUE(IFileManager::Get().FileExists(*Target));
}
