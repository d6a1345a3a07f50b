// FSavePackageArgs: the arguments of UPackage::SavePackage / UPackage::Save.
#pragma once

#include "CoreMinimal.h"
#include "Misc/DateTime.h"
#include "Misc/OutputDeviceError.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Package.h"

class FArchiveCookData;
class FOutputDevice;
class FSavePackageContext;
class ITargetPlatform;

/** The arguments of UPackage::SavePackage and UPackage::Save. */
struct FSavePackageArgs
{
	/** The platform to cook for; the stand-in only saves for the editor (null). */
	const ITargetPlatform* TargetPlatform = nullptr;
	FArchiveCookData* ArchiveCookData = nullptr;
	/** Objects with these flags are saved even when nothing references them. */
	EObjectFlags TopLevelFlags = RF_Standalone;
	/** ESaveFlags. */
	uint32 SaveFlags = SAVE_None;
	bool bForceByteSwapping = false;
	/** Refuse (with an error) file names longer than the platform supports. */
	bool bWarnOfLongFilename = true;
	bool bSlowTask = true;
	/** When not FDateTime::MinValue(), the time stamp the saved file gets. */
	FDateTime FinalTimeStamp = FDateTime::MinValue();
	/** Receives the save's warnings and errors, in addition to the log. GError (the default) only gets the log. */
	FOutputDevice* Error = GError;
	FSavePackageContext* SavePackageContext = nullptr;
};
