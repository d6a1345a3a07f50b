#include "Z9PakImport.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Z9AssetStamping.h"
#include "Z9MaterialRemapper.h"
#include "Z9PackageFormat.h"
#include "Z9ZipReader.h"

namespace
{
	/**
	 * Resolves an entry's relative name against the Content folder. Refuses names that are absolute, carry a
	 * drive letter, or climb out of Content once "." and ".." are resolved.
	 */
	bool ResolveDestination(const FString& ContentDir, const FString& RelativeName, FString& OutDestination)
	{
		if (RelativeName.IsEmpty() || RelativeName.StartsWith(TEXT("/")) || RelativeName.Contains(TEXT(":")))
		{
			return false;
		}
		TArray<FString> Parts;
		RelativeName.ParseIntoArray(Parts, TEXT("/"), true);
		TArray<FString> Resolved;
		for (const FString& Part : Parts)
		{
			if (Part.Equals(TEXT(".")))
			{
				continue;
			}
			if (Part.Equals(TEXT("..")))
			{
				if (Resolved.IsEmpty())
				{
					return false;
				}
				Resolved.Pop();
				continue;
			}
			Resolved.Add(Part);
		}
		if (Resolved.IsEmpty())
		{
			return false;
		}
		OutDestination = ContentDir;
		for (const FString& Part : Resolved)
		{
			OutDestination /= Part;
		}
		return true;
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
		if (Name.EndsWith(TEXT("/")))
		{
			continue;
		}
		if (Name.Equals(TEXT("manifest.json"), ESearchCase::IgnoreCase))
		{
			continue;
		}
		FString RelativeName = Name;
		RelativeName.RemoveFromStart(TEXT("Game/"), ESearchCase::IgnoreCase);

		FString Destination;
		if (!ResolveDestination(ContentDir, RelativeName, Destination))
		{
			++Skipped;
			continue;
		}
		IFileManager::Get().MakeDirectory(*FPaths::GetPath(Destination), true);
		if (Reader.ExtractToFile(Index, Destination))
		{
			++Extracted;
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
