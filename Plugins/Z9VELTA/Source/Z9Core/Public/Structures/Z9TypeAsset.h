/*
 * Product records filled from the web service's JSON objects, in three forms. FZ9Product is the
 * short listing. FZ9ProductFull adds measures, collection, version and weight. FZ9TypeAsset keeps
 * an asset's identity, its dimension record, its variant links and its parts with materials. Each
 * type declares its own default, JSON, copy and move constructors, destructor and assignments.
 */
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Structures/Z9TypeDimension.h"
#include "Structures/Z9TypePart.h"
#include "Z9TypeAsset.generated.h"

/** Struct for the Short Version of a Product. */
USTRUCT()
struct Z9CORE_API FZ9Product
{
	GENERATED_BODY()

	UPROPERTY()
	FString ProductName;

	UPROPERTY()
	FString Brand;

	UPROPERTY()
	FString Category;

	/* A whole number; fractions cannot be held. */
	UPROPERTY()
	int32 Price = 0;

	UPROPERTY()
	FString Description;

	UPROPERTY()
	TArray<FString> Images;

	UPROPERTY()
	FString ProductID;

	FZ9Product();
	/* Not explicit, so a TSharedPtr<FJsonObject> converts implicitly to a product wherever one is
	   expected. */
	FZ9Product(const TSharedPtr<FJsonObject>& JsonObject);
	FZ9Product(const FZ9Product& Other);
	FZ9Product(FZ9Product&& Other);
	~FZ9Product();
	FZ9Product& operator=(const FZ9Product& Other);
	FZ9Product& operator=(FZ9Product&& Other);
};

USTRUCT()
struct Z9CORE_API FZ9ProductFull
{
	GENERATED_BODY()

	UPROPERTY()
	FString ProductName;

	UPROPERTY()
	FString Brand;

	UPROPERTY()
	FString Category;

	UPROPERTY()
	int32 Price = 0;

	UPROPERTY()
	FString Description;

	UPROPERTY()
	TArray<FString> Images;

	UPROPERTY()
	FString ProductID;

	/** X length, Y width, Z height. */
	UPROPERTY()
	FVector Dimensions = FVector::ZeroVector;

	UPROPERTY()
	FString Collection;

	/* Starts at 0 here but at 1 in FZ9TypeAsset. */
	UPROPERTY()
	int32 Version = 0;

	UPROPERTY()
	int32 Weight = 0;

	FZ9ProductFull();
	FZ9ProductFull(const TSharedPtr<FJsonObject>& JsonObject);
	FZ9ProductFull(const FZ9ProductFull& Other);
	FZ9ProductFull(FZ9ProductFull&& Other);
	~FZ9ProductFull();
	FZ9ProductFull& operator=(const FZ9ProductFull& Other);
	FZ9ProductFull& operator=(FZ9ProductFull&& Other);
};

/** This will deprecated in the future. */
USTRUCT()
struct Z9CORE_API FZ9TypeAsset
{
	GENERATED_BODY()

	UPROPERTY()
	FString AssetID;

	UPROPERTY()
	FString AssetName;

	UPROPERTY()
	FString FriendlyName;

	UPROPERTY()
	FString BrandID;

	UPROPERTY()
	FString Brand;

	UPROPERTY()
	FString Collection;

	UPROPERTY()
	FString Category;

	UPROPERTY()
	FString Description;

	/* Whole-number height, length, width and weight, unlike the FVector of FZ9ProductFull. */
	UPROPERTY()
	FZ9TypeDimension Dimension;

	UPROPERTY()
	FString Parent;

	UPROPERTY()
	FString Variant;

	UPROPERTY()
	TArray<FString> Url;

	/* Part name to that part's material slots, each slot mapped to a material instance that may be
	   null. */
	UPROPERTY()
	TMap<FString, FZ9TypePart> Part;

	UPROPERTY()
	TArray<FString> Tags;

	UPROPERTY()
	int32 Version = 1;

	UPROPERTY()
	int32 Price = 0;

	UPROPERTY()
	bool bIsStarred = false;

	/* True unless something sets it; a default-built asset counts as valid. */
	UPROPERTY()
	bool bIsValid = true;

	FZ9TypeAsset();
	FZ9TypeAsset(const TSharedPtr<FJsonObject>& JsonObject);
	FZ9TypeAsset(const FZ9TypeAsset& Other);
	FZ9TypeAsset(FZ9TypeAsset&& Other);
	~FZ9TypeAsset();
	FZ9TypeAsset& operator=(const FZ9TypeAsset& Other);
	FZ9TypeAsset& operator=(FZ9TypeAsset&& Other);
};
