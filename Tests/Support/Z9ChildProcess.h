// Runs a program as a child process with its standard output and error captured, for end-to-end tests.
#pragma once

#include "CoreMinimal.h"

#include <string>
#include <sys/types.h>

class FZ9ChildProcess
{
public:
	FZ9ChildProcess() = default;
	~FZ9ChildProcess();
	FZ9ChildProcess(const FZ9ChildProcess&) = delete;
	FZ9ChildProcess& operator=(const FZ9ChildProcess&) = delete;

	/** Starts Program with Arguments; standard output and error go to one pipe. */
	bool Start(const FString& Program, const TArray<FString>& Arguments);
	/** Reads output until it contains Text or TimeoutSeconds pass (or the process closes its output). */
	bool WaitForOutput(const FString& Text, double TimeoutSeconds);
	/** Sends a signal (SIGTERM, SIGINT...). */
	bool Signal(int SignalNumber);
	/** Waits for the exit; returns false on time-out. OutExitCode is the exit status, or 128+signal. */
	bool WaitForExit(double TimeoutSeconds, int& OutExitCode);
	/** Everything read so far. */
	FString GetOutput() const;
	/** Runs Program to completion and returns its exit code (-1 on time-out, then the child is killed). */
	static int Run(const FString& Program, const TArray<FString>& Arguments, FString& OutOutput, double TimeoutSeconds = 120.0);

private:
	void ReadAvailable(int TimeoutMilliseconds);

	pid_t Pid = -1;
	int OutputFd = -1;
	bool bExited = false;
	int ExitCode = 0;
	std::string Output;
};
