// Editor transactions: spawn, move and delete are undone and redone, named in the undo history, and survive
// garbage collection; the editor actor subsystem's changes are undoable too.
#include "EditorWorldTestFixture.h"

#include "Editor/Transactor.h"
#include "EngineUtils.h"
#include "ScopedTransaction.h"
#include "Selection.h"
#include "Subsystems/EditorActorSubsystem.h"
#include "Templates/Casts.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
	// Collects actors in TActorIterator order; tests compare whole arrays, so that order counts,
	// for example Keep before Actor.
	TArray<AActor*> LevelActors(UWorld* World)
	{
		TArray<AActor*> Actors;
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			Actors.Add(*It);
		}
		return Actors;
	}

	// Title of the step the next undo would revert, read straight from the transactor.
	FString UndoTitle()
	{
		return GEditor->Trans->GetUndoContext().Title.ToString();
	}
}

TEST_F(FEditorWorldTest, SpawnInATransactionIsUndoneAndRedone)
{
	UStaticMesh* Mesh = MakeMesh(TEXT("SM_Sofa"), FBox(FVector(-100.0, -45.0, 0.0), FVector(100.0, 45.0, 80.0)));
	AStaticMeshActor* Actor = nullptr;
	{
		// Spawning inside the transaction records the spawn itself, so undo removes the actor and
		// redo brings it back.
		const FScopedTransaction Transaction(FText::FromString(TEXT("Z9 MCP: Spawn Product")));
		Actor = World->SpawnActor<AStaticMeshActor>(FVector(10.0, 20.0, 0.0), FRotator(0.0, 90.0, 0.0));
		ASSERT_NE(Actor, nullptr);
		Actor->Modify();
		Actor->GetStaticMeshComponent()->SetMobility(EComponentMobility::Movable);
		Actor->GetStaticMeshComponent()->SetStaticMesh(Mesh);
		Actor->SetActorLabel(Mesh->GetName());
	}
	// The weak pointer shows whether the actor is live: invalid after undo, then valid for the
	// same object after redo.
	const TWeakObjectPtr<AActor> Weak(Actor);
	EXPECT_EQ(UndoTitle(), FString(TEXT("Z9 MCP: Spawn Product")));
	EXPECT_EQ(LevelActors(World), TArray<AActor*>{Actor});

	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_TRUE(LevelActors(World).IsEmpty());
	EXPECT_FALSE(Weak.IsValid());
	// Collecting between undo and redo checks that the transaction keeps the undone actor alive
	// for redo.
	CollectGarbage(RF_NoFlags);

	ASSERT_TRUE(GEditor->RedoTransaction());
	ASSERT_TRUE(Weak.IsValid()) << "the same actor comes back";
	EXPECT_EQ(LevelActors(World), TArray<AActor*>{Actor});
	EXPECT_EQ(Actor->GetActorLabel(), FString(TEXT("SM_Sofa")));
	EXPECT_EQ(Actor->GetStaticMeshComponent()->GetStaticMesh(), Mesh);
	EXPECT_EQ(Actor->GetStaticMeshComponent()->Mobility, EComponentMobility::Movable);
	ExpectVectorNear(Actor->GetActorLocation(), FVector(10.0, 20.0, 0.0));
	EXPECT_NEAR(Actor->GetActorRotation().Yaw, 90.0, 1e-9);
	EXPECT_FALSE(GEditor->RedoTransaction()) << "nothing left to redo";
}

TEST_F(FEditorWorldTest, MoveInATransactionIsUndoneAndRedone)
{
	AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(FVector(1.0, 2.0, 3.0), FRotator(0.0, 10.0, 0.0));
	{
		const FScopedTransaction Transaction(FText::FromString(TEXT("Z9 MCP: Move Actor")));
		// Modify comes before the changes so the step records location (1, 2, 3) and yaw 10 to
		// restore on undo.
		Actor->Modify();
		Actor->SetActorLocation(FVector(500.0, -200.0, 0.0));
		Actor->SetActorRotation(FRotator(0.0, -90.0, 0.0));
	}
	EXPECT_EQ(UndoTitle(), FString(TEXT("Z9 MCP: Move Actor")));
	ASSERT_TRUE(GEditor->UndoTransaction());
	ExpectVectorNear(Actor->GetActorLocation(), FVector(1.0, 2.0, 3.0));
	EXPECT_NEAR(Actor->GetActorRotation().Yaw, 10.0, 1e-9);
	ASSERT_TRUE(GEditor->RedoTransaction());
	ExpectVectorNear(Actor->GetActorLocation(), FVector(500.0, -200.0, 0.0));
	EXPECT_NEAR(Actor->GetActorRotation().Yaw, -90.0, 1e-9);
}

TEST_F(FEditorWorldTest, DeleteInATransactionIsUndoneEvenAfterGarbageCollection)
{
	AStaticMeshActor* Keep = World->SpawnActor<AStaticMeshActor>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
	AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(FVector(300.0, 0.0, 0.0), FRotator::ZeroRotator);
	Actor->SetActorLabel(TEXT("Lamp"));
	const TWeakObjectPtr<AActor> Weak(Actor);
	const TWeakObjectPtr<UStaticMeshComponent> WeakComponent(Actor->GetStaticMeshComponent());
	// The actor is selected first so the test can check that deleting it also removes it from the
	// selection.
	GEditor->SelectActor(Actor, true, true);
	{
		const FScopedTransaction Transaction(FText::FromString(TEXT("Z9 MCP: Delete Actor")));
		EXPECT_TRUE(World->EditorDestroyActor(Actor, true));
	}
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(WeakComponent.IsValid());
	EXPECT_EQ(GEditor->GetSelectedActorCount(), 0) << "a deleted actor leaves the selection";
	EXPECT_EQ(LevelActors(World), TArray<AActor*>{Keep});
	// Collecting after the delete checks that the transaction keeps the actor and its component
	// for undo.
	CollectGarbage(RF_NoFlags);

	ASSERT_TRUE(GEditor->UndoTransaction());
	ASSERT_TRUE(Weak.IsValid());
	ASSERT_TRUE(WeakComponent.IsValid());
	// After undo the actor comes back after Keep in iteration order, with its component registered
	// again.
	EXPECT_EQ(LevelActors(World), (TArray<AActor*>{Keep, Actor}));
	EXPECT_FALSE(Actor->IsActorBeingDestroyed());
	EXPECT_EQ(Actor->GetActorLabel(), FString(TEXT("Lamp")));
	ExpectVectorNear(Actor->GetActorLocation(), FVector(300.0, 0.0, 0.0));
	EXPECT_TRUE(Actor->GetStaticMeshComponent()->IsRegistered());

	ASSERT_TRUE(GEditor->RedoTransaction());
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(LevelActors(World), TArray<AActor*>{Keep});
}

TEST_F(FEditorWorldTest, UndoHistoryKeepsNamedStepsAndANewStepDropsTheUndoneOnes)
{
	AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>();
	// Counts below are relative to Before, so any steps already in the queue do not affect them.
	const int32 Before = GEditor->Trans->GetQueueLength();
	{
		const FScopedTransaction Nothing(FText::FromString(TEXT("Changes nothing")));
	}
	EXPECT_EQ(GEditor->Trans->GetQueueLength(), Before) << "a step without changes is not kept";

	for (const TCHAR* Name : {TEXT("First"), TEXT("Second")})
	{
		const FScopedTransaction Transaction(FText::FromString(Name));
		Actor->Modify();
		Actor->SetActorLocation(Actor->GetActorLocation() + FVector(100.0, 0.0, 0.0));
	}
	// Each changed scope adds one step, at Before and Before + 1 in the order they closed.
	ASSERT_EQ(GEditor->Trans->GetQueueLength(), Before + 2);
	EXPECT_EQ(GEditor->Trans->GetTransaction(Before)->GetTitle().ToString(), FString(TEXT("First")));
	EXPECT_EQ(GEditor->Trans->GetTransaction(Before + 1)->GetTitle().ToString(), FString(TEXT("Second")));

	// Undoing Second makes First the step the next undo would revert.
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_EQ(UndoTitle(), FString(TEXT("First")));
	{
		// Nested transactions join the outer one.
		const FScopedTransaction Outer(FText::FromString(TEXT("Third")));
		// The inner scope joins Outer, so one step titled Third is kept; an undo attempt while it
		// records is refused.
		const FScopedTransaction Inner(FText::FromString(TEXT("Inner")));
		Actor->Modify();
		Actor->SetActorLocation(FVector(0.0, 0.0, 999.0));
		EXPECT_FALSE(GEditor->UndoTransaction()) << "no undo while a transaction records";
	}
	// Length stays Before + 2 because the new step drops the undone Second before being added.
	EXPECT_EQ(GEditor->Trans->GetQueueLength(), Before + 2);
	EXPECT_EQ(UndoTitle(), FString(TEXT("Third")));
	EXPECT_FALSE(GEditor->RedoTransaction()) << "the undone step is gone";

	// A cancelled transaction leaves its changes and no step.
	{
		FScopedTransaction Cancelled(FText::FromString(TEXT("Cancelled")));
		Actor->Modify();
		Actor->SetActorLocation(FVector(7.0, 7.0, 7.0));
		// Cancel keeps the new location but adds no step, so the undo title stays Third.
		Cancelled.Cancel();
	}
	EXPECT_EQ(UndoTitle(), FString(TEXT("Third")));
	ExpectVectorNear(Actor->GetActorLocation(), FVector(7.0, 7.0, 7.0));

	// Objects that are not transactional are not recorded.
	AStaticMeshActor* Untracked = nullptr;
	{
		FActorSpawnParameters Parameters;
		// Replacing the spawn flags with none leaves the actor without RF_Transactional, so Modify
		// returns false and the transaction stays empty.
		Parameters.ObjectFlags = RF_NoFlags;
		Untracked = World->SpawnActor<AStaticMeshActor>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
	}
	{
		const FScopedTransaction Transaction(FText::FromString(TEXT("Untracked")));
		EXPECT_FALSE(Untracked->Modify());
	}
	EXPECT_EQ(UndoTitle(), FString(TEXT("Third")));
}

TEST_F(FEditorWorldTest, EditorActorSubsystemSpawnsMeshActorsAndDeletesUndoably)
{
	UEditorActorSubsystem* Subsystem = GEditor->GetEditorSubsystem<UEditorActorSubsystem>();
	ASSERT_NE(Subsystem, nullptr);
	UStaticMesh* Mesh = MakeMesh(TEXT("SM_Chair"), FBox(FVector(-20.0, -20.0, 0.0), FVector(20.0, 20.0, 90.0)));
	// From a static mesh the subsystem spawns a static mesh actor labelled with the mesh name.
	AActor* Actor = Subsystem->SpawnActorFromObject(Mesh, FVector(50.0, 0.0, 0.0), FRotator(0.0, 30.0, 0.0));
	ASSERT_NE(Actor, nullptr);
	EXPECT_EQ(Actor->GetActorLabel(), FString(TEXT("SM_Chair")));
	EXPECT_EQ(Cast<AStaticMeshActor>(Actor)->GetStaticMeshComponent()->GetStaticMesh(), Mesh);
	EXPECT_EQ(Subsystem->GetAllLevelActors(), TArray<AActor*>{Actor});
	// A null object spawns nothing, and so does an object that is not a mesh, such as the level.
	EXPECT_EQ(Subsystem->SpawnActorFromObject(nullptr, FVector::ZeroVector), nullptr);
	EXPECT_EQ(Subsystem->SpawnActorFromObject(World->PersistentLevel, FVector::ZeroVector), nullptr);

	EXPECT_TRUE(Subsystem->DestroyActor(Actor));
	EXPECT_TRUE(Subsystem->GetAllLevelActors().IsEmpty());
	EXPECT_FALSE(Subsystem->DestroyActor(nullptr));
	// The first undo reverts DestroyActor and the second reverts the spawn. Both successful
	// subsystem calls each left one step, and the failed null destroy left none.
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_EQ(Subsystem->GetAllLevelActors(), TArray<AActor*>{Actor});
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_TRUE(Subsystem->GetAllLevelActors().IsEmpty());
}
