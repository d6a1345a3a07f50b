/*
 * Data types of the download queue and the local library, each convertible to a JSON object by
 * ToJson. The JSON keys are not the field names, and they differ between types. FZ9FileRegistry
 * nests the JSON of its saved files and installed products, and ToJsonString writes that JSON as
 * pretty or condensed text. FZ9DownloadQueueItem holds an item's files and the counts the queue
 * advances as each file is dealt with.
 */
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "Z9Downloads.generated.h"

/* Kind of a queued download; a queue item starts as Product. */
UENUM()
enum EDownloadType
{
	Product UMETA(DisplayName = "Product"),
	FinishCollection UMETA(DisplayName = "Finish Collection"),
};

/** One file of a download or of an installed product. */
USTRUCT()
struct FZ9DownloadFile
{
	GENERATED_BODY()

	UPROPERTY()
	FString FileURL = TEXT("none");

	UPROPERTY()
	bool Downloaded = false;

	UPROPERTY()
	FString UnrealPath;

	UPROPERTY()
	FString ProductID;

	UPROPERTY()
	FString ProductName;

	/* The keys "product" and "name" are the ones FZ9SavedFile's JSON constructor reads, so this
	   object can create a saved file. */
	TSharedPtr<FJsonObject> ToJson() const
	{
		TSharedPtr<FJsonObject> Json = MakeShared<FJsonObject>();
		Json->SetStringField(TEXT("url"), FileURL);
		Json->SetBoolField(TEXT("downloaded"), Downloaded);
		Json->SetStringField(TEXT("unrealPath"), UnrealPath);
		Json->SetStringField(TEXT("product"), ProductID);
		Json->SetStringField(TEXT("name"), ProductName);
		return Json;
	}
};

/** One cached package known to the library. */
USTRUCT()
struct FZ9SavedFile
{
	GENERATED_BODY()

	UPROPERTY()
	FString FileName;

	UPROPERTY()
	FString ProductID;

	UPROPERTY()
	FString ProductName;

	/** "product" or "finish_collection". */
	UPROPERTY()
	FString AssetType = TEXT("product");

	FZ9SavedFile() = default;

	/** From a downloaded file's JSON object: "product", "name" and, when present, "assetType". */
	explicit FZ9SavedFile(const TSharedPtr<FJsonObject>& FileObject)
	{
		/* When the pointer is null, ProductID and ProductName stay empty and AssetType stays
		   "product". TryGetStringField leaves a field as it was when its key is missing. */
		if (FileObject.IsValid())
		{
			FileObject->TryGetStringField(TEXT("product"), ProductID);
			FileObject->TryGetStringField(TEXT("name"), ProductName);
			FileObject->TryGetStringField(TEXT("assetType"), AssetType);
		}
		/* Derived even when no ID was read. For example, "abc" gives "abc.cache" and an empty ID
		   gives ".cache". */
		FileName = ProductID + TEXT(".cache");
	}

	TSharedPtr<FJsonObject> ToJson() const
	{
		TSharedPtr<FJsonObject> Json = MakeShared<FJsonObject>();
		/* These keys differ from the ones the JSON constructor reads ("productid" and "filename"
		   against "product"), so only "name" and "assetType" would be read back. */
		Json->SetStringField(TEXT("productid"), ProductID);
		Json->SetStringField(TEXT("filename"), FileName);
		Json->SetStringField(TEXT("name"), ProductName);
		Json->SetStringField(TEXT("assetType"), AssetType);
		return Json;
	}
};

/** One installed product with its files. */
USTRUCT()
struct FZ9InstalledProduct
{
	GENERATED_BODY()

	UPROPERTY()
	FString ProductName = TEXT("None");

	UPROPERTY()
	FString BrandName = TEXT("None");

	UPROPERTY()
	FString ImageURL = TEXT("None");

	/* A whole number; SetNumberField stores it as a JSON number (double). */
	UPROPERTY()
	int32 SizeInMB = 0;

	UPROPERTY()
	TArray<FZ9DownloadFile> Files;

	TSharedPtr<FJsonObject> ToJson() const
	{
		TSharedPtr<FJsonObject> Json = MakeShared<FJsonObject>();
		Json->SetStringField(TEXT("productName"), ProductName);
		Json->SetStringField(TEXT("brandName"), BrandName);
		Json->SetStringField(TEXT("imageUrl"), ImageURL);
		Json->SetNumberField(TEXT("sizeInMB"), SizeInMB);
		TArray<TSharedPtr<FJsonValue>> FileValues;
		for (const FZ9DownloadFile& File : Files)
		{
			/* Each file becomes one object of the "files" array, in the order of Files. */
			FileValues.Add(MakeShared<FJsonValueObject>(File.ToJson()));
		}
		Json->SetArrayField(TEXT("files"), FileValues);
		return Json;
	}
};

/** The local library: cached packages and installed products, in the order they were registered. */
USTRUCT()
struct FZ9FileRegistry
{
	GENERATED_BODY()

	UPROPERTY()
	FString LibraryID;

	UPROPERTY()
	TArray<FZ9SavedFile> Files;

	UPROPERTY()
	TArray<FZ9InstalledProduct> InstalledProducts;

	/* The library JSON has "libraryId", "files" and "installedProducts". Both arrays keep
	   registration order. */
	TSharedPtr<FJsonObject> ToJson() const
	{
		TSharedPtr<FJsonObject> Json = MakeShared<FJsonObject>();
		Json->SetStringField(TEXT("libraryId"), LibraryID);
		TArray<TSharedPtr<FJsonValue>> FileValues;
		for (const FZ9SavedFile& File : Files)
		{
			FileValues.Add(MakeShared<FJsonValueObject>(File.ToJson()));
		}
		Json->SetArrayField(TEXT("files"), FileValues);
		TArray<TSharedPtr<FJsonValue>> ProductValues;
		for (const FZ9InstalledProduct& Product : InstalledProducts)
		{
			ProductValues.Add(MakeShared<FJsonValueObject>(Product.ToJson()));
		}
		Json->SetArrayField(TEXT("installedProducts"), ProductValues);
		return Json;
	}

	FString ToJsonString(bool bPrettyPrint) const
	{
		FString Out;
		/* ToJson always returns a valid object, so the ToSharedRef calls below cannot fail. */
		const TSharedPtr<FJsonObject> Json = ToJson();
		/* Pretty output is indented over several lines; condensed output is one line without
		   spaces. */
		if (bPrettyPrint)
		{
			const TSharedRef<TJsonWriter<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>::Create(&Out);
			FJsonSerializer::Serialize(Json.ToSharedRef(), Writer);
		}
		else
		{
			const TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out);
			FJsonSerializer::Serialize(Json.ToSharedRef(), Writer);
		}
		return Out;
	}
};

/** One queued download; finished when Downloaded reaches ToDownload. */
USTRUCT()
struct FZ9DownloadQueueItem
{
	GENERATED_BODY()

	UPROPERTY()
	FString DownloadID = TEXT("None");

	UPROPERTY()
	FString DownloadName = TEXT("None");

	/* Stored as a single byte, as TEnumAsByte requires for this plain enum. */
	UPROPERTY()
	TEnumAsByte<EDownloadType> DownloadType = EDownloadType::Product;

	UPROPERTY()
	int32 DownloadRevision = 0;

	UPROPERTY()
	FString DLImageURL;

	/* A fraction of megabytes, unlike the whole-number SizeInMB of an installed product. */
	UPROPERTY()
	float DownloadSizeInMB = 0.0f;

	/** Files of the item already dealt with. */
	UPROPERTY()
	int32 Downloaded = 0;

	UPROPERTY()
	int32 ToDownload = 0;

	UPROPERTY()
	TArray<FZ9DownloadFile> FilesToDownload;

	/* The "None" defaults mark an item that was not filled from a reply. */
	FZ9DownloadQueueItem() = default;

	/** From the web service's file-list reply ("mid", "name", "type", "files"); defined by the download queue. */
	explicit FZ9DownloadQueueItem(const TSharedPtr<FJsonObject>& Reply);
};
