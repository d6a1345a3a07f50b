/*
 * Maps each key of a part's JSON object to the material instance whose asset name equals the key's
 * string value. The constructor lists material instances, subclasses included, under
 * /Game/Z9VELTA/Brands and its sub-folders, loads each one into a name map, then resolves every
 * entry through that map.
 */
#include "Structures/Z9TypePart.h"

#include "AssetRegistry/ARFilter.h"
#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Dom/JsonValue.h"
#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"

FZ9TypePart::FZ9TypePart(const TSharedPtr<FJsonObject>& JsonObject)
{
	if (!JsonObject.IsValid())
	{
		return;
	}

	// Material instances under the brands folder, by asset name; looked up afresh for every part.
	IAssetRegistry& AssetRegistry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	FARFilter Filter;
	Filter.ClassPaths.Add(UMaterialInstance::StaticClass()->GetClassPathName());
	Filter.bRecursiveClasses = true;
	Filter.PackagePaths.Add(FName(TEXT("/Game/Z9VELTA/Brands")));
	Filter.bRecursivePaths = true;
	TArray<FAssetData> Assets;
	AssetRegistry.GetAssets(Filter, Assets, true);

	TMap<FString, UMaterialInstance*> InstancesByName;
	for (const FAssetData& Asset : Assets)
	{
		const FString AssetName = Asset.AssetName.ToString();
		UE_LOG(LogTemp, Warning, TEXT("%s"), *AssetName);
		// GetAsset loads the instance; of two instances sharing a name, the one listed later
		// replaces the earlier one in the map.
		InstancesByName.Add(AssetName, Cast<UMaterialInstance>(Asset.GetAsset()));
	}

	for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : JsonObject->Values)
	{
		const FString InstanceName = Entry.Value.IsValid() ? Entry.Value->AsString() : FString();
		UMaterialInstance* const* Found = InstancesByName.Find(InstanceName);
		// An unmatched or null value still adds its key, mapped to nullptr.
		Material.Add(Entry.Key, Found ? *Found : nullptr);
	}
}
