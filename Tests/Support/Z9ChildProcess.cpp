// Child processes for end-to-end tests (posix_spawn, one output pipe).
#include "Z9ChildProcess.h"

#include "Containers/StringConv.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
	double Now()
	{
		return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
	}
}

FZ9ChildProcess::~FZ9ChildProcess()
{
	if (Pid > 0 && !bExited)
	{
		::kill(Pid, SIGKILL);
		int Status = 0;
		::waitpid(Pid, &Status, 0);
	}
	if (OutputFd >= 0)
	{
		::close(OutputFd);
	}
}

bool FZ9ChildProcess::Start(const FString& Program, const TArray<FString>& Arguments)
{
	int Pipe[2];
	if (::pipe(Pipe) != 0)
	{
		return false;
	}
	std::vector<std::string> Args{ToUtf8(Program)};
	for (const FString& Argument : Arguments)
	{
		Args.push_back(ToUtf8(Argument));
	}
	std::vector<char*> Argv;
	for (std::string& Arg : Args)
	{
		Argv.push_back(Arg.data());
	}
	Argv.push_back(nullptr);

	posix_spawn_file_actions_t Actions;
	posix_spawn_file_actions_init(&Actions);
	posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
	posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDERR_FILENO);
	posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
	const int Result = posix_spawn(&Pid, Args[0].c_str(), &Actions, nullptr, Argv.data(), environ);
	posix_spawn_file_actions_destroy(&Actions);
	::close(Pipe[1]);
	if (Result != 0)
	{
		::close(Pipe[0]);
		Pid = -1;
		return false;
	}
	OutputFd = Pipe[0];
	::fcntl(OutputFd, F_SETFL, ::fcntl(OutputFd, F_GETFL) | O_NONBLOCK);
	return true;
}

void FZ9ChildProcess::ReadAvailable(int TimeoutMilliseconds)
{
	if (OutputFd < 0)
	{
		return;
	}
	pollfd Poll{OutputFd, POLLIN, 0};
	if (::poll(&Poll, 1, TimeoutMilliseconds) <= 0)
	{
		return;
	}
	char Buffer[4096];
	for (;;)
	{
		const ssize_t Read = ::read(OutputFd, Buffer, sizeof(Buffer));
		if (Read > 0)
		{
			Output.append(Buffer, static_cast<size_t>(Read));
			continue;
		}
		if (Read == 0)
		{
			::close(OutputFd);
			OutputFd = -1;
		}
		return;
	}
}

bool FZ9ChildProcess::WaitForOutput(const FString& Text, double TimeoutSeconds)
{
	const std::string Needle = ToUtf8(Text);
	const double Deadline = Now() + TimeoutSeconds;
	while (Output.find(Needle) == std::string::npos)
	{
		if (Now() > Deadline || OutputFd < 0)
		{
			return Output.find(Needle) != std::string::npos;
		}
		ReadAvailable(50);
	}
	return true;
}

bool FZ9ChildProcess::Signal(int SignalNumber)
{
	return Pid > 0 && !bExited && ::kill(Pid, SignalNumber) == 0;
}

bool FZ9ChildProcess::WaitForExit(double TimeoutSeconds, int& OutExitCode)
{
	const double Deadline = Now() + TimeoutSeconds;
	while (!bExited)
	{
		int Status = 0;
		const pid_t Done = ::waitpid(Pid, &Status, WNOHANG);
		if (Done == Pid)
		{
			bExited = true;
			ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
			break;
		}
		if (Now() > Deadline)
		{
			return false;
		}
		ReadAvailable(20);
	}
	// Drain what the child wrote before exiting (bounded, in case a grandchild keeps the pipe open).
	const double DrainDeadline = Now() + 2.0;
	while (OutputFd >= 0 && Now() < DrainDeadline)
	{
		ReadAvailable(50);
	}
	OutExitCode = ExitCode;
	return true;
}

FString FZ9ChildProcess::GetOutput() const
{
	return FromUtf8(Output.data(), Output.size());
}

int FZ9ChildProcess::Run(const FString& Program, const TArray<FString>& Arguments, FString& OutOutput, double TimeoutSeconds)
{
	FZ9ChildProcess Child;
	if (!Child.Start(Program, Arguments))
	{
		return -1;
	}
	int Code = -1;
	if (!Child.WaitForExit(TimeoutSeconds, Code))
	{
		Child.Signal(SIGKILL);
		Child.WaitForExit(5.0, Code);
		Code = -1;
	}
	OutOutput = Child.GetOutput();
	return Code;
}
