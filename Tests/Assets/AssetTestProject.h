// A throw-away project for the asset tests: a .uproject, a Content folder and a content plug-in, made current for
// the engine's paths and plug-in manager; plus helpers to write files and to unload packages.
#pragma once

#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class FAssetTestProject
{
public:
	/** The content plug-in every test project has, mounted at "/Z9TestContent/". */
	static const TCHAR* PluginName() { return TEXT("Z9TestContent"); }

	FAssetTestProject()
	{
		std::string Template = (std::filesystem::temp_directory_path() / "z9assettest-XXXXXX").string();
		if (char* Created = mkdtemp(Template.data()))
		{
			NativeRoot = Created;
			Root = FString(UTF8_TO_TCHAR(Created));
		}
		IFileManager::Get().MakeDirectory(*GetContentDir(), true);
		IFileManager::Get().MakeDirectory(*GetPluginContentDir(), true);
		FFileHelper::SaveStringToFile(TEXT("{\n\t\"FileVersion\": 3,\n\t\"EngineAssociation\": \"5.4\"\n}\n"), *GetProjectFile());
		FFileHelper::SaveStringToFile(TEXT("{\n\t\"FileVersion\": 3,\n\t\"FriendlyName\": \"Test Content\",\n\t\"CanContainContent\": true\n}\n"),
			*(Root / TEXT("Plugins") / PluginName() / (FString(PluginName()) + TEXT(".uplugin"))));
		FPaths::SetProjectFilePath(GetProjectFile());
		IPluginManager::Get().RefreshPluginsList();
	}

	~FAssetTestProject()
	{
		UnloadAllPackages();
		FPaths::SetProjectFilePath(FString());
		IPluginManager::Get().RefreshPluginsList();
		if (!NativeRoot.empty())
		{
			std::error_code Ignored;
			std::filesystem::permissions(NativeRoot, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, Ignored);
			std::filesystem::remove_all(NativeRoot, Ignored);
		}
	}

	FAssetTestProject(const FAssetTestProject&) = delete;
	FAssetTestProject& operator=(const FAssetTestProject&) = delete;

	/** The project folder, without a trailing slash. */
	const FString& GetDir() const { return Root; }
	FString GetProjectFile() const { return Root / TEXT("AssetTest.uproject"); }
	FString GetContentDir() const { return Root / TEXT("Content"); }
	FString GetPluginContentDir() const { return Root / TEXT("Plugins") / PluginName() / TEXT("Content"); }

	/** Writes text as UTF-8 without a byte order mark. */
	static bool WriteText(const FString& Filename, const FString& Text)
	{
		return FFileHelper::SaveStringToFile(Text, *Filename, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM);
	}

	static bool WriteBytes(const FString& Filename, const TArray<uint8>& Bytes)
	{
		return FFileHelper::SaveArrayToFile(Bytes, *Filename);
	}

	static FString ReadText(const FString& Filename)
	{
		FString Text;
		FFileHelper::LoadFileToString(Text, *Filename);
		return Text;
	}

	/** Removes a package and its objects from memory, as if the editor had never loaded it. */
	static void UnloadPackage(UPackage* Package)
	{
		if (!Package)
		{
			return;
		}
		ForEachObjectWithOuter(Package, [](UObject* Object) { Object->ClearFlags(RF_Standalone); }, true);
		Package->ClearFlags(RF_Standalone);
		CollectGarbage(RF_NoFlags);
	}

	/** Unloads every package of the test's mount points ("/Game/", "/Z9TestContent/", "/Extra..."). */
	static void UnloadAllPackages()
	{
		TArray<UObject*> Packages;
		GetObjectsOfClass(UPackage::StaticClass(), Packages, false);
		for (UObject* Package : Packages)
		{
			const FString Name = Package->GetName();
			if (Name.StartsWith(TEXT("/Game/")) || Name.StartsWith(FString(TEXT("/")) + PluginName() + TEXT("/")) || Name.StartsWith(TEXT("/Extra")))
			{
				ForEachObjectWithOuter(Package, [](UObject* Object) { Object->ClearFlags(RF_Standalone); }, true);
				Package->ClearFlags(RF_Standalone);
			}
		}
		CollectGarbage(RF_NoFlags);
	}

private:
	std::string NativeRoot;
	FString Root;
};

/** A test with its own project, with every test package unloaded before and after. */
class FAssetTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		ProcessNewlyLoadedUObjects();
		FAssetTestProject::UnloadAllPackages();
	}

	FAssetTestProject Project;
};
