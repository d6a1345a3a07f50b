// ReloadPackages: loads packages anew from their files and points references at the new objects.
#include "UObject/PackageReload.h"

#include "Misc/PackageName.h"
#include "ObjectArrayPrivate.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"
#include "UObject/Package.h"

namespace
{
	/** Objects of a package by their path inside it ("" for the package itself). */
	TMap<FString, UObject*> ObjectsByInnerPath(UPackage* Package)
	{
		TMap<FString, UObject*> Result;
		Result.Add(FString(), Package);
		TArray<UObject*> Objects;
		GetObjectsWithPackage(Package, Objects, true);
		for (UObject* Object : Objects)
		{
			Result.Add(Object->GetPathName(Package), Object);
		}
		return Result;
	}
}

UPackage* ReloadPackage(UPackage* InPackageToReload, const uint32 InLoadFlags)
{
	if (!InPackageToReload)
	{
		return nullptr;
	}
	static int32 ReloadCount = 0;
	const FString PackageName = InPackageToReload->GetName();
	if (!FPackageName::DoesPackageExist(PackageName))
	{
		return nullptr;
	}

	// The old package moves aside, so that loading by its name reads the file instead of finding it in memory.
	const TMap<FString, UObject*> OldObjects = ObjectsByInnerPath(InPackageToReload);
	const FString DeadName = FString::Printf(TEXT("%s_DEADPACKAGE_%d"), *PackageName, ++ReloadCount);
	InPackageToReload->Rename(*DeadName, nullptr, REN_DoNotDirty | REN_ForceNoResetLoaders | REN_NonTransactional);
	UPackage* NewPackage = LoadPackage(nullptr, *PackageName, InLoadFlags);
	if (!NewPackage)
	{
		InPackageToReload->Rename(*PackageName, nullptr, REN_DoNotDirty | REN_ForceNoResetLoaders | REN_NonTransactional);
		return nullptr;
	}

	const TMap<FString, UObject*> NewObjects = ObjectsByInnerPath(NewPackage);
	TMap<UObject*, UObject*> Replacements;
	for (const TPair<FString, UObject*>& Old : OldObjects)
	{
		if (UObject* const* New = NewObjects.Find(Old.Key); New && (*New)->GetClass() == Old.Value->GetClass())
		{
			Replacements.Add(Old.Value, *New);
		}
		Old.Value->ClearFlags(RF_Standalone | RF_Public);
		Old.Value->MarkAsGarbage();
	}
	UE::CoreUObject::Private::ReplaceObjectReferences(Replacements);
	return NewPackage;
}

void ReloadPackages(const TArray<FReloadPackageData>& InPackagesToReload, TArray<UPackage*>& OutReloadedPackages, const int32 InNumPackagesPerBatch)
{
	for (const FReloadPackageData& Data : InPackagesToReload)
	{
		OutReloadedPackages.Add(ReloadPackage(Data.PackageToReload, Data.LoadFlags));
	}
}
