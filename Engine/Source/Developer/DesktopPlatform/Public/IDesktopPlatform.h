// IDesktopPlatform: the desktop's file and folder dialogs and per-user folders. Headless, dialogs are answered by
// a responder (see FDesktopPlatformModule::SetDialogResponder) instead of a user.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

namespace EFileDialogFlags
{
	enum Type
	{
		None = 0x00,
		/** The user may pick several files. */
		Multiple = 0x01,
	};
}

/** The kind of a dialog request. */
enum class EFileDialogKind : uint8
{
	OpenFile,
	SaveFile,
	OpenDirectory,
};

/** What a dialog asked for, as a responder sees it. */
struct FFileDialogRequest
{
	EFileDialogKind Kind = EFileDialogKind::OpenFile;
	const void* ParentWindowHandle = nullptr;
	FString Title;
	FString DefaultPath;
	/** The file name suggested (open and save dialogs). */
	FString DefaultFile;
	/** The file type filter, e.g. "Packages (*.zip)|*.zip" (open and save dialogs). */
	FString FileTypes;
	uint32 Flags = EFileDialogFlags::None;
};

class IDesktopPlatform
{
public:
	virtual ~IDesktopPlatform() = default;

	/** Asks for files to open; false when cancelled. OutFilenames gets the chosen paths. */
	virtual bool OpenFileDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
		const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames) = 0;
	/** Like OpenFileDialog; also returns the index of the file type filter chosen. */
	virtual bool OpenFileDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
		const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames, int32& OutFilterIndex) = 0;
	/** Asks where to save; false when cancelled. */
	virtual bool SaveFileDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
		const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames) = 0;
	/** Asks for a folder; false when cancelled. */
	virtual bool OpenDirectoryDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, FString& OutFolderName) = 0;

	/** The user's temporary folder, FPlatformProcess::UserTempDir(): on Linux $TMPDIR as set, else /var/tmp, no trailing slash. */
	virtual FString GetUserTempPath() = 0;
	/** The default folder for new projects: the user's documents folder followed by "Unreal Projects". */
	virtual FString GetDefaultProjectCreationPath() = 0;
	/** The identifier of the running engine installation. */
	virtual FString GetCurrentEngineIdentifier() = 0;
	/** The saved config folder of an engine installation (this one for its identifier). */
	virtual FString GetEngineSavedConfigDirectory(const FString& Identifier) = 0;
	virtual bool GetEngineRootDirFromIdentifier(const FString& Identifier, FString& OutRootDir) = 0;
	virtual bool GetEngineIdentifierFromRootDir(const FString& RootDir, FString& OutIdentifier) = 0;
};
