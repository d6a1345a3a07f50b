// Loading a module's library makes its reflected types known; config classes get their default object's values from the ini.
#include "CoreUObjectTestSupport.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/CallFunctionByName.h"
#include "UObject/UnrealType.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

TEST(ModuleLoad, LoadedModuleRegistersTypesAndLoadsConfigIntoDefaults)
{
	FTestTempDir Temp;
	ASSERT_TRUE(Temp.IsValid());
	const FString SavedProject = FPaths::GetProjectFilePath();
	const FString ProjectDir = Temp.Path() / TEXT("Project");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("{}"), *(ProjectDir / TEXT("Project.uproject"))));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(
		TEXT("[/Script/CoreUObjectTestPlugin.PluginConfigObject]\n"
			 "Greeting=Hello from the ini\n"
			 "Level=9\n"
			 "Mode=On\n"),
		*(ProjectDir / TEXT("Config/DefaultEditor.ini"))));
	FPaths::SetProjectFilePath(ProjectDir / TEXT("Project.uproject"));
	FConfigCacheIni::InitializeConfigSystem();

	const TCHAR* const ClassPath = TEXT("/Script/CoreUObjectTestPlugin.PluginConfigObject");
	ASSERT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreUObjectTestPlugin")));
	EXPECT_EQ(FindObject<UClass>(nullptr, ClassPath), nullptr);

	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("CoreUObjectTestPlugin")), nullptr);

	UClass* Class = FindObject<UClass>(nullptr, ClassPath);
	ASSERT_NE(Class, nullptr);
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_NE(FindObject<UEnum>(nullptr, TEXT("/Script/CoreUObjectTestPlugin.EPluginMode")), nullptr);

	// The default object was created when the class registered and read the editor configuration then.
	UObject* Default = Class->GetDefaultObject(false);
	ASSERT_NE(Default, nullptr);
	EXPECT_EQ(FindFProperty<FStrProperty>(Class, TEXT("Greeting"))->GetPropertyValue_InContainer(Default), FString(TEXT("Hello from the ini")));
	EXPECT_EQ(FindFProperty<FIntProperty>(Class, TEXT("Level"))->GetPropertyValue_InContainer(Default), 9);
	FString ModeText;
	FindFProperty<FProperty>(Class, TEXT("Mode"))->ExportTextItem_InContainer(ModeText, Default, nullptr, Default, PPF_None);
	EXPECT_EQ(ModeText, FString(TEXT("On")));

	// Instances start from those values, and their functions can be called by name.
	UObject* Instance = NewObject<UObject>(MakeTestPackage(), Class);
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->GetClass(), Class);
	FString Result;
	EXPECT_TRUE(UE::CoreUObject::CallFunctionByName(Instance, TEXT("Greet"), { TEXT("Ada") }, Result));
	EXPECT_EQ(Result, FString(TEXT("Hello from the ini, Ada")));

	delete GConfig;
	GConfig = nullptr;
	FPaths::SetProjectFilePath(SavedProject);
}
