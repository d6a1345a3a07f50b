// FField: the base of property descriptors (name, owner, flags, metadata), FFieldVariant and CastField.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Misc/AssertionMacros.h"

class UObject;
class UStruct;
class UClass;
class FField;

namespace UE::CoreUObject::Private
{
	COREUOBJECT_API bool IsObjectA(const UObject* Object, const UClass* Class);
}

/** The owner of a field: a UObject (a struct, class or function) or another field (a container property). */
class COREUOBJECT_API FFieldVariant
{
public:
	FFieldVariant() = default;
	FFieldVariant(FField* InField) : Field(InField), bIsUObject(false) {}
	FFieldVariant(UObject* InObject) : Object(InObject), bIsUObject(true) {}
	FFieldVariant(std::nullptr_t) {}
	// These initialise the members directly: delegating would resolve the overloads here, while FField is incomplete.
	template <typename T>
		requires std::is_base_of_v<UObject, T>
	FFieldVariant(T* InObject) : Object(InObject), bIsUObject(true) {}
	template <typename T>
		requires std::is_base_of_v<FField, T>
	FFieldVariant(T* InField) : Field(InField), bIsUObject(false) {}

	bool IsUObject() const { return bIsUObject; }
	bool IsValid() const { return bIsUObject ? Object != nullptr : Field != nullptr; }
	explicit operator bool() const { return IsValid(); }
	FField* ToField() const { return bIsUObject ? nullptr : Field; }
	UObject* ToUObject() const { return bIsUObject ? Object : nullptr; }
	FName GetFName() const;
	FString GetName() const { return GetFName().ToString(); }
	FString GetPathName() const;
	bool operator==(const FFieldVariant& Other) const { return bIsUObject == Other.bIsUObject && Object == Other.Object && Field == Other.Field; }

private:
	FField* Field = nullptr;
	UObject* Object = nullptr;
	bool bIsUObject = false;
};

/** The type of a field, by name ("StrProperty", "ArrayProperty", ...). */
class COREUOBJECT_API FFieldClass
{
public:
	FFieldClass(const TCHAR* InName, const FFieldClass* InSuper);
	FName GetFName() const { return Name; }
	FString GetName() const { return Name.ToString(); }
	const FFieldClass* GetSuperClass() const { return Super; }
	bool IsChildOf(const FFieldClass* Other) const;

private:
	FName Name;
	const FFieldClass* Super = nullptr;
};

// Declares the field class of a property type (StaticClass(), GetClass()).
#define DECLARE_FIELD_CLASS(TClass, TSuperClass) \
public: \
	typedef TSuperClass Super; \
	static FFieldClass* StaticClass(); \
	virtual FFieldClass* GetClass() const override { return StaticClass(); }

class COREUOBJECT_API FField
{
public:
	FField(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	virtual ~FField();
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;

	static FFieldClass* StaticClass();
	virtual FFieldClass* GetClass() const { return StaticClass(); }
	bool IsA(const FFieldClass* FieldType) const { return GetClass()->IsChildOf(FieldType); }
	template <typename T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}

	FORCEINLINE FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	FString GetAuthoredName() const { return GetName(); }
	/** Owner path, then ':' and the field's name: /Script/Module.Class:Property. */
	FString GetPathName() const;
	FString GetFullName() const;
	EObjectFlags GetFlags() const { return FlagsPrivate; }

	FFieldVariant GetOwnerVariant() const { return Owner; }
	UObject* GetOwnerUObject() const;
	UStruct* GetOwnerStruct() const;
	UClass* GetOwnerClass() const;
	UE_STANDIN_ONLY FField* GetOwnerField() const { return Owner.ToField(); }
	template <typename T>
	T* GetOwner() const
	{
		if constexpr (std::is_base_of_v<FField, T>)
		{
			FField* OwnerField = Owner.ToField();
			return OwnerField && OwnerField->IsA<T>() ? static_cast<T*>(OwnerField) : nullptr;
		}
		else
		{
			UObject* OwnerObject = Owner.ToUObject();
			return UE::CoreUObject::Private::IsObjectA(OwnerObject, T::StaticClass()) ? static_cast<T*>(OwnerObject) : nullptr;
		}
	}

#if WITH_EDITORONLY_DATA
	// Metadata written by HeaderTool: Category, ToolTip, DisplayName, meta=(...) entries.
	bool HasMetaData(const TCHAR* Key) const { return HasMetaData(FName(Key)); }
	bool HasMetaData(const FName& Key) const;
	const FString& GetMetaData(const TCHAR* Key) const { return GetMetaData(FName(Key)); }
	const FString& GetMetaData(const FName& Key) const;
	const FString* FindMetaData(const TCHAR* Key) const { return FindMetaData(FName(Key)); }
	const FString* FindMetaData(const FName& Key) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue) { SetMetaData(FName(Key), FString(InValue)); }
	void SetMetaData(const FName& Key, FString&& InValue);
	void SetMetaData(const FName& Key, const FString& InValue) { SetMetaData(Key, FString(InValue)); }
	void RemoveMetaData(const TCHAR* Key);
	bool GetBoolMetaData(const FName& Key) const;
	int32 GetIntMetaData(const FName& Key) const;
	const TMap<FName, FString>* GetMetaDataMap() const { return &MetaDataMap; }
	FText GetDisplayNameText() const;
	FText GetToolTipText(bool bShortTooltip = false) const;
#endif

	/** Next field of the same owner (declaration order). */
	FField* Next = nullptr;

protected:
	FFieldVariant Owner;

private:
	FName NamePrivate;
	EObjectFlags FlagsPrivate = RF_NoFlags;
#if WITH_EDITORONLY_DATA
	TMap<FName, FString> MetaDataMap;
#endif
};

/** Field cast: the field as T when it is a T (or derived), else null. */
template <typename FieldType>
FieldType* CastField(FField* Src)
{
	return Src && Src->IsA<FieldType>() ? static_cast<FieldType*>(Src) : nullptr;
}

template <typename FieldType>
const FieldType* CastField(const FField* Src)
{
	return Src && Src->IsA<FieldType>() ? static_cast<const FieldType*>(Src) : nullptr;
}

template <typename FieldType>
FieldType* CastFieldChecked(FField* Src)
{
	FieldType* Result = CastField<FieldType>(Src);
	check(Result != nullptr);
	return Result;
}

template <typename FieldType>
const FieldType* CastFieldChecked(const FField* Src)
{
	const FieldType* Result = CastField<FieldType>(Src);
	check(Result != nullptr);
	return Result;
}

template <typename FieldType>
FieldType* ExactCastField(FField* Src)
{
	return Src && Src->GetClass() == FieldType::StaticClass() ? static_cast<FieldType*>(Src) : nullptr;
}
