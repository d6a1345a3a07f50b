// FPackageName: mount points (project, engine, plug-ins, registered roots) and package name conversions.
#include "Misc/PackageName.h"

#include "HAL/CriticalSection.h"
#include "Interfaces/IPluginManager.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "Misc/ScopeLock.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogPackageName, Log, All);

namespace
{
	struct FMountPoint
	{
		FString RootPath;     // "/Game/"
		FString ContentPath;  // absolute, ending in '/'
	};

	FCriticalSection& GetMountLock()
	{
		static FCriticalSection Lock;
		return Lock;
	}

	TArray<FMountPoint>& GetRegisteredMountPoints()
	{
		static TArray<FMountPoint> MountPoints;
		return MountPoints;
	}

	const TCHAR* const ReadOnlyRoots[] = {TEXT("/Script/"), TEXT("/Memory/"), TEXT("/Temp/")};

	/** Characters a long package name may not contain (besides spaces, reported separately). */
	const TCHAR* const InvalidLongPackageCharacters = TEXT("\\:*?\"<>|',.&!~\n\r\t@#");

	FString NormalizeRoot(const FString& InRoot)
	{
		FString Root = InRoot;
		FPaths::NormalizeFilename(Root);
		if (!Root.StartsWith(TEXT("/")))
		{
			Root = TEXT("/") + Root;
		}
		if (!Root.EndsWith(TEXT("/")))
		{
			Root += TEXT("/");
		}
		return Root;
	}

	FString NormalizeContentPath(const FString& InContentPath)
	{
		FString Path = FPaths::ConvertRelativePathToFull(InContentPath);
		if (!Path.EndsWith(TEXT("/")))
		{
			Path += TEXT("/");
		}
		return Path;
	}

	/**
	 * Every mount point, highest priority first: registered roots, then "/Game/", "/Engine/" and the enabled
	 * plug-ins with content. A root appears once.
	 */
	TArray<FMountPoint> GetAllMountPoints()
	{
		TArray<FMountPoint> Result;
		auto AddUnique = [&Result](const FString& Root, const FString& Content)
		{
			if (!Result.ContainsByPredicate([&Root](const FMountPoint& M) { return M.RootPath.Equals(Root, ESearchCase::IgnoreCase); }))
			{
				Result.Add({Root, NormalizeContentPath(Content)});
			}
		};
		{
			FScopeLock Lock(&GetMountLock());
			for (int32 Index = GetRegisteredMountPoints().Num() - 1; Index >= 0; --Index)
			{
				const FMountPoint& Registered = GetRegisteredMountPoints()[Index];
				AddUnique(Registered.RootPath, Registered.ContentPath);
			}
		}
		AddUnique(TEXT("/Game/"), FPaths::ProjectContentDir());
		AddUnique(TEXT("/Engine/"), FPaths::EngineContentDir());
		for (const TSharedRef<IPlugin>& Plugin : IPluginManager::Get().GetEnabledPlugins())
		{
			if (Plugin->CanContainContent())
			{
				AddUnique(NormalizeRoot(Plugin->GetMountedAssetPath()), Plugin->GetContentDir());
			}
		}
		return Result;
	}

	/** The mount point whose root starts the name (ignoring case); "/Game" matches "/Game/" too. */
	bool FindMountPointForName(const FString& Name, FMountPoint& OutMountPoint)
	{
		const FMountPoint* Best = nullptr;
		const TArray<FMountPoint> MountPoints = GetAllMountPoints();
		for (const FMountPoint& MountPoint : MountPoints)
		{
			const bool bMatches = Name.StartsWith(MountPoint.RootPath, ESearchCase::IgnoreCase)
				|| (Name + TEXT("/")).Equals(MountPoint.RootPath, ESearchCase::IgnoreCase);
			if (bMatches && (!Best || MountPoint.RootPath.Len() > Best->RootPath.Len()))
			{
				Best = &MountPoint;
			}
		}
		if (Best)
		{
			OutMountPoint = *Best;
		}
		return Best != nullptr;
	}

	/** Removes the extension of the last path part, if it has one. */
	FString StripExtension(const FString& Path)
	{
		int32 LastSlash = INDEX_NONE;
		Path.FindLastChar(TEXT('/'), LastSlash);
		int32 LastDot = INDEX_NONE;
		Path.FindLastChar(TEXT('.'), LastDot);
		return LastDot > LastSlash ? Path.Left(LastDot) : Path;
	}

	/** Joins a root ("/Game/") and the rest of a path; an empty rest gives the root without its slash. */
	FString JoinRoot(const FString& Root, const FString& Rest, bool bKeepTrailingSlash)
	{
		if (Rest.IsEmpty())
		{
			return bKeepTrailingSlash ? Root : Root.LeftChop(1);
		}
		return Root + Rest + (bKeepTrailingSlash && !Rest.EndsWith(TEXT("/")) ? TEXT("/") : TEXT(""));
	}

	bool HasParentReference(const FString& Path)
	{
		TArray<FString> Parts;
		Path.ParseIntoArray(Parts, TEXT("/"), true);
		return Parts.ContainsByPredicate([](const FString& Part) { return Part.Equals(TEXT("..")) || Part.Equals(TEXT(".")); });
	}

	FString DescribeMountedRoots()
	{
		TArray<FString> Roots;
		for (const FMountPoint& MountPoint : GetAllMountPoints())
		{
			Roots.Add(MountPoint.RootPath);
		}
		return FString::Join(Roots, TEXT(", "));
	}

	int32 FindFirstDelimiter(const FString& Path)
	{
		for (int32 Index = 0; Index < Path.Len(); ++Index)
		{
			if (Path[Index] == TEXT('.') || Path[Index] == TEXT(':'))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
}

FString FPackageName::FormatErrorAsString(const FString& InPath, EErrorCode ErrorCode)
{
	switch (ErrorCode)
	{
	case EErrorCode::PackageNameEmptyPath: return TEXT("Input path is empty.");
	case EErrorCode::PackageNamePathNotMounted: return FString::Printf(TEXT("Path '%s' does not start with a mounted root."), *InPath);
	case EErrorCode::PackageNameSpacesNotAllowed: return FString::Printf(TEXT("Path '%s' contains spaces."), *InPath);
	case EErrorCode::PackageNameContainsInvalidCharacters: return FString::Printf(TEXT("Path '%s' contains invalid characters."), *InPath);
	case EErrorCode::LongPackageNames_PathTooShort: return FString::Printf(TEXT("Path '%s' is too short: a long package name is /Root/Name."), *InPath);
	case EErrorCode::LongPackageNames_PathWithNoStartingSlash: return FString::Printf(TEXT("Path '%s' does not start with a '/'."), *InPath);
	case EErrorCode::LongPackageNames_PathWithTrailingSlash: return FString::Printf(TEXT("Path '%s' ends with a '/'."), *InPath);
	case EErrorCode::LongPackageNames_PathWithDoubleSlash: return FString::Printf(TEXT("Path '%s' contains '//'."), *InPath);
	default: return FString::Printf(TEXT("Path '%s' is not a valid long package name."), *InPath);
	}
}

namespace
{
	/** Hands out a converted name unless it holds a character that a package name may not hold. */
	bool FinishConversion(const FString& InFilename, const FString& Converted, FString& OutPackageName, FString* OutFailureReason)
	{
		for (const TCHAR C : Converted)
		{
			for (const TCHAR* Invalid = InvalidLongPackageCharacters; *Invalid; ++Invalid)
			{
				if (C == *Invalid)
				{
					if (OutFailureReason)
					{
						*OutFailureReason = FString::Printf(TEXT("Attempt result was '%s', but the path contains the illegal character '%s'."), *Converted, *FString::Chr(C));
					}
					return false;
				}
			}
		}
		OutPackageName = Converted;
		return true;
	}
}

bool FPackageName::TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName, FString* OutFailureReason)
{
	FString Filename = InFilename;
	FPaths::NormalizeFilename(Filename);
	if (Filename.IsEmpty())
	{
		if (OutFailureReason)
		{
			*OutFailureReason = TEXT("The file name is empty.");
		}
		return false;
	}
	const bool bIsDirectory = Filename.EndsWith(TEXT("/"));

	// A path under a content folder; the deepest content folder wins.
	const FString FullPath = FPaths::ConvertRelativePathToFull(Filename);
	const FMountPoint* Best = nullptr;
	const TArray<FMountPoint> MountPoints = GetAllMountPoints();
	for (const FMountPoint& MountPoint : MountPoints)
	{
		const bool bUnder = FullPath.StartsWith(MountPoint.ContentPath, ESearchCase::CaseSensitive)
			|| (FullPath + TEXT("/")).Equals(MountPoint.ContentPath, ESearchCase::CaseSensitive);
		if (bUnder && (!Best || MountPoint.ContentPath.Len() > Best->ContentPath.Len()))
		{
			Best = &MountPoint;
		}
	}
	if (Best)
	{
		const FString Rest = FullPath.Len() >= Best->ContentPath.Len() ? FullPath.RightChop(Best->ContentPath.Len()) : FString();
		return FinishConversion(InFilename, JoinRoot(Best->RootPath, bIsDirectory ? Rest : StripExtension(Rest), bIsDirectory), OutPackageName, OutFailureReason);
	}

	// Already a long package name or path.
	FMountPoint MountPoint;
	if (Filename.StartsWith(TEXT("/")) && !HasParentReference(Filename) && FindMountPointForName(Filename, MountPoint))
	{
		const FString Rest = Filename.Len() >= MountPoint.RootPath.Len() ? Filename.RightChop(MountPoint.RootPath.Len()) : FString();
		return FinishConversion(InFilename, JoinRoot(MountPoint.RootPath, bIsDirectory ? Rest : StripExtension(Rest), bIsDirectory), OutPackageName, OutFailureReason);
	}

	if (OutFailureReason)
	{
		*OutFailureReason = FString::Printf(TEXT("'%s' is not under a mounted content folder (mounted roots: %s)."), *InFilename, *DescribeMountedRoots());
	}
	return false;
}

FString FPackageName::FilenameToLongPackageName(const FString& InFilename)
{
	FString Result;
	FString Reason;
	if (!TryConvertFilenameToLongPackageName(InFilename, Result, &Reason))
	{
		// As in the engine, a file that cannot name a package stops the editor.
		UE_LOG(LogPackageName, Fatal, TEXT("FilenameToLongPackageName failed to convert '%s'. Reason: %s"), *InFilename, *Reason);
	}
	return Result;
}

bool FPackageName::TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension)
{
	FString Name = InLongPackageName;
	FPaths::NormalizeFilename(Name);
	if (!Name.StartsWith(TEXT("/")) || HasParentReference(Name))
	{
		return false;
	}
	FMountPoint MountPoint;
	if (!FindMountPointForName(Name, MountPoint))
	{
		return false;
	}
	const FString Rest = Name.Len() >= MountPoint.RootPath.Len() ? Name.RightChop(MountPoint.RootPath.Len()) : FString();
	OutFilename = MountPoint.ContentPath + Rest + InExtension;
	return true;
}

FString FPackageName::LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension)
{
	FString Result;
	if (!TryConvertLongPackageNameToFilename(InLongPackageName, Result, InExtension))
	{
		UE_LOG(LogPackageName, Error, TEXT("LongPackageNameToFilename failed to convert '%s'. Path does not map to any roots (mounted roots: %s)."),
			*InLongPackageName, *DescribeMountedRoots());
		return FString();
	}
	return Result;
}

const FString& FPackageName::GetAssetPackageExtension()
{
	static const FString Extension(TEXT(".uasset"));
	return Extension;
}

const FString& FPackageName::GetMapPackageExtension()
{
	static const FString Extension(TEXT(".umap"));
	return Extension;
}

bool FPackageName::IsAssetPackageExtension(const TCHAR* Ext)
{
	FString Extension(Ext ? Ext : TEXT(""));
	if (!Extension.StartsWith(TEXT(".")))
	{
		Extension = TEXT(".") + Extension;
	}
	return Extension.Equals(GetAssetPackageExtension(), ESearchCase::IgnoreCase);
}

bool FPackageName::IsMapPackageExtension(const TCHAR* Ext)
{
	FString Extension(Ext ? Ext : TEXT(""));
	if (!Extension.StartsWith(TEXT(".")))
	{
		Extension = TEXT(".") + Extension;
	}
	return Extension.Equals(GetMapPackageExtension(), ESearchCase::IgnoreCase);
}

bool FPackageName::IsPackageExtension(const TCHAR* Ext)
{
	return IsAssetPackageExtension(Ext) || IsMapPackageExtension(Ext);
}

bool FPackageName::IsPackageFilename(const FString& Filename)
{
	return IsPackageExtension(*FPaths::GetExtension(Filename, true));
}

FString FPackageName::GetShortName(const FString& LongName)
{
	int32 Index = INDEX_NONE;
	return LongName.FindLastChar(TEXT('/'), Index) ? LongName.RightChop(Index + 1) : LongName;
}

FString FPackageName::GetShortName(const TCHAR* LongName)
{
	return GetShortName(FString(LongName ? LongName : TEXT("")));
}

FString FPackageName::GetShortName(const FName& LongName)
{
	return GetShortName(LongName.ToString());
}

FString FPackageName::GetShortName(const UPackage* Package)
{
	return Package ? GetShortName(Package->GetName()) : FString();
}

FName FPackageName::GetShortFName(const FString& LongName)
{
	return FName(*GetShortName(LongName));
}

FName FPackageName::GetShortFName(const FName& LongName)
{
	return GetShortFName(LongName.ToString());
}

FName FPackageName::GetShortFName(const TCHAR* LongName)
{
	return GetShortFName(FString(LongName ? LongName : TEXT("")));
}

FString FPackageName::GetLongPackagePath(const FString& InLongPackageName)
{
	int32 Index = INDEX_NONE;
	return InLongPackageName.FindLastChar(TEXT('/'), Index) ? InLongPackageName.Left(Index) : FString();
}

bool FPackageName::IsShortPackageName(const FString& PossiblyLongName)
{
	return !PossiblyLongName.Contains(TEXT("/"));
}

bool FPackageName::IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots, EErrorCode* OutReason)
{
	auto Fail = [OutReason](EErrorCode Code)
	{
		if (OutReason)
		{
			*OutReason = Code;
		}
		return false;
	};
	const FString& Name = InLongPackageName;
	if (Name.IsEmpty())
	{
		return Fail(EErrorCode::PackageNameEmptyPath);
	}
	if (!Name.StartsWith(TEXT("/")))
	{
		return Fail(EErrorCode::LongPackageNames_PathWithNoStartingSlash);
	}
	if (Name.Contains(TEXT(" ")))
	{
		return Fail(EErrorCode::PackageNameSpacesNotAllowed);
	}
	for (TCHAR C : Name)
	{
		for (const TCHAR* Invalid = InvalidLongPackageCharacters; *Invalid; ++Invalid)
		{
			if (C == *Invalid)
			{
				return Fail(EErrorCode::PackageNameContainsInvalidCharacters);
			}
		}
	}
	if (Name.Contains(TEXT("//")))
	{
		return Fail(EErrorCode::LongPackageNames_PathWithDoubleSlash);
	}
	if (Name.EndsWith(TEXT("/")))
	{
		return Fail(EErrorCode::LongPackageNames_PathWithTrailingSlash);
	}
	const int32 SecondSlash = Name.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromStart, 1);
	if (SecondSlash == INDEX_NONE)
	{
		return Fail(EErrorCode::LongPackageNames_PathTooShort);
	}
	const FString Root = Name.Left(SecondSlash + 1);
	bool bMounted = MountPointExists(Root);
	if (!bMounted && bIncludeReadOnlyRoots)
	{
		for (const TCHAR* ReadOnly : ReadOnlyRoots)
		{
			bMounted |= Root.Equals(ReadOnly, ESearchCase::IgnoreCase);
		}
	}
	if (!bMounted)
	{
		return Fail(EErrorCode::PackageNamePathNotMounted);
	}
	return true;
}

bool FPackageName::IsValidObjectPath(const FString& InObjectPath)
{
	const int32 Delimiter = FindFirstDelimiter(InObjectPath);
	if (Delimiter == INDEX_NONE || InObjectPath[Delimiter] != TEXT('.') || Delimiter + 1 >= InObjectPath.Len())
	{
		return false;
	}
	const FString ObjectPart = InObjectPath.RightChop(Delimiter + 1);
	if (ObjectPart.Contains(TEXT("/")) || ObjectPart.Contains(TEXT(" ")) || ObjectPart.Contains(TEXT("..")) || ObjectPart.EndsWith(TEXT("."))
		|| ObjectPart.EndsWith(TEXT(":")) || ObjectPart.StartsWith(TEXT(":")))
	{
		return false;
	}
	return IsValidLongPackageName(InObjectPath.Left(Delimiter), true);
}

bool FPackageName::DoesPackageExist(const FString& LongPackageName, FString* OutFilename, bool InAllowTextFormats)
{
	const FString PackageName = ObjectPathToPackageName(LongPackageName);
	if (!IsValidLongPackageName(PackageName))
	{
		return false;
	}
	for (const FString* Extension : {&GetAssetPackageExtension(), &GetMapPackageExtension()})
	{
		FString Filename;
		if (TryConvertLongPackageNameToFilename(PackageName, Filename, *Extension) && FPaths::FileExists(Filename))
		{
			if (OutFilename)
			{
				*OutFilename = Filename;
			}
			return true;
		}
	}
	return false;
}

FString FPackageName::ObjectPathToPackageName(const FString& InObjectPath)
{
	const int32 Delimiter = FindFirstDelimiter(InObjectPath);
	return Delimiter == INDEX_NONE ? InObjectPath : InObjectPath.Left(Delimiter);
}

FString FPackageName::ObjectPathToObjectName(const FString& InObjectPath)
{
	for (int32 Index = InObjectPath.Len() - 1; Index >= 0; --Index)
	{
		if (InObjectPath[Index] == TEXT('.') || InObjectPath[Index] == TEXT(':'))
		{
			return InObjectPath.RightChop(Index + 1);
		}
	}
	return InObjectPath;
}

FString FPackageName::ObjectPathToPathWithinPackage(const FString& InObjectPath)
{
	const int32 Delimiter = FindFirstDelimiter(InObjectPath);
	return Delimiter == INDEX_NONE ? FString() : InObjectPath.RightChop(Delimiter + 1);
}

void FPackageName::RegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	const FString Root = NormalizeRoot(RootPath);
	const FString Content = NormalizeContentPath(ContentPath);
	FScopeLock Lock(&GetMountLock());
	TArray<FMountPoint>& MountPoints = GetRegisteredMountPoints();
	MountPoints.RemoveAll([&Root](const FMountPoint& M) { return M.RootPath.Equals(Root, ESearchCase::IgnoreCase); });
	MountPoints.Add({Root, Content});
}

void FPackageName::UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	const FString Root = NormalizeRoot(RootPath);
	const FString Content = NormalizeContentPath(ContentPath);
	FScopeLock Lock(&GetMountLock());
	GetRegisteredMountPoints().RemoveAll([&Root, &Content](const FMountPoint& M)
	{
		return M.RootPath.Equals(Root, ESearchCase::IgnoreCase) && M.ContentPath.Equals(Content, ESearchCase::CaseSensitive);
	});
}

bool FPackageName::MountPointExists(const FString& RootPath)
{
	const FString Root = NormalizeRoot(RootPath);
	return GetAllMountPoints().ContainsByPredicate([&Root](const FMountPoint& M) { return M.RootPath.Equals(Root, ESearchCase::IgnoreCase); });
}

FName FPackageName::GetPackageMountPoint(const FString& InPackagePath, bool InWithoutSlashes)
{
	FMountPoint MountPoint;
	if (!InPackagePath.StartsWith(TEXT("/")) || !FindMountPointForName(InPackagePath, MountPoint))
	{
		return FName();
	}
	return FName(*(InWithoutSlashes ? MountPoint.RootPath.Mid(1, MountPoint.RootPath.Len() - 2) : MountPoint.RootPath));
}

void FPackageName::QueryRootContentPaths(TArray<FString>& OutRootContentPaths, bool bIncludeReadOnlyRoots, bool bWithoutLeadingSlashes, bool bWithoutTrailingSlashes)
{
	OutRootContentPaths.Reset();
	TArray<FString> Roots;
	for (const FMountPoint& MountPoint : GetAllMountPoints())
	{
		Roots.Add(MountPoint.RootPath);
	}
	if (bIncludeReadOnlyRoots)
	{
		for (const TCHAR* ReadOnly : ReadOnlyRoots)
		{
			Roots.Add(ReadOnly);
		}
	}
	for (FString Root : Roots)
	{
		if (bWithoutLeadingSlashes)
		{
			Root.RightChopInline(1);
		}
		if (bWithoutTrailingSlashes)
		{
			Root.LeftChopInline(1);
		}
		OutRootContentPaths.Add(Root);
	}
}

FString FPackageName::GetContentPathForRoot(const FString& RootPath)
{
	const FString Root = NormalizeRoot(RootPath);
	for (const FMountPoint& MountPoint : GetAllMountPoints())
	{
		if (MountPoint.RootPath.Equals(Root, ESearchCase::IgnoreCase))
		{
			return MountPoint.ContentPath;
		}
	}
	return FString();
}
