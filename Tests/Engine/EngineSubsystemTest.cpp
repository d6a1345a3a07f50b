#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Logging/LogCapture.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	const FName TestModule(TEXT("Z9TestSubsystems"));

	UClass* FindTestClass(const TCHAR* Name)
	{
		return FindObject<UClass>(nullptr, *(FString(TEXT("/Script/Z9TestSubsystems.")) + Name));
	}

	TArray<FString> LifetimeLines(const FLogCapture& Log)
	{
		TArray<FString> Lines;
		for (const FLogCaptureEntry& Entry : Log.GetEntries())
		{
			if (Entry.Message.StartsWith(TEXT("Test")))
			{
				Lines.Add(Entry.Message);
			}
		}
		return Lines;
	}

	struct FEngineScope
	{
		FEngineScope()
		{
			Engine = NewObject<UEngine>(GetTransientPackage());
			Engine->AddToRoot();
		}
		~FEngineScope()
		{
			Engine->PreExit();
			Engine->RemoveFromRoot();
		}
		UEngine* Engine;
	};
}

// Each test starts and ends without the test module loaded.
class EngineSubsystemTest : public ::testing::Test
{
protected:
	void TearDown() override
	{
		FModuleManager::Get().UnloadModule(TestModule);
	}
};

TEST_F(EngineSubsystemTest, SubsystemsOfAModuleLoadedBeforeInitAreCreatedAtInitWithDependenciesFirst)
{
	FLogCapture Log;
	ASSERT_NE(FModuleManager::Get().LoadModule(TestModule), nullptr);
	FEngineScope Scope;
	EXPECT_EQ(Scope.Engine->GetEngineSubsystemBase(FindTestClass(TEXT("TestPrimarySubsystem"))), nullptr);
	Scope.Engine->Init();

	UEngineSubsystem* Primary = Scope.Engine->GetEngineSubsystemBase(FindTestClass(TEXT("TestPrimarySubsystem")));
	UEngineSubsystem* Dependent = Scope.Engine->GetEngineSubsystemBase(FindTestClass(TEXT("TestDependentSubsystem")));
	ASSERT_NE(Primary, nullptr);
	ASSERT_NE(Dependent, nullptr);
	EXPECT_EQ(Primary->GetOuter(), Scope.Engine);
	EXPECT_EQ(Scope.Engine->GetEngineSubsystemBase(FindTestClass(TEXT("TestDeclinedSubsystem"))), nullptr);
	EXPECT_EQ(Scope.Engine->GetEngineSubsystemBase(FindTestClass(TEXT("TestAbstractSubsystem"))), nullptr);

	// Collected garbage does not take subsystems: the engine's collection references them.
	CollectGarbage(RF_NoFlags);
	EXPECT_EQ(Scope.Engine->GetEngineSubsystemBase(FindTestClass(TEXT("TestPrimarySubsystem"))), Primary);

	Scope.Engine->PreExit();
	const TArray<FString> Expected{
		TEXT("TestPrimarySubsystem initialized"), TEXT("TestDependentSubsystem initialized"),
		TEXT("TestDependentSubsystem deinitialized"), TEXT("TestPrimarySubsystem deinitialized")};
	EXPECT_EQ(LifetimeLines(Log), Expected) << Log.ToString();
	EXPECT_EQ(Scope.Engine->GetEngineSubsystemBase(FindTestClass(TEXT("TestPrimarySubsystem"))), nullptr);
}

TEST_F(EngineSubsystemTest, ModulesLoadedAfterInitBringTheirSubsystemsAndTakeThemAlongOnUnload)
{
	FLogCapture Log;
	FEngineScope Scope;
	Scope.Engine->Init();
	ASSERT_FALSE(FModuleManager::Get().IsModuleLoaded(TestModule));

	ASSERT_NE(FModuleManager::Get().LoadModule(TestModule), nullptr);
	UClass* PrimaryClass = FindTestClass(TEXT("TestPrimarySubsystem"));
	ASSERT_NE(PrimaryClass, nullptr);
	EXPECT_NE(Scope.Engine->GetEngineSubsystemBase(PrimaryClass), nullptr);
	EXPECT_NE(Scope.Engine->GetEngineSubsystemBase(FindTestClass(TEXT("TestDependentSubsystem"))), nullptr);

	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TestModule));
	EXPECT_EQ(Scope.Engine->GetEngineSubsystemBase(PrimaryClass), nullptr);
	const TArray<FString> Lines = LifetimeLines(Log);
	ASSERT_EQ(Lines.Num(), 4) << Log.ToString();
	EXPECT_TRUE(Lines[2].EndsWith(TEXT("deinitialized")));
	EXPECT_TRUE(Lines[3].EndsWith(TEXT("deinitialized")));
}
