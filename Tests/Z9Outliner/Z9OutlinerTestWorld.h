// A world of placed catalog products for the outliner tests: meshes stamped with product identifiers, actors
// that show them, and deletion.
#pragma once

#include "CoreMinimal.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "UObject/Package.h"
#include "Z9ProductData.h"

/** Makes World the editor's world (null: the editor has none). */
inline void Z9OutlinerTestWorldSetEditorWorld(UWorld* World)
{
	GEditor->SetEditorWorld(World);
}

class FZ9OutlinerTestWorld
{
public:
	/** A world whose map is called MapName (in a package of its own, so that each test has a fresh one). */
	explicit FZ9OutlinerTestWorld(const TCHAR* MapName = TEXT("Apartment"))
	{
		static int32 WorldCount = 0;
		UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/Maps%d/%s"), ++WorldCount, MapName));
		World = UWorld::CreateWorld(EWorldType::Editor, false, MapName, Package);
	}

	~FZ9OutlinerTestWorld()
	{
		if (World)
		{
			World->DestroyWorld(false);
		}
	}

	/** A static mesh whose asset user data carries ProductId (none at all when ProductId is null). */
	UStaticMesh* MakeMesh(const TCHAR* ProductId, const TCHAR* Name = nullptr)
	{
		UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/Z9VELTA/Mesh%d"), ++MeshCount));
		UStaticMesh* Mesh = NewObject<UStaticMesh>(Package, Name ? FName(Name) : FName(*FString::Printf(TEXT("SM_Product%d"), MeshCount)));
		if (ProductId)
		{
			UZ9ProductData* Data = NewObject<UZ9ProductData>(Mesh);
			Data->ProductID = ProductId;
			Mesh->AddAssetUserData(Data);
		}
		return Mesh;
	}

	/** A static mesh actor showing Mesh. */
	AStaticMeshActor* Place(UStaticMesh* Mesh)
	{
		AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>();
		Actor->GetStaticMeshComponent()->SetStaticMesh(Mesh);
		return Actor;
	}

	/** Places a new mesh of the product Count times. */
	TArray<AStaticMeshActor*> PlaceProduct(const TCHAR* ProductId, int32 Count = 1)
	{
		UStaticMesh* Mesh = MakeMesh(ProductId);
		TArray<AStaticMeshActor*> Actors;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Actors.Add(Place(Mesh));
		}
		return Actors;
	}

	void Delete(AActor* Actor) { World->DestroyActor(Actor); }

	UWorld* World = nullptr;
	int32 MeshCount = 0;
};
