// Logging: line format, category verbosity, the registry and -LogCmds, log capture, GLog devices, fatal errors.
#include "CoreTestTempDir.h"
#include "Logging/CoreLogCategories.h"
#include "Logging/LogCapture.h"
#include "Logging/LogMacros.h"
#include "Logging/LogSuppressionInterface.h"
#include "Misc/CommandLine.h"
#include "Misc/FeedbackContext.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceFile.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <regex>
#include <thread>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogZ9LogTest, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogZ9Quiet, Warning, All);
DEFINE_LOG_CATEGORY_STATIC(LogZ9CompiledOut, Log, Log);

namespace
{
	struct FZ9ClassWithCategory
	{
		DECLARE_LOG_CATEGORY_CLASS(LogZ9Member, Warning, All);
		static void Report() { UE_LOG(LogZ9Member, Warning, TEXT("from a class")); }
	};
	DEFINE_LOG_CATEGORY_CLASS(FZ9ClassWithCategory, LogZ9Member);
}

namespace
{
	// Records what GLog delivers, without changing any category's verbosity.
	class FRecordingDevice : public FOutputDevice
	{
	public:
		FRecordingDevice() { GLog->AddOutputDevice(this); }
		~FRecordingDevice() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			Lines.Add(FOutputDeviceHelper::FormatLogLine(Verbosity, Category, V));
		}
		TArray<FString> Lines;
	};

	// Puts every category back to its declared verbosity after a test that changed them.
	struct FResetVerbosities
	{
		~FResetVerbosities() { FLogSuppressionInterface::Get().ResetToDefaults(); }
	};
}

struct FLogLineCase
{
	ELogVerbosity::Type Verbosity;
	const TCHAR* Category;
	const TCHAR* Message;
	const TCHAR* Expected;
};

TEST(LogFormat, EditorStyleLines)
{
	const FLogLineCase Cases[] = {
		{ELogVerbosity::Fatal, TEXT("LogTemp"), TEXT("text"), TEXT("LogTemp: Fatal: text")},
		{ELogVerbosity::Error, TEXT("LogTemp"), TEXT("text"), TEXT("LogTemp: Error: text")},
		{ELogVerbosity::Warning, TEXT("LogTemp"), TEXT("text"), TEXT("LogTemp: Warning: text")},
		{ELogVerbosity::Display, TEXT("LogTemp"), TEXT("text"), TEXT("LogTemp: Display: text")},
		{ELogVerbosity::Log, TEXT("LogTemp"), TEXT("text"), TEXT("LogTemp: text")},
		{ELogVerbosity::Verbose, TEXT("LogZ9Mcp"), TEXT("a b"), TEXT("LogZ9Mcp: Verbose: a b")},
		{ELogVerbosity::VeryVerbose, TEXT("LogZ9Mcp"), TEXT(""), TEXT("LogZ9Mcp: VeryVerbose: ")},
		{ELogVerbosity::Log, TEXT(""), TEXT("plain"), TEXT("plain")},
		{ELogVerbosity::Warning, TEXT(""), TEXT("careful"), TEXT("Warning: careful")},
	};
	for (const FLogLineCase& Case : Cases)
	{
		const FName Category = *Case.Category ? FName(Case.Category) : FName(NAME_None);
		EXPECT_EQ(FOutputDeviceHelper::FormatLogLine(Case.Verbosity, Category, Case.Message), FString(Case.Expected)) << FString(Case.Expected);
	}
}

TEST(LogFormat, VerbosityNames)
{
	const struct
	{
		const TCHAR* Text;
		bool bValid;
		ELogVerbosity::Type Expected;
	} Cases[] = {
		{TEXT("Verbose"), true, ELogVerbosity::Verbose},
		{TEXT("veryverbose"), true, ELogVerbosity::VeryVerbose},
		{TEXT(" Warning "), true, ELogVerbosity::Warning},
		{TEXT("All"), true, ELogVerbosity::VeryVerbose},
		{TEXT("off"), true, ELogVerbosity::NoLogging},
		{TEXT("Display"), true, ELogVerbosity::Display},
		{TEXT("Loud"), false, ELogVerbosity::NoLogging},
	};
	for (const auto& Case : Cases)
	{
		ELogVerbosity::Type Parsed = ELogVerbosity::NoLogging;
		EXPECT_EQ(TryParseLogVerbosity(Case.Text, Parsed), Case.bValid) << FString(Case.Text);
		EXPECT_EQ(Parsed, Case.Expected) << FString(Case.Text);
		EXPECT_EQ(ParseLogVerbosityFromString(Case.Text), Case.Expected);
	}
	EXPECT_EQ(FString(ToString(ELogVerbosity::Display)), FString(TEXT("Display")));
}

TEST(LogOutput, StandardOutputPrintsEditorLines)
{
	FOutputDevice* StdOut = GetStandardOutputDevice();
	GLog->AddOutputDevice(StdOut);
	testing::internal::CaptureStdout();
	UE_LOG(LogTemp, Warning, TEXT("Disk %s is full"), TEXT("D"));
	UE_LOG(LogTemp, Display, TEXT("Ready after %d s"), 3);
	UE_LOG(LogTemp, Log, TEXT("Loaded %d items"), 42);
	UE_LOG(LogTemp, Verbose, TEXT("not shown at the default verbosity"));
	GLog->Flush();
	const std::string Printed = testing::internal::GetCapturedStdout();
	GLog->RemoveOutputDevice(StdOut);
	EXPECT_EQ(Printed, "LogTemp: Warning: Disk D is full\nLogTemp: Display: Ready after 3 s\nLogTemp: Loaded 42 items\n");
}

TEST(LogOutput, StandardOutputTimePrefix)
{
	FOutputDeviceStdOutput StdOut(ELogTimes::UTC);
	GLog->AddOutputDevice(&StdOut);
	testing::internal::CaptureStdout();
	UE_LOG(LogTemp, Display, TEXT("Stamped"));
	GLog->Flush();
	const std::string Printed = testing::internal::GetCapturedStdout();
	GLog->RemoveOutputDevice(&StdOut);
	EXPECT_TRUE(std::regex_match(Printed, std::regex(R"(\[\d{4}\.\d{2}\.\d{2}-\d{2}\.\d{2}\.\d{2}:\d{3}\]LogTemp: Display: Stamped\n)"))) << Printed;
}

TEST(LogCategory, DefaultVerbositySuppressesVerbose)
{
	FResetVerbosities Reset;
	FRecordingDevice Device;
	EXPECT_EQ(LogZ9LogTest.GetVerbosity(), ELogVerbosity::Log);
	UE_LOG(LogZ9LogTest, Log, TEXT("shown"));
	UE_LOG(LogZ9LogTest, Verbose, TEXT("hidden verbose"));
	UE_LOG(LogZ9LogTest, VeryVerbose, TEXT("hidden very verbose"));
	UE_LOG(LogZ9Quiet, Log, TEXT("hidden below warning"));
	UE_LOG(LogZ9Quiet, Warning, TEXT("warned"));

	LogZ9LogTest.SetVerbosity(ELogVerbosity::Verbose);
	UE_LOG(LogZ9LogTest, Verbose, TEXT("now verbose"));
	UE_LOG(LogZ9LogTest, VeryVerbose, TEXT("still hidden"));

	const TArray<FString> Expected = {TEXT("LogZ9LogTest: shown"), TEXT("LogZ9Quiet: Warning: warned"), TEXT("LogZ9LogTest: Verbose: now verbose")};
	EXPECT_EQ(Device.Lines, Expected);
}

TEST(LogCategory, IsSuppressedFollowsVerbosity)
{
	FResetVerbosities Reset;
	const ELogVerbosity::Type Levels[] = {ELogVerbosity::Fatal, ELogVerbosity::Error, ELogVerbosity::Warning, ELogVerbosity::Display,
		ELogVerbosity::Log, ELogVerbosity::Verbose, ELogVerbosity::VeryVerbose};
	for (ELogVerbosity::Type Setting : {ELogVerbosity::NoLogging, ELogVerbosity::Warning, ELogVerbosity::Log, ELogVerbosity::VeryVerbose})
	{
		LogZ9LogTest.SetVerbosity(Setting);
		for (ELogVerbosity::Type Level : Levels)
		{
			const bool bExpectSuppressed = Level != ELogVerbosity::Fatal && Level > Setting;
			EXPECT_EQ(LogZ9LogTest.IsSuppressed(Level), bExpectSuppressed) << FString(ToString(Level)) << " at " << FString(ToString(Setting));
		}
	}
}

TEST(LogCategory, CompileTimeVerbosityIsACeiling)
{
	FResetVerbosities Reset;
	LogZ9CompiledOut.SetVerbosity(ELogVerbosity::VeryVerbose);
	EXPECT_EQ(LogZ9CompiledOut.GetVerbosity(), ELogVerbosity::Log);
	FLogCapture Capture;
	UE_LOG(LogZ9CompiledOut, Verbose, TEXT("compiled out"));
	UE_LOG(LogZ9CompiledOut, Log, TEXT("compiled in"));
	EXPECT_EQ(Capture.Count(ELogVerbosity::Verbose), 0);
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Log, TEXT("compiled in")));
}

TEST(LogCategory, ConditionalLogEvaluatesOnlyWhenActive)
{
	FResetVerbosities Reset;
	FRecordingDevice Device;
	int32 Evaluations = 0;
	auto Condition = [&Evaluations](bool bResult) { ++Evaluations; return bResult; };
	UE_CLOG(Condition(true), LogZ9LogTest, Warning, TEXT("yes %d"), 1);
	UE_CLOG(Condition(false), LogZ9LogTest, Warning, TEXT("no"));
	UE_CLOG(Condition(true), LogZ9LogTest, Verbose, TEXT("suppressed"));
	EXPECT_EQ(Evaluations, 2);
	EXPECT_EQ(Device.Lines, TArray<FString>{TEXT("LogZ9LogTest: Warning: yes 1")});
}

TEST(LogCategory, ClassMemberCategory)
{
	FRecordingDevice Device;
	EXPECT_EQ(FZ9ClassWithCategory::LogZ9Member.GetVerbosity(), ELogVerbosity::Warning);
	FZ9ClassWithCategory::Report();
	UE_LOG(FZ9ClassWithCategory::LogZ9Member, Display, TEXT("below warning"));
	EXPECT_EQ(Device.Lines, TArray<FString>{TEXT("LogZ9Member: Warning: from a class")});
}

TEST(LogCategory, RegistryFindsCategoriesByName)
{
	FLogSuppressionInterface& Registry = FLogSuppressionInterface::Get();
	EXPECT_EQ(Registry.FindCategory(FName(TEXT("logz9logtest"))), &LogZ9LogTest);
	EXPECT_EQ(Registry.FindCategory(FName(TEXT("LogTemp"))), &LogTemp);
	EXPECT_EQ(Registry.FindCategory(FName(TEXT("LogZ9NeverDeclared"))), nullptr);
	const TArray<FName> Names = Registry.GetCategoryNames();
	for (const TCHAR* Expected : {TEXT("LogTemp"), TEXT("LogInit"), TEXT("LogCore"), TEXT("LogConfig"), TEXT("LogZ9Quiet")})
	{
		EXPECT_TRUE(Names.Contains(FName(Expected))) << FString(Expected);
	}
}

TEST(LogCommands, SetVerbosityByName)
{
	FResetVerbosities Reset;
	EXPECT_TRUE(FLogSuppressionInterface::Get().ApplyLogCommands(TEXT("LogZ9LogTest Verbose, LogZ9Quiet VeryVerbose")));
	EXPECT_EQ(LogZ9LogTest.GetVerbosity(), ELogVerbosity::Verbose);
	EXPECT_EQ(LogZ9Quiet.GetVerbosity(), ELogVerbosity::VeryVerbose);

	EXPECT_TRUE(ApplyLogCommands(FString(TEXT("LogZ9Quiet default"))));
	EXPECT_EQ(LogZ9Quiet.GetVerbosity(), ELogVerbosity::Warning);
	EXPECT_EQ(LogZ9LogTest.GetVerbosity(), ELogVerbosity::Verbose);
}

TEST(LogCommands, GlobalSetting)
{
	FResetVerbosities Reset;
	EXPECT_TRUE(FLogSuppressionInterface::Get().ApplyLogCommands(TEXT("global Error")));
	EXPECT_EQ(LogZ9LogTest.GetVerbosity(), ELogVerbosity::Error);
	EXPECT_EQ(LogTemp.GetVerbosity(), ELogVerbosity::Error);
	FLogCategory<ELogVerbosity::Log, ELogVerbosity::All> LateComer(TEXT("LogZ9AfterGlobal"));
	EXPECT_EQ(LateComer.GetVerbosity(), ELogVerbosity::Error);
}

TEST(LogCommands, BadEntriesAreReported)
{
	FResetVerbosities Reset;
	FRecordingDevice Device;
	EXPECT_FALSE(FLogSuppressionInterface::Get().ApplyLogCommands(TEXT("LogZ9LogTest Loud, LogZ9Quiet, LogTemp Verbose")));
	const TArray<FString> Expected = {
		TEXT("LogCore: Warning: Unknown log verbosity 'Loud' for 'LogZ9LogTest'"),
		TEXT("LogCore: Warning: Log command 'LogZ9Quiet' is not of the form '<Category> <Verbosity>'"),
	};
	EXPECT_EQ(Device.Lines, Expected);
	EXPECT_EQ(LogZ9LogTest.GetVerbosity(), ELogVerbosity::Log);
	EXPECT_EQ(LogTemp.GetVerbosity(), ELogVerbosity::Verbose);
}

TEST(LogCommands, AppliesToCategoriesRegisteredLater)
{
	FResetVerbosities Reset;
	FLogSuppressionInterface::Get().ApplyLogCommands(TEXT("LogZ9LateComer VeryVerbose"));
	FLogCategory<ELogVerbosity::Log, ELogVerbosity::All> LateComer(TEXT("LogZ9LateComer"));
	EXPECT_EQ(LateComer.GetVerbosity(), ELogVerbosity::VeryVerbose);
}

TEST(LogCommands, ReadFromCommandLine)
{
	FResetVerbosities Reset;
	const FString Saved = FCommandLine::Get();
	FCommandLine::Set(TEXT("Demo.uproject -LogCmds=\"LogZ9LogTest VeryVerbose, LogZ9Quiet Log\" -unattended"));
	FLogSuppressionInterface::Get().ProcessConfigAndCommandLine();
	FCommandLine::Set(*Saved);
	EXPECT_EQ(LogZ9LogTest.GetVerbosity(), ELogVerbosity::VeryVerbose);
	EXPECT_EQ(LogZ9Quiet.GetVerbosity(), ELogVerbosity::Log);
}

TEST(LogCapture, RaisesEveryCategoryAndRestores)
{
	FResetVerbosities Reset;
	LogZ9Quiet.SetVerbosity(ELogVerbosity::Error);
	std::unique_ptr<FLogCategory<ELogVerbosity::Display, ELogVerbosity::All>> Created;
	{
		FLogCapture Capture;
		EXPECT_EQ(LogZ9LogTest.GetVerbosity(), ELogVerbosity::VeryVerbose);
		EXPECT_EQ(LogZ9Quiet.GetVerbosity(), ELogVerbosity::VeryVerbose);
		EXPECT_EQ(LogTemp.GetVerbosity(), ELogVerbosity::VeryVerbose);
		Created = std::make_unique<FLogCategory<ELogVerbosity::Display, ELogVerbosity::All>>(TEXT("LogZ9CreatedDuringCapture"));
		EXPECT_EQ(Created->GetVerbosity(), ELogVerbosity::VeryVerbose);

		UE_LOG(LogZ9LogTest, VeryVerbose, TEXT("deep detail"));
		UE_LOG(LogZ9Quiet, Verbose, TEXT("quiet detail"));
		EXPECT_TRUE(Capture.Contains(ELogVerbosity::VeryVerbose, TEXT("deep detail")));
		EXPECT_TRUE(Capture.Contains(FName(TEXT("LogZ9Quiet")), ELogVerbosity::Verbose, TEXT("quiet detail")));
	}
	EXPECT_EQ(LogZ9LogTest.GetVerbosity(), ELogVerbosity::Log);
	EXPECT_EQ(LogZ9Quiet.GetVerbosity(), ELogVerbosity::Error);
	EXPECT_EQ(LogTemp.GetVerbosity(), ELogVerbosity::Log);
	EXPECT_EQ(Created->GetVerbosity(), ELogVerbosity::Display);

	FRecordingDevice Device;
	UE_LOG(LogZ9LogTest, Verbose, TEXT("suppressed again"));
	EXPECT_EQ(Device.Lines.Num(), 0);
}

TEST(LogCapture, NestedCapturesRestoreInOrder)
{
	FResetVerbosities Reset;
	auto Outer = std::make_unique<FLogCapture>();
	{
		FLogCapture Inner;
		UE_LOG(LogZ9LogTest, Verbose, TEXT("seen by both"));
		EXPECT_EQ(Inner.Count(ELogVerbosity::Verbose), 1);
	}
	EXPECT_EQ(LogZ9LogTest.GetVerbosity(), ELogVerbosity::VeryVerbose);
	UE_LOG(LogZ9LogTest, Verbose, TEXT("seen by the outer one"));
	EXPECT_EQ(Outer->Count(ELogVerbosity::Verbose), 2);
	Outer.reset();
	EXPECT_EQ(LogZ9LogTest.GetVerbosity(), ELogVerbosity::Log);
}

TEST(LogCapture, QueriesAndClear)
{
	FLogCapture Capture;
	UE_LOG(LogZ9LogTest, Warning, TEXT("Asset %s is missing"), TEXT("Chair"));
	UE_LOG(LogZ9LogTest, Warning, TEXT("Asset %s is missing"), TEXT("Chair"));
	UE_LOG(LogTemp, Error, TEXT("Download failed: %d"), 404);
	GLog->Log(TEXT("raw line"));

	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, TEXT("Asset Chair is missing")));
	EXPECT_FALSE(Capture.Contains(ELogVerbosity::Warning, TEXT("asset chair is missing")));
	EXPECT_FALSE(Capture.Contains(ELogVerbosity::Error, TEXT("Asset Chair is missing")));
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Error, TEXT("failed: 404")));
	EXPECT_TRUE(Capture.ContainsSubstring(TEXT("Chair")));
	EXPECT_FALSE(Capture.ContainsSubstring(TEXT("Table")));
	EXPECT_EQ(Capture.Count(ELogVerbosity::Warning, TEXT("Asset Chair is missing")), 2);
	EXPECT_EQ(Capture.CountSubstring(ELogVerbosity::Warning, TEXT("missing")), 2);
	EXPECT_EQ(Capture.Count(ELogVerbosity::Log), 1);

	const TArray<FLogCaptureEntry> Entries = Capture.GetEntries();
	ASSERT_EQ(Entries.Num(), 4);
	EXPECT_EQ(Entries[2].Category, FName(TEXT("LogTemp")));
	EXPECT_EQ(Entries[2].Verbosity, ELogVerbosity::Error);
	EXPECT_EQ(Entries[2].Message, FString(TEXT("Download failed: 404")));
	EXPECT_TRUE(Entries[3].Category.IsNone());
	EXPECT_EQ(Capture.GetEntries(FName(TEXT("LogZ9LogTest"))).Num(), 2);
	EXPECT_EQ(Capture.ToString(), FString(TEXT("LogZ9LogTest: Warning: Asset Chair is missing\nLogZ9LogTest: Warning: Asset Chair is missing\n"
											"LogTemp: Error: Download failed: 404\nraw line\n")));

	Capture.Clear();
	EXPECT_EQ(Capture.GetEntries().Num(), 0);
	UE_LOG(LogTemp, Display, TEXT("after clear"));
	EXPECT_EQ(Capture.GetEntries().Num(), 1);
}

TEST(LogCapture, CollectsLinesFromManyThreads)
{
	FLogCapture Capture;
	constexpr int32 ThreadCount = 4;
	constexpr int32 LinesPerThread = 250;
	std::vector<std::thread> Threads;
	for (int32 ThreadIndex = 0; ThreadIndex < ThreadCount; ++ThreadIndex)
	{
		Threads.emplace_back([ThreadIndex]
			{
				for (int32 Line = 0; Line < LinesPerThread; ++Line)
				{
					UE_LOG(LogZ9LogTest, Verbose, TEXT("thread %d line %d"), ThreadIndex, Line);
				}
			});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	EXPECT_EQ(Capture.Count(ELogVerbosity::Verbose), ThreadCount * LinesPerThread);
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Verbose, TEXT("thread 3 line 249")));
}

TEST(LogOutput, RemovedDeviceReceivesNothing)
{
	FRecordingDevice Device;
	UE_LOG(LogTemp, Display, TEXT("first"));
	GLog->RemoveOutputDevice(&Device);
	EXPECT_FALSE(GLog->IsRedirectingTo(&Device));
	UE_LOG(LogTemp, Display, TEXT("second"));
	EXPECT_EQ(Device.Lines, TArray<FString>{TEXT("LogTemp: Display: first")});
}

TEST(LogOutput, BacklogReplaysToLateDevices)
{
	GLog->EnableBacklog(true);
	UE_LOG(LogTemp, Display, TEXT("early line"));
	FRecordingDevice Late;
	GLog->SerializeBacklog(&Late);
	GLog->EnableBacklog(false);
	EXPECT_TRUE(Late.Lines.Contains(FString(TEXT("LogTemp: Display: early line"))));
}

TEST(LogOutput, FileDeviceWritesStampedLines)
{
	FCoreTestTempDir Temp;
	ASSERT_TRUE(Temp.IsValid());
	const FString Path = Temp / TEXT("Logs/Editor.log");
	{
		FOutputDeviceFile File(*Path);
		GLog->AddOutputDevice(&File);
		UE_LOG(LogTemp, Warning, TEXT("written to %s"), TEXT("disk"));
		UE_LOG(LogTemp, Log, TEXT("second"));
		GLog->RemoveOutputDevice(&File);
	}
	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path));
	ASSERT_EQ(Lines.Num(), 2);
	const std::string Stamp = R"(\[\d{4}\.\d{2}\.\d{2}-\d{2}\.\d{2}\.\d{2}:\d{3}\])";
	EXPECT_TRUE(std::regex_match(ToUtf8(Lines[0]), std::regex(Stamp + "LogTemp: Warning: written to disk"))) << Lines[0];
	EXPECT_TRUE(std::regex_match(ToUtf8(Lines[1]), std::regex(Stamp + "LogTemp: second"))) << Lines[1];
}

TEST(LogOutput, FeedbackContextKeepsWarningsAndErrors)
{
	GWarn->ClearWarningsAndErrors();
	FLogCapture Capture;
	GWarn->Log(FName(TEXT("LogZ9LogTest")), ELogVerbosity::Warning, TEXT("mind the gap"));
	GWarn->Log(FName(TEXT("LogZ9LogTest")), ELogVerbosity::Error, TEXT("broken"));
	GWarn->Log(TEXT("fine"));
	EXPECT_EQ(GWarn->GetNumWarnings(), 1);
	EXPECT_EQ(GWarn->GetNumErrors(), 1);
	TArray<FString> Reported;
	GWarn->GetErrorsAndWarningsAndEmpty(Reported);
	const TArray<FString> Expected = {TEXT("LogZ9LogTest: Error: broken"), TEXT("LogZ9LogTest: Warning: mind the gap")};
	EXPECT_EQ(Reported, Expected);
	EXPECT_EQ(GWarn->GetNumWarnings(), 0);
	EXPECT_EQ(Capture.Count(ELogVerbosity::Log, TEXT("fine")), 1);
}

TEST(LogFatalDeathTest, FatalLogsAndEndsTheProcess)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(UE_LOG(LogZ9LogTest, Fatal, TEXT("Cannot continue: %d"), 7), "Fatal error: Cannot continue: 7");
}
