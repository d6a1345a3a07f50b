// FAssetData: construction from names or loaded objects, object paths, tags and loading.
#include "AssetRegistry/AssetData.h"

#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include <ostream>

FAssetDataTagMapSharedView::FAssetDataTagMapSharedView(FAssetDataTagMap&& InMap)
{
	if (InMap.Num() > 0)
	{
		Map = MakeShared<const FAssetDataTagMap, ESPMode::ThreadSafe>(MoveTemp(InMap));
	}
}

bool FAssetDataTagMapSharedView::operator==(const FAssetDataTagMapSharedView& Other) const
{
	if (Num() != Other.Num())
	{
		return false;
	}
	bool bEqual = true;
	ForEach([&Other, &bEqual](const TPair<FName, FAssetTagValueRef>& Pair)
	{
		const FAssetTagValueRef OtherValue = Other.FindTag(Pair.Key);
		bEqual &= OtherValue.IsSet() && OtherValue.GetValue().Equals(Pair.Value.GetValue(), ESearchCase::CaseSensitive);
	});
	return bEqual;
}

FAssetData::FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FTopLevelAssetPath InAssetClassPath,
	FAssetDataTagMap InTags, uint32 InPackageFlags)
	: PackageName(InPackageName)
	, PackagePath(InPackagePath)
	, AssetName(InAssetName)
	, AssetClassPath(InAssetClassPath)
	, PackageFlags(InPackageFlags)
	, TagsAndValues(MoveTemp(InTags))
{
}

FAssetData::FAssetData(const FString& InLongPackageName, const FString& InObjectPath, FTopLevelAssetPath InAssetClassPath,
	FAssetDataTagMap InTags, uint32 InPackageFlags)
	: PackageName(*InLongPackageName)
	, PackagePath(*FPackageName::GetLongPackagePath(InLongPackageName))
	, AssetName(*FPackageName::ObjectPathToObjectName(InObjectPath))
	, AssetClassPath(InAssetClassPath)
	, PackageFlags(InPackageFlags)
	, TagsAndValues(MoveTemp(InTags))
{
}

FAssetData::FAssetData(const UObject* InAsset, bool bAllowBlueprintClass)
{
	if (!InAsset || !::IsValid(InAsset))
	{
		return;
	}
	const UPackage* Package = InAsset->GetOutermost();
	const FString LongPackageName = Package ? Package->GetName() : FString();
	PackageName = FName(*LongPackageName);
	PackagePath = FName(*FPackageName::GetLongPackagePath(LongPackageName));
	AssetName = InAsset->GetFName();
	AssetClassPath = FTopLevelAssetPath(InAsset->GetClass());
	PackageFlags = Package ? Package->GetPackageFlags() : 0;

	// Properties marked AssetRegistrySearchable are the asset's tags, in their text form.
	FAssetDataTagMap Tags;
	for (TFieldIterator<FProperty> It(InAsset->GetClass()); It; ++It)
	{
		const FProperty* Property = *It;
		if (Property->HasAnyPropertyFlags(CPF_AssetRegistrySearchable))
		{
			FString Value;
			Property->ExportTextItem_Direct(Value, Property->ContainerPtrToValuePtr<void>(InAsset), nullptr, const_cast<UObject*>(InAsset), PPF_None);
			Tags.Add(Property->GetFName(), Value);
		}
	}
	TagsAndValues = FAssetDataTagMapSharedView(MoveTemp(Tags));
}

bool FAssetData::IsUAsset() const
{
	return IsValid() && FPackageName::GetShortName(PackageName.ToString()).Equals(AssetName.ToString(), ESearchCase::IgnoreCase);
}

FString FAssetData::GetObjectPathString() const
{
	if (!IsValid())
	{
		return FString();
	}
	return PackageName.ToString() + TEXT(".") + AssetName.ToString();
}

FString FAssetData::GetFullName() const
{
	return AssetClassPath.ToString() + TEXT(" ") + GetObjectPathString();
}

FString FAssetData::GetExportTextName() const
{
	return AssetClassPath.ToString() + TEXT("'") + GetObjectPathString() + TEXT("'");
}

UObject* FAssetData::GetAsset(const TSet<FName>& LoadTags) const
{
	return FastGetAsset(true);
}

UObject* FAssetData::FastGetAsset(bool bLoad) const
{
	if (!IsValid())
	{
		return nullptr;
	}
	const FString ObjectPath = GetObjectPathString();
	if (UObject* Loaded = StaticFindObject(UObject::StaticClass(), nullptr, *ObjectPath))
	{
		return Loaded;
	}
	return bLoad ? StaticLoadObject(UObject::StaticClass(), nullptr, *ObjectPath) : nullptr;
}

UPackage* FAssetData::GetPackage() const
{
	return PackageName.IsNone() ? nullptr : FindPackage(nullptr, *PackageName.ToString());
}

bool FAssetData::IsAssetLoaded() const
{
	return FastGetAsset(false) != nullptr;
}

UClass* FAssetData::GetClass(EResolveClass ResolveClass) const
{
	if (AssetClassPath.IsNull())
	{
		return nullptr;
	}
	return FindObject<UClass>(nullptr, *AssetClassPath.ToString());
}

bool FAssetData::IsInstanceOf(const UClass* BaseClass, EResolveClass ResolveClass) const
{
	const UClass* Class = GetClass(ResolveClass);
	return Class && BaseClass && Class->IsChildOf(BaseClass);
}

bool FAssetData::GetTagValue(FName Tag, FString& OutValue) const
{
	const FAssetTagValueRef Value = TagsAndValues.FindTag(Tag);
	if (Value.IsSet())
	{
		OutValue = Value.GetValue();
	}
	return Value.IsSet();
}

bool FAssetData::GetTagValue(FName Tag, FName& OutValue) const
{
	FString Text;
	if (!GetTagValue(Tag, Text))
	{
		return false;
	}
	OutValue = FName(*Text);
	return true;
}

bool FAssetData::GetTagValue(FName Tag, bool& OutValue) const
{
	FString Text;
	if (!GetTagValue(Tag, Text))
	{
		return false;
	}
	OutValue = Text.ToBool();
	return true;
}

bool FAssetData::GetTagValue(FName Tag, int32& OutValue) const
{
	FString Text;
	return GetTagValue(Tag, Text) && LexTryParseString(OutValue, *Text);
}

bool FAssetData::GetTagValue(FName Tag, int64& OutValue) const
{
	FString Text;
	return GetTagValue(Tag, Text) && LexTryParseString(OutValue, *Text);
}

bool FAssetData::GetTagValue(FName Tag, float& OutValue) const
{
	FString Text;
	return GetTagValue(Tag, Text) && LexTryParseString(OutValue, *Text);
}

bool FAssetData::GetTagValue(FName Tag, double& OutValue) const
{
	FString Text;
	return GetTagValue(Tag, Text) && LexTryParseString(OutValue, *Text);
}

void PrintTo(const FAssetData& Data, std::ostream* Stream)
{
	*Stream << Data.GetFullName();
}
