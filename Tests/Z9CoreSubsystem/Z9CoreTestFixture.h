// Shared pieces of the core tests: a throw-away project whose user folders live inside it, notification and
// Content Browser readers, package building.
#pragma once

#include "ContentBrowserModule.h"
#include "CoreMinimal.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HAL/FileManager.h"
#include "Logging/LogCapture.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/PackageFile.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Z9PackageBuilder.h"
#include "Z9ScopedEnvironment.h"
#include "Z9TestProject.h"

#include <gtest/gtest.h>

/** Points $HOME at a folder (made when missing) for the lifetime of the object: the user whose home folder it is. */
class FZ9ScopedUserFolder
{
public:
	explicit FZ9ScopedUserFolder(const FString& Home)
	{
		IFileManager::Get().MakeDirectory(*Home, true);
		Environment.Set("HOME", TCHAR_TO_UTF8(*Home));
	}

private:
	FZ9ScopedEnvironment Environment;
};

namespace Z9CoreTest
{
	/** The texts of every notification shown since the last clear, oldest first. */
	inline TArray<FString> NotificationTexts()
	{
		TArray<FString> Texts;
		for (const TSharedRef<SNotificationItem>& Item : FSlateNotificationManager::Get().GetNotificationsForTesting())
		{
			Texts.Add(Item->GetText().ToString());
		}
		return Texts;
	}

	inline FContentBrowserModule& ContentBrowser()
	{
		return FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser"));
	}

	/** Product identifiers stamped into the package file's product data. */
	inline TArray<FString> StampedProductIds(const FString& PackageFile)
	{
		TArray<FString> Ids;
		FPackageFileContents Contents;
		FString Error;
		if (!FPackageFile::ReadFromFile(PackageFile, Contents, Error))
		{
			return Ids;
		}
		for (const FPackageFileObject& Object : Contents.Objects)
		{
			if (Object.ClassPath == TEXT("/Script/Z9Import.Z9ProductData"))
			{
				for (const FPackageFileProperty& Property : Object.Properties)
				{
					if (Property.Name == TEXT("ProductID"))
					{
						Ids.Add(Property.Value);
					}
				}
			}
		}
		return Ids;
	}

	/** A chair package: a material, an instance and a mesh under /Game/Z9VELTA/<Folder>. */
	inline FString ChairDescription(const FString& Folder)
	{
		return FString::Printf(TEXT(R"({
			"assets": [
				{ "type": "Material", "path": "/Game/Z9VELTA/%s/M_Z9_Oak" },
				{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/%s/MI_Oak", "parent": "/Game/Z9VELTA/%s/M_Z9_Oak.M_Z9_Oak" },
				{ "type": "StaticMesh", "path": "/Game/Z9VELTA/%s/SM_Chair", "materials": [ "/Game/Z9VELTA/%s/MI_Oak.MI_Oak" ], "bounds": [ -40, -40, 0, 40, 40, 90 ] }
			],
			"files": [ { "name": "manifest.json", "text": "{}" } ]
		})"), *Folder, *Folder, *Folder, *Folder, *Folder);
	}

	/** A finish collection package: a material and two instances (no mesh) under /Game/Z9VELTA/<Folder>. */
	inline FString FinishDescription(const FString& Folder)
	{
		return FString::Printf(TEXT(R"({
			"assets": [
				{ "type": "Material", "path": "/Game/Z9VELTA/%s/M_Z9_Fabric" },
				{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/%s/MI_Red", "parent": "/Game/Z9VELTA/%s/M_Z9_Fabric.M_Z9_Fabric" },
				{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/%s/MI_Blue", "parent": "/Game/Z9VELTA/%s/M_Z9_Fabric.M_Z9_Fabric" }
			]
		})"), *Folder, *Folder, *Folder, *Folder, *Folder);
	}

	inline void BuildPackage(const FString& Description, const FString& Path)
	{
		FString Error;
		IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true);
		ASSERT_TRUE(Z9PackageBuilder::BuildPackageInChildProcess(Description, Path, true, &Error)) << Error;
	}
}
