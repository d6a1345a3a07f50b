// Actors in the editor world: names and labels, the actor iterator, transforms and attachment, bounds, spawn and
// delete events, editor-only hiding.
#include "EditorWorldTestFixture.h"

#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "LevelEditorViewport.h"
#include "UObject/UnrealType.h"

TEST_F(FEditorWorldTest, SpawnedStaticMeshActorsAreNamedByClassAndLabelledFromTheirNameNumber)
{
	TArray<AStaticMeshActor*> Actors;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Each actor is placed 100 units further along X, from 0 to 200.
		Actors.Add(World->SpawnActor<AStaticMeshActor>(FVector(Index * 100.0, 0.0, 0.0), FRotator::ZeroRotator));
		ASSERT_NE(Actors.Last(), nullptr);
	}
	TSet<FString> Names;
	for (AStaticMeshActor* Actor : Actors)
	{
		const FString Name = Actor->GetName();
		ASSERT_TRUE(Name.StartsWith(TEXT("StaticMeshActor_"))) << Name;
		// 16 is the length of "StaticMeshActor_", so the rest is the name's number.
		const FString Number = Name.RightChop(16);
		EXPECT_TRUE(Number.IsNumeric()) << Name;
		Names.Add(Name);
		// The default label is the class name and the name's number, without the underscore.
		EXPECT_EQ(Actor->GetActorLabel(false), FString());
		// For example, StaticMeshActor_3 gets the label StaticMeshActor3.
		EXPECT_EQ(Actor->GetActorLabel(), FString(TEXT("StaticMeshActor")) + Number);
		EXPECT_EQ(Actor->GetLevel(), World->PersistentLevel);
		EXPECT_EQ(Actor->GetWorld(), World);
		UStaticMeshComponent* Component = Actor->GetStaticMeshComponent();
		ASSERT_NE(Component, nullptr);
		EXPECT_EQ(Actor->GetRootComponent(), Component);
		EXPECT_EQ(Component->Mobility, EComponentMobility::Static);
		EXPECT_EQ(Component->GetOwner(), Actor);
		// Each actor's component has the same name, since component names are only unique within
		// their actor.
		EXPECT_EQ(Component->GetName(), FString(TEXT("StaticMeshComponent0")));
		EXPECT_TRUE(Component->IsRegistered());
	}
	// The three spawns gave three different names.
	EXPECT_EQ(Names.Num(), 3);

	// A label changes the label, never the object name.
	const FString NameBefore = Actors[0]->GetName();
	Actors[0]->SetActorLabel(TEXT("SM_Chair"));
	EXPECT_EQ(Actors[0]->GetActorLabel(), FString(TEXT("SM_Chair")));
	EXPECT_EQ(Actors[0]->GetName(), NameBefore);
}

TEST_F(FEditorWorldTest, SpawnWithATakenNameFollowsTheNameMode)
{
	AActor* First = World->SpawnActor<AActor>();
	ASSERT_NE(First, nullptr);
	FActorSpawnParameters Parameters;
	Parameters.Name = First->GetFName();
	// With the name taken, this mode makes SpawnActor return null.
	Parameters.NameMode = ESpawnActorNameMode::Required_ReturnNull;
	EXPECT_EQ(World->SpawnActor<AActor>(Parameters), nullptr);
	// Requested mode picks another free name instead.
	Parameters.NameMode = ESpawnActorNameMode::Requested;
	AActor* Renamed = World->SpawnActor<AActor>(Parameters);
	ASSERT_NE(Renamed, nullptr);
	EXPECT_NE(Renamed->GetFName(), First->GetFName());
	EXPECT_EQ(World->SpawnActor(UStaticMesh::StaticClass()), nullptr) << "a class that is not an actor spawns nothing";
	const FVector NaNLocation(NAN, 0.0, 0.0);
	// A NaN location makes the spawn fail and return null.
	EXPECT_EQ(World->SpawnActor<AStaticMeshActor>(NaNLocation, FRotator::ZeroRotator), nullptr);
}

TEST_F(FEditorWorldTest, ActorIteratorWalksTheLevelInOrderByClassAndSkipsDestroyedActors)
{
	AStaticMeshActor* A = World->SpawnActor<AStaticMeshActor>();
	AActor* B = World->SpawnActor<AActor>();
	AStaticMeshActor* C = World->SpawnActor<AStaticMeshActor>();

	TArray<AActor*> All;
	// The iterator returns actors in spawn order, A, B, C.
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		All.Add(*It);
	}
	EXPECT_EQ(All, (TArray<AActor*>{A, B, C}));

	TArray<AActor*> MeshActors;
	// TActorRange filters by class, so B, a plain AActor, is skipped.
	for (AStaticMeshActor* Actor : TActorRange<AStaticMeshActor>(World))
	{
		MeshActors.Add(Actor);
	}
	EXPECT_EQ(MeshActors, (TArray<AActor*>{A, C}));

	// Destroying while iterating is safe; the destroyed actor is not reached.
	TArray<AActor*> Seen;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		Seen.Add(*It);
		if (*It == A)
		{
			// B is destroyed while the iterator is on A, before the iterator reaches it.
			EXPECT_TRUE(World->DestroyActor(B));
		}
	}
	EXPECT_EQ(Seen, (TArray<AActor*>{A, C}));
	EXPECT_FALSE(IsValid(B));
	EXPECT_TRUE(World->DestroyActor(B)) << "destroying twice reports the actor as destroyed";
	// Only A and C remain in the level's actor array.
	EXPECT_EQ(World->PersistentLevel->Actors.Num(), 2);

	int32 Count = 0;
	// A null world gives an iterator that yields nothing.
	for (TActorIterator<AActor> It(nullptr); It; ++It)
	{
		++Count;
	}
	EXPECT_EQ(Count, 0);
}

TEST_F(FEditorWorldTest, AttachedActorsReportWorldTransformsThroughTheirParents)
{
	AStaticMeshActor* Parent = World->SpawnActor<AStaticMeshActor>(FVector(100.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0));
	AStaticMeshActor* Child = World->SpawnActor<AStaticMeshActor>(FVector(100.0, 50.0, 20.0), FRotator(0.0, 45.0, 0.0));
	ASSERT_TRUE(Child->AttachToActor(Parent, FAttachmentTransformRules::KeepWorldTransform));
	EXPECT_EQ(Child->GetAttachParentActor(), Parent);
	// KeepWorldTransform leaves the child's world location and yaw unchanged on attach.
	ExpectVectorNear(Child->GetActorLocation(), FVector(100.0, 50.0, 20.0));
	EXPECT_NEAR(Child->GetActorRotation().Yaw, 45.0, 1e-6);
	// Relative to a parent turned by 90 degrees, the offset (0, 50) lies on the parent's -X axis.
	ExpectVectorNear(Child->GetRootComponent()->GetRelativeLocation(), FVector(50.0, 0.0, 20.0));

	ASSERT_TRUE(Parent->SetActorLocation(FVector(0.0, 0.0, 0.0)));
	// Parent yaw 90 turns the relative (50, 0, 20) into the world offset (0, 50, 20), added to the
	// parent's new origin.
	ExpectVectorNear(Child->GetActorLocation(), FVector(0.0, 50.0, 20.0));
	ASSERT_TRUE(Parent->SetActorRotation(FRotator(0.0, 180.0, 0.0)));
	// At yaw 180 the relative X maps to world -X: (-50, 0, 20); the relative yaw -45 plus 180
	// gives 135.
	ExpectVectorNear(Child->GetActorLocation(), FVector(-50.0, 0.0, 20.0));
	EXPECT_NEAR(FRotator::NormalizeAxis(Child->GetActorRotation().Yaw), 135.0, 1e-6);

	// The child is already attached to the parent, so this attach is refused.
	EXPECT_FALSE(Parent->AttachToActor(Child, FAttachmentTransformRules::KeepWorldTransform)) << "no attachment cycles";
	TArray<AActor*> Attached;
	Parent->GetAttachedActors(Attached);
	EXPECT_EQ(Attached, TArray<AActor*>{Child});

	Child->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
	// Detaching with KeepWorldTransform leaves the world location where the parent had put it.
	ExpectVectorNear(Child->GetActorLocation(), FVector(-50.0, 0.0, 20.0));
	EXPECT_EQ(Child->GetAttachParentActor(), nullptr);
}

TEST_F(FEditorWorldTest, ActorBoundsAreTheMeshBoxInTheWorld)
{
	UStaticMesh* Mesh = MakeMesh(TEXT("SM_Table"), FBox(FVector(-50.0, -40.0, 0.0), FVector(50.0, 40.0, 90.0)));
	AStaticMeshActor* Actor = SpawnMeshActor(Mesh, FVector(200.0, 100.0, 0.0));
	FVector Origin;
	FVector Extent;
	Actor->GetActorBounds(false, Origin, Extent);
	// The mesh box spans Z 0 to 90, so its center is at 45 above the actor and the half height is
	// 45.
	ExpectVectorNear(Origin, FVector(200.0, 100.0, 45.0));
	ExpectVectorNear(Extent, FVector(50.0, 40.0, 45.0));

	Actor->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	Actor->SetActorScale3D(FVector(2.0, 1.0, 1.0));
	Actor->GetActorBounds(false, Origin, Extent);
	// Scale X 2 makes the local half sizes (100, 40); the yaw of 90 swaps X and Y in the world:
	// (40, 100).
	ExpectVectorNear(Extent, FVector(40.0, 100.0, 45.0));

	AActor* Empty = World->SpawnActor<AActor>();
	// An actor with no components has a zero box at the origin.
	Empty->GetActorBounds(false, Origin, Extent);
	ExpectVectorNear(Origin, FVector::ZeroVector);
	ExpectVectorNear(Extent, FVector::ZeroVector);
	ExpectVectorNear(Empty->GetActorLocation(), FVector::ZeroVector);
	EXPECT_FALSE(Empty->SetActorLocation(FVector(1.0, 2.0, 3.0))) << "an actor without a root component cannot move";
}

TEST_F(FEditorWorldTest, SpawnHandlersAndTheLevelActorDeletedEventSeeEachChange)
{
	TArray<AActor*> Spawned;
	const FDelegateHandle Handle = World->AddOnActorSpawnedHandler(FOnActorSpawned::FDelegate::CreateLambda([&Spawned](AActor* Actor) { Spawned.Add(Actor); }));
	TArray<AActor*> Deleted;
	const FDelegateHandle DeletedHandle = GEngine->OnLevelActorDeleted().AddLambda([&Deleted](AActor* Actor) { Deleted.Add(Actor); });

	AActor* First = World->SpawnActor<AStaticMeshActor>();
	AActor* Second = World->SpawnActor<AActor>();
	EXPECT_EQ(Spawned, (TArray<AActor*>{First, Second}));
	// After removal the handler sees no more spawns, so the count stays 2.
	World->RemoveOnActorSpawnedHandler(Handle);
	World->SpawnActor<AActor>();
	EXPECT_EQ(Spawned.Num(), 2);

	EXPECT_TRUE(World->EditorDestroyActor(First, true));
	EXPECT_TRUE(Second->Destroy());
	// Destroying again returns true and sends no second deleted event, so Deleted holds First and
	// Second once each, in deletion order.
	EXPECT_TRUE(First->Destroy()) << "already destroyed";
	EXPECT_EQ(Deleted, (TArray<AActor*>{First, Second}));
	GEngine->OnLevelActorDeleted().Remove(DeletedHandle);
}

TEST_F(FEditorWorldTest, TemporaryEditorHidingIsPerActorAndNotSaved)
{
	AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>();
	EXPECT_FALSE(Actor->IsTemporarilyHiddenInEditor());
	Actor->SetIsTemporarilyHiddenInEditor(true);
	EXPECT_TRUE(Actor->IsTemporarilyHiddenInEditor());
	// Temporary hiding also shows up through IsHiddenEd.
	EXPECT_TRUE(Actor->IsHiddenEd());
	EXPECT_FALSE(Actor->IsHidden()) << "the in-game visibility stays";

	AStaticMeshActor* Child = World->SpawnActor<AStaticMeshActor>();
	Child->AttachToActor(Actor, FAttachmentTransformRules::KeepWorldTransform);
	// The child's own flag is off; passing true also checks its parents, and Actor is hidden.
	EXPECT_FALSE(Child->IsTemporarilyHiddenInEditor(false));
	EXPECT_TRUE(Child->IsTemporarilyHiddenInEditor(true));

	FProperty* Property = AActor::StaticClass()->FindPropertyByName(TEXT("bHiddenEdTemporary"));
	ASSERT_NE(Property, nullptr);
	// The flag's property is transient, so it is not saved.
	EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_Transient));
	Actor->SetIsTemporarilyHiddenInEditor(false);
	EXPECT_FALSE(Actor->IsTemporarilyHiddenInEditor());
}

TEST_F(FEditorWorldTest, NonFiniteTransformsAreRefusedAndHugeOnesStillDraw)
{
	AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(FVector(1.0, 2.0, 3.0), FRotator(0.0, 10.0, 0.0));
	Actor->SetActorLocation(FVector(NAN, 0.0, 0.0));
	Actor->SetActorRotation(FRotator(0.0, INFINITY, 0.0));
	Actor->SetActorScale3D(FVector(1.0, NAN, 1.0));
	// Each non-finite value is refused, and the previous location, yaw and scale stay.
	ExpectVectorNear(Actor->GetActorLocation(), FVector(1.0, 2.0, 3.0));
	EXPECT_NEAR(Actor->GetActorRotation().Yaw, 10.0, 1e-9);
	ExpectVectorNear(Actor->GetActorScale3D(), FVector::OneVector);
	// The refusal is logged, and the captured log is checked for its text.
	EXPECT_TRUE(Log.ContainsSubstring(TEXT("refused a location that is not a finite number")));

	UStaticMesh* Mesh = MakeMesh(TEXT("SM_Far"), FBox(FVector(-1e300), FVector(1e300)));
	AStaticMeshActor* Far = SpawnMeshActor(Mesh, FVector(1e300, -1e300, 1e300), FRotator(0.0, 1e10, 0.0));
	ASSERT_NE(Far, nullptr);
	TArray<FColor> Pixels;
	// Reading the viewport still works with a mesh and actor at huge coordinates, and yields one
	// pixel for each point of the 1280 by 720 viewport.
	EXPECT_TRUE(GCurrentLevelEditingViewportClient->Viewport->ReadPixels(Pixels));
	EXPECT_EQ(Pixels.Num(), 1280 * 720);
}
