#include "Z9ZipReader.h"

#include "Containers/StringConv.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "Misc/ScopeLock.h"
#include "Templates/UniquePtr.h"
#include "Z9OutsideText.h"

THIRD_PARTY_INCLUDES_START
#include "libzip/zip.h"
#include "zlib.h"
THIRD_PARTY_INCLUDES_END

namespace
{
	// Temporary files are named ".z9import-<32 hex digits>.tmp": short, so that a destination name near the
	// file-name length limit still has room beside it, and recognisable, so that stale ones can be cleaned up.
	const TCHAR* const TempPrefix = TEXT(".z9import-");
	const TCHAR* const TempSuffix = TEXT(".tmp");
	constexpr int32 TempGuidDigits = 32;
	// Stored bytes are taken from the archive (under its lock) in pieces of this size; inflated data is written in
	// pieces of the larger size.
	constexpr int32 ReadBufferSize = 128 * 1024;
	constexpr int32 WriteBufferSize = 512 * 1024;

	/** How an entry's stored bytes become its data. */
	enum class EZ9EntryDecoding : uint8
	{
		/** Stored without compression: the bytes are the data; checked here. */
		Stored,
		/** Deflated: inflated and checked here. */
		Deflated,
		/** Any other method, or encrypted: libzip decodes and checks. */
		ByLibzip,
	};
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
	FScopeLock Lock(&ArchiveLock);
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
	FScopeLock Lock(&ArchiveLock);
	int ErrorCode = 0;
	// libzip takes file names as UTF-8 on every platform.
	Archive = zip_open(TCHAR_TO_UTF8(*Path), ZIP_RDONLY, &ErrorCode);
	return Archive != nullptr;
}

void FZ9ZipReader::Close()
{
	FScopeLock Lock(&ArchiveLock);
	if (Archive)
	{
		zip_discard(Archive);
		Archive = nullptr;
	}
}

int32 FZ9ZipReader::GetNumEntries() const
{
	FScopeLock Lock(&ArchiveLock);
	if (!Archive)
	{
		return 0;
	}
	const zip_int64_t Count = zip_get_num_entries(Archive, 0);
	return Count < 0 ? 0 : (Count > MAX_int32 ? MAX_int32 : static_cast<int32>(Count));
}

bool FZ9ZipReader::GetEntryInfo(int32 Index, FZ9ZipEntryInfo& OutInfo) const
{
	FScopeLock Lock(&ArchiveLock);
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
	int64 NameLength = 0;
	while (Stat.name[NameLength] != '\0')
	{
		++NameLength;
	}
	OutInfo.bNameIsUtf8 = FZ9OutsideText::IsValidUtf8(reinterpret_cast<const uint8*>(Stat.name), NameLength);
	OutInfo.Name = OutInfo.bNameIsUtf8 ? FString(UTF8_TO_TCHAR(Stat.name)) : FString();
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

	zip_stat_t Stat;
	zip_stat_init(&Stat);
	zip_file_t* Entry = nullptr;
	EZ9EntryDecoding Decoding = EZ9EntryDecoding::ByLibzip;
	{
		FScopeLock Lock(&ArchiveLock);
		if (!Archive || zip_stat_index(Archive, static_cast<zip_uint64_t>(Index), 0, &Stat) != 0)
		{
			return false;
		}
		const bool bPlain = (Stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && Stat.encryption_method == ZIP_EM_NONE && (Stat.valid & ZIP_STAT_COMP_METHOD);
		if (bPlain && Stat.comp_method == ZIP_CM_STORE)
		{
			Decoding = EZ9EntryDecoding::Stored;
		}
		else if (bPlain && Stat.comp_method == ZIP_CM_DEFLATE)
		{
			Decoding = EZ9EntryDecoding::Deflated;
		}
		// Stored bytes as they are in the archive, or (for other methods) the data libzip decodes.
		Entry = zip_fopen_index(Archive, static_cast<zip_uint64_t>(Index), Decoding == EZ9EntryDecoding::ByLibzip ? 0 : ZIP_FL_COMPRESSED);
	}
	if (!Entry)
	{
		return false;
	}
	auto CloseEntry = [this, &Entry]()
	{
		FScopeLock Lock(&ArchiveLock);
		zip_fclose(Entry);
		Entry = nullptr;
	};

	const FString TempPath = FPaths::GetPath(DestinationPath) / FString::Printf(TEXT("%s%s%s"), TempPrefix, *FGuid::NewGuid().ToString(EGuidFormats::Digits), TempSuffix);
	TUniquePtr<IFileHandle> Handle(PlatformFile.OpenWrite(*TempPath));
	if (!Handle)
	{
		CloseEntry();
		return false;
	}

	z_stream Inflater;
	FMemory::Memzero(&Inflater, sizeof(Inflater));
	// Raw deflate data, as zip entries hold it: no zlib header, the largest window.
	if (Decoding == EZ9EntryDecoding::Deflated && inflateInit2(&Inflater, -MAX_WBITS) != Z_OK)
	{
		CloseEntry();
		Handle.Reset();
		PlatformFile.DeleteFile(*TempPath);
		return false;
	}

	bool bOk = true;
	uLong Crc = crc32(0L, Z_NULL, 0);
	uint64 Size = 0;
	auto WriteData = [&Handle, &Crc, &Size](const uint8* Data, int64 Count)
	{
		Crc = crc32(Crc, Data, static_cast<uInt>(Count));
		Size += static_cast<uint64>(Count);
		return Handle->Write(Data, Count);
	};
	TArray<uint8> ReadBuffer;
	ReadBuffer.SetNumUninitialized(ReadBufferSize);
	TArray<uint8> WriteBuffer;
	if (Decoding == EZ9EntryDecoding::Deflated)
	{
		WriteBuffer.SetNumUninitialized(WriteBufferSize);
	}
	bool bEndOfInput = false;
	bool bEndOfStream = false;
	while (bOk && !bEndOfStream)
	{
		if (Decoding != EZ9EntryDecoding::Deflated || (Inflater.avail_in == 0 && !bEndOfInput))
		{
			zip_int64_t Read;
			{
				FScopeLock Lock(&ArchiveLock);
				// For entries that libzip decodes, it checks the CRC-32 when the last byte has been read and
				// reports a mismatch as an error.
				Read = zip_fread(Entry, ReadBuffer.GetData(), static_cast<zip_uint64_t>(ReadBuffer.Num()));
			}
			if (Read < 0)
			{
				bOk = false;
				break;
			}
			if (Decoding != EZ9EntryDecoding::Deflated)
			{
				if (Read == 0)
				{
					break;
				}
				bOk = Decoding == EZ9EntryDecoding::Stored ? WriteData(ReadBuffer.GetData(), Read) : Handle->Write(ReadBuffer.GetData(), Read);
				continue;
			}
			bEndOfInput = Read == 0;
			Inflater.next_in = ReadBuffer.GetData();
			Inflater.avail_in = static_cast<uInt>(Read);
		}
		Inflater.next_out = WriteBuffer.GetData();
		Inflater.avail_out = static_cast<uInt>(WriteBuffer.Num());
		const int Result = inflate(&Inflater, Z_NO_FLUSH);
		const int64 Produced = WriteBuffer.Num() - static_cast<int64>(Inflater.avail_out);
		if (Produced > 0 && !WriteData(WriteBuffer.GetData(), Produced))
		{
			bOk = false;
			break;
		}
		if (Result == Z_STREAM_END)
		{
			// Stored bytes after the end of the deflate data are ignored, as libzip ignores them.
			bEndOfStream = true;
		}
		else if (Result == Z_BUF_ERROR && Inflater.avail_in == 0)
		{
			// The stored bytes ended before the deflate data did: what was inflated is checked below.
			bEndOfStream = bEndOfInput;
		}
		else if (Result != Z_OK)
		{
			bOk = false;
		}
	}
	if (Decoding == EZ9EntryDecoding::Deflated)
	{
		inflateEnd(&Inflater);
	}
	CloseEntry();
	if (bOk && Decoding != EZ9EntryDecoding::ByLibzip)
	{
		// The checks libzip makes at the end of an entry it decodes: the CRC-32, and for stored data the size.
		bOk = (!(Stat.valid & ZIP_STAT_CRC) || Crc == Stat.crc)
			&& (Decoding != EZ9EntryDecoding::Stored || !(Stat.valid & ZIP_STAT_SIZE) || Size == Stat.size);
	}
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
