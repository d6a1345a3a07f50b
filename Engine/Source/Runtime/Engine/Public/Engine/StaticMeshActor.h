// AStaticMeshActor: an actor whose root is one static mesh component.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "StaticMeshActor.generated.h"

class UStaticMeshComponent;

UCLASS()
class ENGINE_API AStaticMeshActor : public AActor
{
	GENERATED_BODY()

public:
	AStaticMeshActor();

	UStaticMeshComponent* GetStaticMeshComponent() const { return StaticMeshComponent; }

private:
	UPROPERTY(VisibleAnywhere, Category = StaticMeshActor)
	TObjectPtr<UStaticMeshComponent> StaticMeshComponent;
};
