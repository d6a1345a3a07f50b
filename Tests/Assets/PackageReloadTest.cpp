// ReloadPackages: a package whose file changed is loaded anew, and references to its old objects follow.
#include "AssetTestProject.h"

#include "Engine/StaticMesh.h"
#include "Materials/Material.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/PackageReload.h"
#include "UObject/SavePackage.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	template <typename T>
	T* CreateSavedAsset(const FString& LongPackageName)
	{
		UPackage* Package = CreatePackage(*LongPackageName);
		return NewObject<T>(Package, FName(*FPackageName::GetShortName(LongPackageName)), RF_Public | RF_Standalone);
	}

	bool Save(UObject* Asset)
	{
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		const FString File = FPackageName::LongPackageNameToFilename(Asset->GetPackage()->GetName(), FPackageName::GetAssetPackageExtension());
		return UPackage::SavePackage(Asset->GetPackage(), Asset, *File, Args);
	}
}

TEST_F(FAssetTest, ReloadedPackagesReadTheirFilesAndReferencesFollow)
{
	const FBoxSphereBounds Saved(FVector(0.0), FVector(10.0), 17.5);
	const FBoxSphereBounds Unsaved(FVector(5.0), FVector(1.0), 2.0);
	UMaterial* Oak = CreateSavedAsset<UMaterial>(TEXT("/Game/Materials/M_Oak"));
	UStaticMesh* Table = CreateSavedAsset<UStaticMesh>(TEXT("/Game/Props/SM_Table"));
	Table->SetStaticMaterials({FStaticMaterial(Oak, TEXT("Top"))});
	Table->SetExtendedBounds(Saved);
	ASSERT_TRUE(Save(Oak));
	ASSERT_TRUE(Save(Table));
	// In memory the mesh now differs from its file.
	Table->SetExtendedBounds(Unsaved);
	const TWeakObjectPtr<UStaticMesh> OldTable(Table);
	const TWeakObjectPtr<UMaterial> OldOak(Oak);

	TArray<FReloadPackageData> ToReload;
	ToReload.Emplace(Table->GetPackage(), LOAD_None);
	ToReload.Emplace(Oak->GetPackage(), LOAD_None);
	TArray<UPackage*> Reloaded;
	ReloadPackages(ToReload, Reloaded, 1);
	ASSERT_EQ(Reloaded.Num(), 2);
	ASSERT_NE(Reloaded[0], nullptr);
	ASSERT_NE(Reloaded[1], nullptr);
	EXPECT_EQ(Reloaded[0]->GetName(), FString(TEXT("/Game/Props/SM_Table")));

	UStaticMesh* NewTable = FindObject<UStaticMesh>(nullptr, TEXT("/Game/Props/SM_Table.SM_Table"));
	UMaterial* NewOak = FindObject<UMaterial>(nullptr, TEXT("/Game/Materials/M_Oak.M_Oak"));
	ASSERT_NE(NewTable, nullptr);
	ASSERT_NE(NewOak, nullptr);
	EXPECT_NE(NewTable, Table);
	EXPECT_NE(NewOak, Oak);
	EXPECT_EQ(NewTable->GetPackage(), Reloaded[0]);
	EXPECT_TRUE(NewTable->GetBounds().BoxExtent.Equals(Saved.BoxExtent)) << "the file's state, not the old object's";
	// The new mesh was loaded while the old material still held its name; its slot follows the material's reload.
	EXPECT_EQ(NewTable->GetMaterial(0), NewOak);
	EXPECT_FALSE(IsValid(Table));
	EXPECT_FALSE(IsValid(Oak));

	CollectGarbage();
	EXPECT_FALSE(OldTable.IsValid());
	EXPECT_FALSE(OldOak.IsValid());
	EXPECT_EQ(FindObject<UStaticMesh>(nullptr, TEXT("/Game/Props/SM_Table.SM_Table")), NewTable);
}

TEST_F(FAssetTest, PackageWithoutAFileIsNotReloaded)
{
	UMaterial* Unsaved = CreateSavedAsset<UMaterial>(TEXT("/Game/Materials/M_Unsaved"));
	TArray<UPackage*> Reloaded;
	ReloadPackages({FReloadPackageData(Unsaved->GetPackage(), LOAD_None)}, Reloaded, 1);
	ASSERT_EQ(Reloaded.Num(), 1);
	EXPECT_EQ(Reloaded[0], nullptr);
	EXPECT_TRUE(IsValid(Unsaved));
	EXPECT_EQ(FindObject<UMaterial>(nullptr, TEXT("/Game/Materials/M_Unsaved.M_Unsaved")), Unsaved);
}
