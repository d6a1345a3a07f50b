// A throw-away project folder for tests: a .uproject, Content and Config folders, optionally the Z9VELTA plug-in,
// and the engine started on it through the same engine loop as the headless editor.
#pragma once

#include "CoreMinimal.h"
#include "LaunchEngineLoop.h"
#include "Templates/UniquePtr.h"
#include "Z9ScopedEnvironment.h"

class FZ9TestProject
{
public:
	/**
	 * bWithPlugin: the project sees the repository's Plugins folder, so the engine loop loads Z9VELTA; its HTTP
	 * settings send every connection to a closed loopback port, and $HOME points at "User" inside it (so the
	 * engine's per-user folders, and with them the plug-in's shared data folder and key file, are there) until the
	 * project is destroyed.
	 */
	explicit FZ9TestProject(bool bWithPlugin = false);
	~FZ9TestProject();
	FZ9TestProject(const FZ9TestProject&) = delete;
	FZ9TestProject& operator=(const FZ9TestProject&) = delete;

	/** Absolute project folder, without a trailing slash. */
	const FString& GetDir() const { return Dir; }
	/** The home folder that a project with the plug-in gives the user: "User" inside it. */
	FString GetUserHomeDir() const { return Dir / TEXT("User"); }
	/** The plug-in's shared data folder on Linux for the user whose home folder is Home. */
	static FString SharedDataFolderOf(const FString& Home) { return Home / TEXT(".config/Epic/Z9VELTA/Z9"); }
	FString GetContentDir() const { return Dir / TEXT("Content"); }
	FString GetProjectFile() const { return Dir / TEXT("TestProject.uproject"); }

	/** Points the engine's paths and configuration at this project without loading plug-ins. */
	void MakeCurrent();
	/** Runs the engine loop's start-up on this project (configuration, plug-in modules, GEngine, subsystems). */
	bool StartEngine(FString* OutError = nullptr, const FString& CommandLine = FString());
	/** Runs the engine loop's shut-down when the engine was started. */
	void StopEngine();
	FEngineLoop& GetEngineLoop() { return EngineLoop; }

	/** Runs game-thread frames until Condition holds or TimeoutSeconds pass. */
	template <typename PredicateType>
	bool PumpUntil(PredicateType Condition, double TimeoutSeconds = 10.0)
	{
		return EngineLoop.PumpUntil(Condition, TimeoutSeconds);
	}

	/** The repository's root folder (where Plugins/ and Demo/ are). */
	static FString GetSourceDir();

private:
	FString Dir;
	FEngineLoop EngineLoop;
	bool bEngineStarted = false;
	/** $HOME as it was before a project with the plug-in pointed it into itself. */
	TUniquePtr<FZ9ScopedEnvironment> UserHome;
};
