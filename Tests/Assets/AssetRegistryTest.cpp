// The asset registry: scans of package files, rescans, queries by package, path, class and filter, and in-memory assets.
#include "AssetTestProject.h"
#include "AssetTestTypes.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Logging/LogCapture.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/SavePackage.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	/**
	 * Builds package files the way the importer receives them: saved outside the project's Content folder (so
	 * the registry is not told about them) and copied in later with AddToContent.
	 */
	class FStagedPackages
	{
	public:
		explicit FStagedPackages(const FAssetTestProject& InProject) : Project(InProject) {}

		template <typename T>
		T* Create(const FString& LongPackageName)
		{
			UPackage* Package = CreatePackage(*LongPackageName);
			return NewObject<T>(Package, FName(*FPackageName::GetShortName(LongPackageName)), RF_Public | RF_Standalone);
		}

		/** Saves the asset's package into the staging folder. */
		bool Stage(UObject* Asset)
		{
			const FString PackageName = Asset->GetPackage()->GetName();
			return UPackage::SavePackage(Asset->GetPackage(), Asset, *StagedFile(PackageName), FSavePackageArgs());
		}

		/** Copies a staged package file to where its package name puts it under a mount point. */
		bool AddToContent(const FString& LongPackageName)
		{
			const FString Destination = FPackageName::LongPackageNameToFilename(LongPackageName, FPackageName::GetAssetPackageExtension());
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(Destination), true);
			return IFileManager::Get().Copy(*Destination, *StagedFile(LongPackageName)) == COPY_OK;
		}

	private:
		FString StagedFile(const FString& LongPackageName) const
		{
			return Project.GetDir() / TEXT("Staging") + LongPackageName + FPackageName::GetAssetPackageExtension();
		}

		const FAssetTestProject& Project;
	};

	/** The assets' object paths, sorted and joined with ", ". */
	FString ObjectPaths(const TArray<FAssetData>& Assets)
	{
		TArray<FString> Paths;
		for (const FAssetData& Asset : Assets)
		{
			Paths.Add(Asset.GetObjectPathString());
		}
		Paths.Sort();
		return FString::Join(Paths, TEXT(", "));
	}

	FString Sorted(TArray<FString> Paths)
	{
		Paths.Sort();
		return FString::Join(Paths, TEXT(", "));
	}

	IAssetRegistry& Registry()
	{
		return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	}

	/** Forgets what earlier tests' projects had: the registry outlives each test. */
	void RescanGame()
	{
		Registry().ScanPathsSynchronous({TEXT("/Game"), FString(TEXT("/")) + FAssetTestProject::PluginName()}, true);
	}
}

class FAssetRegistryTest : public FAssetTest
{
protected:
	virtual void SetUp() override
	{
		FAssetTest::SetUp();
		// Scene: a base material, an instance of it, a mesh using both, a texture in a sub folder, all staged.
		UMaterial* Base = Staged.Create<UMaterial>(TEXT("/Game/Materials/M_Base"));
		UMaterialInstanceConstant* Wood = Staged.Create<UMaterialInstanceConstant>(TEXT("/Game/Materials/MI_Wood"));
		Wood->SetParentEditorOnly(Base);
		UStaticMesh* Chair = Staged.Create<UStaticMesh>(TEXT("/Game/Props/SM_Chair"));
		Chair->SetStaticMaterials({FStaticMaterial(Wood, TEXT("Seat"))});
		UTexture2D* Texture = Staged.Create<UTexture2D>(TEXT("/Game/Props/Textures/T_Oak"));
		UStaticMesh* Table = Staged.Create<UStaticMesh>(TEXT("/Game/Props/SM_Table"));
		for (UObject* Asset : TArray<UObject*>{Base, Wood, Chair, Texture, Table})
		{
			ASSERT_TRUE(Staged.Stage(Asset));
		}
		FAssetTestProject::UnloadAllPackages();
		for (const TCHAR* Name : {TEXT("/Game/Materials/M_Base"), TEXT("/Game/Materials/MI_Wood"), TEXT("/Game/Props/SM_Chair"), TEXT("/Game/Props/Textures/T_Oak")})
		{
			ASSERT_TRUE(Staged.AddToContent(Name));
		}
		RescanGame();
	}

	FStagedPackages Staged{Project};
};

TEST_F(FAssetRegistryTest, ModuleAndInterfaceGiveTheSameRegistry)
{
	EXPECT_EQ(&Registry(), IAssetRegistry::Get());
	EXPECT_EQ(&FAssetRegistryModule::GetRegistry(), &IAssetRegistry::GetChecked());
	EXPECT_FALSE(Registry().IsLoadingAssets());
}

TEST_F(FAssetRegistryTest, AssetsByPackageNameDescribeTheAsset)
{
	TArray<FAssetData> Assets;
	EXPECT_TRUE(Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_Chair"), Assets));
	ASSERT_EQ(Assets.Num(), 1);
	const FAssetData& Chair = Assets[0];
	EXPECT_TRUE(Chair.IsValid());
	EXPECT_TRUE(Chair.IsUAsset());
	EXPECT_EQ(Chair.PackageName, FName(TEXT("/Game/Props/SM_Chair")));
	EXPECT_EQ(Chair.PackagePath, FName(TEXT("/Game/Props")));
	EXPECT_EQ(Chair.AssetName, FName(TEXT("SM_Chair")));
	EXPECT_EQ(Chair.AssetClassPath.ToString(), FString(TEXT("/Script/Engine.StaticMesh")));
	EXPECT_EQ(Chair.AssetClassPath.GetPackageName(), FName(TEXT("/Script/Engine")));
	EXPECT_EQ(Chair.AssetClassPath.GetAssetName(), FName(TEXT("StaticMesh")));
	EXPECT_EQ(Chair.GetObjectPathString(), FString(TEXT("/Game/Props/SM_Chair.SM_Chair")));
	EXPECT_EQ(Chair.GetSoftObjectPath(), FSoftObjectPath(TEXT("/Game/Props/SM_Chair.SM_Chair")));
	EXPECT_EQ(Chair.GetClass(), UStaticMesh::StaticClass());
	EXPECT_TRUE(Chair.IsInstanceOf(UObject::StaticClass()));
	EXPECT_EQ(Chair.GetFullName(), FString(TEXT("/Script/Engine.StaticMesh /Game/Props/SM_Chair.SM_Chair")));

	// Scanning does not load anything; GetAsset does.
	EXPECT_FALSE(Chair.IsAssetLoaded());
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Props/SM_Chair")), nullptr);
	UStaticMesh* Mesh = Cast<UStaticMesh>(Chair.GetAsset());
	ASSERT_NE(Mesh, nullptr);
	EXPECT_TRUE(Chair.IsAssetLoaded());
	EXPECT_EQ(Mesh->GetMaterial(0)->GetName(), FString(TEXT("MI_Wood")));

	EXPECT_TRUE(Registry().GetAssetByObjectPath(FSoftObjectPath(TEXT("/Game/Materials/MI_Wood.MI_Wood"))).IsValid());
	EXPECT_FALSE(Registry().GetAssetByObjectPath(FSoftObjectPath(TEXT("/Game/Materials/MI_Nothing.MI_Nothing"))).IsValid());
}

TEST_F(FAssetRegistryTest, ClassPathsAreTheEngineClassNames)
{
	struct FCase
	{
		const TCHAR* PackageName;
		UClass* Class;
		const TCHAR* ClassPath;
	};
	const FCase Cases[] = {
		{TEXT("/Game/Props/SM_Chair"), UStaticMesh::StaticClass(), TEXT("/Script/Engine.StaticMesh")},
		{TEXT("/Game/Materials/MI_Wood"), UMaterialInstanceConstant::StaticClass(), TEXT("/Script/Engine.MaterialInstanceConstant")},
		{TEXT("/Game/Materials/M_Base"), UMaterial::StaticClass(), TEXT("/Script/Engine.Material")},
		{TEXT("/Game/Props/Textures/T_Oak"), UTexture2D::StaticClass(), TEXT("/Script/Engine.Texture2D")},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FAssetData> Assets;
		Registry().GetAssetsByPackageName(FName(Case.PackageName), Assets);
		ASSERT_EQ(Assets.Num(), 1) << FString(Case.PackageName);
		EXPECT_EQ(Assets[0].AssetClassPath.ToString(), FString(Case.ClassPath)) << FString(Case.PackageName);
		EXPECT_EQ(Assets[0].AssetClassPath, FTopLevelAssetPath(Case.Class)) << FString(Case.PackageName);
		EXPECT_EQ(Case.Class->GetPathName(), FString(Case.ClassPath));
	}
}

TEST_F(FAssetRegistryTest, NewFilesAreSeenOnlyAfterARescan)
{
	TArray<FAssetData> Added;
	TArray<FAssetData> Removed;
	const FDelegateHandle AddedHandle = Registry().OnAssetAdded().AddLambda([&Added](const FAssetData& Data) { Added.Add(Data); });
	const FDelegateHandle RemovedHandle = Registry().OnAssetRemoved().AddLambda([&Removed](const FAssetData& Data) { Removed.Add(Data); });

	ASSERT_TRUE(Staged.AddToContent(TEXT("/Game/Props/SM_Table")));
	IFileManager::Get().Delete(*FPackageName::LongPackageNameToFilename(TEXT("/Game/Props/SM_Chair"), TEXT(".uasset")));

	TArray<FAssetData> Assets;
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_Table"), Assets);
	EXPECT_EQ(Assets.Num(), 0) << "the file appeared after the scan";
	Registry().ScanPathsSynchronous({TEXT("/Game")});
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_Table"), Assets);
	EXPECT_EQ(Assets.Num(), 0) << "a path that was scanned is not scanned again without bForceRescan";
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_Chair"), Assets);
	EXPECT_EQ(Assets.Num(), 1) << "the deleted file is still known";

	Assets.Reset();
	Registry().ScanPathsSynchronous({TEXT("/Game/Props")}, true);
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_Table"), Assets);
	EXPECT_EQ(Assets.Num(), 1);
	Assets.Reset();
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_Chair"), Assets);
	EXPECT_EQ(Assets.Num(), 0);
	EXPECT_EQ(ObjectPaths(Added), Sorted({TEXT("/Game/Props/SM_Table.SM_Table")}));
	EXPECT_EQ(ObjectPaths(Removed), Sorted({TEXT("/Game/Props/SM_Chair.SM_Chair")}));

	Registry().OnAssetAdded().Remove(AddedHandle);
	Registry().OnAssetRemoved().Remove(RemovedHandle);
}

TEST_F(FAssetRegistryTest, ScanningAFolderOnDiskWorksLikeItsPackagePath)
{
	ASSERT_TRUE(Staged.AddToContent(TEXT("/Game/Props/SM_Table")));
	Registry().ScanPathsSynchronous({Project.GetContentDir() / TEXT("Props")}, true);
	TArray<FAssetData> Assets;
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_Table"), Assets);
	EXPECT_EQ(Assets.Num(), 1);
	Registry().ScanFilesSynchronous({Project.GetContentDir() / TEXT("Props/SM_Table.uasset")}, true);
	Assets.Reset();
	Registry().GetAssetsByPackageName(TEXT("/game/Props/SM_Table"), Assets);
	EXPECT_EQ(Assets.Num(), 1);
}

TEST_F(FAssetRegistryTest, FiltersSelectByPathClassAndName)
{
	struct FCase
	{
		const char* Description;
		FARFilter Filter;
		TArray<FString> Expected;
	};
	auto Make = [](auto Setup)
	{
		FARFilter Filter;
		Setup(Filter);
		return Filter;
	};
	const TArray<FCase> Cases = {
		{"path, not recursive", Make([](FARFilter& F) { F.PackagePaths.Add(TEXT("/Game/Props")); }),
			{TEXT("/Game/Props/SM_Chair.SM_Chair")}},
		{"path, recursive", Make([](FARFilter& F) { F.PackagePaths.Add(TEXT("/Game/Props")); F.bRecursivePaths = true; }),
			{TEXT("/Game/Props/SM_Chair.SM_Chair"), TEXT("/Game/Props/Textures/T_Oak.T_Oak")}},
		{"root path, recursive", Make([](FARFilter& F) { F.PackagePaths.Add(TEXT("/Game")); F.bRecursivePaths = true; }),
			{TEXT("/Game/Materials/MI_Wood.MI_Wood"), TEXT("/Game/Materials/M_Base.M_Base"), TEXT("/Game/Props/SM_Chair.SM_Chair"),
				TEXT("/Game/Props/Textures/T_Oak.T_Oak")}},
		{"class", Make([](FARFilter& F) { F.ClassPaths.Add(FTopLevelAssetPath(UMaterialInstanceConstant::StaticClass())); }),
			{TEXT("/Game/Materials/MI_Wood.MI_Wood")}},
		{"base class without subclasses", Make([](FARFilter& F) { F.ClassPaths.Add(FTopLevelAssetPath(TEXT("/Script/Engine.MaterialInterface"))); }),
			{}},
		{"base class with subclasses", Make([](FARFilter& F) { F.ClassPaths.Add(FTopLevelAssetPath(TEXT("/Script/Engine.MaterialInterface"))); F.bRecursiveClasses = true; }),
			{TEXT("/Game/Materials/MI_Wood.MI_Wood"), TEXT("/Game/Materials/M_Base.M_Base")}},
		{"subclasses minus an excluded class", Make([](FARFilter& F)
			{
				F.ClassPaths.Add(FTopLevelAssetPath(TEXT("/Script/Engine.MaterialInterface")));
				F.bRecursiveClasses = true;
				F.RecursiveClassPathsExclusionSet.Add(FTopLevelAssetPath(TEXT("/Script/Engine.MaterialInstance")));
			}),
			{TEXT("/Game/Materials/M_Base.M_Base")}},
		{"path and class together", Make([](FARFilter& F)
			{
				F.PackagePaths.Add(TEXT("/Game"));
				F.bRecursivePaths = true;
				F.ClassPaths.Add(FTopLevelAssetPath(TEXT("/Script/Engine.Texture2D")));
			}),
			{TEXT("/Game/Props/Textures/T_Oak.T_Oak")}},
		{"package names", Make([](FARFilter& F) { F.PackageNames = {TEXT("/Game/Materials/M_Base"), TEXT("/Game/Props/SM_Chair")}; }),
			{TEXT("/Game/Materials/M_Base.M_Base"), TEXT("/Game/Props/SM_Chair.SM_Chair")}},
		{"object paths", Make([](FARFilter& F) { F.SoftObjectPaths.Add(FSoftObjectPath(TEXT("/Game/Props/SM_Chair.SM_Chair"))); }),
			{TEXT("/Game/Props/SM_Chair.SM_Chair")}},
		{"object path names", Make([](FARFilter& F) { F.ObjectPaths.Add(TEXT("/Game/Materials/MI_Wood.MI_Wood")); }),
			{TEXT("/Game/Materials/MI_Wood.MI_Wood")}},
		{"path that holds nothing", Make([](FARFilter& F) { F.PackagePaths.Add(TEXT("/Game/Empty")); F.bRecursivePaths = true; }),
			{}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FAssetData> Assets;
		EXPECT_TRUE(Registry().GetAssets(Case.Filter, Assets)) << Case.Description;
		EXPECT_EQ(ObjectPaths(Assets), Sorted(Case.Expected)) << Case.Description;
	}

	TArray<FAssetData> ByClass;
	Registry().GetAssetsByClass(FTopLevelAssetPath(TEXT("/Script/Engine.StaticMesh")), ByClass);
	EXPECT_EQ(ObjectPaths(ByClass), Sorted({TEXT("/Game/Props/SM_Chair.SM_Chair")}));
	TArray<FAssetData> ByPath;
	Registry().GetAssetsByPath(TEXT("/Game/Materials"), ByPath);
	EXPECT_EQ(ByPath.Num(), 2);
	EXPECT_TRUE(Registry().HasAssets(TEXT("/Game/Props"), true));
	EXPECT_FALSE(Registry().HasAssets(TEXT("/Game/Empty"), true));
	TArray<FString> SubPaths;
	Registry().GetSubPaths(TEXT("/Game"), SubPaths, true);
	EXPECT_EQ(Sorted(SubPaths), Sorted({TEXT("/Game/Materials"), TEXT("/Game/Props"), TEXT("/Game/Props/Textures")}));
}

TEST_F(FAssetRegistryTest, SearchablePropertiesBecomeTags)
{
	TArray<FAssetData> Assets;
	Registry().GetAssetsByPackageName(TEXT("/Game/Materials/MI_Wood"), Assets);
	ASSERT_EQ(Assets.Num(), 1);
	FString Parent;
	ASSERT_TRUE(Assets[0].GetTagValue(TEXT("Parent"), Parent));
	EXPECT_TRUE(Parent.Contains(TEXT("/Game/Materials/M_Base.M_Base"))) << Parent;
	EXPECT_FALSE(Assets[0].GetTagValue(TEXT("NoSuchTag"), Parent));
	EXPECT_TRUE(Assets[0].FindTag(TEXT("Parent")));
}

TEST_F(FAssetRegistryTest, InMemoryAssetsAreListedUntilDeleted)
{
	UStaticMesh* Created = Staged.Create<UStaticMesh>(TEXT("/Game/Props/SM_New"));
	UObject* Announced = nullptr;
	const FDelegateHandle Handle = Registry().OnInMemoryAssetCreated().AddLambda([&Announced](UObject* Object) { Announced = Object; });
	FAssetRegistryModule::AssetCreated(Created);
	Registry().OnInMemoryAssetCreated().Remove(Handle);
	EXPECT_EQ(Announced, Created);

	TArray<FAssetData> Assets;
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_New"), Assets);
	ASSERT_EQ(Assets.Num(), 1);
	EXPECT_EQ(Assets[0].AssetClassPath.ToString(), FString(TEXT("/Script/Engine.StaticMesh")));
	EXPECT_TRUE(Assets[0].IsAssetLoaded());
	Assets.Reset();
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_New"), Assets, true);
	EXPECT_EQ(Assets.Num(), 0) << "not on disk";
	Assets.Reset();
	FARFilter Filter;
	Filter.PackagePaths.Add(TEXT("/Game/Props"));
	Registry().GetAssets(Filter, Assets);
	EXPECT_EQ(ObjectPaths(Assets), Sorted({TEXT("/Game/Props/SM_Chair.SM_Chair"), TEXT("/Game/Props/SM_New.SM_New")}));

	FAssetRegistryModule::AssetDeleted(Created);
	Assets.Reset();
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_New"), Assets);
	EXPECT_EQ(Assets.Num(), 0);
}

TEST_F(FAssetRegistryTest, SavingAPackageUpdatesItsEntry)
{
	UTexture2D* Texture = Staged.Create<UTexture2D>(TEXT("/Game/Saved/T_Saved"));
	ASSERT_TRUE(UPackage::SavePackage(Texture->GetPackage(), Texture,
		*FPackageName::LongPackageNameToFilename(TEXT("/Game/Saved/T_Saved"), FPackageName::GetAssetPackageExtension()), FSavePackageArgs()));
	TArray<FAssetData> Assets;
	Registry().GetAssetsByPackageName(TEXT("/Game/Saved/T_Saved"), Assets, true);
	ASSERT_EQ(Assets.Num(), 1);
	EXPECT_EQ(Assets[0].AssetClassPath.ToString(), FString(TEXT("/Script/Engine.Texture2D")));
}

TEST_F(FAssetRegistryTest, UnreadableFilesAreSkippedWithAWarning)
{
	ASSERT_TRUE(FAssetTestProject::WriteText(Project.GetContentDir() / TEXT("Props/SM_Broken.uasset"), TEXT("Z9UASSET 9\nEnd\n")));
	FLogCapture Capture;
	RescanGame();
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Warning, TEXT("unsupported package version 9")));
	TArray<FAssetData> Assets;
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_Broken"), Assets);
	EXPECT_EQ(Assets.Num(), 0);
	Registry().GetAssetsByPackageName(TEXT("/Game/Props/SM_Chair"), Assets);
	EXPECT_EQ(Assets.Num(), 1);
}

TEST_F(FAssetRegistryTest, SearchAllAssetsScansEveryMountPoint)
{
	UMaterial* PluginMaterial = Staged.Create<UMaterial>(TEXT("/Z9TestContent/Materials/M_Plugin"));
	ASSERT_TRUE(Staged.Stage(PluginMaterial));
	ASSERT_TRUE(Staged.AddToContent(TEXT("/Z9TestContent/Materials/M_Plugin")));
	Registry().ScanPathsSynchronous({TEXT("/Z9TestContent")}, true);
	Registry().SearchAllAssets(true);
	Registry().WaitForCompletion();
	EXPECT_TRUE(Registry().IsSearchAllAssets());
	TArray<FAssetData> Assets;
	Registry().GetAssetsByPath(TEXT("/Z9TestContent"), Assets, true);
	EXPECT_EQ(ObjectPaths(Assets), Sorted({TEXT("/Z9TestContent/Materials/M_Plugin.M_Plugin")}));
}
