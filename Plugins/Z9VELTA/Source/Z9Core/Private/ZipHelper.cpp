/*
 * Runs the 7-Zip command-line program bundled with the plug-in to unpack an archive without
 * blocking the caller. Extract checks the paths, builds the argument line, gets a new process from
 * Create7ZProcess, binds its output and completion handlers and launches it. The result goes to
 * the caller's delegate once, as exit code 0 or not. MountDownload is Extract into the project's
 * Content folder with no delegate bound.
 */
#include "ZipHelper.h"

#include "Async/Async.h"
#include "HAL/FileManager.h"
#include "Misc/InteractiveProcess.h"
#include "Misc/Paths.h"
#include "Z9Core.h"

UZipHelper::~UZipHelper() = default;

FString UZipHelper::Get7ZipPath()
{
	// The program is looked up below the project's plug-ins folder, so a copy of the plug-in
	// installed elsewhere is not found.
	return FPaths::Combine(FPaths::ProjectPluginsDir(), TEXT("Z9VELTA"), TEXT("ThirdParty"), TEXT("7z"), TEXT("7za.exe"));
}

bool UZipHelper::Create7ZProcess(FString Arguments, FInteractiveProcess*& OutProcess)
{
	const FString ProgramPath = Get7ZipPath();
	if (!IFileManager::Get().FileExists(*ProgramPath))
	{
		UE_LOG(LogZ9VELTA, Error, TEXT("Cannot extract z9asset as 7zip binary could not be found!"));
		return false;
	}
	// The caller owns the new process. It is made hidden and does not run until Launch is called.
	OutProcess = new FInteractiveProcess(ProgramPath, Arguments, true, false);
	return true;
}

namespace
{
	/** Deletes a finished process on the game thread; its own worker thread must not delete it. */
	void ReleaseProcess(FInteractiveProcess* Process)
	{
		AsyncTask(ENamedThreads::GameThread, [Process]() { delete Process; });
	}
}

void UZipHelper::Extract(FString ArchivePath, FString OutputDirectory, TDelegate<void(bool)> OnComplete)
{
	// A quote would end the quoted argument early.
	if (ArchivePath.Contains(TEXT("\"")) || OutputDirectory.Contains(TEXT("\"")))
	{
		OnComplete.ExecuteIfBound(false);
		return;
	}

	// For example, x "D:/a.z9asset" -o"D:/P/Content" -r -y extracts with full paths and answers
	// yes to every prompt, so files already there are overwritten.
	const FString Arguments = FString::Printf(TEXT("x \"%s\" -o\"%s\" -r -y"), *ArchivePath, *OutputDirectory);
	FInteractiveProcess* Process = nullptr;
	if (!Create7ZProcess(Arguments, Process))
	{
		UE_LOG(LogZ9VELTA, Error, TEXT("Failed to create 7zip process!"));
		OnComplete.ExecuteIfBound(false);
		return;
	}

	// OnComplete is captured by value, so the delegate still exists after Extract has returned.
	Process->OnCompleted().BindLambda([Process, OnComplete](int32 ExitCode, bool /*bCanceling*/)
	{
		// Released on the game thread; its destructor waits until this handler has returned.
		ReleaseProcess(Process);
		UE_LOG(LogZ9VELTA, Log, TEXT("Extractor process stopped with exit code %d"), ExitCode);
		// Any nonzero exit code reports false, including 7-Zip's warnings.
		OnComplete.ExecuteIfBound(ExitCode == 0);
	});
	Process->OnOutput().BindLambda([](const FString& Output)
	{
		UE_LOG(LogZ9VELTA, Log, TEXT("Extractor output: %s"), *Output);
	});

	UE_LOG(LogZ9VELTA, Log, TEXT("Extracting archive \"%s\""), *ArchivePath);
	// If the launch fails, the process is deleted here rather than through ReleaseProcess, and
	// false is reported at once.
	if (!Process->Launch())
	{
		UE_LOG(LogZ9VELTA, Error, TEXT("Failed to create 7zip process!"));
		delete Process;
		OnComplete.ExecuteIfBound(false);
	}
}

void UZipHelper::MountDownload(FString ArchivePath)
{
	// The delegate is unbound, so ExecuteIfBound does nothing and the result only reaches the log.
	Extract(ArchivePath, FPaths::ProjectContentDir(), TDelegate<void(bool)>());
}
