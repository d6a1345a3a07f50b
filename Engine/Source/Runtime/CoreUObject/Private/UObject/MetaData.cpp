// UMetaData: per-object key/value maps of a package, and UPackage::GetMetaData.
#include "UObject/MetaData.h"

#include "PackageFilePrivate.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace UE::CoreUObject::Private
{
	/** The name of a package's metadata object. */
	const FName& GetPackageMetaDataName()
	{
		static const FName Name(TEXT("PackageMetaData"));
		return Name;
	}

	UMetaData* FindPackageMetaData(const UPackage* Package)
	{
		return Package ? FindObjectFast<UMetaData>(const_cast<UPackage*>(Package), GetPackageMetaDataName()) : nullptr;
	}
}

namespace
{
	const FString& GetEmptyString()
	{
		static const FString Empty;
		return Empty;
	}
}

UMetaData* UPackage::GetMetaData()
{
	if (UMetaData* Existing = UE::CoreUObject::Private::FindPackageMetaData(this))
	{
		return Existing;
	}
	return NewObject<UMetaData>(this, UE::CoreUObject::Private::GetPackageMetaDataName(), RF_Standalone | RF_LoadCompleted);
}

const FString& UMetaData::GetValue(const UObject* Object, const TCHAR* Key)
{
	return GetValue(Object, FName(Key));
}

const FString& UMetaData::GetValue(const UObject* Object, FName Key)
{
	const FString* Value = FindValue(Object, Key);
	return Value ? *Value : GetEmptyString();
}

const FString* UMetaData::FindValue(const UObject* Object, const TCHAR* Key)
{
	return FindValue(Object, FName(Key));
}

const FString* UMetaData::FindValue(const UObject* Object, FName Key)
{
	const TMap<FName, FString>* Values = Object ? ObjectMetaDataMap.Find(FWeakObjectPtr(Object)) : nullptr;
	return Values ? Values->Find(Key) : nullptr;
}

bool UMetaData::HasValue(const UObject* Object, const TCHAR* Key)
{
	return FindValue(Object, Key) != nullptr;
}

bool UMetaData::HasValue(const UObject* Object, FName Key)
{
	return FindValue(Object, Key) != nullptr;
}

bool UMetaData::HasObjectValues(const UObject* Object)
{
	return Object && ObjectMetaDataMap.Contains(FWeakObjectPtr(Object));
}

void UMetaData::SetObjectValues(const UObject* Object, const TMap<FName, FString>& ObjectValues)
{
	if (Object)
	{
		ObjectMetaDataMap.Add(FWeakObjectPtr(Object), ObjectValues);
	}
}

void UMetaData::SetObjectValues(const UObject* Object, TMap<FName, FString>&& ObjectValues)
{
	if (Object)
	{
		ObjectMetaDataMap.Add(FWeakObjectPtr(Object), MoveTemp(ObjectValues));
	}
}

void UMetaData::SetValue(const UObject* Object, const TCHAR* Key, const TCHAR* Value)
{
	SetValue(Object, FName(Key), Value);
}

void UMetaData::SetValue(const UObject* Object, FName Key, const TCHAR* Value)
{
	if (Object && !Key.IsNone())
	{
		ObjectMetaDataMap.FindOrAdd(FWeakObjectPtr(Object)).Add(Key, FString(Value ? Value : TEXT("")));
	}
}

void UMetaData::RemoveValue(const UObject* Object, const TCHAR* Key)
{
	RemoveValue(Object, FName(Key));
}

void UMetaData::RemoveValue(const UObject* Object, FName Key)
{
	if (TMap<FName, FString>* Values = Object ? ObjectMetaDataMap.Find(FWeakObjectPtr(Object)) : nullptr)
	{
		Values->Remove(Key);
		if (Values->Num() == 0)
		{
			ObjectMetaDataMap.Remove(FWeakObjectPtr(Object));
		}
	}
}

TMap<FName, FString>* UMetaData::GetMapForObject(const UObject* Object)
{
	UMetaData* MetaData = Object ? UE::CoreUObject::Private::FindPackageMetaData(Object->GetOutermost()) : nullptr;
	return MetaData ? MetaData->ObjectMetaDataMap.Find(FWeakObjectPtr(Object)) : nullptr;
}

void UMetaData::CopyMetadata(UObject* SourceObject, UObject* DestObject)
{
	if (!SourceObject || !DestObject)
	{
		return;
	}
	const TMap<FName, FString>* SourceValues = GetMapForObject(SourceObject);
	UPackage* DestPackage = DestObject->GetOutermost();
	if (DestPackage)
	{
		DestPackage->GetMetaData()->SetObjectValues(DestObject, SourceValues ? *SourceValues : TMap<FName, FString>());
	}
}

void UMetaData::RemoveMetaDataOutsidePackage()
{
	const UPackage* Package = GetOutermost();
	TArray<FWeakObjectPtr> Stale;
	for (const TPair<FWeakObjectPtr, TMap<FName, FString>>& Pair : ObjectMetaDataMap)
	{
		const UObject* Object = Pair.Key.Get();
		if (!Object || Object->GetOutermost() != Package)
		{
			Stale.Add(Pair.Key);
		}
	}
	for (const FWeakObjectPtr& Key : Stale)
	{
		ObjectMetaDataMap.Remove(Key);
	}
}
