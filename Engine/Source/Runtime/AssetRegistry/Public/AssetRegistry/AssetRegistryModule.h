// FAssetRegistryModule: the AssetRegistry module, giving access to the registry.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"
#include "AssetRegistry/IAssetRegistry.h"

class ASSETREGISTRY_API FAssetRegistryModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	virtual IAssetRegistry& Get() const { return IAssetRegistry::GetChecked(); }
	static IAssetRegistry& GetRegistry() { return IAssetRegistry::GetChecked(); }

	/** Tells the registry about an asset created in memory. */
	static void AssetCreated(UObject* NewAsset);
	static void AssetDeleted(UObject* DeletedAsset);
	static void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath);
	static void PackageDeleted(UPackage* DeletedPackage);
};
