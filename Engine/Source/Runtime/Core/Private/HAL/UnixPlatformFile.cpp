// The physical file system over POSIX calls; paths go to the OS as UTF-8.
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Containers/StringConv.h"
#include "Misc/DateTime.h"
#include "Misc/Paths.h"
#include "Misc/Timespan.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
	constexpr int64 TicksPerSecond = 10000000;

	std::string ToNative(const TCHAR* Path)
	{
		FString Normalized(Path ? Path : TEXT(""));
		FPaths::NormalizeFilename(Normalized);
		// A trailing slash on a file name would make the OS reject it; keep it only for the root.
		while (Normalized.Len() > 1 && Normalized.EndsWith(TEXT("/")))
		{
			Normalized.LeftChopInline(1);
		}
		return ToUtf8(Normalized);
	}

	const FDateTime UnixEpoch(1970, 1, 1);

	// As the engine's: file times are whole seconds (the fraction of a second that the file system keeps is dropped).
	FDateTime ToDateTime(time_t Seconds)
	{
		return UnixEpoch + FTimespan::FromSeconds(static_cast<double>(Seconds));
	}

	/**
	 * Whether a handle from OpenWrite holds the file (the engine locks each file it opens for writing with flock).
	 * Windows refuses to move or delete a file that is open for writing (the engine opens it without
	 * FILE_SHARE_DELETE); moves and deletes here follow that rule, so that code which replaces or cleans up files
	 * meets the refusal it gets there.
	 */
	bool IsOpenForWriting(const std::string& NativePath)
	{
		const int Descriptor = ::open(NativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
		if (Descriptor < 0)
		{
			return false;
		}
		struct stat Info;
		bool bLocked = false;
		if (::fstat(Descriptor, &Info) == 0 && S_ISREG(Info.st_mode) && ::flock(Descriptor, LOCK_SH | LOCK_NB) != 0)
		{
			bLocked = errno == EWOULDBLOCK;
		}
		::close(Descriptor);
		return bLocked;
	}

	bool StatPath(const TCHAR* Path, struct stat& Out)
	{
		return ::stat(ToNative(Path).c_str(), &Out) == 0;
	}

	FFileStatData ToStatData(const struct stat& Info)
	{
		const bool bIsDirectory = S_ISDIR(Info.st_mode);
		return FFileStatData(ToDateTime(Info.st_ctime), ToDateTime(Info.st_atime), ToDateTime(Info.st_mtime), bIsDirectory ? -1 : static_cast<int64>(Info.st_size),
			bIsDirectory, (Info.st_mode & S_IWUSR) == 0);
	}

	class FUnixFileHandle final : public IFileHandle
	{
	public:
		explicit FUnixFileHandle(int InDescriptor) : Descriptor(InDescriptor) {}
		virtual ~FUnixFileHandle() override { ::close(Descriptor); }

		virtual int64 Tell() override { return ::lseek(Descriptor, 0, SEEK_CUR); }
		virtual bool Seek(int64 NewPosition) override { return NewPosition >= 0 && ::lseek(Descriptor, NewPosition, SEEK_SET) == NewPosition; }
		virtual bool SeekFromEnd(int64 NewPositionRelativeToEnd) override
		{
			return NewPositionRelativeToEnd <= 0 && ::lseek(Descriptor, NewPositionRelativeToEnd, SEEK_END) >= 0;
		}
		virtual bool Read(uint8* Destination, int64 BytesToRead) override
		{
			while (BytesToRead > 0)
			{
				const ssize_t Got = ::read(Descriptor, Destination, static_cast<size_t>(BytesToRead));
				if (Got < 0 && errno == EINTR)
				{
					continue;
				}
				if (Got <= 0)
				{
					return false;
				}
				Destination += Got;
				BytesToRead -= Got;
			}
			return BytesToRead == 0;
		}
		virtual bool Write(const uint8* Source, int64 BytesToWrite) override
		{
			while (BytesToWrite > 0)
			{
				const ssize_t Put = ::write(Descriptor, Source, static_cast<size_t>(BytesToWrite));
				if (Put < 0 && errno == EINTR)
				{
					continue;
				}
				if (Put <= 0)
				{
					return false;
				}
				Source += Put;
				BytesToWrite -= Put;
			}
			return BytesToWrite == 0;
		}
		virtual bool Flush(const bool bFullFlush) override { return !bFullFlush || ::fsync(Descriptor) == 0; }
		virtual bool Truncate(int64 NewSize) override { return NewSize >= 0 && ::ftruncate(Descriptor, NewSize) == 0; }
		virtual int64 Size() override
		{
			struct stat Info;
			return ::fstat(Descriptor, &Info) == 0 ? static_cast<int64>(Info.st_size) : -1;
		}

	private:
		int Descriptor;
	};

	class FUnixPlatformFile final : public IPlatformFile
	{
	public:
		virtual IPlatformFile* GetLowerLevel() override { return nullptr; }
		virtual void SetLowerLevel(IPlatformFile* NewLowerLevel) override {}
		virtual const TCHAR* GetName() const override { return TEXT("PhysicalFile"); }

		virtual bool FileExists(const TCHAR* Filename) override
		{
			struct stat Info;
			return StatPath(Filename, Info) && S_ISREG(Info.st_mode);
		}
		virtual int64 FileSize(const TCHAR* Filename) override
		{
			struct stat Info;
			return StatPath(Filename, Info) && S_ISREG(Info.st_mode) ? static_cast<int64>(Info.st_size) : -1;
		}
		virtual bool DeleteFile(const TCHAR* Filename) override
		{
			const std::string Native = ToNative(Filename);
			return FileExists(Filename) && !IsOpenForWriting(Native) && ::unlink(Native.c_str()) == 0;
		}
		virtual bool IsReadOnly(const TCHAR* Filename) override
		{
			struct stat Info;
			return StatPath(Filename, Info) && (Info.st_mode & S_IWUSR) == 0;
		}
		virtual bool MoveFile(const TCHAR* To, const TCHAR* From) override
		{
			// An existing destination is never replaced, as the engine's move on Windows (MoveFileW without
			// MOVEFILE_REPLACE_EXISTING) does not: code that replaces a file has to make room for it first.
			const std::string Source = ToNative(From);
			const std::string Target = ToNative(To);
			if (IsOpenForWriting(Source))
			{
				return false;
			}
			if (::renameat2(AT_FDCWD, Source.c_str(), AT_FDCWD, Target.c_str(), RENAME_NOREPLACE) == 0)
			{
				return true;
			}
			if (errno == EINVAL || errno == ENOSYS)
			{
				// A file system without RENAME_NOREPLACE: a new link fails on an existing name.
				struct stat Info;
				if (::lstat(Source.c_str(), &Info) == 0 && S_ISREG(Info.st_mode))
				{
					if (::link(Source.c_str(), Target.c_str()) == 0)
					{
						return ::unlink(Source.c_str()) == 0;
					}
					if (errno != EPERM && errno != EXDEV)
					{
						return false;
					}
				}
				if (::lstat(Target.c_str(), &Info) == 0)
				{
					return false;
				}
				if (::rename(Source.c_str(), Target.c_str()) == 0)
				{
					return true;
				}
			}
			// Across file systems rename fails; copy, then remove the original.
			if (errno == EXDEV && !FileExists(To) && !DirectoryExists(To) && CopyFile(To, From))
			{
				return DeleteFile(From);
			}
			return false;
		}
		virtual bool SetReadOnly(const TCHAR* Filename, bool bNewReadOnlyValue) override
		{
			struct stat Info;
			if (!StatPath(Filename, Info))
			{
				return false;
			}
			mode_t Mode = Info.st_mode & 07777;
			if (bNewReadOnlyValue)
			{
				Mode &= ~(S_IWUSR | S_IWGRP | S_IWOTH);
			}
			else
			{
				Mode |= S_IWUSR;
			}
			return ::chmod(ToNative(Filename).c_str(), Mode) == 0;
		}
		virtual FDateTime GetTimeStamp(const TCHAR* Filename) override
		{
			struct stat Info;
			return StatPath(Filename, Info) ? ToDateTime(Info.st_mtime) : FDateTime::MinValue();
		}
		virtual void SetTimeStamp(const TCHAR* Filename, FDateTime DateTime) override
		{
			// As the engine's: whole seconds (the fraction cut off towards zero), the access time kept to its second.
			struct stat Info;
			if (!StatPath(Filename, Info))
			{
				return;
			}
			struct timespec Times[2];
			Times[0].tv_sec = Info.st_atime;
			Times[0].tv_nsec = 0;
			Times[1].tv_sec = static_cast<time_t>((DateTime - UnixEpoch).GetTotalSeconds());
			Times[1].tv_nsec = 0;
			::utimensat(AT_FDCWD, ToNative(Filename).c_str(), Times, 0);
		}
		virtual FDateTime GetAccessTimeStamp(const TCHAR* Filename) override
		{
			struct stat Info;
			return StatPath(Filename, Info) ? ToDateTime(Info.st_atime) : FDateTime::MinValue();
		}
		virtual FString GetFilenameOnDisk(const TCHAR* Filename) override { return FString(Filename ? Filename : TEXT("")); }

		virtual IFileHandle* OpenRead(const TCHAR* Filename, bool bAllowWrite) override
		{
			// As the engine's: read-only whatever bAllowWrite says, and a folder opens too (its reads then fail).
			const int Descriptor = ::open(ToNative(Filename).c_str(), O_RDONLY | O_CLOEXEC);
			if (Descriptor < 0)
			{
				return nullptr;
			}
			return new FUnixFileHandle(Descriptor);
		}
		virtual IFileHandle* OpenWrite(const TCHAR* Filename, bool bAppend, bool bAllowRead) override
		{
			// As the engine's: the file is locked (flock, exclusive) before it is cut, so a second writer fails and
			// leaves the first one's bytes alone.
			const int Flags = (bAllowRead ? O_RDWR : O_WRONLY) | O_CREAT | O_CLOEXEC;
			const int Descriptor = ::open(ToNative(Filename).c_str(), Flags, S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH);
			if (Descriptor < 0)
			{
				return nullptr;
			}
			if (::flock(Descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
			{
				::close(Descriptor);
				return nullptr;
			}
			if (!bAppend && ::ftruncate(Descriptor, 0) != 0)
			{
				::close(Descriptor);
				return nullptr;
			}
			if (bAppend && ::lseek(Descriptor, 0, SEEK_END) < 0)
			{
				::close(Descriptor);
				return nullptr;
			}
			return new FUnixFileHandle(Descriptor);
		}

		virtual bool DirectoryExists(const TCHAR* Directory) override
		{
			struct stat Info;
			return StatPath(Directory, Info) && S_ISDIR(Info.st_mode);
		}
		virtual bool CreateDirectory(const TCHAR* Directory) override
		{
			return ::mkdir(ToNative(Directory).c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(Directory));
		}
		virtual bool DeleteDirectory(const TCHAR* Directory) override
		{
			return ::rmdir(ToNative(Directory).c_str()) == 0;
		}
		virtual FFileStatData GetStatData(const TCHAR* FilenameOrDirectory) override
		{
			struct stat Info;
			return StatPath(FilenameOrDirectory, Info) ? ToStatData(Info) : FFileStatData();
		}

		virtual bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) override
		{
			std::vector<FEntry> Entries;
			if (!ReadEntries(Directory, Entries))
			{
				return false;
			}
			for (const FEntry& Entry : Entries)
			{
				if (!Visitor.Visit(*Entry.Path, S_ISDIR(Entry.Info.st_mode)))
				{
					return false;
				}
			}
			return true;
		}
		virtual bool IterateDirectoryStat(const TCHAR* Directory, FDirectoryStatVisitor& Visitor) override
		{
			std::vector<FEntry> Entries;
			if (!ReadEntries(Directory, Entries))
			{
				return false;
			}
			for (const FEntry& Entry : Entries)
			{
				if (!Visitor.Visit(*Entry.Path, ToStatData(Entry.Info)))
				{
					return false;
				}
			}
			return true;
		}
		using IPlatformFile::IterateDirectory;
		using IPlatformFile::IterateDirectoryStat;

	private:
		struct FEntry
		{
			std::string Name;
			FString Path;
			struct stat Info;
		};

		// Reads a folder's entries in the order the file system gives them (readdir), as the engine does.
		static bool ReadEntries(const TCHAR* Directory, std::vector<FEntry>& OutEntries)
		{
			FString Base(Directory ? Directory : TEXT(""));
			FPaths::NormalizeFilename(Base);
			while (Base.Len() > 1 && Base.EndsWith(TEXT("/")))
			{
				Base.LeftChopInline(1);
			}
			const std::string NativeBase = Base.IsEmpty() ? std::string(".") : ToUtf8(Base);
			DIR* Handle = ::opendir(NativeBase.c_str());
			if (!Handle)
			{
				return false;
			}
			while (const dirent* Entry = ::readdir(Handle))
			{
				const std::string Name = Entry->d_name;
				if (Name == "." || Name == "..")
				{
					continue;
				}
				FEntry Item;
				Item.Name = Name;
				const std::string NativePath = NativeBase == "/" ? "/" + Name : NativeBase + "/" + Name;
				// Entries that vanish while the folder is read, and dangling links, are skipped.
				if (::stat(NativePath.c_str(), &Item.Info) != 0)
				{
					continue;
				}
				OutEntries.push_back(std::move(Item));
			}
			::closedir(Handle);
			const FString Prefix = Base.IsEmpty() ? FString() : (Base.EndsWith(TEXT("/")) ? Base : Base + TEXT("/"));
			for (FEntry& Entry : OutEntries)
			{
				Entry.Path = Prefix + FromUtf8(Entry.Name.data(), Entry.Name.size());
			}
			return true;
		}
	};
}

IPlatformFile& IPlatformFile::GetPlatformPhysical()
{
	static FUnixPlatformFile* Physical = new FUnixPlatformFile();
	return *Physical;
}

FPlatformFileManager& FPlatformFileManager::Get()
{
	static FPlatformFileManager* Instance = new FPlatformFileManager();
	return *Instance;
}

IPlatformFile& FPlatformFileManager::GetPlatformFile()
{
	return TopmostPlatformFile ? *TopmostPlatformFile : IPlatformFile::GetPlatformPhysical();
}

void FPlatformFileManager::SetPlatformFile(IPlatformFile& NewTopmostPlatformFile)
{
	TopmostPlatformFile = &NewTopmostPlatformFile;
}

void FPlatformFileManager::RemovePlatformFile(IPlatformFile* PlatformFileToRemove)
{
	if (TopmostPlatformFile == PlatformFileToRemove)
	{
		TopmostPlatformFile = PlatformFileToRemove ? PlatformFileToRemove->GetLowerLevel() : nullptr;
	}
}
