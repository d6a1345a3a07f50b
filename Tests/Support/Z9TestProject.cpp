// Throw-away test projects.
#include "Z9TestProject.h"

#include "Containers/StringConv.h"
#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstdlib>
#include <string>

#ifndef Z9_SOURCE_DIR
#error Z9_SOURCE_DIR must name the repository root
#endif

FString FZ9TestProject::GetSourceDir()
{
	return FString(Z9_SOURCE_DIR);
}

FZ9TestProject::FZ9TestProject(bool bWithPlugin)
{
	std::string Template = "/tmp/z9project-XXXXXX";
	const char* Created = mkdtemp(Template.data());
	check(Created);
	Dir = FString(Created);
	IFileManager::Get().MakeDirectory(*(Dir / TEXT("Content")), true);
	IFileManager::Get().MakeDirectory(*(Dir / TEXT("Config")), true);
	FString Project = TEXT("{\n\t\"FileVersion\": 3,\n\t\"EngineAssociation\": \"5.4\"");
	if (bWithPlugin)
	{
		Project += FString::Printf(TEXT(",\n\t\"AdditionalPluginDirectories\": [ \"%s\" ]"), *(GetSourceDir() / TEXT("Plugins")));
	}
	Project += TEXT("\n}\n");
	FFileHelper::SaveStringToFile(Project, *GetProjectFile());
	if (bWithPlugin)
	{
		// The plug-in talks to its web service at start-up and keeps its data in the user's own folders: every
		// connection goes to a closed loopback port unless a test configures otherwise, and the user's home folder
		// (so the shared data folder and the data protection key) lives inside the project; the MCP server listens on
		// a free port. The embedded browser records instead of loading pages unless a test configures a real one.
		FFileHelper::SaveStringToFile(TEXT("[HTTP.Curl]\n+ConnectTo=::127.0.0.1:1\n[HTTPServer.Listeners]\nPortMap=30011:0\n")
			TEXT("[WebBrowser]\nChromiumPath=\n+HostResolverRules=MAP * ~NOTFOUND\n"),
			*(Dir / TEXT("Config/DefaultEngine.ini")));
		IFileManager::Get().MakeDirectory(*GetUserHomeDir(), true);
		UserHome = MakeUnique<FZ9ScopedEnvironment>("HOME", TCHAR_TO_UTF8(*GetUserHomeDir()));
	}
}

FZ9TestProject::~FZ9TestProject()
{
	StopEngine();
	UserHome.Reset();
	IFileManager::Get().DeleteDirectory(*Dir, false, true);
}

void FZ9TestProject::MakeCurrent()
{
	FPaths::SetProjectFilePath(GetProjectFile());
	FConfigCacheIni::InitializeConfigSystem();
}

bool FZ9TestProject::StartEngine(FString* OutError, const FString& CommandLine)
{
	if (!EngineLoop.PreInit(GetProjectFile(), CommandLine, OutError) || !EngineLoop.Init())
	{
		return false;
	}
	bEngineStarted = true;
	return true;
}

void FZ9TestProject::StopEngine()
{
	if (bEngineStarted)
	{
		EngineLoop.Exit();
		bEngineStarted = false;
	}
}
