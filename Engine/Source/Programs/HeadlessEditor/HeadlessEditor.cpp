// The headless editor: opens a project, starts the engine and the project's plug-ins, runs the game-thread loop
// until SIGINT or SIGTERM, then shuts every module down and exits 0.
#include "CoreGlobals.h"
#include "HAL/IConsoleManager.h"
#include "DesktopPlatformModule.h"
#include "Async/Async.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Editor/Transactor.h"
#include "FileHelpers.h"
#include "Containers/StringConv.h"
#include "CoreMinimal.h"
#include "HAL/PlatformTime.h"
#include "LaunchEngineLoop.h"
#include "Logging/LogMacros.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Logging/LogSuppressionInterface.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

DEFINE_LOG_CATEGORY_STATIC(LogHeadlessEditor, Log, All);

namespace
{
	std::atomic<int> GReceivedSignal{0};

	void OnSignal(int Signal)
	{
		GReceivedSignal.store(Signal);
	}

	/**
	 * Runs the console commands of -ExecCmds="<command>, <command>, ...", in order, as the editor does once it has
	 * started. Returns false when one of them is not a registered command.
	 */
	bool RunExecCmds(const FString& ExecCmds)
	{
		TArray<FString> Commands;
		ExecCmds.ParseIntoArray(Commands, TEXT(","), true);
		bool bAllFound = true;
		for (FString& Command : Commands)
		{
			Command.TrimStartAndEndInline();
			if (Command.IsEmpty())
			{
				continue;
			}
			UE_LOG(LogHeadlessEditor, Display, TEXT("Executing console command: %s"), *Command);
			if (!IConsoleManager::Get().ProcessUserConsoleInput(*Command, *GLog, nullptr))
			{
				UE_LOG(LogHeadlessEditor, Error, TEXT("Command not recognized: %s"), *Command);
				bAllFound = false;
			}
		}
		return bAllFound;
	}

	/** Imports one package through the plug-in's import command, with the file chosen in its open-file dialog. */
	bool ImportPackage(const FString& PackagePath)
	{
		FModuleManager::Get().LoadModule(TEXT("DesktopPlatform"));
		FDesktopPlatformModule::SetNextOpenFileDialogAnswer({FPaths::ConvertRelativePathToFull(PackagePath)});
		UE_LOG(LogHeadlessEditor, Display, TEXT("Importing '%s'"), *PackagePath);
		return RunExecCmds(TEXT("Z9VELTA.ImportPak"));
	}

	/** One console line, on the game thread: "undo", "redo", "savemap <map>" or "quit". */
	void RunConsoleCommand(const FString& Command)
	{
		FString MapPath;
		if (Command.Split(TEXT(" "), nullptr, &MapPath) && Command.StartsWith(TEXT("savemap ")))
		{
			UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
			const bool bSaved = World && UEditorLoadingAndSavingUtils::SaveMap(World, MapPath.TrimStartAndEnd());
			UE_LOG(LogHeadlessEditor, Display, TEXT("Save map %s: %s"), *MapPath, bSaved ? TEXT("saved") : TEXT("failed"));
		}
		else if (Command.Equals(TEXT("undo")) || Command.Equals(TEXT("redo")))
		{
			const bool bUndo = Command.Equals(TEXT("undo"));
			const FString Title = GEditor && GEditor->Trans
				? (bUndo ? GEditor->Trans->GetUndoContext().Title : GEditor->Trans->GetRedoContext().Title).ToString() : FString();
			const bool bDone = GEditor && (bUndo ? GEditor->UndoTransaction() : GEditor->RedoTransaction());
			UE_LOG(LogHeadlessEditor, Display, TEXT("%s: %s"), bUndo ? TEXT("Undo") : TEXT("Redo"), bDone ? *Title : TEXT("nothing to do"));
		}
		else if (Command.Equals(TEXT("quit")) || Command.Equals(TEXT("exit")))
		{
			RequestEngineExit(TEXT("Console"));
		}
		else if (!Command.IsEmpty())
		{
			UE_LOG(LogHeadlessEditor, Warning, TEXT("Unknown console command '%s' (undo, redo, savemap <map>, quit)"), *Command);
		}
	}

	/** Reads console commands from standard input until it closes; each runs on the game thread. */
	void StartConsoleReader()
	{
		std::thread([]()
		{
			std::string Line;
			while (std::getline(std::cin, Line))
			{
				const FString Command = FString(UTF8_TO_TCHAR(Line.c_str())).TrimStartAndEnd();
				AsyncTask(ENamedThreads::GameThread, [Command]() { RunConsoleCommand(Command); });
			}
		}).detach();
	}

	void PrintUsage()
	{
		std::printf(
			"Usage: HeadlessEditor <Project.uproject | project folder> [options]\n"
			"\n"
			"Runs the editor without a window on the given project: loads the project's plug-ins, creates the\n"
			"engine subsystems and runs the game-thread loop until Ctrl+C (SIGINT) or SIGTERM, then shuts down.\n"
			"Notifications and log lines are written to standard output.\n"
			"\n"
			"Options:\n"
			"  -LogCmds=\"<Category> <Verbosity>, ...\"  raise or lower log categories, e.g. -LogCmds=\"LogTemp Verbose\"\n"
			"  -ExitAfter=<seconds>                    request exit after the given time (for scripted runs)\n"
			"  -ExecCmds=\"<command>, ...\"              run console commands once the editor runs, e.g.\n"
			"                                          -ExecCmds=\"Z9VELTA.ImportPak\" (the plug-in's manual import)\n"
			"  -ImportPackage=<file>[,<file>...]       import .z9pak or zip packages once the editor runs: the\n"
			"                                          command Z9VELTA.ImportPak with each file chosen in its dialog\n"
			"  -OpenFileDialogAnswer=<path>            answer the next open-file dialog with this path\n"
			"  -Map=<map>                              open this map (e.g. /Game/Maps/Showroom) once packages are imported\n"
			"  --help                                  show this text\n"
			"\n"
			"Console commands, one per line on standard input:\n"
			"  undo                                    undo the last editor transaction\n"
			"  redo                                    redo the last undone transaction\n"
			"  savemap <map>                           save the open level as <map>, e.g. savemap /Game/Maps/Showroom\n"
			"  quit, exit                              shut the editor down, as Ctrl+C does\n");
	}
}

int main(int ArgC, char** ArgV)
{
	FString ProjectPath;
	FString CommandLine;
	for (int Index = 1; Index < ArgC; ++Index)
	{
		const FString Arg(UTF8_TO_TCHAR(ArgV[Index]));
		if (Arg == TEXT("--help") || Arg == TEXT("-help") || Arg == TEXT("-h"))
		{
			PrintUsage();
			return 0;
		}
		if (ProjectPath.IsEmpty() && !Arg.StartsWith(TEXT("-")))
		{
			ProjectPath = Arg;
			continue;
		}
		if (!CommandLine.IsEmpty())
		{
			CommandLine += TEXT(" ");
		}
		CommandLine += Arg.Contains(TEXT(" ")) ? Arg.Replace(TEXT("="), TEXT("=\""), ESearchCase::CaseSensitive) + TEXT("\"") : Arg;
	}
	if (ProjectPath.IsEmpty())
	{
		PrintUsage();
		return 2;
	}

	// Line by line even into a pipe or file, so that whoever watches the editor sees each line as it happens.
	std::setvbuf(stdout, nullptr, _IOLBF, 0);
	std::signal(SIGINT, OnSignal);
	std::signal(SIGTERM, OnSignal);
	std::signal(SIGPIPE, SIG_IGN);

	GLog->AddOutputDevice(GetStandardOutputDevice());
	FString LogCmds;
	if (FParse::Value(*CommandLine, TEXT("LogCmds="), LogCmds))
	{
		ApplyLogCommands(LogCmds);
	}

	FEngineLoop EngineLoop;
	FString Error;
	if (!EngineLoop.PreInit(ProjectPath, CommandLine, &Error))
	{
		UE_LOG(LogHeadlessEditor, Error, TEXT("%s"), *Error);
		return 1;
	}
	EngineLoop.Init();

	FString ExecCmds;
	bool bStartFailed = FParse::Value(*CommandLine, TEXT("ExecCmds="), ExecCmds, false) && !RunExecCmds(ExecCmds);
	FString PackagesToImport;
	if (FParse::Value(*CommandLine, TEXT("ImportPackage="), PackagesToImport, /*bShouldStopOnSeparator*/ false))
	{
		TArray<FString> Packages;
		PackagesToImport.ParseIntoArray(Packages, TEXT(","), true);
		for (const FString& Package : Packages)
		{
			bStartFailed |= !ImportPackage(Package);
		}
	}
	if (bStartFailed)
	{
		RequestEngineExit(TEXT("Start-up commands failed"));
	}

	FString MapToOpen;
	if (FParse::Value(*CommandLine, TEXT("Map="), MapToOpen) && !UEditorLoadingAndSavingUtils::LoadMap(MapToOpen))
	{
		UE_LOG(LogHeadlessEditor, Error, TEXT("Cannot open the map '%s'"), *MapToOpen);
	}
	StartConsoleReader();

	double ExitAfter = 0.0;
	const bool bExitAfter = FParse::Value(*CommandLine, TEXT("ExitAfter="), ExitAfter);
	const double StartTime = FPlatformTime::Seconds();
	UE_LOG(LogHeadlessEditor, Display, TEXT("Headless editor running. Press Ctrl+C to exit."));
	while (!IsEngineExitRequested())
	{
		if (const int Signal = GReceivedSignal.load())
		{
			UE_LOG(LogHeadlessEditor, Display, TEXT("Received signal %d, exiting."), Signal);
			RequestEngineExit(TEXT("Signal"));
			break;
		}
		if (bExitAfter && FPlatformTime::Seconds() - StartTime >= ExitAfter)
		{
			RequestEngineExit(TEXT("ExitAfter"));
			break;
		}
		// Frames every few milliseconds; in between, tasks posted to the game thread run as soon as they arrive.
		if (EngineLoop.IsFrameDue())
		{
			EngineLoop.Tick();
		}
		else
		{
			EngineLoop.WaitForWork();
		}
	}
	EngineLoop.Exit();
	GLog->Flush();
	return bStartFailed ? 1 : 0;
}
