// UStaticMeshComponent: a mesh component that shows a UStaticMesh; its bounds are the mesh's bounds in the world.
#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "StaticMeshComponent.generated.h"

class UStaticMesh;

UCLASS()
class ENGINE_API UStaticMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	UStaticMeshComponent();

	/** Changes the mesh; false when it is already that mesh. */
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }

	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

private:
	UPROPERTY(EditAnywhere, Category = StaticMesh)
	TObjectPtr<UStaticMesh> StaticMesh;
};
