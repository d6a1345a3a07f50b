// FPaths: folder locations and path string functions.
#include "Misc/Paths.h"
#include "Containers/StringConv.h"
#include "HAL/PlatformFileManager.h"
#include "GenericPlatform/GenericPlatformFile.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <random>
#include <unistd.h>

namespace
{
	bool IsSlash(TCHAR C)
	{
		return C == '/' || C == '\\';
	}

	FString WorkingDir()
	{
		char Buffer[PATH_MAX];
		if (getcwd(Buffer, sizeof(Buffer)))
		{
			FString Dir = FString(UTF8_TO_TCHAR(Buffer));
			if (!Dir.EndsWith(TEXT("/")))
			{
				Dir += TEXT("/");
			}
			return Dir;
		}
		return TEXT("/");
	}

	FString ExecutableDir()
	{
		char Buffer[PATH_MAX];
		const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
		if (Length <= 0)
		{
			return WorkingDir();
		}
		Buffer[Length] = 0;
		return FPaths::GetPath(FString(UTF8_TO_TCHAR(Buffer))) + TEXT("/");
	}

	// Makes sure a folder path ends in exactly one slash.
	FString AsFolder(FString Path)
	{
		FPaths::NormalizeFilename(Path);
		if (!Path.EndsWith(TEXT("/")))
		{
			Path += TEXT("/");
		}
		return Path;
	}

	struct FProjectState
	{
		std::mutex Mutex;
		FString ProjectFilePath;
	};

	FProjectState& GetProjectState()
	{
		static FProjectState* State = new FProjectState();
		return *State;
	}

	const FString GLaunchDir = WorkingDir();

	// The index of the first character after the root ("/", "//", "C:/" or "C:"), 0 for relative paths.
	int32 RootLength(const FString& Path)
	{
		if (Path.Len() >= 2 && FChar::IsAlpha(Path[0]) && Path[1] == ':')
		{
			return Path.Len() >= 3 && IsSlash(Path[2]) ? 3 : 2;
		}
		if (Path.StartsWith(TEXT("//")))
		{
			return 2;
		}
		return Path.StartsWith(TEXT("/")) ? 1 : 0;
	}

	// Removes a trailing slash unless the path is a root.
	FString WithoutTrailingSlash(FString Path)
	{
		while (Path.Len() > RootLength(Path) && Path.EndsWith(TEXT("/")))
		{
			Path.LeftChopInline(1);
		}
		return Path;
	}

	IPlatformFile& PlatformFile()
	{
		return FPlatformFileManager::Get().GetPlatformFile();
	}
}

FString FPaths::EngineDir()
{
	static const FString Dir = []
	{
		const char* Override = std::getenv("UE_ENGINE_DIR");
		if (Override && *Override)
		{
			return AsFolder(ConvertRelativePathToFull(FString(UTF8_TO_TCHAR(Override))));
		}
		return AsFolder(ConvertRelativePathToFull(ExecutableDir() + TEXT("../Engine/")));
	}();
	return Dir;
}

FString FPaths::EngineContentDir() { return EngineDir() + TEXT("Content/"); }
FString FPaths::EngineConfigDir() { return EngineDir() + TEXT("Config/"); }
FString FPaths::EnginePluginsDir() { return EngineDir() + TEXT("Plugins/"); }
FString FPaths::EngineSavedDir() { return EngineDir() + TEXT("Saved/"); }
FString FPaths::EngineIntermediateDir() { return EngineDir() + TEXT("Intermediate/"); }
FString FPaths::EngineUserDir() { return EngineDir(); }
FString FPaths::LaunchDir() { return GLaunchDir; }

FString FPaths::RootDir()
{
	FString Root = EngineDir() + TEXT("../");
	CollapseRelativeDirectories(Root);
	return AsFolder(Root);
}

FString FPaths::ProjectDir()
{
	FProjectState& State = GetProjectState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	if (State.ProjectFilePath.IsEmpty())
	{
		return WorkingDir();
	}
	return GetPath(State.ProjectFilePath) + TEXT("/");
}

FString FPaths::ProjectContentDir() { return ProjectDir() + TEXT("Content/"); }
FString FPaths::ProjectConfigDir() { return ProjectDir() + TEXT("Config/"); }
FString FPaths::ProjectSavedDir() { return ProjectDir() + TEXT("Saved/"); }
FString FPaths::ProjectIntermediateDir() { return ProjectDir() + TEXT("Intermediate/"); }
FString FPaths::ProjectPluginsDir() { return ProjectDir() + TEXT("Plugins/"); }
FString FPaths::ProjectUserDir() { return ProjectDir(); }
FString FPaths::ProjectLogDir() { return ProjectSavedDir() + TEXT("Logs/"); }
FString FPaths::ProjectModsDir() { return ProjectDir() + TEXT("Mods/"); }
FString FPaths::ProjectPersistentDownloadDir() { return ProjectSavedDir() + TEXT("PersistentDownloadDir/"); }
FString FPaths::GameSourceDir() { return ProjectDir() + TEXT("Source/"); }
FString FPaths::SourceConfigDir() { return ProjectConfigDir(); }
FString FPaths::GeneratedConfigDir() { return ProjectSavedDir() + TEXT("Config/"); }
FString FPaths::AutomationDir() { return ProjectSavedDir() + TEXT("Automation/"); }
FString FPaths::AutomationTransientDir() { return AutomationDir() + TEXT("Transient/"); }
FString FPaths::ScreenShotDir() { return ProjectSavedDir() + TEXT("Screenshots/LinuxEditor/"); }
FString FPaths::DiffDir() { return ProjectSavedDir() + TEXT("Diff/"); }

const FString& FPaths::GetProjectFilePath()
{
	FProjectState& State = GetProjectState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	return State.ProjectFilePath;
}

bool FPaths::IsProjectFilePathSet()
{
	return !GetProjectFilePath().IsEmpty();
}

void FPaths::SetProjectFilePath(const FString& NewGameProjectFilePath)
{
	const FString Full = NewGameProjectFilePath.IsEmpty() ? FString() : ConvertRelativePathToFull(NewGameProjectFilePath);
	FProjectState& State = GetProjectState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	State.ProjectFilePath = Full;
}

bool FPaths::FileExists(const FString& InPath)
{
	return PlatformFile().FileExists(*InPath);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	return PlatformFile().DirectoryExists(*InPath);
}

bool FPaths::IsDrive(const FString& InPath)
{
	FString Path = InPath;
	NormalizeFilename(Path);
	return Path == TEXT("/") || (Path.Len() >= 2 && Path.Len() <= 3 && RootLength(Path) == Path.Len() && Path[1] == ':');
}

bool FPaths::IsRelative(const FString& InPath)
{
	return RootLength(InPath) == 0 && !InPath.StartsWith(TEXT("\\"));
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
	const int32 Slash = InPath.FindLastCharByPredicate(IsSlash);
	return Slash == INDEX_NONE ? InPath : InPath.Mid(Slash + 1);
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	const FString Filename = GetCleanFilename(InPath);
	int32 Dot = INDEX_NONE;
	if (!Filename.FindLastChar('.', Dot))
	{
		return FString();
	}
	return Filename.Mid(bIncludeDot ? Dot : Dot + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	FString Result = bRemovePath ? GetCleanFilename(InPath) : InPath;
	int32 Dot = INDEX_NONE;
	if (Result.FindLastChar('.', Dot))
	{
		const int32 Slash = Result.FindLastCharByPredicate(IsSlash);
		if (Slash == INDEX_NONE || Dot > Slash)
		{
			Result.LeftInline(Dot);
		}
	}
	return Result;
}

FString FPaths::GetPath(const FString& InPath)
{
	const int32 Slash = InPath.FindLastCharByPredicate(IsSlash);
	return Slash == INDEX_NONE ? FString() : InPath.Left(Slash);
}

FString FPaths::GetPathLeaf(const FString& InPath)
{
	FString Path = InPath;
	while (Path.Len() > 0 && IsSlash(Path[Path.Len() - 1]))
	{
		Path.LeftChopInline(1);
	}
	return GetCleanFilename(Path);
}

namespace
{
	// The index of the dot that starts the file name's extension, or INDEX_NONE.
	int32 ExtensionDot(const FString& InPath)
	{
		int32 Dot = INDEX_NONE;
		if (!InPath.FindLastChar('.', Dot))
		{
			return INDEX_NONE;
		}
		const int32 Slash = InPath.FindLastCharByPredicate(IsSlash);
		return Slash != INDEX_NONE && Slash > Dot ? INDEX_NONE : Dot;
	}

	FString WithExtension(const FString& Stem, const FString& Extension)
	{
		if (Extension.IsEmpty() || Extension[0] == '.')
		{
			return Stem + Extension;
		}
		return Stem + TEXT(".") + Extension;
	}
}

FString FPaths::ChangeExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 Dot = ExtensionDot(InPath);
	return Dot == INDEX_NONE ? InPath : WithExtension(InPath.Left(Dot), InNewExtension);
}

FString FPaths::SetExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 Dot = ExtensionDot(InPath);
	return WithExtension(Dot == INDEX_NONE ? InPath : InPath.Left(Dot), InNewExtension);
}

void FPaths::Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart)
{
	PathPart = GetPath(InPath);
	FilenamePart = GetBaseFilename(InPath);
	ExtensionPart = GetExtension(InPath);
}

void FPaths::NormalizeFilename(FString& InPath)
{
	InPath.ReplaceCharInline('\\', '/', ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
	NormalizeFilename(InPath);
	if (InPath.EndsWith(TEXT("/")) && !InPath.EndsWith(TEXT("//")) && !InPath.EndsWith(TEXT(":/")) && InPath.Len() > 1)
	{
		InPath.LeftChopInline(1);
	}
}

bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
	const int32 Root = RootLength(InPath);
	TArray<FString> Parts;
	InPath.Mid(Root).ParseIntoArray(Parts, TEXT("/"), false);
	TArray<FString> Kept;
	for (const FString& Part : Parts)
	{
		if (Part.Equals(TEXT("."), ESearchCase::CaseSensitive))
		{
			continue;
		}
		if (Part.Equals(TEXT(".."), ESearchCase::CaseSensitive))
		{
			if (Kept.Num() == 0 || Kept.Last().Equals(TEXT(".."), ESearchCase::CaseSensitive))
			{
				return false;
			}
			Kept.Pop();
			continue;
		}
		Kept.Add(Part);
	}
	InPath = InPath.Left(Root) + FString::Join(Kept, TEXT("/"));
	return true;
}

void FPaths::RemoveDuplicateSlashes(FString& InPath)
{
	while (InPath.Contains(TEXT("//"), ESearchCase::CaseSensitive))
	{
		InPath.ReplaceInline(TEXT("//"), TEXT("/"), ESearchCase::CaseSensitive);
	}
}

FString FPaths::RemoveDuplicateSlashes(const FString& InPath)
{
	FString Result = InPath;
	RemoveDuplicateSlashes(Result);
	return Result;
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	return ConvertRelativePathToFull(WorkingDir(), InPath);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
	FString Full = IsRelative(InPath) && !BasePath.IsEmpty() ? BasePath / InPath : InPath;
	NormalizeFilename(Full);
	CollapseRelativeDirectories(Full);
	if (Full.IsEmpty())
	{
		Full = TEXT("/");
	}
	return Full;
}

bool FPaths::MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo)
{
	const FString Target = ConvertRelativePathToFull(InPath);
	FString Source = ConvertRelativePathToFull(FString(InRelativeTo ? InRelativeTo : TEXT("")));
	Source = Source.EndsWith(TEXT("/")) ? Source : GetPath(Source) + TEXT("/");

	if (!Target.Left(RootLength(Target)).Equals(Source.Left(RootLength(Source)), ESearchCase::CaseSensitive))
	{
		return false;
	}
	TArray<FString> TargetParts;
	TArray<FString> SourceParts;
	Target.Mid(RootLength(Target)).ParseIntoArray(TargetParts, TEXT("/"), true);
	Source.Mid(RootLength(Source)).ParseIntoArray(SourceParts, TEXT("/"), true);

	int32 Common = 0;
	while (Common < TargetParts.Num() && Common < SourceParts.Num() && TargetParts[Common].Equals(SourceParts[Common], ESearchCase::CaseSensitive))
	{
		++Common;
	}
	FString Result;
	for (int32 Index = Common; Index < SourceParts.Num(); ++Index)
	{
		Result += TEXT("../");
	}
	for (int32 Index = Common; Index < TargetParts.Num(); ++Index)
	{
		Result += TargetParts[Index];
		if (Index + 1 < TargetParts.Num() || Target.EndsWith(TEXT("/")))
		{
			Result += TEXT("/");
		}
	}
	InPath = Result;
	return true;
}

void FPaths::MakeStandardFilename(FString& InPath)
{
	if (InPath.IsEmpty())
	{
		return;
	}
	InPath = ConvertRelativePathToFull(InPath);
}

bool FPaths::IsSamePath(const FString& PathA, const FString& PathB)
{
	return WithoutTrailingSlash(ConvertRelativePathToFull(PathA)).Equals(WithoutTrailingSlash(ConvertRelativePathToFull(PathB)), ESearchCase::CaseSensitive);
}

bool FPaths::IsUnderDirectory(const FString& InPath, const FString& InDirectory)
{
	const FString Path = WithoutTrailingSlash(ConvertRelativePathToFull(InPath));
	const FString Dir = WithoutTrailingSlash(ConvertRelativePathToFull(InDirectory));
	if (Path.Equals(Dir, ESearchCase::CaseSensitive))
	{
		return true;
	}
	const FString Prefix = Dir.EndsWith(TEXT("/")) ? Dir : Dir + TEXT("/");
	return Path.StartsWith(Prefix, ESearchCase::CaseSensitive);
}

FString FPaths::CreateTempFilename(const TCHAR* Path, const TCHAR* Prefix, const TCHAR* Extension)
{
	static std::mutex RandomMutex;
	static std::mt19937_64 Random{std::random_device{}()};
	for (;;)
	{
		uint64 High, Low;
		{
			std::lock_guard<std::mutex> Lock(RandomMutex);
			High = Random();
			Low = Random();
		}
		const FString Name = FString(Prefix ? Prefix : TEXT("")) + FString::Printf(TEXT("%016llX%016llX"), High, Low) + (Extension ? Extension : TEXT(""));
		const FString Candidate = Combine(Path ? Path : TEXT(""), Name);
		if (!FileExists(Candidate) && !DirectoryExists(Candidate))
		{
			return Candidate;
		}
	}
}

const FString& FPaths::GetInvalidFileSystemChars()
{
	static const FString Chars(TEXT("\\/:*?\"<>|"));
	return Chars;
}

FString FPaths::MakeValidFileName(const FString& InString, const TCHAR InReplacementChar)
{
	const FString& Invalid = GetInvalidFileSystemChars();
	FString Result;
	for (TCHAR C : InString)
	{
		int32 Unused = INDEX_NONE;
		if (Invalid.FindChar(C, Unused) || C < 32)
		{
			if (InReplacementChar)
			{
				Result.AppendChar(InReplacementChar);
			}
			continue;
		}
		Result.AppendChar(C);
	}
	return Result;
}

FString FPaths::CombineInternal(const TCHAR** Parts, int32 NumParts)
{
	FString Result;
	for (int32 Index = 0; Index < NumParts; ++Index)
	{
		if (Index == 0)
		{
			Result = Parts[0];
		}
		else
		{
			Result /= Parts[Index];
		}
	}
	return Result;
}
