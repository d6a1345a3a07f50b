/*
 * Builds the product, full product and asset records from parsed JSON objects of service replies.
 * Each JSON constructor returns early on an invalid pointer, copies string fields by their keys,
 * reads numbers through Z9JsonRead as truncated 32-bit integers and appends the string elements of
 * array fields. The full product also reads a nested dimension object. The asset turns each entry
 * of its part object into an FZ9TypePart, which queries the asset registry when built, so an asset
 * costs one registry query per part.
 */
#include "Structures/Z9TypeAsset.h"

#include "Dom/JsonValue.h"
#include "Structures/Z9JsonRead.h"

using Z9JsonRead::AppendStrings;
using Z9JsonRead::GetTruncatedInt;

FZ9Product::FZ9Product() = default;

FZ9Product::FZ9Product(const TSharedPtr<FJsonObject>& JsonObject)
{
	// An invalid pointer leaves every member as default construction set it, and no error is
	// reported.
	if (!JsonObject.IsValid())
	{
		return;
	}
	ProductName = JsonObject->GetStringField(TEXT("name"));
	Brand = JsonObject->GetStringField(TEXT("brand"));
	Category = JsonObject->GetStringField(TEXT("category"));
	// The number is truncated toward zero and saturated, so 19.99 gives 19, -3.7 gives -3 and 3e9
	// gives MAX_int32.
	Price = GetTruncatedInt(JsonObject, TEXT("price"));
	Description = JsonObject->GetStringField(TEXT("description"));
	ProductID = JsonObject->GetStringField(TEXT("id"));
	// Images is still empty here, so it ends up holding exactly the array's elements in order, and
	// a null element becomes an empty string.
	AppendStrings(JsonObject, TEXT("images"), Images);
}

FZ9Product::FZ9Product(const FZ9Product& Other) = default;
FZ9Product::FZ9Product(FZ9Product&& Other) = default;
FZ9Product::~FZ9Product() = default;
FZ9Product& FZ9Product::operator=(const FZ9Product& Other) = default;
FZ9Product& FZ9Product::operator=(FZ9Product&& Other) = default;

FZ9ProductFull::FZ9ProductFull() = default;

FZ9ProductFull::FZ9ProductFull(const TSharedPtr<FJsonObject>& JsonObject)
{
	if (!JsonObject.IsValid())
	{
		return;
	}
	ProductName = JsonObject->GetStringField(TEXT("name"));
	Brand = JsonObject->GetStringField(TEXT("brand"));
	Category = JsonObject->GetStringField(TEXT("category"));
	Price = GetTruncatedInt(JsonObject, TEXT("price"));
	Description = JsonObject->GetStringField(TEXT("description"));
	ProductID = JsonObject->GetStringField(TEXT("id"));
	AppendStrings(JsonObject, TEXT("images"), Images);

	const TSharedPtr<FJsonObject>* Dimension = nullptr;
	// Dimensions is set only when the dimension field is an object; otherwise it keeps its
	// default.
	if (JsonObject->TryGetObjectField(TEXT("dimension"), Dimension) && Dimension->IsValid())
	{
		const int32 Height = GetTruncatedInt(*Dimension, TEXT("height"));
		const int32 Width = GetTruncatedInt(*Dimension, TEXT("width"));
		const int32 Length = GetTruncatedInt(*Dimension, TEXT("length"));
		// Components go in length, width, height order, each already truncated: height 10, width
		// 20, length 30.9 gives FVector(30, 20, 10).
		Dimensions = FVector(Length, Width, Height);
	}
	Collection = JsonObject->GetStringField(TEXT("collection"));
	Version = GetTruncatedInt(JsonObject, TEXT("version"));
	Weight = GetTruncatedInt(JsonObject, TEXT("weight"));
}

FZ9ProductFull::FZ9ProductFull(const FZ9ProductFull& Other) = default;
FZ9ProductFull::FZ9ProductFull(FZ9ProductFull&& Other) = default;
FZ9ProductFull::~FZ9ProductFull() = default;
FZ9ProductFull& FZ9ProductFull::operator=(const FZ9ProductFull& Other) = default;
FZ9ProductFull& FZ9ProductFull::operator=(FZ9ProductFull&& Other) = default;

FZ9TypeAsset::FZ9TypeAsset() = default;

FZ9TypeAsset::FZ9TypeAsset(const TSharedPtr<FJsonObject>& JsonObject)
{
	if (!JsonObject.IsValid())
	{
		return;
	}
	AssetID = JsonObject->GetStringField(TEXT("_id"));
	AssetName = JsonObject->GetStringField(TEXT("asset_name"));
	FriendlyName = JsonObject->GetStringField(TEXT("name"));
	BrandID = JsonObject->GetStringField(TEXT("brand_id"));
	Brand = JsonObject->GetStringField(TEXT("brand"));
	Category = JsonObject->GetStringField(TEXT("category"));
	Collection = JsonObject->GetStringField(TEXT("collection"));
	Description = JsonObject->GetStringField(TEXT("description"));
	Parent = JsonObject->GetStringField(TEXT("parent"));
	Variant = JsonObject->GetStringField(TEXT("variant"));
	AppendStrings(JsonObject, TEXT("url"), Url);

	const TSharedPtr<FJsonObject>* Parts = nullptr;
	if (JsonObject->TryGetObjectField(TEXT("part"), Parts) && Parts->IsValid())
	{
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : (*Parts)->Values)
		{
			// A null entry gives a null pointer, and FZ9TypePart's constructor then returns early,
			// so the key is still added with a default part.
			const TSharedPtr<FJsonObject> PartObject = Entry.Value.IsValid() ? Entry.Value->AsObject() : nullptr;
			Part.Add(Entry.Key, FZ9TypePart(PartObject));
		}
	}

	AppendStrings(JsonObject, TEXT("tags"), Tags);
	Version = GetTruncatedInt(JsonObject, TEXT("version"));
	Price = GetTruncatedInt(JsonObject, TEXT("price"));
}

FZ9TypeAsset::FZ9TypeAsset(const FZ9TypeAsset& Other) = default;
FZ9TypeAsset::FZ9TypeAsset(FZ9TypeAsset&& Other) = default;
FZ9TypeAsset::~FZ9TypeAsset() = default;
FZ9TypeAsset& FZ9TypeAsset::operator=(const FZ9TypeAsset& Other) = default;
FZ9TypeAsset& FZ9TypeAsset::operator=(FZ9TypeAsset&& Other) = default;
