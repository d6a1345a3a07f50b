#include "Z9AssetStamping.h"

#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInstance.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Misc/OutputDeviceError.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"
#include "UObject/MetaData.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "UObject/UObjectGlobals.h"
#include "Z9ProductData.h"

namespace
{
	bool IsAssetFile(const FString& Path)
	{
		return Path.EndsWith(TEXT(".uasset"), ESearchCase::IgnoreCase);
	}

	/**
	 * Package names of the listed ".uasset" files, in list order. A file outside the mounted content folders, or
	 * whose name a package name may not hold, is left out with a log line.
	 */
	TArray<FName> GetPackageNames(const TArray<FString>& Files)
	{
		TArray<FName> PackageNames;
		for (const FString& File : Files)
		{
			if (!IsAssetFile(File))
			{
				continue;
			}
			FString PackageName;
			FString Reason;
			if (!FPackageName::TryConvertFilenameToLongPackageName(File, PackageName, &Reason))
			{
				UE_LOG(LogTemp, Warning, TEXT("Z9PakImport: Skipped '%s', which cannot be a package: %s"), *File, *Reason);
				continue;
			}
			PackageNames.Add(FName(*PackageName));
		}
		return PackageNames;
	}

	/** Calls Visit for every asset of class ClassName in the listed packages, in list order. */
	template <typename VisitorType>
	void ForEachAssetOfClass(IAssetRegistry& AssetRegistry, const TArray<FName>& PackageNames, const TCHAR* ClassName, VisitorType Visit)
	{
		for (const FName& PackageName : PackageNames)
		{
			TArray<FAssetData> Assets;
			AssetRegistry.GetAssetsByPackageName(PackageName, Assets);
			for (const FAssetData& Asset : Assets)
			{
				if (Asset.AssetClassPath.GetAssetName() == ClassName)
				{
					Visit(Asset);
				}
			}
		}
	}
}

bool Z9AssetStamping::SaveAssetPackage(UPackage* Package, UObject* Asset)
{
	FSavePackageArgs SaveArgs;
	SaveArgs.TopLevelFlags = RF_Public | RF_Standalone;
	SaveArgs.SaveFlags = SAVE_NoError;
	SaveArgs.Error = GError;
	const FString Filename = FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
	return UPackage::SavePackage(Package, Asset, *Filename, SaveArgs);
}

void Z9AssetStamping::StampImportedAssets(const TArray<FString>& Files, const FString& ProductId)
{
	if (Files.IsEmpty() || ProductId.IsEmpty())
	{
		return;
	}
	IAssetRegistry& AssetRegistry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	AssetRegistry.WaitForCompletion();

	int32 Signed = 0;
	int32 Failed = 0;
	const TArray<FName> PackageNames = GetPackageNames(Files);
	ForEachAssetOfClass(AssetRegistry, PackageNames, TEXT("StaticMesh"), [&](const FAssetData& Asset)
	{
		UStaticMesh* Mesh = Cast<UStaticMesh>(Asset.GetAsset());
		if (!Mesh)
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9PakImport: Failed to load static mesh '%s'"), *Asset.AssetName.ToString());
			++Failed;
			return;
		}
		// A re-import replaces the old stamp, so a mesh never carries two.
		if (Mesh->GetAssetUserDataOfClass(UZ9ProductData::StaticClass()))
		{
			Mesh->RemoveUserDataOfClass(UZ9ProductData::StaticClass());
		}
		UZ9ProductData* ProductData = NewObject<UZ9ProductData>(Mesh);
		if (!ProductData)
		{
			UE_LOG(LogTemp, Error, TEXT("Z9PakImport: Failed to create UZ9ProductData for mesh '%s'"), *Mesh->GetName());
			++Failed;
			return;
		}
		ProductData->ProductID = ProductId;
		Mesh->AddAssetUserData(ProductData);
		Mesh->MarkPackageDirty();

		UPackage* Package = Mesh->GetPackage();
		if (!Package)
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9PakImport: Could not get package for mesh '%s'"), *Mesh->GetName());
			++Failed;
			return;
		}
		if (SaveAssetPackage(Package, Mesh))
		{
			++Signed;
			UE_LOG(LogTemp, Display, TEXT("Z9PakImport: Attached ProductID '%s' to mesh '%s'"), *ProductId, *Mesh->GetName());
			FAssetRegistryModule::AssetCreated(Mesh);
		}
		else
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9PakImport: Failed to save mesh '%s' after attaching ProductID"), *Mesh->GetName());
			++Failed;
		}
	});

	if (Signed > 0 || Failed > 0)
	{
		UE_LOG(LogTemp, Display, TEXT("Z9PakImport: ProductID attachment complete - %d mesh(es) signed, %d failed"), Signed, Failed);
		return;
	}

	UE_LOG(LogTemp, Display, TEXT("Z9PakImport: No StaticMeshes found, treating as finish collection"));
	ForEachAssetOfClass(AssetRegistry, PackageNames, TEXT("MaterialInstanceConstant"), [&](const FAssetData& Asset)
	{
		UMaterialInstance* Instance = Cast<UMaterialInstance>(Asset.GetAsset());
		if (!Instance)
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9PakImport: Failed to load material instance '%s'"), *Asset.AssetName.ToString());
			++Failed;
			return;
		}
		if (!Cast<UMaterialInstanceConstant>(Instance))
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9PakImport: Material '%s' is not a MaterialInstanceConstant"), *Asset.AssetName.ToString());
			++Failed;
			return;
		}
		UPackage* Package = Instance->GetPackage();
		if (!Package)
		{
			return;
		}
		Package->GetMetaData()->SetValue(Instance, TEXT("Z9_FinishID"), *ProductId);
		Package->MarkPackageDirty();
		if (SaveAssetPackage(Package, Instance))
		{
			++Signed;
			UE_LOG(LogTemp, Display, TEXT("Z9PakImport: Attached FinishID '%s' to material '%s' via Text Parameter"), *ProductId, *Instance->GetName());
		}
		else
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9PakImport: Failed to save material '%s'"), *Instance->GetName());
			++Failed;
		}
	});

	if (Signed > 0 || Failed > 0)
	{
		UE_LOG(LogTemp, Display, TEXT("Z9PakImport: FinishID attachment complete - %d material(s) signed, %d failed"), Signed, Failed);
	}
}
