/*
 * Tests the Substrate gate in FZ9SubstrateDetection and the material remapping in
 * FZ9MaterialRemapper. FZ9SubstrateTestAccess reaches their private flags and helpers. FOpenGate
 * forces the gate open for one scope, and FEngineVersionOverride rewrites the running engine
 * version until it goes out of scope. With the gate closed, remapping does nothing but log; the
 * version and r.Substrate checks are tested on their own. Materials built in memory show which
 * count as legacy Z9 materials, how master chains resolve and where a Substrate variant is looked
 * up. An import with the gate open shows instances reparented and direct mesh slots replaced, in
 * memory and on disk.
 */
#include "HAL/IConsoleManager.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Misc/EngineVersion.h"
#include "UObject/Package.h"
#include "UObject/PackageFile.h"
#include "Z9ImportTestFixture.h"
#include "Z9MaterialRemapper.h"
#include "Z9PackageBuilder.h"
#include "Z9PakImport.h"
#include "Z9SubstrateDetection.h"

// Reaches the private state of the Substrate gate and the remapper, as the module declares for its tests.
struct FZ9SubstrateTestAccess
{
	static void SetGateOpen(bool bOpen) { FZ9SubstrateDetection::bGateOpenedForTesting = bOpen; }
	static bool IsDetectionComplete() { return FZ9SubstrateDetection::bDetectionComplete; }
	static bool IsSubstrateFlagSet() { return FZ9SubstrateDetection::bSubstrateEnabled; }
	static bool IsEngineVersionCompatible() { return FZ9SubstrateDetection::IsEngineVersionCompatible(); }
	static bool IsSubstrateProjectSetting() { return FZ9SubstrateDetection::IsSubstrateProjectSetting(); }
	static UMaterialInterface* GetMasterMaterial(UMaterialInterface* Material) { return FZ9MaterialRemapper::GetMasterMaterial(Material); }
};

namespace
{
	// Opens the gate on construction and closes it on destruction, so even an ASSERT that returns
	// early leaves later tests with the gate closed.
	struct FOpenGate
	{
		FOpenGate() { FZ9SubstrateTestAccess::SetGateOpen(true); }
		~FOpenGate() { FZ9SubstrateTestAccess::SetGateOpen(false); }
	};

	struct FEngineVersionOverride
	{
		// Saved copies the current version before the const_cast overwrite. Patch and changelist
		// become 0 and the branch is kept, and the destructor writes the copy back.
		FEngineVersionOverride(uint16 Major, uint16 Minor) : Saved(FEngineVersion::Current())
		{
			const_cast<FEngineVersion&>(FEngineVersion::Current()).Set(Major, Minor, 0, 0, Saved.GetBranch());
		}
		~FEngineVersionOverride() { const_cast<FEngineVersion&>(FEngineVersion::Current()) = Saved; }
		FEngineVersion Saved;
	};

	template <typename T>
	T* MakeAsset(const TCHAR* PackageName, const TCHAR* Name)
	{
		// Each asset gets its own package; RF_Standalone keeps it from garbage collection while
		// nothing references it.
		return NewObject<T>(CreatePackage(PackageName), FName(Name), RF_Public | RF_Standalone);
	}

	// Returns the first matching property value from the saved file, or an empty string when the
	// object or property is absent; a failed read is a non-fatal expectation.
	FString PropertyOnDisk(const FString& File, const TCHAR* ObjectName, const TCHAR* PropertyName)
	{
		FPackageFileContents Contents;
		FString Error;
		EXPECT_TRUE(FPackageFile::ReadFromFile(File, Contents, Error)) << Error;
		for (const FPackageFileObject& Object : Contents.Objects)
		{
			if (Object.Name == ObjectName)
			{
				for (const FPackageFileProperty& Property : Object.Properties)
				{
					if (Property.Name == PropertyName)
					{
						return Property.Value;
					}
				}
			}
		}
		return FString();
	}
}

TEST_F(FZ9ImportTest, StartupRecordsSubstrateOffAndTheGateStaysClosed)
{
	// Detection has already run before the test body, leaving the flag off.
	EXPECT_TRUE(FZ9SubstrateTestAccess::IsDetectionComplete());
	EXPECT_FALSE(FZ9SubstrateTestAccess::IsSubstrateFlagSet());
	EXPECT_FALSE(FZ9SubstrateDetection::IsSubstrateEnabled());
	// A second Initialize keeps Substrate off.
	FZ9SubstrateDetection::Initialize();
	EXPECT_FALSE(FZ9SubstrateDetection::IsSubstrateEnabled());
	EXPECT_TRUE(FZ9SubstrateDetection::GetMinimumSubstrateEngineVersion().Equals(TEXT("5.7")));

	Log.Clear();
	// With the gate closed, each call returns 0 remaps whatever the list, and logs exactly one
	// verbose line. That is why two calls after the Clear leave two entries.
	EXPECT_EQ(FZ9MaterialRemapper::RemapImportedMaterials({ContentPath(TEXT("Any.uasset")), ContentPath(TEXT("Other.uasset"))}), 0);
	EXPECT_EQ(FZ9MaterialRemapper::RemapImportedMaterials({}), 0);
	ASSERT_EQ(Log.GetEntries().Num(), 2) << Log.ToString();
	EXPECT_EQ(Log.Count(ELogVerbosity::Verbose, TEXT("Z9MaterialRemapper: Substrate not enabled, skipping material remapping")), 2);
}

TEST_F(FZ9ImportTest, EngineVersionAndConsoleVariableChecks)
{
	// The running engine reports 5.4, below the 5.7 minimum; 5.7 itself, a later minor and a later
	// major all pass.
	EXPECT_FALSE(FZ9SubstrateTestAccess::IsEngineVersionCompatible());
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9VELTA: Engine version 5.4 does not meet Substrate minimum (5.7)"))) << Log.ToString();
	for (const auto& [Major, Minor] : {std::pair<uint16, uint16>{5, 7}, {5, 9}, {6, 0}})
	{
		FEngineVersionOverride Override(Major, Minor);
		EXPECT_TRUE(FZ9SubstrateTestAccess::IsEngineVersionCompatible()) << Major << "." << Minor;
	}

	Log.Clear();
	EXPECT_FALSE(FZ9SubstrateTestAccess::IsSubstrateProjectSetting());
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9VELTA: r.Substrate console variable not found")));
	// Before registration the check fails and logs that the variable is missing; once registered,
	// its value decides.
	IConsoleVariable* Variable = IConsoleManager::Get().RegisterConsoleVariable(TEXT("r.Substrate"), 1, TEXT("Substrate materials"));
	ASSERT_NE(Variable, nullptr);
	EXPECT_TRUE(FZ9SubstrateTestAccess::IsSubstrateProjectSetting());
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9VELTA: r.Substrate = 1")));
	Variable->Set(TEXT("0"));
	EXPECT_FALSE(FZ9SubstrateTestAccess::IsSubstrateProjectSetting());
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9VELTA: r.Substrate = 0")));
	// Whatever the setting says, the gate reports Substrate as off.
	Variable->Set(TEXT("1"));
	EXPECT_FALSE(FZ9SubstrateDetection::IsSubstrateEnabled());
	// Removed so later tests again see no r.Substrate.
	IConsoleManager::Get().UnregisterConsoleObject(TEXT("r.Substrate"));
}

TEST_F(FZ9ImportTest, LegacyMaterialsAndMasterChains)
{
	UMaterial* Legacy = MakeAsset<UMaterial>(TEXT("/Game/Z9VELTA/Materials/M_Z9_Oak"), TEXT("M_Z9_Oak"));
	UMaterial* Variant = MakeAsset<UMaterial>(TEXT("/Game/Z9VELTA/Materials/M_Z9_Oak_Substrate"), TEXT("M_Z9_Oak_Substrate"));
	UMaterial* Plain = MakeAsset<UMaterial>(TEXT("/Game/Z9VELTA/Materials/M_Oak"), TEXT("M_Oak"));
	UMaterial* LowerCase = MakeAsset<UMaterial>(TEXT("/game/z9velta/m_z9_teak"), TEXT("m_z9_teak"));
	UMaterial* Elsewhere = MakeAsset<UMaterial>(TEXT("/Game/Other/M_Z9_Ash"), TEXT("M_Z9_Ash"));
	struct FCase
	{
		UMaterialInterface* Material;
		bool bLegacy;
	};
	// As the cases show, a legacy material has an M_Z9_ name under /Game/Z9VELTA, matched without
	// regard to case. A _Substrate variant, a plain M_ name, another folder and null are not
	// legacy.
	const FCase Cases[] = {{Legacy, true}, {Variant, false}, {Plain, false}, {LowerCase, true}, {Elsewhere, false}, {nullptr, false}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FZ9MaterialRemapper::IsLegacyZ9Material(Case.Material), Case.bLegacy) << (Case.Material ? Case.Material->GetPathName() : FString(TEXT("null")));
	}

	UMaterialInstanceConstant* Child = MakeAsset<UMaterialInstanceConstant>(TEXT("/Game/Z9VELTA/Materials/MI_Child"), TEXT("MI_Child"));
	UMaterialInstanceConstant* GrandChild = MakeAsset<UMaterialInstanceConstant>(TEXT("/Game/Z9VELTA/Materials/MI_GrandChild"), TEXT("MI_GrandChild"));
	UMaterialInstanceConstant* Orphan = MakeAsset<UMaterialInstanceConstant>(TEXT("/Game/Z9VELTA/Materials/MI_Orphan"), TEXT("MI_Orphan"));
	// The chain runs GrandChild to Child to Legacy, and the master is the root reached by walking
	// parents. An instance with no parent is its own master, and null gives null.
	Child->SetParentEditorOnly(Legacy);
	GrandChild->SetParentEditorOnly(Child);
	EXPECT_EQ(FZ9SubstrateTestAccess::GetMasterMaterial(nullptr), nullptr);
	EXPECT_EQ(FZ9SubstrateTestAccess::GetMasterMaterial(Legacy), Legacy);
	EXPECT_EQ(FZ9SubstrateTestAccess::GetMasterMaterial(GrandChild), Legacy);
	EXPECT_EQ(FZ9SubstrateTestAccess::GetMasterMaterial(Orphan), Orphan);

	// A variant is its own variant; for a legacy material, the same folder is searched for the
	// name with _Substrate appended.
	EXPECT_EQ(FZ9MaterialRemapper::FindSubstrateVariant(Variant), Variant);
	EXPECT_EQ(FZ9MaterialRemapper::FindSubstrateVariant(nullptr), nullptr);
	Log.Clear();
	EXPECT_EQ(FZ9MaterialRemapper::FindSubstrateVariant(Legacy), Variant);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9MaterialRemapper: Found Substrate variant at same path '/Game/Z9VELTA/Materials/M_Z9_Oak_Substrate.M_Z9_Oak_Substrate'"))) << Log.ToString();
	// No m_z9_teak_Substrate exists, so the lookup fails and logs the path it tried.
	EXPECT_EQ(FZ9MaterialRemapper::FindSubstrateVariant(LowerCase), nullptr);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9MaterialRemapper: Substrate variant not found for 'm_z9_teak' (tried '/Z9VELTA/Materials/m_z9_teak_Substrate.m_z9_teak_Substrate')")));
}

TEST_F(FZ9ImportTest, OpenGateRemapsImportedInstancesAndDirectMaterials)
{
	const TCHAR* const Description = TEXT(R"({
		"assets": [
			{ "type": "Material", "path": "/Game/Z9VELTA/Materials/M_Z9_Oak" },
			{ "type": "Material", "path": "/Game/Z9VELTA/Materials/M_Z9_Oak_Substrate" },
			{ "type": "Material", "path": "/Game/Z9VELTA/Materials/M_Z9_Walnut" },
			{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/Materials/MI_Oak", "parent": "/Game/Z9VELTA/Materials/M_Z9_Oak.M_Z9_Oak" },
			{ "type": "MaterialInstanceConstant", "path": "/Game/Z9VELTA/Materials/MI_Walnut", "parent": "/Game/Z9VELTA/Materials/M_Z9_Walnut.M_Z9_Walnut" },
			{ "type": "StaticMesh", "path": "/Game/Z9VELTA/Chairs/SM_Chair",
			  "materials": [ "/Game/Z9VELTA/Materials/MI_Oak.MI_Oak", "/Game/Z9VELTA/Materials/M_Z9_Oak.M_Z9_Oak" ] }
		]
	})");
	const FString Package = Project.GetDir() / TEXT("Remap.z9pak");
	FString Error;
	ASSERT_TRUE(Z9PackageBuilder::BuildPackageInChildProcess(Description, Package, true, &Error)) << Error;

	// Every change goes through Modify and PostEditChange, as any editor change does.
	TArray<FString> Modified;
	TArray<FString> Changed;
	// Both delegates record object names. They are removed right after the import, before the
	// lambdas' local arrays go out of scope.
	const FDelegateHandle ModifiedHandle = FCoreUObjectDelegates::OnObjectModified.AddLambda([&Modified](UObject* Object) { Modified.Add(Object->GetName()); });
	const FDelegateHandle ChangedHandle = FCoreUObjectDelegates::OnObjectPropertyChanged.AddLambda([&Changed](UObject* Object, FPropertyChangedEvent&) { Changed.Add(Object->GetName()); });
	// Opened before extraction, since remapping runs inside it, and closed at the end of the test.
	FOpenGate Gate;
	TArray<FString> Files;
	ASSERT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Package, &Files, &Error, TEXT("chair-1"))) << Error;
	FCoreUObjectDelegates::OnObjectModified.Remove(ModifiedHandle);
	FCoreUObjectDelegates::OnObjectPropertyChanged.Remove(ChangedHandle);
	EXPECT_TRUE(Modified.Contains(TEXT("SM_Chair")) && Modified.Contains(TEXT("MI_Oak"))) << FString::Join(Modified, TEXT(", "));
	// The property-changed delegate fires once for each changed object, instance first. MI_Walnut,
	// which has no variant, is not even modified.
	EXPECT_EQ(Changed, (TArray<FString>{TEXT("MI_Oak"), TEXT("SM_Chair")}));
	EXPECT_FALSE(Modified.Contains(TEXT("MI_Walnut")));

	// Files come in entry order: MI_Oak is reparented first, so the mesh's first slot already has a Substrate master
	// and only its direct legacy material is replaced.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9MaterialRemapper: Beginning Substrate material remapping for 6 extracted files"))) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9MaterialRemapper: Reparented 'MI_Oak' from 'M_Z9_Oak' to 'M_Z9_Oak_Substrate'")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, TEXT("Z9MaterialRemapper: No Substrate variant found for parent 'M_Z9_Walnut' of instance 'MI_Walnut'"))) << Log.ToString();
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9MaterialRemapper: Replaced direct material 'M_Z9_Oak' with 'M_Z9_Oak_Substrate' on mesh 'SM_Chair' slot 1")));
	// Two remaps in all: the reparented MI_Oak and slot 1 of SM_Chair; MI_Walnut only warns.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9MaterialRemapper: Remapping complete - 2 total remaps (1 meshes, 1 material instances)")));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Remapped 2 materials to Substrate variants")));

	// Saved state: MI_Oak points at the Substrate master and MI_Walnut keeps its legacy parent.
	// Slot 0 still holds MI_Oak and slot 1 holds the Substrate master.
	EXPECT_TRUE(PropertyOnDisk(ContentPath(TEXT("Z9VELTA/Materials/MI_Oak.uasset")), TEXT("MI_Oak"), TEXT("Parent")).Contains(TEXT("M_Z9_Oak_Substrate")));
	EXPECT_TRUE(PropertyOnDisk(ContentPath(TEXT("Z9VELTA/Materials/MI_Walnut.uasset")), TEXT("MI_Walnut"), TEXT("Parent")).Contains(TEXT("M_Z9_Walnut.M_Z9_Walnut")));
	const FString Slots = PropertyOnDisk(ContentPath(TEXT("Z9VELTA/Chairs/SM_Chair.uasset")), TEXT("SM_Chair"), TEXT("StaticMaterials"));
	EXPECT_TRUE(Slots.Contains(TEXT("MI_Oak.MI_Oak"))) << Slots;
	EXPECT_TRUE(Slots.Contains(TEXT("M_Z9_Oak_Substrate.M_Z9_Oak_Substrate"))) << Slots;
	EXPECT_FALSE(Slots.Contains(TEXT("M_Z9_Oak.M_Z9_Oak\""))) << Slots;
}
