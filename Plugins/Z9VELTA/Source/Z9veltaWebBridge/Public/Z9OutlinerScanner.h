#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class UStaticMesh;
class FJsonObject;

/** Catalog details of one product, as the web service's batch request returns them. */
struct Z9VELTAWEBBRIDGE_API FZ9ProductInfo
{
	FString Id;
	FString Name = TEXT("Unknown Product");
	FString Brand = TEXT("Unknown Brand");
	FString Category = TEXT("Uncategorized");
	FString MacroCategory;
	FString Collection;
	FString Designer;
	FString Dimensions;
	FString Weight;
	FString Description;
	FString ProductURL;
};

/** One catalog product placed in the level: its identifier, details and the actors that show it. */
struct Z9VELTAWEBBRIDGE_API FZ9SceneProduct
{
	FString ProductId;
	FZ9ProductInfo Info;
	TArray<TWeakObjectPtr<AActor>> Actors;
	TWeakObjectPtr<UStaticMesh> StaticMesh;

	/** The number of actors that still exist. */
	int32 GetValidActorCount() const;
};

enum class EZ9OutlinerItemType : uint8
{
	MacroCategory = 0,
	Category = 1,
	Product = 2,
};

/** An item of the outliner's category tree. */
class Z9VELTAWEBBRIDGE_API FZ9OutlinerTreeItem : public TSharedFromThis<FZ9OutlinerTreeItem>
{
public:
	virtual ~FZ9OutlinerTreeItem();
	virtual FString GetDisplayName() const;
	virtual int32 GetActorCount() const;

	EZ9OutlinerItemType ItemType = EZ9OutlinerItemType::Product;
	TArray<TSharedPtr<FZ9OutlinerTreeItem>> Children;
	TWeakPtr<FZ9OutlinerTreeItem> Parent;
};

class Z9VELTAWEBBRIDGE_API FZ9OutlinerMacroCategoryItem : public FZ9OutlinerTreeItem
{
public:
	explicit FZ9OutlinerMacroCategoryItem(const FString& InName);
	virtual FString GetDisplayName() const override;
	virtual int32 GetActorCount() const override;

	FString Name;
	int32 ActorCount = 0;
};

class Z9VELTAWEBBRIDGE_API FZ9OutlinerCategoryItem : public FZ9OutlinerTreeItem
{
public:
	explicit FZ9OutlinerCategoryItem(const FString& InName);
	virtual FString GetDisplayName() const override;
	virtual int32 GetActorCount() const override;

	FString Name;
	int32 ActorCount = 0;
};

class Z9VELTAWEBBRIDGE_API FZ9OutlinerProductItem : public FZ9OutlinerTreeItem
{
public:
	explicit FZ9OutlinerProductItem(const TSharedPtr<FZ9SceneProduct>& InProduct);
	virtual FString GetDisplayName() const override;
	virtual int32 GetActorCount() const override;

	TSharedPtr<FZ9SceneProduct> Product;
};

DECLARE_DELEGATE_OneParam(FOnZ9OutlinerScanComplete, const TArray<TSharedPtr<FZ9OutlinerTreeItem>>&);

/**
 * Finds the catalog products placed in the editor's level, fetches their details in one batch request (cached
 * across scans) and hands the category tree to the caller. Always owned through a shared pointer: a batch reply
 * reaches the scanner only while it still exists.
 */
class Z9VELTAWEBBRIDGE_API FZ9OutlinerScanner : public TSharedFromThis<FZ9OutlinerScanner>
{
public:
	FZ9OutlinerScanner();
	~FZ9OutlinerScanner();
	FZ9OutlinerScanner(const FZ9OutlinerScanner& Other);
	FZ9OutlinerScanner& operator=(const FZ9OutlinerScanner& Other);

	/** Walks the level, requests missing details and calls OnComplete with the tree's top-level items. */
	void ScanScene(FOnZ9OutlinerScanComplete OnComplete);
	/** Ends the current scan without a callback. */
	void CancelScan();
	/** Forgets every cached product detail. */
	void ClearCache();

	const TMap<FString, TSharedPtr<FZ9SceneProduct>>& GetSceneProducts() const { return SceneProducts; }
	int32 GetTotalProductCount() const { return TotalProductCount; }
	bool IsScanning() const { return bIsScanning; }

private:
	TMap<FString, TSharedPtr<FZ9SceneProduct>> ScanWorldForZ9Products();
	void FetchProductInfoFromAPI(const TArray<FString>& ProductIds, TFunction<void(bool)> OnComplete);
	void HandleBatchReply(const TArray<FString>& ProductIds, bool bSuccess, const TSharedPtr<FJsonObject>& Reply, const TFunction<void(bool)>& OnComplete);
	void StoreProductInfo(const FZ9ProductInfo& Info);
	void CompleteScan();
	TArray<TSharedPtr<FZ9OutlinerTreeItem>> BuildTreeItems(const TMap<FString, TSharedPtr<FZ9SceneProduct>>& Products);

	TMap<FString, FZ9ProductInfo> ProductInfoCache;
	bool bIsScanning = false;
	int32 TotalProductCount = 0;
	FOnZ9OutlinerScanComplete OnScanCompleteCallback;
	TMap<FString, TSharedPtr<FZ9SceneProduct>> SceneProducts;
};
