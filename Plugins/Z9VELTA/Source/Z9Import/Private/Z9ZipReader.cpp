#include "Z9ZipReader.h"

#include "Containers/StringConv.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "Templates/UniquePtr.h"

THIRD_PARTY_INCLUDES_START
#include "libzip/zip.h"
THIRD_PARTY_INCLUDES_END

namespace
{
	// Temporary files are named ".z9import-<32 hex digits>.tmp": short, so that a destination name near the
	// file-name length limit still has room beside it, and recognisable, so that stale ones can be cleaned up.
	const TCHAR* const TempPrefix = TEXT(".z9import-");
	const TCHAR* const TempSuffix = TEXT(".tmp");
	constexpr int32 TempGuidDigits = 32;
	constexpr int64 CopyBufferSize = 64 * 1024;
}

FZ9ZipReader::~FZ9ZipReader()
{
	Close();
}

bool FZ9ZipReader::OpenMemory(const uint8* Data, int64 Size)
{
	Close();
	if (!Data || Size <= 0)
	{
		return false;
	}
	zip_error_t Error;
	zip_error_init(&Error);
	zip_source_t* Source = zip_source_buffer_create(Data, static_cast<zip_uint64_t>(Size), 0, &Error);
	if (!Source)
	{
		zip_error_fini(&Error);
		return false;
	}
	Archive = zip_open_from_source(Source, ZIP_RDONLY, &Error);
	if (!Archive)
	{
		zip_source_free(Source);
	}
	zip_error_fini(&Error);
	return Archive != nullptr;
}

bool FZ9ZipReader::OpenFile(const FString& Path)
{
	Close();
	int ErrorCode = 0;
	// libzip takes file names as UTF-8 on every platform.
	Archive = zip_open(TCHAR_TO_UTF8(*Path), ZIP_RDONLY, &ErrorCode);
	return Archive != nullptr;
}

void FZ9ZipReader::Close()
{
	if (Archive)
	{
		zip_discard(Archive);
		Archive = nullptr;
	}
}

int32 FZ9ZipReader::GetNumEntries() const
{
	if (!Archive)
	{
		return 0;
	}
	const zip_int64_t Count = zip_get_num_entries(Archive, 0);
	return Count < 0 ? 0 : (Count > MAX_int32 ? MAX_int32 : static_cast<int32>(Count));
}

bool FZ9ZipReader::GetEntryInfo(int32 Index, FZ9ZipEntryInfo& OutInfo) const
{
	if (!Archive || Index < 0)
	{
		return false;
	}
	zip_stat_t Stat;
	zip_stat_init(&Stat);
	if (zip_stat_index(Archive, static_cast<zip_uint64_t>(Index), 0, &Stat) != 0 || !(Stat.valid & ZIP_STAT_NAME) || !Stat.name)
	{
		return false;
	}
	// libzip hands names out as UTF-8 (names stored in the legacy code page are converted).
	OutInfo.Name = UTF8_TO_TCHAR(Stat.name);
	OutInfo.UncompressedSize = (Stat.valid & ZIP_STAT_SIZE) ? static_cast<int64>(Stat.size) : 0;
	OutInfo.ModificationTime = (Stat.valid & ZIP_STAT_MTIME) ? static_cast<int64>(Stat.mtime) : 0;
	return true;
}

bool FZ9ZipReader::ExtractToFile(int32 Index, const FString& DestinationPath) const
{
	FZ9ZipEntryInfo Info;
	if (!GetEntryInfo(Index, Info))
	{
		return false;
	}
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	if (PlatformFile.DirectoryExists(*DestinationPath))
	{
		return false;
	}
	if (PlatformFile.FileExists(*DestinationPath) && PlatformFile.IsReadOnly(*DestinationPath))
	{
		// An overwrite would be refused; the data is not even read.
		return false;
	}

	zip_file_t* Entry = zip_fopen_index(Archive, static_cast<zip_uint64_t>(Index), 0);
	if (!Entry)
	{
		return false;
	}
	const FString TempPath = FPaths::GetPath(DestinationPath) / FString::Printf(TEXT("%s%s%s"), TempPrefix, *FGuid::NewGuid().ToString(EGuidFormats::Digits), TempSuffix);
	TUniquePtr<IFileHandle> Handle(PlatformFile.OpenWrite(*TempPath));
	if (!Handle)
	{
		zip_fclose(Entry);
		return false;
	}
	bool bOk = true;
	TArray<uint8> Buffer;
	Buffer.SetNumUninitialized(CopyBufferSize);
	for (;;)
	{
		// libzip checks the CRC-32 when the last byte has been read and reports a mismatch as an error.
		const zip_int64_t Read = zip_fread(Entry, Buffer.GetData(), static_cast<zip_uint64_t>(Buffer.Num()));
		if (Read < 0)
		{
			bOk = false;
			break;
		}
		if (Read == 0)
		{
			break;
		}
		if (!Handle->Write(Buffer.GetData(), Read))
		{
			bOk = false;
			break;
		}
	}
	zip_fclose(Entry);
	bOk = Handle->Flush() && bOk;
	Handle.Reset();

	if (bOk && Info.ModificationTime > 0)
	{
		PlatformFile.SetTimeStamp(*TempPath, FDateTime::FromUnixTimestamp(Info.ModificationTime));
	}
	// Replace, but never a read-only file; no retries and no error of the file manager's own.
	if (bOk && !IFileManager::Get().Move(*DestinationPath, *TempPath, true, false, false, true))
	{
		bOk = false;
	}
	if (!bOk)
	{
		PlatformFile.DeleteFile(*TempPath);
	}
	return bOk;
}

bool FZ9ZipReader::IsTemporaryFileName(const FString& FileName)
{
	const int32 PrefixLength = FCString::Strlen(TempPrefix);
	const int32 SuffixLength = FCString::Strlen(TempSuffix);
	if (FileName.Len() != PrefixLength + TempGuidDigits + SuffixLength
		|| !FileName.StartsWith(TempPrefix, ESearchCase::CaseSensitive)
		|| !FileName.EndsWith(TempSuffix, ESearchCase::CaseSensitive))
	{
		return false;
	}
	for (int32 Position = PrefixLength; Position < PrefixLength + TempGuidDigits; ++Position)
	{
		if (!FChar::IsHexDigit(FileName[Position]))
		{
			return false;
		}
	}
	return true;
}

int32 FZ9ZipReader::RemoveStaleTemporaryFiles(const FString& Folder)
{
	TArray<FString> Found;
	IFileManager::Get().FindFiles(Found, *(Folder / FString::Printf(TEXT("%s*%s"), TempPrefix, TempSuffix)), true, false);
	int32 Removed = 0;
	for (const FString& FileName : Found)
	{
		if (IsTemporaryFileName(FileName) && IFileManager::Get().Delete(*(Folder / FileName), false, false, true))
		{
			++Removed;
		}
	}
	return Removed;
}
