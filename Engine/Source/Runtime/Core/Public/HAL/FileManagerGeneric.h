// FFileManagerGeneric and the file archives: IFileManager over the platform file.
#pragma once

#include "CoreTypes.h"
#include "HAL/FileManager.h"
#include "Serialization/Archive.h"

class CORE_API FFileManagerGeneric final : public IFileManager
{
public:
	virtual FArchive* CreateFileReader(const TCHAR* Filename, uint32 ReadFlags = 0) override;
	virtual FArchive* CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags = 0) override;
	virtual bool IsReadOnly(const TCHAR* Filename) override;
	virtual bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false, bool Quiet = false) override;
	virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false, bool Attributes = false,
		FCopyProgress* Progress = nullptr, EFileRead ReadFlags = FILEREAD_None, EFileWrite WriteFlags = FILEWRITE_None) override;
	virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false, bool Attributes = false, bool bDoNotRetryOrError = false) override;
	virtual bool FileExists(const TCHAR* Filename) override;
	virtual bool DirectoryExists(const TCHAR* InDirectory) override;
	virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false) override;
	virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false) override;
	virtual FFileStatData GetStatData(const TCHAR* FilenameOrDirectory) override;
	virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) override;
	using IFileManager::FindFiles;
	virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool Files, bool Directories, bool bClearFileNames = true) override;
	virtual bool IterateDirectory(const TCHAR* Directory, IPlatformFile::FDirectoryVisitor& Visitor) override;
	virtual bool IterateDirectory(const TCHAR* Directory, IPlatformFile::FDirectoryVisitorFunc Visitor) override;
	virtual bool IterateDirectoryRecursively(const TCHAR* Directory, IPlatformFile::FDirectoryVisitor& Visitor) override;
	virtual bool IterateDirectoryRecursively(const TCHAR* Directory, IPlatformFile::FDirectoryVisitorFunc Visitor) override;
	virtual bool IterateDirectoryStat(const TCHAR* Directory, IPlatformFile::FDirectoryStatVisitor& Visitor) override;
	virtual bool IterateDirectoryStatRecursively(const TCHAR* Directory, IPlatformFile::FDirectoryStatVisitor& Visitor) override;
	virtual double GetFileAgeSeconds(const TCHAR* Filename) override;
	virtual FDateTime GetTimeStamp(const TCHAR* Filename) override;
	virtual bool SetTimeStamp(const TCHAR* Filename, FDateTime Timestamp) override;
	virtual FDateTime GetAccessTimeStamp(const TCHAR* Filename) override;
	virtual int64 FileSize(const TCHAR* Filename) override;
	virtual FString GetFilenameOnDisk(const TCHAR* Filename) override;
	virtual FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) override;
	virtual FString ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename) override;
	virtual FString ConvertToRelativePath(const TCHAR* Filename) override;

	/** Whether a name matches a wildcard ('*' any run, '?' one character), ignoring case. */
	UE_STANDIN_ONLY static bool MatchesWildcard(const FString& Name, const FString& Wildcard);

private:
	IPlatformFile& GetLowLevel() const;
};

/** Reads a file through a platform file handle, with a read-ahead buffer. */
class CORE_API FArchiveFileReaderGeneric : public FArchive
{
public:
	FArchiveFileReaderGeneric(IFileHandle* InHandle, const TCHAR* InFilename, int64 InSize);
	virtual ~FArchiveFileReaderGeneric() override;

	virtual void Serialize(void* V, int64 Length) override;
	virtual int64 Tell() override { return Pos; }
	virtual int64 TotalSize() override { return Size; }
	virtual void Seek(int64 InPos) override;
	virtual bool Close() override;
	virtual FString GetArchiveName() const override { return Filename; }

private:
	IFileHandle* Handle;
	FString Filename;
	int64 Size;
	int64 Pos = 0;
	TArray<uint8> Buffer;
	int64 BufferBase = 0;
};

/** Writes a file through a platform file handle, buffering writes until Flush, Seek, Close or destruction. */
class CORE_API FArchiveFileWriterGeneric : public FArchive
{
public:
	FArchiveFileWriterGeneric(IFileHandle* InHandle, const TCHAR* InFilename, int64 InPos);
	virtual ~FArchiveFileWriterGeneric() override;

	virtual void Serialize(void* V, int64 Length) override;
	virtual int64 Tell() override { return Pos; }
	virtual int64 TotalSize() override;
	virtual void Seek(int64 InPos) override;
	virtual void Flush() override;
	virtual bool Close() override;
	virtual FString GetArchiveName() const override { return Filename; }

private:
	bool FlushBuffer();

	IFileHandle* Handle;
	FString Filename;
	int64 Pos;
	TArray<uint8> Buffer;
};
