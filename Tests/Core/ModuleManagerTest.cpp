#include "Logging/LogCapture.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

namespace
{
	const FName Alpha(TEXT("Z9TestModuleAlpha"));
	const FName Beta(TEXT("Z9TestModuleBeta"));
}

TEST(ModuleManagerTest, UnknownModuleIsNotFound)
{
	EModuleLoadResult Result = EModuleLoadResult::Success;
	EXPECT_EQ(FModuleManager::Get().LoadModuleWithFailureReason(TEXT("NoSuchModuleAnywhere"), Result), nullptr);
	EXPECT_EQ(Result, EModuleLoadResult::FileNotFound);
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("NoSuchModuleAnywhere")));
	EXPECT_FALSE(FModuleManager::Get().ModuleExists(TEXT("NoSuchModuleAnywhere")));
}

TEST(ModuleManagerTest, LoadsFromLibraryStartsOnceAndShutsDownOnUnload)
{
	FLogCapture Log;
	FModuleManager& Manager = FModuleManager::Get();
	ASSERT_TRUE(Manager.ModuleExists(TEXT("Z9TestModuleAlpha")));
	TArray<FName> Changes;
	const FDelegateHandle Handle = Manager.OnModulesChanged().AddLambda([&Changes](FName Name, EModuleChangeReason Reason)
	{
		if (Reason == EModuleChangeReason::ModuleLoaded || Reason == EModuleChangeReason::ModuleUnloaded)
		{
			Changes.Add(Name);
		}
	});

	IModuleInterface* First = Manager.LoadModule(Alpha);
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(Manager.LoadModule(Alpha), First);
	EXPECT_TRUE(Manager.IsModuleLoaded(Alpha));
	EXPECT_EQ(Log.Count(ELogVerbosity::Display, TEXT("Z9TestModuleAlpha started")), 1) << Log.ToString();
	EXPECT_TRUE(Manager.GetLoadedModuleNames().Contains(Alpha));

	EXPECT_TRUE(Manager.UnloadModule(Alpha));
	EXPECT_FALSE(Manager.UnloadModule(Alpha));
	EXPECT_FALSE(Manager.IsModuleLoaded(Alpha));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9TestModuleAlpha shut down")));
	EXPECT_EQ(Changes, (TArray<FName>{Alpha, Alpha}));
	Manager.OnModulesChanged().Remove(Handle);
}

TEST(ModuleManagerTest, ShutdownUnloadsInReverseLoadOrder)
{
	FLogCapture Log;
	FModuleManager& Manager = FModuleManager::Get();
	ASSERT_NE(Manager.LoadModule(Alpha), nullptr);
	ASSERT_NE(Manager.LoadModule(Beta), nullptr);
	Manager.UnloadModulesAtShutdown();
	EXPECT_EQ(Manager.GetModuleCount(), 0);

	TArray<FString> ShutdownOrder;
	for (const FLogCaptureEntry& Entry : Log.GetEntries())
	{
		if (Entry.Message.EndsWith(TEXT(" shut down")))
		{
			ShutdownOrder.Add(Entry.Message);
		}
	}
	ASSERT_EQ(ShutdownOrder.Num(), 2) << Log.ToString();
	EXPECT_TRUE(ShutdownOrder[0].Equals(TEXT("Z9TestModuleBeta shut down")));
	EXPECT_TRUE(ShutdownOrder[1].Equals(TEXT("Z9TestModuleAlpha shut down")));
}
