#include "CoreMinimal.h"
#include "Async/Async.h"
#include "CoreGlobals.h"
#include "Containers/Ticker.h"
#include "HAL/PlatformTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Z9PackageBuilder.h"
#include "Z9ChildProcess.h"
#include "Z9TestProject.h"

#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace
{
	FString EditorProgram()
	{
		return FString(Z9_BINARIES_DIR) / TEXT("HeadlessEditor");
	}
}

TEST(HeadlessEditorTest, HelpAndBadArguments)
{
	FString Output;
	EXPECT_EQ(FZ9ChildProcess::Run(EditorProgram(), {TEXT("--help")}, Output), 0);
	EXPECT_TRUE(Output.Contains(TEXT("Usage: HeadlessEditor"))) << Output;
	// Every command the editor reads on standard input is listed, each at the start of a line.
	for (const TCHAR* Command : {TEXT("\n  undo "), TEXT("\n  redo "), TEXT("\n  savemap <map> "), TEXT("\n  quit, exit ")})
	{
		EXPECT_TRUE(Output.Contains(Command, ESearchCase::CaseSensitive)) << FString(Command).TrimStartAndEnd() << "\n" << Output;
	}

	EXPECT_EQ(FZ9ChildProcess::Run(EditorProgram(), {}, Output), 2);
	EXPECT_TRUE(Output.Contains(TEXT("Usage: HeadlessEditor"))) << Output;

	EXPECT_EQ(FZ9ChildProcess::Run(EditorProgram(), {TEXT("/nonexistent/project/folder")}, Output), 1);
	EXPECT_TRUE(Output.Contains(TEXT("No .uproject file found at '/nonexistent/project/folder'"))) << Output;
}

struct FSignalCase
{
	int Signal;
	const char* Name;
};

class HeadlessEditorSignalTest : public ::testing::TestWithParam<FSignalCase>
{
};

TEST_P(HeadlessEditorSignalTest, RunsThePluginUntilSignalledThenShutsDownCleanly)
{
	FZ9TestProject Project(true);
	FZ9ChildProcess Editor;
	ASSERT_TRUE(Editor.Start(EditorProgram(), {Project.GetProjectFile()}));
	ASSERT_TRUE(Editor.WaitForOutput(TEXT("Headless editor running."), 30.0)) << Editor.GetOutput();
	ASSERT_TRUE(Editor.Signal(GetParam().Signal));
	int ExitCode = -1;
	ASSERT_TRUE(Editor.WaitForExit(30.0, ExitCode)) << Editor.GetOutput();
	EXPECT_EQ(ExitCode, 0) << Editor.GetOutput();
	const FString Output = Editor.GetOutput();
	EXPECT_TRUE(Output.Contains(TEXT("LogInit: Display: Plug-in Z9VELTA 1.0.0"))) << Output;
	EXPECT_TRUE(Output.Contains(TEXT("LogInit: Display: Engine is initialized."))) << Output;
	EXPECT_TRUE(Output.Contains(TEXT("LogInit: Display: Shutting down."))) << Output;
	EXPECT_FALSE(Output.Contains(TEXT("Error:"))) << Output;
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessEditorSignalTest,
	::testing::Values(FSignalCase{SIGINT, "SIGINT"}, FSignalCase{SIGTERM, "SIGTERM"}),
	[](const ::testing::TestParamInfo<FSignalCase>& Info) { return std::string(Info.param.Name); });

TEST(HeadlessEditorTest, ImportsAPackageThroughTheImportConsoleCommand)
{
	FZ9TestProject Project(true);
	const FString Package = Project.GetDir() / TEXT("LoungeChair.z9pak");
	FString Description;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Description, *(FZ9TestProject::GetSourceDir() / TEXT("Demo/Packages/LoungeChair.json"))));
	FString Error;
	ASSERT_TRUE(Z9PackageBuilder::BuildPackageInChildProcess(Description, Package, true, &Error)) << Error;

	FString Output;
	EXPECT_EQ(FZ9ChildProcess::Run(EditorProgram(), {Project.GetProjectFile(), TEXT("-OpenFileDialogAnswer=") + Package, TEXT("-ExecCmds=Z9VELTA.ImportPak"), TEXT("-ExitAfter=0.2")}, Output), 0) << Output;
	EXPECT_TRUE(Output.Contains(TEXT("LogTemp: Display: Z9PakImport: Extracted 4 new files, 0 already existed"))) << Output;
	EXPECT_TRUE(Output.Contains(TEXT("LogSlate: Display: Notification: \"Imported 4 files into Content/\" (Success)"))) << Output;
	EXPECT_TRUE(FPaths::FileExists(Project.GetContentDir() / TEXT("Z9VELTA/LoungeChair/SM_LoungeChair.uasset")));

	EXPECT_EQ(FZ9ChildProcess::Run(EditorProgram(), {Project.GetProjectFile(), TEXT("-OpenFileDialogAnswer=") + Project.GetDir() / TEXT("Missing.z9pak"), TEXT("-ExecCmds=Z9VELTA.ImportPak"), TEXT("-ExitAfter=0.2")}, Output), 0) << Output;
	EXPECT_TRUE(Output.Contains(TEXT("LogSlate: Display: Notification: \"Import failed: Cannot open or too small .z9pak\" (Fail)"))) << Output;
}

TEST(HeadlessEditorTest, UnknownConsoleCommandStopsTheEditorWithAnError)
{
	FZ9TestProject Project(true);
	FString Output;
	EXPECT_EQ(FZ9ChildProcess::Run(EditorProgram(), {Project.GetProjectFile(), TEXT("-ExecCmds=Z9VELTA.NoSuchCommand"), TEXT("-ExitAfter=5")}, Output), 1) << Output;
	EXPECT_TRUE(Output.Contains(TEXT("Error: Command not recognized: Z9VELTA.NoSuchCommand"))) << Output;
}

TEST(EngineLoopTest, ATaskPostedToTheGameThreadRunsWithoutWaitingForTheNextFrame)
{
	FZ9TestProject Project;
	FString Error;
	ASSERT_TRUE(Project.StartEngine(&Error)) << TCHAR_TO_UTF8(*Error);
	FEngineLoop& Loop = Project.GetEngineLoop();
	Loop.MaxFrameSeconds = 30.0;
	Loop.Tick();
	const uint64 Frame = GFrameCounter;
	std::atomic<bool> bRan{false};
	bool bOnGameThread = false;
	std::thread Poster([&]()
	{
		AsyncTask(ENamedThreads::GameThread, [&]()
		{
			bOnGameThread = IsInGameThread();
			bRan = true;
		});
	});
	// Returns once the task has run, long before the next frame is due.
	while (!bRan && !Loop.IsFrameDue())
	{
		Loop.WaitForWork();
	}
	Poster.join();
	EXPECT_TRUE(bRan);
	EXPECT_TRUE(bOnGameThread);
	EXPECT_FALSE(Loop.IsFrameDue());
	EXPECT_EQ(GFrameCounter, Frame);
	Project.StopEngine();
}

TEST(EngineLoopTest, TickersKeepTheirFramesWhileTasksKeepArriving)
{
	FZ9TestProject Project;
	FString Error;
	ASSERT_TRUE(Project.StartEngine(&Error)) << TCHAR_TO_UTF8(*Error);
	FEngineLoop& Loop = Project.GetEngineLoop();
	Loop.MaxFrameSeconds = 0.01;
	int32 Ticks = 0;
	const FTSTicker::FDelegateHandle Ticker = FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateLambda([&Ticks](float) { ++Ticks; return true; }));
	// Tasks arrive without pause from another thread.
	std::atomic<bool> bStop{false};
	std::atomic<int32> TasksRun{0};
	std::thread Producer([&]()
	{
		while (!bStop)
		{
			if (FGameThreadTaskQueue::Get().NumPending() < 10)
			{
				AsyncTask(ENamedThreads::GameThread, [&TasksRun]() { ++TasksRun; });
			}
			std::this_thread::yield();
		}
	});
	EXPECT_TRUE(Project.PumpUntil([&Ticks]() { return Ticks >= 5; }, 20.0));
	bStop = true;
	Producer.join();
	EXPECT_GT(TasksRun.load(), 0);
	FTSTicker::RemoveTicker(Ticker);
	Project.StopEngine();
}
