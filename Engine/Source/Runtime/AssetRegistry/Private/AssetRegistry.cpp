// The asset registry: scans of package files under the mount points, in-memory assets and queries.
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"

#include "HAL/CriticalSection.h"
#include "HAL/FileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Misc/ScopeLock.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ObjectSaveContext.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/PackageFile.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtrTemplates.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetRegistry, Log, All);

namespace
{
	/** "/Game/Props/" -> "/Game/Props"; a root keeps its name without the slash. */
	FString NormalizePackagePath(const FString& InPath)
	{
		FString Path = InPath;
		FPaths::NormalizeFilename(Path);
		while (Path.Len() > 1 && Path.EndsWith(TEXT("/")))
		{
			Path.LeftChopInline(1);
		}
		return Path;
	}

	bool IsPathUnder(const FString& Path, const FString& Base)
	{
		return Path.Equals(Base, ESearchCase::IgnoreCase) || Path.StartsWith(Base + TEXT("/"), ESearchCase::IgnoreCase);
	}

	/** The assets a package file holds: its top-level objects, with their tags. */
	bool ReadPackageAssets(const FString& Filename, const FString& PackageName, TArray<FAssetData>& OutAssets)
	{
		FPackageFileContents Contents;
		FString Error;
		if (!FPackageFile::ReadFromFile(Filename, Contents, Error, true))
		{
			UE_LOG(LogAssetRegistry, Warning, TEXT("Skipped a package file that could not be read: %s"), *Error);
			return false;
		}
		const FName PackageFName(*PackageName);
		const FName PackagePath(*FPackageName::GetLongPackagePath(PackageName));
		for (const FPackageFileObject& Object : Contents.Objects)
		{
			if (!Object.IsTopLevel())
			{
				continue;
			}
			FAssetDataTagMap Tags;
			for (const FPackageFileTag& Tag : Contents.Tags)
			{
				if (Tag.ObjectName.Equals(Object.Name, ESearchCase::IgnoreCase))
				{
					Tags.Add(FName(*Tag.Key), Tag.Value);
				}
			}
			OutAssets.Emplace(PackageFName, PackagePath, FName(*Object.Name), FTopLevelAssetPath(Object.ClassPath), MoveTemp(Tags));
		}
		return true;
	}

	class FAssetRegistryImpl final : public IAssetRegistry
	{
	public:
		FAssetRegistryImpl()
		{
			PackageSavedHandle = UPackage::PackageSavedWithContextEvent.AddRaw(this, &FAssetRegistryImpl::OnPackageSaved);
		}

		virtual ~FAssetRegistryImpl() override
		{
			UPackage::PackageSavedWithContextEvent.Remove(PackageSavedHandle);
		}

		virtual bool HasAssets(const FName PackagePath, const bool bRecursive) const override
		{
			TArray<FAssetData> Found;
			GetAssetsByPath(PackagePath, Found, bRecursive, false);
			return Found.Num() > 0;
		}

		virtual bool GetAssetsByPackageName(FName PackageName, TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets,
			bool bSkipARFilteredAssets) const override
		{
			FARFilter Filter;
			Filter.PackageNames.Add(PackageName);
			Filter.bIncludeOnlyOnDiskAssets = bIncludeOnlyOnDiskAssets;
			return GetAssets(Filter, OutAssetData, bSkipARFilteredAssets);
		}

		virtual bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive, bool bIncludeOnlyOnDiskAssets) const override
		{
			return GetAssetsByPaths({PackagePath}, OutAssetData, bRecursive, bIncludeOnlyOnDiskAssets);
		}

		virtual bool GetAssetsByPaths(TArray<FName> PackagePaths, TArray<FAssetData>& OutAssetData, bool bRecursive, bool bIncludeOnlyOnDiskAssets) const override
		{
			FARFilter Filter;
			Filter.PackagePaths = PackagePaths;
			Filter.bRecursivePaths = bRecursive;
			Filter.bIncludeOnlyOnDiskAssets = bIncludeOnlyOnDiskAssets;
			return GetAssets(Filter, OutAssetData, true);
		}

		virtual bool GetAssetsByClass(FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses) const override
		{
			FARFilter Filter;
			Filter.ClassPaths.Add(ClassPathName);
			Filter.bRecursiveClasses = bSearchSubClasses;
			return GetAssets(Filter, OutAssetData, true);
		}

		virtual bool GetAssets(const FARFilter& Filter, TArray<FAssetData>& OutAssetData, bool bSkipARFilteredAssets) const override
		{
			return EnumerateAssets(Filter, [&OutAssetData](const FAssetData& Data)
			{
				OutAssetData.Add(Data);
				return true;
			}, bSkipARFilteredAssets);
		}

		virtual bool EnumerateAssets(const FARFilter& Filter, TFunctionRef<bool(const FAssetData&)> Callback, bool bSkipARFilteredAssets) const override
		{
			for (const FAssetData& Data : CollectAssets(Filter.bIncludeOnlyOnDiskAssets))
			{
				if (UE::AssetRegistry::MatchesFilter(Data, Filter) && !Callback(Data))
				{
					break;
				}
			}
			return true;
		}

		virtual FAssetData GetAssetByObjectPath(const FSoftObjectPath& ObjectPath, bool bIncludeOnlyOnDiskAssets, bool bSkipARFilteredAssets) const override
		{
			FARFilter Filter;
			Filter.SoftObjectPaths.Add(ObjectPath);
			Filter.bIncludeOnlyOnDiskAssets = bIncludeOnlyOnDiskAssets;
			TArray<FAssetData> Found;
			GetAssets(Filter, Found, true);
			return Found.Num() > 0 ? Found[0] : FAssetData();
		}

		virtual bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets) const override
		{
			OutAssetData.Append(CollectAssets(bIncludeOnlyOnDiskAssets));
			return true;
		}

		virtual void GetSubPaths(const FString& InBasePath, TArray<FString>& OutPathList, bool bInRecurse) const override
		{
			const FString Base = NormalizePackagePath(InBasePath);
			TSet<FString> Seen;
			for (const FAssetData& Data : CollectAssets(false))
			{
				FString Path = Data.PackagePath.ToString();
				if (!Path.StartsWith(Base + TEXT("/"), ESearchCase::IgnoreCase))
				{
					continue;
				}
				// Every folder between the base and the package counts; without recursion only the first level.
				const FString Rest = Path.RightChop(Base.Len() + 1);
				TArray<FString> Parts;
				Rest.ParseIntoArray(Parts, TEXT("/"), true);
				FString Current = Base;
				for (int32 Index = 0; Index < Parts.Num() && (bInRecurse || Index == 0); ++Index)
				{
					Current += TEXT("/") + Parts[Index];
					if (!Seen.Contains(Current))
					{
						Seen.Add(Current);
						OutPathList.Add(Current);
					}
				}
			}
		}

		virtual void SearchAllAssets(bool bSynchronousSearch) override
		{
			TArray<FString> Roots;
			FPackageName::QueryRootContentPaths(Roots, false, false, true);
			ScanPathsSynchronous(Roots, false, false);
			bool bBroadcast = false;
			{
				FScopeLock Lock(&Mutex);
				bBroadcast = !bSearchAllAssets;
				bSearchAllAssets = true;
			}
			if (bBroadcast)
			{
				FilesLoadedEvent.Broadcast();
			}
		}

		virtual void ScanPathsSynchronous(const TArray<FString>& InPaths, bool bForceRescan, bool bIgnoreDenyListScanFilters) override
		{
			for (const FString& InPath : InPaths)
			{
				FString PackagePath;
				if (!ToPackagePath(InPath, PackagePath))
				{
					UE_LOG(LogAssetRegistry, Warning, TEXT("ScanPathsSynchronous: '%s' is not a mounted path"), *InPath);
					continue;
				}
				if (!bForceRescan && IsPathScanned(PackagePath))
				{
					continue;
				}
				ScanPackagePath(PackagePath);
			}
		}

		virtual void ScanFilesSynchronous(const TArray<FString>& InFilePaths, bool bForceRescan) override
		{
			for (const FString& InFile : InFilePaths)
			{
				FString PackageName;
				if (!FPackageName::TryConvertFilenameToLongPackageName(InFile, PackageName))
				{
					UE_LOG(LogAssetRegistry, Warning, TEXT("ScanFilesSynchronous: '%s' is not under a mounted content folder"), *InFile);
					continue;
				}
				ScanPackageFile(PackageName);
			}
		}

		/** Reads (or forgets, when its file is gone) one package. */
		void ScanPackageFile(const FString& PackageName)
		{
			FString Filename;
			FPackageName::DoesPackageExist(PackageName, &Filename);
			TMap<FName, TArray<FAssetData>> Found;
			TArray<FAssetData> Assets;
			if (!Filename.IsEmpty() && ReadPackageAssets(Filename, PackageName, Assets))
			{
				Found.Add(FName(*PackageName), MoveTemp(Assets));
			}
			ReplacePackages([&PackageName](FName Existing) { return Existing.ToString().Equals(PackageName, ESearchCase::IgnoreCase); }, MoveTemp(Found));
		}

		virtual void WaitForCompletion() override {}
		virtual bool IsLoadingAssets() const override { return false; }
		virtual bool IsSearchAllAssets() const override
		{
			FScopeLock Lock(&Mutex);
			return bSearchAllAssets;
		}

		virtual void AssetCreated(UObject* NewAsset) override
		{
			if (!NewAsset || !::IsValid(NewAsset))
			{
				return;
			}
			const FAssetData Data(NewAsset);
			if (!Data.IsValid())
			{
				return;
			}
			{
				FScopeLock Lock(&Mutex);
				InMemoryAssets.Add(Data.GetObjectPathString(), NewAsset);
			}
			InMemoryAssetCreatedEvent.Broadcast(NewAsset);
			AssetAddedEvent.Broadcast(Data);
		}

		virtual void AssetDeleted(UObject* DeletedAsset) override
		{
			if (!DeletedAsset)
			{
				return;
			}
			const FAssetData Data(DeletedAsset);
			RemoveAsset(Data.GetObjectPathString(), Data);
			InMemoryAssetDeletedEvent.Broadcast(DeletedAsset);
		}

		virtual void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath) override
		{
			if (!RenamedAsset)
			{
				return;
			}
			const FAssetData Data(RenamedAsset);
			{
				FScopeLock Lock(&Mutex);
				InMemoryAssets.Remove(OldObjectPath);
				InMemoryAssets.Add(Data.GetObjectPathString(), const_cast<UObject*>(RenamedAsset));
				RemoveDiskAssetLocked(OldObjectPath);
			}
			AssetRenamedEvent.Broadcast(Data, OldObjectPath);
		}

		virtual void PackageDeleted(UPackage* DeletedPackage) override
		{
			if (!DeletedPackage)
			{
				return;
			}
			const FName PackageName = DeletedPackage->GetFName();
			TArray<FAssetData> Removed;
			{
				FScopeLock Lock(&Mutex);
				if (TArray<FAssetData>* Assets = DiskAssets.Find(PackageName))
				{
					Removed = *Assets;
					DiskAssets.Remove(PackageName);
				}
				for (auto It = InMemoryAssets.CreateIterator(); It; ++It)
				{
					if (FPackageName::ObjectPathToPackageName(It->Key).Equals(PackageName.ToString(), ESearchCase::IgnoreCase))
					{
						It.RemoveCurrent();
					}
				}
			}
			for (const FAssetData& Data : Removed)
			{
				AssetRemovedEvent.Broadcast(Data);
			}
		}

		virtual FAssetAddedEvent& OnAssetAdded() override { return AssetAddedEvent; }
		virtual FAssetRemovedEvent& OnAssetRemoved() override { return AssetRemovedEvent; }
		virtual FAssetRenamedEvent& OnAssetRenamed() override { return AssetRenamedEvent; }
		virtual FAssetUpdatedEvent& OnAssetUpdated() override { return AssetUpdatedEvent; }
		virtual FInMemoryAssetCreatedEvent& OnInMemoryAssetCreated() override { return InMemoryAssetCreatedEvent; }
		virtual FInMemoryAssetDeletedEvent& OnInMemoryAssetDeleted() override { return InMemoryAssetDeletedEvent; }
		virtual FFilesLoadedEvent& OnFilesLoaded() override { return FilesLoadedEvent; }

	private:
		/** A package path ("/Game/Props") from a package path or a folder on disk. */
		static bool ToPackagePath(const FString& InPath, FString& OutPackagePath)
		{
			FString Candidate = NormalizePackagePath(InPath);
			FString Converted;
			if (!FPackageName::TryConvertFilenameToLongPackageName(Candidate + TEXT("/"), Converted))
			{
				return false;
			}
			OutPackagePath = NormalizePackagePath(Converted);
			return true;
		}

		bool IsPathScanned(const FString& PackagePath) const
		{
			FScopeLock Lock(&Mutex);
			for (const FString& Scanned : ScannedPaths)
			{
				if (IsPathUnder(PackagePath, Scanned))
				{
					return true;
				}
			}
			return false;
		}

		void ScanPackagePath(const FString& PackagePath)
		{
			FString Directory;
			if (!FPackageName::TryConvertLongPackageNameToFilename(PackagePath + TEXT("/"), Directory))
			{
				return;
			}
			TArray<FString> Files;
			if (IFileManager::Get().DirectoryExists(*Directory))
			{
				for (const FString* Extension : {&FPackageName::GetAssetPackageExtension(), &FPackageName::GetMapPackageExtension()})
				{
					TArray<FString> Found;
					IFileManager::Get().FindFilesRecursive(Found, *Directory, *(FString(TEXT("*")) + *Extension), true, false);
					Files.Append(Found);
				}
			}
			Files.Sort();

			TMap<FName, TArray<FAssetData>> Found;
			for (const FString& File : Files)
			{
				FString PackageName;
				if (!FPackageName::TryConvertFilenameToLongPackageName(File, PackageName) || !FPackageName::IsValidLongPackageName(PackageName))
				{
					UE_LOG(LogAssetRegistry, Warning, TEXT("Skipped '%s': its name is not a valid package name"), *File);
					continue;
				}
				TArray<FAssetData> Assets;
				if (ReadPackageAssets(File, PackageName, Assets))
				{
					Found.FindOrAdd(FName(*PackageName)).Append(Assets);
				}
			}
			ReplacePackages([&PackagePath](FName PackageName) { return IsPathUnder(FPackageName::GetLongPackagePath(PackageName.ToString()), PackagePath); },
				MoveTemp(Found));

			FScopeLock Lock(&Mutex);
			ScannedPaths.RemoveAll([&PackagePath](const FString& Scanned) { return IsPathUnder(Scanned, PackagePath); });
			ScannedPaths.Add(PackagePath);
		}

		/** Replaces the on-disk entries of the packages InScope selects with Found, and reports what changed. */
		template <typename ScopeFunc>
		void ReplacePackages(ScopeFunc InScope, TMap<FName, TArray<FAssetData>>&& Found)
		{
			TArray<FAssetData> Added;
			TArray<FAssetData> Removed;
			TArray<FAssetData> Updated;
			{
				FScopeLock Lock(&Mutex);
				TArray<FName> Stale;
				for (const TPair<FName, TArray<FAssetData>>& Pair : DiskAssets)
				{
					if (InScope(Pair.Key) && !Found.Contains(Pair.Key))
					{
						Stale.Add(Pair.Key);
					}
				}
				for (const FName& PackageName : Stale)
				{
					Removed.Append(DiskAssets[PackageName]);
					DiskAssets.Remove(PackageName);
				}
				for (TPair<FName, TArray<FAssetData>>& Pair : Found)
				{
					const TArray<FAssetData> Previous = DiskAssets.FindRef(Pair.Key);
					for (const FAssetData& Old : Previous)
					{
						if (!Pair.Value.Contains(Old))
						{
							Removed.Add(Old);
						}
					}
					for (const FAssetData& New : Pair.Value)
					{
						const FAssetData* Old = Previous.FindByKey(New);
						if (!Old)
						{
							Added.Add(New);
						}
						else if (Old->AssetClassPath != New.AssetClassPath || !(Old->TagsAndValues == New.TagsAndValues))
						{
							Updated.Add(New);
						}
					}
					DiskAssets.Add(Pair.Key, Pair.Value);
				}
			}
			for (const FAssetData& Data : Removed)
			{
				AssetRemovedEvent.Broadcast(Data);
			}
			for (const FAssetData& Data : Added)
			{
				AssetAddedEvent.Broadcast(Data);
			}
			for (const FAssetData& Data : Updated)
			{
				AssetUpdatedEvent.Broadcast(Data);
			}
		}

		void RemoveDiskAssetLocked(const FString& ObjectPath)
		{
			const FName PackageName(*FPackageName::ObjectPathToPackageName(ObjectPath));
			if (TArray<FAssetData>* Assets = DiskAssets.Find(PackageName))
			{
				Assets->RemoveAll([&ObjectPath](const FAssetData& Data) { return Data.GetObjectPathString().Equals(ObjectPath, ESearchCase::IgnoreCase); });
				if (Assets->IsEmpty())
				{
					DiskAssets.Remove(PackageName);
				}
			}
		}

		void RemoveAsset(const FString& ObjectPath, const FAssetData& Data)
		{
			{
				FScopeLock Lock(&Mutex);
				InMemoryAssets.Remove(ObjectPath);
				RemoveDiskAssetLocked(ObjectPath);
			}
			AssetRemovedEvent.Broadcast(Data);
		}

		/** On-disk assets, with in-memory assets added (and taking the place of their on-disk entries). */
		TArray<FAssetData> CollectAssets(bool bIncludeOnlyOnDiskAssets) const
		{
			TArray<FAssetData> Result;
			TArray<UObject*> Live;
			{
				FScopeLock Lock(&Mutex);
				for (const TPair<FName, TArray<FAssetData>>& Pair : DiskAssets)
				{
					Result.Append(Pair.Value);
				}
				if (!bIncludeOnlyOnDiskAssets)
				{
					for (const TPair<FString, TWeakObjectPtr<UObject>>& Pair : InMemoryAssets)
					{
						if (UObject* Object = Pair.Value.Get())
						{
							Live.Add(Object);
						}
					}
				}
			}
			for (UObject* Object : Live)
			{
				const FAssetData Data(Object);
				if (!Data.IsValid())
				{
					continue;
				}
				const int32 Existing = Result.Find(Data);
				if (Existing != INDEX_NONE)
				{
					Result[Existing] = Data;
				}
				else
				{
					Result.Add(Data);
				}
			}
			return Result;
		}

		/** A package saved under a mount point replaces its entry; files saved elsewhere are not assets of the project. */
		void OnPackageSaved(const FString& PackageFileName, UPackage* Package, FObjectPostSaveContext SaveContext)
		{
			FString PackageName;
			if (Package && SaveContext.SaveSucceeded() && FPackageName::TryConvertFilenameToLongPackageName(PackageFileName, PackageName))
			{
				ScanPackageFile(PackageName);
			}
		}

		mutable FCriticalSection Mutex;
		TMap<FName, TArray<FAssetData>> DiskAssets;
		TMap<FString, TWeakObjectPtr<UObject>> InMemoryAssets;
		TArray<FString> ScannedPaths;
		bool bSearchAllAssets = false;
		FDelegateHandle PackageSavedHandle;

		FAssetAddedEvent AssetAddedEvent;
		FAssetRemovedEvent AssetRemovedEvent;
		FAssetRenamedEvent AssetRenamedEvent;
		FAssetUpdatedEvent AssetUpdatedEvent;
		FInMemoryAssetCreatedEvent InMemoryAssetCreatedEvent;
		FInMemoryAssetDeletedEvent InMemoryAssetDeletedEvent;
		FFilesLoadedEvent FilesLoadedEvent;
	};

	/** Whether the class of Data is Base or, when allowed, derives from it. */
	bool ClassMatches(const FAssetData& Data, const FTopLevelAssetPath& Base, bool bRecursive)
	{
		if (Data.AssetClassPath == Base)
		{
			return true;
		}
		if (!bRecursive)
		{
			return false;
		}
		const UClass* BaseClass = FindObject<UClass>(nullptr, *Base.ToString());
		const UClass* AssetClass = Data.GetClass();
		return BaseClass && AssetClass && AssetClass->IsChildOf(BaseClass);
	}
}

bool UE::AssetRegistry::MatchesFilter(const FAssetData& Data, const FARFilter& Filter)
{
	if (Filter.PackageNames.Num() > 0 && !Filter.PackageNames.Contains(Data.PackageName))
	{
		return false;
	}
	if (Filter.PackagePaths.Num() > 0)
	{
		const FString Path = Data.PackagePath.ToString();
		const bool bMatches = Filter.PackagePaths.ContainsByPredicate([&Path, &Filter](const FName& Wanted)
		{
			const FString WantedPath = NormalizePackagePath(Wanted.ToString());
			return Filter.bRecursivePaths ? IsPathUnder(Path, WantedPath) : Path.Equals(WantedPath, ESearchCase::IgnoreCase);
		});
		if (!bMatches)
		{
			return false;
		}
	}
	if (Filter.SoftObjectPaths.Num() > 0 || Filter.ObjectPaths.Num() > 0)
	{
		const FSoftObjectPath ObjectPath = Data.GetSoftObjectPath();
		const bool bMatches = Filter.SoftObjectPaths.Contains(ObjectPath)
			|| Filter.ObjectPaths.ContainsByPredicate([&ObjectPath](const FName& Wanted) { return FSoftObjectPath(Wanted.ToString()) == ObjectPath; });
		if (!bMatches)
		{
			return false;
		}
	}
	if (Filter.ClassPaths.Num() > 0)
	{
		const bool bMatches = Filter.ClassPaths.ContainsByPredicate([&Data, &Filter](const FTopLevelAssetPath& Base)
		{
			return ClassMatches(Data, Base, Filter.bRecursiveClasses);
		});
		if (!bMatches)
		{
			return false;
		}
		if (Filter.bRecursiveClasses)
		{
			for (const FTopLevelAssetPath& Excluded : Filter.RecursiveClassPathsExclusionSet)
			{
				if (ClassMatches(Data, Excluded, true))
				{
					return false;
				}
			}
		}
	}
	if ((Data.PackageFlags & Filter.WithPackageFlags) != Filter.WithPackageFlags || (Data.PackageFlags & Filter.WithoutPackageFlags) != 0)
	{
		return false;
	}
	return true;
}

IAssetRegistry* IAssetRegistry::Get()
{
	static FAssetRegistryImpl Registry;
	return &Registry;
}

IAssetRegistry& IAssetRegistry::GetChecked()
{
	return *Get();
}

void FAssetRegistryModule::StartupModule()
{
	IAssetRegistry::Get();
}

void FAssetRegistryModule::ShutdownModule()
{
}

void FAssetRegistryModule::AssetCreated(UObject* NewAsset)
{
	IAssetRegistry::GetChecked().AssetCreated(NewAsset);
}

void FAssetRegistryModule::AssetDeleted(UObject* DeletedAsset)
{
	IAssetRegistry::GetChecked().AssetDeleted(DeletedAsset);
}

void FAssetRegistryModule::AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath)
{
	IAssetRegistry::GetChecked().AssetRenamed(RenamedAsset, OldObjectPath);
}

void FAssetRegistryModule::PackageDeleted(UPackage* DeletedPackage)
{
	IAssetRegistry::GetChecked().PackageDeleted(DeletedPackage);
}

IMPLEMENT_MODULE(FAssetRegistryModule, AssetRegistry)
