// FField, FFieldVariant and FFieldClass: names, owners, paths and metadata of property descriptors.
#include "FieldMetaDataText.h"
#include "ObjectArrayPrivate.h"

#include "UObject/Field.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"

FName FFieldVariant::GetFName() const
{
	if (bIsUObject)
	{
		return Object ? Object->GetFName() : FName();
	}
	return Field ? Field->GetFName() : FName();
}

FString FFieldVariant::GetPathName() const
{
	if (bIsUObject)
	{
		return Object ? Object->GetPathName() : FString(TEXT("None"));
	}
	return Field ? Field->GetPathName() : FString(TEXT("None"));
}

FFieldClass::FFieldClass(const TCHAR* InName, const FFieldClass* InSuper)
	: Name(InName), Super(InSuper)
{
}

bool FFieldClass::IsChildOf(const FFieldClass* Other) const
{
	for (const FFieldClass* Current = this; Current; Current = Current->Super)
	{
		if (Current == Other)
		{
			return true;
		}
	}
	return false;
}

FFieldClass* FField::StaticClass()
{
	static FFieldClass Class(TEXT("Field"), nullptr);
	return &Class;
}

FField::FField(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	: Owner(InOwner), NamePrivate(InName), FlagsPrivate(InObjectFlags)
{
}

FField::~FField()
{
}

FString FField::GetPathName() const
{
	return Owner.GetPathName() + TEXT(":") + GetName();
}

FString FField::GetFullName() const
{
	return GetClass()->GetName() + TEXT(" ") + GetPathName();
}

UObject* FField::GetOwnerUObject() const
{
	FFieldVariant Current = Owner;
	while (Current.IsValid() && !Current.IsUObject())
	{
		Current = Current.ToField()->GetOwnerVariant();
	}
	return Current.ToUObject();
}

UStruct* FField::GetOwnerStruct() const
{
	return Cast<UStruct>(GetOwnerUObject());
}

UClass* FField::GetOwnerClass() const
{
	return Cast<UClass>(GetOwnerUObject());
}

#if WITH_EDITORONLY_DATA
namespace
{
	const FString& EmptyMetaData()
	{
		static const FString Empty;
		return Empty;
	}
}

bool FField::HasMetaData(const FName& Key) const
{
	return MetaDataMap.Contains(Key);
}

const FString& FField::GetMetaData(const FName& Key) const
{
	const FString* Found = MetaDataMap.Find(Key);
	return Found ? *Found : EmptyMetaData();
}

const FString* FField::FindMetaData(const FName& Key) const
{
	return MetaDataMap.Find(Key);
}

void FField::SetMetaData(const FName& Key, FString&& InValue)
{
	MetaDataMap.Add(Key, MoveTemp(InValue));
}

void FField::RemoveMetaData(const TCHAR* Key)
{
	MetaDataMap.Remove(FName(Key));
}

bool FField::GetBoolMetaData(const FName& Key) const
{
	return GetMetaData(Key).Equals(TEXT("true"), ESearchCase::IgnoreCase);
}

int32 FField::GetIntMetaData(const FName& Key) const
{
	return FCString::Atoi(*GetMetaData(Key));
}

FText FField::GetDisplayNameText() const
{
	return UE::CoreUObject::Private::GetDisplayNameTextFromMetaData(*this);
}

FText FField::GetToolTipText(bool bShortTooltip) const
{
	return UE::CoreUObject::Private::GetToolTipTextFromMetaData(*this, bShortTooltip);
}
#endif
