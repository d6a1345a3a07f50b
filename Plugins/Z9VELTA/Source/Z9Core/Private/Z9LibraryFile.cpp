#include "Z9LibraryFile.h"

#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Serialization/BufferArchive.h"
#include "Serialization/MemoryReader.h"
#include "Templates/UniquePtr.h"
#include "Z9Core.h"
#include "Z9FileReplace.h"

const TCHAR* const FZ9LibraryFile::HeaderText = TEXT("HEAD_Z9LibraryFile");

namespace
{
	constexpr int32 LibraryKeySize = 64;

	// The library key is kept in four scattered parts and assembled when a file is read or written.
	constexpr uint8 KeyPartC[16] = { 0x3d, 0x91, 0x0e, 0xc4, 0x57, 0xa8, 0x1b, 0x66, 0xf2, 0x09, 0x8d, 0x34, 0xe7, 0x72, 0x4f, 0xb0 };
	constexpr uint8 KeyPartA[16] = { 0x5a, 0x39, 0xc6, 0x1f, 0x84, 0xe2, 0x70, 0x2b, 0x9d, 0x43, 0xb8, 0x06, 0x6e, 0xd1, 0x17, 0xa5 };
	constexpr uint8 KeyPartD[16] = { 0x88, 0x24, 0x5f, 0xea, 0x03, 0x7c, 0xb6, 0x41, 0x1d, 0xf9, 0x62, 0xce, 0x35, 0x90, 0xab, 0x58 };
	constexpr uint8 KeyPartB[16] = { 0xc3, 0x6a, 0x27, 0x94, 0xfd, 0x10, 0x4e, 0xb9, 0x75, 0x2c, 0xe0, 0x83, 0x51, 0x0a, 0xdf, 0x36 };

	void BuildLibraryKey(uint8 (&OutKey)[LibraryKeySize])
	{
		const uint8* const Parts[4] = { KeyPartA, KeyPartB, KeyPartC, KeyPartD };
		for (int32 Index = 0; Index < LibraryKeySize; ++Index)
		{
			OutKey[Index] = static_cast<uint8>(Parts[Index / 16][Index % 16] ^ static_cast<uint8>(Index * 37 + 11));
		}
	}

	// Smallest encoded size of one element, so that a declared count can be checked against the bytes left.
	constexpr int64 MinSavedFileSize = 4 * 4;
	constexpr int64 MinDownloadFileSize = 4 * 4 + 4;
	constexpr int64 MinInstalledProductSize = 3 * 4 + 4 + 4;

	/** How often a library that is missing or cannot be opened is looked for. */
	constexpr int32 MaxReadRounds = 8;

	/** Where a damaged library is kept: "Z9Library.bin.<32 hex digits>.damaged" beside it. */
	const TCHAR* const DamagedSuffix = TEXT(".damaged");

	enum class EReadResult : uint8
	{
		Read,
		Missing,
		/** A file that cannot be opened (locked, for example). */
		Unreadable,
		/** A folder. */
		Folder,
	};

	/** Reads a whole regular file; a read that fails part-way gives no bytes (which reads as a damaged library). */
	EReadResult ReadWholeFile(IPlatformFile& PlatformFile, const FString& Path, TArray<uint8>& OutBytes)
	{
		OutBytes.Reset();
		// Only a regular file is opened: a folder opens on some platforms (and its reads fail), a pipe would block.
		if (!PlatformFile.FileExists(*Path))
		{
			return PlatformFile.GetStatData(*Path).bIsDirectory ? EReadResult::Folder : EReadResult::Missing;
		}
		TUniquePtr<IFileHandle> Handle(PlatformFile.OpenRead(*Path, false));
		if (!Handle)
		{
			return PlatformFile.FileExists(*Path) ? EReadResult::Unreadable : EReadResult::Missing;
		}
		const int64 Size = Handle->Size();
		bool bRead = Size >= 0 && Size <= MAX_int32;
		if (bRead)
		{
			OutBytes.SetNumUninitialized(static_cast<int32>(Size));
			bRead = Handle->Read(OutBytes.GetData(), Size);
		}
		if (!bRead)
		{
			OutBytes.Empty();
		}
		return EReadResult::Read;
	}

	/** Whether the scrambled bytes are a whole library; OutRegistry is then that library. */
	bool Decode(const TArray<uint8>& Scrambled, FZ9FileRegistry& OutRegistry)
	{
		if (Scrambled.IsEmpty())
		{
			return false;
		}
		TArray<uint8> Stream = Scrambled;
		FZ9LibraryFile::Scramble(Stream);
		return FZ9LibraryFile::ReadStream(Stream, OutRegistry);
	}

	enum class EBackupResult : uint8
	{
		Found,
		/** Backups are there, and none of them is a whole library. */
		NoneWhole,
		NoBackups,
	};

	/**
	 * The newest whole library among the backups beside FilePath (what saves moved aside and did not remove). Backups
	 * are tried newest first and the first that decodes whole is taken, so that one damaged backup, or two backups
	 * of the same second, never hide a whole library.
	 */
	EBackupResult ReadNewestWholeBackup(IPlatformFile& PlatformFile, const FString& FilePath, FZ9FileRegistry& OutRegistry, FString& OutBackup)
	{
		EBackupResult Result = EBackupResult::NoBackups;
		TArray<uint8> Bytes;
		for (const FString& Backup : FZ9FileReplace::FindBackups(FilePath))
		{
			if (ReadWholeFile(PlatformFile, Backup, Bytes) != EReadResult::Read)
			{
				// Removed by a save that finished meanwhile.
				continue;
			}
			FZ9FileRegistry Candidate;
			if (Decode(Bytes, Candidate))
			{
				OutRegistry = MoveTemp(Candidate);
				OutBackup = Backup;
				return EBackupResult::Found;
			}
			Result = EBackupResult::NoneWhole;
		}
		return Result;
	}

	enum class EAsideResult : uint8
	{
		Kept,
		NotKept,
		/** The file in place was no longer the damaged one: another editor's save put its library there meanwhile. */
		Replaced,
	};

	/**
	 * Keeps the damaged library at FilePath under a name of its own beside it, so that no save deletes it: moved
	 * there, or copied where it cannot be moved. An empty file holds nothing to keep.
	 */
	EAsideResult KeepDamagedAside(IPlatformFile& PlatformFile, const FString& FilePath, const TArray<uint8>& Damaged, FString& OutAsidePath)
	{
		// No bytes either come from an empty file or from one whose reads failed.
		if (Damaged.IsEmpty() && PlatformFile.FileSize(*FilePath) <= 0)
		{
			return EAsideResult::NotKept;
		}
		OutAsidePath = FZ9FileReplace::MakeUniqueName(FilePath, DamagedSuffix);
		if (!PlatformFile.MoveFile(*OutAsidePath, *FilePath))
		{
			if (!PlatformFile.FileExists(*FilePath))
			{
				return EAsideResult::Replaced;
			}
			return PlatformFile.CopyFile(*OutAsidePath, *FilePath) ? EAsideResult::Kept : EAsideResult::NotKept;
		}
		TArray<uint8> Moved;
		if (ReadWholeFile(PlatformFile, OutAsidePath, Moved) == EReadResult::Read && Moved == Damaged)
		{
			return EAsideResult::Kept;
		}
		// Another editor's library arrived between the read and the move: it goes back, or, when yet another one
		// took the place meanwhile, becomes a backup beside it.
		if (!PlatformFile.MoveFile(*FilePath, *OutAsidePath))
		{
			PlatformFile.MoveFile(*FZ9FileReplace::MakeUniqueName(FilePath, TEXT(".bak")), *OutAsidePath);
		}
		return EAsideResult::Replaced;
	}

	void ResetLibrary(FZ9FileRegistry& Registry)
	{
		Registry.LibraryID.Empty();
		Registry.Files.Empty();
		Registry.InstalledProducts.Empty();
	}

	void TakeLibrary(FZ9FileRegistry& Registry, FZ9FileRegistry&& Loaded)
	{
		Registry.LibraryID = MoveTemp(Loaded.LibraryID);
		Registry.Files = MoveTemp(Loaded.Files);
		Registry.InstalledProducts = MoveTemp(Loaded.InstalledProducts);
	}

	int64 BytesLeft(FArchive& Ar)
	{
		return Ar.TotalSize() - Ar.Tell();
	}

	/** Reads a string after checking its declared length against the bytes left. */
	bool ReadString(FArchive& Ar, FString& OutValue)
	{
		const int64 Start = Ar.Tell();
		int32 Length = 0;
		Ar << Length;
		if (Ar.IsError())
		{
			return false;
		}
		const int64 Bytes = Length >= 0 ? static_cast<int64>(Length) : -static_cast<int64>(Length) * 2;
		if (Bytes > BytesLeft(Ar))
		{
			return false;
		}
		Ar.Seek(Start);
		Ar << OutValue;
		return !Ar.IsError();
	}

	/** A bool stored as 4 bytes: any value other than 0 is true. */
	bool ReadBool(FArchive& Ar, bool& OutValue)
	{
		uint32 Stored = 0;
		Ar << Stored;
		OutValue = Stored != 0;
		return !Ar.IsError();
	}

	bool ReadInt(FArchive& Ar, int32& OutValue)
	{
		Ar << OutValue;
		return !Ar.IsError();
	}

	/** Reads an element count and checks it against the bytes left before anything is allocated. */
	bool ReadCount(FArchive& Ar, int64 MinElementSize, int32& OutCount)
	{
		if (!ReadInt(Ar, OutCount))
		{
			return false;
		}
		return OutCount >= 0 && OutCount <= BytesLeft(Ar) / MinElementSize;
	}

	bool ReadDownloadFile(FArchive& Ar, FZ9DownloadFile& File)
	{
		return ReadString(Ar, File.FileURL) && ReadBool(Ar, File.Downloaded) && ReadString(Ar, File.UnrealPath)
			&& ReadString(Ar, File.ProductID) && ReadString(Ar, File.ProductName);
	}

	bool ReadSavedFile(FArchive& Ar, FZ9SavedFile& File)
	{
		return ReadString(Ar, File.FileName) && ReadString(Ar, File.ProductID) && ReadString(Ar, File.ProductName) && ReadString(Ar, File.AssetType);
	}

	bool ReadInstalledProduct(FArchive& Ar, FZ9InstalledProduct& Product)
	{
		if (!ReadString(Ar, Product.ProductName) || !ReadString(Ar, Product.BrandName) || !ReadString(Ar, Product.ImageURL) || !ReadInt(Ar, Product.SizeInMB))
		{
			return false;
		}
		int32 Count = 0;
		if (!ReadCount(Ar, MinDownloadFileSize, Count))
		{
			return false;
		}
		Product.Files.Empty(Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			if (!ReadDownloadFile(Ar, Product.Files.AddDefaulted_GetRef()))
			{
				return false;
			}
		}
		return true;
	}

	void WriteDownloadFile(FArchive& Ar, const FZ9DownloadFile& File)
	{
		bool bDownloaded = File.Downloaded;
		Ar << const_cast<FString&>(File.FileURL) << bDownloaded << const_cast<FString&>(File.UnrealPath) << const_cast<FString&>(File.ProductID) << const_cast<FString&>(File.ProductName);
	}

	/** Encoded size of a string: its length, then 1-byte characters, or 2-byte ones when any is above 127. */
	int64 StringSize(const FString& Text)
	{
		if (Text.IsEmpty())
		{
			return 4;
		}
		for (const TCHAR Char : Text)
		{
			if (Char > 127)
			{
				return 4 + (static_cast<int64>(Text.Len()) + 1) * 2;
			}
		}
		return 4 + Text.Len() + 1;
	}

	/** The stream's exact size, so that the buffer is allocated once. */
	int64 StreamSize(const FZ9FileRegistry& Registry)
	{
		int64 Size = StringSize(FZ9LibraryFile::HeaderText) + StringSize(Registry.LibraryID) + 4 + 4;
		for (const FZ9SavedFile& File : Registry.Files)
		{
			Size += StringSize(File.FileName) + StringSize(File.ProductID) + StringSize(File.ProductName) + StringSize(File.AssetType);
		}
		for (const FZ9InstalledProduct& Product : Registry.InstalledProducts)
		{
			Size += StringSize(Product.ProductName) + StringSize(Product.BrandName) + StringSize(Product.ImageURL) + 4 + 4;
			for (const FZ9DownloadFile& File : Product.Files)
			{
				Size += StringSize(File.FileURL) + 4 + StringSize(File.UnrealPath) + StringSize(File.ProductID) + StringSize(File.ProductName);
			}
		}
		return Size;
	}
}

void FZ9LibraryFile::WriteStream(const FZ9FileRegistry& Registry, TArray<uint8>& OutBytes)
{
	FBufferArchive Ar(false);
	const int64 Size = StreamSize(Registry);
	if (Size <= MAX_int32)
	{
		Ar.Reserve(static_cast<int32>(Size));
	}
	FString Header = HeaderText;
	FString LibraryID = Registry.LibraryID;
	Ar << Header << LibraryID;

	int32 FileCount = Registry.Files.Num();
	Ar << FileCount;
	for (const FZ9SavedFile& File : Registry.Files)
	{
		// A saving archive only reads the values.
		Ar << const_cast<FString&>(File.FileName) << const_cast<FString&>(File.ProductID) << const_cast<FString&>(File.ProductName) << const_cast<FString&>(File.AssetType);
	}

	int32 ProductCount = Registry.InstalledProducts.Num();
	Ar << ProductCount;
	for (const FZ9InstalledProduct& Product : Registry.InstalledProducts)
	{
		int32 SizeInMB = Product.SizeInMB;
		Ar << const_cast<FString&>(Product.ProductName) << const_cast<FString&>(Product.BrandName) << const_cast<FString&>(Product.ImageURL) << SizeInMB;
		int32 DownloadCount = Product.Files.Num();
		Ar << DownloadCount;
		for (const FZ9DownloadFile& File : Product.Files)
		{
			WriteDownloadFile(Ar, File);
		}
	}
	OutBytes = MoveTemp(static_cast<TArray<uint8>&>(Ar));
}

bool FZ9LibraryFile::ReadStream(const TArray<uint8>& Bytes, FZ9FileRegistry& OutRegistry)
{
	FMemoryReader Ar(Bytes, false);
	FString Header;
	if (!ReadString(Ar, Header) || !Header.Equals(HeaderText, ESearchCase::IgnoreCase))
	{
		return false;
	}
	if (!ReadString(Ar, OutRegistry.LibraryID))
	{
		return false;
	}
	int32 FileCount = 0;
	if (!ReadCount(Ar, MinSavedFileSize, FileCount))
	{
		return false;
	}
	OutRegistry.Files.Empty(FileCount);
	for (int32 Index = 0; Index < FileCount; ++Index)
	{
		if (!ReadSavedFile(Ar, OutRegistry.Files.AddDefaulted_GetRef()))
		{
			return false;
		}
	}
	int32 ProductCount = 0;
	if (!ReadCount(Ar, MinInstalledProductSize, ProductCount))
	{
		return false;
	}
	OutRegistry.InstalledProducts.Empty(ProductCount);
	for (int32 Index = 0; Index < ProductCount; ++Index)
	{
		if (!ReadInstalledProduct(Ar, OutRegistry.InstalledProducts.AddDefaulted_GetRef()))
		{
			return false;
		}
	}
	return !Ar.IsError();
}

void FZ9LibraryFile::Scramble(TArray<uint8>& Bytes)
{
	uint8 Key[LibraryKeySize];
	BuildLibraryKey(Key);
	uint8* Data = Bytes.GetData();
	const int32 Num = Bytes.Num();
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Data[Index] ^= Key[Index % LibraryKeySize];
	}
	FMemory::Memzero(Key, sizeof(Key));
}

bool FZ9LibraryFile::Save(const FZ9FileRegistry& Registry, const FString& FilePath)
{
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	TArray<uint8> Bytes;
	WriteStream(Registry, Bytes);
	Scramble(Bytes);

	// Written whole beside the file under a name of its own (another editor may be saving the shared file at the
	// same time), then moved into place through a backup, so that a complete library is on disk at every moment.
	const FString TempPath = FZ9FileReplace::MakeTemporaryName(FilePath);
	TUniquePtr<IFileHandle> Handle(PlatformFile.OpenWrite(*TempPath, false, false));
	if (!Handle)
	{
		return false;
	}
	const bool bWritten = Handle->Write(Bytes.GetData(), Bytes.Num()) && Handle->Flush(true);
	Handle.Reset();
	if (!bWritten)
	{
		PlatformFile.DeleteFile(*TempPath);
		UE_LOG(LogZ9VELTA, Error, TEXT("Z9Library File could not be saved."));
		return false;
	}
	if (!FZ9FileReplace::MoveIntoPlace(TempPath, FilePath))
	{
		UE_LOG(LogZ9VELTA, Error, TEXT("Z9Library File could not be saved."));
		return false;
	}
	FZ9FileReplace::RemoveLeftovers(FilePath);
	return true;
}

bool FZ9LibraryFile::Load(FZ9FileRegistry& Registry, const FString& FilePath)
{
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	TArray<uint8> Bytes;
	bool bDamaged = false;
	for (int32 Round = 0; Round < MaxReadRounds && !bDamaged; ++Round)
	{
		const EReadResult Result = ReadWholeFile(PlatformFile, FilePath, Bytes);
		if (Result == EReadResult::Folder)
		{
			return false;
		}
		if (Result == EReadResult::Unreadable)
		{
			// Locked, or put in place between the two looks.
			continue;
		}
		FZ9FileRegistry Loaded;
		if (Result == EReadResult::Read)
		{
			if (Decode(Bytes, Loaded))
			{
				TakeLibrary(Registry, MoveTemp(Loaded));
				return true;
			}
			FString AsidePath;
			const EAsideResult Aside = KeepDamagedAside(PlatformFile, FilePath, Bytes, AsidePath);
			if (Aside == EAsideResult::Replaced)
			{
				continue;
			}
			if (Aside == EAsideResult::Kept)
			{
				UE_LOG(LogZ9VELTA, Log, TEXT("The damaged Z9Library File is kept as %s."), *AsidePath);
			}
			FString Backup;
			if (ReadNewestWholeBackup(PlatformFile, FilePath, Loaded, Backup) == EBackupResult::Found)
			{
				UE_LOG(LogZ9VELTA, Log, TEXT("Z9Library File is damaged; read the library from %s."), *Backup);
				TakeLibrary(Registry, MoveTemp(Loaded));
				return true;
			}
			bDamaged = true;
			break;
		}
		// Missing: a save is between its two moves, or stopped there; its backup holds the library.
		FString Backup;
		const EBackupResult BackupResult = ReadNewestWholeBackup(PlatformFile, FilePath, Loaded, Backup);
		if (BackupResult == EBackupResult::Found)
		{
			UE_LOG(LogZ9VELTA, Log, TEXT("Z9Library File is missing; read the library from %s."), *Backup);
			TakeLibrary(Registry, MoveTemp(Loaded));
			return true;
		}
		// Backups that are all damaged make the library damaged. Missing with no backup at all is also what a
		// reader sees when a save finishes (removing its backup) between the two looks and the next one has moved
		// the file aside again, so it looks a few times.
		bDamaged = BackupResult == EBackupResult::NoneWhole;
	}
	if (!bDamaged)
	{
		return false;
	}

	UE_LOG(LogZ9VELTA, Error, TEXT("Z9Library File is corrupted."));
	ResetLibrary(Registry);
	Save(Registry, FilePath);
	return false;
}
