#include "CoreMinimal.h"
#include "Logging/LogCapture.h"
#include "Modules/ModuleManager.h"
#include "UObject/Object.h"
#include "UObject/UObjectIterator.h"
#include "Z9TestProject.h"

#include <gtest/gtest.h>

namespace
{
	int32 CountObjects()
	{
		int32 Count = 0;
		for (TObjectIterator<UObject> It; It; ++It)
		{
			++Count;
		}
		return Count;
	}
}

TEST(Z9RuntimeModuleTest, LoadAndUnloadChangeOnlyTheLoadedModuleList)
{
	FModuleManager& Manager = FModuleManager::Get();
	const FName RuntimeModule(TEXT("Z9Runtime"));
	ASSERT_TRUE(Manager.ModuleExists(TEXT("Z9Runtime")));
	ASSERT_FALSE(Manager.IsModuleLoaded(RuntimeModule));

	FLogCapture Log;
	const TArray<FName> Before = Manager.GetLoadedModuleNames();
	const int32 ObjectsBefore = CountObjects();

	IModuleInterface* Module = Manager.LoadModule(RuntimeModule);
	ASSERT_NE(Module, nullptr);
	EXPECT_TRUE(Module->SupportsDynamicReloading());
	EXPECT_TRUE(Module->SupportsAutomaticShutdown());
	EXPECT_FALSE(Module->IsGameModule());
	TArray<FName> Expected = Before;
	Expected.Add(RuntimeModule);
	EXPECT_EQ(Manager.GetLoadedModuleNames(), Expected);
	EXPECT_EQ(CountObjects(), ObjectsBefore);

	EXPECT_TRUE(Manager.UnloadModule(RuntimeModule));
	EXPECT_EQ(Manager.GetLoadedModuleNames(), Before);
	EXPECT_EQ(CountObjects(), ObjectsBefore);
	EXPECT_TRUE(Log.GetEntries().IsEmpty()) << Log.ToString();

	// It can be loaded again after an unload.
	EXPECT_NE(Manager.LoadModule(RuntimeModule), nullptr);
	EXPECT_TRUE(Manager.UnloadModule(RuntimeModule));
}

TEST(PluginModulesTest, EngineLoopLoadsThePluginModulesInDescriptorOrderAndShutsThemDown)
{
	FZ9TestProject Project(true);
	FString Error;
	ASSERT_TRUE(Project.StartEngine(&Error)) << Error;
	const TArray<FName> Loaded = FModuleManager::Get().GetLoadedModuleNames();
	const TArray<FName> PluginModules{TEXT("Z9Import"), TEXT("Z9Core"), TEXT("Z9veltaWebBridge"), TEXT("Z9Runtime")};
	int32 Previous = INDEX_NONE;
	for (const FName& Name : PluginModules)
	{
		const int32 Index = Loaded.Find(Name);
		ASSERT_NE(Index, INDEX_NONE) << Name.ToString();
		EXPECT_GT(Index, Previous) << Name.ToString();
		Previous = Index;
	}
	Project.StopEngine();
	for (const FName& Name : PluginModules)
	{
		EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(Name)) << Name.ToString();
	}
}
