#include "Z9FileReplace.h"

#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Char.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"

namespace
{
	const TCHAR* const TemporarySuffix = TEXT(".tmp");
	const TCHAR* const BackupSuffix = TEXT(".bak");
	constexpr int32 UniquePartLength = 32;

	/** How often the replacement starts again when other writers took the place first. */
	constexpr int32 MaxPlaceAttempts = 16;

	FString MakeSiblingName(const FString& Path, const TCHAR* Suffix)
	{
		return Path + TEXT(".") + FGuid::NewGuid().ToString(EGuidFormats::Digits) + Suffix;
	}

	/** Temporary files of replacements older than this were left by an editor that stopped while replacing. */
	const FTimespan MaxTemporaryAge = FTimespan::FromMinutes(10.0);

	/** Whether FileName is "<name>.<32 hex digits><Suffix>" with a name of NameLength characters. */
	bool HasUniqueSuffix(const FString& FileName, int32 NameLength, const TCHAR* Suffix)
	{
		const int32 SuffixLength = FCString::Strlen(Suffix);
		if (NameLength < 1 || FileName.Len() != NameLength + 1 + UniquePartLength + SuffixLength || FileName[NameLength] != TCHAR('.')
			|| !FileName.EndsWith(Suffix, ESearchCase::CaseSensitive))
		{
			return false;
		}
		for (int32 Index = NameLength + 1; Index < NameLength + 1 + UniquePartLength; ++Index)
		{
			if (!FChar::IsHexDigit(FileName[Index]))
			{
				return false;
			}
		}
		return true;
	}

	/** Whether FileName is "<BaseName>.<32 hex digits><Suffix>". */
	bool IsSiblingName(const FString& FileName, const FString& BaseName, const TCHAR* Suffix)
	{
		return FileName.StartsWith(BaseName, ESearchCase::CaseSensitive) && HasUniqueSuffix(FileName, BaseName.Len(), Suffix);
	}

	struct FSibling
	{
		FString Path;
		FDateTime ModificationTime;
	};

	/** The files beside Path named after it with Suffix. */
	TArray<FSibling> FindSiblings(IPlatformFile& PlatformFile, const FString& Path, const TCHAR* Suffix)
	{
		TArray<FSibling> Siblings;
		const FString BaseName = FPaths::GetCleanFilename(Path);
		PlatformFile.IterateDirectoryStat(*FPaths::GetPath(Path), [&](const TCHAR* FilenameOrDirectory, const FFileStatData& StatData)
		{
			if (!StatData.bIsDirectory && IsSiblingName(FPaths::GetCleanFilename(FString(FilenameOrDirectory)), BaseName, Suffix))
			{
				Siblings.Add({FString(FilenameOrDirectory), StatData.ModificationTime});
			}
			return true;
		});
		return Siblings;
	}
}

FString FZ9FileReplace::MakeTemporaryName(const FString& Path)
{
	return MakeSiblingName(Path, TemporarySuffix);
}

FString FZ9FileReplace::MakeUniqueName(const FString& Path, const TCHAR* Suffix)
{
	return MakeSiblingName(Path, Suffix);
}

bool FZ9FileReplace::MoveIntoPlace(const FString& TempPath, const FString& Path)
{
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	for (int32 Attempt = 0; Attempt < MaxPlaceAttempts; ++Attempt)
	{
		if (Attempt > 1)
		{
			// Where an open file cannot be moved, a reader in another process holds it for a moment.
			FPlatformProcess::Sleep(0.001f * static_cast<float>(Attempt));
		}
		// A folder in the file's place is never moved (anything else that is not a regular file goes back below).
		if (PlatformFile.GetStatData(*Path).bIsDirectory)
		{
			break;
		}
		// The current file steps aside under a name of its own; until the new one is in place, readers find it
		// there (FindBackups).
		const FString BackupPath = MakeSiblingName(Path, BackupSuffix);
		const bool bMovedAside = PlatformFile.MoveFile(*BackupPath, *Path);
		if (bMovedAside && !PlatformFile.FileExists(*BackupPath) && PlatformFile.GetStatData(*BackupPath).bIsValid)
		{
			// What was in the file's place is not a regular file: it goes back as it was. (A backup that is gone
			// was a file, removed by another writer's clean-up once its own file was in place.)
			PlatformFile.MoveFile(*Path, *BackupPath);
			break;
		}
		if (!bMovedAside && PlatformFile.FileExists(*Path))
		{
			// Another writer's file arrived after this one's look, or the file cannot be moved: look again.
			continue;
		}
		if (PlatformFile.MoveFile(*Path, *TempPath))
		{
			if (bMovedAside)
			{
				PlatformFile.DeleteFile(*BackupPath);
			}
			return true;
		}
		// Either another writer's complete file took the place first, so the backup is older than what is there,
		// or nothing is there and the previous file goes back.
		const bool bTakenByAnother = PlatformFile.FileExists(*Path);
		if (bMovedAside)
		{
			if (bTakenByAnother)
			{
				PlatformFile.DeleteFile(*BackupPath);
			}
			else
			{
				PlatformFile.MoveFile(*Path, *BackupPath);
			}
		}
		if (!bTakenByAnother)
		{
			break;
		}
	}
	PlatformFile.DeleteFile(*TempPath);
	return false;
}

TArray<FString> FZ9FileReplace::FindBackups(const FString& Path)
{
	TArray<FSibling> Backups = FindSiblings(FPlatformFileManager::Get().GetPlatformFile(), Path, BackupSuffix);
	Backups.Sort([](const FSibling& A, const FSibling& B)
	{
		return A.ModificationTime != B.ModificationTime ? A.ModificationTime > B.ModificationTime : A.Path.Compare(B.Path, ESearchCase::CaseSensitive) < 0;
	});
	TArray<FString> Paths;
	for (const FSibling& Backup : Backups)
	{
		Paths.Add(Backup.Path);
	}
	return Paths;
}

void FZ9FileReplace::RemoveLeftovers(const FString& Path)
{
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	// Listed before the file is looked at: a backup made after the look is not in the list.
	const TArray<FSibling> Backups = FindSiblings(PlatformFile, Path, BackupSuffix);
	if (PlatformFile.FileExists(*Path))
	{
		for (const FSibling& Backup : Backups)
		{
			PlatformFile.DeleteFile(*Backup.Path);
		}
	}
	const FDateTime Now = FDateTime::UtcNow();
	for (const FSibling& Temporary : FindSiblings(PlatformFile, Path, TemporarySuffix))
	{
		if (Now - Temporary.ModificationTime > MaxTemporaryAge)
		{
			PlatformFile.DeleteFile(*Temporary.Path);
		}
	}
}

void FZ9FileReplace::RemoveStaleFiles(const FString& Folder, const TCHAR* Suffix, const FTimespan& MaxAge)
{
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	const FDateTime Now = FDateTime::UtcNow();
	TArray<FString> Stale;
	PlatformFile.IterateDirectoryStat(*Folder, [&](const TCHAR* FilenameOrDirectory, const FFileStatData& StatData)
	{
		const FString FileName = FPaths::GetCleanFilename(FString(FilenameOrDirectory));
		const int32 NameLength = FileName.Len() - 1 - UniquePartLength - FCString::Strlen(Suffix);
		if (!StatData.bIsDirectory && HasUniqueSuffix(FileName, NameLength, Suffix) && Now - StatData.ModificationTime > MaxAge)
		{
			Stale.Add(FString(FilenameOrDirectory));
		}
		return true;
	});
	for (const FString& File : Stale)
	{
		PlatformFile.DeleteFile(*File);
	}
}
