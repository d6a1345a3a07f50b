#pragma once

#include "CoreMinimal.h"

class UObject;
class UPackage;

namespace Z9AssetStamping
{
	/**
	 * Stamps ProductId into the assets of the extracted files: a UZ9ProductData on every static mesh or, when the
	 * files hold no static mesh, the package metadata "Z9_FinishID" on every constant material instance.
	 * Every stamped package is saved.
	 */
	void StampImportedAssets(const TArray<FString>& Files, const FString& ProductId);

	/** Saves Package with Asset as its asset, as the import saves every package it changes. */
	bool SaveAssetPackage(UPackage* Package, UObject* Asset);
}
