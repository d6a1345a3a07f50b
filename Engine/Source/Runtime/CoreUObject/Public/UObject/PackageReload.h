// Reloading packages whose files changed on disk: ReloadPackages and FReloadPackageData.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UPackage;

/** One package to reload and the load flags to reload it with. */
struct FReloadPackageData
{
	FReloadPackageData() = default;
	FReloadPackageData(UPackage* InPackageToReload, const uint32 InLoadFlags)
		: PackageToReload(InPackageToReload), LoadFlags(InLoadFlags)
	{
	}

	UPackage* PackageToReload = nullptr;
	uint32 LoadFlags = LOAD_None;
};

/**
 * Loads each package anew from its file. The old package and its objects are renamed out of the way, lose
 * RF_Standalone and are marked as garbage; references to them from other live objects (reflected properties, each
 * class's own report and FGCObject referencers) are pointed at the new objects of the same path. A package whose file
 * cannot be loaded stays as it was, and null stands in its place in OutReloadedPackages.
 */
COREUOBJECT_API void ReloadPackages(const TArray<FReloadPackageData>& InPackagesToReload, TArray<UPackage*>& OutReloadedPackages, const int32 InNumPackagesPerBatch = 1);

/** Reloads one package (see ReloadPackages); null when it could not be reloaded. */
COREUOBJECT_API UPackage* ReloadPackage(UPackage* InPackageToReload, const uint32 InLoadFlags);
