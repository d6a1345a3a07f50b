/*
 * Finds every actor in the editor world whose static mesh carries valid product asset user data,
 * groups those actors by product id, fills in product details and builds a sorted tree of macro
 * categories, categories and products for display. ScanScene drives it: it collects SceneProducts,
 * copies details already in ProductInfoCache, then either completes at once or posts the uncached
 * ids to the web service. HandleBatchReply stores each answer through StoreProductInfo into both
 * the cache and the current SceneProducts, after which CompleteScan builds the tree and runs the
 * stored callback. bIsScanning rejects a second ScanScene until CompleteScan or CancelScan clears
 * it.
 */
#include "Z9OutlinerScanner.h"

#include "ApiWrapper.h"
#include "Components/StaticMeshComponent.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "Misc/CString.h"
#include "Z9ProductData.h"

// Scene product

int32 FZ9SceneProduct::GetValidActorCount() const
{
	// Only actors that are still alive are counted, so the result drops below Actors.Num() once
	// actors are deleted from the level.
	int32 Count = 0;
	for (const TWeakObjectPtr<AActor>& Actor : Actors)
	{
		if (Actor.IsValid())
		{
			++Count;
		}
	}
	return Count;
}

// Tree items

FZ9OutlinerTreeItem::~FZ9OutlinerTreeItem() = default;

// Base defaults of an empty name and zero actors; the item kinds below override both.
FString FZ9OutlinerTreeItem::GetDisplayName() const
{
	return FString();
}

int32 FZ9OutlinerTreeItem::GetActorCount() const
{
	return 0;
}

FZ9OutlinerMacroCategoryItem::FZ9OutlinerMacroCategoryItem(const FString& InName)
	: Name(InName)
{
	// ItemType is set by each constructor so callers can branch on the kind of node without
	// casting.
	ItemType = EZ9OutlinerItemType::MacroCategory;
}

FString FZ9OutlinerMacroCategoryItem::GetDisplayName() const
{
	return Name;
}

int32 FZ9OutlinerMacroCategoryItem::GetActorCount() const
{
	// ActorCount is not computed here; BuildTreeItems sets it once to the sum over the item's
	// children.
	return ActorCount;
}

FZ9OutlinerCategoryItem::FZ9OutlinerCategoryItem(const FString& InName)
	: Name(InName)
{
	ItemType = EZ9OutlinerItemType::Category;
}

FString FZ9OutlinerCategoryItem::GetDisplayName() const
{
	return Name;
}

int32 FZ9OutlinerCategoryItem::GetActorCount() const
{
	return ActorCount;
}

FZ9OutlinerProductItem::FZ9OutlinerProductItem(const TSharedPtr<FZ9SceneProduct>& InProduct)
	: Product(InProduct)
{
	ItemType = EZ9OutlinerItemType::Product;
}

FString FZ9OutlinerProductItem::GetDisplayName() const
{
	if (!Product.IsValid())
	{
		return TEXT("Unknown Product");
	}
	// For example, Brand "Oak" and Name "Table" display as "Oak - Table".
	return FString::Printf(TEXT("%s - %s"), *Product->Info.Brand, *Product->Info.Name);
}

int32 FZ9OutlinerProductItem::GetActorCount() const
{
	// Counted live at call time, so it can differ from the parent category's ActorCount, which was
	// fixed when the tree was built.
	return Product.IsValid() ? Product->GetValidActorCount() : 0;
}

// Scanner

namespace
{
	const TCHAR* BatchPath = TEXT("/z9vault/products/batch");

	/** Details for a product the service could not describe. */
	FZ9ProductInfo MakeDefaultInfo(const FString& ProductId)
	{
		// Only Id is set; every other field keeps the type's default, so such products sort into
		// the tree by those defaults.
		FZ9ProductInfo Info;
		Info.Id = ProductId;
		return Info;
	}

	/** Sets Target from an optional text field that is present, readable as text and not "null". */
	void ReadOptionalText(const TSharedPtr<FJsonObject>& Object, const TCHAR* FieldName, FString& Target)
	{
		FString Value;
		// The comparison ignores case, so "NULL" and "Null" are also rejected; when the field is
		// skipped Target keeps whatever value it had.
		if (Object->TryGetStringField(FieldName, Value) && FCString::Stricmp(*Value, TEXT("null")) != 0)
		{
			Target = Value;
		}
	}

	bool NameLess(const FString& A, const FString& B)
	{
		// Case-insensitive ordering shared by every sort in BuildTreeItems.
		return FCString::Stricmp(*A, *B) < 0;
	}
}

FZ9OutlinerScanner::FZ9OutlinerScanner() = default;

FZ9OutlinerScanner::~FZ9OutlinerScanner()
{
	// Unbinds the callback so a reply that arrives later cannot invoke it.
	CancelScan();
}

// The TSharedFromThis base is default-constructed, so the copy gets its own weak self-reference
// rather than the original's; scan state, including bIsScanning and the callback, is copied as is.
FZ9OutlinerScanner::FZ9OutlinerScanner(const FZ9OutlinerScanner& Other)
	: TSharedFromThis<FZ9OutlinerScanner>()
	, ProductInfoCache(Other.ProductInfoCache)
	, bIsScanning(Other.bIsScanning)
	, TotalProductCount(Other.TotalProductCount)
	, OnScanCompleteCallback(Other.OnScanCompleteCallback)
	, SceneProducts(Other.SceneProducts)
{
}

FZ9OutlinerScanner& FZ9OutlinerScanner::operator=(const FZ9OutlinerScanner& Other)
{
	// The TSharedFromThis base is left untouched, so this object's weak self-reference stays its
	// own.
	if (this != &Other)
	{
		ProductInfoCache = Other.ProductInfoCache;
		bIsScanning = Other.bIsScanning;
		TotalProductCount = Other.TotalProductCount;
		OnScanCompleteCallback = Other.OnScanCompleteCallback;
		SceneProducts = Other.SceneProducts;
	}
	return *this;
}

void FZ9OutlinerScanner::ScanScene(FOnZ9OutlinerScanComplete OnComplete)
{
	if (bIsScanning)
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9OutlinerScanner: Scan already in progress"));
		return;
	}
	bIsScanning = true;
	OnScanCompleteCallback = OnComplete;

	// Replaces the previous scan's products; earlier details survive only through
	// ProductInfoCache.
	SceneProducts = ScanWorldForZ9Products();

	TArray<FString> UncachedIds;
	for (const TPair<FString, TSharedPtr<FZ9SceneProduct>>& Pair : SceneProducts)
	{
		if (const FZ9ProductInfo* Cached = ProductInfoCache.Find(Pair.Value->ProductId))
		{
			Pair.Value->Info = *Cached;
		}
		else
		{
			UncachedIds.Add(Pair.Value->ProductId);
		}
	}

	// When every id is cached the callback runs synchronously, before ScanScene returns.
	if (UncachedIds.Num() == 0)
	{
		CompleteScan();
		return;
	}
	// CompleteScan runs whether or not the request succeeded. The raw this is reached only after
	// the reply lambda in FetchProductInfoFromAPI has pinned the scanner.
	FetchProductInfoFromAPI(UncachedIds, [this](bool) { CompleteScan(); });
}

void FZ9OutlinerScanner::CancelScan()
{
	// An in-flight request is not stopped: when its reply arrives the cache is still updated and
	// CompleteScan still runs, with no callback bound. A new scan may start meanwhile.
	bIsScanning = false;
	OnScanCompleteCallback.Unbind();
}

void FZ9OutlinerScanner::ClearCache()
{
	ProductInfoCache.Empty();
}

void FZ9OutlinerScanner::CompleteScan()
{
	// The tree is built before bIsScanning is cleared, so the callback sees a finished scan.
	const TArray<TSharedPtr<FZ9OutlinerTreeItem>> Items = BuildTreeItems(SceneProducts);
	bIsScanning = false;
	// The callback may destroy the panel that owns this scanner; run it from a copy.
	const FOnZ9OutlinerScanComplete Callback = OnScanCompleteCallback;
	Callback.ExecuteIfBound(Items);
}

TMap<FString, TSharedPtr<FZ9SceneProduct>> FZ9OutlinerScanner::ScanWorldForZ9Products()
{
	TMap<FString, TSharedPtr<FZ9SceneProduct>> Result;
	// TotalProductCount counts matching actors, not unique products.
	TotalProductCount = 0;

	// Without an editor there is no world, and the scan yields no products.
	UWorld* World = GEditor ? GEditor->GetEditorWorldContext(false).World() : nullptr;
	if (!World)
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9OutlinerScanner: No world available"));
		return Result;
	}

	TArray<UStaticMeshComponent*> Components;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		AActor* Actor = *It;
		Components.Reset();
		Actor->GetComponents<UStaticMeshComponent>(Components);

		UStaticMesh* Mesh = nullptr;
		UZ9ProductData* ProductData = nullptr;
		// The first component whose mesh has valid product data decides the actor's product; an
		// actor counts once even if several of its meshes carry data.
		for (UStaticMeshComponent* Component : Components)
		{
			UStaticMesh* CandidateMesh = Component ? Component->GetStaticMesh() : nullptr;
			UZ9ProductData* CandidateData = CandidateMesh ? CandidateMesh->GetAssetUserData<UZ9ProductData>() : nullptr;
			if (CandidateData && CandidateData->IsValid())
			{
				Mesh = CandidateMesh;
				ProductData = CandidateData;
				break;
			}
		}
		if (!ProductData)
		{
			continue;
		}

		const FString& Id = ProductData->ProductID;
		// StaticMesh is taken from the first actor seen for each id.
		if (TSharedPtr<FZ9SceneProduct>* Existing = Result.Find(Id))
		{
			(*Existing)->Actors.Add(Actor);
		}
		else
		{
			TSharedPtr<FZ9SceneProduct> Product = MakeShared<FZ9SceneProduct>();
			Product->ProductId = Id;
			Product->StaticMesh = Mesh;
			Product->Actors.Add(Actor);
			Result.Add(Id, Product);
		}
		// For example, two actors with id A and one with id B give a Result of 2 entries and
		// TotalProductCount 3.
		++TotalProductCount;
	}

	UE_LOG(LogTemp, Log, TEXT("Z9OutlinerScanner: Found %d unique products, %d total actors"), Result.Num(), TotalProductCount);
	return Result;
}

void FZ9OutlinerScanner::FetchProductInfoFromAPI(const TArray<FString>& ProductIds, TFunction<void(bool)> OnComplete)
{
	if (ProductIds.Num() == 0)
	{
		// Nothing to fetch counts as success.
		OnComplete(true);
		return;
	}
	UE_LOG(LogTemp, Log, TEXT("Z9OutlinerScanner: Fetching info for %d products from API"), ProductIds.Num());

	TArray<TSharedPtr<FJsonValue>> IdValues;
	IdValues.Reserve(ProductIds.Num());
	for (const FString& Id : ProductIds)
	{
		IdValues.Add(MakeShared<FJsonValueString>(Id));
	}
	TSharedPtr<FJsonObject> Body = MakeShared<FJsonObject>();
	// The request body is {"product_ids": [ids…]}.
	Body->SetArrayField(TEXT("product_ids"), IdValues);

	// AsWeak requires the scanner to be owned by a shared pointer; the reply must not keep it
	// alive.
	const TWeakPtr<FZ9OutlinerScanner> WeakScanner = AsWeak();
	UApiWrapper::GetInstance()->Post(BatchPath, Body,
		TDelegate<void(bool, TSharedPtr<FJsonObject>)>::CreateLambda(
			[WeakScanner, ProductIds, OnComplete](bool bSuccess, TSharedPtr<FJsonObject> Reply) {
				const TSharedPtr<FZ9OutlinerScanner> Scanner = WeakScanner.Pin();
				if (!Scanner.IsValid())
				{
					// If the scanner was destroyed first, OnComplete is never called.
					return;
				}
				Scanner->HandleBatchReply(ProductIds, bSuccess, Reply, OnComplete);
			}));
}

void FZ9OutlinerScanner::StoreProductInfo(const FZ9ProductInfo& Info)
{
	// Add overwrites any earlier entry for the same id; the matching scene product is updated too,
	// so the tree built next shows the new details.
	ProductInfoCache.Add(Info.Id, Info);
	if (TSharedPtr<FZ9SceneProduct>* Product = SceneProducts.Find(Info.Id))
	{
		(*Product)->Info = Info;
	}
}

void FZ9OutlinerScanner::HandleBatchReply(const TArray<FString>& ProductIds, bool bSuccess, const TSharedPtr<FJsonObject>& Reply, const TFunction<void(bool)>& OnComplete)
{
	// On transport failure every requested id gets default details cached, so later scans do not
	// request them again until ClearCache.
	if (!bSuccess || !Reply.IsValid())
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9OutlinerScanner: API request failed"));
		for (const FString& Id : ProductIds)
		{
			StoreProductInfo(MakeDefaultInfo(Id));
		}
		OnComplete(false);
		return;
	}

	// With status false nothing is stored, so these ids stay uncached and are requested again on
	// the next scan.
	if (!Reply->GetBoolField(TEXT("status")))
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9OutlinerScanner: API returned status=false"));
		OnComplete(false);
		return;
	}

	const TSharedPtr<FJsonObject>* Products = nullptr;
	if (Reply->HasField(TEXT("products")) && Reply->TryGetObjectField(TEXT("products"), Products) && Products && Products->IsValid())
	{
		// Member keys are not used; each product is stored under the "id" read from its own
		// object, and entries that are not objects are skipped.
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Member : (*Products)->Values)
		{
			const TSharedPtr<FJsonObject>* ProductObject = nullptr;
			if (!Member.Value.IsValid() || !Member.Value->TryGetObject(ProductObject) || !ProductObject || !ProductObject->IsValid())
			{
				continue;
			}
			const TSharedPtr<FJsonObject>& Object = *ProductObject;
			FZ9ProductInfo Info;
			// Required fields are read directly; the optional ones below go through
			// ReadOptionalText so a "null" string is not stored.
			Info.Id = Object->GetStringField(TEXT("id"));
			Info.Name = Object->GetStringField(TEXT("name"));
			Info.Brand = Object->GetStringField(TEXT("brand"));
			Info.Category = Object->GetStringField(TEXT("category"));
			ReadOptionalText(Object, TEXT("category_t2"), Info.MacroCategory);
			ReadOptionalText(Object, TEXT("collection"), Info.Collection);
			ReadOptionalText(Object, TEXT("designer"), Info.Designer);
			ReadOptionalText(Object, TEXT("dimensions"), Info.Dimensions);
			ReadOptionalText(Object, TEXT("weight"), Info.Weight);
			ReadOptionalText(Object, TEXT("description"), Info.Description);
			ReadOptionalText(Object, TEXT("website"), Info.ProductURL);
			StoreProductInfo(Info);
			UE_LOG(LogTemp, Verbose, TEXT("Z9OutlinerScanner: Cached product %s: %s %s (%s / %s)"), *Info.Id, *Info.Brand, *Info.Name, *Info.MacroCategory, *Info.Category);
		}
	}

	const TArray<TSharedPtr<FJsonValue>>* Missing = nullptr;
	// Ids listed as missing get default details cached so they are not requested again; ids absent
	// from both lists get nothing stored.
	if (Reply->HasField(TEXT("missing")) && Reply->TryGetArrayField(TEXT("missing"), Missing) && Missing)
	{
		for (const TSharedPtr<FJsonValue>& Entry : *Missing)
		{
			FString Id;
			if (!Entry.IsValid() || !Entry->TryGetString(Id))
			{
				continue;
			}
			StoreProductInfo(MakeDefaultInfo(Id));
			UE_LOG(LogTemp, Warning, TEXT("Z9OutlinerScanner: Product not found in API: %s"), *Id);
		}
	}

	// Reported as success even when some entries were skipped.
	OnComplete(true);
}

// Groups products by MacroCategory then Category when MacroCategory is set, otherwise by Category
// alone, and returns the root items.
TArray<TSharedPtr<FZ9OutlinerTreeItem>> FZ9OutlinerScanner::BuildTreeItems(const TMap<FString, TSharedPtr<FZ9SceneProduct>>& Products)
{
	using FProductList = TArray<TSharedPtr<FZ9SceneProduct>>;
	// MacroMap maps macro category to category to products; PlainMap maps category to products for
	// those without a macro category.
	TMap<FString, TMap<FString, FProductList>> MacroMap;
	TMap<FString, FProductList> PlainMap;
	for (const TPair<FString, TSharedPtr<FZ9SceneProduct>>& Pair : Products)
	{
		const TSharedPtr<FZ9SceneProduct>& Product = Pair.Value;
		if (!Product.IsValid())
		{
			continue;
		}
		if (!Product->Info.MacroCategory.IsEmpty())
		{
			MacroMap.FindOrAdd(Product->Info.MacroCategory).FindOrAdd(Product->Info.Category).Add(Product);
		}
		else
		{
			PlainMap.FindOrAdd(Product->Info.Category).Add(Product);
		}
	}

	// Generic lambda so it serves both map types; keys come back in case-insensitive order.
	auto SortedKeys = [](const auto& Map) {
		TArray<FString> Keys;
		Keys.Reserve(Map.Num());
		for (const auto& Pair : Map)
		{
			Keys.Add(Pair.Key);
		}
		Keys.Sort(NameLess);
		return Keys;
	};

	// Fills a category item with its products, sorted by "Brand Name", and returns its actor count.
	auto FillCategory = [](const TSharedPtr<FZ9OutlinerCategoryItem>& CategoryItem, FProductList Group) {
		TArray<TPair<FString, TSharedPtr<FZ9SceneProduct>>> Keyed;
		Keyed.Reserve(Group.Num());
		for (const TSharedPtr<FZ9SceneProduct>& Product : Group)
		{
			// The sort key joins brand and name, for example "Oak Table".
			Keyed.Add(TPair<FString, TSharedPtr<FZ9SceneProduct>>(FString::Printf(TEXT("%s %s"), *Product->Info.Brand, *Product->Info.Name), Product));
		}
		Keyed.Sort([](const TPair<FString, TSharedPtr<FZ9SceneProduct>>& A, const TPair<FString, TSharedPtr<FZ9SceneProduct>>& B) { return NameLess(A.Key, B.Key); });
		int32 Sum = 0;
		for (const TPair<FString, TSharedPtr<FZ9SceneProduct>>& Entry : Keyed)
		{
			TSharedPtr<FZ9OutlinerProductItem> ProductItem = MakeShared<FZ9OutlinerProductItem>(Entry.Value);
			ProductItem->Parent = CategoryItem;
			CategoryItem->Children.Add(ProductItem);
			// Only live actors are summed.
			Sum += Entry.Value->GetValidActorCount();
		}
		CategoryItem->ActorCount = Sum;
		return Sum;
	};

	TArray<TSharedPtr<FZ9OutlinerTreeItem>> Result;
	// All macro items come first, then plain categories: macros "Lighting" and "Seating" with
	// plain "Misc" give Lighting, Seating, Misc.
	for (const FString& MacroName : SortedKeys(MacroMap))
	{
		TSharedPtr<FZ9OutlinerMacroCategoryItem> MacroItem = MakeShared<FZ9OutlinerMacroCategoryItem>(MacroName);
		const TMap<FString, FProductList>& Categories = MacroMap.FindChecked(MacroName);
		int32 MacroSum = 0;
		for (const FString& CategoryName : SortedKeys(Categories))
		{
			TSharedPtr<FZ9OutlinerCategoryItem> CategoryItem = MakeShared<FZ9OutlinerCategoryItem>(CategoryName);
			CategoryItem->Parent = MacroItem;
			MacroSum += FillCategory(CategoryItem, Categories.FindChecked(CategoryName));
			MacroItem->Children.Add(CategoryItem);
		}
		// A macro's count is the sum of its categories' counts.
		MacroItem->ActorCount = MacroSum;
		Result.Add(MacroItem);
	}
	for (const FString& CategoryName : SortedKeys(PlainMap))
	{
		TSharedPtr<FZ9OutlinerCategoryItem> CategoryItem = MakeShared<FZ9OutlinerCategoryItem>(CategoryName);
		// The returned sum is unused here; FillCategory already stored it in the item, and root
		// categories get no Parent.
		FillCategory(CategoryItem, PlainMap.FindChecked(CategoryName));
		Result.Add(CategoryItem);
	}
	return Result;
}
