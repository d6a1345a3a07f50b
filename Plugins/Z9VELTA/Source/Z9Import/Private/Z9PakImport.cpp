#include "Z9PakImport.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Async/ParallelFor.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "UObject/PackageReload.h"
#include "UObject/UObjectGlobals.h"
#include "Z9AssetStamping.h"
#include "Z9MaterialRemapper.h"
#include "Z9PackageFormat.h"
#include "Z9PakPaths.h"
#include "Z9ZipReader.h"

namespace
{
	/** What the extraction does with one archive entry; settled before any entry is written. */
	enum class EZ9EntryAction : uint8
	{
		/** A folder entry or the root manifest: not counted. */
		PassedOver,
		/** Its information could not be read: logged, not counted. */
		Unreadable,
		/** It would land outside the Content folder: counted as skipped, not listed. */
		Refused,
		Extract,
	};

	enum class EZ9EntryResult : uint8
	{
		NotRun,
		Written,
		Failed,
	};

	struct FZ9EntryPlan
	{
		EZ9EntryAction Action = EZ9EntryAction::PassedOver;
		FString RelativeName;
		FString Destination;
		int64 Size = 0;
		/**
		 * The destination is also another entry's destination, or a folder on its path (or the other way round), so
		 * the outcome depends on which is written first: such entries are written one after another in entry order.
		 */
		bool bOrdered = false;
	};

	/** Calls Visit with each folder between ContentDir and Destination (a path below ContentDir), outermost first. */
	template <typename VisitorType>
	void ForEachFolderBelowContent(const FString& ContentDir, const FString& Destination, VisitorType&& Visit)
	{
		for (int32 Position = ContentDir.Len() + 1; Position < Destination.Len(); ++Position)
		{
			if (Destination[Position] == TEXT('/'))
			{
				Visit(Destination.Left(Position));
			}
		}
	}

	/**
	 * Marks the entries whose outcome depends on the order of writing: destinations that coincide, and destinations
	 * that are a folder on another entry's path. Paths are compared ignoring case, as some file systems do; every other
	 * entry writes files and folders that no other entry touches.
	 */
	void MarkOrderedEntries(TArray<FZ9EntryPlan>& Plans, const FString& ContentDir)
	{
		TMap<FString, int32> DestinationCounts;
		TSet<FString> Folders;
		for (const FZ9EntryPlan& Plan : Plans)
		{
			if (Plan.Action == EZ9EntryAction::Extract)
			{
				++DestinationCounts.FindOrAdd(Plan.Destination);
				ForEachFolderBelowContent(ContentDir, Plan.Destination, [&Folders](const FString& Folder) { Folders.Add(Folder); });
			}
		}
		for (FZ9EntryPlan& Plan : Plans)
		{
			if (Plan.Action != EZ9EntryAction::Extract)
			{
				continue;
			}
			Plan.bOrdered = DestinationCounts.FindChecked(Plan.Destination) > 1 || Folders.Contains(Plan.Destination);
			ForEachFolderBelowContent(ContentDir, Plan.Destination, [&Plan, &DestinationCounts](const FString& Folder)
			{
				Plan.bOrdered = Plan.bOrdered || DestinationCounts.Contains(Folder);
			});
		}
	}

	/**
	 * Packages already in memory (from an earlier import in this editor session) whose files were just replaced are
	 * loaded anew; otherwise stamping would take the old objects from memory and save them over the new files.
	 */
	void ReloadReplacedPackages(const TArray<FString>& WrittenFiles)
	{
		TArray<FReloadPackageData> PackagesToReload;
		for (const FString& File : WrittenFiles)
		{
			FString PackageName;
			if (File.EndsWith(FPackageName::GetAssetPackageExtension(), ESearchCase::IgnoreCase)
				&& FPackageName::TryConvertFilenameToLongPackageName(File, PackageName))
			{
				if (UPackage* Loaded = FindPackage(nullptr, *PackageName))
				{
					PackagesToReload.Emplace(Loaded, LOAD_None);
				}
			}
		}
		if (!PackagesToReload.IsEmpty())
		{
			TArray<UPackage*> ReloadedPackages;
			ReloadPackages(PackagesToReload, ReloadedPackages, 1);
		}
	}
}

bool FZ9PakImport::ExtractZ9PakToContent(const FString& PakPath, TArray<FString>* OutExtractedFiles, FString* OutError, const FString& ProductId)
{
	auto Fail = [OutError](const TCHAR* Message)
	{
		if (OutError)
		{
			*OutError = Message;
		}
		return false;
	};

	TArray<uint8> FileData;
	if (!FFileHelper::LoadFileToArray(FileData, *PakPath) || FileData.Num() < Z9PackageFormat::HeaderSize)
	{
		return Fail(TEXT("Cannot open or too small .z9pak"));
	}

	FZ9ZipReader Reader;
	TArray<uint8> Payload;
	if (FMemory::Memcmp(FileData.GetData(), Z9PackageFormat::Magic, sizeof(Z9PackageFormat::Magic)) == 0)
	{
		Payload.Append(FileData.GetData() + Z9PackageFormat::HeaderSize, FileData.Num() - Z9PackageFormat::HeaderSize);
		Z9PackageFormat::Scramble(Payload.GetData(), Payload.Num());
		if (!Reader.OpenMemory(Payload.GetData(), Payload.Num()))
		{
			return Fail(TEXT("Decrypted data is not a valid zip"));
		}
	}
	else if (!Reader.OpenFile(PakPath))
	{
		return Fail(TEXT("Cannot open .z9pak (no magic and not a zip)"));
	}
	FileData.Empty();

	const FString ContentDir = FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir());
	IFileManager::Get().MakeDirectory(*ContentDir, true);

	// Every entry's fate is settled first; the writes follow in parallel, and the counts, logs and destination list
	// are then produced in entry order, as if the entries had been written one after another.
	const int32 NumEntries = Reader.GetNumEntries();
	TArray<FZ9EntryPlan> Plans;
	Plans.SetNum(NumEntries);
	for (int32 Index = 0; Index < NumEntries; ++Index)
	{
		FZ9EntryPlan& Plan = Plans[Index];
		FZ9ZipEntryInfo Info;
		if (!Reader.GetEntryInfo(Index, Info))
		{
			Plan.Action = EZ9EntryAction::Unreadable;
			continue;
		}
		if (!Info.bNameIsUtf8)
		{
			// Decoded, it would be another name than the one stored: refused like a name that leaves Content.
			UE_LOG(LogTemp, Warning, TEXT("Z9PakImport: Refused zip entry %d: its name is not valid UTF-8"), Index);
			Plan.Action = EZ9EntryAction::Refused;
			continue;
		}
		const FString Name = Info.Name.Replace(TEXT("\\"), TEXT("/"), ESearchCase::CaseSensitive);
		if (Name.EndsWith(TEXT("/")) || Name.Equals(TEXT("manifest.json"), ESearchCase::IgnoreCase))
		{
			// Folder entries and the root manifest are passed over uncounted.
			continue;
		}
		Plan.RelativeName = Z9PakPaths::ToRelativeName(Name);
		Plan.Action = Z9PakPaths::ResolveDestination(ContentDir, Plan.RelativeName, Plan.Destination) ? EZ9EntryAction::Extract : EZ9EntryAction::Refused;
		Plan.Size = Info.UncompressedSize;
	}
	MarkOrderedEntries(Plans, ContentDir);

	// Folders of entries written in parallel are made here, once each. Temporary files that an earlier, interrupted
	// extraction left go before anything is written into their folder.
	TSet<FString> CleanedFolders;
	FString LastMadeFolder;
	TArray<int32> ParallelEntries;
	for (int32 Index = 0; Index < NumEntries; ++Index)
	{
		const FZ9EntryPlan& Plan = Plans[Index];
		if (Plan.Action != EZ9EntryAction::Extract)
		{
			continue;
		}
		const FString Folder = FPaths::GetPath(Plan.Destination);
		if (!Plan.bOrdered)
		{
			if (!Folder.Equals(LastMadeFolder, ESearchCase::CaseSensitive))
			{
				IFileManager::Get().MakeDirectory(*Folder, true);
				LastMadeFolder = Folder;
			}
			ParallelEntries.Add(Index);
		}
		if (!CleanedFolders.Contains(Folder))
		{
			CleanedFolders.Add(Folder);
			FZ9ZipReader::RemoveStaleTemporaryFiles(Folder);
		}
	}
	// Largest first, so that a large entry does not start last and hold up the end.
	ParallelEntries.StableSort([&Plans](int32 A, int32 B) { return Plans[A].Size > Plans[B].Size; });

	TArray<EZ9EntryResult> Results;
	Results.Init(EZ9EntryResult::NotRun, NumEntries);
	// The reader may extract several entries at once; each goes to a temporary file of its own first.
	ParallelFor(TEXT("Z9PakImport"), ParallelEntries.Num(), 1,
		[&Reader, &Plans, &ParallelEntries, &Results](int32 WorkIndex)
		{
			const int32 Index = ParallelEntries[WorkIndex];
			Results[Index] = Reader.ExtractToFile(Index, Plans[Index].Destination) ? EZ9EntryResult::Written : EZ9EntryResult::Failed;
		},
		EParallelForFlags::Unbalanced);

	// Entries that share a destination or a folder of it with another entry, in entry order.
	for (int32 Index = 0; Index < NumEntries; ++Index)
	{
		const FZ9EntryPlan& Plan = Plans[Index];
		if (Plan.Action == EZ9EntryAction::Extract && Plan.bOrdered)
		{
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(Plan.Destination), true);
			Results[Index] = Reader.ExtractToFile(Index, Plan.Destination) ? EZ9EntryResult::Written : EZ9EntryResult::Failed;
		}
	}
	Reader.Close();
	Payload.Empty();

	int32 Extracted = 0;
	int32 Skipped = 0;
	TArray<FString> WrittenFiles;
	for (int32 Index = 0; Index < NumEntries; ++Index)
	{
		const FZ9EntryPlan& Plan = Plans[Index];
		switch (Plan.Action)
		{
		case EZ9EntryAction::Unreadable:
			UE_LOG(LogTemp, Warning, TEXT("Z9PakImport: Failed to read zip entry %d"), Index);
			break;
		case EZ9EntryAction::PassedOver:
			break;
		case EZ9EntryAction::Refused:
			++Skipped;
			break;
		case EZ9EntryAction::Extract:
			if (Results[Index] == EZ9EntryResult::Written)
			{
				++Extracted;
				WrittenFiles.Add(Plan.Destination);
			}
			else
			{
				++Skipped;
				UE_LOG(LogTemp, Verbose, TEXT("Z9PakImport: Skipped '%s' (already exists or locked)"), *Plan.RelativeName);
			}
			if (OutExtractedFiles)
			{
				OutExtractedFiles->Add(Plan.Destination);
			}
			break;
		}
	}
	UE_LOG(LogTemp, Display, TEXT("Z9PakImport: Extracted %d new files, %d already existed"), Extracted, Skipped);

	ReloadReplacedPackages(WrittenFiles);

	IAssetRegistry& AssetRegistry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	AssetRegistry.WaitForCompletion();
	AssetRegistry.ScanPathsSynchronous({TEXT("/Game")}, true, false);

	if (OutExtractedFiles && OutExtractedFiles->Num() > 0)
	{
		if (!ProductId.IsEmpty())
		{
			Z9AssetStamping::StampImportedAssets(*OutExtractedFiles, ProductId);
		}
		const int32 Remapped = FZ9MaterialRemapper::RemapImportedMaterials(*OutExtractedFiles);
		if (Remapped > 0)
		{
			UE_LOG(LogTemp, Display, TEXT("Z9PakImport: Remapped %d materials to Substrate variants"), Remapped);
		}
	}

	if (Extracted + Skipped == 0)
	{
		return Fail(TEXT("No files were processed from the package"));
	}
	return true;
}
