/*
 * Fetches a product's file list from the API, queues it, and downloads the files one at a time
 * over HTTPS, streaming each body into a part file that is moved into the cache and registered in
 * the library. EnqueueDownload builds a queue item from the reply and starts DownloadNextFile when
 * idle. DownloadNextFile works on the head item and skips files that need no transfer. It starts
 * at most one request, and OnDownloadCompleted moves or deletes the part file, counts the file and
 * calls DownloadNextFile again. PartFilePath and PartFileWriter are single fields shared by
 * OpenPartFile and OnDownloadCompleted, so only one transfer may be in flight.
 */
#include "DownloadQueue.h"

#include "ApiWrapper.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Engine/Engine.h"
#include "HAL/FileManager.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "HttpModule.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "Misc/Timespan.h"
#include "Serialization/Archive.h"
#include "Z9CorePaths.h"
#include "Z9FileReplace.h"
#include "Z9QueryEncoding.h"
#include "Z9Subsystem.h"

// Exact host accepted by IsAllowedDownloadURL; the storage suffix starts with a dot, so
// "a.storage.z9velta.com" matches but "astorage.z9velta.com" does not.
const TCHAR* const UDownloadQueueManager::DownloadHost = TEXT("download.z9velta.com");
const TCHAR* const UDownloadQueueManager::StorageHostSuffix = TEXT(".storage.z9velta.com");

namespace
{
	const TCHAR* const FinishCollectionType = TEXT("finish_collection");

	UZ9Subsystem* GetZ9Subsystem()
	{
		return GEngine ? GEngine->GetEngineSubsystem<UZ9Subsystem>() : nullptr;
	}

	bool IsInLibrary(const UZ9Subsystem& Subsystem, const FString& ProductID)
	{
		// Case-insensitive match against every saved file's ProductID; used both to refuse a new
		// enqueue and to skip files already present.
		return Subsystem.Z9FileRegistry.Files.ContainsByPredicate([&ProductID](const FZ9SavedFile& File) { return File.ProductID.Equals(ProductID, ESearchCase::IgnoreCase); });
	}

	/** Only HTTPS from the download host or an object-storage host, without user part or explicit port. */
	bool IsAllowedDownloadURL(const FString& URL)
	{
		const FString Scheme = TEXT("https://");
		if (!URL.StartsWith(Scheme, ESearchCase::IgnoreCase))
		{
			return false;
		}
		const FString Rest = URL.Mid(Scheme.Len());
		int32 HostEnd = Rest.Len();
		for (const TCHAR* Delimiter : {TEXT("/"), TEXT("?"), TEXT("#")})
		{
			const int32 Found = Rest.Find(Delimiter, ESearchCase::CaseSensitive);
			if (Found != INDEX_NONE && Found < HostEnd)
			{
				HostEnd = Found;
			}
		}
		const FString Host = Rest.Left(HostEnd);
		// An '@' would make the text before it user info and the real host what follows; a ':'
		// would carry a port, so both are refused outright.
		if (Host.Contains(TEXT("@")) || Host.Contains(TEXT(":")))
		{
			return false;
		}
		return Host.Equals(UDownloadQueueManager::DownloadHost, ESearchCase::IgnoreCase)
			|| Host.EndsWith(UDownloadQueueManager::StorageHostSuffix, ESearchCase::IgnoreCase);
	}

	/** A transfer that has not written to its part file for this long is over: its editor exited or crashed. */
	const FTimespan AbandonedPartFileAge = FTimespan::FromHours(1.0);

	/** Takes a body and keeps nothing: where a transfer's body goes when no part file could be made for it. */
	class FZ9DiscardingArchive final : public FArchive
	{
	public:
		virtual void Serialize(void* Data, int64 Length) override {}
	};
}

FZ9DownloadQueueItem::FZ9DownloadQueueItem(const TSharedPtr<FJsonObject>& Reply)
{
	// An invalid reply leaves every field at its default.
	if (!Reply.IsValid())
	{
		return;
	}
	Reply->TryGetStringField(TEXT("mid"), DownloadID);
	Reply->TryGetStringField(TEXT("name"), DownloadName);
	DownloadRevision = 0;
	FString Type;
	if (Reply->TryGetStringField(TEXT("type"), Type))
	{
		// Any type other than finish_collection means Product; without a type field DownloadType
		// keeps its default.
		DownloadType = Type.Equals(FinishCollectionType, ESearchCase::IgnoreCase) ? EDownloadType::FinishCollection : EDownloadType::Product;
	}
	const TArray<TSharedPtr<FJsonValue>>* Files = nullptr;
	if (Reply->TryGetArrayField(TEXT("files"), Files))
	{
		for (const TSharedPtr<FJsonValue>& Value : *Files)
		{
			const TSharedPtr<FJsonObject>* FileObject = nullptr;
			if (!Value.IsValid() || !Value->TryGetObject(FileObject) || !FileObject || !FileObject->IsValid())
			{
				continue;
			}
			FZ9DownloadFile File;
			File.FileURL = FString();
			(*FileObject)->TryGetStringField(TEXT("url"), File.FileURL);
			File.Downloaded = false;
			// Each file carries the item's ID and name so later steps can check the library and
			// fill in the cache path without the item.
			File.ProductID = DownloadID;
			File.ProductName = DownloadName;
			UE_LOG(LogTemp, Warning, TEXT("Adding Files to Download %s"), *File.FileURL);
			FilesToDownload.Add(File);
		}
	}
	Downloaded = 0;
	ToDownload = FilesToDownload.Num();
}

void UDownloadQueueManager::EnqueueDownload(FString ProductID, const FString& Type)
{
	UZ9Subsystem* Subsystem = GetZ9Subsystem();
	if (!Subsystem)
	{
		UE_LOG(LogTemp, Error, TEXT("Z9VELTA: Cannot enqueue download - Subsystem not available"));
		return;
	}
	if (IsInLibrary(*Subsystem, ProductID))
	{
		ShowZ9Notification(TEXT("Product already downloaded!"));
		return;
	}
	FString Path = TEXT("/z9vault/getFileDownload?aid=") + Z9QueryEncoding::Encode(ProductID);
	if (Type.Equals(FinishCollectionType, ESearchCase::IgnoreCase))
	{
		Path += TEXT("&type=finish_collection");
	}
	// Held weakly: a reply that arrives after the manager is gone is dropped.
	UApiWrapper::GetInstance()->Get(Path, TDelegate<void(bool, TSharedPtr<FJsonObject>)>::CreateWeakLambda(this,
		[this](bool bSuccess, TSharedPtr<FJsonObject> Reply)
		{
			if (!Reply.IsValid())
			{
				UE_LOG(LogTemp, Warning, TEXT("Download Request Failed!"));
				return;
			}
			bool bStatus = false;
			// A reply without a true status is dropped without a log or an event.
			if (!Reply->TryGetBoolField(TEXT("status"), bStatus) || !bStatus)
			{
				return;
			}
			const FZ9DownloadQueueItem Item(Reply);
			// IDs are compared case-insensitively, so a second request for a product already
			// queued adds nothing and does not restart the queue.
			if (!IsAlreadyInQueue(Item.DownloadID))
			{
				DownloadQueue.Add(Item);
				OnQueueUpdated.Broadcast(DownloadQueue);
				// Only one transfer runs at a time; a running queue picks the new item up when it
				// reaches it.
				if (!bIsDownloading)
				{
					DownloadNextFile();
				}
			}
			FString Name;
			Reply->TryGetStringField(TEXT("name"), Name);
			UE_LOG(LogTemp, Warning, TEXT("Installing Product: %s"), *Name);
		}));
}

bool UDownloadQueueManager::IsAlreadyInQueue(const FString& DownloadID)
{
	return DownloadQueue.ContainsByPredicate([&DownloadID](const FZ9DownloadQueueItem& Item) { return Item.DownloadID.Equals(DownloadID, ESearchCase::IgnoreCase); });
}

void UDownloadQueueManager::StartQueue()
{
	if (!bIsDownloading)
	{
		DownloadNextFile();
	}
}

void UDownloadQueueManager::DownloadNextFile()
{
	// The loop passes over finished items and files that need no transfer without recursion; it
	// leaves only after starting a request, on an empty queue, or when the subsystem is missing.
	for (;;)
	{
		if (DownloadQueue.Num() == 0)
		{
			bIsDownloading = false;
			OnQueueFinished.Broadcast();
			UE_LOG(LogTemp, Warning, TEXT("No more Items in the Download Queue."));
			return;
		}
		bIsDownloading = true;

		// OnQueueItemFinished fires only when another item follows; when this was the last one,
		// OnQueueFinished fires below instead.
		if (DownloadQueue[0].Downloaded >= DownloadQueue[0].ToDownload)
		{
			UE_LOG(LogTemp, Warning, TEXT("Download Queue Item Finished."));
			DownloadQueue.RemoveAt(0);
			if (DownloadQueue.Num() > 0)
			{
				OnQueueItemFinished.Broadcast();
			}
		}
		if (DownloadQueue.Num() == 0)
		{
			UE_LOG(LogTemp, Log, TEXT("Download Queue Finished."));
			OnQueueFinished.Broadcast();
			bIsDownloading = false;
			return;
		}

		FZ9DownloadQueueItem& Item = DownloadQueue[0];
		// The first file not yet flagged; flags are set by MarkFile and by a successful
		// completion.
		const int32 FileIndex = Item.FilesToDownload.IndexOfByPredicate([](const FZ9DownloadFile& File) { return !File.Downloaded; });
		if (FileIndex == INDEX_NONE)
		{
			// Every file is flagged although the count is short (a count of files that are not objects): done.
			Item.Downloaded = Item.ToDownload;
			continue;
		}
		FZ9DownloadFile& File = Item.FilesToDownload[FileIndex];
		// Flagging and counting together make each pass of the loop move forward, so the same file
		// is never chosen twice in a row.
		auto MarkFile = [&Item, &File]()
		{
			File.Downloaded = true;
			++Item.Downloaded;
		};
		UE_LOG(LogTemp, Warning, TEXT("Pulling next file to Download %s"), *File.FileURL);

		// A file without a URL counts as done without a request.
		if (File.FileURL.IsEmpty())
		{
			MarkFile();
			continue;
		}
		UZ9Subsystem* Subsystem = GetZ9Subsystem();
		if (!Subsystem)
		{
			UE_LOG(LogTemp, Error, TEXT("Couldn't get Subsystem in Download Manager. This should never happen! GC?"));
			return;
		}
		if (IsInLibrary(*Subsystem, File.ProductID))
		{
			MarkFile();
			continue;
		}
		if (IsAllowedDownloadURL(File.FileURL))
		{
			const TSharedRef<IHttpRequest, ESPMode::ThreadSafe> Request = FHttpModule::Get().CreateRequest();
			Request->SetVerb(TEXT("GET"));
			Request->SetURL(File.FileURL);
			// The body goes to disk while it arrives; without a part file it is taken and dropped, and the
			// transfer then counts as failed.
			OpenPartFile(File.ProductID);
			if (PartFileWriter.IsValid())
			{
				Request->SetResponseBodyReceiveStream(PartFileWriter.ToSharedRef());
			}
			else
			{
				Request->SetResponseBodyReceiveStream(MakeShared<FZ9DiscardingArchive>());
			}
			Request->OnRequestProgress64().BindUObject(this, &UDownloadQueueManager::OnDownloadProgress);
			// The file's JSON and its index in the head item travel with the request, so the
			// completion handler can register and flag it.
			Request->OnProcessRequestComplete().BindUObject(this, &UDownloadQueueManager::OnDownloadCompleted, File.ToJson(), FileIndex);
			Request->ProcessRequest();
			// Returning here leaves bIsDownloading true; OnDownloadCompleted continues the queue.
			return;
		}
		UE_LOG(LogTemp, Error, TEXT("Z9VELTA: Rejected download from disallowed host: %s"), *File.FileURL);
		// A refused host still counts the file, so its item can finish.
		MarkFile();
		OnQueueFileFailed.Broadcast();
	}
}

void UDownloadQueueManager::OnDownloadProgress(FHttpRequestPtr Request, uint64 BytesSent, uint64 BytesReceived)
{
	const FHttpResponsePtr Response = Request.IsValid() ? Request->GetResponse() : nullptr;
	// A content length of 0 is skipped to avoid dividing by zero.
	if (!Response.IsValid() || Response->GetContentLength() == 0)
	{
		return;
	}
	// Fraction received; 512 bytes of 2048 broadcasts 0.25.
	OnQueueProgress.Broadcast(static_cast<float>(BytesReceived) / static_cast<float>(Response->GetContentLength()));
}

void UDownloadQueueManager::OnDownloadCompleted(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully,
	TSharedPtr<FJsonObject> FileObject, int32 FileIndex)
{
	// The part file is complete only when every byte reached the disk.
	const FString PartPath = MoveTemp(PartFilePath);
	// Reset after the move leaves the field empty, so a later failure path never sees an old path.
	PartFilePath.Reset();
	// Close reports whether all buffered bytes were written; the writer is dropped either way, so
	// the next OpenPartFile starts fresh.
	const bool bPartWritten = PartFileWriter.IsValid() && PartFileWriter->Close();
	PartFileWriter.Reset();

	// Only a complete 200 reply is a package; an error page is not.
	bool bSucceeded = bConnectedSuccessfully && Response.IsValid() && Response->GetResponseCode() == 200 && Response->GetContentLength() != 0;
	// Redirects are followed: the address the package finally came from must pass the allow-list too.
	if (bSucceeded && !IsAllowedDownloadURL(Response->GetEffectiveURL()))
	{
		UE_LOG(LogTemp, Error, TEXT("Z9VELTA: Rejected download redirected to a disallowed address: %s"), *Response->GetEffectiveURL());
		bSucceeded = false;
	}
	if (bSucceeded)
	{
		FString ProductID;
		if (FileObject.IsValid())
		{
			FileObject->TryGetStringField(TEXT("product"), ProductID);
		}
		FString CachePath;
		// The cache path comes from the file's "product" field; the part file is moved over any
		// file already at that path.
		bSucceeded = FZ9CorePaths::GetCacheFilePath(ProductID, CachePath) && bPartWritten && !PartPath.IsEmpty()
			&& IFileManager::Get().Move(*CachePath, *PartPath, true, true, false, true);
	}
	// Any failure, including a failed move, removes the part file so no partial package stays on
	// disk.
	if (!bSucceeded && !PartPath.IsEmpty())
	{
		IFileManager::Get().Delete(*PartPath, false, false, true);
	}

	if (bSucceeded)
	{
		if (UZ9Subsystem* Subsystem = GetZ9Subsystem())
		{
			if (DownloadQueue.Num() > 0)
			{
				// Tags the registered file with the head item's kind, finish_collection or
				// product.
				FileObject->SetStringField(TEXT("assetType"), DownloadQueue[0].DownloadType == EDownloadType::FinishCollection ? FinishCollectionType : TEXT("product"));
			}
			Subsystem->RegisterLibraryFile(FileObject, false);
			if (DownloadQueue.Num() > 0)
			{
				FZ9DownloadQueueItem& Item = DownloadQueue[0];
				// The index is checked because the head item is the one in the queue now, which
				// must still have that many files.
				if (Item.FilesToDownload.IsValidIndex(FileIndex))
				{
					Item.FilesToDownload[FileIndex].Downloaded = true;
				}
				++Item.Downloaded;
				OnQueueFileCompleted.Broadcast();
			}
		}
		DownloadNextFile();
		return;
	}

	// A failed file is counted but not flagged, so while the item's count is still short
	// DownloadNextFile selects it again.
	if (DownloadQueue.Num() > 0)
	{
		++DownloadQueue[0].Downloaded;
	}
	OnQueueFileFailed.Broadcast();
	FString Name = TEXT("Unknown");
	if (FileObject.IsValid())
	{
		FileObject->TryGetStringField(TEXT("name"), Name);
	}
	const FString Reason = FString::Printf(TEXT("Downloader couldn't download file. F: %s CODE: %d"), *Name, Response.IsValid() ? Response->GetResponseCode() : -1);
	// Cleared before DownloadNextFile, which sets it again when it starts another transfer.
	bIsDownloading = false;
	UE_LOG(LogTemp, Error, TEXT("Download Failed: %s"), *Reason);
	DownloadNextFile();
}

void UDownloadQueueManager::OpenPartFile(const FString& ProductID)
{
	// Both fields are cleared first, so any failure below leaves no writer, which DownloadNextFile
	// reads as no part file.
	PartFilePath.Reset();
	PartFileWriter.Reset();
	FString CachePath;
	if (!FZ9CorePaths::GetCacheFilePath(ProductID, CachePath))
	{
		return;
	}
	// Stale part files are swept once per manager, only from the cache folder and only those idle
	// for AbandonedPartFileAge.
	if (!bCheckedForAbandonedPartFiles)
	{
		bCheckedForAbandonedPartFiles = true;
		// What transfers of editors that exited or crashed mid-download left; transfers of other editors that share
		// the folder keep writing to theirs.
		FZ9FileReplace::RemoveStaleFiles(FPaths::GetPath(CachePath), TEXT(".part"), AbandonedPartFileAge);
	}
	// A name of its own for each transfer, so that no other writer's file is ever taken for this one.
	const FString PartPath = CachePath + TEXT(".") + FGuid::NewGuid().ToString(EGuidFormats::Digits) + TEXT(".part");
	// On failure PartFilePath stays empty, so the completion handler has nothing to move or
	// delete.
	if (FArchive* Writer = IFileManager::Get().CreateFileWriter(*PartPath, FILEWRITE_Silent))
	{
		PartFilePath = PartPath;
		PartFileWriter = MakeShareable(Writer);
	}
}

void UDownloadQueueManager::DownloadFailed(const FString& Reason)
{
	// Only clears the flag and logs; the queue is not advanced here.
	bIsDownloading = false;
	UE_LOG(LogTemp, Error, TEXT("Download Failed: %s"), *Reason);
}

void UDownloadQueueManager::CreateDirectoryTree(const FString& Path, const bool& bInSharedFolder)
{
	FString Folder = FPaths::ProjectContentDir() + TEXT("/") + Path;
	// Without shared data the folder is under the project content folder; with it the shared path
	// replaces it, and if that path cannot be found nothing is made.
	if (bInSharedFolder && !FZ9CorePaths::GetSharedDataPath(Path, Folder))
	{
		return;
	}
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	if (!PlatformFile.DirectoryExists(*Folder))
	{
		PlatformFile.CreateDirectoryTree(*Folder);
	}
	// Checked again after creating it, so the log also appears when the folder already existed.
	if (PlatformFile.DirectoryExists(*Folder))
	{
		UE_LOG(LogTemp, Log, TEXT("Directory created: %s"), *Folder);
	}
}
