// PluginSourceCheck: fails the build of a plug-in module whose sources use the C++ standard library (std::), POSIX or
// C runtime file and process calls, or system headers, none of which the engine offers on every platform.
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

	std::vector<FFinding> CheckSource(const std::string& Original)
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
				if (bStandardHeader || SystemHeaders.count(Header) || Header.rfind("sys/", 0) == 0)
				{
					Findings.push_back({LineNumber, static_cast<int>(Match.position(1)) + 1,
						"'#include <" + Header + ">' is a " + (bStandardHeader ? "C++ standard library" : "system") +
						" header, not engine API; " + EngineApiHint +
						" (include the engine's headers: CoreMinimal.h, HAL/PlatformFileManager.h, HAL/UnrealMemory.h, ...)"});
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
				if (PosixCalls.count(Name) && !IsMemberOrQualified(Line, static_cast<size_t>(It->position(1))))
				{
					Findings.push_back({LineNumber, static_cast<int>(It->position(1)) + 1,
						"'" + Name + "' is a POSIX/C runtime call, not engine API; " + EngineApiHint +
						" (use IPlatformFile/IFileManager for files, FPlatformMisc and FPlatformProcess for the environment and processes)"});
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
		for (const FFinding& Finding : CheckSource(Buffer.str()))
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
