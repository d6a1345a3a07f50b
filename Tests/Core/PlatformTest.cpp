#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/App.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <pwd.h>
#include <unistd.h>

namespace
{
	std::string Utf8(const FString& S) { return ToUtf8(S); }

	// A private folder under the system's temp folder, removed at the end of the test.
	struct FTempFolder
	{
		std::filesystem::path Path;
		FTempFolder()
		{
			char Template[] = "/tmp/z9platformtestXXXXXX";
			Path = ::mkdtemp(Template);
		}
		~FTempFolder() { std::filesystem::remove_all(Path); }
	};

	// Sets an environment variable for the lifetime of the object.
	struct FScopedEnv
	{
		std::string Name;
		std::string Old;
		bool bHadOld;
		FScopedEnv(const char* InName, const std::string& Value) : Name(InName)
		{
			const char* Current = std::getenv(InName);
			bHadOld = Current != nullptr;
			if (Current) Old = Current;
			::setenv(InName, Value.c_str(), 1);
		}
		~FScopedEnv()
		{
			if (bHadOld) ::setenv(Name.c_str(), Old.c_str(), 1); else ::unsetenv(Name.c_str());
		}
	};
}

TEST(FPlatformProcessTest, LaunchUrlRecordsEveryUrl)
{
	FScopedEnv NoCommand("Z9_LAUNCH_URL_COMMAND", "");
	FPlatformProcess::ResetLaunchedURLsForTesting();
	FString Error(TEXT("stale"));
	FPlatformProcess::LaunchURL(TEXT("https://example.com/a"), nullptr, &Error);
	FPlatformProcess::LaunchURL(TEXT("https://example.com/b"), TEXT("--flag"), nullptr);
	EXPECT_TRUE(Error.IsEmpty());
	const TArray<FString> Urls = FPlatformProcess::GetLaunchedURLsForTesting();
	ASSERT_EQ(Urls.Num(), 2);
	EXPECT_EQ(Utf8(Urls[0]), "https://example.com/a");
	EXPECT_EQ(Utf8(Urls[1]), "https://example.com/b --flag");

	FPlatformProcess::LaunchURL(nullptr, nullptr, &Error);
	EXPECT_FALSE(Error.IsEmpty());
	EXPECT_EQ(FPlatformProcess::GetLaunchedURLsForTesting().Num(), 2);
	EXPECT_TRUE(FPlatformProcess::CanLaunchURL(TEXT("https://example.com")));
	EXPECT_FALSE(FPlatformProcess::CanLaunchURL(TEXT("file:///etc/passwd")));
}

TEST(FPlatformProcessTest, LaunchUrlRunsTheConfiguredCommand)
{
	FTempFolder Temp;
	const std::filesystem::path Script = Temp.Path / "open-url";
	const std::filesystem::path Output = Temp.Path / "opened.txt";
	{
		std::ofstream File(Script);
		File << "#!/bin/sh\nprintf '%s' \"$1\" > '" << Output.string() << ".part' && mv '" << Output.string() << ".part' '" << Output.string() << "'\n";
	}
	std::filesystem::permissions(Script, std::filesystem::perms::owner_all);
	FScopedEnv Command("Z9_LAUNCH_URL_COMMAND", Script.string());

	FString Error;
	FPlatformProcess::LaunchURL(TEXT("https://example.com/?q=a b"), nullptr, &Error);
	EXPECT_TRUE(Error.IsEmpty()) << Utf8(Error);
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	while (!std::filesystem::exists(Output) && std::chrono::steady_clock::now() < Deadline)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	ASSERT_TRUE(std::filesystem::exists(Output));
	std::ifstream In(Output);
	std::stringstream Content;
	Content << In.rdbuf();
	EXPECT_EQ(Content.str(), "https://example.com/?q=a b");

	FScopedEnv Missing("Z9_LAUNCH_URL_COMMAND", (Temp.Path / "no-such-program").string());
	FPlatformProcess::LaunchURL(TEXT("https://example.com/"), nullptr, &Error);
	EXPECT_FALSE(Error.IsEmpty());
}

// UE 5.4's Unix rules: the home folder is $HOME as set (else the account's), the settings folders are both
// <home>/.config/Epic/ whatever $XDG_CONFIG_HOME says, and the temporary folder is $TMPDIR as set, else /var/tmp.
TEST(FPlatformProcessTest, UserFoldersFollowTheEnginesUnixRules)
{
	struct FCase
	{
		const char* Home;
		const char* Expected;
	};
	const FCase HomeCases[] = {
		{"/home/ada", "/home/ada"},
		{"/home/ada/", "/home/ada/"},
		{"", ::getpwuid(::geteuid())->pw_dir},
	};
	for (const FCase& Case : HomeCases)
	{
		SCOPED_TRACE(Case.Home);
		FScopedEnv Home("HOME", Case.Home);
		FScopedEnv Config("XDG_CONFIG_HOME", "/elsewhere/config");
		FScopedEnv Documents("XDG_DOCUMENTS_DIR", "");
		const std::string Expected = Case.Expected;
		EXPECT_EQ(Utf8(FPlatformProcess::UserHomeDir()), Expected);
		EXPECT_EQ(Utf8(FPlatformProcess::ApplicationSettingsDir()), Expected + "/.config/Epic/");
		EXPECT_EQ(Utf8(FPlatformProcess::UserSettingsDir()), Expected + "/.config/Epic/");
		EXPECT_EQ(Utf8(FPlatformProcess::UserDir()), Expected + "/Documents/");
	}

	const FCase TempCases[] = {
		{nullptr, "/var/tmp"},
		{"/tmp/ada", "/tmp/ada"},
		{"/tmp/ada/", "/tmp/ada/"},
		{"", ""},
	};
	for (const FCase& Case : TempCases)
	{
		SCOPED_TRACE(Case.Home ? Case.Home : "(unset)");
		FScopedEnv Temp("TMPDIR", Case.Home ? Case.Home : "");
		if (!Case.Home)
		{
			::unsetenv("TMPDIR");
		}
		EXPECT_EQ(Utf8(FPlatformProcess::UserTempDir()), Case.Expected);
	}
}

TEST(FPlatformProcessTest, ProgramFolders)
{
	const FString Exe(FPlatformProcess::ExecutablePath());
	const FString Base(FPlatformProcess::BaseDir());
	EXPECT_TRUE(Base.EndsWith(TEXT("/")));
	EXPECT_TRUE(Exe.StartsWith(Base, ESearchCase::CaseSensitive));
	EXPECT_EQ(Utf8(FPlatformProcess::ExecutableName()), "CoreTests");
	EXPECT_EQ(FPlatformProcess::GetCurrentProcessId(), static_cast<uint32>(::getpid()));
}

TEST(FPlatformMiscTest, EnvironmentAndCores)
{
	FPlatformMisc::SetEnvironmentVar(TEXT("Z9_PLATFORM_TEST"), TEXT("caf\u00e9"));
	EXPECT_EQ(Utf8(FPlatformMisc::GetEnvironmentVariable(TEXT("Z9_PLATFORM_TEST"))), "caf\xC3\xA9");
	FPlatformMisc::SetEnvironmentVar(TEXT("Z9_PLATFORM_TEST"), TEXT(""));
	EXPECT_TRUE(FPlatformMisc::GetEnvironmentVariable(TEXT("Z9_PLATFORM_TEST")).IsEmpty());
	EXPECT_GE(FPlatformMisc::NumberOfCores(), 1);
	EXPECT_GE(FPlatformMisc::NumberOfWorkerThreadsToSpawn(), 2);
}

TEST(FPlatformTimeTest, ClocksAdvance)
{
	const double Start = FPlatformTime::Seconds();
	const uint64 StartCycles = FPlatformTime::Cycles64();
	FPlatformProcess::Sleep(0.001f);
	EXPECT_GT(FPlatformTime::Seconds(), Start);
	EXPECT_GT(FPlatformTime::Cycles64(), StartCycles);
	EXPECT_DOUBLE_EQ(FPlatformTime::ToSeconds64(1000000000ull), 1.0);
	int32 Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec;
	FPlatformTime::UtcTime(Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
	EXPECT_GE(Year, 2024);
	EXPECT_TRUE(Month >= 1 && Month <= 12 && DayOfWeek >= 0 && DayOfWeek <= 6 && MSec >= 0 && MSec < 1000);
}

TEST(FAppTest, ProjectNameAndTiming)
{
	FApp::SetProjectName(TEXT("Demo"));
	EXPECT_EQ(Utf8(FApp::GetProjectName()), "Demo");
	EXPECT_TRUE(FApp::HasProjectName());
	FApp::SetProjectName(TEXT(""));
	EXPECT_FALSE(FApp::HasProjectName());
	FApp::SetDeltaTime(0.25);
	EXPECT_DOUBLE_EQ(FApp::GetDeltaTime(), 0.25);
	FApp::SetCurrentTime(10.0);
	FApp::UpdateLastTime();
	FApp::SetCurrentTime(10.5);
	EXPECT_DOUBLE_EQ(FApp::GetCurrentTime() - FApp::GetLastTime(), 0.5);
	EXPECT_FALSE(FApp::IsUnattended());
	FApp::SetUnattended(true);
	EXPECT_TRUE(FApp::IsUnattended());
	FApp::SetUnattended(false);
	EXPECT_TRUE(FApp::GetInstanceId().IsValid());
	EXPECT_EQ(FApp::GetInstanceId(), FApp::GetInstanceId());
}
