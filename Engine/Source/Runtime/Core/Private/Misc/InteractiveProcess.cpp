// FInteractiveProcess: a real child process started with posix_spawn (no shell), read on its own thread.
#include "Misc/InteractiveProcess.h"

#include "Containers/StringConv.h"
#include "HAL/PlatformTime.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

FInteractiveProcess::FInteractiveProcess(const FString& InURL, const FString& InParams, bool InHidden, bool LongTime)
	: FInteractiveProcess(InURL, InParams, FString(), InHidden, LongTime)
{
}

FInteractiveProcess::FInteractiveProcess(const FString& InURL, const FString& InParams, const FString& InWorkingDir, bool InHidden, bool LongTime)
	: URL(InURL)
	, Params(InParams)
	, WorkingDir(InWorkingDir)
{
}

FInteractiveProcess::~FInteractiveProcess()
{
	if (IsRunning())
	{
		Cancel(true);
	}
	if (Thread.joinable())
	{
		if (Thread.get_id() == std::this_thread::get_id())
		{
			// Deleted from its own completion: the thread ends right after the delegate returns.
			Thread.detach();
		}
		else
		{
			Thread.join();
		}
	}
}

TArray<FString> FInteractiveProcess::SplitArguments(const FString& InParams)
{
	TArray<FString> Arguments;
	FString Current;
	bool bInQuotes = false;
	bool bHasArgument = false;
	for (int32 Index = 0; Index < InParams.Len(); ++Index)
	{
		const TCHAR Char = InParams[Index];
		if (Char == TEXT('"'))
		{
			bInQuotes = !bInQuotes;
			bHasArgument = true;
		}
		else if (!bInQuotes && (Char == TEXT(' ') || Char == TEXT('\t') || Char == TEXT('\n') || Char == TEXT('\r')))
		{
			if (bHasArgument)
			{
				Arguments.Add(Current);
				Current.Reset();
				bHasArgument = false;
			}
		}
		else
		{
			Current.AppendChar(Char);
			bHasArgument = true;
		}
	}
	if (bHasArgument)
	{
		Arguments.Add(Current);
	}
	return Arguments;
}

bool FInteractiveProcess::Launch()
{
	if (bLaunched)
	{
		return false;
	}
	const std::string Program = TCHAR_TO_UTF8(*URL);
	struct stat Info;
	if (Program.empty() || stat(Program.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode) || access(Program.c_str(), X_OK) != 0)
	{
		return false;
	}

	std::vector<std::string> Arguments;
	Arguments.push_back(Program);
	for (const FString& Argument : SplitArguments(Params))
	{
		Arguments.push_back(TCHAR_TO_UTF8(*Argument));
	}
	std::vector<char*> ArgV;
	for (std::string& Argument : Arguments)
	{
		ArgV.push_back(Argument.data());
	}
	ArgV.push_back(nullptr);

	int Pipe[2];
	if (pipe2(Pipe, O_CLOEXEC) != 0)
	{
		return false;
	}
	posix_spawn_file_actions_t Actions;
	posix_spawn_file_actions_init(&Actions);
	posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
	posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDERR_FILENO);
	const std::string Directory = TCHAR_TO_UTF8(*WorkingDir);
	if (!Directory.empty())
	{
		posix_spawn_file_actions_addchdir_np(&Actions, Directory.c_str());
	}
	pid_t Pid = -1;
	const int Result = posix_spawn(&Pid, Program.c_str(), &Actions, nullptr, ArgV.data(), environ);
	posix_spawn_file_actions_destroy(&Actions);
	close(Pipe[1]);
	if (Result != 0)
	{
		close(Pipe[0]);
		return false;
	}

	bLaunched = true;
	ProcessId = Pid;
	StartSeconds = FPlatformTime::Seconds();
	bIsRunning = true;
	const int OutputFd = Pipe[0];
	Thread = std::thread([this, OutputFd]() { Run(OutputFd); });
	return true;
}

void FInteractiveProcess::Cancel(bool InKillTree)
{
	bCanceling = true;
	const int Pid = ProcessId.load();
	if (Pid > 0 && IsRunning())
	{
		kill(Pid, InKillTree ? SIGKILL : SIGTERM);
	}
}

FTimespan FInteractiveProcess::GetDuration() const
{
	if (!bLaunched)
	{
		return FTimespan();
	}
	const double End = IsRunning() ? FPlatformTime::Seconds() : EndSeconds.load();
	return FTimespan::FromSeconds(End - StartSeconds);
}

void FInteractiveProcess::EmitLine(std::string& Line)
{
	if (!Line.empty() && Line.back() == '\r')
	{
		Line.pop_back();
	}
	const FString Text(FUTF8ToTCHAR(Line.data(), static_cast<int32>(Line.size())).Get());
	OutputDelegate.ExecuteIfBound(Text);
	Line.clear();
}

void FInteractiveProcess::Run(int OutputFd)
{
	std::string Line;
	char Buffer[4096];
	for (;;)
	{
		const ssize_t Count = read(OutputFd, Buffer, sizeof(Buffer));
		if (Count < 0 && errno == EINTR)
		{
			continue;
		}
		if (Count <= 0)
		{
			break;
		}
		for (ssize_t Index = 0; Index < Count; ++Index)
		{
			if (Buffer[Index] == '\n')
			{
				EmitLine(Line);
			}
			else
			{
				Line.push_back(Buffer[Index]);
			}
		}
	}
	close(OutputFd);
	if (!Line.empty())
	{
		EmitLine(Line);
	}

	int Status = 0;
	pid_t Waited;
	do
	{
		Waited = waitpid(ProcessId.load(), &Status, 0);
	} while (Waited < 0 && errno == EINTR);
	const int32 ExitCode = (Waited > 0 && WIFEXITED(Status)) ? WEXITSTATUS(Status) : -1;
	EndSeconds = FPlatformTime::Seconds();
	const bool bWasCanceled = bCanceling.load();
	bIsRunning = false;
	if (bWasCanceled)
	{
		CanceledDelegate.ExecuteIfBound();
	}
	CompletedDelegate.ExecuteIfBound(ExitCode, bWasCanceled);
}
