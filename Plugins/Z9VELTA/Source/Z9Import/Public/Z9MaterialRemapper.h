#pragma once

#include "CoreMinimal.h"

class UMaterialInterface;
class UMaterialInstance;
class UStaticMesh;

/**
 * Points imported materials built on the plug-in's legacy masters ("M_Z9_*" under a "/Z9VELTA/" folder) at their
 * Substrate variants ("<name>_Substrate") when the project uses Substrate.
 */
struct Z9IMPORT_API FZ9MaterialRemapper
{
	FZ9MaterialRemapper() = default;
	FZ9MaterialRemapper(const FZ9MaterialRemapper&) = default;
	FZ9MaterialRemapper(FZ9MaterialRemapper&&) = default;
	FZ9MaterialRemapper& operator=(const FZ9MaterialRemapper&) = default;
	FZ9MaterialRemapper& operator=(FZ9MaterialRemapper&&) = default;

	/** The plug-in's content folder of Substrate materials. */
	static const FString Z9MaterialsPath;
	/** Name suffix of a Substrate variant. */
	static const FString SubstrateSuffix;

	/** Remaps the materials of the extracted files; returns the number of remaps (0 while Substrate is off). */
	static int32 RemapImportedMaterials(const TArray<FString>& Files);
	static UMaterialInterface* FindSubstrateVariant(UMaterialInterface* Material);
	static bool IsLegacyZ9Material(UMaterialInterface* Material);

private:
	static UMaterialInterface* GetMasterMaterial(UMaterialInterface* Material);
	static bool RemapMaterialInstanceParent(UMaterialInstance* MaterialInstance);
	static int32 RemapMeshMaterials(UStaticMesh* Mesh);

	friend struct FZ9SubstrateTestAccess;
};
