/*
 * Checks how FZ9PakImport::ExtractZ9PakToContent stamps what it extracts with a catalog
 * identifier. Each package is built from a JSON description in a child process and extracted into
 * Content/ with an identifier. The written .uasset files are then read back with FPackageFile: a
 * ProductID property on a Z9ProductData object marks a stamped mesh, and Z9_FinishID metadata
 * marks a stamped material instance. Packages with static meshes stamp only the meshes; packages
 * without any stamp every constant material instance as a finish collection. Further cases cover
 * reimports, names that cannot be package names, calls lacking an identifier or file list, and
 * UZ9ProductData's JSON reading and reflection.
 */
#include "Dom/JsonObject.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/UnrealType.h"
#include "UObject/PackageFile.h"
#include "Z9ImportTestFixture.h"
#include "Z9PackageBuilder.h"
#include "Z9PakImport.h"
#include "Z9ProductData.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"

namespace
{
	// A chair: one mesh using a material instance of a legacy master, plus a second instance, a texture and a map.
	const TCHAR* const ChairPackage = TEXT(R"({
		"assets": [
			{ "type": "Material", "path": "/Game/Z9VELTA/Materials/M_Z9_Oak" },
			{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/Materials/MI_Oak", "parent": "/Game/Z9VELTA/Materials/M_Z9_Oak.M_Z9_Oak" },
			{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/Materials/MI_Oak_Dark", "parent": "/Game/Z9VELTA/Materials/M_Z9_Oak.M_Z9_Oak" },
			{ "type": "Texture2D", "path": "/Game/Z9VELTA/Textures/T_Oak" },
			{ "type": "StaticMesh", "path": "/Game/Z9VELTA/Chairs/SM_Chair", "materials": [ "/Game/Z9VELTA/Materials/MI_Oak.MI_Oak" ], "bounds": [ -40, -40, 0, 40, 40, 90 ] }
		],
		"files": [ { "name": "manifest.json", "text": "{}" }, { "name": "Game/Z9VELTA/Maps/Showroom.umap", "text": "not an asset" } ]
	})");

	// No static mesh, so the import takes this as a finish collection and stamps the two
	// instances.
	const TCHAR* const FinishPackage = TEXT(R"({
		"assets": [
			{ "type": "Material", "path": "/Game/Z9VELTA/Finishes/M_Z9_Fabric" },
			{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/Finishes/MI_Fabric_Red", "parent": "/Game/Z9VELTA/Finishes/M_Z9_Fabric.M_Z9_Fabric" },
			{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/Finishes/MI_Fabric_Blue", "parent": "/Game/Z9VELTA/Finishes/M_Z9_Fabric.M_Z9_Fabric" },
			{ "type": "Texture2D", "path": "/Game/Z9VELTA/Finishes/T_Fabric" }
		]
	})");

	// The mesh arrives already carrying an identifier, so the test can see whether the import's
	// own identifier replaces it.
	const TCHAR* const RestampedChair = TEXT(R"({
		"assets": [ { "type": "StaticMesh", "path": "/Game/Z9VELTA/Chairs/SM_Stool", "productId": "old-product" } ]
	})");

	// A failed read is a non-fatal expectation carrying the reader's error; the test goes on with
	// whatever Contents holds.
	FPackageFileContents ReadPackage(const FString& File)
	{
		FPackageFileContents Contents;
		FString Error;
		EXPECT_TRUE(FPackageFile::ReadFromFile(File, Contents, Error)) << Error;
		return Contents;
	}

	// Collects every ProductID value on every Z9ProductData object in order. A mesh stamped twice
	// shows two entries, and an unstamped one gives an empty array.
	TArray<FString> ProductIdsOnDisk(const FPackageFileContents& Contents)
	{
		TArray<FString> Ids;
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

	// Metadata is keyed by object name. The first Z9_FinishID entry for ObjectName wins, and an
	// empty string means unstamped.
	FString FinishIdOnDisk(const FPackageFileContents& Contents, const TCHAR* ObjectName)
	{
		for (const FPackageFileMetaData& Entry : Contents.MetaData)
		{
			if (Entry.ObjectPath == ObjectName && Entry.Key == TEXT("Z9_FinishID"))
			{
				return Entry.Value;
			}
		}
		return FString();
	}
}

class FZ9StampingTest : public FZ9ImportTest
{
protected:
	// The package is written into the project directory. A failed build is recorded with its
	// error, and the path is returned either way.
	FString Build(const TCHAR* Description, const TCHAR* FileName = TEXT("Product.z9pak"))
	{
		const FString Path = Project.GetDir() / FileName;
		FString Error;
		EXPECT_TRUE(Z9PackageBuilder::BuildPackageInChildProcess(Description, Path, true, &Error)) << Error;
		return Path;
	}
};

TEST_F(FZ9StampingTest, ProductPackageStampsItsMeshesOnly)
{
	const FString Package = Build(ChairPackage);
	TArray<FString> Files;
	FString Error;
	// The identifier is the fourth argument; Files collects the extracted files, six of them for
	// this package.
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, &Error, TEXT("64f0c0ffee"))) << Error;
	EXPECT_EQ(Files.Num(), 6);

	const FPackageFileContents Mesh = ReadPackage(ContentPath(TEXT("Z9VELTA/Chairs/SM_Chair.uasset")));
	// Only the mesh carries the identifier: because a mesh is present, neither material instance
	// gets a finish stamp.
	EXPECT_EQ(ProductIdsOnDisk(Mesh), TArray<FString>{TEXT("64f0c0ffee")});
	EXPECT_TRUE(FinishIdOnDisk(ReadPackage(ContentPath(TEXT("Z9VELTA/Materials/MI_Oak.uasset"))), TEXT("MI_Oak")).IsEmpty());
	EXPECT_TRUE(FinishIdOnDisk(ReadPackage(ContentPath(TEXT("Z9VELTA/Materials/MI_Oak_Dark.uasset"))), TEXT("MI_Oak_Dark")).IsEmpty());

	// The log names the identifier and the mesh, then sums up signed and failed counts.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Attached ProductID '64f0c0ffee' to mesh 'SM_Chair'"))) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: ProductID attachment complete - 1 mesh(es) signed, 0 failed")));
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("treating as finish collection")));
	// The substrate gate is closed: the remap says so and changes nothing.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9MaterialRemapper: Substrate not enabled, skipping material remapping")));

	// The stamped mesh in memory carries exactly one product data object.
	UStaticMesh* Loaded = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Z9VELTA/Chairs/SM_Chair.SM_Chair"));
	ASSERT_NE(Loaded, nullptr);
	// The stamp lives on the loaded mesh as asset user data of class UZ9ProductData.
	UZ9ProductData* Data = Cast<UZ9ProductData>(Loaded->GetAssetUserDataOfClass(UZ9ProductData::StaticClass()));
	ASSERT_NE(Data, nullptr);
	EXPECT_TRUE(Data->IsValid());
	EXPECT_TRUE(Data->ProductID.Equals(TEXT("64f0c0ffee")));
}

TEST_F(FZ9StampingTest, FinishCollectionStampsEveryConstantMaterialInstance)
{
	const FString Package = Build(FinishPackage);
	TArray<FString> Files;
	// The error pointer may be null.
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, nullptr, TEXT("finish-7")));

	EXPECT_TRUE(FinishIdOnDisk(ReadPackage(ContentPath(TEXT("Z9VELTA/Finishes/MI_Fabric_Red.uasset"))), TEXT("MI_Fabric_Red")).Equals(TEXT("finish-7")));
	EXPECT_TRUE(FinishIdOnDisk(ReadPackage(ContentPath(TEXT("Z9VELTA/Finishes/MI_Fabric_Blue.uasset"))), TEXT("MI_Fabric_Blue")).Equals(TEXT("finish-7")));
	// The parent material and the texture stay untouched; only constant material instances are
	// stamped in a finish collection.
	EXPECT_TRUE(ReadPackage(ContentPath(TEXT("Z9VELTA/Finishes/M_Z9_Fabric.uasset"))).MetaData.IsEmpty());
	EXPECT_TRUE(ReadPackage(ContentPath(TEXT("Z9VELTA/Finishes/T_Fabric.uasset"))).MetaData.IsEmpty());

	// With no mesh, the import logs the fallback and signs each instance through a text parameter.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: No StaticMeshes found, treating as finish collection"))) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Attached FinishID 'finish-7' to material 'MI_Fabric_Red' via Text Parameter")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: FinishID attachment complete - 2 material(s) signed, 0 failed")));
}

TEST_F(FZ9StampingTest, ReimportReplacesTheOldStamp)
{
	const FString Package = Build(RestampedChair);
	TArray<FString> Files;
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, nullptr, TEXT("new-product")));
	// One entry, the new one: the pre-existing old-product identifier is replaced rather than kept
	// alongside.
	EXPECT_EQ(ProductIdsOnDisk(ReadPackage(ContentPath(TEXT("Z9VELTA/Chairs/SM_Stool.uasset")))), TArray<FString>{TEXT("new-product")});
}

TEST_F(FZ9StampingTest, ReimportOfAnUpdatedProductKeepsTheNewVersion)
{
	// Two versions of one product: the same mesh, another material.
	const TCHAR* const Version1 = TEXT(R"({
		"assets": [
			{ "type": "Material", "path": "/Game/Z9VELTA/Sofas/M_Z9_Velvet" },
			{ "type": "StaticMesh", "path": "/Game/Z9VELTA/Sofas/SM_Sofa", "materials": [ "/Game/Z9VELTA/Sofas/M_Z9_Velvet.M_Z9_Velvet" ] }
		]
	})");
	const TCHAR* const Version2 = TEXT(R"({
		"assets": [
			{ "type": "Material", "path": "/Game/Z9VELTA/Sofas/M_Z9_Linen" },
			{ "type": "StaticMesh", "path": "/Game/Z9VELTA/Sofas/SM_Sofa", "materials": [ "/Game/Z9VELTA/Sofas/M_Z9_Linen.M_Z9_Linen" ] }
		]
	})");
	const FString Package1 = Build(Version1, TEXT("Sofa-v1.z9pak"));
	const FString Package2 = Build(Version2, TEXT("Sofa-v2.z9pak"));
	const TCHAR* const MeshPath = TEXT("/Game/Z9VELTA/Sofas/SM_Sofa.SM_Sofa");

	TArray<FString> Files;
	// Loading version 1 into memory first makes the second import deal with an object already
	// loaded under the same path.
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package1, &Files, nullptr, TEXT("sofa-1")));
	UStaticMesh* Version1Mesh = LoadObject<UStaticMesh>(nullptr, MeshPath);
	ASSERT_NE(Version1Mesh, nullptr);
	ASSERT_EQ(Version1Mesh->GetStaticMaterials().Num(), 1);
	EXPECT_EQ(Version1Mesh->GetStaticMaterials()[0].MaterialInterface->GetName(), TEXT("M_Z9_Velvet"));

	Files.Reset();
	// The same identifier as before, so a double stamp would show as two entries below.
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package2, &Files, nullptr, TEXT("sofa-1")));

	// On disk: version 2, stamped once.
	const FString MeshFile = ContentPath(TEXT("Z9VELTA/Sofas/SM_Sofa.uasset"));
	EXPECT_EQ(ProductIdsOnDisk(ReadPackage(MeshFile)), TArray<FString>{TEXT("sofa-1")});
	FString Slots;
	// StaticMaterials values from all objects in the file are joined, so a leftover slot anywhere
	// would still be found.
	for (const FPackageFileObject& Object : ReadPackage(MeshFile).Objects)
	{
		for (const FPackageFileProperty& Property : Object.Properties)
		{
			Slots += Property.Name == TEXT("StaticMaterials") ? Property.Value : FString();
		}
	}
	EXPECT_TRUE(Slots.Contains(TEXT("M_Z9_Linen.M_Z9_Linen"))) << Slots;
	EXPECT_FALSE(Slots.Contains(TEXT("M_Z9_Velvet"))) << Slots;

	// In memory: the mesh of version 2, stamped; the old one is on its way out.
	UStaticMesh* Version2Mesh = LoadObject<UStaticMesh>(nullptr, MeshPath);
	ASSERT_NE(Version2Mesh, nullptr);
	// A fresh object is loaded for the new file; the version 1 object is expected to be invalid by
	// the end.
	EXPECT_NE(Version2Mesh, Version1Mesh);
	ASSERT_EQ(Version2Mesh->GetStaticMaterials().Num(), 1);
	EXPECT_EQ(Version2Mesh->GetStaticMaterials()[0].MaterialInterface->GetName(), TEXT("M_Z9_Linen"));
	UZ9ProductData* Data = Cast<UZ9ProductData>(Version2Mesh->GetAssetUserDataOfClass(UZ9ProductData::StaticClass()));
	ASSERT_NE(Data, nullptr);
	EXPECT_EQ(Data->ProductID, TEXT("sofa-1"));
	EXPECT_FALSE(IsValid(Version1Mesh));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: ProductID attachment complete - 1 mesh(es) signed, 0 failed"))) << Log.ToString();
}

TEST_F(FZ9StampingTest, FilesThatCannotBePackagesAreSkippedWithALogLine)
{
	// A mesh whose name is beyond ASCII is stamped; files whose names a package name may not hold are written but
	// not stamped.
	const TCHAR* const Description = TEXT(R"({
		"assets": [ { "type": "StaticMesh", "path": "/Game/Z9VELTA/\u00e9t\u00e9/\u6905\u5b50" } ],
		"files": [ { "name": "Game/Z9VELTA/SM_Chair.v2.uasset", "text": "not a package" },
		           { "name": "Game/Z9VELTA/Chair's.uasset", "text": "not a package" } ]
	})");
	const FString Package = Build(Description);
	TArray<FString> Files;
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, nullptr, TEXT("chair-9")));
	// Three files are written: the mesh and both non-package files.
	EXPECT_EQ(Files.Num(), 3);
	EXPECT_EQ(ProductIdsOnDisk(ReadPackage(ContentPath(TEXT("Z9VELTA/\u00e9t\u00e9/\u6905\u5b50.uasset")))), TArray<FString>{TEXT("chair-9")});
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Attached ProductID 'chair-9' to mesh '\u6905\u5b50'"))) << Log.ToString();
	EXPECT_TRUE(FPaths::FileExists(ContentPath(TEXT("Z9VELTA/SM_Chair.v2.uasset"))));
	// The warning quotes the full content path and the engine's own reason the name cannot be a
	// package name, here the dot in SM_Chair.v2.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9PakImport: Skipped '") + ContentPath(TEXT("Z9VELTA/SM_Chair.v2.uasset"))
		+ TEXT("', which cannot be a package: Attempt result was '/Game/Z9VELTA/SM_Chair.v2', but the path contains the illegal character '.'."))) << Log.ToString();
	EXPECT_TRUE(Log.ContainsSubstring(TEXT("Z9PakImport: Skipped '") + ContentPath(TEXT("Z9VELTA/Chair's.uasset")) + TEXT("', which cannot be a package: ")));
	// Exactly two skips: the mesh under a non-ASCII path is stamped, not skipped.
	EXPECT_EQ(Log.CountSubstring(ELogVerbosity::Warning, TEXT("Z9PakImport: Skipped")), 2) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: ProductID attachment complete - 1 mesh(es) signed, 0 failed")));
}

TEST_F(FZ9StampingTest, NothingIsStampedWithoutAnIdentifierOrADestinationList)
{
	const FString Package = Build(ChairPackage);
	TArray<FString> Files;
	// An empty identifier with a file list stamps nothing, and this is the one call here that
	// reaches the remap gate.
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, nullptr, FString()));
	// A null file list stamps nothing, even with an identifier.
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, nullptr, nullptr, TEXT("ignored-id")));
	EXPECT_TRUE(ProductIdsOnDisk(ReadPackage(ContentPath(TEXT("Z9VELTA/Chairs/SM_Chair.uasset")))).IsEmpty());
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("Z9PakImport: Attached"))) << Log.ToString();
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("attachment complete")));
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("No StaticMeshes found")));
	// Without a destination list not even the remap gate is consulted.
	EXPECT_EQ(Log.Count(ELogVerbosity::Verbose, TEXT("Z9MaterialRemapper: Substrate not enabled, skipping material remapping")), 1);
}

TEST(Z9ProductDataTest, PopulateFromJsonTakesTheFirstPresentField)
{
	struct FCase
	{
		const char* Name;
		const TCHAR* Json;
		const TCHAR* Previous;
		bool bExpected;
		const TCHAR* ExpectedId;
		/** Whether the data then counts as a catalog identifier (IsValid). */
		bool bValidAfter;
		const TCHAR* ExpectedLog;
		ELogVerbosity::Type ExpectedVerbosity;
	};
	// Each case sets a previous ProductID and parses one object. _id is tried before productid,
	// and productid before mongo_id. So an empty _id beats a non-empty productid, empties the ID
	// and returns false. Field names ignore case, and a number is read as text. With no field
	// present the previous ID stays, and the result is true for "old" but false for an empty one.
	const FCase Cases[] = {
		{"_id", TEXT(R"({"_id":"A1"})"), TEXT(""), true, TEXT("A1"), true, TEXT("Z9ProductData: Attached ProductID: A1"), ELogVerbosity::Display},
		{"productid before mongo_id", TEXT(R"({"mongo_id":"M","productid":"P"})"), TEXT(""), true, TEXT("P"), true, TEXT("Z9ProductData: Attached ProductID: P"), ELogVerbosity::Display},
		{"field names ignore case", TEXT(R"({"ProductId":"C"})"), TEXT(""), true, TEXT("C"), true, TEXT("Z9ProductData: Attached ProductID: C"), ELogVerbosity::Display},
		{"empty _id wins", TEXT(R"({"_id":"","productid":"P"})"), TEXT("old"), false, TEXT(""), false, TEXT("Z9ProductData: No ProductID found in JSON"), ELogVerbosity::Warning},
		{"none present keeps previous", TEXT(R"({"name":"x"})"), TEXT("old"), true, TEXT("old"), true, TEXT("Z9ProductData: Attached ProductID: old"), ELogVerbosity::Display},
		{"none present, nothing before", TEXT(R"({"name":"x"})"), TEXT(""), false, TEXT(""), false, TEXT("Z9ProductData: No ProductID found in JSON"), ELogVerbosity::Warning},
		{"number value read as text", TEXT(R"({"_id":42})"), TEXT(""), true, TEXT("42"), true, TEXT("Z9ProductData: Attached ProductID: 42"), ELogVerbosity::Display},
	};
	for (const FCase& Case : Cases)
	{
		// A fresh capture per case, so one case's log line cannot satisfy another case's check.
		FLogCapture Log;
		UZ9ProductData* Data = NewObject<UZ9ProductData>();
		Data->ProductID = Case.Previous;
		TSharedPtr<FJsonObject> Object;
		ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Case.Json), Object)) << Case.Name;
		EXPECT_EQ(Data->PopulateFromJson(Object), Case.bExpected) << Case.Name;
		EXPECT_TRUE(Data->ProductID.Equals(Case.ExpectedId)) << Case.Name << ": " << Data->ProductID;
		EXPECT_EQ(Data->IsValid(), Case.bValidAfter) << Case.Name;
		EXPECT_TRUE(Log.Contains(Case.ExpectedVerbosity, Case.ExpectedLog)) << Case.Name << "\n" << Log.ToString();
	}

	FLogCapture Log;
	UZ9ProductData* Data = NewObject<UZ9ProductData>();
	EXPECT_FALSE(Data->PopulateFromJson(nullptr));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9ProductData: Invalid JSON object provided")));
}

TEST(Z9ProductDataTest, ReflectedAsVisibleCatalogIdentifier)
{
	UClass* Class = UZ9ProductData::StaticClass();
	EXPECT_TRUE(Class->IsChildOf(UAssetUserData::StaticClass()));
	EXPECT_TRUE(Class->GetOutermost()->GetName().Equals(TEXT("/Script/Z9Import")));
	FProperty* Property = Class->FindPropertyByName(TEXT("ProductID"));
	ASSERT_NE(Property, nullptr);
	// ProductID shows in the details panel but is read-only (Edit with EditConst), is hidden from
	// Blueprints, and is empty on a new object.
	EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_Edit));
	EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_EditConst));
	EXPECT_FALSE(Property->HasAnyPropertyFlags(CPF_BlueprintVisible));
	EXPECT_TRUE(Property->GetMetaData(TEXT("Category")).Equals(TEXT("Z9VELTA")));
	EXPECT_TRUE(Property->GetMetaData(TEXT("ToolTip")).Equals(TEXT("MongoDB Product ID (mongo_id/_id field) - The only required identifier")));
	EXPECT_TRUE(NewObject<UZ9ProductData>()->ProductID.IsEmpty());
}
