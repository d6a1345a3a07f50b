// FTopLevelAssetPath and FSoftObjectPath: parsing, printing and resolving object paths.
#include "UObject/SoftObjectPath.h"

#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include <ostream>

namespace
{
	/** "/Root/Name": starts with '/', no '.', ':' or spaces, no empty parts, no trailing '/'. */
	bool IsPackageNameText(const FString& Text)
	{
		if (Text.Len() < 2 || Text[0] != TEXT('/') || Text.EndsWith(TEXT("/")) || Text.Contains(TEXT("//")))
		{
			return false;
		}
		for (TCHAR C : Text)
		{
			if (C == TEXT('.') || C == TEXT(':') || C == TEXT(' ') || C == TEXT('\'') || C == TEXT('"') || C < 0x20)
			{
				return false;
			}
		}
		return true;
	}

	bool IsObjectNameText(const FString& Text)
	{
		if (Text.IsEmpty())
		{
			return false;
		}
		for (TCHAR C : Text)
		{
			if (C == TEXT('.') || C == TEXT(':') || C == TEXT('/') || C == TEXT(' ') || C == TEXT('\'') || C == TEXT('"') || C < 0x20)
			{
				return false;
			}
		}
		return true;
	}

	/** A sub-object path "Sub" or "Sub.Inner.Deeper": names joined with '.'. */
	bool IsSubPathText(const FString& Text)
	{
		TArray<FString> Parts;
		Text.ParseIntoArray(Parts, TEXT("."), false);
		return Parts.Num() > 0 && !Parts.ContainsByPredicate([](const FString& Part) { return !IsObjectNameText(Part); });
	}
}

bool FTopLevelAssetPath::TrySetPath(FName InPackageName, FName InAssetName)
{
	if (InPackageName.IsNone() || !IsPackageNameText(InPackageName.ToString()) || (!InAssetName.IsNone() && !IsObjectNameText(InAssetName.ToString())))
	{
		Reset();
		return false;
	}
	PackageName = InPackageName;
	AssetName = InAssetName;
	return true;
}

bool FTopLevelAssetPath::TrySetPath(const FString& Path)
{
	int32 Dot = INDEX_NONE;
	if (!Path.FindChar(TEXT('.'), Dot))
	{
		return TrySetPath(FName(*Path), FName());
	}
	const FString Package = Path.Left(Dot);
	const FString Asset = Path.RightChop(Dot + 1);
	if (!IsObjectNameText(Asset))
	{
		Reset();
		return false;
	}
	return TrySetPath(FName(*Package), FName(*Asset));
}

bool FTopLevelAssetPath::TrySetPath(const UObject* InObject)
{
	if (!InObject)
	{
		Reset();
		return false;
	}
	const UObject* Outer = InObject->GetOuter();
	if (!Outer)
	{
		return TrySetPath(InObject->GetFName(), FName());
	}
	if (!Outer->GetOuter() && Outer->IsA(UPackage::StaticClass()))
	{
		return TrySetPath(Outer->GetFName(), InObject->GetFName());
	}
	Reset();
	return false;
}

FString FTopLevelAssetPath::ToString() const
{
	if (IsNull())
	{
		return FString();
	}
	FString Result = PackageName.ToString();
	if (!AssetName.IsNone())
	{
		Result += TEXT(".");
		Result += AssetName.ToString();
	}
	return Result;
}

int32 FTopLevelAssetPath::Compare(const FTopLevelAssetPath& Other) const
{
	const int32 PackageOrder = PackageName.Compare(Other.PackageName);
	return PackageOrder != 0 ? PackageOrder : AssetName.Compare(Other.AssetName);
}

void PrintTo(const FTopLevelAssetPath& Path, std::ostream* Stream)
{
	*Stream << Path.ToString();
}

FSoftObjectPath::FSoftObjectPath(const UObject* InObject)
{
	if (InObject)
	{
		SetPath(InObject->GetPathName());
	}
}

void FSoftObjectPath::SetPath(const FString& InPath)
{
	Reset();
	FString Path = InPath.TrimStartAndEnd();
	// The export form Class'/Game/Pkg.Asset' (optionally with double quotes inside).
	int32 Quote = INDEX_NONE;
	if (Path.EndsWith(TEXT("'")) && Path.FindChar(TEXT('\''), Quote) && Quote < Path.Len() - 1)
	{
		Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2).TrimQuotes();
	}
	if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::CaseSensitive))
	{
		return;
	}
	int32 Colon = INDEX_NONE;
	if (Path.FindChar(TEXT(':'), Colon))
	{
		const FString SubPath = Path.RightChop(Colon + 1);
		FTopLevelAssetPath Top;
		if (Top.TrySetPath(Path.Left(Colon)) && !Top.GetAssetName().IsNone() && IsSubPathText(SubPath))
		{
			AssetPath = Top;
			SubPathString = SubPath;
		}
		return;
	}
	AssetPath.TrySetPath(Path);
}

void FSoftObjectPath::SetPath(const FTopLevelAssetPath& InAssetPath, const FString& InSubPathString)
{
	AssetPath = InAssetPath;
	SubPathString = InAssetPath.IsValid() && !InAssetPath.GetAssetName().IsNone() ? InSubPathString : FString();
}

FString FSoftObjectPath::ToString() const
{
	FString Result = AssetPath.ToString();
	if (!SubPathString.IsEmpty() && !Result.IsEmpty())
	{
		Result += TEXT(":");
		Result += SubPathString;
	}
	return Result;
}

UObject* FSoftObjectPath::ResolveObject() const
{
	return IsNull() ? nullptr : StaticFindObject(UObject::StaticClass(), nullptr, *ToString());
}

UObject* FSoftObjectPath::TryLoad() const
{
	if (IsNull())
	{
		return nullptr;
	}
	if (UObject* Loaded = ResolveObject())
	{
		return Loaded;
	}
	return StaticLoadObject(UObject::StaticClass(), nullptr, *ToString(), nullptr, LOAD_None);
}

void PrintTo(const FSoftObjectPath& Path, std::ostream* Stream)
{
	*Stream << Path.ToString();
}
