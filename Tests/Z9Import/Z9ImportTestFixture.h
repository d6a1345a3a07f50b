// Shared fixture of the import tests: a throw-away project made current, the import module loaded, a log capture.
#pragma once

#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Logging/LogCapture.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"
#include "Z9PackageWriter.h"
#include "Z9TestProject.h"
#include "Templates/Casts.h"

#include <gtest/gtest.h>

class FZ9ImportTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Project.MakeCurrent();
		FModuleManager::Get().LoadModule(TEXT("AssetRegistry"));
		ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Z9Import")), nullptr);
	}

	void TearDown() override
	{
		UnloadGamePackages();
		FModuleManager::Get().UnloadModule(TEXT("Z9Import"));
	}

	/**
	 * Every test's project has its own Content folder under the same roots ("/Game", "/Z9VELTA"): content packages a
	 * test loaded or created leave memory, so that the next test loads its own files.
	 */
	static void UnloadGamePackages()
	{
		TArray<UObject*> Packages;
		GetObjectsOfClass(UPackage::StaticClass(), Packages, false);
		for (UObject* Package : Packages)
		{
			const FString Name = Package->GetName();
			if (Name.StartsWith(TEXT("/Script/")) || Name.StartsWith(TEXT("/Engine/")) || Package->IsRooted() || Package->HasAnyFlags(RF_Transient))
			{
				continue;
			}
			TArray<UObject*> Objects;
			GetObjectsWithPackage(CastChecked<UPackage>(Package), Objects, true);
			Objects.Add(Package);
			for (UObject* Object : Objects)
			{
				Object->ClearFlags(RF_Standalone | RF_Public);
				Object->MarkAsGarbage();
			}
		}
		CollectGarbage();
	}

	/** Writes a package file into the project folder (outside Content) and returns its path. */
	FString WritePackage(const TArray<FZ9PackageEntry>& Entries, bool bScrambled, const TCHAR* FileName = TEXT("Test.z9pak"))
	{
		const FString Path = Project.GetDir() / FileName;
		FString Error;
		EXPECT_TRUE(Z9PackageWriter::WritePackageFile(Path, Entries, bScrambled, &Error)) << Error;
		return Path;
	}

	FString ContentPath(const TCHAR* Relative) const { return Project.GetContentDir() / Relative; }

	static FString ReadText(const FString& Path)
	{
		FString Text;
		FFileHelper::LoadFileToString(Text, *Path);
		return Text;
	}

	FZ9TestProject Project;
	FLogCapture Log;
};
