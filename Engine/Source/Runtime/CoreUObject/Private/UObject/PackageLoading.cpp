// Loading package files: the LoadPackage and StaticLoadObject hooks that CoreUObject's lookups call.
#include "HAL/CriticalSection.h"
#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Misc/ScopeLock.h"
#include "PackageFilePrivate.h"
#include "UObject/MetaData.h"
#include "UObject/Package.h"
#include "UObject/PackageFile.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObject/Class.h"

DEFINE_LOG_CATEGORY_STATIC(LogLinker, Log, All);

namespace
{
	bool ShouldWarn(uint32 LoadFlags)
	{
		return (LoadFlags & (LOAD_NoWarn | LOAD_Quiet)) == 0;
	}

	/** Packages whose objects are being created; a nested load of one of them returns it as it is. */
	FCriticalSection& GetLoadingLock()
	{
		static FCriticalSection Lock;
		return Lock;
	}

	TArray<FString>& GetPackagesBeingLoaded()
	{
		static TArray<FString> Packages;
		return Packages;
	}

	bool IsBeingLoaded(const FString& PackageName)
	{
		return GetPackagesBeingLoaded().ContainsByPredicate([&PackageName](const FString& Name) { return Name.Equals(PackageName, ESearchCase::IgnoreCase); });
	}

	struct FLoadingScope
	{
		explicit FLoadingScope(const FString& InPackageName) : PackageName(InPackageName) { GetPackagesBeingLoaded().Add(PackageName); }
		~FLoadingScope() { GetPackagesBeingLoaded().RemoveSingle(PackageName); }
		FString PackageName;
	};

	/**
	 * What LoadPackage may be given — a long package name, an object path or a file name — as a long package
	 * name (with the mount root's spelling) and the package's file. False when there is no such file.
	 */
	bool ResolvePackage(const FString& InName, FString& OutPackageName, FString& OutFilename)
	{
		FString Name = InName.TrimStartAndEnd();
		FString PackageName;
		if (Name.StartsWith(TEXT("/")) && FPackageName::IsValidLongPackageName(FPackageName::ObjectPathToPackageName(Name)))
		{
			if (!FPackageName::TryConvertFilenameToLongPackageName(FPackageName::ObjectPathToPackageName(Name), PackageName))
			{
				return false;
			}
		}
		else if (!FPackageName::TryConvertFilenameToLongPackageName(Name, PackageName) || !FPackageName::IsValidLongPackageName(PackageName))
		{
			return false;
		}
		OutPackageName = PackageName;
		return FPackageName::DoesPackageExist(PackageName, &OutFilename);
	}

	/** References into the package under the name it was saved with become references under its current name. */
	FString RelocateReferences(const FString& Value, const FString& SavedName, const FString& PackageName)
	{
		if (SavedName.IsEmpty() || SavedName.Equals(PackageName, ESearchCase::CaseSensitive))
		{
			return Value;
		}
		FString Result = Value.Replace(*(TEXT("'") + SavedName + TEXT(".")), *(TEXT("'") + PackageName + TEXT(".")), ESearchCase::IgnoreCase);
		return Result.Replace(*(TEXT("'") + SavedName + TEXT("'")), *(TEXT("'") + PackageName + TEXT("'")), ESearchCase::IgnoreCase);
	}

	/** "Name" or "Name[Index]". */
	void SplitPropertyName(const FString& Text, FString& OutName, int32& OutIndex)
	{
		OutName = Text;
		OutIndex = 0;
		int32 Bracket = INDEX_NONE;
		if (Text.EndsWith(TEXT("]")) && Text.FindChar(TEXT('['), Bracket))
		{
			const FString IndexText = Text.Mid(Bracket + 1, Text.Len() - Bracket - 2);
			int32 Index = 0;
			if (IndexText.IsNumeric() && LexTryParseString(Index, *IndexText) && Index >= 0)
			{
				OutName = Text.Left(Bracket);
				OutIndex = Index;
			}
		}
	}

	/**
	 * Creates the package's objects from its file. Objects that already exist (same outer, name and class) keep
	 * their state; only the objects created here get the file's property values and metadata.
	 */
	UPackage* LoadPackageFromFile(UPackage* ExistingPackage, const FString& PackageName, const FString& Filename, uint32 LoadFlags)
	{
		using namespace UE::CoreUObject::Private;
		FPackageFileContents Contents;
		FString Error;
		if (!FPackageFile::ReadFromFile(Filename, Contents, Error))
		{
			UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("Failed to load '%s': %s"), *PackageName, *Error);
			return nullptr;
		}

		const bool bNewPackage = ExistingPackage == nullptr;
		UPackage* Package = ExistingPackage ? ExistingPackage : CreatePackage(*PackageName);
		if (!Package)
		{
			UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("Failed to load '%s': the package could not be created"), *PackageName);
			return nullptr;
		}
		FLoadingScope Scope(PackageName);
		Package->SetLoadedPath(FPackagePath::FromLocalPath(Filename));
		if (FPackageName::IsMapPackageExtension(*FPaths::GetExtension(Filename, true)))
		{
			Package->SetPackageFlags(PKG_ContainsMap);
		}

		TMap<FString, UObject*> ObjectsByPath;
		TArray<TPair<UObject*, const FPackageFileObject*>> Created;
		for (const FPackageFileObject& Entry : Contents.Objects)
		{
			UObject* Outer = Entry.OuterPath.IsEmpty() ? Package : ObjectsByPath.FindRef(Entry.OuterPath);
			if (!Outer)
			{
				UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("%s: skipped '%s' because its outer '%s' was not loaded"), *PackageName,
					*Entry.GetRelativePath(), *Entry.OuterPath);
				continue;
			}
			UClass* Class = FindObject<UClass>(nullptr, *Entry.ClassPath);
			if (!Class)
			{
				UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("%s: skipped '%s': its class '%s' is not loaded"), *PackageName,
					*Entry.GetRelativePath(), *Entry.ClassPath);
				continue;
			}
			if (Class->HasAnyClassFlags(CLASS_Abstract))
			{
				UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("%s: skipped '%s': its class '%s' is abstract"), *PackageName,
					*Entry.GetRelativePath(), *Entry.ClassPath);
				continue;
			}
			const FName Name(*Entry.Name);
			if (UObject* Existing = StaticFindObjectFast(nullptr, Outer, Name))
			{
				if (Existing->IsA(Class))
				{
					ObjectsByPath.Add(Entry.GetRelativePath(), Existing);
					// A default subobject that the constructor of an object created here made gets the saved values too.
					const bool bSubobjectOfCreated = Existing->HasAnyFlags(RF_DefaultSubObject)
						&& Created.ContainsByPredicate([Outer](const TPair<UObject*, const FPackageFileObject*>& Pair) { return Pair.Key == Outer; });
					if (bSubobjectOfCreated)
					{
						Existing->SetFlags(TextToObjectFlags(Entry.Flags) | RF_WasLoaded | RF_NeedPostLoad);
						Created.Emplace(Existing, &Entry);
					}
				}
				else
				{
					UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("%s: skipped '%s': an object of class %s has that name"), *PackageName,
						*Entry.GetRelativePath(), *Existing->GetClass()->GetName());
				}
				continue;
			}
			UObject* Object = NewObject<UObject>(Outer, Class, Name, TextToObjectFlags(Entry.Flags) | RF_WasLoaded | RF_NeedPostLoad);
			if (!Object)
			{
				UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("%s: '%s' could not be created"), *PackageName, *Entry.GetRelativePath());
				continue;
			}
			ObjectsByPath.Add(Entry.GetRelativePath(), Object);
			Created.Emplace(Object, &Entry);
		}

		// Objects of other packages that the values refer to.
		for (const FString& Import : Contents.Imports)
		{
			if (!StaticFindObject(UObject::StaticClass(), nullptr, *Import)
				&& !StaticLoadObject(UObject::StaticClass(), nullptr, *Import, nullptr, LoadFlags | LOAD_NoWarn))
			{
				UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("%s: failed to load import '%s'"), *PackageName, *Import);
			}
		}

		for (const TPair<UObject*, const FPackageFileObject*>& Pair : Created)
		{
			UObject* Object = Pair.Key;
			for (const FPackageFileProperty& Entry : Pair.Value->Properties)
			{
				FString PropertyName;
				int32 Index = 0;
				SplitPropertyName(Entry.Name, PropertyName, Index);
				FProperty* Property = Object->GetClass()->FindPropertyByName(FName(*PropertyName));
				if (!Property || Index >= Property->ArrayDim)
				{
					UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("%s: %s has no property '%s'; its value was skipped"), *PackageName,
						*Object->GetName(), *Entry.Name);
					continue;
				}
				const FString Value = RelocateReferences(Entry.Value, Contents.PackageName, Package->GetName());
				if (!Property->ImportText_Direct(*Value, Property->ContainerPtrToValuePtr<void>(Object, Index), Object, PPF_None))
				{
					UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("%s: the value of %s.%s could not be read: %s"), *PackageName,
						*Object->GetName(), *Entry.Name, *Entry.Value);
				}
			}
		}

		if (Contents.MetaData.Num() > 0)
		{
			UMetaData* MetaData = Package->GetMetaData();
			for (const FPackageFileMetaData& Entry : Contents.MetaData)
			{
				if (Entry.ObjectPath.IsEmpty())
				{
					if (bNewPackage)
					{
						MetaData->RootMetaDataMap.Add(FName(*Entry.Key), Entry.Value);
					}
					continue;
				}
				UObject* Object = ObjectsByPath.FindRef(Entry.ObjectPath);
				if (Object && Created.ContainsByPredicate([Object](const TPair<UObject*, const FPackageFileObject*>& Pair) { return Pair.Key == Object; }))
				{
					MetaData->SetValue(Object, FName(*Entry.Key), *Entry.Value);
				}
			}
		}

		for (const TPair<UObject*, const FPackageFileObject*>& Pair : Created)
		{
			Pair.Key->ClearFlags(RF_NeedPostLoad);
			Pair.Key->PostLoad();
			Pair.Key->SetFlags(RF_LoadCompleted);
		}
		if (bNewPackage)
		{
			Package->SetDirtyFlag(false);
		}
		return Package;
	}

	UPackage* LoadPackageHook(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags)
	{
		const FString Requested(InLongPackageName ? InLongPackageName : TEXT(""));
		FString PackageName;
		FString Filename;
		if (!ResolvePackage(Requested, PackageName, Filename))
		{
			UE_CLOG(ShouldWarn(LoadFlags), LogLinker, Warning, TEXT("Failed to load '%s': Can't find file."), *Requested);
			return nullptr;
		}
		FScopeLock Lock(&GetLoadingLock());
		if (UPackage* Existing = FindPackage(nullptr, *PackageName))
		{
			return Existing;
		}
		return LoadPackageFromFile(nullptr, PackageName, Filename, LoadFlags);
	}

	UObject* LoadObjectHook(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags)
	{
		FString Path(Name ? Name : TEXT(""));
		if (InOuter && !Path.StartsWith(TEXT("/")))
		{
			Path = InOuter->GetPathName() + TEXT(".") + Path;
		}
		const FString RequestedPackage = FPackageName::ObjectPathToPackageName(Path);
		FString PackageName;
		FString PackageFile;
		if (!ResolvePackage(RequestedPackage, PackageName, PackageFile))
		{
			UE_CLOG(ShouldWarn(LoadFlags) && FPackageName::IsValidLongPackageName(RequestedPackage), LogLinker, Warning,
				TEXT("Failed to load '%s': Can't find file for package '%s'."), *Path, *RequestedPackage);
			return nullptr;
		}
		const FString ObjectPath = PackageName + Path.RightChop(RequestedPackage.Len());
		{
			FScopeLock Lock(&GetLoadingLock());
			UPackage* Package = FindPackage(nullptr, *PackageName);
			if (!Package)
			{
				LoadPackageFromFile(nullptr, PackageName, PackageFile, LoadFlags);
			}
			else if (!IsBeingLoaded(PackageName) && !StaticFindObject(UObject::StaticClass(), nullptr, *ObjectPath))
			{
				// The package is in memory without this object (it was collected, or never loaded): read it again.
				LoadPackageFromFile(Package, PackageName, PackageFile, LoadFlags);
			}
		}
		return StaticFindObject(Class ? Class : UObject::StaticClass(), nullptr, *ObjectPath);
	}

	struct FInstallPackageLoader
	{
		FInstallPackageLoader()
		{
			UE::CoreUObject::SetLoadObjectHook(&LoadObjectHook);
			UE::CoreUObject::SetLoadPackageHook(&LoadPackageHook);
		}
	} GInstallPackageLoader;
}
