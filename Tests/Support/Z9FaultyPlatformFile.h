// A platform file layered over the physical one, installed as the engine's current platform file while it exists:
// it records the calls that change files (opening for writing, moving, deleting) and lets a test fail or hold any
// of them, to show what a save leaves behind when a step fails or the process dies between two steps.
#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"
#include "Templates/Function.h"

enum class EZ9FileOperation : uint8
{
	OpenWrite,
	Move,
	Delete,
};

/** One call that changes a file. For a move, Path is the destination and From the source. */
struct FZ9FileOperationCall
{
	EZ9FileOperation Kind = EZ9FileOperation::OpenWrite;
	FString Path;
	FString From;

	/** "OpenWrite <name>", "Move <to> <- <from>" or "Delete <name>", with file names only. */
	FString Describe() const
	{
		switch (Kind)
		{
		case EZ9FileOperation::OpenWrite: return TEXT("OpenWrite ") + FPaths::GetCleanFilename(Path);
		case EZ9FileOperation::Move: return TEXT("Move ") + FPaths::GetCleanFilename(Path) + TEXT(" <- ") + FPaths::GetCleanFilename(From);
		default: return TEXT("Delete ") + FPaths::GetCleanFilename(Path);
		}
	}
};

class FZ9FaultyPlatformFile final : public IPlatformFile
{
public:
	/** Called before each file-changing call with its index (from 0); returning false fails the call unperformed. */
	using FBeforeCall = TFunction<bool(int32 Index, const FZ9FileOperationCall& Call)>;

	explicit FZ9FaultyPlatformFile(FBeforeCall InBeforeCall = nullptr)
		: Lower(&FPlatformFileManager::Get().GetPlatformFile()), BeforeCall(MoveTemp(InBeforeCall))
	{
		FPlatformFileManager::Get().SetPlatformFile(*this);
	}
	virtual ~FZ9FaultyPlatformFile() override { FPlatformFileManager::Get().RemovePlatformFile(this); }

	/** Every file-changing call so far, failed ones included. */
	const TArray<FZ9FileOperationCall>& GetCalls() const { return Calls; }
	TArray<FString> DescribeCalls() const
	{
		TArray<FString> Lines;
		for (const FZ9FileOperationCall& Call : Calls)
		{
			Lines.Add(Call.Describe());
		}
		return Lines;
	}

	virtual IPlatformFile* GetLowerLevel() override { return Lower; }
	virtual void SetLowerLevel(IPlatformFile* NewLowerLevel) override { Lower = NewLowerLevel; }
	virtual const TCHAR* GetName() const override { return TEXT("Z9FaultyPlatformFile"); }

	virtual bool FileExists(const TCHAR* Filename) override { return Lower->FileExists(Filename); }
	virtual int64 FileSize(const TCHAR* Filename) override { return Lower->FileSize(Filename); }
	virtual bool DeleteFile(const TCHAR* Filename) override
	{
		return Allow({EZ9FileOperation::Delete, Filename, FString()}) && Lower->DeleteFile(Filename);
	}
	virtual bool IsReadOnly(const TCHAR* Filename) override { return Lower->IsReadOnly(Filename); }
	virtual bool MoveFile(const TCHAR* To, const TCHAR* From) override
	{
		return Allow({EZ9FileOperation::Move, To, From}) && Lower->MoveFile(To, From);
	}
	virtual bool SetReadOnly(const TCHAR* Filename, bool bNewReadOnlyValue) override { return Lower->SetReadOnly(Filename, bNewReadOnlyValue); }
	virtual FDateTime GetTimeStamp(const TCHAR* Filename) override { return Lower->GetTimeStamp(Filename); }
	virtual void SetTimeStamp(const TCHAR* Filename, FDateTime DateTime) override { Lower->SetTimeStamp(Filename, DateTime); }
	virtual FDateTime GetAccessTimeStamp(const TCHAR* Filename) override { return Lower->GetAccessTimeStamp(Filename); }
	virtual FString GetFilenameOnDisk(const TCHAR* Filename) override { return Lower->GetFilenameOnDisk(Filename); }
	virtual IFileHandle* OpenRead(const TCHAR* Filename, bool bAllowWrite) override { return Lower->OpenRead(Filename, bAllowWrite); }
	virtual IFileHandle* OpenWrite(const TCHAR* Filename, bool bAppend, bool bAllowRead) override
	{
		return Allow({EZ9FileOperation::OpenWrite, Filename, FString()}) ? Lower->OpenWrite(Filename, bAppend, bAllowRead) : nullptr;
	}
	virtual bool DirectoryExists(const TCHAR* Directory) override { return Lower->DirectoryExists(Directory); }
	virtual bool CreateDirectory(const TCHAR* Directory) override { return Lower->CreateDirectory(Directory); }
	virtual bool DeleteDirectory(const TCHAR* Directory) override { return Lower->DeleteDirectory(Directory); }
	virtual FFileStatData GetStatData(const TCHAR* FilenameOrDirectory) override { return Lower->GetStatData(FilenameOrDirectory); }
	virtual bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) override { return Lower->IterateDirectory(Directory, Visitor); }
	virtual bool IterateDirectoryStat(const TCHAR* Directory, FDirectoryStatVisitor& Visitor) override { return Lower->IterateDirectoryStat(Directory, Visitor); }
	using IPlatformFile::IterateDirectory;
	using IPlatformFile::IterateDirectoryStat;

private:
	bool Allow(const FZ9FileOperationCall& Call)
	{
		const int32 Index = Calls.Add(Call);
		return !BeforeCall || BeforeCall(Index, Call);
	}

	IPlatformFile* Lower;
	FBeforeCall BeforeCall;
	TArray<FZ9FileOperationCall> Calls;
};
