// Shared fixture of the import tests: a throw-away project made current, the import module loaded, a log capture.
#pragma once

#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Logging/LogCapture.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Z9PackageWriter.h"
#include "Z9TestProject.h"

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
		FModuleManager::Get().UnloadModule(TEXT("Z9Import"));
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
