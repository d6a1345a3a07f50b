// FPackageName: file names to package names and back, mount points (project, engine, plug-ins, registered) and paths.
#include "AssetTestProject.h"

#include "Misc/PackageName.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST_F(FAssetTest, FilenamesConvertToLongPackageNames)
{
	const FString Content = Project.GetContentDir();
	const FString PluginContent = Project.GetPluginContentDir();
	FString RelativeToWorkingDir = Content / TEXT("Props/SM_Chair.uasset");
	char WorkingDir[4096] = {};
	ASSERT_NE(getcwd(WorkingDir, sizeof(WorkingDir)), nullptr);
	ASSERT_TRUE(FPaths::MakePathRelativeTo(RelativeToWorkingDir, *(FString(UTF8_TO_TCHAR(WorkingDir)) + TEXT("/"))));

	struct FCase
	{
		FString Input;
		FString Expected;
	};
	const FCase Cases[] = {
		{Content / TEXT("Props/SM_Chair.uasset"), TEXT("/Game/Props/SM_Chair")},
		{Content / TEXT("Maps/Showroom.umap"), TEXT("/Game/Maps/Showroom")},
		{Content / TEXT("SM_Top"), TEXT("/Game/SM_Top")},
		{Content / TEXT("Props/../Props/./SM_Chair.uasset"), TEXT("/Game/Props/SM_Chair")},
		{Content / TEXT("Props") + TEXT("/"), TEXT("/Game/Props/")},
		{Content + TEXT("/"), TEXT("/Game/")},
		{RelativeToWorkingDir, TEXT("/Game/Props/SM_Chair")},
		{Content.Replace(TEXT("/"), TEXT("\\")) + TEXT("\\Props\\SM_Chair.uasset"), TEXT("/Game/Props/SM_Chair")},
		{PluginContent / TEXT("Materials/M_Plugin.uasset"), TEXT("/Z9TestContent/Materials/M_Plugin")},
		{FPaths::EngineContentDir() / TEXT("EngineMaterials/M_Default.uasset"), TEXT("/Engine/EngineMaterials/M_Default")},
		// Names that already are package names keep their path and take the root's spelling.
		{TEXT("/Game/Props/SM_Chair"), TEXT("/Game/Props/SM_Chair")},
		{TEXT("/game/Props/SM_Chair.uasset"), TEXT("/Game/Props/SM_Chair")},
		{TEXT("/z9testcontent/Materials/M_Plugin"), TEXT("/Z9TestContent/Materials/M_Plugin")},
		{TEXT("/GAME"), TEXT("/Game")},
		// Letters beyond ASCII are fine in package names.
		{Content / TEXT("\u00e9t\u00e9/\u6905\u5b50.uasset"), TEXT("/Game/\u00e9t\u00e9/\u6905\u5b50")},
	};
	for (const FCase& Case : Cases)
	{
		FString PackageName;
		FString Reason;
		EXPECT_TRUE(FPackageName::TryConvertFilenameToLongPackageName(Case.Input, PackageName, &Reason)) << Case.Input << ": " << Reason;
		EXPECT_TRUE(PackageName.Equals(Case.Expected, ESearchCase::CaseSensitive)) << Case.Input << " gave " << PackageName;
		EXPECT_TRUE(FPackageName::FilenameToLongPackageName(Case.Input).Equals(Case.Expected, ESearchCase::CaseSensitive)) << Case.Input;
	}
}

TEST_F(FAssetTest, FilesOutsideEveryMountPointDoNotConvert)
{
	const FString Outside[] = {
		Project.GetDir() / TEXT("Saved/SM_Chair.uasset"),
		Project.GetContentDir() + TEXT("Extra/SM_Chair.uasset"),
		TEXT("/Unmounted/SM_Chair"),
		TEXT("/Game/../../etc/passwd"),
		TEXT(""),
	};
	for (const FString& Input : Outside)
	{
		FString PackageName;
		FString Reason;
		EXPECT_FALSE(FPackageName::TryConvertFilenameToLongPackageName(Input, PackageName, &Reason)) << Input << " gave " << PackageName;
		EXPECT_FALSE(Reason.IsEmpty()) << Input;
	}
	FString Reason;
	FString Ignored;
	FPackageName::TryConvertFilenameToLongPackageName(Project.GetDir() / TEXT("Saved/SM_Chair.uasset"), Ignored, &Reason);
	EXPECT_TRUE(Reason.Contains(TEXT("/Game/"))) << "the reason lists the mounted roots: " << Reason;
	EXPECT_TRUE(Reason.Contains(TEXT("/Z9TestContent/"))) << Reason;
}

TEST_F(FAssetTest, FilesWithCharactersAPackageNameMayNotHoldDoNotConvert)
{
	const FString Content = Project.GetContentDir();
	const FString Invalid[] = {
		Content / TEXT("Props/SM_Chair.v2.uasset"),
		Content / TEXT("?t?/??.uasset"),
		Content / TEXT("Props/SM_Chair's.uasset"),
		Content / TEXT("Props/A&B.uasset"),
		Content / TEXT("Folder.Old/SM_Chair.uasset"),
		TEXT("/Game/Props/SM:Chair"),
	};
	for (const FString& Input : Invalid)
	{
		FString PackageName = TEXT("untouched");
		FString Reason;
		EXPECT_FALSE(FPackageName::TryConvertFilenameToLongPackageName(Input, PackageName, &Reason)) << Input << " gave " << PackageName;
		EXPECT_EQ(PackageName, FString(TEXT("untouched"))) << Input;
		EXPECT_TRUE(Reason.Contains(TEXT("illegal character"))) << Input << ": " << Reason;
	}
}

using FAssetDeathTest = FAssetTest;

TEST_F(FAssetDeathTest, FilenameToLongPackageNameStopsTheEditorOnAFileThatNamesNoPackage)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const FString Outside = Project.GetDir() / TEXT("Saved/SM_Chair.uasset");
	EXPECT_DEATH(FPackageName::FilenameToLongPackageName(Outside), "FilenameToLongPackageName failed to convert '.*Saved/SM_Chair.uasset'");
	const FString Garbled = Project.GetContentDir() / TEXT("?t?/??.uasset");
	EXPECT_DEATH(FPackageName::FilenameToLongPackageName(Garbled), "illegal character");
}

TEST_F(FAssetTest, LongPackageNamesConvertToFilenames)
{
	const FString Content = Project.GetContentDir();
	struct FCase
	{
		FString Input;
		FString Extension;
		FString Expected;
	};
	const FCase Cases[] = {
		{TEXT("/Game/Props/SM_Chair"), FPackageName::GetAssetPackageExtension(), Content / TEXT("Props/SM_Chair.uasset")},
		{TEXT("/game/Props/SM_Chair"), FPackageName::GetAssetPackageExtension(), Content / TEXT("Props/SM_Chair.uasset")},
		{TEXT("/Game/Maps/Showroom"), FPackageName::GetMapPackageExtension(), Content / TEXT("Maps/Showroom.umap")},
		{TEXT("/Game/Props"), TEXT(""), Content / TEXT("Props")},
		{TEXT("/Game/"), TEXT(""), Content + TEXT("/")},
		{TEXT("/Z9TestContent/Materials/M_Plugin"), TEXT(".uasset"), Project.GetPluginContentDir() / TEXT("Materials/M_Plugin.uasset")},
		{TEXT("/Engine/EngineMaterials/M_Default"), TEXT(".uasset"), FPaths::EngineContentDir() + TEXT("EngineMaterials/M_Default.uasset")},
	};
	for (const FCase& Case : Cases)
	{
		FString Filename;
		EXPECT_TRUE(FPackageName::TryConvertLongPackageNameToFilename(Case.Input, Filename, Case.Extension)) << Case.Input;
		EXPECT_TRUE(Filename.Equals(Case.Expected, ESearchCase::CaseSensitive)) << Case.Input << " gave " << Filename;
		EXPECT_EQ(FPackageName::LongPackageNameToFilename(Case.Input, Case.Extension), Case.Expected);
	}
	const TCHAR* Unmapped[] = {TEXT("/Unknown/SM_Chair"), TEXT("Game/SM_Chair"), TEXT("/Game/../Saved/Config"), TEXT("")};
	for (const TCHAR* Input : Unmapped)
	{
		FString Filename;
		EXPECT_FALSE(FPackageName::TryConvertLongPackageNameToFilename(Input, Filename)) << FString(Input) << " gave " << Filename;
	}
}

TEST_F(FAssetTest, LongPackageNamesAreValidated)
{
	using EErrorCode = FPackageName::EErrorCode;
	struct FCase
	{
		const TCHAR* Name;
		bool bIncludeReadOnlyRoots;
		bool bValid;
		EErrorCode Reason;
	};
	const FCase Cases[] = {
		{TEXT("/Game/Props/SM_Chair"), false, true, EErrorCode::PackageNameUnknown},
		{TEXT("/game/SM_Chair"), false, true, EErrorCode::PackageNameUnknown},
		{TEXT("/Z9TestContent/M_Plugin"), false, true, EErrorCode::PackageNameUnknown},
		{TEXT(""), false, false, EErrorCode::PackageNameEmptyPath},
		{TEXT("Game/SM_Chair"), false, false, EErrorCode::LongPackageNames_PathWithNoStartingSlash},
		{TEXT("/Game/SM Chair"), false, false, EErrorCode::PackageNameSpacesNotAllowed},
		{TEXT("/Game/SM_Chair.SM_Chair"), false, false, EErrorCode::PackageNameContainsInvalidCharacters},
		{TEXT("/Game/SM:Chair"), false, false, EErrorCode::PackageNameContainsInvalidCharacters},
		{TEXT("/Game//SM_Chair"), false, false, EErrorCode::LongPackageNames_PathWithDoubleSlash},
		{TEXT("/Game/Props/"), false, false, EErrorCode::LongPackageNames_PathWithTrailingSlash},
		{TEXT("/Game"), false, false, EErrorCode::LongPackageNames_PathTooShort},
		{TEXT("/Unmounted/SM_Chair"), false, false, EErrorCode::PackageNamePathNotMounted},
		{TEXT("/Script/Engine"), false, false, EErrorCode::PackageNamePathNotMounted},
		{TEXT("/Script/Engine"), true, true, EErrorCode::PackageNameUnknown},
		{TEXT("/Temp/Scratch"), true, true, EErrorCode::PackageNameUnknown},
	};
	for (const FCase& Case : Cases)
	{
		EErrorCode Reason = EErrorCode::PackageNameUnknown;
		EXPECT_EQ(FPackageName::IsValidLongPackageName(Case.Name, Case.bIncludeReadOnlyRoots, &Reason), Case.bValid) << FString(Case.Name);
		EXPECT_EQ(Reason, Case.Reason) << FString(Case.Name);
		if (!Case.bValid)
		{
			EXPECT_FALSE(FPackageName::FormatErrorAsString(Case.Name, Reason).IsEmpty());
		}
	}
	EXPECT_TRUE(FPackageName::IsValidObjectPath(TEXT("/Game/Props/SM_Chair.SM_Chair")));
	EXPECT_TRUE(FPackageName::IsValidObjectPath(TEXT("/Game/Props/SM_Chair.SM_Chair:Data_0")));
	EXPECT_FALSE(FPackageName::IsValidObjectPath(TEXT("/Game/Props/SM_Chair")));
	EXPECT_FALSE(FPackageName::IsValidObjectPath(TEXT("/Game/Props/SM_Chair.")));
	EXPECT_FALSE(FPackageName::IsValidObjectPath(TEXT("/Nowhere/SM_Chair.SM_Chair")));
}

TEST(PackageNameTest, ObjectPathsSplitIntoTheirParts)
{
	struct FCase
	{
		const TCHAR* Path;
		const TCHAR* PackageName;
		const TCHAR* ObjectName;
		const TCHAR* PathWithinPackage;
	};
	const FCase Cases[] = {
		{TEXT("/Game/MyAsset.MyAsset:SubObject.AnotherObject"), TEXT("/Game/MyAsset"), TEXT("AnotherObject"), TEXT("MyAsset:SubObject.AnotherObject")},
		{TEXT("/Game/MyAsset.MyAsset:SubObject"), TEXT("/Game/MyAsset"), TEXT("SubObject"), TEXT("MyAsset:SubObject")},
		{TEXT("/Game/MyAsset.MyAsset"), TEXT("/Game/MyAsset"), TEXT("MyAsset"), TEXT("MyAsset")},
		{TEXT("/Game/MyAsset"), TEXT("/Game/MyAsset"), TEXT("/Game/MyAsset"), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FPackageName::ObjectPathToPackageName(Case.Path), FString(Case.PackageName)) << FString(Case.Path);
		EXPECT_EQ(FPackageName::ObjectPathToObjectName(Case.Path), FString(Case.ObjectName)) << FString(Case.Path);
		EXPECT_EQ(FPackageName::ObjectPathToPathWithinPackage(Case.Path), FString(Case.PathWithinPackage)) << FString(Case.Path);
	}
	EXPECT_EQ(FPackageName::GetShortName(TEXT("/Game/Props/SM_Chair")), FString(TEXT("SM_Chair")));
	EXPECT_EQ(FPackageName::GetShortName(FName(TEXT("/Game/SM_Top"))), FString(TEXT("SM_Top")));
	EXPECT_EQ(FPackageName::GetShortName(TEXT("SM_Plain")), FString(TEXT("SM_Plain")));
	EXPECT_EQ(FPackageName::GetShortFName(TEXT("/Game/Props/SM_Chair")), FName(TEXT("SM_Chair")));
	EXPECT_EQ(FPackageName::GetLongPackagePath(TEXT("/Game/Props/SM_Chair")), FString(TEXT("/Game/Props")));
	EXPECT_EQ(FPackageName::GetLongPackagePath(TEXT("/Game/SM_Top")), FString(TEXT("/Game")));
	EXPECT_EQ(FPackageName::GetAssetPackageExtension(), FString(TEXT(".uasset")));
	EXPECT_EQ(FPackageName::GetMapPackageExtension(), FString(TEXT(".umap")));
	EXPECT_TRUE(FPackageName::IsPackageFilename(TEXT("/x/Level.umap")));
	EXPECT_FALSE(FPackageName::IsPackageFilename(TEXT("/x/notes.txt")));
	EXPECT_TRUE(FPackageName::IsShortPackageName(TEXT("SM_Chair")));
	EXPECT_FALSE(FPackageName::IsShortPackageName(TEXT("/Game/SM_Chair")));
}

TEST_F(FAssetTest, DoesPackageExistLooksForAssetAndMapFiles)
{
	ASSERT_TRUE(FAssetTestProject::WriteText(Project.GetContentDir() / TEXT("Props/SM_Exists.uasset"), TEXT("Z9UASSET 1\nEnd\n")));
	ASSERT_TRUE(FAssetTestProject::WriteText(Project.GetContentDir() / TEXT("Maps/L_Exists.umap"), TEXT("Z9UASSET 1\nEnd\n")));
	FString Filename;
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Props/SM_Exists"), &Filename));
	EXPECT_EQ(Filename, Project.GetContentDir() / TEXT("Props/SM_Exists.uasset"));
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/game/Maps/L_Exists"), &Filename));
	EXPECT_EQ(Filename, Project.GetContentDir() / TEXT("Maps/L_Exists.umap"));
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Props/SM_Exists.SM_Exists")));
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Props/SM_Missing")));
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Unmounted/SM_Exists")));
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("not a package")));
}

TEST_F(FAssetTest, RegisteredMountPointsMapRootsToFolders)
{
	const FString ExtraContent = Project.GetDir() / TEXT("ExtraContent");
	EXPECT_FALSE(FPackageName::MountPointExists(TEXT("/Extra/")));
	FPackageName::RegisterMountPoint(TEXT("/Extra/"), ExtraContent + TEXT("/"));
	EXPECT_TRUE(FPackageName::MountPointExists(TEXT("/Extra/")));
	EXPECT_TRUE(FPackageName::MountPointExists(TEXT("/extra")));
	EXPECT_EQ(FPackageName::GetPackageMountPoint(TEXT("/Extra/Folder/Asset")), FName(TEXT("Extra")));
	EXPECT_EQ(FPackageName::GetPackageMountPoint(TEXT("/Extra/Folder/Asset"), false), FName(TEXT("/Extra/")));

	FString Filename;
	EXPECT_TRUE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Extra/Folder/Asset"), Filename, TEXT(".uasset")));
	EXPECT_EQ(Filename, ExtraContent / TEXT("Folder/Asset.uasset"));
	FString PackageName;
	EXPECT_TRUE(FPackageName::TryConvertFilenameToLongPackageName(ExtraContent / TEXT("Folder/Asset.uasset"), PackageName));
	EXPECT_EQ(PackageName, FString(TEXT("/Extra/Folder/Asset")));

	TArray<FString> Roots;
	FPackageName::QueryRootContentPaths(Roots);
	EXPECT_TRUE(Roots.Contains(TEXT("/Game/")));
	EXPECT_TRUE(Roots.Contains(TEXT("/Engine/")));
	EXPECT_TRUE(Roots.Contains(TEXT("/Z9TestContent/")));
	EXPECT_TRUE(Roots.Contains(TEXT("/Extra/")));
	FPackageName::QueryRootContentPaths(Roots, true, true, true);
	EXPECT_TRUE(Roots.Contains(TEXT("Script")));
	EXPECT_TRUE(Roots.Contains(TEXT("Game")));

	FPackageName::UnRegisterMountPoint(TEXT("/Extra/"), ExtraContent + TEXT("/"));
	EXPECT_FALSE(FPackageName::MountPointExists(TEXT("/Extra/")));
	EXPECT_FALSE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Extra/Folder/Asset"), Filename));
}

TEST_F(FAssetTest, DisabledOrContentlessPluginsAreNotMounted)
{
	EXPECT_TRUE(FPackageName::MountPointExists(TEXT("/Z9TestContent/")));
	FAssetTestProject::WriteText(Project.GetDir() / TEXT("Plugins/CodeOnly/CodeOnly.uplugin"), TEXT("{ \"FileVersion\": 3 }"));
	FAssetTestProject::WriteText(Project.GetDir() / TEXT("Plugins/Disabled/Disabled.uplugin"), TEXT("{ \"FileVersion\": 3, \"CanContainContent\": true }"));
	FAssetTestProject::WriteText(Project.GetProjectFile(), TEXT("{ \"FileVersion\": 3, \"Plugins\": [ { \"Name\": \"Disabled\", \"Enabled\": false } ] }"));
	IPluginManager::Get().RefreshPluginsList();
	EXPECT_FALSE(FPackageName::MountPointExists(TEXT("/CodeOnly/")));
	EXPECT_FALSE(FPackageName::MountPointExists(TEXT("/Disabled/")));
	EXPECT_TRUE(FPackageName::MountPointExists(TEXT("/Z9TestContent/")));
}
