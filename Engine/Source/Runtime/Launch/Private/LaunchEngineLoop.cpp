// FEngineLoop: the editor's start-up order, frame and shut-down order.
#include "LaunchEngineLoop.h"

#include "Async/Async.h"
#include "Containers/Ticker.h"
#include "CoreGlobals.h"
#include "Editor.h"
#include "Editor/UnrealEdEngine.h"
#include "Engine/Engine.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformTime.h"
#include "Interfaces/IPluginManager.h"
#include "Logging/CoreLogCategories.h"
#include "Logging/LogMacros.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/CoreDelegates.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"


namespace
{
	FString FindProjectFile(const FString& ProjectPath)
	{
		const FString Full = FPaths::ConvertRelativePathToFull(ProjectPath);
		if (FPaths::GetExtension(Full) == TEXT("uproject"))
		{
			return FPaths::FileExists(Full) ? Full : FString();
		}
		TArray<FString> Found;
		IFileManager::Get().FindFiles(Found, *(Full / TEXT("*.uproject")), true, false);
		Found.Sort();
		return Found.Num() > 0 ? Full / Found[0] : FString();
	}
}

double FEngineLoop::NowSeconds()
{
	return FPlatformTime::Seconds();
}

bool FEngineLoop::IsFrameDue() const
{
	return NowSeconds() >= LastFrameStart + MaxFrameSeconds;
}

void FEngineLoop::WaitForWork()
{
	FGameThreadTaskQueue& Tasks = FGameThreadTaskQueue::Get();
	const double Remaining = LastFrameStart + MaxFrameSeconds - NowSeconds();
	if (Remaining > 0.0 && Tasks.WaitForTasks(Remaining))
	{
		Tasks.ProcessAll();
	}
}

bool FEngineLoop::PreInit(const FString& ProjectPath, const FString& CommandLine, FString* OutError)
{
	FCommandLine::Set(*CommandLine);
	const FString ProjectFile = FindProjectFile(ProjectPath);
	if (ProjectFile.IsEmpty())
	{
		if (OutError) *OutError = FString::Printf(TEXT("No .uproject file found at '%s'"), *ProjectPath);
		return false;
	}
	FPaths::SetProjectFilePath(ProjectFile);
	FApp::SetProjectName(*FPaths::GetBaseFilename(ProjectFile));
	FConfigCacheIni::InitializeConfigSystem();
	UE_LOG(LogInit, Display, TEXT("Project: %s"), *ProjectFile);
	FSlateApplication::Create();

	for (const TCHAR* EngineModule : {TEXT("Core"), TEXT("CoreUObject"), TEXT("Engine"), TEXT("Projects"), TEXT("EditorSubsystem"), TEXT("UnrealEd")})
	{
		FModuleManager::Get().LoadModule(EngineModule);
	}

	IPluginManager& Plugins = IPluginManager::Get();
	Plugins.RefreshPluginsList();
	for (const TSharedRef<IPlugin>& Plugin : Plugins.GetEnabledPlugins())
	{
		UE_LOG(LogInit, Display, TEXT("Plug-in %s %s (%s)"), *Plugin->GetName(), *Plugin->GetDescriptor().VersionName, *Plugin->GetBaseDir());
	}
	bool bLoaded = true;
	for (ELoadingPhase::Type Phase : {ELoadingPhase::EarliestPossible, ELoadingPhase::PostConfigInit, ELoadingPhase::PreDefault, ELoadingPhase::Default, ELoadingPhase::PostDefault})
	{
		bLoaded &= Plugins.LoadModulesForEnabledPlugins(Phase);
	}
	if (!bLoaded)
	{
		if (OutError) *OutError = TEXT("A plug-in module failed to load");
		return false;
	}
	bPreInitialized = true;
	return true;
}

bool FEngineLoop::Init(UClass* EngineClass)
{
	if (!bPreInitialized || bInitialized)
	{
		return false;
	}
	// The editor runs the editor engine, which brings the editor world, selection, undo and the level viewport.
	UClass* Class = EngineClass ? EngineClass : UUnrealEdEngine::StaticClass();
	GEngine = NewObject<UEngine>(GetTransientPackage(), Class);
	GEngine->AddToRoot();
	GEditor = Cast<UEditorEngine>(GEngine);
	GEngine->Init();
	IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::PostEngineInit);
	FCoreDelegates::OnPostEngineInit.Broadcast();
	GIsRunning = true;
	bInitialized = true;
	LastFrameStart = NowSeconds();
	UE_LOG(LogInit, Display, TEXT("Engine is initialized."));
	return true;
}

void FEngineLoop::Tick()
{
	const double Now = NowSeconds();
	FrameTime = LastFrameStart > 0.0 ? Now - LastFrameStart : 0.0;
	LastFrameStart = Now;
	FApp::SetDeltaTime(FrameTime);
	FCoreDelegates::OnBeginFrame.Broadcast();
	FGameThreadTaskQueue::Get().ProcessAll();
	FTSTicker::GetCoreTicker().Tick(static_cast<float>(FrameTime));
	if (GEngine)
	{
		GEngine->Tick(static_cast<float>(FrameTime), false);
	}
	FCoreDelegates::OnEndFrame.Broadcast();
	++GFrameCounter;
}

void FEngineLoop::Run()
{
	while (!IsEngineExitRequested())
	{
		if (IsFrameDue())
		{
			Tick();
		}
		else
		{
			WaitForWork();
		}
	}
}

void FEngineLoop::Exit()
{
	// Notifications shown in the last frame (or still pending) reach the log before shut-down.
	FSlateNotificationManager::Get().FlushNotificationLog(true);
	UE_LOG(LogInit, Display, TEXT("Shutting down."));
	GIsRunning = false;
	FCoreDelegates::OnEnginePreExit.Broadcast();
	if (GEngine)
	{
		GEngine->PreExit();
	}
	FCoreDelegates::OnPreExit.Broadcast();
	FModuleManager::Get().UnloadModulesAtShutdown();
	// Tasks posted during shut-down still run, as the engine flushes its queues.
	FGameThreadTaskQueue::Get().ProcessAll();
	if (GEngine)
	{
		// The engine's worlds and viewports end here, after the modules that used them.
		GEngine->RemoveFromRoot();
		GEngine->ConditionalBeginDestroy();
		GEngine->ConditionalFinishDestroy();
		GEngine = nullptr;
		GEditor = nullptr;
	}
	FSlateApplication::Shutdown();
	FCoreDelegates::OnExit.Broadcast();
	if (GConfig)
	{
		GConfig->Flush(false);
	}
	bInitialized = false;
	bPreInitialized = false;
}

IMPLEMENT_MODULE(FDefaultModuleImpl, Launch)
