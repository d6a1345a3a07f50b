#include "Z9ChildProcess.h"
#include "Z9CoreTestFixture.h"

#include <csignal>

// The editor that the run command starts: the core subsystem comes up with the plug-in, keeps its library in the
// user's shared data folder, and an unreachable web service only costs the session check's warning.
TEST(RunCommandTest, TheHeadlessEditorStartsTheCoreSubsystemOffline)
{
	FZ9TestProject Project(true);
	FZ9ChildProcess Editor;
	ASSERT_TRUE(Editor.Start(FString(TEXT(Z9_BINARIES_DIR)) / TEXT("HeadlessEditor"), {Project.GetProjectFile()}));
	ASSERT_TRUE(Editor.WaitForOutput(TEXT("Z9VELTA: Could not verify login - check internet connection"), 60.0)) << Editor.GetOutput();
	ASSERT_TRUE(Editor.Signal(SIGINT));
	int ExitCode = -1;
	ASSERT_TRUE(Editor.WaitForExit(30.0, ExitCode)) << Editor.GetOutput();
	EXPECT_EQ(ExitCode, 0);

	const FString Output = Editor.GetOutput();
	const FString SharedFolder = FZ9TestProject::SharedDataFolderOf(Project.GetUserHomeDir());
	const FString Expected[] = {
		TEXT("LogZ9VELTA: Z9VELTA: Plugin initialized"),
		TEXT("LogZ9VELTA: Warning: Z9 Caching Path is ") + SharedFolder,
		TEXT("LogZ9VELTA: Warning: Z9Library couldn't be loaded. Creating a new one!"),
		TEXT("LogZ9VELTA: Warning: Z9velta Subsystem Initialized!"),
		TEXT("LogZ9VELTA: Warning: Z9VELTA: Could not verify login - check internet connection"),
	};
	for (const FString& Line : Expected)
	{
		EXPECT_TRUE(Output.Contains(Line, ESearchCase::CaseSensitive)) << Line << "\n" << Output;
	}
	EXPECT_FALSE(Output.Contains(TEXT("Error:"), ESearchCase::CaseSensitive)) << Output;
	EXPECT_TRUE(IFileManager::Get().FileExists(*(SharedFolder / TEXT("Z9Library.bin"))));
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*(SharedFolder / TEXT("cache"))));
}
