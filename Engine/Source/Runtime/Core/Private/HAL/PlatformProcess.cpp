// Linux implementation of FPlatformProcess: folders from the environment, /proc/self/exe and URL launching.
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformMisc.h"
#include "Logging/CoreLogCategories.h"
#include "Logging/LogMacros.h"
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pwd.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
	// Keeps every distinct folder string alive for the process's lifetime, so the returned pointers stay valid.
	const TCHAR* Intern(const FString& Value)
	{
		static std::mutex Mutex;
		static std::set<std::u16string> Strings;
		std::lock_guard<std::mutex> Lock(Mutex);
		return Strings.insert(Value.ToStdU16()).first->c_str();
	}

	FString WithTrailingSlash(FString Path)
	{
		if (!Path.EndsWith(TEXT("/")))
		{
			Path += TEXT("/");
		}
		return Path;
	}

	FString ExecutableFile()
	{
		char Buffer[PATH_MAX];
		const ssize_t Length = ::readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
		if (Length <= 0)
		{
			return FString();
		}
		return FromUtf8(Buffer, static_cast<SIZE_T>(Length));
	}

	struct FLaunchedUrls
	{
		std::mutex Mutex;
		TArray<FString> Urls;
	};

	FLaunchedUrls& LaunchedUrls()
	{
		static FLaunchedUrls Instance;
		return Instance;
	}

	// Starts Program with one argument and reaps it in the background.
	bool SpawnDetached(const std::string& Program, const std::string& Argument, FString& OutError)
	{
		char* Argv[] = {const_cast<char*>(Program.c_str()), const_cast<char*>(Argument.c_str()), nullptr};
		pid_t Pid = 0;
		const int Result = ::posix_spawnp(&Pid, Program.c_str(), nullptr, nullptr, Argv, environ);
		if (Result != 0)
		{
			OutError = FString::Printf(TEXT("Could not run %s: %s"), *FromUtf8(Program.c_str(), Program.size()), *FromUtf8(std::strerror(Result), std::strlen(std::strerror(Result))));
			return false;
		}
		std::thread([Pid]() { int Status = 0; ::waitpid(Pid, &Status, 0); }).detach();
		return true;
	}
}

void FPlatformProcess::Sleep(float Seconds)
{
	SleepNoStats(Seconds);
}

void FPlatformProcess::SleepNoStats(float Seconds)
{
	if (Seconds <= 0.0f)
	{
		std::this_thread::yield();
		return;
	}
	std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

void FPlatformProcess::YieldThread()
{
	std::this_thread::yield();
}

// As UE 5.4's Unix platform: $TMPDIR exactly as set, else /var/tmp, without adding a slash.
const TCHAR* FPlatformProcess::UserTempDir()
{
	const char* TempDir = ::secure_getenv("TMPDIR");
	return Intern(TempDir ? FromUtf8(TempDir, std::strlen(TempDir)) : FString(TEXT("/var/tmp")));
}

// $HOME when set and not empty, else the account's home folder, else the temporary folder; no trailing slash.
const TCHAR* FPlatformProcess::UserHomeDir()
{
	const char* Home = ::secure_getenv("HOME");
	if (Home && Home[0] != '\0')
	{
		return Intern(FromUtf8(Home, std::strlen(Home)));
	}
	const struct passwd* Account = ::getpwuid(::geteuid());
	if (Account && Account->pw_dir && Account->pw_dir[0] != '\0')
	{
		return Intern(FromUtf8(Account->pw_dir, std::strlen(Account->pw_dir)));
	}
	const TCHAR* TempDir = UserTempDir();
	UE_LOG(LogInit, Warning, TEXT("Could get determine user home directory.  Using temporary directory: %s"), TempDir);
	return TempDir;
}

const TCHAR* FPlatformProcess::UserDir()
{
	FString Documents = FPlatformMisc::GetEnvironmentVariable(TEXT("XDG_DOCUMENTS_DIR"));
	return Intern(Documents.IsEmpty() ? FString(UserHomeDir()) + TEXT("/Documents/") : WithTrailingSlash(Documents));
}

// On Linux the user's settings and the applications' settings share one folder, whatever $XDG_CONFIG_HOME says.
const TCHAR* FPlatformProcess::UserSettingsDir()
{
	return ApplicationSettingsDir();
}

const TCHAR* FPlatformProcess::ApplicationSettingsDir()
{
	return Intern(FString(UserHomeDir()) + TEXT("/.config/Epic/"));
}

const TCHAR* FPlatformProcess::ExecutablePath()
{
	return Intern(ExecutableFile());
}

const TCHAR* FPlatformProcess::ExecutableName(bool bRemoveExtension)
{
	const FString Path = ExecutableFile();
	int32 Slash = INDEX_NONE;
	FString Name = Path.FindLastChar(TEXT('/'), Slash) ? Path.Mid(Slash + 1) : Path;
	int32 Dot = INDEX_NONE;
	if (bRemoveExtension && Name.FindLastChar(TEXT('.'), Dot) && Dot > 0)
	{
		Name = Name.Left(Dot);
	}
	return Intern(Name);
}

const TCHAR* FPlatformProcess::BaseDir()
{
	const FString Path = ExecutableFile();
	int32 Slash = INDEX_NONE;
	return Intern(Path.FindLastChar(TEXT('/'), Slash) ? Path.Left(Slash + 1) : FString(TEXT("./")));
}

const TCHAR* FPlatformProcess::ComputerName()
{
	char Buffer[256] = {};
	if (::gethostname(Buffer, sizeof(Buffer) - 1) != 0)
	{
		return Intern(FString(TEXT("localhost")));
	}
	return Intern(FromUtf8(Buffer, std::strlen(Buffer)));
}

const TCHAR* FPlatformProcess::UserName(bool bOnlyAlphaNumeric)
{
	FString Name = FPlatformMisc::GetEnvironmentVariable(TEXT("USER"));
	if (bOnlyAlphaNumeric)
	{
		FString Clean;
		for (TCHAR C : Name)
		{
			if (FChar::IsAlnum(C)) Clean.AppendChar(C);
		}
		Name = Clean;
	}
	return Intern(Name);
}

uint32 FPlatformProcess::GetCurrentProcessId()
{
	return static_cast<uint32>(::getpid());
}

bool FPlatformProcess::CanLaunchURL(const TCHAR* URL)
{
	if (!URL)
	{
		return false;
	}
	const FString Url(URL);
	return Url.StartsWith(TEXT("http://")) || Url.StartsWith(TEXT("https://")) || Url.StartsWith(TEXT("mailto:"));
}

void FPlatformProcess::LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error)
{
	if (Error)
	{
		Error->Empty();
	}
	if (!URL || !*URL)
	{
		if (Error) *Error = TEXT("No URL given");
		return;
	}
	FString Full(URL);
	if (Parms && *Parms)
	{
		Full += TEXT(" ");
		Full += Parms;
	}
	{
		FLaunchedUrls& Launched = LaunchedUrls();
		std::lock_guard<std::mutex> Lock(Launched.Mutex);
		Launched.Urls.Add(Full);
	}
	UE_LOG(LogHAL, Log, TEXT("LaunchURL %s"), *Full);
	const FString Command = FPlatformMisc::GetEnvironmentVariable(TEXT("Z9_LAUNCH_URL_COMMAND"));
	if (!Command.IsEmpty())
	{
		FString SpawnError;
		if (!SpawnDetached(ToUtf8(Command), ToUtf8(Full), SpawnError))
		{
			UE_LOG(LogHAL, Warning, TEXT("LaunchURL: %s"), *SpawnError);
			if (Error) *Error = SpawnError;
		}
	}
}

TArray<FString> FPlatformProcess::GetLaunchedURLsForTesting()
{
	FLaunchedUrls& Launched = LaunchedUrls();
	std::lock_guard<std::mutex> Lock(Launched.Mutex);
	return Launched.Urls;
}

void FPlatformProcess::ResetLaunchedURLsForTesting()
{
	FLaunchedUrls& Launched = LaunchedUrls();
	std::lock_guard<std::mutex> Lock(Launched.Mutex);
	Launched.Urls.Empty();
}
