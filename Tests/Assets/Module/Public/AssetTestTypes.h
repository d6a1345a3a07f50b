// Reflected types used by the asset tests: asset user data with a few kinds of values.
#pragma once

#include "CoreMinimal.h"
#include "Engine/AssetUserData.h"
#include "AssetTestTypes.generated.h"

/** Product data attached to assets, as an importer would attach it. */
UCLASS()
class ASSETTESTTYPES_API UTestProductUserData : public UAssetUserData
{
	GENERATED_BODY()

public:
	UPROPERTY(VisibleAnywhere, Category = "Test")
	FString ProductID;

	UPROPERTY(VisibleAnywhere, Category = "Test")
	int32 Revision = 0;

	UPROPERTY(VisibleAnywhere, Category = "Test")
	TArray<FString> Labels;

	/** Not saved. */
	UPROPERTY(Transient)
	FString SessionNote;
};

/** A second kind of user data, to tell entries apart by class. */
UCLASS()
class ASSETTESTTYPES_API UTestOtherUserData : public UAssetUserData
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FName Marker;
};
