#pragma once

#include "CoreMinimal.h"

namespace Z9PakPaths
{
	/** Entry name with "\" turned into "/" and one leading "Game/" (any case) removed. */
	FString ToRelativeName(const FString& EntryName);

	/**
	 * Joins a relative entry name onto the Content folder. Refuses names that are absolute, carry a drive
	 * letter, name nothing, or climb out of Content once "." and ".." are resolved.
	 */
	bool ResolveDestination(const FString& ContentDir, const FString& RelativeName, FString& OutDestination);
}
