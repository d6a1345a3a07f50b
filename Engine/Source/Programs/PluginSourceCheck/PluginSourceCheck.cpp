// PluginSourceCheck: fails the build of a plug-in module whose sources use the C++ standard library (std::), POSIX or
// C runtime file and process calls, or system headers, none of which the engine offers on every platform. A platform's
// own headers and calls are allowed in the module's folder of that platform only (Private/Linux/, Private/Windows/).
//
// Usage: PluginSourceCheck --module <Name> --stamp <file> <source>...
// Prints one compiler-style error per finding and exits 1; on success writes the stamp file and exits 0.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	const char* const EngineApiHint =
		"plug-in code must build unchanged against Unreal Engine on Win64 and Linux, so it may use engine API only";

	// Calls of the POSIX and C runtime file, environment and process layer; the engine's IPlatformFile, IFileManager,
	// FPlatformMisc and FPlatformProcess stand in for them on every platform.
	const std::set<std::string> PosixCalls = {
		"open", "openat", "creat", "close", "read", "write", "pread", "pwrite", "lseek", "fsync", "fdatasync",
		"ftruncate", "truncate", "unlink", "unlinkat", "rename", "renameat", "remove", "mkdir", "mkdirat", "rmdir",
		"stat", "lstat", "fstat", "fstatat", "chmod", "fchmod", "chown", "fchown", "utime", "utimes", "futimes",
		"futimens", "utimensat", "access", "faccessat", "umask", "mkstemp", "mkstemps", "mkostemp", "mkdtemp",
		"mktemp", "tmpfile", "tmpnam", "tempnam", "fopen", "fdopen", "freopen", "fclose", "fread", "fwrite",
		"fseek", "fseeko", "ftell", "ftello", "fflush", "fgets", "fputs", "fgetc", "fputc", "fprintf", "fscanf",
		"getenv", "secure_getenv", "setenv", "unsetenv", "putenv", "dlopen", "dlsym", "dlclose", "dlerror",
		"opendir", "fdopendir", "readdir", "closedir", "getcwd", "chdir", "realpath", "symlink", "readlink", "link",
		"fork", "vfork", "execv", "execve", "execvp", "execl", "execlp", "system", "popen", "pclose", "getpid",
		"kill", "signal", "sigaction", "sleep", "usleep", "nanosleep", "pipe", "dup", "dup2", "fcntl", "ioctl",
		"mmap", "munmap", "socket", "connect", "bind", "listen", "accept", "send", "recv", "select", "poll",
		"_open", "_wfopen", "_wopen", "_stat", "_wstat", "_unlink", "_wunlink"};

	// Headers of the operating system; the engine's own headers replace them.
	const std::set<std::string> SystemHeaders = {
		"unistd.h", "fcntl.h", "dirent.h", "dlfcn.h", "pthread.h", "signal.h", "utime.h", "termios.h", "poll.h",
		"windows.h", "Windows.h", "io.h", "direct.h", "stdio.h", "stdlib.h", "string.h", "errno.h", "time.h"};

	struct FFinding
	{
		int Line = 0;
		int Column = 0;
		std::string Message;
	};

	/** Blanks comments and the contents of string and character literals, keeping line breaks and columns. */
	std::string BlankCommentsAndLiterals(const std::string& Text)
	{
		std::string Out = Text;
		const size_t Size = Text.size();
		size_t I = 0;
		auto Blank = [&Out](size_t From, size_t To)
		{
			for (size_t K = From; K < To; ++K)
			{
				if (Out[K] != '\n')
				{
					Out[K] = ' ';
				}
			}
		};
		while (I < Size)
		{
			const char C = Text[I];
			if (C == '/' && I + 1 < Size && Text[I + 1] == '/')
			{
				size_t End = Text.find('\n', I);
				End = End == std::string::npos ? Size : End;
				Blank(I, End);
				I = End;
			}
			else if (C == '/' && I + 1 < Size && Text[I + 1] == '*')
			{
				size_t End = Text.find("*/", I + 2);
				End = End == std::string::npos ? Size : End + 2;
				Blank(I, End);
				I = End;
			}
			else if (C == 'R' && I + 1 < Size && Text[I + 1] == '"' && (I == 0 || !(std::isalnum(static_cast<unsigned char>(Text[I - 1])) || Text[I - 1] == '_') || Text[I - 1] == 'u' || Text[I - 1] == 'L' || Text[I - 1] == '8'))
			{
				const size_t Open = Text.find('(', I + 2);
				if (Open == std::string::npos)
				{
					break;
				}
				const std::string Close = ")" + Text.substr(I + 2, Open - I - 2) + "\"";
				size_t End = Text.find(Close, Open + 1);
				End = End == std::string::npos ? Size : End + Close.size();
				Blank(I + 2, End - 1);
				I = End;
			}
			else if (C == '"' || (C == '\'' && !(I > 0 && std::isxdigit(static_cast<unsigned char>(Text[I - 1])) && I + 1 < Size && std::isxdigit(static_cast<unsigned char>(Text[I + 1])))))
			{
				// A quote between two hex digits is a digit separator, not a character literal.
				size_t K = I + 1;
				while (K < Size && Text[K] != C && Text[K] != '\n')
				{
					K += Text[K] == '\\' ? 2 : 1;
				}
				Blank(I + 1, K < Size ? K : Size);
				I = K + 1;
			}
			else
			{
				++I;
			}
		}
		return Out;
	}

	bool IsIdentifierChar(char C)
	{
		return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
	}

	/** Whether the name at Start is a member (a.f, p->f) or qualified by a class or namespace (F::f); ::f is global. */
	bool IsMemberOrQualified(const std::string& Line, size_t Start)
	{
		if (Start > 0 && IsIdentifierChar(Line[Start - 1]))
		{
			return true;
		}
		size_t K = Start;
		while (K > 0 && std::isspace(static_cast<unsigned char>(Line[K - 1])))
		{
			--K;
		}
		if (K >= 1 && (Line[K - 1] == '.' || (Line[K - 1] == '>' && K >= 2 && Line[K - 2] == '-')))
		{
			return true;
		}
		if (K >= 2 && Line[K - 1] == ':' && Line[K - 2] == ':')
		{
			K -= 2;
			while (K > 0 && std::isspace(static_cast<unsigned char>(Line[K - 1])))
			{
				--K;
			}
			return K > 0 && (IsIdentifierChar(Line[K - 1]) || Line[K - 1] == '>');
		}
		return false;
	}

	// ---- Platform folders ----
	// UnrealBuildTool compiles a folder named after a platform or platform group (Private/Linux, Private/Windows, ...)
	// only when building for that platform. The platform layer is allowed in the matching folder only: POSIX headers
	// and calls in the folders of POSIX platforms, Windows headers and calls in those of Windows, the C runtime's
	// headers in both. Everywhere else they stay refused.
	enum class EPlatformLayer
	{
		None,
		Posix,
		Windows,
	};

	const std::set<std::string> PosixFolders = {
		"linux", "linuxarm64", "unix", "posixos", "mac", "apple", "ios", "tvos", "visionos", "android"};
	const std::set<std::string> WindowsFolders = {"win64", "windows", "microsoft"};

	// Headers of the Windows SDK (compared in lower case, as Windows finds them).
	const std::set<std::string> WindowsHeaders = {
		"windows.h", "wincrypt.h", "dpapi.h", "winbase.h", "winnt.h", "winuser.h", "winreg.h", "winerror.h",
		"winsock2.h", "ws2tcpip.h", "shlobj.h", "shellapi.h", "shlwapi.h", "objbase.h", "combaseapi.h", "bcrypt.h",
		"ncrypt.h", "io.h", "direct.h", "process.h", "tchar.h"};
	// POSIX headers beyond SystemHeaders; every header under sys/, netinet/, arpa/ and linux/ is one too.
	const std::set<std::string> PosixHeaders = {
		"pwd.h", "grp.h", "spawn.h", "sched.h", "semaphore.h", "syslog.h", "netdb.h", "glob.h", "fnmatch.h", "libgen.h"};
	// Headers of the C runtime, which both platform layers have.
	const std::set<std::string> CRuntimeHeaders = {"stdio.h", "stdlib.h", "string.h", "errno.h", "time.h"};
	// Calls of the Windows API and C runtime that only Windows has (besides the _-prefixed ones in PosixCalls).
	const std::set<std::string> WindowsCalls = {
		"CryptProtectData", "CryptUnprotectData", "LocalAlloc", "LocalFree", "GlobalAlloc", "GlobalFree", "GetLastError",
		"SecureZeroMemory", "CreateFileA", "CreateFileW", "ReadFile", "WriteFile", "CloseHandle", "DeleteFileW",
		"MoveFileExW", "CopyFileW", "GetEnvironmentVariableW", "SetEnvironmentVariableW", "ShellExecuteW",
		"CreateProcessW", "LoadLibraryA", "LoadLibraryW", "GetProcAddress", "FreeLibrary", "GetModuleHandleW"};

	std::string ToLower(std::string Text)
	{
		std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
		return Text;
	}

	/** The platform folder a source lies in: the innermost folder below the module's own named after a platform. */
	EPlatformLayer PlatformFolderOf(const std::string& Source, const std::string& Module)
	{
		const std::string ModuleFolder = "/" + Module + "/";
		const size_t At = Source.rfind(ModuleFolder);
		if (Module.empty() || At == std::string::npos)
		{
			return EPlatformLayer::None;
		}
		EPlatformLayer Layer = EPlatformLayer::None;
		std::istringstream Parts(Source.substr(At + ModuleFolder.size()));
		std::string Part;
		std::vector<std::string> Folders;
		while (std::getline(Parts, Part, '/'))
		{
			Folders.push_back(ToLower(Part));
		}
		if (!Folders.empty())
		{
			Folders.pop_back();
		}
		for (const std::string& Folder : Folders)
		{
			Layer = PosixFolders.count(Folder) ? EPlatformLayer::Posix : WindowsFolders.count(Folder) ? EPlatformLayer::Windows : Layer;
		}
		return Layer;
	}

	/** The platform layer of a header that is neither a C++ standard header nor an engine or third-party header. */
	EPlatformLayer HeaderLayer(const std::string& Header, bool& bOutCRuntime)
	{
		const std::string Lower = ToLower(Header);
		bOutCRuntime = CRuntimeHeaders.count(Lower) != 0;
		if (WindowsHeaders.count(Lower))
		{
			return EPlatformLayer::Windows;
		}
		const bool bPosix = SystemHeaders.count(Header) || PosixHeaders.count(Lower) || Lower.rfind("sys/", 0) == 0
			|| Lower.rfind("netinet/", 0) == 0 || Lower.rfind("arpa/", 0) == 0 || Lower.rfind("linux/", 0) == 0;
		return bPosix || bOutCRuntime ? EPlatformLayer::Posix : EPlatformLayer::None;
	}

	/** Whether a header or call of the given layer may appear in a source of the given platform folder. */
	bool IsAllowedIn(EPlatformLayer Layer, bool bCRuntime, EPlatformLayer Folder)
	{
		return Layer != EPlatformLayer::None && Folder != EPlatformLayer::None && (Layer == Folder || bCRuntime);
	}

	/** Where code of the given layer belongs, for the end of a message. */
	std::string PlatformFolderHint(EPlatformLayer Layer, EPlatformLayer Folder)
	{
		const std::string Home = Layer == EPlatformLayer::Windows ? "; Windows code belongs in the module's Private/Windows/ folder"
			: "; POSIX code belongs in the module's Private/Linux/ folder";
		return Folder == EPlatformLayer::None ? Home
			: Home + (Folder == EPlatformLayer::Windows ? ", not in a Windows folder" : ", not in a POSIX platform's folder");
	}

	std::vector<FFinding> CheckSource(const std::string& Original, EPlatformLayer Folder)
	{
		std::vector<FFinding> Findings;
		const std::string Text = BlankCommentsAndLiterals(Original);
		static const std::regex StdName(R"((^|[^A-Za-z0-9_])((::\s*)?std\s*::\s*[A-Za-z_][A-Za-z0-9_]*))");
		static const std::regex UsingStd(R"((^|[^A-Za-z0-9_])(namespace\s+std\b))");
		static const std::regex Call(R"(([A-Za-z_][A-Za-z0-9_]*)\s*\()");
		static const std::regex Include(R"(^\s*#\s*include\s*<([^>]+)>)");

		std::istringstream TextLines(Text);
		std::string Line;
		int LineNumber = 0;
		while (std::getline(TextLines, Line))
		{
			++LineNumber;
			std::smatch Match;
			if (std::regex_search(Line, Match, Include))
			{
				const std::string Header = Match[1].str();
				const bool bStandardHeader = Header.find('.') == std::string::npos;
				bool bCRuntime = false;
				const EPlatformLayer Layer = bStandardHeader ? EPlatformLayer::None : HeaderLayer(Header, bCRuntime);
				if (bStandardHeader || (Layer != EPlatformLayer::None && !IsAllowedIn(Layer, bCRuntime, Folder)))
				{
					const char* const Kind = bStandardHeader ? "C++ standard library" : Layer == EPlatformLayer::Windows ? "Windows" : "system";
					Findings.push_back({LineNumber, static_cast<int>(Match.position(1)) + 1,
						"'#include <" + Header + ">' is a " + Kind + " header, not engine API; " + EngineApiHint +
						" (include the engine's headers: CoreMinimal.h, HAL/PlatformFileManager.h, HAL/UnrealMemory.h, ...)" +
						(bStandardHeader ? std::string() : PlatformFolderHint(Layer, Folder))});
				}
				continue;
			}
			for (auto It = std::sregex_iterator(Line.begin(), Line.end(), StdName); It != std::sregex_iterator(); ++It)
			{
				std::string Name = (*It)[2].str();
				Name.erase(std::remove_if(Name.begin(), Name.end(), [](char C) { return std::isspace(static_cast<unsigned char>(C)); }), Name.end());
				Findings.push_back({LineNumber, static_cast<int>(It->position(2)) + 1,
					"'" + Name + "' is the C++ standard library, not engine API; " + EngineApiHint +
					" (use FString, TArray, TMap, FMemory, TUniquePtr, FTCHARToUTF8, PLATFORM_LITTLE_ENDIAN, ...)"});
			}
			for (auto It = std::sregex_iterator(Line.begin(), Line.end(), UsingStd); It != std::sregex_iterator(); ++It)
			{
				Findings.push_back({LineNumber, static_cast<int>(It->position(2)) + 1,
					"'namespace std' brings in the C++ standard library, not engine API; " + std::string(EngineApiHint)});
			}
			for (auto It = std::sregex_iterator(Line.begin(), Line.end(), Call); It != std::sregex_iterator(); ++It)
			{
				const std::string Name = (*It)[1].str();
				const bool bWindowsCall = WindowsCalls.count(Name) || (PosixCalls.count(Name) && Name[0] == '_');
				const EPlatformLayer Layer = bWindowsCall ? EPlatformLayer::Windows : PosixCalls.count(Name) ? EPlatformLayer::Posix : EPlatformLayer::None;
				if (Layer != EPlatformLayer::None && !IsAllowedIn(Layer, false, Folder) && !IsMemberOrQualified(Line, static_cast<size_t>(It->position(1))))
				{
					Findings.push_back({LineNumber, static_cast<int>(It->position(1)) + 1,
						"'" + Name + "' is a " + (bWindowsCall ? "Windows API" : "POSIX/C runtime") + " call, not engine API; " + EngineApiHint +
						" (use IPlatformFile/IFileManager for files, FPlatformMisc and FPlatformProcess for the environment and processes)" +
						PlatformFolderHint(Layer, Folder)});
				}
			}
		}
		return Findings;
	}
}

int main(int ArgC, char** ArgV)
{
	std::string Module;
	std::string Stamp;
	std::vector<std::string> Sources;
	for (int Index = 1; Index < ArgC; ++Index)
	{
		const std::string Arg = ArgV[Index];
		if (Arg == "--module" && Index + 1 < ArgC)
		{
			Module = ArgV[++Index];
		}
		else if (Arg == "--stamp" && Index + 1 < ArgC)
		{
			Stamp = ArgV[++Index];
		}
		else
		{
			Sources.push_back(Arg);
		}
	}

	int Errors = 0;
	for (const std::string& Source : Sources)
	{
		std::ifstream In(Source, std::ios::binary);
		if (!In)
		{
			std::cerr << Source << ": error: cannot read the source\n";
			++Errors;
			continue;
		}
		std::stringstream Buffer;
		Buffer << In.rdbuf();
		for (const FFinding& Finding : CheckSource(Buffer.str(), PlatformFolderOf(Source, Module)))
		{
			std::cerr << Source << ':' << Finding.Line << ':' << Finding.Column << ": error: " << Finding.Message << '\n';
			++Errors;
		}
	}
	if (Errors > 0)
	{
		std::cerr << "Plug-in module " << Module << ": " << Errors << " use(s) of API the engine does not offer; the module is not built.\n";
		return 1;
	}
	if (!Stamp.empty())
	{
		std::ofstream(Stamp) << Module << " uses engine API only\n";
	}
	return 0;
}
