// Shared fixture of the editor world tests: a throw-away project with the editor engine started on it, and a
// saved static mesh asset to place.
#pragma once

#include "CoreMinimal.h"
#include "Components/StaticMeshComponent.h"
#include "Editor.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "Logging/LogCapture.h"
#include "Misc/PackageName.h"
#include "TimerManager.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "Z9TestProject.h"

#include <gtest/gtest.h>

// Each test starts a fresh engine on Project in SetUp and stops it in TearDown. World is read once
// from the editor world context, so a test that opens another map must read the context again
// instead of this pointer.
class FEditorWorldTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FString Error;
		// A fatal failure here ends SetUp and gtest then skips the test body; the streamed Error
		// text says why the engine did not start.
		ASSERT_TRUE(Project.StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0"))) << Error;
		ASSERT_NE(GEditor, nullptr);
		World = GEditor->GetEditorWorldContext().World();
		ASSERT_NE(World, nullptr);
	}

	void TearDown() override
	{
		// The manual clock is static state on FTimerManager, so it is switched off before
		// stopping; otherwise a test that turned it on would leave it on for the next one.
		FTimerManager::SetManualClock(false);
		Project.StopEngine();
		// Collecting after the stop frees what this run left behind before the next test starts
		// its own engine.
		CollectGarbage(RF_NoFlags);
	}

	/** A static mesh in its own saved package under /Game/Meshes, with the given local box. */
	UStaticMesh* MakeMesh(const TCHAR* Name, const FBox& Box)
	{
		// For example, Name "SM_Table" gives the package /Game/Meshes/SM_Table, which is also the
		// on-disk name used below.
		const FString PackageName = FString(TEXT("/Game/Meshes/")) + Name;
		UPackage* Package = CreatePackage(*PackageName);
		// RF_Public lets other packages, such as a saved map, refer to the mesh, and RF_Standalone
		// keeps it through garbage collection with no referencer.
		UStaticMesh* Mesh = NewObject<UStaticMesh>(Package, Name, RF_Public | RF_Standalone);
		Mesh->SetExtendedBounds(FBoxSphereBounds(Box));
		FSavePackageArgs Args;
		// A failed save only records a non-fatal failure, and the unsaved mesh is still returned.
		EXPECT_TRUE(UPackage::SavePackage(Package, Mesh, *FPackageName::LongPackageNameToFilename(PackageName, FPackageName::GetAssetPackageExtension()), Args));
		return Mesh;
	}

	AStaticMeshActor* SpawnMeshActor(UStaticMesh* Mesh, const FVector& Location, const FRotator& Rotation = FRotator::ZeroRotator)
	{
		AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(Location, Rotation);
		// With a null mesh the actor is still returned, keeping its default mobility and no mesh.
		if (Actor && Mesh)
		{
			// Movable is set before the mesh is assigned; the level file test expects this
			// mobility to come back after a save and load.
			Actor->GetStaticMeshComponent()->SetMobility(EComponentMobility::Movable);
			Actor->GetStaticMeshComponent()->SetStaticMesh(Mesh);
		}
		return Actor;
	}

	FZ9TestProject Project;
	UWorld* World = nullptr;
	FLogCapture Log;
};

inline void ExpectVectorNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-3)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << Actual.ToString();
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << Actual.ToString();
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << Actual.ToString();
}
