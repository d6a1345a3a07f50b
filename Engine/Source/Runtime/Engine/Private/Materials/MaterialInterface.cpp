// UMaterialInterface, UMaterialInstance and UMaterialInstanceConstant: parent chains and asset user data.
#include "Materials/MaterialInterface.h"

#include "Logging/LogMacros.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstance.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"

DEFINE_LOG_CATEGORY_STATIC(LogMaterial, Log, All);

// Same list rules as on the static mesh: adding an item replaces the first entry of its class.
void UMaterialInterface::AddAssetUserData(UAssetUserData* InUserData)
{
	UE::AssetUserData::Add(AssetUserData, InUserData);
}

UAssetUserData* UMaterialInterface::GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass)
{
	return UE::AssetUserData::Find(AssetUserData, InUserDataClass.Get());
}

void UMaterialInterface::RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass)
{
	UE::AssetUserData::Remove(AssetUserData, InUserDataClass.Get());
}

// The raw cache is refilled on each call, as on the static mesh.
const TArray<UAssetUserData*>* UMaterialInterface::GetAssetUserDataArray() const
{
	UE::AssetUserData::ToRawArray(AssetUserData, RawAssetUserData);
	return &RawAssetUserData;
}

// Walks up the parent chain to the first UMaterial. An instance A whose parent B has parent
// material M gets M on the second step. Null comes back when a parent is neither a material nor an
// instance, when the chain returns to this instance, or when the depth runs out.
UMaterial* UMaterialInstance::GetMaterial()
{
	// Parent chains are short; a chain longer than this one loops.
	constexpr int32 MaxDepth = 64;
	UMaterialInterface* Current = Parent.Get();
	for (int32 Depth = 0; Current && Depth < MaxDepth; ++Depth)
	{
		if (UMaterial* Material = Cast<UMaterial>(Current))
		{
			return Material;
		}
		UMaterialInstance* Instance = Cast<UMaterialInstance>(Current);
		// A loop back to this instance ends here. A loop that does not pass through this instance
		// ends at the depth limit.
		if (!Instance || Instance == this)
		{
			return nullptr;
		}
		Current = Instance->Parent.Get();
	}
	return nullptr;
}

// A parent whose chain reaches this instance is refused, since it would form a loop. Null is
// accepted and clears the parent. Only the first 64 links of the chain are checked.
bool UMaterialInstance::SetParentInternal(UMaterialInterface* NewParent)
{
	constexpr int32 MaxDepth = 64;
	int32 Depth = 0;
	for (UMaterialInterface* Current = NewParent; Current && Depth < MaxDepth; ++Depth)
	{
		if (Current == this)
		{
			UE_LOG(LogMaterial, Warning, TEXT("%s is not a valid parent for %s: the parent chain would loop"), *NewParent->GetName(), *GetName());
			return false;
		}
		UMaterialInstance* Instance = Cast<UMaterialInstance>(Current);
		Current = Instance ? Instance->Parent.Get() : nullptr;
	}
	Parent = NewParent;
	return true;
}

#if WITH_EDITOR
void UMaterialInstanceConstant::SetParentEditorOnly(UMaterialInterface* NewParent, bool RecacheShader)
{
	// A refused parent is logged and the old parent stays in place.
	SetParentInternal(NewParent);
}
#endif
