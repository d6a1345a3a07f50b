// Fixture of the core tests that run the engine with the plug-in against the catalog-service stand-in: the
// project's HTTP settings send every host to the service, and the shared data folder lives in the project.
#pragma once

#include "Async/GameThreadTaskQueue.h"
#include "Engine/Engine.h"
#include "Z9CatalogService.h"
#include "Z9CoreTestFixture.h"
#include "Z9CoreTestListener.h"
#include "Z9Subsystem.h"

class FZ9CoreEngineTest : public ::testing::Test
{
protected:
	/** Reads Scenarios/<Name>.json with "${Key}" placeholders replaced. */
	static FString LoadScenario(const FString& Name, const TMap<FString, FString>& Values = TMap<FString, FString>())
	{
		FString Text;
		EXPECT_TRUE(FFileHelper::LoadFileToString(Text, *(FString(TEXT(Z9_CORE_TEST_SCENARIOS)) / Name + TEXT(".json")))) << Name;
		for (const TPair<FString, FString>& Value : Values)
		{
			Text.ReplaceInline(*(TEXT("${") + Value.Key + TEXT("}")), *Value.Value, ESearchCase::CaseSensitive);
		}
		return Text;
	}

	/** Starts the service with the scenario and the engine with the plug-in; waits for the start-up session check. */
	void StartEngine(const FString& ScenarioJson)
	{
		FString Error;
		ASSERT_TRUE(Service.Start(ScenarioJson, {TEXT("z9velta.com"), TEXT("*.z9velta.com"), TEXT("*.storage.z9velta.com"), TEXT("evil.example.com"), TEXT("localhost")}, &Error)) << Error;
		WriteHttpSettings();
		ASSERT_TRUE(Project.StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0"))) << Error;
		ASSERT_NE(GEngine, nullptr);
		Subsystem = GEngine->GetEngineSubsystem<UZ9Subsystem>();
		ASSERT_NE(Subsystem, nullptr);
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Z9CoreTestListener")), nullptr);
		Listener = NewObject<UZ9CoreTestListener>();
		Listener->AddToRoot();
		Subsystem->OnUserLoginChanged.AddDynamic(Listener, &UZ9CoreTestListener::HandleLoginChanged);
		Subsystem->OnTFARequired.AddDynamic(Listener, &UZ9CoreTestListener::HandleTFARequired);
		Subsystem->OnUserLogin.AddDynamic(Listener, &UZ9CoreTestListener::HandleUserLogin);
		ASSERT_TRUE(Pump([this]() { return SessionAnswers() > 0; })) << Log.ToString();
	}

	void TearDown() override
	{
		if (Listener)
		{
			Listener->RemoveFromRoot();
		}
		Project.StopEngine();
		FSlateNotificationManager::Get().ClearNotificationsForTesting();
	}

	/** The project's Engine settings: trust the service's authority and connect every host to it. */
	void WriteHttpSettings()
	{
		const FString Ini = FString::Printf(TEXT("[HTTP.Curl]\nCACertificateFile=%s\n+ConnectTo=::127.0.0.1:%d\n[HTTPServer.Listeners]\nPortMap=30011:0\n"), *Service.GetCAFile(), Service.GetPort());
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Ini, *(Project.GetDir() / TEXT("Config/DefaultEngine.ini"))));
	}

	template <typename PredicateType>
	bool Pump(PredicateType Condition, double TimeoutSeconds = 20.0)
	{
		return Project.PumpUntil(Condition, TimeoutSeconds);
	}

	/** How many answers of the session check have been logged. */
	int32 SessionAnswers() const
	{
		return Log.Count(ELogVerbosity::Log, TEXT("Z9VELTA: User authenticated")) + Log.Count(ELogVerbosity::Log, TEXT("Z9VELTA: Session expired, please login"))
			+ Log.Count(ELogVerbosity::Warning, TEXT("Z9VELTA: Could not verify login - check internet connection"));
	}

	/** Requests the service saw on a path (the base address's "/api" included). */
	TArray<FZ9RecordedRequest> RequestsTo(const FString& Path) const
	{
		TArray<FZ9RecordedRequest> Found;
		for (const FZ9RecordedRequest& Request : Service.GetRequests())
		{
			if (Request.Path == Path)
			{
				Found.Add(Request);
			}
		}
		return Found;
	}

	FString SharedDir() const { return FZ9TestProject::SharedDataFolderOf(Project.GetUserHomeDir()); }
	FString CacheFile(const FString& ProductID) const { return SharedDir() / TEXT("cache") / ProductID + TEXT(".cache"); }

	FLogCapture Log;
	FZ9TestProject Project{true};
	FZ9ScopedUserFolder UserFolder{Project.GetUserHomeDir()};
	FZ9CatalogService Service;
	UZ9Subsystem* Subsystem = nullptr;
	UZ9CoreTestListener* Listener = nullptr;
};
