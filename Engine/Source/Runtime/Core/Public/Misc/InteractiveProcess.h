// FInteractiveProcess: a child process with its output read line by line on a worker thread of its own.
//
// The argument line is split into arguments as a command line is: white space separates them, and double quotes
// group characters (spaces included) into one argument and are removed ("-o"a b"" gives "-oa b"). The program is
// started directly, never through a shell. Output lines (standard output and error) and the completion are
// delivered on the process's worker thread, not on the game thread.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Misc/Timespan.h"

#include <atomic>
#include <string>
#include <thread>

/** Called with the exit code and whether the process was cancelled. */
DECLARE_DELEGATE_TwoParams(FOnInteractiveProcessCompleted, int32, bool);
/** Called with each line the process writes, without its line end. */
DECLARE_DELEGATE_OneParam(FOnInteractiveProcessOutput, const FString&);

class CORE_API FInteractiveProcess
{
public:
	FInteractiveProcess(const FString& InURL, const FString& InParams, bool InHidden, bool LongTime = false);
	FInteractiveProcess(const FString& InURL, const FString& InParams, const FString& InWorkingDir, bool InHidden, bool LongTime = false);
	/** Cancels a running process and waits for its worker thread. */
	~FInteractiveProcess();

	FInteractiveProcess(const FInteractiveProcess&) = delete;
	FInteractiveProcess& operator=(const FInteractiveProcess&) = delete;

	/** Starts the process; false when it cannot be started (missing or not executable program, launched before). */
	bool Launch();
	/** Asks a running process to stop (SIGTERM; SIGKILL with InKillTree). */
	void Cancel(bool InKillTree = false);
	bool IsRunning() const { return bIsRunning.load(); }
	/** Time since launch, or the whole run time once it ended. */
	FTimespan GetDuration() const;

	FOnInteractiveProcessCompleted& OnCompleted() { return CompletedDelegate; }
	FOnInteractiveProcessOutput& OnOutput() { return OutputDelegate; }
	FSimpleDelegate& OnCanceled() { return CanceledDelegate; }

	/** The arguments an argument line gives, as Launch splits it. */
	UE_STANDIN_ONLY static TArray<FString> SplitArguments(const FString& InParams);

private:
	void Run(int OutputFd);
	void EmitLine(std::string& Line);

	FString URL;
	FString Params;
	FString WorkingDir;
	FOnInteractiveProcessCompleted CompletedDelegate;
	FOnInteractiveProcessOutput OutputDelegate;
	FSimpleDelegate CanceledDelegate;
	std::thread Thread;
	std::atomic<bool> bIsRunning{false};
	std::atomic<bool> bCanceling{false};
	std::atomic<int> ProcessId{-1};
	bool bLaunched = false;
	double StartSeconds = 0.0;
	std::atomic<double> EndSeconds{0.0};
};
