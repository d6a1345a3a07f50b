#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ZipHelper.generated.h"

class FInteractiveProcess;

/**
 * Helper class for interacting with 7zip
 */
UCLASS()
class Z9CORE_API UZipHelper : public UObject
{
	GENERATED_BODY()

public:
	virtual ~UZipHelper() override;

	/**
	 * Extracts an archive into a folder with 7-Zip and returns at once. OnComplete receives true when 7-Zip ended
	 * with exit code 0; it runs on the extractor's worker thread, not on the game thread.
	 */
	static void Extract(FString ArchivePath, FString OutputDirectory, TDelegate<void(bool)> OnComplete);

	/** Extracts an archive into the project's Content folder. */
	static void MountDownload(FString ArchivePath);

private:
	static FString Get7ZipPath();
	static bool Create7ZProcess(FString Arguments, FInteractiveProcess*& OutProcess);
};
