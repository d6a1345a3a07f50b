// FSoftObjectPath and FTopLevelAssetPath: parsing, printing, comparing, and resolving or loading what they name.
#include "AssetTestProject.h"

#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Misc/PackageName.h"
#include "UObject/SavePackage.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/TopLevelAssetPath.h"
#include "UObject/Package.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

TEST(SoftObjectPathTest, TextSplitsIntoPackageAssetAndSubPath)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Printed;
		const TCHAR* PackageName;
		const TCHAR* AssetName;
		const TCHAR* SubPath;
	};
	const FCase Cases[] = {
		{TEXT("/Game/Props/SM_Chair.SM_Chair"), TEXT("/Game/Props/SM_Chair.SM_Chair"), TEXT("/Game/Props/SM_Chair"), TEXT("SM_Chair"), TEXT("")},
		{TEXT("/Game/Props/SM_Chair.SM_Chair:Data_0"), TEXT("/Game/Props/SM_Chair.SM_Chair:Data_0"), TEXT("/Game/Props/SM_Chair"), TEXT("SM_Chair"), TEXT("Data_0")},
		{TEXT("/Game/A.A:Sub.Inner"), TEXT("/Game/A.A:Sub.Inner"), TEXT("/Game/A"), TEXT("A"), TEXT("Sub.Inner")},
		{TEXT("/Game/Props/SM_Chair"), TEXT("/Game/Props/SM_Chair"), TEXT("/Game/Props/SM_Chair"), TEXT("None"), TEXT("")},
		{TEXT("/Script/Engine.StaticMesh'/Game/Props/SM_Chair.SM_Chair'"), TEXT("/Game/Props/SM_Chair.SM_Chair"), TEXT("/Game/Props/SM_Chair"), TEXT("SM_Chair"), TEXT("")},
		{TEXT("  /Game/Padded.Padded  "), TEXT("/Game/Padded.Padded"), TEXT("/Game/Padded"), TEXT("Padded"), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		const FSoftObjectPath Path(Case.Text);
		EXPECT_TRUE(Path.IsValid()) << FString(Case.Text);
		EXPECT_EQ(Path.ToString(), FString(Case.Printed)) << FString(Case.Text);
		EXPECT_EQ(Path.GetLongPackageName(), FString(Case.PackageName)) << FString(Case.Text);
		EXPECT_EQ(Path.GetAssetFName().ToString(), FString(Case.AssetName)) << FString(Case.Text);
		EXPECT_EQ(Path.GetSubPathString(), FString(Case.SubPath)) << FString(Case.Text);
		EXPECT_EQ(Path.IsSubobject(), FString(Case.SubPath).Len() > 0) << FString(Case.Text);
		EXPECT_EQ(FSoftObjectPath(Path.ToString()), Path) << "printing and parsing agree";
	}
	const TCHAR* Invalid[] = {TEXT(""), TEXT("None"), TEXT("Game/A.A"), TEXT("/Game/A."), TEXT("/Game/A.A:"), TEXT("/Game/A:Sub"), TEXT("/Game/A.B.C"), TEXT("/Game//A.A")};
	for (const TCHAR* Text : Invalid)
	{
		const FSoftObjectPath Path(Text);
		EXPECT_TRUE(Path.IsNull()) << FString(Text) << " gave " << Path.ToString();
		EXPECT_TRUE(Path.ToString().IsEmpty());
	}
	EXPECT_EQ(FSoftObjectPath(TEXT("/game/props/sm_chair.SM_CHAIR")), FSoftObjectPath(TEXT("/Game/Props/SM_Chair.SM_Chair"))) << "names ignore case";
	EXPECT_EQ(GetTypeHash(FSoftObjectPath(TEXT("/game/a.a"))), GetTypeHash(FSoftObjectPath(TEXT("/Game/A.A"))));
	EXPECT_TRUE(FSoftObjectPath(TEXT("/Game/A.A")).IsAsset());
	EXPECT_EQ(FSoftObjectPath(TEXT("/Game/A.A:Sub")).GetWithoutSubPath().ToString(), FString(TEXT("/Game/A.A")));
	EXPECT_EQ(FSoftObjectPath(FName(TEXT("/Game/A")), FName(TEXT("A")), TEXT("Sub")).ToString(), FString(TEXT("/Game/A.A:Sub")));
}

TEST(SoftObjectPathTest, TopLevelAssetPathsNameClassesAndAssets)
{
	const FTopLevelAssetPath ClassPath(TEXT("/Script/Engine.StaticMesh"));
	EXPECT_TRUE(ClassPath.IsValid());
	EXPECT_EQ(ClassPath.GetPackageName(), FName(TEXT("/Script/Engine")));
	EXPECT_EQ(ClassPath.GetAssetName(), FName(TEXT("StaticMesh")));
	EXPECT_EQ(ClassPath, FTopLevelAssetPath(FName(TEXT("/Script/Engine")), FName(TEXT("StaticMesh"))));
	EXPECT_EQ(ClassPath, FTopLevelAssetPath(UStaticMesh::StaticClass()));
	EXPECT_EQ(FTopLevelAssetPath(UTexture2D::StaticClass()).ToString(), FString(TEXT("/Script/Engine.Texture2D")));
	EXPECT_EQ(FTopLevelAssetPath(TEXT("/Game/Pkg")).ToString(), FString(TEXT("/Game/Pkg")));
	EXPECT_TRUE(FTopLevelAssetPath(TEXT("/Game/Pkg")).GetAssetName().IsNone());

	const TCHAR* Invalid[] = {TEXT(""), TEXT("StaticMesh"), TEXT("/Game/A.A:Sub"), TEXT("/Game/A."), TEXT("/Game/A.B.C")};
	for (const TCHAR* Text : Invalid)
	{
		EXPECT_TRUE(FTopLevelAssetPath(Text).IsNull()) << FString(Text);
	}
	FTopLevelAssetPath Reset(TEXT("/Game/A.A"));
	EXPECT_FALSE(Reset.TrySetPath(TEXT("not a path")));
	EXPECT_TRUE(Reset.IsNull()) << "a failed TrySetPath leaves an empty path";
	EXPECT_LT(FTopLevelAssetPath(TEXT("/Game/A.A")).Compare(FTopLevelAssetPath(TEXT("/Game/B.B"))), 0);
}

TEST_F(FAssetTest, SoftObjectPathsResolveAndLoad)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Soft/SM_Soft"));
	UStaticMesh* Mesh = NewObject<UStaticMesh>(Package, TEXT("SM_Soft"), RF_Public | RF_Standalone);
	const FSoftObjectPath Path(Mesh);
	EXPECT_EQ(Path.ToString(), FString(TEXT("/Game/Soft/SM_Soft.SM_Soft")));
	EXPECT_EQ(Path.ResolveObject(), Mesh);
	EXPECT_EQ(FTopLevelAssetPath(Mesh).ToString(), Path.ToString());
	EXPECT_EQ(FTopLevelAssetPath(Package).ToString(), FString(TEXT("/Game/Soft/SM_Soft")));
	UObject* Inner = NewObject<UTexture2D>(Mesh, TEXT("Inner"));
	EXPECT_TRUE(FTopLevelAssetPath(Inner).IsNull()) << "an object inside an asset is not top-level";
	EXPECT_EQ(FSoftObjectPath(Inner).ToString(), FString(TEXT("/Game/Soft/SM_Soft.SM_Soft:Inner")));

	ASSERT_TRUE(UPackage::SavePackage(Package, Mesh, *FPackageName::LongPackageNameToFilename(Package->GetName(), TEXT(".uasset")), FSavePackageArgs()));
	FAssetTestProject::UnloadAllPackages();
	EXPECT_EQ(Path.ResolveObject(), nullptr) << "resolving never loads";
	UObject* Loaded = Path.TryLoad();
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->GetPathName(), Path.ToString());
	EXPECT_EQ(FSoftObjectPath(TEXT("/Game/Soft/SM_Missing.SM_Missing")).TryLoad(), nullptr);
}
