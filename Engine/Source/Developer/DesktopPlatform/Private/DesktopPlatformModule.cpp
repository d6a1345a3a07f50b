// The headless desktop platform: dialogs answered by a responder or the command line, and per-user folders.
#include "DesktopPlatformModule.h"

#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"

#include <mutex>

// The log category used for the dialog log lines that Ask writes.
DEFINE_LOG_CATEGORY_STATIC(LogDesktopPlatform, Log, All);

namespace
{
	// Holds the state shared by every dialog and by the module's static setters. It is always read
	// and written under Mutex.
	struct FDialogAnswers
	{
		std::mutex Mutex;
		FFileDialogResponder Responder;
		TArray<FString> NextOpenFileAnswer;
		// True only while NextOpenFileAnswer holds a non-empty answer that no dialog has used yet.
		bool bHasNextOpenFileAnswer = false;
	};

	FDialogAnswers& GetAnswers()
	{
		// Created on the first call and never destroyed, so the answers stay usable until the
		// process exits, including after the module shuts down.
		static FDialogAnswers* Answers = new FDialogAnswers();
		return *Answers;
	}

	const TCHAR* KindName(EFileDialogKind Kind)
	{
		switch (Kind)
		{
		case EFileDialogKind::SaveFile: return TEXT("save file");
		case EFileDialogKind::OpenDirectory: return TEXT("open folder");
		// Any kind not listed, OpenFile included, is logged as "open file".
		default: return TEXT("open file");
		}
	}

	class FDesktopPlatformHeadless : public IDesktopPlatform
	{
	public:
		virtual bool OpenFileDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
			const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames) override
		{
			int32 FilterIndex = 0;
			// The filter index is not passed back to this caller.
			return OpenFileDialog(ParentWindowHandle, DialogTitle, DefaultPath, DefaultFile, FileTypes, Flags, OutFilenames, FilterIndex);
		}

		virtual bool OpenFileDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
			const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames, int32& OutFilterIndex) override
		{
			// No filter is ever chosen headless, so the index is always 0.
			OutFilterIndex = 0;
			return Ask(EFileDialogKind::OpenFile, ParentWindowHandle, DialogTitle, DefaultPath, DefaultFile, FileTypes, Flags, OutFilenames);
		}

		virtual bool SaveFileDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, const FString& DefaultFile,
			const FString& FileTypes, uint32 Flags, TArray<FString>& OutFilenames) override
		{
			return Ask(EFileDialogKind::SaveFile, ParentWindowHandle, DialogTitle, DefaultPath, DefaultFile, FileTypes, Flags, OutFilenames);
		}

		virtual bool OpenDirectoryDialog(const void* ParentWindowHandle, const FString& DialogTitle, const FString& DefaultPath, FString& OutFolderName) override
		{
			TArray<FString> Answer;
			if (!Ask(EFileDialogKind::OpenDirectory, ParentWindowHandle, DialogTitle, DefaultPath, FString(), FString(), EFileDialogFlags::None, Answer))
			{
				return false;
			}
			// Ask returns true only with at least one path and caps a folder dialog at one, so
			// Answer[0] is that one path.
			OutFolderName = Answer[0];
			return true;
		}

		virtual FString GetUserTempPath() override
		{
			return FString(FPlatformProcess::UserTempDir());
		}

		virtual FString GetDefaultProjectCreationPath() override
		{
			return FString(FPlatformProcess::UserDir()) + TEXT("Unreal Projects");
		}

		// This is a fixed identifier. The two identifier lookups below compare against it.
		virtual FString GetCurrentEngineIdentifier() override { return TEXT("5.4"); }

		virtual FString GetEngineSavedConfigDirectory(const FString& Identifier) override
		{
			// The Identifier is not used: every installation maps to this engine's saved config
			// folder.
			return FPaths::EngineSavedDir() / TEXT("Config/Linux");
		}

		virtual bool GetEngineRootDirFromIdentifier(const FString& Identifier, FString& OutRootDir) override
		{
			if (Identifier == GetCurrentEngineIdentifier())
			{
				OutRootDir = FPaths::RootDir();
				return true;
			}
			// Any other identifier is unknown.
			return false;
		}

		virtual bool GetEngineIdentifierFromRootDir(const FString& RootDir, FString& OutIdentifier) override
		{
			// Whatever root folder is given, it maps to the running engine.
			OutIdentifier = GetCurrentEngineIdentifier();
			return true;
		}

	private:
		bool Ask(EFileDialogKind Kind, const void* ParentWindowHandle, const FString& Title, const FString& DefaultPath, const FString& DefaultFile,
			const FString& FileTypes, uint32 Flags, TArray<FString>& OutPaths)
		{
			OutPaths.Reset();
			FFileDialogRequest Request;
			Request.Kind = Kind;
			Request.ParentWindowHandle = ParentWindowHandle;
			Request.Title = Title;
			Request.DefaultPath = DefaultPath;
			Request.DefaultFile = DefaultFile;
			Request.FileTypes = FileTypes;
			Request.Flags = Flags;

			// The responder is copied out and called only after the lock is released. Otherwise, a
			// responder that installs another responder or opens a dialog would block on the same
			// non-recursive mutex.
			FFileDialogResponder Responder;
			{
				FDialogAnswers& Answers = GetAnswers();
				std::lock_guard<std::mutex> Lock(Answers.Mutex);
				// A pending answer is used once, and only by an open-file dialog. Save and folder
				// dialogs leave it in place for the next open-file dialog.
				if (Kind == EFileDialogKind::OpenFile && Answers.bHasNextOpenFileAnswer)
				{
					OutPaths = Answers.NextOpenFileAnswer;
					Answers.NextOpenFileAnswer.Reset();
					Answers.bHasNextOpenFileAnswer = false;
				}
				else
				{
					Responder = Answers.Responder;
				}
			}

			// A pending answer counts as accepted without asking the responder.
			bool bAccepted = OutPaths.Num() > 0;
			if (!bAccepted && Responder)
			{
				bAccepted = Responder(Request, OutPaths);
			}
			// A dialog answers with at least one path, and a single-selection dialog with exactly one.
			if (bAccepted && OutPaths.Num() == 0)
			{
				bAccepted = false;
			}
			// Only an open-file dialog with the Multiple flag keeps several paths. For example, a
			// save dialog answered with "a.zip" and "b.zip" returns just "a.zip".
			if (bAccepted && (Kind != EFileDialogKind::OpenFile || (Flags & EFileDialogFlags::Multiple) == 0) && OutPaths.Num() > 1)
			{
				OutPaths.SetNum(1);
			}
			// A cancelled dialog always returns no paths, even if the responder filled some before
			// returning false.
			if (!bAccepted)
			{
				OutPaths.Reset();
			}
			UE_LOG(LogDesktopPlatform, Display, TEXT("Dialog (%s) \"%s\": %s"), KindName(Kind), *Title,
				bAccepted ? *FString::Join(OutPaths, TEXT(", ")) : TEXT("cancelled"));
			return bAccepted;
		}
	};
}

void FDesktopPlatformModule::StartupModule()
{
	DesktopPlatform = MakeUnique<FDesktopPlatformHeadless>();
	FString Answer;
	// The value is not cut at a comma, so only ';' separates paths.
	if (FCommandLine::IsInitialized() && FParse::Value(FCommandLine::Get(), TEXT("-OpenFileDialogAnswer="), Answer, false))
	{
		TArray<FString> Paths;
		// Empty pieces are dropped, so "a;;b" gives two paths.
		Answer.ParseIntoArray(Paths, TEXT(";"), true);
		if (Paths.Num() > 0)
		{
			SetNextOpenFileDialogAnswer(Paths);
		}
	}
}

void FDesktopPlatformModule::ShutdownModule()
{
	// The responder and any pending answer live outside the module, so they survive its shutdown.
	DesktopPlatform.Reset();
}

IDesktopPlatform* FDesktopPlatformModule::Get()
{
	// Loads the module if it is not loaded yet, and stops with a failed check if it cannot be
	// loaded.
	FDesktopPlatformModule& Module = FModuleManager::LoadModuleChecked<FDesktopPlatformModule>(TEXT("DesktopPlatform"));
	return Module.DesktopPlatform.Get();
}

IDesktopPlatform* FDesktopPlatformModule::TryGet()
{
	FDesktopPlatformModule* Module = FModuleManager::GetModulePtr<FDesktopPlatformModule>(TEXT("DesktopPlatform"));
	return Module ? Module->DesktopPlatform.Get() : nullptr;
}

void FDesktopPlatformModule::SetDialogResponder(FFileDialogResponder InResponder)
{
	FDialogAnswers& Answers = GetAnswers();
	std::lock_guard<std::mutex> Lock(Answers.Mutex);
	// An empty function makes every later dialog without a pending answer cancel.
	Answers.Responder = MoveTemp(InResponder);
}

void FDesktopPlatformModule::SetNextOpenFileDialogAnswer(const TArray<FString>& InPaths)
{
	FDialogAnswers& Answers = GetAnswers();
	std::lock_guard<std::mutex> Lock(Answers.Mutex);
	Answers.NextOpenFileAnswer = InPaths;
	// An empty array clears any pending answer.
	Answers.bHasNextOpenFileAnswer = InPaths.Num() > 0;
}

IMPLEMENT_MODULE(FDesktopPlatformModule, DesktopPlatform)
