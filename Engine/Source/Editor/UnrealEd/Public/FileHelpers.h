// UEditorLoadingAndSavingUtils: opening, creating and saving the editor's map (.umap in the package format).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "FileHelpers.generated.h"

class UWorld;

UCLASS(transient)
class UNREALED_API UEditorLoadingAndSavingUtils : public UObject
{
	GENERATED_BODY()

public:
	/** Replaces the editor world with a new empty one. */
	static UWorld* NewBlankMap(bool bSaveExistingMap);
	/** Opens a map (a long package name or a .umap file) as the editor world; null when it cannot be loaded. */
	static UWorld* LoadMap(const FString& Filename);
	/** Saves the world as the map AssetPath (a long package name such as "/Game/Maps/Demo"). */
	static bool SaveMap(UWorld* World, const FString& AssetPath);
	/** Saves the editor world under its current package name; false for a world that never was saved. */
	static bool SaveCurrentLevel();
};
