// FObjectPostSaveContext: what a finished save reports to UPackage::PackageSavedWithContextEvent listeners.
#pragma once

#include "CoreMinimal.h"

class ITargetPlatform;
class UPackage;

/** The state a save shares with objects and listeners. */
struct FObjectSaveContextData
{
	FString TargetFilename;
	const ITargetPlatform* TargetPlatform = nullptr;
	UPackage* Package = nullptr;
	uint32 SaveFlags = 0;
	bool bSaveSucceeded = false;

	FObjectSaveContextData() = default;
	FObjectSaveContextData(UPackage* InPackage, const ITargetPlatform* InTargetPlatform, const TCHAR* InTargetFilename, uint32 InSaveFlags)
		: TargetFilename(InTargetFilename ? InTargetFilename : TEXT("")), TargetPlatform(InTargetPlatform), Package(InPackage), SaveFlags(InSaveFlags)
	{
	}
};

/** Read access to a finished save. */
class FObjectPostSaveContext
{
public:
	explicit FObjectPostSaveContext(const FObjectSaveContextData& InData) : Data(InData) {}

	/** The file the package was written to. */
	const FString& GetTargetFilename() const { return Data.TargetFilename; }
	const ITargetPlatform* GetTargetPlatform() const { return Data.TargetPlatform; }
	uint32 GetSaveFlags() const { return Data.SaveFlags; }
	bool IsCooking() const { return Data.TargetPlatform != nullptr; }
	bool IsProceduralSave() const { return IsCooking(); }
	bool SaveSucceeded() const { return Data.bSaveSucceeded; }

private:
	FObjectSaveContextData Data;
};
