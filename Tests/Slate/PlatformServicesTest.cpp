// Platform services as the headless editor offers them: file dialogs answered by a responder or the command line,
// modal windows answered by a responder, window closing, and the clipboard.
#include "CoreMinimal.h"
#include "DesktopPlatformModule.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformApplicationMisc.h"
#include "Logging/LogCapture.h"
#include "Misc/CommandLine.h"
#include "Modules/ModuleManager.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SWindow.h"

#include "SlateWidgetQuery.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	class DesktopPlatformTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			FModuleManager::LoadModuleChecked<FDesktopPlatformModule>(TEXT("DesktopPlatform"));
			FDesktopPlatformModule::SetDialogResponder(FFileDialogResponder());
		}
		virtual void TearDown() override { FDesktopPlatformModule::SetDialogResponder(FFileDialogResponder()); }
	};
}

TEST_F(DesktopPlatformTest, TheResponderSeesEachRequestAndAnswersIt)
{
	IDesktopPlatform* DesktopPlatform = FDesktopPlatformModule::Get();
	ASSERT_NE(DesktopPlatform, nullptr);
	EXPECT_EQ(FDesktopPlatformModule::TryGet(), DesktopPlatform);

	TArray<FFileDialogRequest> Requests;
	FDesktopPlatformModule::SetDialogResponder([&Requests](const FFileDialogRequest& Request, TArray<FString>& OutPaths) {
		Requests.Add(Request);
		OutPaths = {TEXT("/data/a.zip"), TEXT("/data/b.zip")};
		return true;
	});

	const int Handle = 0;
	TArray<FString> Opened;
	ASSERT_TRUE(DesktopPlatform->OpenFileDialog(&Handle, TEXT("Import packages"), TEXT("/data"), TEXT("a.zip"), TEXT("Packages (*.zip)|*.zip"),
		EFileDialogFlags::Multiple, Opened));
	TArray<FString> Saved;
	ASSERT_TRUE(DesktopPlatform->SaveFileDialog(nullptr, TEXT("Save schedule"), TEXT("/out"), TEXT("Schedule.csv"), TEXT("CSV (*.csv)|*.csv"),
		EFileDialogFlags::None, Saved));
	FString Folder;
	ASSERT_TRUE(DesktopPlatform->OpenDirectoryDialog(nullptr, TEXT("Pick a folder"), TEXT("/home"), Folder));

	// A multiple-selection dialog keeps every path; single ones keep the first.
	EXPECT_EQ(Opened, (TArray<FString>{TEXT("/data/a.zip"), TEXT("/data/b.zip")}));
	EXPECT_EQ(Saved, (TArray<FString>{TEXT("/data/a.zip")}));
	EXPECT_EQ(Folder, TEXT("/data/a.zip"));

	struct FExpected
	{
		EFileDialogKind Kind;
		const TCHAR* Title;
		const TCHAR* DefaultPath;
		const TCHAR* DefaultFile;
		const TCHAR* FileTypes;
		uint32 Flags;
		const void* Parent;
	};
	const FExpected Expected[] = {
		{EFileDialogKind::OpenFile, TEXT("Import packages"), TEXT("/data"), TEXT("a.zip"), TEXT("Packages (*.zip)|*.zip"), EFileDialogFlags::Multiple, &Handle},
		{EFileDialogKind::SaveFile, TEXT("Save schedule"), TEXT("/out"), TEXT("Schedule.csv"), TEXT("CSV (*.csv)|*.csv"), EFileDialogFlags::None, nullptr},
		{EFileDialogKind::OpenDirectory, TEXT("Pick a folder"), TEXT("/home"), TEXT(""), TEXT(""), EFileDialogFlags::None, nullptr},
	};
	ASSERT_EQ(Requests.Num(), static_cast<int32>(UE_ARRAY_COUNT(Expected)));
	for (int32 Index = 0; Index < Requests.Num(); ++Index)
	{
		SCOPED_TRACE(Index);
		EXPECT_EQ(Requests[Index].Kind, Expected[Index].Kind);
		EXPECT_EQ(Requests[Index].Title, FString(Expected[Index].Title));
		EXPECT_EQ(Requests[Index].DefaultPath, FString(Expected[Index].DefaultPath));
		EXPECT_EQ(Requests[Index].DefaultFile, FString(Expected[Index].DefaultFile));
		EXPECT_EQ(Requests[Index].FileTypes, FString(Expected[Index].FileTypes));
		EXPECT_EQ(Requests[Index].Flags, Expected[Index].Flags);
		EXPECT_EQ(Requests[Index].ParentWindowHandle, Expected[Index].Parent);
	}
}

TEST_F(DesktopPlatformTest, CancelledDialogsReturnFalseAndNoPaths)
{
	IDesktopPlatform* DesktopPlatform = FDesktopPlatformModule::Get();
	struct FCase
	{
		const char* Name;
		bool bInstallResponder;
		bool bResponderAccepts;
		bool bResponderGivesPaths;
	};
	const FCase Cases[] = {
		{"no responder", false, false, false},
		{"responder cancels", true, false, true},
		{"responder accepts without a path", true, true, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		if (Case.bInstallResponder)
		{
			FDesktopPlatformModule::SetDialogResponder([Case](const FFileDialogRequest&, TArray<FString>& OutPaths) {
				if (Case.bResponderGivesPaths)
				{
					OutPaths.Add(TEXT("/ignored"));
				}
				return Case.bResponderAccepts;
			});
		}
		else
		{
			FDesktopPlatformModule::SetDialogResponder(FFileDialogResponder());
		}
		FLogCapture Capture;
		TArray<FString> Paths = {TEXT("stale")};
		EXPECT_FALSE(DesktopPlatform->OpenFileDialog(nullptr, TEXT("Import"), TEXT(""), TEXT(""), TEXT("*.zip"), EFileDialogFlags::None, Paths));
		EXPECT_TRUE(Paths.IsEmpty());
		FString Folder = TEXT("stale");
		EXPECT_FALSE(DesktopPlatform->OpenDirectoryDialog(nullptr, TEXT("Folder"), TEXT(""), Folder));
		EXPECT_EQ(Folder, TEXT("stale"));
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::Display, TEXT("Dialog (open file) \"Import\": cancelled")));
	}
}

TEST_F(DesktopPlatformTest, TheCommandLineAnswersTheNextOpenFileDialogOnce)
{
	const FString SavedCommandLine = FCommandLine::Get();
	FCommandLine::Set(TEXT("Demo.uproject -OpenFileDialogAnswer=/tmp/first.zip;/tmp/second.zip -Unattended"));
	FModuleManager::Get().UnloadModule(TEXT("DesktopPlatform"));
	FModuleManager::LoadModuleChecked<FDesktopPlatformModule>(TEXT("DesktopPlatform"));
	FCommandLine::Set(*SavedCommandLine);

	int32 ResponderCalls = 0;
	FDesktopPlatformModule::SetDialogResponder([&ResponderCalls](const FFileDialogRequest&, TArray<FString>& OutPaths) {
		++ResponderCalls;
		OutPaths.Add(TEXT("/from/responder.zip"));
		return true;
	});
	IDesktopPlatform* DesktopPlatform = FDesktopPlatformModule::Get();
	TArray<FString> Paths;
	// Save dialogs are not answered from the command line.
	ASSERT_TRUE(DesktopPlatform->SaveFileDialog(nullptr, TEXT("Save"), TEXT(""), TEXT(""), TEXT(""), EFileDialogFlags::None, Paths));
	EXPECT_EQ(Paths, (TArray<FString>{TEXT("/from/responder.zip")}));
	ASSERT_TRUE(DesktopPlatform->OpenFileDialog(nullptr, TEXT("Import"), TEXT(""), TEXT(""), TEXT(""), EFileDialogFlags::Multiple, Paths));
	EXPECT_EQ(Paths, (TArray<FString>{TEXT("/tmp/first.zip"), TEXT("/tmp/second.zip")}));
	ASSERT_TRUE(DesktopPlatform->OpenFileDialog(nullptr, TEXT("Import"), TEXT(""), TEXT(""), TEXT(""), EFileDialogFlags::None, Paths));
	EXPECT_EQ(Paths, (TArray<FString>{TEXT("/from/responder.zip")}));
	EXPECT_EQ(ResponderCalls, 2);
}

namespace
{
	class WindowTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override { FSlateApplication::Create(); }
		virtual void TearDown() override { FSlateApplication::Shutdown(); }

		static TSharedRef<SWindow> MakeDialogWindow(int32& OutOkClicks)
		{
			return SNew(SWindow)
				.Title(FText::FromString(TEXT("Confirm import")))
				.ClientSize(FVector2D(400.0, 200.0))
				.SizingRule(ESizingRule::FixedSize)
				.SupportsMaximize(false)
				[
					SNew(SButton)
					.Text(FText::FromString(TEXT("OK")))
					.OnClicked_Lambda([&OutOkClicks]() {
						++OutOkClicks;
						return FReply::Handled();
					})
				];
		}
	};
}

TEST_F(WindowTest, ModalWindowsAreAnsweredByTheResponder)
{
	FSlateApplication& App = FSlateApplication::Get();
	int32 OkClicks = 0;
	TArray<FString> Seen;
	App.SetModalWindowResponder([&Seen](TSharedRef<SWindow> Window) {
		Seen.Add(Window->GetTitle().ToString());
		EXPECT_TRUE(Window->IsModalWindow());
		EXPECT_EQ(FSlateApplication::Get().GetActiveModalWindow(), Window);
		TSharedPtr<SButton> Ok = SlateWidgetQuery::FindButtonWithText(Window, TEXT("OK"));
		ASSERT_TRUE(Ok.IsValid());
		Ok->SimulateClick();
		Window->RequestDestroyWindow();
	});

	TSharedRef<SWindow> Window = MakeDialogWindow(OkClicks);
	int32 Closed = 0;
	Window->SetOnWindowClosed(FOnWindowClosed::CreateLambda([&Closed](const TSharedRef<SWindow>&) { ++Closed; }));
	App.AddModalWindow(Window, nullptr);

	EXPECT_EQ(Seen, (TArray<FString>{TEXT("Confirm import")}));
	EXPECT_EQ(OkClicks, 1);
	EXPECT_EQ(Closed, 1);
	EXPECT_TRUE(Window->IsWindowClosed());
	EXPECT_FALSE(App.GetActiveModalWindow().IsValid());
	EXPECT_FALSE(App.GetTopLevelWindows().Contains(Window));
	EXPECT_EQ(Window->GetSizingRule(), ESizingRule::FixedSize);
	EXPECT_FALSE(Window->HasMaximizeBox());
}

TEST_F(WindowTest, AModalWindowWithoutAResponderClosesUnanswered)
{
	FLogCapture Capture;
	int32 OkClicks = 0;
	TSharedRef<SWindow> Window = MakeDialogWindow(OkClicks);
	FSlateApplication::Get().AddModalWindow(Window, nullptr);
	EXPECT_TRUE(Window->IsWindowClosed());
	EXPECT_EQ(OkClicks, 0);
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, TEXT("Modal window \"Confirm import\" has no responder; it is closed unanswered.")));
}

TEST_F(WindowTest, WindowsCloseOnTheNextTickAndKnowTheirWidgets)
{
	FSlateApplication& App = FSlateApplication::Get();
	int32 OkClicks = 0;
	TSharedRef<SWindow> Window = App.AddWindow(MakeDialogWindow(OkClicks));
	EXPECT_TRUE(Window->IsVisible());
	EXPECT_EQ(App.GetActiveTopLevelWindow(), Window);
	TSharedPtr<SButton> Ok = SlateWidgetQuery::FindButtonWithText(Window, TEXT("OK"));
	ASSERT_TRUE(Ok.IsValid());
	EXPECT_EQ(App.FindWidgetWindow(Ok.ToSharedRef()), Window);
	EXPECT_EQ(App.FindBestParentWindowHandleForDialogs(Ok), Window->GetNativeWindow()->GetOSWindowHandle());
	EXPECT_FALSE(App.FindWidgetWindow(SNew(SButton)).IsValid());

	int32 ClosedEvents = 0;
	Window->GetOnWindowClosedEvent().AddLambda([&ClosedEvents](const TSharedRef<SWindow>&) { ++ClosedEvents; });
	Window->RequestDestroyWindow();
	EXPECT_FALSE(Window->IsWindowClosed());
	App.TickWithDeltaTime(0.016f);
	EXPECT_TRUE(Window->IsWindowClosed());
	EXPECT_EQ(ClosedEvents, 1);
	EXPECT_TRUE(App.GetTopLevelWindows().IsEmpty());
	EXPECT_EQ(App.FindBestParentWindowHandleForDialogs(nullptr), nullptr);
}

TEST_F(WindowTest, ActiveTimersRunOnTheSlateTick)
{
	FSlateApplication& App = FSlateApplication::Get();
	int32 OkClicks = 0;
	TSharedRef<SWindow> Window = App.AddWindow(MakeDialogWindow(OkClicks));
	TArray<double> Runs;
	Window->RegisterActiveTimer(0.5f, FWidgetActiveTimerDelegate::CreateLambda([&Runs](double CurrentTime, float DeltaTime) {
		Runs.Add(CurrentTime);
		return Runs.Num() < 2 ? EActiveTimerReturnType::Continue : EActiveTimerReturnType::Stop;
	}));
	const double Start = App.GetCurrentTime();
	for (int32 Step = 0; Step < 20; ++Step)
	{
		App.TickWithDeltaTime(0.1f);
	}
	ASSERT_EQ(Runs.Num(), 2);
	EXPECT_NEAR(Runs[0] - Start, 0.5, 1e-6);
	EXPECT_NEAR(Runs[1] - Start, 1.0, 1e-6);
	EXPECT_FALSE(Window->HasActiveTimers());
}

TEST(ClipboardTest, CopiedTextIsPastedBack)
{
	// Keep the test away from any real desktop clipboard.
	unsetenv("DISPLAY");
	unsetenv("WAYLAND_DISPLAY");
	const FString Texts[] = {FString(TEXT("Z9-PRODUCT-0042")), FString(TEXT("Mehrzeilig\nÜmlaut ✓")), FString()};
	for (const FString& Text : Texts)
	{
		FPlatformApplicationMisc::ClipboardCopy(*Text);
		FString Pasted = TEXT("unchanged");
		FPlatformApplicationMisc::ClipboardPaste(Pasted);
		EXPECT_EQ(Pasted.ToStdU16(), Text.ToStdU16());
	}
}

TEST(ClipboardTest, CopiedTextIsHandedToTheDesktopClipboardProgram)
{
	// A stand-in xclip that stores what it is given in a file.
	char DirTemplate[] = "/tmp/z9clipXXXXXX";
	ASSERT_NE(mkdtemp(DirTemplate), nullptr);
	const std::string Dir = DirTemplate;
	const std::string StoreFile = Dir + "/clipboard.txt";
	const std::string Script = Dir + "/xclip";
	{
		std::ofstream Out(Script);
		Out << "#!/bin/sh\nif [ \"$3\" = \"-o\" ]; then cat \"" << StoreFile << "\"; else cat > \"" << StoreFile << "\"; fi\n";
	}
	ASSERT_EQ(chmod(Script.c_str(), 0755), 0);

	const char* OldPath = std::getenv("PATH");
	const std::string SavedPath = OldPath ? OldPath : "";
	setenv("PATH", (Dir + ":" + SavedPath).c_str(), 1);
	unsetenv("WAYLAND_DISPLAY");
	setenv("DISPLAY", ":0", 1);

	const FString Text = TEXT("Z9 catalog link ✓");
	FPlatformApplicationMisc::ClipboardCopy(*Text);

	setenv("PATH", SavedPath.c_str(), 1);
	unsetenv("DISPLAY");

	std::ifstream In(StoreFile);
	std::stringstream Stored;
	Stored << In.rdbuf();
	EXPECT_EQ(Stored.str(), ToUtf8(Text));
	FString Pasted;
	FPlatformApplicationMisc::ClipboardPaste(Pasted);
	EXPECT_EQ(Pasted.ToStdU16(), Text.ToStdU16());

	unlink(StoreFile.c_str());
	unlink(Script.c_str());
	rmdir(Dir.c_str());
}
