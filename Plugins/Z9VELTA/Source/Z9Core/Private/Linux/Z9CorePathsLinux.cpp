// The shared data folder on Linux: a private folder of the user's under the engine's user settings folder.
#include "Z9CorePaths.h"

#include "CoreMinimal.h"
#include "Containers/StringConv.h"
#include "HAL/PlatformProcess.h"
#include "Z9Core.h"
#include "Z9LinuxFolders.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Z9CorePathsLinux
{
	/** Makes the folder and any missing parent, each owner-only (mode 0700). Existing folders are left as they are. */
	bool MakeFolder(const FString& Folder)
	{
		int Error = 0;
		if (!Z9LinuxFolders::MakeOwnerOnlyFolders(Folder, Error))
		{
			UE_LOG(LogZ9VELTA, Error, TEXT("Z9VELTA: Cannot create the shared data folder %s: %s"), *Folder, *Z9LinuxFolders::ErrorText(Error));
			return false;
		}
		return true;
	}

	enum class EFolderState
	{
		Private,
		Missing,
		Refused,
	};

	/** A folder of this user's, not a link, that no one else may change (no write permission for group or others). */
	EFolderState Inspect(const FString& Folder)
	{
		struct stat Info;
		if (::lstat(TCHAR_TO_UTF8(*Folder), &Info) != 0)
		{
			const int Error = errno;
			if (Error == ENOENT)
			{
				return EFolderState::Missing;
			}
			UE_LOG(LogZ9VELTA, Error, TEXT("Z9VELTA: Cannot use the shared data folder %s: %s"), *Folder, *Z9LinuxFolders::ErrorText(Error));
			return EFolderState::Refused;
		}
		if (!S_ISDIR(Info.st_mode) || Info.st_uid != ::geteuid() || (Info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
		{
			UE_LOG(LogZ9VELTA, Error, TEXT("Z9VELTA: The shared data folder %s is not a folder of this user that only this user can change; it is not used"), *Folder);
			return EFolderState::Refused;
		}
		return EFolderState::Private;
	}
}

// UserSettingsDir() is the engine's per-user folder on every platform (Windows: the user's Local AppData, where
// ApplicationSettingsDir() is the machine's ProgramData). On Linux it is $HOME/.config/Epic/ (the same folder as
// ApplicationSettingsDir(), where the data protection key lives): made by and for the user, kept across sessions and
// the same for every engine version and project, unlike the temporary folder, which belongs to no user.
FString FZ9CorePaths::GetSharedDataFolder()
{
	return FString(FPlatformProcess::UserSettingsDir()) / TEXT("Z9VELTA/Z9");
}

bool FZ9CorePaths::CreateSharedDataFolder()
{
	return Z9CorePathsLinux::MakeFolder(GetSharedDataFolder()) && CheckSharedDataFolder();
}

bool FZ9CorePaths::CheckSharedDataFolder()
{
	using namespace Z9CorePathsLinux;
	const FString Folder = GetSharedDataFolder();
	const EFolderState State = Inspect(Folder);
	if (State != EFolderState::Missing)
	{
		return State == EFolderState::Private;
	}
	// The engine's file writers would make it readable by others.
	return MakeFolder(Folder) && Inspect(Folder) == EFolderState::Private;
}
