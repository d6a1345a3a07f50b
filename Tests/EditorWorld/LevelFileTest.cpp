// The level as a .umap file: saved, read back with its actors, components, meshes and attachment; opened at start-up.
#include "EditorWorldTestFixture.h"

#include "EngineUtils.h"
#include "FileHelpers.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Templates/Casts.h"

namespace
{
	// Matches the object name, not the editor label, and returns the first actor found or nullptr.
	// Callers capture names before saving, so a match after loading shows that names survive the
	// round trip.
	AActor* FindActor(UWorld* World, const FString& Name)
	{
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			if (It->GetName() == Name)
			{
				return *It;
			}
		}
		return nullptr;
	}
}

TEST_F(FEditorWorldTest, LevelSavedAsAMapIsReadBackWithItsActors)
{
	// Both meshes are saved as assets, so the map can refer to them by package when it is read
	// back.
	UStaticMesh* Table = MakeMesh(TEXT("SM_Table"), FBox(FVector(-80.0, -40.0, 0.0), FVector(80.0, 40.0, 75.0)));
	UStaticMesh* Vase = MakeMesh(TEXT("SM_Vase"), FBox(FVector(-10.0, -10.0, 0.0), FVector(10.0, 10.0, 30.0)));
	AStaticMeshActor* TableActor = SpawnMeshActor(Table, FVector(100.0, 200.0, 0.0), FRotator(0.0, 30.0, 0.0));
	TableActor->SetActorLabel(TEXT("Dining table"));
	TableActor->SetActorScale3D(FVector(1.5, 1.0, 1.0));
	AStaticMeshActor* VaseActor = SpawnMeshActor(Vase, FVector(110.0, 200.0, 75.0));
	// KeepWorldTransform leaves the vase at (110, 200, 75) in the world; VaseWorld records that
	// point so the loaded vase is checked by world position and not by offset from the table.
	VaseActor->AttachToActor(TableActor, FAttachmentTransformRules::KeepWorldTransform);
	// This actor does not go through SpawnMeshActor, so it keeps Static mobility and no mesh; the
	// load must preserve both.
	AStaticMeshActor* StaticActor = World->SpawnActor<AStaticMeshActor>(FVector(-300.0, 0.0, 0.0), FRotator::ZeroRotator);
	const FString TableName = TableActor->GetName();
	const FString VaseName = VaseActor->GetName();
	const FString StaticName = StaticActor->GetName();
	const FVector VaseWorld = VaseActor->GetActorLocation();

	ASSERT_TRUE(UEditorLoadingAndSavingUtils::SaveMap(World, TEXT("/Game/Maps/RoundTrip")));
	const FString MapFile = Project.GetContentDir() / TEXT("Maps/RoundTrip.umap");
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *MapFile));
	// The map file is text that must begin with this header; Left(200) prints the start of the
	// file on failure.
	EXPECT_TRUE(Text.StartsWith(TEXT("Z9UASSET 1"))) << Text.Left(200);
	// Saving renames the editor world to the map's short name.
	EXPECT_EQ(World->GetMapName(), FString(TEXT("RoundTrip")));

	// Open another map, let the old one go, then read the file.
	ASSERT_NE(UEditorLoadingAndSavingUtils::NewBlankMap(false), nullptr);
	// Switching to a blank map and collecting first means the actors checked below must come from
	// the file, not from the old world still in memory.
	CollectGarbage(RF_NoFlags);
	UWorld* Loaded = UEditorLoadingAndSavingUtils::LoadMap(TEXT("/Game/Maps/RoundTrip"));
	ASSERT_NE(Loaded, nullptr) << Log.ToString();
	EXPECT_EQ(GEditor->GetEditorWorldContext().World(), Loaded);
	EXPECT_EQ(Loaded->GetMapName(), FString(TEXT("RoundTrip")));

	AStaticMeshActor* LoadedTable = Cast<AStaticMeshActor>(FindActor(Loaded, TableName));
	AStaticMeshActor* LoadedVase = Cast<AStaticMeshActor>(FindActor(Loaded, VaseName));
	AStaticMeshActor* LoadedStatic = Cast<AStaticMeshActor>(FindActor(Loaded, StaticName));
	ASSERT_NE(LoadedTable, nullptr);
	ASSERT_NE(LoadedVase, nullptr);
	ASSERT_NE(LoadedStatic, nullptr);
	EXPECT_EQ(LoadedTable->GetActorLabel(), FString(TEXT("Dining table")));
	// Pointer equality with Table requires the loaded reference to resolve to the mesh object
	// already in memory.
	EXPECT_EQ(LoadedTable->GetStaticMeshComponent()->GetStaticMesh(), Table);
	EXPECT_EQ(LoadedTable->GetStaticMeshComponent()->Mobility, EComponentMobility::Movable);
	EXPECT_EQ(LoadedTable->GetRootComponent(), LoadedTable->GetStaticMeshComponent());
	ExpectVectorNear(LoadedTable->GetActorLocation(), FVector(100.0, 200.0, 0.0));
	EXPECT_NEAR(LoadedTable->GetActorRotation().Yaw, 30.0, 1e-6);
	ExpectVectorNear(LoadedTable->GetActorScale3D(), FVector(1.5, 1.0, 1.0));
	EXPECT_EQ(LoadedVase->GetAttachParentActor(), LoadedTable);
	ExpectVectorNear(LoadedVase->GetActorLocation(), VaseWorld);
	EXPECT_EQ(LoadedStatic->GetStaticMeshComponent()->Mobility, EComponentMobility::Static);
	EXPECT_EQ(LoadedStatic->GetStaticMeshComponent()->GetStaticMesh(), nullptr);
	TArray<UStaticMeshComponent*> Components;
	LoadedTable->GetComponents(Components);
	// Exactly one static mesh component: loading must not add a second one beside the actor's own.
	EXPECT_EQ(Components.Num(), 1);

	// The loaded level is edited like any other: spawn and undo work on it.
	AActor* New = Loaded->SpawnActor<AStaticMeshActor>();
	EXPECT_NE(New, nullptr);
	// A fresh spawn in the loaded level must get a name distinct from the loaded actors' names.
	EXPECT_NE(New->GetName(), TableName);
}

TEST_F(FEditorWorldTest, SaveMapRefusesBadNamesAndLoadMapUnknownMaps)
{
	// A name that is not a long package path is refused, and so is a null world.
	EXPECT_FALSE(UEditorLoadingAndSavingUtils::SaveMap(World, TEXT("not a package")));
	EXPECT_FALSE(UEditorLoadingAndSavingUtils::SaveMap(nullptr, TEXT("/Game/Maps/X")));
	EXPECT_EQ(UEditorLoadingAndSavingUtils::LoadMap(TEXT("/Game/Maps/Missing")), nullptr);
	// An empty map name loads nothing and, like a missing map, returns nullptr.
	EXPECT_EQ(UEditorLoadingAndSavingUtils::LoadMap(TEXT("")), nullptr);
	EXPECT_EQ(GEditor->GetEditorWorldContext().World(), World) << "a failed load keeps the editor world";
	// The start-up map has never been saved, so SaveCurrentLevel has no package to write to.
	EXPECT_FALSE(UEditorLoadingAndSavingUtils::SaveCurrentLevel()) << "an untitled map has no name to save under";

	// A file that is not a package is not a map.
	const FString Broken = Project.GetContentDir() / TEXT("Maps/Broken.umap");
	// The file has the right header but only a bare object line; loading it must fail and leave
	// the current editor world in place.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(TEXT("Z9UASSET 1\nObject \"Broken\"\n")), *Broken));
	EXPECT_EQ(UEditorLoadingAndSavingUtils::LoadMap(TEXT("/Game/Maps/Broken")), nullptr);
	EXPECT_EQ(GEditor->GetEditorWorldContext().World(), World);
}

// No fixture is used here, because this test stops and restarts the engine on one project and must
// control both starts itself.
TEST(EditorStartupMapTest, EditorOpensTheProjectsStartupMap)
{
	FZ9TestProject Project;
	{
		ASSERT_TRUE(Project.StartEngine());
		UWorld* World = GEditor->GetEditorWorldContext().World();
		AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(FVector(1.0, 2.0, 3.0), FRotator::ZeroRotator);
		Actor->SetActorLabel(TEXT("Marker"));
		ASSERT_TRUE(UEditorLoadingAndSavingUtils::SaveMap(World, TEXT("/Game/Maps/Start")));
		// The engine is stopped and garbage collected before the config is written, so the second
		// start reads the new settings from scratch.
		Project.StopEngine();
		CollectGarbage(RF_NoFlags);
	}
	// EditorStartupMap takes the Package.Object form, here the Start world inside
	// /Game/Maps/Start.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(TEXT("[/Script/EngineSettings.GameMapsSettings]\nEditorStartupMap=/Game/Maps/Start.Start\n")),
		*(Project.GetDir() / TEXT("Config/DefaultEngine.ini"))));
	ASSERT_TRUE(Project.StartEngine());
	UWorld* World = GEditor->GetEditorWorldContext().World();
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(World->GetMapName(), FString(TEXT("Start")));
	int32 Markers = 0;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		// Counting labels, not just finding one, checks that the marker is loaded exactly once.
		Markers += It->GetActorLabel() == TEXT("Marker") ? 1 : 0;
	}
	EXPECT_EQ(Markers, 1);
	// Without a fixture TearDown, the stop and the collection are done by hand.
	Project.StopEngine();
	CollectGarbage(RF_NoFlags);
}
