// UEditorLoadingAndSavingUtils: new, open and save the editor's map as a .umap package file.
#include "FileHelpers.h"

#include "Editor.h"
#include "Engine/World.h"
#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "UObject/UObjectHash.h"

DEFINE_LOG_CATEGORY_STATIC(LogFileHelpers, Log, All);

namespace
{
	/** Drops a map package that is in memory without a live world, so that it can be read from its file again. */
	void PurgeStalePackage(UPackage* Package)
	{
		TArray<UObject*> Objects;
		// Collects nested objects too, then unroots each one and marks it as garbage, so no root
		// keeps the package alive. Collecting with RF_NoFlags keeps nothing by flag, so a later
		// LoadPackage reads the file instead of finding this package in memory.
		GetObjectsWithPackage(Package, Objects, true);
		for (UObject* Object : Objects)
		{
			Object->RemoveFromRoot();
			Object->MarkAsGarbage();
		}
		Package->MarkAsGarbage();
		CollectGarbage(RF_NoFlags);
	}
}

UWorld* UEditorLoadingAndSavingUtils::NewBlankMap(bool bSaveExistingMap)
{
	if (!GEditor)
	{
		return nullptr;
	}
	if (bSaveExistingMap)
	{
		SaveCurrentLevel();
	}
	// Creates a fresh editor world and makes it the editor's world, replacing the one that was
	// open.
	UWorld* World = UWorld::CreateWorld(EWorldType::Editor, true);
	GEditor->SetEditorWorld(World);
	return World;
}

UWorld* UEditorLoadingAndSavingUtils::LoadMap(const FString& Filename)
{
	if (!GEditor)
	{
		return nullptr;
	}
	FString PackageName;
	const FString Trimmed = Filename.TrimStartAndEnd();
	// Accepts either a file path or a long package name, after trimming whitespace. Either form
	// must yield a valid long package name, such as /Game/Maps/Level.
	if (!FPackageName::TryConvertFilenameToLongPackageName(Trimmed, PackageName) || !FPackageName::IsValidLongPackageName(PackageName))
	{
		UE_LOG(LogFileHelpers, Warning, TEXT("LoadMap: '%s' is not a map name or a map file"), *Filename);
		return nullptr;
	}
	FString MapFile;
	// The package must exist on disk and its file must carry a map extension, so a non-map asset
	// of the same name is refused.
	if (!FPackageName::DoesPackageExist(PackageName, &MapFile) || !FPackageName::IsMapPackageExtension(*FPaths::GetExtension(MapFile, true)))
	{
		UE_LOG(LogFileHelpers, Warning, TEXT("LoadMap: no map file for '%s'"), *PackageName);
		return nullptr;
	}
	UWorld* Current = GEditor->GetEditorWorldContext().World();
	// If the package is already in memory and is the open world, it is returned without reloading.
	// Otherwise the in-memory copy is purged, so the file's current contents are loaded.
	if (UPackage* Existing = FindPackage(nullptr, *PackageName))
	{
		UWorld* ExistingWorld = UWorld::FindWorldInPackage(Existing);
		if (ExistingWorld && ExistingWorld == Current)
		{
			return ExistingWorld;
		}
		PurgeStalePackage(Existing);
	}
	UPackage* Package = LoadPackage(nullptr, *PackageName, LOAD_None);
	// A loaded package without a world leaves the editor world unchanged.
	UWorld* World = UWorld::FindWorldInPackage(Package);
	if (!World)
	{
		UE_LOG(LogFileHelpers, Warning, TEXT("LoadMap: '%s' holds no world"), *PackageName);
		return nullptr;
	}
	GEditor->SetEditorWorld(World);
	UE_LOG(LogFileHelpers, Display, TEXT("Opened map %s"), *PackageName);
	return World;
}

bool UEditorLoadingAndSavingUtils::SaveMap(UWorld* World, const FString& AssetPath)
{
	if (!World || !IsValid(World))
	{
		return false;
	}
	// An object path such as /Game/Maps/A.A reduces to the package name /Game/Maps/A.
	FString PackageName = FPackageName::ObjectPathToPackageName(AssetPath.TrimStartAndEnd());
	if (!FPackageName::IsValidLongPackageName(PackageName))
	{
		UE_LOG(LogFileHelpers, Error, TEXT("SaveMap: '%s' is not a valid map name"), *AssetPath);
		return false;
	}
	UPackage* Package = World->GetOutermost();
	// The comparison is case sensitive, so a name that differs only in case also takes the save-as
	// path.
	if (!Package->GetName().Equals(PackageName, ESearchCase::CaseSensitive))
	{
		// Save as: the world moves to a package of the new name.
		if (FindPackage(nullptr, *PackageName))
		{
			UE_LOG(LogFileHelpers, Error, TEXT("SaveMap: a package named '%s' is already loaded"), *PackageName);
			return false;
		}
		UPackage* NewPackage = CreatePackage(*PackageName);
		NewPackage->SetPackageFlags(PKG_ContainsMap);
		// The world is renamed into the new package under its short name, for example A for
		// /Game/Maps/A. The previous package is left as it is here.
		if (!World->Rename(*FPackageName::GetShortName(PackageName), NewPackage))
		{
			UE_LOG(LogFileHelpers, Error, TEXT("SaveMap: the world could not be moved to '%s'"), *PackageName);
			return false;
		}
		Package = NewPackage;
	}
	FString Filename;
	// Maps the package path through its content root and adds the map extension to get the file
	// name.
	if (!FPackageName::TryConvertLongPackageNameToFilename(PackageName, Filename, FPackageName::GetMapPackageExtension()))
	{
		UE_LOG(LogFileHelpers, Error, TEXT("SaveMap: '%s' is not under a mounted content folder"), *PackageName);
		return false;
	}
	FSavePackageArgs SaveArgs;
	// RF_Standalone selects which objects are saved as top-level assets.
	SaveArgs.TopLevelFlags = RF_Standalone;
	const bool bSaved = UPackage::SavePackage(Package, World, *Filename, SaveArgs);
	if (bSaved)
	{
		UE_LOG(LogFileHelpers, Display, TEXT("Saved map %s to %s"), *PackageName, *Filename);
	}
	return bSaved;
}

bool UEditorLoadingAndSavingUtils::SaveCurrentLevel()
{
	UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	// Maps in packages under /Temp/ are not saved, and false tells the caller that nothing was
	// written. Otherwise the map is saved under its current package name, so SaveMap takes no
	// save-as path.
	if (!World || World->GetOutermost()->GetName().StartsWith(TEXT("/Temp/")))
	{
		return false;
	}
	return SaveMap(World, World->GetOutermost()->GetName());
}
