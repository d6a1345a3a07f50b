// FFileManagerGeneric: IFileManager over the platform file, plus the file reader and writer archives.
#include "HAL/FileManagerGeneric.h"
#include "HAL/PlatformFileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "Misc/Timespan.h"

#include <cstring>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogFileManager, Log, All);

namespace
{
	constexpr int64 ReadBufferSize = 64 * 1024;
	constexpr int64 WriteBufferSize = 64 * 1024;
	constexpr int32 MoveRetries = 10;
}

IFileManager& IFileManager::Get()
{
	static FFileManagerGeneric* Instance = new FFileManagerGeneric();
	return *Instance;
}

void IFileManager::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	if (!Directory || !*Directory)
	{
		return;
	}
	FString Root(Directory);
	FPaths::NormalizeDirectoryName(Root);
	FString Pattern(FileExtension ? FileExtension : TEXT(""));
	if (!Pattern.Contains(TEXT("*")))
	{
		if (Pattern.IsEmpty())
		{
			Pattern = TEXT("*");
		}
		else
		{
			Pattern = Pattern.StartsWith(TEXT(".")) ? TEXT("*") + Pattern : TEXT("*.") + Pattern;
		}
	}
	FindFiles(FoundFiles, *(Root / Pattern), true, false);
}

IPlatformFile& FFileManagerGeneric::GetLowLevel() const
{
	return FPlatformFileManager::Get().GetPlatformFile();
}

bool FFileManagerGeneric::MatchesWildcard(const FString& Name, const FString& Wildcard)
{
	// Greedy matching with backtracking to the last '*'.
	int32 N = 0, W = 0, StarW = INDEX_NONE, StarN = 0;
	while (N < Name.Len())
	{
		if (W < Wildcard.Len() && Wildcard[W] == '*')
		{
			StarW = W++;
			StarN = N;
		}
		else if (W < Wildcard.Len() && (Wildcard[W] == '?' || FChar::ToLower(Wildcard[W]) == FChar::ToLower(Name[N])))
		{
			++W;
			++N;
		}
		else if (StarW != INDEX_NONE)
		{
			W = StarW + 1;
			N = ++StarN;
		}
		else
		{
			return false;
		}
	}
	while (W < Wildcard.Len() && Wildcard[W] == '*')
	{
		++W;
	}
	return W == Wildcard.Len();
}

FArchive* FFileManagerGeneric::CreateFileReader(const TCHAR* Filename, uint32 ReadFlags)
{
	IFileHandle* Handle = GetLowLevel().OpenRead(Filename, (ReadFlags & FILEREAD_AllowWrite) != 0);
	if (!Handle)
	{
		if (ReadFlags & FILEREAD_NoFail)
		{
			UE_LOG(LogFileManager, Error, TEXT("Failed to read file: %s"), Filename);
		}
		return nullptr;
	}
	return new FArchiveFileReaderGeneric(Handle, Filename, Handle->Size());
}

FArchive* FFileManagerGeneric::CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags)
{
	IPlatformFile& PlatformFile = GetLowLevel();
	if ((WriteFlags & FILEWRITE_NoReplaceExisting) && PlatformFile.FileExists(Filename))
	{
		return nullptr;
	}
	if ((WriteFlags & FILEWRITE_EvenIfReadOnly) && PlatformFile.IsReadOnly(Filename))
	{
		PlatformFile.SetReadOnly(Filename, false);
	}
	MakeDirectory(*FPaths::GetPath(Filename), true);
	IFileHandle* Handle = PlatformFile.OpenWrite(Filename, (WriteFlags & FILEWRITE_Append) != 0, (WriteFlags & FILEWRITE_AllowRead) != 0);
	if (!Handle)
	{
		if (WriteFlags & FILEWRITE_NoFail)
		{
			UE_LOG(LogFileManager, Error, TEXT("Failed to create file: %s"), Filename);
		}
		else if (!(WriteFlags & FILEWRITE_Silent))
		{
			UE_LOG(LogFileManager, Warning, TEXT("Failed to create file: %s"), Filename);
		}
		return nullptr;
	}
	return new FArchiveFileWriterGeneric(Handle, Filename, Handle->Tell());
}

bool FFileManagerGeneric::IsReadOnly(const TCHAR* Filename)
{
	return GetLowLevel().IsReadOnly(Filename);
}

bool FFileManagerGeneric::Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool Quiet)
{
	IPlatformFile& PlatformFile = GetLowLevel();
	if (!PlatformFile.FileExists(Filename))
	{
		if (RequireExists && !Quiet)
		{
			UE_LOG(LogFileManager, Warning, TEXT("Could not delete %s: it does not exist"), Filename);
		}
		return !RequireExists;
	}
	if (PlatformFile.IsReadOnly(Filename))
	{
		if (!EvenReadOnly)
		{
			if (!Quiet)
			{
				UE_LOG(LogFileManager, Warning, TEXT("Could not delete %s: it is read-only"), Filename);
			}
			return false;
		}
		PlatformFile.SetReadOnly(Filename, false);
	}
	if (!PlatformFile.DeleteFile(Filename))
	{
		if (!Quiet)
		{
			UE_LOG(LogFileManager, Warning, TEXT("Could not delete %s"), Filename);
		}
		return false;
	}
	return true;
}

uint32 FFileManagerGeneric::Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes, FCopyProgress* Progress,
	EFileRead ReadFlags, EFileWrite WriteFlags)
{
	IPlatformFile& PlatformFile = GetLowLevel();
	if (!PlatformFile.FileExists(Src))
	{
		return COPY_Fail;
	}
	if (PlatformFile.FileExists(Dest))
	{
		if (!Replace)
		{
			return COPY_Fail;
		}
		if (PlatformFile.IsReadOnly(Dest))
		{
			if (!EvenIfReadOnly)
			{
				return COPY_Fail;
			}
			PlatformFile.SetReadOnly(Dest, false);
		}
	}
	MakeDirectory(*FPaths::GetPath(Dest), true);

	IFileHandle* Source = PlatformFile.OpenRead(Src, (ReadFlags & FILEREAD_AllowWrite) != 0);
	IFileHandle* Target = Source ? PlatformFile.OpenWrite(Dest, false, (WriteFlags & FILEWRITE_AllowRead) != 0) : nullptr;
	if (!Source || !Target)
	{
		delete Source;
		return COPY_Fail;
	}
	constexpr int64 ChunkSize = 1 << 20;
	std::vector<uint8> Chunk(ChunkSize);
	const int64 Total = Source->Size();
	int64 Done = 0;
	uint32 Result = COPY_OK;
	while (Done < Total)
	{
		const int64 Count = Total - Done < ChunkSize ? Total - Done : ChunkSize;
		if (!Source->Read(Chunk.data(), Count) || !Target->Write(Chunk.data(), Count))
		{
			Result = COPY_Fail;
			break;
		}
		Done += Count;
		if (Progress && !Progress->Poll(static_cast<float>(static_cast<double>(Done) / static_cast<double>(Total))))
		{
			Result = COPY_Canceled;
			break;
		}
	}
	delete Source;
	delete Target;
	if (Result != COPY_OK)
	{
		PlatformFile.DeleteFile(Dest);
		return Result;
	}
	if (Attributes)
	{
		PlatformFile.SetReadOnly(Dest, PlatformFile.IsReadOnly(Src));
		PlatformFile.SetTimeStamp(Dest, PlatformFile.GetTimeStamp(Src));
	}
	return COPY_OK;
}

bool FFileManagerGeneric::Move(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes, bool bDoNotRetryOrError)
{
	// As the engine's: with Replace the destination is deleted first, then the file moved, so a replace is never
	// atomic and a move that fails after the delete leaves no file at Dest. The low-level move never replaces.
	// The engine waits half a second before each retry; the stand-in retries at once.
	IPlatformFile& PlatformFile = GetLowLevel();
	MakeDirectory(*FPaths::GetPath(Dest), true);
	if (PlatformFile.FileExists(Dest) && Replace && !PlatformFile.DeleteFile(Dest) && !bDoNotRetryOrError)
	{
		UE_LOG(LogFileManager, Warning, TEXT("DeleteFile was unable to delete '%s', retrying..."), Dest);
		if (!PlatformFile.DeleteFile(Dest))
		{
			UE_LOG(LogFileManager, Error, TEXT("Error deleting file '%s'."), Dest);
			return false;
		}
		UE_LOG(LogFileManager, Warning, TEXT("DeleteFile recovered during retry!"));
	}
	if (PlatformFile.MoveFile(Dest, Src))
	{
		return true;
	}
	if (bDoNotRetryOrError)
	{
		return false;
	}
	for (int32 Retry = 0; Retry < MoveRetries; ++Retry)
	{
		UE_LOG(LogFileManager, Warning, TEXT("MoveFile was unable to move '%s' to '%s', retrying..."), Src, Dest);
		if (PlatformFile.MoveFile(Dest, Src))
		{
			UE_LOG(LogFileManager, Warning, TEXT("MoveFile recovered during retry!"));
			return true;
		}
	}
	UE_LOG(LogFileManager, Error, TEXT("Error moving file '%s' to '%s'."), Src, Dest);
	return false;
}

bool FFileManagerGeneric::FileExists(const TCHAR* Filename)
{
	return GetLowLevel().FileExists(Filename);
}

bool FFileManagerGeneric::DirectoryExists(const TCHAR* InDirectory)
{
	return GetLowLevel().DirectoryExists(InDirectory);
}

bool FFileManagerGeneric::MakeDirectory(const TCHAR* Path, bool Tree)
{
	if (!Path || !*Path)
	{
		return false;
	}
	return Tree ? GetLowLevel().CreateDirectoryTree(Path) : GetLowLevel().CreateDirectory(Path);
}

bool FFileManagerGeneric::DeleteDirectory(const TCHAR* Path, bool RequireExists, bool Tree)
{
	IPlatformFile& PlatformFile = GetLowLevel();
	if (!PlatformFile.DirectoryExists(Path))
	{
		return !RequireExists;
	}
	return Tree ? PlatformFile.DeleteDirectoryRecursively(Path) : PlatformFile.DeleteDirectory(Path);
}

FFileStatData FFileManagerGeneric::GetStatData(const TCHAR* FilenameOrDirectory)
{
	return GetLowLevel().GetStatData(FilenameOrDirectory);
}

void FFileManagerGeneric::FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories)
{
	FString Pattern(Filename ? Filename : TEXT(""));
	FPaths::NormalizeFilename(Pattern);
	const FString Directory = FPaths::GetPath(Pattern);
	FString Wildcard = FPaths::GetCleanFilename(Pattern);
	if (Wildcard.IsEmpty() || Wildcard == TEXT("*.*"))
	{
		Wildcard = TEXT("*");
	}
	GetLowLevel().IterateDirectory(Directory.IsEmpty() && Pattern.StartsWith(TEXT("/")) ? TEXT("/") : *Directory, [&](const TCHAR* Path, bool bIsDirectory)
		{
			if (bIsDirectory ? Directories : Files)
			{
				const FString Name = FPaths::GetCleanFilename(FString(Path));
				if (MatchesWildcard(Name, Wildcard))
				{
					FileNames.Add(Name);
				}
			}
			return true;
		});
}

void FFileManagerGeneric::FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool Files, bool Directories, bool bClearFileNames)
{
	if (bClearFileNames)
	{
		FileNames.Empty();
	}
	FString Wildcard(Filename ? Filename : TEXT("*"));
	if (Wildcard.IsEmpty() || Wildcard == TEXT("*.*"))
	{
		Wildcard = TEXT("*");
	}
	GetLowLevel().IterateDirectoryRecursively(StartDirectory, [&](const TCHAR* Path, bool bIsDirectory)
		{
			if ((bIsDirectory ? Directories : Files) && MatchesWildcard(FPaths::GetCleanFilename(FString(Path)), Wildcard))
			{
				FileNames.Add(Path);
			}
			return true;
		});
}

bool FFileManagerGeneric::IterateDirectory(const TCHAR* Directory, IPlatformFile::FDirectoryVisitor& Visitor)
{
	return GetLowLevel().IterateDirectory(Directory, Visitor);
}

bool FFileManagerGeneric::IterateDirectory(const TCHAR* Directory, IPlatformFile::FDirectoryVisitorFunc Visitor)
{
	return GetLowLevel().IterateDirectory(Directory, Visitor);
}

bool FFileManagerGeneric::IterateDirectoryRecursively(const TCHAR* Directory, IPlatformFile::FDirectoryVisitor& Visitor)
{
	return GetLowLevel().IterateDirectoryRecursively(Directory, Visitor);
}

bool FFileManagerGeneric::IterateDirectoryRecursively(const TCHAR* Directory, IPlatformFile::FDirectoryVisitorFunc Visitor)
{
	return GetLowLevel().IterateDirectoryRecursively(Directory, Visitor);
}

bool FFileManagerGeneric::IterateDirectoryStat(const TCHAR* Directory, IPlatformFile::FDirectoryStatVisitor& Visitor)
{
	return GetLowLevel().IterateDirectoryStat(Directory, Visitor);
}

bool FFileManagerGeneric::IterateDirectoryStatRecursively(const TCHAR* Directory, IPlatformFile::FDirectoryStatVisitor& Visitor)
{
	return GetLowLevel().IterateDirectoryStatRecursively(Directory, Visitor);
}

double FFileManagerGeneric::GetFileAgeSeconds(const TCHAR* Filename)
{
	const FDateTime Stamp = GetLowLevel().GetTimeStamp(Filename);
	if (Stamp == FDateTime::MinValue())
	{
		return -1.0;
	}
	return (FDateTime::UtcNow() - Stamp).GetTotalSeconds();
}

FDateTime FFileManagerGeneric::GetTimeStamp(const TCHAR* Filename)
{
	return GetLowLevel().GetTimeStamp(Filename);
}

bool FFileManagerGeneric::SetTimeStamp(const TCHAR* Filename, FDateTime Timestamp)
{
	if (!GetLowLevel().FileExists(Filename) && !GetLowLevel().DirectoryExists(Filename))
	{
		return false;
	}
	GetLowLevel().SetTimeStamp(Filename, Timestamp);
	return true;
}

FDateTime FFileManagerGeneric::GetAccessTimeStamp(const TCHAR* Filename)
{
	return GetLowLevel().GetAccessTimeStamp(Filename);
}

int64 FFileManagerGeneric::FileSize(const TCHAR* Filename)
{
	return GetLowLevel().FileSize(Filename);
}

FString FFileManagerGeneric::GetFilenameOnDisk(const TCHAR* Filename)
{
	return GetLowLevel().GetFilenameOnDisk(Filename);
}

FString FFileManagerGeneric::ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename)
{
	return GetLowLevel().ConvertToAbsolutePathForExternalAppForRead(Filename);
}

FString FFileManagerGeneric::ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename)
{
	return GetLowLevel().ConvertToAbsolutePathForExternalAppForWrite(Filename);
}

FString FFileManagerGeneric::ConvertToRelativePath(const TCHAR* Filename)
{
	FString Path(Filename ? Filename : TEXT(""));
	FPaths::MakePathRelativeTo(Path, *FPaths::LaunchDir());
	return Path;
}

// ---------------------------------------------------------------------------------------------------------------
// Archives

FArchiveFileReaderGeneric::FArchiveFileReaderGeneric(IFileHandle* InHandle, const TCHAR* InFilename, int64 InSize)
	: Handle(InHandle), Filename(InFilename ? InFilename : TEXT("")), Size(InSize)
{
	ArIsLoading = true;
	ArIsPersistent = true;
	if (Size < 0)
	{
		SetError();
		Size = 0;
	}
}

FArchiveFileReaderGeneric::~FArchiveFileReaderGeneric()
{
	Close();
}

void FArchiveFileReaderGeneric::Seek(int64 InPos)
{
	if (InPos < 0 || InPos > Size)
	{
		UE_LOG(LogFileManager, Error, TEXT("Invalid seek to %lld in %s (size %lld)"), InPos, *Filename, Size);
		SetError();
		return;
	}
	Pos = InPos;
}

void FArchiveFileReaderGeneric::Serialize(void* V, int64 Length)
{
	if (Length <= 0)
	{
		return;
	}
	if (!Handle || IsError() || Pos + Length > Size)
	{
		std::memset(V, 0, static_cast<size_t>(Length));
		SetError();
		return;
	}
	uint8* Dest = static_cast<uint8*>(V);
	while (Length > 0)
	{
		const bool bInBuffer = Pos >= BufferBase && Pos < BufferBase + Buffer.Num();
		if (!bInBuffer)
		{
			// Large reads go straight to the file; small ones refill the buffer.
			if (Length >= ReadBufferSize)
			{
				if (!Handle->Seek(Pos) || !Handle->Read(Dest, Length))
				{
					std::memset(Dest, 0, static_cast<size_t>(Length));
					SetError();
					return;
				}
				Pos += Length;
				return;
			}
			const int64 Count = Size - Pos < ReadBufferSize ? Size - Pos : ReadBufferSize;
			Buffer.SetNum(static_cast<int32>(Count));
			BufferBase = Pos;
			if (!Handle->Seek(Pos) || !Handle->Read(Buffer.GetData(), Count))
			{
				Buffer.Empty();
				std::memset(Dest, 0, static_cast<size_t>(Length));
				SetError();
				return;
			}
		}
		const int64 Offset = Pos - BufferBase;
		const int64 Available = Buffer.Num() - Offset;
		const int64 Count = Length < Available ? Length : Available;
		std::memcpy(Dest, Buffer.GetData() + Offset, static_cast<size_t>(Count));
		Dest += Count;
		Pos += Count;
		Length -= Count;
	}
}

bool FArchiveFileReaderGeneric::Close()
{
	delete Handle;
	Handle = nullptr;
	return !IsError();
}

FArchiveFileWriterGeneric::FArchiveFileWriterGeneric(IFileHandle* InHandle, const TCHAR* InFilename, int64 InPos)
	: Handle(InHandle), Filename(InFilename ? InFilename : TEXT("")), Pos(InPos)
{
	ArIsSaving = true;
	ArIsPersistent = true;
}

FArchiveFileWriterGeneric::~FArchiveFileWriterGeneric()
{
	Close();
}

bool FArchiveFileWriterGeneric::FlushBuffer()
{
	if (Buffer.Num() == 0)
	{
		return true;
	}
	const bool bOk = Handle && Handle->Write(Buffer.GetData(), Buffer.Num());
	Buffer.Reset();
	if (!bOk)
	{
		UE_LOG(LogFileManager, Error, TEXT("Could not write to %s"), *Filename);
		SetError();
	}
	return bOk;
}

void FArchiveFileWriterGeneric::Serialize(void* V, int64 Length)
{
	if (Length <= 0 || IsError())
	{
		return;
	}
	if (!Handle)
	{
		SetError();
		return;
	}
	if (Buffer.Num() + Length > WriteBufferSize)
	{
		FlushBuffer();
		if (Length >= WriteBufferSize)
		{
			if (!Handle->Write(static_cast<const uint8*>(V), Length))
			{
				UE_LOG(LogFileManager, Error, TEXT("Could not write to %s"), *Filename);
				SetError();
				return;
			}
			Pos += Length;
			return;
		}
	}
	Buffer.Append(static_cast<const uint8*>(V), static_cast<int32>(Length));
	Pos += Length;
}

int64 FArchiveFileWriterGeneric::TotalSize()
{
	FlushBuffer();
	return Handle ? Handle->Size() : -1;
}

void FArchiveFileWriterGeneric::Seek(int64 InPos)
{
	FlushBuffer();
	if (!Handle || !Handle->Seek(InPos))
	{
		SetError();
		return;
	}
	Pos = InPos;
}

void FArchiveFileWriterGeneric::Flush()
{
	FlushBuffer();
	if (Handle)
	{
		Handle->Flush();
	}
}

bool FArchiveFileWriterGeneric::Close()
{
	if (Handle)
	{
		FlushBuffer();
		if (!Handle->Flush())
		{
			SetError();
		}
		delete Handle;
		Handle = nullptr;
	}
	return !IsError();
}
