#include "Z9ZipReader.h"

#include "Containers/StringConv.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
	std::string ToNativePath(const FString& Path)
	{
		return ToUtf8(Path);
	}

	bool WriteAll(int Fd, const char* Data, zip_int64_t Size)
	{
		while (Size > 0)
		{
			const ssize_t Written = ::write(Fd, Data, static_cast<size_t>(Size));
			if (Written < 0)
			{
				if (errno == EINTR)
				{
					continue;
				}
				return false;
			}
			Data += Written;
			Size -= Written;
		}
		return true;
	}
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
	Archive = zip_open(ToNativePath(Path).c_str(), ZIP_RDONLY, &ErrorCode);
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
	return Count < 0 ? 0 : (Count > INT32_MAX ? INT32_MAX : static_cast<int32>(Count));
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
	OutInfo.Name = FString(Stat.name);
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
	const std::string Destination = ToNativePath(DestinationPath);
	struct stat Existing;
	if (::stat(Destination.c_str(), &Existing) == 0 && !S_ISREG(Existing.st_mode))
	{
		// Something other than a file (a folder, a device) holds the name.
		return false;
	}

	zip_file_t* Entry = zip_fopen_index(Archive, static_cast<zip_uint64_t>(Index), 0);
	if (!Entry)
	{
		return false;
	}
	std::string TempPath = Destination + ".z9tmp-XXXXXX";
	const int Fd = ::mkstemp(TempPath.data());
	if (Fd < 0)
	{
		zip_fclose(Entry);
		return false;
	}
	bool bOk = true;
	char Buffer[1 << 16];
	for (;;)
	{
		// libzip checks the CRC-32 when the last byte has been read and reports a mismatch as an error.
		const zip_int64_t Read = zip_fread(Entry, Buffer, sizeof(Buffer));
		if (Read < 0)
		{
			bOk = false;
			break;
		}
		if (Read == 0)
		{
			break;
		}
		if (!WriteAll(Fd, Buffer, Read))
		{
			bOk = false;
			break;
		}
	}
	zip_fclose(Entry);
	bOk = ::fchmod(Fd, 0644) == 0 && bOk;
	bOk = ::close(Fd) == 0 && bOk;
	if (bOk && Info.ModificationTime > 0)
	{
		struct timeval Times[2];
		Times[0].tv_sec = static_cast<time_t>(Info.ModificationTime);
		Times[0].tv_usec = 0;
		Times[1] = Times[0];
		::utimes(TempPath.c_str(), Times);
	}
	if (bOk && ::rename(TempPath.c_str(), Destination.c_str()) != 0)
	{
		bOk = false;
	}
	if (!bOk)
	{
		::unlink(TempPath.c_str());
	}
	return bOk;
}
