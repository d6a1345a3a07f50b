#pragma once

#include "CoreMinimal.h"
#include "Engine/AssetUserData.h"
#include "Z9ProductData.generated.h"

class FJsonObject;

/**
 * Minimal AssetUserData class that stores Z9VELTA product identification.
 * The data is embedded into static mesh assets during the package import. The web panel only needs ProductID:
 * the web application fetches every other product detail from the catalog. The panel reads ProductID when an
 * asset is selected and navigates its browser; the web application handles the routing.
 * Product address on the catalog site: <catalog site>/products?productId={ProductID}
 */
UCLASS()
class Z9IMPORT_API UZ9ProductData : public UAssetUserData
{
	GENERATED_BODY()

public:
	UZ9ProductData(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	virtual ~UZ9ProductData() override;

	/** MongoDB Product ID (mongo_id/_id field) - The only required identifier */
	UPROPERTY(VisibleAnywhere, Category = "Z9VELTA")
	FString ProductID;

	/** True when ProductID is set. */
	bool IsValid() const { return !ProductID.IsEmpty(); }

	/** Takes ProductID from the first of "_id", "productid", "mongo_id" present in JsonObject. */
	bool PopulateFromJson(const TSharedPtr<FJsonObject>& JsonObject);
};
