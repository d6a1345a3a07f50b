#include "Z9PakImport.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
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

	int32 Extracted = 0;
	int32 Skipped = 0;
	// Folders written into by this extraction; temporary files that an earlier, interrupted one left there go first.
	TSet<FString> CleanedFolders;
	TArray<FString> WrittenFiles;
	const int32 NumEntries = Reader.GetNumEntries();
	for (int32 Index = 0; Index < NumEntries; ++Index)
	{
		FZ9ZipEntryInfo Info;
		if (!Reader.GetEntryInfo(Index, Info))
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9PakImport: Failed to read zip entry %d"), Index);
			continue;
		}
		const FString Name = Info.Name.Replace(TEXT("\\"), TEXT("/"), ESearchCase::CaseSensitive);
		if (Name.EndsWith(TEXT("/")) || Name.Equals(TEXT("manifest.json"), ESearchCase::IgnoreCase))
		{
			// Folder entries and the root manifest are passed over uncounted.
			continue;
		}
		const FString RelativeName = Z9PakPaths::ToRelativeName(Name);
		FString Destination;
		if (!Z9PakPaths::ResolveDestination(ContentDir, RelativeName, Destination))
		{
			++Skipped;
			continue;
		}
		const FString Folder = FPaths::GetPath(Destination);
		IFileManager::Get().MakeDirectory(*Folder, true);
		if (!CleanedFolders.Contains(Folder))
		{
			CleanedFolders.Add(Folder);
			FZ9ZipReader::RemoveStaleTemporaryFiles(Folder);
		}
		if (Reader.ExtractToFile(Index, Destination))
		{
			++Extracted;
			WrittenFiles.Add(Destination);
		}
		else
		{
			++Skipped;
			UE_LOG(LogTemp, Verbose, TEXT("Z9PakImport: Skipped '%s' (already exists or locked)"), *RelativeName);
		}
		if (OutExtractedFiles)
		{
			OutExtractedFiles->Add(Destination);
		}
	}
	Reader.Close();
	Payload.Empty();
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
