// Which objects a package save writes: inner objects only while a saved object still refers to them.
#include "AssetTestProject.h"
#include "AssetTestTypes.h"

#include "Engine/StaticMesh.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/PackageFile.h"
#include "UObject/SavePackage.h"

#include <gtest/gtest.h>

TEST_F(FAssetTest, RemovedUserDataIsNotSavedAgain)
{
	const FString PackageName(TEXT("/Game/Props/SM_Stool"));
	UStaticMesh* Mesh = NewObject<UStaticMesh>(CreatePackage(*PackageName), TEXT("SM_Stool"), RF_Public | RF_Standalone);
	UTestProductUserData* Old = NewObject<UTestProductUserData>(Mesh);
	Old->ProductID = TEXT("old");
	Mesh->AddAssetUserData(Old);
	const FString File = FPackageName::LongPackageNameToFilename(PackageName, FPackageName::GetAssetPackageExtension());
	FSavePackageArgs Args;
	Args.TopLevelFlags = RF_Public | RF_Standalone;
	ASSERT_TRUE(UPackage::SavePackage(Mesh->GetPackage(), Mesh, *File, Args));

	// Replace the user data, as a re-import does; the old object still exists (inside the mesh) until GC.
	Mesh->RemoveUserDataOfClass(UTestProductUserData::StaticClass());
	UTestProductUserData* New = NewObject<UTestProductUserData>(Mesh);
	New->ProductID = TEXT("new");
	Mesh->AddAssetUserData(New);
	ASSERT_TRUE(UPackage::SavePackage(Mesh->GetPackage(), Mesh, *File, Args));

	FPackageFileContents Contents;
	FString Error;
	ASSERT_TRUE(FPackageFile::ReadFromFile(File, Contents, Error)) << Error;
	TArray<FString> SavedIds;
	for (const FPackageFileObject& Object : Contents.Objects)
	{
		for (const FPackageFileProperty& Property : Object.Properties)
		{
			if (Property.Name == TEXT("ProductID"))
			{
				SavedIds.Add(Property.Value);
			}
		}
	}
	EXPECT_EQ(SavedIds, TArray<FString>{TEXT("new")});
}
