// A world of placed catalog products for the outliner tests: meshes stamped with product identifiers, actors
// that show them, and deletion.
#pragma once

#include "CoreMinimal.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Package.h"
#include "Z9ProductData.h"

class FZ9OutlinerTestWorld
{
public:
	FZ9OutlinerTestWorld()
	{
		World = UWorld::CreateWorld(EWorldType::Editor, false, TEXT("Apartment"));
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
