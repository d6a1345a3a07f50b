// FSavePackageArgs, FSavePackageResultStruct and the SAVE_ flags of UPackage::SavePackage / UPackage::Save.
#pragma once

#include "CoreMinimal.h"
#include "Misc/DateTime.h"
#include "Misc/OutputDeviceError.h"
#include "UObject/ObjectMacros.h"

class FArchiveCookData;
class FOutputDevice;
class FSavePackageContext;
class ITargetPlatform;

/** Flags of a save. */
enum ESaveFlags : uint32
{
	SAVE_None = 0x00000000,
	/** Report problems as warnings instead of errors. */
	SAVE_NoError = 0x00000001,
	SAVE_FromAutosave = 0x00000002,
	/** Leave the package dirty after saving. */
	SAVE_KeepDirty = 0x00000004,
	SAVE_Async = 0x00000010,
	SAVE_Unversioned_Native = 0x00000020,
	SAVE_CutdownPackage = 0x00000040,
	SAVE_KeepEditorOnlyCookedPackages = 0x00000080,
	SAVE_Concurrent = 0x00000100,
	SAVE_DiffOnly = 0x00000200,
	SAVE_DiffCallstack = 0x00000400,
	SAVE_ComputeHash = 0x00000800,
	SAVE_CompareLinker = 0x00001000,
	SAVE_CookSaveCheck UE_STANDIN_ONLY = 0x00002000,
	SAVE_BulkDataByReference = 0x00004000,
	SAVE_Unversioned_Properties = 0x00008000,
	SAVE_Optional = 0x00010000,
	SAVE_AllowTimeout = 0x00020000,
	SAVE_RehydratePayloads = 0x00040000,
	SAVE_CookSoftPackageReferences UE_STANDIN_ONLY = 0x00080000,
	SAVE_Unversioned = SAVE_Unversioned_Native | SAVE_Unversioned_Properties,
};

/** How a save went. */
enum class ESavePackageResult
{
	Success,
	Canceled,
	Error,
	MissingFile,
	ReplaceCompletely,
	ContainsEditorOnlyData,
	ReferencedOnlyByEditorOnlyData,
	DifferentContent,
	GenerateStub,
	Timeout,
};

struct FSavePackageResultStruct
{
	ESavePackageResult Result = ESavePackageResult::Error;
	/** Size of the written file in bytes. */
	int64 TotalFileSize = 0;

	FSavePackageResultStruct() = default;
	FSavePackageResultStruct(ESavePackageResult InResult) : Result(InResult) {}
	FSavePackageResultStruct(ESavePackageResult InResult, int64 InTotalFileSize) : Result(InResult), TotalFileSize(InTotalFileSize) {}

	bool IsSuccessful() const { return Result == ESavePackageResult::Success; }
	bool operator==(const FSavePackageResultStruct& Other) const { return Result == Other.Result; }
	bool operator!=(const FSavePackageResultStruct& Other) const { return Result != Other.Result; }
	bool operator==(ESavePackageResult Other) const { return Result == Other; }
	bool operator!=(ESavePackageResult Other) const { return Result != Other; }
};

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
