// Package builder: stand-in assets through the engine's own saving, packed by the package writer.
#include "Z9PackageBuilder.h"

#include "Dom/JsonObject.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "HAL/FileManager.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "Z9ChildProcess.h"
#include "Z9ProductData.h"
#include "Templates/Casts.h"

#include <cstdlib>
#include <string>

namespace
{
	bool Fail(FString* OutError, const FString& Message)
	{
		if (OutError)
		{
			*OutError = Message;
		}
		return false;
	}

	UMaterialInterface* FindMaterial(const FString& ObjectPath)
	{
		return Cast<UMaterialInterface>(StaticLoadObject(UMaterialInterface::StaticClass(), nullptr, *ObjectPath, nullptr, LOAD_NoWarn));
	}

	UObject* CreateAsset(const FJsonObject& Description, FString* OutError)
	{
		const FString Type = Description.GetStringField(TEXT("type"));
		const FString Path = Description.GetStringField(TEXT("path"));
		if (!FPackageName::IsValidLongPackageName(Path))
		{
			Fail(OutError, FString::Printf(TEXT("'%s' is not a long package name"), *Path));
			return nullptr;
		}
		UPackage* Package = CreatePackage(*Path);
		const FName AssetName(*FPackageName::GetShortName(Path));
		const EObjectFlags Flags = RF_Public | RF_Standalone;
		if (Type == TEXT("Material"))
		{
			return NewObject<UMaterial>(Package, AssetName, Flags);
		}
		if (Type == TEXT("Texture2D"))
		{
			return NewObject<UTexture2D>(Package, AssetName, Flags);
		}
		if (Type == TEXT("MaterialInstanceConstant"))
		{
			UMaterialInstanceConstant* Instance = NewObject<UMaterialInstanceConstant>(Package, AssetName, Flags);
			FString ParentPath;
			if (Description.TryGetStringField(TEXT("parent"), ParentPath))
			{
				UMaterialInterface* Parent = FindMaterial(ParentPath);
				if (!Parent)
				{
					Fail(OutError, FString::Printf(TEXT("parent '%s' of '%s' is not a material"), *ParentPath, *Path));
					return nullptr;
				}
				Instance->SetParentEditorOnly(Parent);
			}
			return Instance;
		}
		if (Type == TEXT("StaticMesh"))
		{
			UStaticMesh* Mesh = NewObject<UStaticMesh>(Package, AssetName, Flags);
			const TArray<TSharedPtr<FJsonValue>>* Materials = nullptr;
			if (Description.TryGetArrayField(TEXT("materials"), Materials))
			{
				for (const TSharedPtr<FJsonValue>& Value : *Materials)
				{
					UMaterialInterface* Material = FindMaterial(Value->AsString());
					if (!Material)
					{
						Fail(OutError, FString::Printf(TEXT("material '%s' of '%s' is not a material"), *Value->AsString(), *Path));
						return nullptr;
					}
					Mesh->AddMaterial(Material);
				}
			}
			const TArray<TSharedPtr<FJsonValue>>* Bounds = nullptr;
			if (Description.TryGetArrayField(TEXT("bounds"), Bounds) && Bounds->Num() == 6)
			{
				const FBox Box(FVector((*Bounds)[0]->AsNumber(), (*Bounds)[1]->AsNumber(), (*Bounds)[2]->AsNumber()),
					FVector((*Bounds)[3]->AsNumber(), (*Bounds)[4]->AsNumber(), (*Bounds)[5]->AsNumber()));
				Mesh->SetExtendedBounds(FBoxSphereBounds(Box));
			}
			FString ProductId;
			if (Description.TryGetStringField(TEXT("productId"), ProductId))
			{
				UZ9ProductData* Stamp = NewObject<UZ9ProductData>(Mesh);
				Stamp->ProductID = ProductId;
				Mesh->AddAssetUserData(Stamp);
			}
			return Mesh;
		}
		Fail(OutError, FString::Printf(TEXT("unknown asset type '%s'"), *Type));
		return nullptr;
	}
}

bool Z9PackageBuilder::BuildEntries(const FString& DescriptionJson, TArray<FZ9PackageEntry>& OutEntries, FString* OutError)
{
	TSharedPtr<FJsonObject> Description;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(DescriptionJson), Description) || !Description.IsValid())
	{
		return Fail(OutError, TEXT("the description is not a JSON object"));
	}
	bool bGamePrefix = true;
	Description->TryGetBoolField(TEXT("gamePrefix"), bGamePrefix);

	std::string StagingTemplate = "/tmp/z9builder-XXXXXX";
	if (!mkdtemp(StagingTemplate.data()))
	{
		return Fail(OutError, TEXT("cannot create a staging folder"));
	}
	const FString Staging(StagingTemplate.c_str());
	bool bOk = true;
	const TArray<TSharedPtr<FJsonValue>>* Assets = nullptr;
	if (Description->TryGetArrayField(TEXT("assets"), Assets))
	{
		for (const TSharedPtr<FJsonValue>& Value : *Assets)
		{
			const TSharedPtr<FJsonObject>* AssetDescription = nullptr;
			if (!Value->TryGetObject(AssetDescription))
			{
				bOk = Fail(OutError, TEXT("an asset description is not an object"));
				break;
			}
			UObject* Asset = CreateAsset(**AssetDescription, OutError);
			if (!Asset)
			{
				bOk = false;
				break;
			}
			FString Relative = Asset->GetPackage()->GetName();
			Relative.RemoveFromStart(TEXT("/Game/"));
			const FString File = Staging / Relative + FPackageName::GetAssetPackageExtension();
			FSavePackageArgs SaveArgs;
			SaveArgs.TopLevelFlags = RF_Public | RF_Standalone;
			if (!UPackage::SavePackage(Asset->GetPackage(), Asset, *File, SaveArgs))
			{
				bOk = Fail(OutError, FString::Printf(TEXT("cannot save '%s'"), *Asset->GetPathName()));
				break;
			}
			TArray<uint8> Bytes;
			FFileHelper::LoadFileToArray(Bytes, *File);
			OutEntries.Add(FZ9PackageEntry::File((bGamePrefix ? TEXT("Game/") : TEXT("")) + Relative + FPackageName::GetAssetPackageExtension(), MoveTemp(Bytes)));
		}
	}
	IFileManager::Get().DeleteDirectory(*Staging, false, true);
	if (!bOk)
	{
		return false;
	}
	const TArray<TSharedPtr<FJsonValue>>* Files = nullptr;
	if (Description->TryGetArrayField(TEXT("files"), Files))
	{
		for (const TSharedPtr<FJsonValue>& Value : *Files)
		{
			const TSharedPtr<FJsonObject>* File = nullptr;
			if (!Value->TryGetObject(File))
			{
				return Fail(OutError, TEXT("a file description is not an object"));
			}
			const FString Name = (*File)->GetStringField(TEXT("name"));
			if (Name.EndsWith(TEXT("/")))
			{
				OutEntries.Add(FZ9PackageEntry::Directory(Name));
			}
			else
			{
				OutEntries.Add(FZ9PackageEntry::File(Name, (*File)->GetStringField(TEXT("text"))));
			}
		}
	}
	return true;
}

bool Z9PackageBuilder::BuildPackage(const FString& DescriptionJson, const FString& OutputPath, bool bScrambled, FString* OutError)
{
	TArray<FZ9PackageEntry> Entries;
	return BuildEntries(DescriptionJson, Entries, OutError) && Z9PackageWriter::WritePackageFile(OutputPath, Entries, bScrambled, OutError);
}

bool Z9PackageBuilder::BuildPackageInChildProcess(const FString& DescriptionJson, const FString& OutputPath, bool bScrambled, FString* OutError)
{
	const FString DescriptionPath = OutputPath + TEXT(".json");
	if (!FFileHelper::SaveStringToFile(DescriptionJson, *DescriptionPath))
	{
		return Fail(OutError, TEXT("cannot write the description"));
	}
	TArray<FString> Arguments{DescriptionPath, OutputPath};
	if (!bScrambled)
	{
		Arguments.Add(TEXT("--plain"));
	}
	FString Output;
	const int Code = FZ9ChildProcess::Run(FString(Z9_BINARIES_DIR) / TEXT("Z9PackageBuilder"), Arguments, Output);
	IFileManager::Get().Delete(*DescriptionPath);
	return Code == 0 ? true : Fail(OutError, FString::Printf(TEXT("Z9PackageBuilder exited with %d: %s"), Code, *Output));
}
