// The platform-independent parts of IPlatformFile and IFileHandle, built on the per-platform primitives.
#include "GenericPlatform/GenericPlatformFile.h"
#include "Misc/Paths.h"

#include <vector>

int64 IFileHandle::Size()
{
	const int64 Current = Tell();
	if (!SeekFromEnd(0))
	{
		return -1;
	}
	const int64 Result = Tell();
	Seek(Current);
	return Result;
}

bool IFileHandle::ReadAt(uint8* Destination, int64 BytesToRead, int64 Offset)
{
	const int64 Current = Tell();
	const bool bResult = Seek(Offset) && Read(Destination, BytesToRead);
	Seek(Current);
	return bResult;
}

namespace
{
	class FFunctionVisitor final : public IPlatformFile::FDirectoryVisitor
	{
	public:
		explicit FFunctionVisitor(IPlatformFile::FDirectoryVisitorFunc InFunc) : Func(InFunc) {}
		virtual bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) override { return Func(FilenameOrDirectory, bIsDirectory); }
	private:
		IPlatformFile::FDirectoryVisitorFunc Func;
	};

	class FFunctionStatVisitor final : public IPlatformFile::FDirectoryStatVisitor
	{
	public:
		explicit FFunctionStatVisitor(IPlatformFile::FDirectoryStatVisitorFunc InFunc) : Func(InFunc) {}
		virtual bool Visit(const TCHAR* FilenameOrDirectory, const FFileStatData& StatData) override { return Func(FilenameOrDirectory, StatData); }
	private:
		IPlatformFile::FDirectoryStatVisitorFunc Func;
	};

	// Visits an entry, then descends into it when it is a folder.
	class FRecursiveVisitor final : public IPlatformFile::FDirectoryVisitor
	{
	public:
		FRecursiveVisitor(IPlatformFile& InPlatformFile, IPlatformFile::FDirectoryVisitor& InVisitor) : PlatformFile(InPlatformFile), Visitor(InVisitor) {}
		virtual bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) override
		{
			if (!Visitor.Visit(FilenameOrDirectory, bIsDirectory))
			{
				return false;
			}
			return !bIsDirectory || PlatformFile.IterateDirectory(FilenameOrDirectory, *this);
		}
	private:
		IPlatformFile& PlatformFile;
		IPlatformFile::FDirectoryVisitor& Visitor;
	};

	class FRecursiveStatVisitor final : public IPlatformFile::FDirectoryStatVisitor
	{
	public:
		FRecursiveStatVisitor(IPlatformFile& InPlatformFile, IPlatformFile::FDirectoryStatVisitor& InVisitor) : PlatformFile(InPlatformFile), Visitor(InVisitor) {}
		virtual bool Visit(const TCHAR* FilenameOrDirectory, const FFileStatData& StatData) override
		{
			if (!Visitor.Visit(FilenameOrDirectory, StatData))
			{
				return false;
			}
			return !StatData.bIsDirectory || PlatformFile.IterateDirectoryStat(FilenameOrDirectory, *this);
		}
	private:
		IPlatformFile& PlatformFile;
		IPlatformFile::FDirectoryStatVisitor& Visitor;
	};

	FString StripTrailingSlashes(const TCHAR* Directory)
	{
		FString Result(Directory ? Directory : TEXT(""));
		FPaths::NormalizeFilename(Result);
		while (Result.Len() > 1 && Result.EndsWith(TEXT("/")))
		{
			Result.LeftChopInline(1);
		}
		return Result;
	}
}

bool IPlatformFile::IterateDirectory(const TCHAR* Directory, FDirectoryVisitorFunc Visitor)
{
	FFunctionVisitor Adapter(Visitor);
	return IterateDirectory(Directory, Adapter);
}

bool IPlatformFile::IterateDirectoryStat(const TCHAR* Directory, FDirectoryStatVisitorFunc Visitor)
{
	FFunctionStatVisitor Adapter(Visitor);
	return IterateDirectoryStat(Directory, Adapter);
}

bool IPlatformFile::IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitor& Visitor)
{
	FRecursiveVisitor Recursive(*this, Visitor);
	return IterateDirectory(Directory, Recursive);
}

bool IPlatformFile::IterateDirectoryRecursively(const TCHAR* Directory, FDirectoryVisitorFunc Visitor)
{
	FFunctionVisitor Adapter(Visitor);
	return IterateDirectoryRecursively(Directory, Adapter);
}

bool IPlatformFile::IterateDirectoryStatRecursively(const TCHAR* Directory, FDirectoryStatVisitor& Visitor)
{
	FRecursiveStatVisitor Recursive(*this, Visitor);
	return IterateDirectoryStat(Directory, Recursive);
}

bool IPlatformFile::IterateDirectoryStatRecursively(const TCHAR* Directory, FDirectoryStatVisitorFunc Visitor)
{
	FFunctionStatVisitor Adapter(Visitor);
	return IterateDirectoryStatRecursively(Directory, Adapter);
}

FFindFilesVisitor::FFindFilesVisitor(TArray<FString>& InFoundFiles, const TCHAR* InFileExtension, bool bInFiles, bool bInDirectories)
	: FoundFiles(InFoundFiles), Extension(InFileExtension ? InFileExtension : TEXT("")), bFiles(bInFiles), bDirectories(bInDirectories)
{
	if (!Extension.IsEmpty() && !Extension.StartsWith(TEXT(".")))
	{
		Extension = TEXT(".") + Extension;
	}
}

bool FFindFilesVisitor::Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory)
{
	if (bIsDirectory ? bDirectories : bFiles)
	{
		const FString Name(FilenameOrDirectory);
		if (Extension.IsEmpty() || Name.EndsWith(Extension, ESearchCase::IgnoreCase))
		{
			FoundFiles.Add(Name);
		}
	}
	return true;
}

void IPlatformFile::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	FFindFilesVisitor Visitor(FoundFiles, FileExtension);
	IterateDirectory(Directory, Visitor);
}

void IPlatformFile::FindFilesRecursively(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	FFindFilesVisitor Visitor(FoundFiles, FileExtension);
	IterateDirectoryRecursively(Directory, Visitor);
}

bool IPlatformFile::DeleteDirectoryRecursively(const TCHAR* Directory)
{
	std::vector<FString> Files;
	std::vector<FString> Folders;
	IterateDirectory(Directory, [&](const TCHAR* Path, bool bIsDirectory)
		{
			(bIsDirectory ? Folders : Files).emplace_back(Path);
			return true;
		});
	for (const FString& File : Files)
	{
		DeleteFile(*File);
	}
	for (const FString& Folder : Folders)
	{
		DeleteDirectoryRecursively(*Folder);
	}
	DeleteDirectory(Directory);
	return !DirectoryExists(Directory);
}

bool IPlatformFile::CreateDirectoryTree(const TCHAR* Directory)
{
	const FString Target = StripTrailingSlashes(Directory);
	if (Target.IsEmpty())
	{
		return false;
	}
	if (DirectoryExists(*Target))
	{
		return true;
	}
	// Create each missing folder from the top down.
	for (int32 Index = 1; Index <= Target.Len(); ++Index)
	{
		if (Index == Target.Len() || Target[Index] == '/')
		{
			const FString Prefix = Target.Left(Index);
			if (!DirectoryExists(*Prefix))
			{
				CreateDirectory(*Prefix);
			}
		}
	}
	return DirectoryExists(*Target);
}

bool IPlatformFile::CopyFile(const TCHAR* To, const TCHAR* From, EPlatformFileRead ReadFlags, EPlatformFileWrite WriteFlags)
{
	IFileHandle* Source = OpenRead(From, ReadFlags == EPlatformFileRead::AllowWrite);
	if (!Source)
	{
		return false;
	}
	IFileHandle* Dest = OpenWrite(To, false, WriteFlags == EPlatformFileWrite::AllowRead);
	if (!Dest)
	{
		delete Source;
		return false;
	}
	constexpr int64 ChunkSize = 1 << 20;
	std::vector<uint8> Buffer(ChunkSize);
	int64 Remaining = Source->Size();
	bool bOk = Remaining >= 0;
	while (bOk && Remaining > 0)
	{
		const int64 Chunk = Remaining < ChunkSize ? Remaining : ChunkSize;
		bOk = Source->Read(Buffer.data(), Chunk) && Dest->Write(Buffer.data(), Chunk);
		Remaining -= Chunk;
	}
	bOk = Dest->Flush() && bOk;
	delete Source;
	delete Dest;
	if (!bOk)
	{
		DeleteFile(To);
	}
	return bOk;
}

bool IPlatformFile::CopyDirectoryTree(const TCHAR* DestinationDirectory, const TCHAR* Source, bool bOverwriteAllExisting)
{
	const FString From = StripTrailingSlashes(Source);
	const FString To = StripTrailingSlashes(DestinationDirectory);
	if (!DirectoryExists(*From) || !CreateDirectoryTree(*To))
	{
		return false;
	}
	bool bOk = true;
	IterateDirectoryRecursively(*From, [&](const TCHAR* Path, bool bIsDirectory)
		{
			const FString Target = To + FString(Path).Mid(From.Len());
			if (bIsDirectory)
			{
				bOk = CreateDirectoryTree(*Target) && bOk;
			}
			else if (bOverwriteAllExisting || !FileExists(*Target))
			{
				bOk = CopyFile(*Target, Path) && bOk;
			}
			return true;
		});
	return bOk;
}

FString IPlatformFile::ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename)
{
	return FPaths::ConvertRelativePathToFull(FString(Filename ? Filename : TEXT("")));
}

FString IPlatformFile::ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename)
{
	return FPaths::ConvertRelativePathToFull(FString(Filename ? Filename : TEXT("")));
}
