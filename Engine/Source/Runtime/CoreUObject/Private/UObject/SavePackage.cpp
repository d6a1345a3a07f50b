// UPackage::Save and UPackage::SavePackage: write a package's objects, references and metadata to a package file.
#include "UObject/SavePackage.h"

#include "AssetRegistry/AssetData.h"
#include "HAL/FileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDevice.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "PackageFilePrivate.h"
#include "UObject/MetaData.h"
#include "UObject/ObjectSaveContext.h"
#include "UObject/Package.h"
#include "UObject/PackageFile.h"
#include "UObject/UObjectHash.h"
#include "UObject/UnrealType.h"
#include "UObject/Class.h"

DEFINE_LOG_CATEGORY_STATIC(LogSavePackage, Log, All);

UPackage::FOnPackageSavedWithContext UPackage::PackageSavedWithContextEvent;

namespace
{
	/** Longest file name a save accepts while bWarnOfLongFilename is set. */
	constexpr int32 MaxFilenameLength = 1024;

	/** Collects the objects that property values refer to. */
	class FReferenceGatherer final : public FReferenceCollector
	{
	public:
		TArray<UObject*> References;

		virtual void HandleObjectReference(UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) override
		{
			if (InObject)
			{
				References.AddUnique(InObject);
			}
		}
	};

	int32 GetDepthInPackage(const UObject* Object, const UPackage* Package)
	{
		int32 Depth = 0;
		for (const UObject* Outer = Object->GetOuter(); Outer && Outer != Package; Outer = Outer->GetOuter())
		{
			++Depth;
		}
		return Depth;
	}

	bool IsSavedProperty(const FProperty* Property);

	/** Objects that the saved properties of Object refer to. */
	TArray<UObject*> GatherPropertyReferences(UObject* Object)
	{
		FReferenceGatherer Gatherer;
		for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
		{
			FProperty* Property = *It;
			if (!IsSavedProperty(Property))
			{
				continue;
			}
			for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
			{
				Property->AddReferencedObjects(Property->ContainerPtrToValuePtr<void>(Object, Index), Gatherer, Object);
			}
		}
		return Gatherer.References;
	}

	/**
	 * The objects to save, outers first, in a stable order: every top-level object of the package, and the inner
	 * objects that saved objects refer to (as the engine harvests exports). An inner object that nothing refers
	 * to any more, such as asset user data removed from its mesh, is not saved.
	 */
	TArray<UObject*> GatherExports(UPackage* Package)
	{
		TArray<UObject*> Candidates;
		GetObjectsWithPackage(Package, Candidates, true);
		TArray<UObject*> Exports;
		TSet<UObject*> InnerCandidates;
		for (UObject* Object : Candidates)
		{
			if (Object == Package || !IsValid(Object) || Object->HasAnyFlags(RF_Transient | RF_ClassDefaultObject) || Object->IsA(UMetaData::StaticClass()))
			{
				continue;
			}
			if (Object->GetOuter() == Package)
			{
				Exports.Add(Object);
			}
			else
			{
				InnerCandidates.Add(Object);
			}
		}
		for (int32 Next = 0; Next < Exports.Num(); ++Next)
		{
			for (UObject* Referenced : GatherPropertyReferences(Exports[Next]))
			{
				if (InnerCandidates.Remove(Referenced) > 0)
				{
					Exports.Add(Referenced);
				}
			}
		}
		// An object is saved only when its outers are.
		Exports.RemoveAll([&Exports, Package](UObject* Object)
		{
			for (UObject* Outer = Object->GetOuter(); Outer && Outer != Package; Outer = Outer->GetOuter())
			{
				if (!Exports.Contains(Outer))
				{
					return true;
				}
			}
			return false;
		});
		Exports.StableSort([Package](const UObject& A, const UObject& B)
		{
			const int32 DepthA = GetDepthInPackage(&A, Package);
			const int32 DepthB = GetDepthInPackage(&B, Package);
			if (DepthA != DepthB)
			{
				return DepthA < DepthB;
			}
			return UE::CoreUObject::Private::GetPathInPackage(&A, Package) < UE::CoreUObject::Private::GetPathInPackage(&B, Package);
		});
		return Exports;
	}

	bool IsSavedProperty(const FProperty* Property)
	{
		return !Property->HasAnyPropertyFlags(CPF_Transient | CPF_Deprecated | CPF_SkipSerialization)
			&& !CastField<FDelegateProperty>(Property) && !CastField<FMulticastDelegateProperty>(Property);
	}

	/** Writes one object's properties (those that differ from its class defaults) and gathers what they refer to. */
	void ExportObject(UObject* Object, const UPackage* Package, FPackageFileObject& OutObject, FReferenceGatherer& Gatherer)
	{
		using namespace UE::CoreUObject::Private;
		OutObject.Name = Object->GetName();
		OutObject.ClassPath = Object->GetClass()->GetPathName();
		OutObject.OuterPath = GetPathInPackage(Object->GetOuter(), Package);
		OutObject.Flags = ObjectFlagsToText(Object->GetFlags());

		const UObject* Archetype = Object->GetArchetype();
		if (Archetype && Archetype->GetClass() != Object->GetClass())
		{
			Archetype = nullptr;
		}
		for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
		{
			FProperty* Property = *It;
			if (!IsSavedProperty(Property))
			{
				continue;
			}
			for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
			{
				void* Value = Property->ContainerPtrToValuePtr<void>(Object, Index);
				if (Archetype && Property->Identical(Value, Property->ContainerPtrToValuePtr<void>(Archetype, Index), PPF_None))
				{
					continue;
				}
				FString Text;
				Property->ExportTextItem_Direct(Text, Value, nullptr, Object, PPF_None);
				const FString Name = Property->ArrayDim > 1 ? FString::Printf(TEXT("%s[%d]"), *Property->GetName(), Index) : Property->GetName();
				OutObject.Properties.Add({Name, Text});
				Property->AddReferencedObjects(Value, Gatherer, Object);
			}
		}
	}
}

namespace UE::CoreUObject::Private
{
	FString GetPathInPackage(const UObject* Object, const UPackage* Package)
	{
		TArray<FString> Names;
		for (const UObject* Current = Object; Current && Current != Package; Current = Current->GetOuter())
		{
			Names.Insert(Current->GetName(), 0);
		}
		FString Path;
		for (int32 Index = 0; Index < Names.Num(); ++Index)
		{
			if (Index > 0)
			{
				Path += Index == 1 ? TEXT(":") : TEXT(".");
			}
			Path += Names[Index];
		}
		return Path;
	}

	FString ObjectFlagsToText(EObjectFlags Flags)
	{
		TArray<FString> Names;
		if (Flags & RF_Public) Names.Add(TEXT("Public"));
		if (Flags & RF_Standalone) Names.Add(TEXT("Standalone"));
		if (Flags & RF_Transactional) Names.Add(TEXT("Transactional"));
		return FString::Join(Names, TEXT("|"));
	}

	EObjectFlags TextToObjectFlags(const FString& Text)
	{
		EObjectFlags Flags = RF_NoFlags;
		TArray<FString> Names;
		Text.ParseIntoArray(Names, TEXT("|"), true);
		for (const FString& Name : Names)
		{
			if (Name.Equals(TEXT("Public"), ESearchCase::CaseSensitive)) Flags |= RF_Public;
			else if (Name.Equals(TEXT("Standalone"), ESearchCase::CaseSensitive)) Flags |= RF_Standalone;
			else if (Name.Equals(TEXT("Transactional"), ESearchCase::CaseSensitive)) Flags |= RF_Transactional;
		}
		return Flags;
	}
}

FSavePackageResultStruct UPackage::Save(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs)
{
	using namespace UE::CoreUObject::Private;
	const bool bNoError = (SaveArgs.SaveFlags & SAVE_NoError) != 0;
	auto Fail = [&SaveArgs, bNoError](const FString& Message)
	{
		if (bNoError)
		{
			UE_LOG(LogSavePackage, Warning, TEXT("%s"), *Message);
		}
		else
		{
			UE_LOG(LogSavePackage, Error, TEXT("%s"), *Message);
		}
		// GError ends the process; the log already has the message.
		if (SaveArgs.Error && SaveArgs.Error != static_cast<FOutputDevice*>(GError))
		{
			SaveArgs.Error->Log(bNoError ? ELogVerbosity::Warning : ELogVerbosity::Error, Message);
		}
		return FSavePackageResultStruct(ESavePackageResult::Error);
	};

	if (!InOuter)
	{
		return Fail(TEXT("Save: no package to save"));
	}
	const FString PackageName = InOuter->GetName();
	if (!Filename || !*Filename)
	{
		return Fail(FString::Printf(TEXT("Can't save %s: no file name"), *PackageName));
	}
	if (InAsset && InAsset->GetOutermost() != InOuter)
	{
		return Fail(FString::Printf(TEXT("Can't save %s: the asset %s is not in the package"), *PackageName, *InAsset->GetPathName()));
	}
	if (InOuter->HasAnyFlags(RF_Transient) || InOuter == GetTransientPackage())
	{
		return Fail(FString::Printf(TEXT("Can't save %s: the package is transient"), *PackageName));
	}
	const FString FullFilename = FPaths::ConvertRelativePathToFull(Filename);
	if (SaveArgs.bWarnOfLongFilename && FullFilename.Len() > MaxFilenameLength)
	{
		return Fail(FString::Printf(TEXT("Can't save %s: the file name is %d characters long; the most is %d (%s)"), *PackageName, FullFilename.Len(),
			MaxFilenameLength, *FullFilename));
	}
	if (IFileManager::Get().DirectoryExists(*FullFilename))
	{
		return Fail(FString::Printf(TEXT("Can't save %s: '%s' is a folder"), *PackageName, *FullFilename));
	}

	FPackageFileContents Contents;
	Contents.Version = FPackageFile::CurrentVersion;
	if (FPackageName::IsValidLongPackageName(PackageName, true))
	{
		Contents.PackageName = PackageName;
	}
	const TArray<UObject*> Exports = GatherExports(InOuter);
	FReferenceGatherer Gatherer;
	for (UObject* Object : Exports)
	{
		if (!FPackageFile::IsValidObjectName(Object->GetName()))
		{
			return Fail(FString::Printf(TEXT("Can't save %s: '%s' is not a name a package can store"), *PackageName, *Object->GetName()));
		}
		ExportObject(Object, InOuter, Contents.Objects.AddDefaulted_GetRef(), Gatherer);
	}

	// References to objects of other packages become imports; those objects must be public and in a saved package.
	for (UObject* Referenced : Gatherer.References)
	{
		UPackage* ReferencedPackage = Referenced->GetOutermost();
		if (ReferencedPackage == InOuter || Referenced->IsA(UClass::StaticClass()) || Referenced->IsA(UScriptStruct::StaticClass())
			|| Referenced->IsA(UEnum::StaticClass()) || Referenced == ReferencedPackage)
		{
			continue;
		}
		if (ReferencedPackage->HasAnyPackageFlags(PKG_CompiledIn) || ReferencedPackage->GetName().StartsWith(TEXT("/Script/")))
		{
			continue;
		}
		if (ReferencedPackage == GetTransientPackage() || !Referenced->HasAnyFlags(RF_Public))
		{
			return Fail(FString::Printf(TEXT("Can't save %s: graph is linked to private object(s) in an external package. External object: %s"),
				*PackageName, *Referenced->GetPathName()));
		}
		Contents.Imports.AddUnique(Referenced->GetPathName());
	}

	// Asset registry tags of the top-level objects.
	for (UObject* Object : Exports)
	{
		if (Object->GetOuter() == InOuter)
		{
			FAssetData(Object).TagsAndValues.ForEach([&Contents, Object](const TPair<FName, FAssetTagValueRef>& Tag)
			{
				Contents.Tags.Add({Object->GetName(), Tag.Key.ToString(), Tag.Value.GetValue()});
			});
		}
	}

	if (UMetaData* MetaData = FindPackageMetaData(InOuter))
	{
		for (const TPair<FName, FString>& Entry : MetaData->RootMetaDataMap)
		{
			Contents.MetaData.Add({FString(), Entry.Key.ToString(), Entry.Value});
		}
		for (UObject* Object : Exports)
		{
			if (const TMap<FName, FString>* Values = MetaData->ObjectMetaDataMap.Find(FWeakObjectPtr(Object)))
			{
				const FString ObjectPath = GetPathInPackage(Object, InOuter);
				for (const TPair<FName, FString>& Entry : *Values)
				{
					Contents.MetaData.Add({ObjectPath, Entry.Key.ToString(), Entry.Value});
				}
			}
		}
	}

	TArray<uint8> Bytes;
	FPackageFile::Write(Contents, Bytes);

	// Write beside the destination, then replace it in one rename.
	const FString Directory = FPaths::GetPath(FullFilename);
	if (!IFileManager::Get().MakeDirectory(*Directory, true) && !IFileManager::Get().DirectoryExists(*Directory))
	{
		return Fail(FString::Printf(TEXT("Can't save %s: cannot create the folder '%s'"), *PackageName, *Directory));
	}
	const FString TempFilename = FPaths::CreateTempFilename(*Directory, *(FPaths::GetBaseFilename(FullFilename) + TEXT("-")), TEXT(".tmp"));
	if (!FFileHelper::SaveArrayToFile(Bytes, *TempFilename))
	{
		IFileManager::Get().Delete(*TempFilename, false, true, true);
		return Fail(FString::Printf(TEXT("Can't save %s: cannot write '%s'"), *PackageName, *TempFilename));
	}
	if (!IFileManager::Get().Move(*FullFilename, *TempFilename, true, true, false, true))
	{
		IFileManager::Get().Delete(*TempFilename, false, true, true);
		return Fail(FString::Printf(TEXT("Can't save %s: cannot replace '%s'"), *PackageName, *FullFilename));
	}
	if (SaveArgs.FinalTimeStamp != FDateTime::MinValue())
	{
		IFileManager::Get().SetTimeStamp(*FullFilename, SaveArgs.FinalTimeStamp);
	}

	if ((SaveArgs.SaveFlags & SAVE_KeepDirty) == 0)
	{
		InOuter->SetDirtyFlag(false);
	}
	InOuter->SetLoadedPath(FPackagePath::FromLocalPath(FullFilename));
	UE_LOG(LogSavePackage, Verbose, TEXT("Saved %s to %s (%d bytes)"), *PackageName, *FullFilename, Bytes.Num());

	FObjectSaveContextData ContextData(InOuter, SaveArgs.TargetPlatform, *FullFilename, SaveArgs.SaveFlags);
	ContextData.bSaveSucceeded = true;
	PackageSavedWithContextEvent.Broadcast(FullFilename, InOuter, FObjectPostSaveContext(ContextData));
	return FSavePackageResultStruct(ESavePackageResult::Success, Bytes.Num());
}

bool UPackage::SavePackage(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs)
{
	return Save(InOuter, InAsset, Filename, SaveArgs).IsSuccessful();
}

bool UPackage::SavePackage(UPackage* InOuter, UObject* Base, EObjectFlags TopLevelFlags, const TCHAR* Filename, FOutputDevice* Error,
	FLinkerNull* Conform, bool bForceByteSwapping, bool bWarnOfLongFilename, uint32 SaveFlags, const ITargetPlatform* TargetPlatform,
	const FDateTime& FinalTimeStamp, bool bSlowTask)
{
	FSavePackageArgs SaveArgs;
	SaveArgs.TargetPlatform = TargetPlatform;
	SaveArgs.TopLevelFlags = TopLevelFlags;
	SaveArgs.SaveFlags = SaveFlags;
	SaveArgs.bForceByteSwapping = bForceByteSwapping;
	SaveArgs.bWarnOfLongFilename = bWarnOfLongFilename;
	SaveArgs.bSlowTask = bSlowTask;
	SaveArgs.FinalTimeStamp = FinalTimeStamp;
	SaveArgs.Error = Error;
	return Save(InOuter, Base, Filename, SaveArgs).IsSuccessful();
}
