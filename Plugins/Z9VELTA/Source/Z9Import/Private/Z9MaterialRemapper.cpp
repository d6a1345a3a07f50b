#include "Z9MaterialRemapper.h"

#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInstance.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Materials/MaterialInterface.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Z9AssetStamping.h"
#include "Z9SubstrateDetection.h"

const FString FZ9MaterialRemapper::Z9MaterialsPath = TEXT("/Z9VELTA/Materials/");
const FString FZ9MaterialRemapper::SubstrateSuffix = TEXT("_Substrate");

namespace
{
	void SaveIfPackaged(UObject* Asset)
	{
		Asset->MarkPackageDirty();
		if (UPackage* Package = Asset->GetPackage())
		{
			Z9AssetStamping::SaveAssetPackage(Package, Asset);
		}
	}

	UMaterialInterface* LoadMaterial(const FString& ObjectPath)
	{
		return Cast<UMaterialInterface>(StaticLoadObject(UMaterialInterface::StaticClass(), nullptr, *ObjectPath, nullptr, LOAD_None));
	}
}

int32 FZ9MaterialRemapper::RemapImportedMaterials(const TArray<FString>& Files)
{
	if (!FZ9SubstrateDetection::IsSubstrateEnabled())
	{
		UE_LOG(LogTemp, Verbose, TEXT("Z9MaterialRemapper: Substrate not enabled, skipping material remapping"));
		return 0;
	}
	if (Files.IsEmpty())
	{
		return 0;
	}
	UE_LOG(LogTemp, Display, TEXT("Z9MaterialRemapper: Beginning Substrate material remapping for %d extracted files"), Files.Num());

	IAssetRegistry& AssetRegistry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	AssetRegistry.WaitForCompletion();

	int32 TotalRemaps = 0;
	int32 MeshCount = 0;
	int32 InstanceCount = 0;
	for (const FString& File : Files)
	{
		if (!File.EndsWith(TEXT(".uasset"), ESearchCase::IgnoreCase))
		{
			continue;
		}
		FString PackageName;
		FString Reason;
		if (!FPackageName::TryConvertFilenameToLongPackageName(File, PackageName, &Reason))
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9MaterialRemapper: Skipped '%s', which cannot be a package: %s"), *File, *Reason);
			continue;
		}
		TArray<FAssetData> Assets;
		AssetRegistry.GetAssetsByPackageName(FName(*PackageName), Assets);
		for (const FAssetData& Asset : Assets)
		{
			const FString ClassName = Asset.AssetClassPath.GetAssetName().ToString();
			if (ClassName == TEXT("StaticMesh"))
			{
				if (UStaticMesh* Mesh = Cast<UStaticMesh>(Asset.GetAsset()))
				{
					const int32 Count = RemapMeshMaterials(Mesh);
					if (Count > 0)
					{
						TotalRemaps += Count;
						++MeshCount;
					}
				}
			}
			else if (ClassName == TEXT("MaterialInstanceConstant"))
			{
				UMaterialInstance* Instance = Cast<UMaterialInstance>(Asset.GetAsset());
				if (Instance && RemapMaterialInstanceParent(Instance))
				{
					++TotalRemaps;
					++InstanceCount;
				}
			}
		}
	}

	UE_LOG(LogTemp, Display, TEXT("Z9MaterialRemapper: Remapping complete - %d total remaps (%d meshes, %d material instances)"), TotalRemaps, MeshCount, InstanceCount);
	return TotalRemaps;
}

UMaterialInterface* FZ9MaterialRemapper::GetMasterMaterial(UMaterialInterface* Material)
{
	if (!Material)
	{
		return nullptr;
	}
	UMaterialInstance* Current = Cast<UMaterialInstance>(Material);
	if (!Current)
	{
		return Material;
	}
	TSet<UMaterialInstance*> Visited;
	while (Current)
	{
		Visited.Add(Current);
		UMaterialInterface* Parent = Current->Parent;
		if (!Parent)
		{
			// A broken chain: fall back to the material the walk started from.
			return Material;
		}
		UMaterialInstance* ParentInstance = Cast<UMaterialInstance>(Parent);
		if (!ParentInstance)
		{
			return Parent;
		}
		if (Visited.Contains(ParentInstance))
		{
			// A parent cycle (only a damaged package can hold one) has no master.
			return Material;
		}
		Current = ParentInstance;
	}
	return Material;
}

bool FZ9MaterialRemapper::IsLegacyZ9Material(UMaterialInterface* Material)
{
	if (!Material)
	{
		return false;
	}
	const FString PackageName = Material->GetOutermost()->GetName();
	const FString Name = Material->GetName();
	return PackageName.Contains(TEXT("/Z9VELTA/"), ESearchCase::IgnoreCase)
		&& Name.StartsWith(TEXT("M_Z9_"), ESearchCase::IgnoreCase)
		&& !Name.EndsWith(SubstrateSuffix, ESearchCase::IgnoreCase);
}

UMaterialInterface* FZ9MaterialRemapper::FindSubstrateVariant(UMaterialInterface* Material)
{
	if (!Material)
	{
		return nullptr;
	}
	const FString Name = Material->GetName();
	if (Name.EndsWith(SubstrateSuffix, ESearchCase::IgnoreCase))
	{
		return Material;
	}
	const FString VariantName = Name + SubstrateSuffix;
	const FString PluginPath = Z9MaterialsPath + VariantName + TEXT(".") + VariantName;
	if (UMaterialInterface* Variant = LoadMaterial(PluginPath))
	{
		UE_LOG(LogTemp, Verbose, TEXT("Z9MaterialRemapper: Found Substrate variant '%s' for '%s'"), *VariantName, *Name);
		return Variant;
	}
	const FString SiblingPath = Material->GetOutermost()->GetName() + SubstrateSuffix + TEXT(".") + VariantName;
	if (UMaterialInterface* Variant = LoadMaterial(SiblingPath))
	{
		UE_LOG(LogTemp, Verbose, TEXT("Z9MaterialRemapper: Found Substrate variant at same path '%s'"), *SiblingPath);
		return Variant;
	}
	UE_LOG(LogTemp, Verbose, TEXT("Z9MaterialRemapper: Substrate variant not found for '%s' (tried '%s')"), *Name, *PluginPath);
	return nullptr;
}

bool FZ9MaterialRemapper::RemapMaterialInstanceParent(UMaterialInstance* MaterialInstance)
{
	if (!MaterialInstance || !MaterialInstance->Parent)
	{
		return false;
	}
	UMaterialInterface* Master = GetMasterMaterial(MaterialInstance->Parent);
	if (!Master || !IsLegacyZ9Material(Master))
	{
		return false;
	}
	UMaterialInterface* Variant = FindSubstrateVariant(Master);
	if (!Variant)
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9MaterialRemapper: No Substrate variant found for parent '%s' of instance '%s'"), *Master->GetName(), *MaterialInstance->GetName());
		return false;
	}
	UMaterialInstanceConstant* Constant = Cast<UMaterialInstanceConstant>(MaterialInstance);
	if (!Constant)
	{
		return false;
	}
	Constant->Modify();
	Constant->SetParentEditorOnly(Variant, true);
	Constant->PostEditChange();
	SaveIfPackaged(Constant);
	UE_LOG(LogTemp, Display, TEXT("Z9MaterialRemapper: Reparented '%s' from '%s' to '%s'"), *Constant->GetName(), *Master->GetName(), *Variant->GetName());
	return true;
}

int32 FZ9MaterialRemapper::RemapMeshMaterials(UStaticMesh* Mesh)
{
	if (!Mesh)
	{
		return 0;
	}
	TArray<FStaticMaterial>& Materials = Mesh->GetStaticMaterials();
	int32 Count = 0;
	bool bMeshChanged = false;
	for (int32 SlotIndex = 0; SlotIndex < Materials.Num(); ++SlotIndex)
	{
		UMaterialInterface* SlotMaterial = Materials[SlotIndex].MaterialInterface;
		if (!SlotMaterial)
		{
			continue;
		}
		UMaterialInterface* Master = GetMasterMaterial(SlotMaterial);
		if (!IsLegacyZ9Material(Master))
		{
			continue;
		}
		UMaterialInterface* Variant = FindSubstrateVariant(Master);
		if (!Variant)
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9MaterialRemapper: No Substrate variant found for '%s'"), *Master->GetName());
			continue;
		}
		if (UMaterialInstanceConstant* Constant = Cast<UMaterialInstanceConstant>(SlotMaterial))
		{
			Constant->Modify();
			Constant->SetParentEditorOnly(Variant, true);
			Constant->PostEditChange();
			SaveIfPackaged(Constant);
			UE_LOG(LogTemp, Display, TEXT("Z9MaterialRemapper: Reparented material instance '%s' from '%s' to '%s'"), *Constant->GetName(), *Master->GetName(), *Variant->GetName());
		}
		else if (SlotMaterial == Master)
		{
			if (!bMeshChanged)
			{
				Mesh->Modify();
			}
			Materials[SlotIndex].MaterialInterface = Variant;
			bMeshChanged = true;
			UE_LOG(LogTemp, Display, TEXT("Z9MaterialRemapper: Replaced direct material '%s' with '%s' on mesh '%s' slot %d"), *Master->GetName(), *Variant->GetName(), *Mesh->GetName(), SlotIndex);
		}
		++Count;
	}
	if (bMeshChanged)
	{
		Mesh->PostEditChange();
		SaveIfPackaged(Mesh);
	}
	return Count;
}
