#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"

/** Renders catalog product records as markdown cards for an AI assistant. */
class Z9VELTAWEBBRIDGE_API FZ9McpFormatter
{
public:
	/** One product as a card; "_No product._" for a null product. */
	static FString ProductCard(const TSharedPtr<FJsonObject>& Product);
	/** The first MaxFullCards products as cards, the rest as a compact list. */
	static FString ProductListCards(const TArray<TSharedPtr<FJsonValue>>& Products, int32 MaxFullCards);
	/** The catalog page address of the product, empty without "mongo_id". */
	static FString CatalogUrl(const TSharedPtr<FJsonObject>& Product);

private:
	static FString BrandName(const TSharedPtr<FJsonObject>& Product);
	static FString DesignerName(const TSharedPtr<FJsonObject>& Product);
	static FString DimensionsLine(const TSharedPtr<FJsonObject>& Product);
	static FString MaterialsLine(const TSharedPtr<FJsonObject>& Product);
	static FString Truncate(const FString& Text, int32 MaxLength);
};
