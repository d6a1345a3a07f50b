#include "Z9ProductData.h"

#include "Dom/JsonObject.h"
#include "UObject/UObjectGlobals.h"

UZ9ProductData::UZ9ProductData(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UZ9ProductData::~UZ9ProductData() = default;

bool UZ9ProductData::PopulateFromJson(const TSharedPtr<FJsonObject>& JsonObject)
{
	if (!JsonObject.IsValid())
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9ProductData: Invalid JSON object provided"));
		return false;
	}

	// The first field present wins, even when its value is empty.
	for (const TCHAR* FieldName : {TEXT("_id"), TEXT("productid"), TEXT("mongo_id")})
	{
		if (JsonObject->HasField(FieldName))
		{
			ProductID = JsonObject->GetStringField(FieldName);
			break;
		}
	}

	if (!ProductID.IsEmpty())
	{
		UE_LOG(LogTemp, Display, TEXT("Z9ProductData: Attached ProductID: %s"), *ProductID);
		return true;
	}
	UE_LOG(LogTemp, Warning, TEXT("Z9ProductData: No ProductID found in JSON"));
	return false;
}
