#include "CoreGlobals.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/InteractiveProcess.h"

#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <mutex>
#include <vector>

namespace
{
	struct FRunResult
	{
		bool bLaunched = false;
		bool bCompleted = false;
		int32 ExitCode = -100;
		bool bCanceled = false;
		bool bCompletedOnGameThread = true;
		TArray<FString> Lines;
	};

	// Runs Program with the argument line and waits (bounded) for its completion delegate.
	FRunResult RunProcess(const FString& Program, const FString& Params)
	{
		FRunResult Result;
		std::mutex Mutex;
		std::promise<void> Done;
		FInteractiveProcess Process(Program, Params, true);
		Process.OnOutput().BindLambda([&](const FString& Line)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Result.Lines.Add(Line);
		});
		Process.OnCompleted().BindLambda([&](int32 ExitCode, bool bCanceled)
		{
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				Result.ExitCode = ExitCode;
				Result.bCanceled = bCanceled;
				Result.bCompletedOnGameThread = IsInGameThread();
			}
			Done.set_value();
		});
		Result.bLaunched = Process.Launch();
		if (Result.bLaunched)
		{
			Result.bCompleted = Done.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
		}
		std::lock_guard<std::mutex> Lock(Mutex);
		return Result;
	}
}

TEST(FInteractiveProcessTest, SplitsTheArgumentLineByWhiteSpaceAndDoubleQuotes)
{
	struct FCase
	{
		const TCHAR* Line;
		TArray<FString> Expected;
	};
	const FCase Cases[] = {
		{TEXT(""), {}},
		{TEXT("  x   y "), {TEXT("x"), TEXT("y")}},
		{TEXT("x \"/a b/c.zip\" -o\"/out dir\" -r -y"), {TEXT("x"), TEXT("/a b/c.zip"), TEXT("-o/out dir"), TEXT("-r"), TEXT("-y")}},
		{TEXT("\"\" a"), {TEXT(""), TEXT("a")}},
		{TEXT("\"$(id); rm -rf x\" `id` a|b"), {TEXT("$(id); rm -rf x"), TEXT("`id`"), TEXT("a|b")}},
		{TEXT("\"unterminated quote"), {TEXT("unterminated quote")}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FInteractiveProcess::SplitArguments(Case.Line), Case.Expected) << "line: " << FString(Case.Line);
	}
}

TEST(FInteractiveProcessTest, RunsTheProgramWithoutAShellAndReportsEachLineThenTheExitCode)
{
	const FRunResult Result = RunProcess(TEXT("/usr/bin/printf"), TEXT("\"%s\\n\" one \"two words\" \"$(echo injected)\" -o\"a b\""));
	ASSERT_TRUE(Result.bLaunched);
	ASSERT_TRUE(Result.bCompleted);
	EXPECT_EQ(Result.ExitCode, 0);
	EXPECT_FALSE(Result.bCanceled);
	EXPECT_FALSE(Result.bCompletedOnGameThread);
	EXPECT_EQ(Result.Lines, (TArray<FString>{TEXT("one"), TEXT("two words"), TEXT("$(echo injected)"), TEXT("-oa b")}));
}

TEST(FInteractiveProcessTest, ReportsNonZeroExitCodesAndOutputWithoutFinalLineEnd)
{
	const FRunResult Failed = RunProcess(TEXT("/bin/false"), TEXT(""));
	ASSERT_TRUE(Failed.bCompleted);
	EXPECT_EQ(Failed.ExitCode, 1);
	EXPECT_TRUE(Failed.Lines.IsEmpty());

	const FRunResult Partial = RunProcess(TEXT("/usr/bin/printf"), TEXT("\"first\\r\\nlast\""));
	ASSERT_TRUE(Partial.bCompleted);
	EXPECT_EQ(Partial.Lines, (TArray<FString>{TEXT("first"), TEXT("last")}));
}

TEST(FInteractiveProcessTest, DoesNotLaunchAMissingOrNonExecutableProgram)
{
	EXPECT_FALSE(RunProcess(TEXT("/nonexistent/program"), TEXT("a")).bLaunched);
	EXPECT_FALSE(RunProcess(TEXT(""), TEXT("a")).bLaunched);
	EXPECT_FALSE(RunProcess(TEXT("/tmp"), TEXT("a")).bLaunched);
	const FString NotExecutable = FString(TEXT("/tmp/z9-not-executable-")) + FString::FromInt(static_cast<int32>(getpid()));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("#!/bin/sh\necho hi\n"), *NotExecutable));
	EXPECT_FALSE(RunProcess(NotExecutable, TEXT("")).bLaunched);
	IFileManager::Get().Delete(*NotExecutable);
}

TEST(FInteractiveProcessTest, CancelStopsARunningProcess)
{
	std::promise<std::pair<int32, bool>> Done;
	FInteractiveProcess Process(TEXT("/bin/sleep"), TEXT("30"), true);
	Process.OnCompleted().BindLambda([&](int32 ExitCode, bool bCanceled) { Done.set_value({ExitCode, bCanceled}); });
	ASSERT_TRUE(Process.Launch());
	EXPECT_TRUE(Process.IsRunning());
	EXPECT_FALSE(Process.Launch());
	Process.Cancel();
	std::future<std::pair<int32, bool>> Future = Done.get_future();
	ASSERT_EQ(Future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
	const std::pair<int32, bool> Result = Future.get();
	EXPECT_NE(Result.first, 0);
	EXPECT_TRUE(Result.second);
}
