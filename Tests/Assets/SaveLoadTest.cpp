// Saving and loading packages: meshes with materials, bounds and asset user data, metadata, failed saves and bad files.
#include "AssetTestProject.h"
#include "AssetTestTypes.h"

#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Logging/LogCapture.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Misc/OutputDevice.h"
#include "Misc/PackageName.h"
#include "UObject/MetaData.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"

#include "TestCaseName.h"
#include "Templates/Casts.h"
#include "UObject/ObjectSaveContext.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
	/** Creates an asset named like its package ("/Game/A/B" holds "B"), public and standalone as editor assets are. */
	template <typename T>
	T* CreateAsset(const FString& LongPackageName)
	{
		UPackage* Package = CreatePackage(*LongPackageName);
		return NewObject<T>(Package, FName(*FPackageName::GetShortName(LongPackageName)), RF_Public | RF_Standalone | RF_Transactional);
	}

	FString FileOf(const FString& LongPackageName)
	{
		return FPackageName::LongPackageNameToFilename(LongPackageName, FPackageName::GetAssetPackageExtension());
	}

	bool SaveAsset(UObject* Asset, uint32 SaveFlags = SAVE_None)
	{
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		Args.SaveFlags = SaveFlags;
		return UPackage::SavePackage(Asset->GetPackage(), Asset, *FileOf(Asset->GetPackage()->GetName()), Args);
	}

	/** Records what a save reports to its Error device. */
	class FRecordingOutputDevice : public FOutputDevice
	{
	public:
		TArray<FString> Lines;
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(V); }
	};

	const FBoxSphereBounds ChairBounds(FVector(1.0, 2.0, 3.0), FVector(10.0, 20.0, 30.5), 38.25);

	/** Materials and a chair mesh with two slots, bounds and product data, all saved to the project's Content. */
	void SaveChairScene()
	{
		UMaterial* Base = CreateAsset<UMaterial>(TEXT("/Game/Materials/M_Base"));
		UMaterialInstanceConstant* Wood = CreateAsset<UMaterialInstanceConstant>(TEXT("/Game/Materials/MI_Wood"));
		Wood->SetParentEditorOnly(Base);
		UStaticMesh* Mesh = CreateAsset<UStaticMesh>(TEXT("/Game/Props/SM_Chair"));
		Mesh->SetStaticMaterials({FStaticMaterial(Wood, TEXT("Seat")), FStaticMaterial(Base, TEXT("Legs"), TEXT("Legs_Imported"))});
		Mesh->SetExtendedBounds(ChairBounds);
		UTestProductUserData* Product = NewObject<UTestProductUserData>(Mesh);
		Product->ProductID = TEXT("P-100 \"Deluxe\"");
		Product->Revision = 7;
		Product->Labels = {TEXT("oak"), TEXT("chair, dining")};
		Product->SessionNote = TEXT("not saved");
		Mesh->AddAssetUserData(Product);
		UTestOtherUserData* Other = NewObject<UTestOtherUserData>(Mesh);
		Other->Marker = TEXT("Second");
		Mesh->AddAssetUserData(Other);

		ASSERT_TRUE(SaveAsset(Base));
		ASSERT_TRUE(SaveAsset(Wood));
		ASSERT_TRUE(SaveAsset(Mesh));
	}
}

TEST_F(FAssetTest, MeshRoundTripKeepsMaterialsBoundsAndUserData)
{
	SaveChairScene();
	FAssetTestProject::UnloadAllPackages();
	ASSERT_EQ(FindPackage(nullptr, TEXT("/Game/Props/SM_Chair")), nullptr);

	UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Props/SM_Chair.SM_Chair"));
	ASSERT_NE(Mesh, nullptr);
	EXPECT_TRUE(Mesh->HasAllFlags(RF_Public | RF_Standalone | RF_WasLoaded | RF_LoadCompleted));
	EXPECT_FALSE(Mesh->GetPackage()->IsDirty());

	const TArray<FStaticMaterial>& Slots = Mesh->GetStaticMaterials();
	ASSERT_EQ(Slots.Num(), 2);
	EXPECT_EQ(Slots[0].MaterialSlotName, FName(TEXT("Seat")));
	EXPECT_EQ(Slots[0].ImportedMaterialSlotName, FName(TEXT("Seat")));
	EXPECT_EQ(Slots[1].ImportedMaterialSlotName, FName(TEXT("Legs_Imported")));
	ASSERT_NE(Mesh->GetMaterial(0), nullptr);
	EXPECT_EQ(Mesh->GetMaterial(0)->GetPathName(), FString(TEXT("/Game/Materials/MI_Wood.MI_Wood")));
	EXPECT_EQ(Mesh->GetMaterial(1)->GetPathName(), FString(TEXT("/Game/Materials/M_Base.M_Base")));
	EXPECT_EQ(Mesh->GetMaterial(2), nullptr);
	EXPECT_EQ(Mesh->GetMaterialIndex(TEXT("Legs")), 1);
	// The instance's parent was loaded with it, so the chain ends in the base material.
	EXPECT_EQ(Mesh->GetMaterial(0)->GetMaterial(), Mesh->GetMaterial(1));

	EXPECT_TRUE(Mesh->GetBounds().Origin.Equals(ChairBounds.Origin));
	EXPECT_TRUE(Mesh->GetBounds().BoxExtent.Equals(ChairBounds.BoxExtent));
	EXPECT_DOUBLE_EQ(Mesh->GetBounds().SphereRadius, ChairBounds.SphereRadius);
	EXPECT_TRUE(Mesh->GetBoundingBox().Min.Equals(FVector(-9.0, -18.0, -27.5)));
	EXPECT_TRUE(Mesh->GetBoundingBox().Max.Equals(FVector(11.0, 22.0, 33.5)));

	UTestProductUserData* Product = Mesh->GetAssetUserData<UTestProductUserData>();
	ASSERT_NE(Product, nullptr);
	EXPECT_EQ(Product->GetOuter(), Mesh);
	EXPECT_EQ(Product->ProductID, FString(TEXT("P-100 \"Deluxe\"")));
	EXPECT_EQ(Product->Revision, 7);
	EXPECT_EQ(Product->Labels, (TArray<FString>{TEXT("oak"), TEXT("chair, dining")}));
	EXPECT_TRUE(Product->SessionNote.IsEmpty());
	UTestOtherUserData* Other = Cast<UTestOtherUserData>(Mesh->GetAssetUserDataOfClass(UTestOtherUserData::StaticClass()));
	ASSERT_NE(Other, nullptr);
	EXPECT_EQ(Other->Marker, FName(TEXT("Second")));
	ASSERT_NE(Mesh->GetAssetUserDataArray(), nullptr);
	EXPECT_EQ(Mesh->GetAssetUserDataArray()->Num(), 2);
}

TEST_F(FAssetTest, SavedFileIsTheDocumentedTextForm)
{
	SaveChairScene();
	const FString Text = FAssetTestProject::ReadText(FileOf(TEXT("/Game/Props/SM_Chair")));
	EXPECT_TRUE(Text.StartsWith(TEXT("Z9UASSET 1\nPackage \"/Game/Props/SM_Chair\"\n"), ESearchCase::CaseSensitive)) << Text;
	EXPECT_TRUE(Text.Contains(TEXT("Import \"/Game/Materials/MI_Wood.MI_Wood\""))) << Text;
	EXPECT_TRUE(Text.Contains(TEXT("Object \"SM_Chair\" \"/Script/Engine.StaticMesh\" \"\" \"Public|Standalone|Transactional\""))) << Text;
	EXPECT_TRUE(Text.Contains(TEXT("\" \"/Script/AssetTestTypes.TestProductUserData\" \"SM_Chair\" \""))) << Text;
	EXPECT_FALSE(Text.Contains(TEXT("SessionNote"))) << "transient properties are not saved";
	EXPECT_FALSE(Text.Contains(TEXT("Property \"Revision\" \"0\""))) << "values equal to the class defaults are not saved";
	EXPECT_TRUE(Text.EndsWith(TEXT("End\n"), ESearchCase::CaseSensitive));
}

TEST_F(FAssetTest, LoadObjectAcceptsTheEngineNameForms)
{
	SaveChairScene();
	const TCHAR* Names[] = {
		TEXT("/Game/Props/SM_Chair.SM_Chair"),
		TEXT("/Game/Props/SM_Chair"),
		TEXT("/game/Props/SM_Chair.SM_Chair"),
		TEXT("/GAME/Props/SM_Chair"),
		TEXT("/Script/Engine.StaticMesh'/Game/Props/SM_Chair.SM_Chair'"),
	};
	for (const TCHAR* Name : Names)
	{
		FAssetTestProject::UnloadAllPackages();
		UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, Name);
		ASSERT_NE(Mesh, nullptr) << FString(Name);
		EXPECT_EQ(Mesh->GetPathName(), FString(TEXT("/Game/Props/SM_Chair.SM_Chair"))) << FString(Name);
	}
	// A package that is loaded is found without reading its file again.
	UStaticMesh* Loaded = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Props/SM_Chair"));
	IFileManager::Get().Delete(*FileOf(TEXT("/Game/Props/SM_Chair")));
	EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Props/SM_Chair.SM_Chair")), Loaded);
	EXPECT_EQ(FindObject<UStaticMesh>(nullptr, TEXT("/Game/Props/SM_Chair.SM_Chair")), Loaded);
	UTestProductUserData* Product = Loaded->GetAssetUserData<UTestProductUserData>();
	ASSERT_NE(Product, nullptr);
	EXPECT_EQ(Product->GetPathName(), TEXT("/Game/Props/SM_Chair.SM_Chair:") + Product->GetName());
	EXPECT_EQ(StaticFindObject(UObject::StaticClass(), nullptr, *Product->GetPathName()), Product);
}

TEST_F(FAssetTest, LoadPackageLoadsEveryObjectOfThePackage)
{
	SaveChairScene();
	FAssetTestProject::UnloadAllPackages();
	UPackage* Package = LoadPackage(nullptr, TEXT("/Game/Props/SM_Chair"), LOAD_None);
	ASSERT_NE(Package, nullptr);
	EXPECT_EQ(Package->GetName(), FString(TEXT("/Game/Props/SM_Chair")));
	EXPECT_EQ(Package->GetLoadedPath().GetLocalFullPath(), FileOf(TEXT("/Game/Props/SM_Chair")));
	EXPECT_NE(FindObject<UStaticMesh>(Package, TEXT("SM_Chair")), nullptr);
	// Imports were loaded too.
	EXPECT_NE(FindPackage(nullptr, TEXT("/Game/Materials/MI_Wood")), nullptr);
	EXPECT_NE(FindPackage(nullptr, TEXT("/Game/Materials/M_Base")), nullptr);
	// A file name works as well as a package name.
	FAssetTestProject::UnloadAllPackages();
	UPackage* ByFile = LoadPackage(nullptr, *FileOf(TEXT("/Game/Materials/MI_Wood")), LOAD_None);
	ASSERT_NE(ByFile, nullptr);
	EXPECT_EQ(ByFile->GetName(), FString(TEXT("/Game/Materials/MI_Wood")));
}

TEST_F(FAssetTest, PluginContentLoadsFromThePluginMountPoint)
{
	UMaterial* Material = CreateAsset<UMaterial>(TEXT("/Z9TestContent/Materials/M_Plugin"));
	ASSERT_TRUE(SaveAsset(Material));
	EXPECT_TRUE(FPaths::FileExists(Project.GetPluginContentDir() / TEXT("Materials/M_Plugin.uasset")));
	FAssetTestProject::UnloadAllPackages();

	UMaterial* Loaded = LoadObject<UMaterial>(nullptr, TEXT("/Z9TestContent/Materials/M_Plugin.M_Plugin"));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->GetMaterial(), Loaded);
}

TEST_F(FAssetTest, MovedPackageKeepsItsInnerReferences)
{
	UStaticMesh* Mesh = CreateAsset<UStaticMesh>(TEXT("/Game/Old/SM_Moved"));
	UTestProductUserData* Product = NewObject<UTestProductUserData>(Mesh);
	Product->ProductID = TEXT("P-7");
	Mesh->AddAssetUserData(Product);
	ASSERT_TRUE(SaveAsset(Mesh));
	FAssetTestProject::UnloadAllPackages();

	IFileManager::Get().MakeDirectory(*(Project.GetContentDir() / TEXT("New")), true);
	ASSERT_EQ(IFileManager::Get().Copy(*FileOf(TEXT("/Game/New/SM_Moved")), *FileOf(TEXT("/Game/Old/SM_Moved"))), COPY_OK);
	IFileManager::Get().Delete(*FileOf(TEXT("/Game/Old/SM_Moved")));

	UStaticMesh* Moved = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/New/SM_Moved"));
	ASSERT_NE(Moved, nullptr);
	UTestProductUserData* Loaded = Moved->GetAssetUserData<UTestProductUserData>();
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->GetOuter(), Moved);
	EXPECT_EQ(Loaded->ProductID, FString(TEXT("P-7")));
}

TEST_F(FAssetTest, MetaDataRoundTripOnAMaterialInstance)
{
	UMaterial* Base = CreateAsset<UMaterial>(TEXT("/Game/Materials/M_Meta"));
	UMaterialInstanceConstant* Instance = CreateAsset<UMaterialInstanceConstant>(TEXT("/Game/Materials/MI_Meta"));
	Instance->SetParentEditorOnly(Base);
	UMetaData* MetaData = Instance->GetPackage()->GetMetaData();
	ASSERT_NE(MetaData, nullptr);
	EXPECT_EQ(Instance->GetPackage()->GetMetaData(), MetaData) << "a package has one metadata object";
	MetaData->SetValue(Instance, TEXT("Z9ProductID"), TEXT("P-42"));
	MetaData->SetValue(Instance, FName(TEXT("Z9Note")), TEXT("line one\nline \"two\"\ttabbed \u00e9"));
	MetaData->SetValue(Instance, TEXT("Removed"), TEXT("x"));
	MetaData->RemoveValue(Instance, TEXT("Removed"));
	MetaData->RootMetaDataMap.Add(TEXT("PackageKey"), TEXT("root value"));
	ASSERT_TRUE(SaveAsset(Base));
	ASSERT_TRUE(SaveAsset(Instance));
	FAssetTestProject::UnloadAllPackages();

	UMaterialInstanceConstant* Loaded = LoadObject<UMaterialInstanceConstant>(nullptr, TEXT("/Game/Materials/MI_Meta"));
	ASSERT_NE(Loaded, nullptr);
	UMetaData* LoadedMetaData = Loaded->GetPackage()->GetMetaData();
	EXPECT_TRUE(LoadedMetaData->HasValue(Loaded, TEXT("Z9ProductID")));
	EXPECT_EQ(LoadedMetaData->GetValue(Loaded, TEXT("Z9ProductID")), FString(TEXT("P-42")));
	EXPECT_EQ(LoadedMetaData->GetValue(Loaded, FName(TEXT("z9note"))).ToStdU16(), std::u16string(u"line one\nline \"two\"\ttabbed \u00e9"));
	EXPECT_FALSE(LoadedMetaData->HasValue(Loaded, TEXT("Removed")));
	EXPECT_TRUE(LoadedMetaData->GetValue(Loaded, TEXT("Missing")).IsEmpty());
	const FString* Root = LoadedMetaData->RootMetaDataMap.Find(TEXT("PackageKey"));
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(*Root, FString(TEXT("root value")));
	const TMap<FName, FString>* Map = UMetaData::GetMapForObject(Loaded);
	ASSERT_NE(Map, nullptr);
	EXPECT_EQ(Map->Num(), 2);
	ASSERT_NE(Loaded->Parent, nullptr);
	EXPECT_EQ(Loaded->Parent->GetName(), FString(TEXT("M_Meta")));
}

TEST_F(FAssetTest, DirtyFlagFollowsEditsAndSaves)
{
	UTexture2D* Texture = CreateAsset<UTexture2D>(TEXT("/Game/Textures/T_Dirty"));
	UPackage* Package = Texture->GetPackage();
	EXPECT_TRUE(Texture->MarkPackageDirty());
	EXPECT_TRUE(Package->IsDirty());
	ASSERT_TRUE(SaveAsset(Texture));
	EXPECT_FALSE(Package->IsDirty());
	Texture->MarkPackageDirty();
	ASSERT_TRUE(SaveAsset(Texture, SAVE_KeepDirty));
	EXPECT_TRUE(Package->IsDirty());
}

TEST_F(FAssetTest, SavedEventReportsTheFile)
{
	UTexture2D* Texture = CreateAsset<UTexture2D>(TEXT("/Game/Textures/T_Event"));
	FString SavedFile;
	UPackage* SavedPackage = nullptr;
	const FDelegateHandle Handle = UPackage::PackageSavedWithContextEvent.AddLambda(
		[&SavedFile, &SavedPackage](const FString& Filename, UPackage* Package, FObjectPostSaveContext Context)
		{
			SavedFile = Filename;
			SavedPackage = Package;
			EXPECT_TRUE(Context.SaveSucceeded());
		});
	const bool bSaved = SaveAsset(Texture);
	UPackage::PackageSavedWithContextEvent.Remove(Handle);
	ASSERT_TRUE(bSaved);
	EXPECT_EQ(SavedFile, FileOf(TEXT("/Game/Textures/T_Event")));
	EXPECT_EQ(SavedPackage, Texture->GetPackage());
}

TEST_F(FAssetTest, SaveToAFolderFailsAndLeavesNoFiles)
{
	UTexture2D* Texture = CreateAsset<UTexture2D>(TEXT("/Game/Textures/T_Folder"));
	const FString Destination = Project.GetContentDir() / TEXT("Textures/T_Folder.uasset");
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Destination, true));

	FLogCapture Capture;
	FRecordingOutputDevice ErrorDevice;
	FSavePackageArgs Args;
	Args.Error = &ErrorDevice;
	const FSavePackageResultStruct Result = UPackage::Save(Texture->GetPackage(), Texture, *Destination, Args);
	EXPECT_FALSE(Result.IsSuccessful());
	EXPECT_EQ(Result.Result, ESavePackageResult::Error);
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*Destination));
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Error, TEXT("is a folder")));
	ASSERT_EQ(ErrorDevice.Lines.Num(), 1);
	EXPECT_TRUE(ErrorDevice.Lines[0].Contains(TEXT("T_Folder")));

	TArray<FString> Leftovers;
	IFileManager::Get().FindFiles(Leftovers, *(Project.GetContentDir() / TEXT("Textures")), TEXT(".tmp"));
	EXPECT_EQ(Leftovers.Num(), 0);
}

TEST_F(FAssetTest, FailedSaveKeepsThePreviousFile)
{
	UStaticMesh* Mesh = CreateAsset<UStaticMesh>(TEXT("/Game/Props/SM_Keep"));
	ASSERT_TRUE(SaveAsset(Mesh));
	const FString Filename = FileOf(TEXT("/Game/Props/SM_Keep"));
	const FString Before = FAssetTestProject::ReadText(Filename);

	// A material that lives only in the transient package cannot be referenced from a saved package.
	UMaterial* Private = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_Private"));
	Mesh->SetStaticMaterials({FStaticMaterial(Private, TEXT("Slot"))});
	FLogCapture Capture;
	EXPECT_FALSE(SaveAsset(Mesh, SAVE_NoError));
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Warning, TEXT("private object(s) in an external package")));
	EXPECT_FALSE(Capture.ContainsSubstring(ELogVerbosity::Error, TEXT("SM_Keep"))) << "SAVE_NoError reports warnings";
	EXPECT_EQ(FAssetTestProject::ReadText(Filename).ToStdU16(), Before.ToStdU16());
}

TEST_F(FAssetTest, SaveRefusesBadArguments)
{
	UTexture2D* Texture = CreateAsset<UTexture2D>(TEXT("/Game/Textures/T_Args"));
	UTexture2D* Elsewhere = CreateAsset<UTexture2D>(TEXT("/Game/Textures/T_Elsewhere"));
	const FString Filename = FileOf(TEXT("/Game/Textures/T_Args"));
	FSavePackageArgs Args;
	FLogCapture Capture;
	EXPECT_FALSE(UPackage::SavePackage(nullptr, nullptr, *Filename, Args));
	EXPECT_FALSE(UPackage::SavePackage(Texture->GetPackage(), Elsewhere, *Filename, Args));
	EXPECT_FALSE(UPackage::SavePackage(Texture->GetPackage(), Texture, TEXT(""), Args));
	const FString LongName = Project.GetContentDir() / FString::ChrN(1100, TEXT('a')) + TEXT(".uasset");
	EXPECT_FALSE(UPackage::SavePackage(Texture->GetPackage(), Texture, *LongName, Args));
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Error, TEXT("the file name is 1")));
	EXPECT_FALSE(FPaths::FileExists(Filename));
}

TEST_F(FAssetTest, MissingPackagesGiveNullWithAWarningUnlessNoWarn)
{
	{
		FLogCapture Capture;
		EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Nowhere/SM_Missing")), nullptr);
		EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Warning, TEXT("Failed to find object")));
	}
	{
		FLogCapture Capture;
		EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Nowhere/SM_Missing.SM_Missing"), nullptr, LOAD_NoWarn), nullptr);
		EXPECT_EQ(LoadPackage(nullptr, TEXT("/Game/Nowhere/SM_Missing"), LOAD_NoWarn), nullptr);
		EXPECT_EQ(Capture.Count(ELogVerbosity::Warning), 0);
	}
	// The wrong class gives null as well.
	SaveChairScene();
	EXPECT_EQ(LoadObject<UMaterial>(nullptr, TEXT("/Game/Props/SM_Chair.SM_Chair"), nullptr, LOAD_NoWarn), nullptr);
}

struct FBadFileCase
{
	const char* Description;
	std::string Bytes;
	const TCHAR* ExpectedWarning;
};

void PrintTo(const FBadFileCase& Case, std::ostream* Stream)
{
	*Stream << Case.Description;
}


class FBadFileTest : public FAssetTest, public ::testing::WithParamInterface<FBadFileCase>
{
};

TEST_P(FBadFileTest, LoadingFailsCleanly)
{
	const FBadFileCase& Case = GetParam();
	const FString Filename = Project.GetContentDir() / TEXT("Broken/SM_Broken.uasset");
	TArray<uint8> Bytes(reinterpret_cast<const uint8*>(Case.Bytes.data()), static_cast<int32>(Case.Bytes.size()));
	ASSERT_TRUE(FAssetTestProject::WriteBytes(Filename, Bytes));

	FLogCapture Capture;
	EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Broken/SM_Broken")), nullptr) << Case.Description;
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Warning, Case.ExpectedWarning)) << Case.Description;
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Broken/SM_Broken")), nullptr) << "a file that does not parse creates no package";
	Capture.Clear();
	EXPECT_EQ(LoadPackage(nullptr, TEXT("/Game/Broken/SM_Broken"), LOAD_NoWarn), nullptr);
	EXPECT_EQ(Capture.Count(ELogVerbosity::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FBadFileTest, ::testing::Values(
	FBadFileCase{"empty", "", TEXT("empty file")},
	FBadFileCase{"binary engine package", std::string("\xC1\x83\x2A\x9E\x00\x00\x00\x00", 8), TEXT("NUL byte")},
	FBadFileCase{"newer version", "Z9UASSET 7\nEnd\n", TEXT("unsupported package version 7")},
	FBadFileCase{"truncated", "Z9UASSET 1\nObject \"SM_Broken\" \"/Script/Engine.StaticMesh\" \"\" \"Public\"\n", TEXT("missing End")},
	FBadFileCase{"garbage text", "hello world\n", TEXT("not a package file")}),
	CaseName<FBadFileCase>);

TEST_F(FAssetTest, UnknownClassesAndPropertiesAreSkippedWithWarnings)
{
	const FString Text =
		TEXT("Z9UASSET 1\n")
		TEXT("Object \"SM_Odd\" \"/Script/Engine.StaticMesh\" \"\" \"Public|Standalone\"\n")
		TEXT("\tProperty \"NoSuchProperty\" \"1\"\n")
		TEXT("Object \"Gone_0\" \"/Script/Removed.RemovedUserData\" \"SM_Odd\" \"\"\n")
		TEXT("Object \"Inner\" \"/Script/AssetTestTypes.TestOtherUserData\" \"SM_Odd:Gone_0\" \"\"\n")
		TEXT("End\n");
	ASSERT_TRUE(FAssetTestProject::WriteText(Project.GetContentDir() / TEXT("Odd/SM_Odd.uasset"), Text));
	FLogCapture Capture;
	UStaticMesh* Mesh = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Odd/SM_Odd"));
	ASSERT_NE(Mesh, nullptr);
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Warning, TEXT("has no property 'NoSuchProperty'")));
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Warning, TEXT("class '/Script/Removed.RemovedUserData' is not loaded")));
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Warning, TEXT("its outer 'SM_Odd:Gone_0' was not loaded")));
	EXPECT_EQ(Mesh->GetAssetUserDataArray()->Num(), 0);
}
