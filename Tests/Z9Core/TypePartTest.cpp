// Asset parts: material slot keys mapped to the material instances under "/Game/Z9VELTA/Brands" by asset name.
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Logging/LogCapture.h"
#include "Materials/MaterialInstance.h"
#include "Modules/ModuleManager.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Structures/Z9TypeAsset.h"
#include "Z9PackageBuilder.h"
#include "Z9PakImport.h"
#include "Z9TestProject.h"

#include <gtest/gtest.h>

namespace
{
	const TCHAR* const BrandPackage = TEXT(R"({
		"assets": [
			{ "type": "Material", "path": "/Game/Z9VELTA/Brands/Acme/M_Base" },
			{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/Brands/Acme/MI_Oak", "parent": "/Game/Z9VELTA/Brands/Acme/M_Base.M_Base" },
			{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/Brands/Acme/Fabrics/MI_Wool", "parent": "/Game/Z9VELTA/Brands/Acme/M_Base.M_Base" },
			{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/Other/MI_Steel", "parent": "/Game/Z9VELTA/Brands/Acme/M_Base.M_Base" }
		]
	})");
}

TEST(Z9TypePart, PartsFindMaterialInstancesUnderTheBrandsFolderByName)
{
	FZ9TestProject Project;
	Project.MakeCurrent();
	FModuleManager::Get().LoadModule(TEXT("AssetRegistry"));
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("Z9Import")), nullptr);
	const FString PackagePath = Project.GetDir() / TEXT("Brand.zip");
	FString Error;
	ASSERT_TRUE(Z9PackageBuilder::BuildPackageInChildProcess(BrandPackage, PackagePath, false, &Error)) << Error;
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(PackagePath, nullptr, &Error, FString())) << Error;
	FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get().ScanPathsSynchronous({ TEXT("/Game/Z9VELTA") }, true, false);

	TSharedPtr<FJsonObject> Json;
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(R"({"part": {
		"seat": { "Body": "mi_oak", "Cushion": "MI_Wool", "Legs": "MI_Steel", "Trim": 7 },
		"back": "not an object" }})")), Json));

	FLogCapture Log;
	const FZ9TypeAsset Asset(Json);
	ASSERT_EQ(Asset.Part.Num(), 2);
	const FZ9TypePart& Seat = Asset.Part.FindChecked(TEXT("seat"));
	TArray<FString> Keys;
	Seat.Material.GetKeys(Keys);
	EXPECT_EQ(Keys, (TArray<FString>{ TEXT("Body"), TEXT("Cushion"), TEXT("Legs"), TEXT("Trim") }));
	ASSERT_NE(Seat.Material.FindRef(TEXT("Body")), nullptr);
	EXPECT_EQ(Seat.Material.FindRef(TEXT("Body"))->GetName(), TEXT("MI_Oak"));
	ASSERT_NE(Seat.Material.FindRef(TEXT("Cushion")), nullptr);
	EXPECT_EQ(Seat.Material.FindRef(TEXT("Cushion"))->GetName(), TEXT("MI_Wool"));
	// Outside the brands folder, or not a name: no instance.
	EXPECT_EQ(Seat.Material.FindRef(TEXT("Legs")), nullptr);
	EXPECT_EQ(Seat.Material.FindRef(TEXT("Trim")), nullptr);
	EXPECT_EQ(Asset.Part.FindChecked(TEXT("back")).Material.Num(), 0);
	// Every instance found is logged by name, once per part object (the value that is no object reads as an empty one).
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, TEXT("MI_Oak")), 2) << Log.ToString();
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, TEXT("MI_Wool")), 2);
	EXPECT_EQ(Log.Count(ELogVerbosity::Warning, TEXT("MI_Steel")), 0);
}
