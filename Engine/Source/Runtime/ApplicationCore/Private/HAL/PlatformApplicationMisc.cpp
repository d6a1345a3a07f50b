// The clipboard: kept in-process, mirrored to the desktop's clipboard through xclip, xsel or wl-copy when present.
#include "HAL/PlatformApplicationMisc.h"
#include "Containers/StringConv.h"

#include <mutex>
#include <string>
#include <vector>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
	struct FClipboardState
	{
		std::mutex Mutex;
		FString Text;
		bool bHasText = false;
	};

	FClipboardState& GetClipboard()
	{
		static FClipboardState* State = new FClipboardState();
		return *State;
	}

	bool IsExecutableOnPath(const std::string& Name)
	{
		const char* Path = std::getenv("PATH");
		if (!Path)
		{
			return false;
		}
		std::string Remaining(Path);
		size_t Start = 0;
		while (Start <= Remaining.size())
		{
			const size_t End = Remaining.find(':', Start);
			const std::string Dir = Remaining.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
			if (!Dir.empty() && access((Dir + "/" + Name).c_str(), X_OK) == 0)
			{
				return true;
			}
			if (End == std::string::npos)
			{
				break;
			}
			Start = End + 1;
		}
		return false;
	}

	bool HasEnv(const char* Name)
	{
		const char* Value = std::getenv(Name);
		return Value && *Value;
	}

	// The desktop program's command line for copying (bCopy) or pasting; empty when no display or no program.
	std::vector<std::string> FindDesktopProgram(bool bCopy)
	{
		if (HasEnv("WAYLAND_DISPLAY"))
		{
			if (bCopy && IsExecutableOnPath("wl-copy")) return {"wl-copy"};
			if (!bCopy && IsExecutableOnPath("wl-paste")) return {"wl-paste", "-n"};
		}
		if (HasEnv("DISPLAY"))
		{
			if (IsExecutableOnPath("xclip")) return bCopy ? std::vector<std::string>{"xclip", "-selection", "clipboard"} : std::vector<std::string>{"xclip", "-selection", "clipboard", "-o"};
			if (IsExecutableOnPath("xsel")) return bCopy ? std::vector<std::string>{"xsel", "--clipboard", "--input"} : std::vector<std::string>{"xsel", "--clipboard", "--output"};
		}
		return {};
	}

	// Runs a program, feeding Input to its standard input and, when Output is given, collecting its standard output.
	// The program gets at most TimeoutMs to finish; a program that hangs is killed.
	bool RunProgram(const std::vector<std::string>& Args, const std::string& Input, std::string* Output, int TimeoutMs)
	{
		int InPipe[2];
		int OutPipe[2] = {-1, -1};
		if (pipe2(InPipe, O_CLOEXEC) != 0)
		{
			return false;
		}
		if (Output && pipe2(OutPipe, O_CLOEXEC) != 0)
		{
			close(InPipe[0]);
			close(InPipe[1]);
			return false;
		}

		posix_spawn_file_actions_t Actions;
		posix_spawn_file_actions_init(&Actions);
		posix_spawn_file_actions_adddup2(&Actions, InPipe[0], STDIN_FILENO);
		if (Output)
		{
			posix_spawn_file_actions_adddup2(&Actions, OutPipe[1], STDOUT_FILENO);
		}
		else
		{
			posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
		}
		posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
		// Clipboard programs may stay running to serve the selection; they must not keep this process's sockets open.
		posix_spawn_file_actions_addclosefrom_np(&Actions, STDERR_FILENO + 1);
#endif

		std::vector<char*> Argv;
		for (const std::string& Arg : Args)
		{
			Argv.push_back(const_cast<char*>(Arg.c_str()));
		}
		Argv.push_back(nullptr);

		pid_t Pid = 0;
		const int SpawnResult = posix_spawnp(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ);
		posix_spawn_file_actions_destroy(&Actions);
		close(InPipe[0]);
		if (Output)
		{
			close(OutPipe[1]);
		}
		if (SpawnResult != 0)
		{
			close(InPipe[1]);
			if (Output) close(OutPipe[0]);
			return false;
		}

		// Writing to a program that exited early must not raise SIGPIPE.
		struct sigaction Ignore = {}, Previous = {};
		Ignore.sa_handler = SIG_IGN;
		sigaction(SIGPIPE, &Ignore, &Previous);
		size_t Written = 0;
		while (Written < Input.size())
		{
			const ssize_t Count = write(InPipe[1], Input.data() + Written, Input.size() - Written);
			if (Count <= 0)
			{
				if (Count < 0 && errno == EINTR) continue;
				break;
			}
			Written += static_cast<size_t>(Count);
		}
		close(InPipe[1]);
		sigaction(SIGPIPE, &Previous, nullptr);

		int Waited = 0;
		if (Output)
		{
			char Buffer[4096];
			pollfd Poll{OutPipe[0], POLLIN, 0};
			while (Waited < TimeoutMs)
			{
				const int Ready = poll(&Poll, 1, 50);
				if (Ready < 0 && errno != EINTR) break;
				if (Ready <= 0)
				{
					Waited += 50;
					continue;
				}
				const ssize_t Count = read(OutPipe[0], Buffer, sizeof(Buffer));
				if (Count <= 0) break;
				Output->append(Buffer, static_cast<size_t>(Count));
			}
			close(OutPipe[0]);
		}

		int Status = 0;
		while (true)
		{
			const pid_t Done = waitpid(Pid, &Status, WNOHANG);
			if (Done == Pid) break;
			if (Done < 0 && errno != EINTR) return false;
			if (Waited >= TimeoutMs)
			{
				kill(Pid, SIGKILL);
				waitpid(Pid, &Status, 0);
				return false;
			}
			usleep(10000);
			Waited += 10;
		}
		return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
	}
}

void FPlatformApplicationMisc::ClipboardCopy(const TCHAR* Str)
{
	const FString Text(Str ? Str : TEXT(""));
	{
		FClipboardState& Clipboard = GetClipboard();
		std::lock_guard<std::mutex> Lock(Clipboard.Mutex);
		Clipboard.Text = Text;
		Clipboard.bHasText = true;
	}
	const std::vector<std::string> Program = FindDesktopProgram(true);
	if (!Program.empty())
	{
		RunProgram(Program, ToUtf8(Text), nullptr, 2000);
	}
}

void FPlatformApplicationMisc::ClipboardPaste(FString& Dest)
{
	{
		FClipboardState& Clipboard = GetClipboard();
		std::lock_guard<std::mutex> Lock(Clipboard.Mutex);
		if (Clipboard.bHasText)
		{
			Dest = Clipboard.Text;
			return;
		}
	}
	Dest.Empty();
	const std::vector<std::string> Program = FindDesktopProgram(false);
	std::string Output;
	if (!Program.empty() && RunProgram(Program, std::string(), &Output, 2000))
	{
		Dest = FromUtf8(Output.data(), Output.size());
	}
}
