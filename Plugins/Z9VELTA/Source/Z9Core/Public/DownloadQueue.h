#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "UObject/Object.h"
#include "Structures/Z9Downloads.h"
#include "DownloadQueue.generated.h"

class FArchive;
class FJsonObject;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnQueueUpdated, const TArray<FZ9DownloadQueueItem>&);
DECLARE_MULTICAST_DELEGATE(FOnQueueFileCompleted);
DECLARE_MULTICAST_DELEGATE(FOnQueueItemFinished);
DECLARE_MULTICAST_DELEGATE(FOnQueueFinished);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnQueueProgress, float);
DECLARE_MULTICAST_DELEGATE(FOnQueueFileFailed);

/**
 * Fetches catalog packages into the download cache, one file at a time, from allow-listed hosts only, and
 * registers each fetched file in the library.
 */
UCLASS()
class Z9CORE_API UDownloadQueueManager : public UObject
{
	GENERATED_BODY()

public:
	/** Host name of the catalog's download server. */
	static const TCHAR* const DownloadHost;
	/** Host-name ending of the object-storage servers that serve packages (begins with a dot). */
	static const TCHAR* const StorageHostSuffix;

	/** An item was added to the queue. */
	FOnQueueUpdated OnQueueUpdated;
	/** A file was saved to the cache and registered. */
	FOnQueueFileCompleted OnQueueFileCompleted;
	/** The finished head item was removed and other items remain. */
	FOnQueueItemFinished OnQueueItemFinished;
	/** The queue is empty. */
	FOnQueueFinished OnQueueFinished;
	/** Progress of the file being downloaded, 0 to 1. */
	FOnQueueProgress OnQueueProgress;
	/** A file was refused by the allow-list or its transfer failed. */
	FOnQueueFileFailed OnQueueFileFailed;

	/** Asks the web service for the item's file list and queues it; Type "finish_collection" for a finish collection. */
	void EnqueueDownload(FString ProductID, const FString& Type);

	/** Creates a folder below the shared data folder (bInSharedFolder) or the project's Content folder. */
	void CreateDirectoryTree(const FString& Path, const bool& bInSharedFolder);

private:
	void StartQueue();
	void DownloadNextFile();
	bool IsAlreadyInQueue(const FString& DownloadID);
	void OnDownloadProgress(FHttpRequestPtr Request, uint64 BytesSent, uint64 BytesReceived);
	void OnDownloadCompleted(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully, TSharedPtr<FJsonObject> FileObject, int32 FileIndex);

	UFUNCTION()
	void DownloadFailed(const FString& Reason);

	/** Opens the part file that the body of the product's next transfer streams into (none when it cannot be made). */
	void OpenPartFile(const FString& ProductID);

	TArray<FZ9DownloadQueueItem> DownloadQueue;
	bool bIsDownloading = false;

	/** The transfer in flight writes its body here, beside the cache file, until it is complete. */
	FString PartFilePath;
	TSharedPtr<FArchive> PartFileWriter;
	/** Part files that transfers of exited editors left behind are removed before this manager's first transfer. */
	bool bCheckedForAbandonedPartFiles = false;
};
