// FProperty and its kinds (numbers, strings, enums, structs, objects, containers, delegates): values, text form, field iteration.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Field.h"
#include "UObject/ObjectPtr.h"
#include "UObject/PropertyPortFlags.h"
#include "UObject/WeakObjectPtr.h"
#include "Misc/AssertionMacros.h"

#include <new>
#include <type_traits>

class FOutputDevice;
class FReferenceCollector;

/** A reflected member of a struct or class, or a parameter of a function. */
class COREUOBJECT_API FProperty : public FField
{
	DECLARE_FIELD_CLASS(FProperty, FField)

public:
	int32 ArrayDim = 1;
	int32 ElementSize = 0;
	EPropertyFlags PropertyFlags = CPF_None;

	FProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags);

	FORCEINLINE int32 GetOffset_ForInternal() const { return Offset_Internal; }
	FORCEINLINE int32 GetOffset_ForUFunction() const { return Offset_Internal; }
	FORCEINLINE int32 GetOffset_ForDebug() const { return Offset_Internal; }
	FORCEINLINE int32 GetSize() const { return ArrayDim * ElementSize; }
	UE_STANDIN_ONLY FORCEINLINE int32 GetElementSize() const { return ElementSize; }
	FORCEINLINE int32 GetMinAlignment() const { return Alignment; }

	FORCEINLINE EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	FORCEINLINE bool HasAnyPropertyFlags(uint64 FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) != 0; }
	FORCEINLINE bool HasAllPropertyFlags(uint64 FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) == FlagsToCheck; }
	FORCEINLINE void SetPropertyFlags(EPropertyFlags NewFlags) { PropertyFlags |= NewFlags; }
	FORCEINLINE void ClearPropertyFlags(EPropertyFlags FlagsToClear) { PropertyFlags &= ~FlagsToClear; }

	/** Address of this property's value inside a struct or object (or a function's parameter block). */
	template <typename ValueType = void>
	FORCEINLINE ValueType* ContainerPtrToValuePtr(void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<ValueType*>(static_cast<uint8*>(ContainerPtr) + Offset_Internal + ElementSize * ArrayIndex);
	}
	template <typename ValueType = void>
	FORCEINLINE const ValueType* ContainerPtrToValuePtr(const void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(ContainerPtr) + Offset_Internal + ElementSize * ArrayIndex);
	}
	template <typename ValueType = void>
	FORCEINLINE ValueType* ContainerPtrToValuePtr(UObject* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return ContainerPtrToValuePtr<ValueType>(static_cast<void*>(ContainerPtr), ArrayIndex);
	}
	template <typename ValueType = void>
	FORCEINLINE const ValueType* ContainerPtrToValuePtr(const UObject* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return ContainerPtrToValuePtr<ValueType>(static_cast<const void*>(ContainerPtr), ArrayIndex);
	}

	/** The C++ type as written in code ("FString", "TArray<int32>", "UObject*"). */
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const = 0;
	bool SameType(const FProperty* Other) const;

	// Values. "Direct" functions take the value address; "_InContainer" ones the struct or object address.
	void InitializeValue(void* Dest) const;
	void InitializeValue_InContainer(void* Container) const { InitializeValue(ContainerPtrToValuePtr<void>(Container)); }
	void DestroyValue(void* Dest) const;
	void DestroyValue_InContainer(void* Container) const { DestroyValue(ContainerPtrToValuePtr<void>(Container)); }
	void ClearValue(void* Data) const;
	void ClearValue_InContainer(void* Container, int32 ArrayIndex = 0) const { ClearValue(ContainerPtrToValuePtr<void>(Container, ArrayIndex)); }
	void CopySingleValue(void* Dest, const void* Src) const;
	void CopyCompleteValue(void* Dest, const void* Src) const;
	void CopyCompleteValue_InContainer(void* Dest, const void* Src) const { CopyCompleteValue(ContainerPtrToValuePtr<void>(Dest), ContainerPtrToValuePtr<void>(Src)); }
	void CopySingleValueToScriptVM(void* Dest, const void* Src) const { CopySingleValue(Dest, Src); }
	/** Compares two values; a null B stands for the type's default value. */
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const = 0;
	bool Identical_InContainer(const void* A, const void* B, int32 ArrayIndex = 0, uint32 PortFlags = 0) const;
	virtual uint32 GetValueTypeHash(const void* Src) const { return 0; }

	// Text form, as in config files and the editor's copy and paste.
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	void ExportTextItem_InContainer(FString& ValueStr, const void* Container, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	bool ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	bool ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	/** Reads a value; returns the position after it, or null when the text is not a value of this type. */
	const TCHAR* ImportText_Direct(const TCHAR* Buffer, void* PropertyPtr, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const;
	const TCHAR* ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const;

	bool ShouldPort(uint32 PortFlags = 0) const;

	/** Reports the objects a value references (strong references only). */
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const {}
	/** True when values of this type can reference objects strongly. */
	virtual bool ContainsObjectReference() const { return false; }

	/** Takes a complete inner property: the element of an array or set, the key then the value of a map, the number of an enum. */
	virtual void AddCppProperty(FProperty* Property);

protected:
	// One value each (ArrayDim elements are handled by the public functions).
	virtual void InitializeValueInternal(void* Dest) const = 0;
	virtual void DestroyValueInternal(void* Dest) const = 0;
	virtual void CopyValueInternal(void* Dest, const void* Src) const = 0;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const = 0;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const = 0;

	int32 Offset_Internal = 0;
	int32 Alignment = 1;
};

/** A property whose values are the C++ type TCppType. */
template <typename InTCppType, class TInPropertyBaseClass>
class TProperty : public TInPropertyBaseClass
{
public:
	typedef InTCppType TCppType;

	TProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags)
		: TInPropertyBaseClass(InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
		this->ElementSize = sizeof(TCppType);
		this->Alignment = alignof(TCppType);
	}

	static FORCEINLINE TCppType* GetPropertyValuePtr(void* A) { return static_cast<TCppType*>(A); }
	static FORCEINLINE const TCppType* GetPropertyValuePtr(const void* A) { return static_cast<const TCppType*>(A); }
	static FORCEINLINE const TCppType& GetPropertyValue(const void* A) { return *GetPropertyValuePtr(A); }
	static FORCEINLINE TCppType GetDefaultPropertyValue() { return TCppType(); }
	static FORCEINLINE TCppType GetOptionalPropertyValue(const void* B) { return B ? GetPropertyValue(B) : GetDefaultPropertyValue(); }
	static FORCEINLINE void SetPropertyValue(void* A, const TCppType& Value) { *GetPropertyValuePtr(A) = Value; }

	FORCEINLINE TCppType* GetPropertyValuePtr_InContainer(void* A, int32 ArrayIndex = 0) const { return GetPropertyValuePtr(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex)); }
	FORCEINLINE const TCppType* GetPropertyValuePtr_InContainer(const void* A, int32 ArrayIndex = 0) const { return GetPropertyValuePtr(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex)); }
	FORCEINLINE TCppType GetPropertyValue_InContainer(const void* A, int32 ArrayIndex = 0) const { return *GetPropertyValuePtr_InContainer(A, ArrayIndex); }
	FORCEINLINE void SetPropertyValue_InContainer(void* A, const TCppType& Value, int32 ArrayIndex = 0) const { *GetPropertyValuePtr_InContainer(A, ArrayIndex) = Value; }

protected:
	virtual void InitializeValueInternal(void* Dest) const override { ::new (Dest) TCppType(); }
	virtual void DestroyValueInternal(void* Dest) const override { GetPropertyValuePtr(Dest)->~TCppType(); }
	virtual void CopyValueInternal(void* Dest, const void* Src) const override { *GetPropertyValuePtr(Dest) = GetPropertyValue(Src); }
};

/** Base of the number properties (and FByteProperty, which can also hold an enum). */
class COREUOBJECT_API FNumericProperty : public FProperty
{
	DECLARE_FIELD_CLASS(FNumericProperty, FProperty)

public:
	using FProperty::FProperty;

	virtual bool IsFloatingPoint() const { return false; }
	virtual bool IsInteger() const { return true; }
	virtual bool IsEnum() const { return GetIntPropertyEnum() != nullptr; }
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const = 0;
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
	virtual int64 GetSignedIntPropertyValue(const void* Data) const = 0;
	virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(const void* Data) const = 0;
	virtual FString GetNumericPropertyValueToString(const void* Data) const = 0;
	virtual void SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const = 0;
};

namespace UE::CoreUObject::Private
{
	// Number text: integers in decimal, floating point with six decimals ("1.500000").
	COREUOBJECT_API FString FormatNumber(int64 Value);
	COREUOBJECT_API FString FormatNumber(uint64 Value);
	COREUOBJECT_API FString FormatNumber(double Value);
	// Reads a number; returns the position after it or null.
	COREUOBJECT_API const TCHAR* ParseInteger(const TCHAR* Buffer, int64& OutValue, bool& bOutNegative, uint64& OutUnsigned);
	COREUOBJECT_API const TCHAR* ParseFloat(const TCHAR* Buffer, double& OutValue);
}

template <typename InTCppType>
class TProperty_Numeric : public TProperty<InTCppType, FNumericProperty>
{
	using Base = TProperty<InTCppType, FNumericProperty>;

public:
	typedef InTCppType TCppType;
	using Base::Base;

	virtual bool IsFloatingPoint() const override { return std::is_floating_point_v<TCppType>; }
	virtual bool IsInteger() const override { return std::is_integral_v<TCppType>; }
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const override { *Base::GetPropertyValuePtr(Data) = static_cast<TCppType>(Value); }
	virtual void SetIntPropertyValue(void* Data, int64 Value) const override { *Base::GetPropertyValuePtr(Data) = static_cast<TCppType>(Value); }
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const override { *Base::GetPropertyValuePtr(Data) = static_cast<TCppType>(Value); }
	virtual int64 GetSignedIntPropertyValue(const void* Data) const override { return static_cast<int64>(Base::GetPropertyValue(Data)); }
	virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const override { return static_cast<uint64>(Base::GetPropertyValue(Data)); }
	virtual double GetFloatingPointPropertyValue(const void* Data) const override { return static_cast<double>(Base::GetPropertyValue(Data)); }
	virtual FString GetNumericPropertyValueToString(const void* Data) const override { return Format(Base::GetPropertyValue(Data)); }
	virtual void SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const override { ParseInto(Value, Data); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return Base::GetPropertyValue(A) == Base::GetOptionalPropertyValue(B); }
	virtual uint32 GetValueTypeHash(const void* Src) const override { return GetTypeHash(Base::GetPropertyValue(Src)); }

protected:
	static FString Format(TCppType Value)
	{
		if constexpr (std::is_floating_point_v<TCppType>)
		{
			return UE::CoreUObject::Private::FormatNumber(static_cast<double>(Value));
		}
		else if constexpr (std::is_signed_v<TCppType>)
		{
			return UE::CoreUObject::Private::FormatNumber(static_cast<int64>(Value));
		}
		else
		{
			return UE::CoreUObject::Private::FormatNumber(static_cast<uint64>(Value));
		}
	}

	static const TCHAR* ParseInto(const TCHAR* Buffer, void* Data)
	{
		if constexpr (std::is_floating_point_v<TCppType>)
		{
			double Value = 0.0;
			const TCHAR* End = UE::CoreUObject::Private::ParseFloat(Buffer, Value);
			if (End)
			{
				*Base::GetPropertyValuePtr(Data) = static_cast<TCppType>(Value);
			}
			return End;
		}
		else
		{
			int64 Signed = 0;
			uint64 Unsigned = 0;
			bool bNegative = false;
			const TCHAR* End = UE::CoreUObject::Private::ParseInteger(Buffer, Signed, bNegative, Unsigned);
			if (End)
			{
				// A 64-bit unsigned value reads as Strtoui64 gives it; every other integer as Atoi64 does, then narrowed.
				*Base::GetPropertyValuePtr(Data) = std::is_same_v<TCppType, uint64> ? static_cast<TCppType>(Unsigned) : static_cast<TCppType>(Signed);
			}
			return End;
		}
	}

	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override
	{
		ValueStr += Format(Base::GetPropertyValue(PropertyValue));
	}
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override
	{
		return ParseInto(Buffer, Data);
	}
};

#define UE_DECLARE_NUMERIC_PROPERTY(TClass, TCppType, CppName) \
	class COREUOBJECT_API TClass : public TProperty_Numeric<TCppType> \
	{ \
		DECLARE_FIELD_CLASS(TClass, TProperty_Numeric<TCppType>) \
	public: \
		using TProperty_Numeric<TCppType>::TProperty_Numeric; \
		virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT(CppName); } \
	};

UE_DECLARE_NUMERIC_PROPERTY(FInt8Property, int8, "int8")
UE_DECLARE_NUMERIC_PROPERTY(FInt16Property, int16, "int16")
UE_DECLARE_NUMERIC_PROPERTY(FIntProperty, int32, "int32")
UE_DECLARE_NUMERIC_PROPERTY(FInt64Property, int64, "int64")
UE_DECLARE_NUMERIC_PROPERTY(FUInt16Property, uint16, "uint16")
UE_DECLARE_NUMERIC_PROPERTY(FUInt32Property, uint32, "uint32")
UE_DECLARE_NUMERIC_PROPERTY(FUInt64Property, uint64, "uint64")
UE_DECLARE_NUMERIC_PROPERTY(FFloatProperty, float, "float")
UE_DECLARE_NUMERIC_PROPERTY(FDoubleProperty, double, "double")

/** uint8, or TEnumAsByte<E> when Enum is set (text form: the enumerator's name). */
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
	DECLARE_FIELD_CLASS(FByteProperty, TProperty_Numeric<uint8>)

public:
	UEnum* Enum = nullptr;

	FByteProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UEnum* InEnum = nullptr)
		: TProperty_Numeric<uint8>(InOwner, InName, InObjectFlags, InOffset, InFlags), Enum(InEnum)
	{
	}

	virtual UEnum* GetIntPropertyEnum() const override { return Enum; }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** A native bool (text form True/False). */
class COREUOBJECT_API FBoolProperty : public FProperty
{
	DECLARE_FIELD_CLASS(FBoolProperty, FProperty)

public:
	FBoolProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags);

	bool GetPropertyValue(const void* A) const { return *static_cast<const bool*>(A); }
	void SetPropertyValue(void* A, bool Value) const { *static_cast<bool*>(A) = Value; }
	bool GetPropertyValue_InContainer(const void* A, int32 ArrayIndex = 0) const { return GetPropertyValue(ContainerPtrToValuePtr<void>(A, ArrayIndex)); }
	void SetPropertyValue_InContainer(void* A, bool Value, int32 ArrayIndex = 0) const { SetPropertyValue(ContainerPtrToValuePtr<void>(A, ArrayIndex), Value); }
	bool IsNativeBool() const { return true; }
	uint8 GetFieldMask() const { return 0xff; }

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("bool"); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual uint32 GetValueTypeHash(const void* Src) const override { return GetPropertyValue(Src) ? 1u : 0u; }

protected:
	virtual void InitializeValueInternal(void* Dest) const override { *static_cast<bool*>(Dest) = false; }
	virtual void DestroyValueInternal(void* Dest) const override {}
	virtual void CopyValueInternal(void* Dest, const void* Src) const override { *static_cast<bool*>(Dest) = *static_cast<const bool*>(Src); }
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** FString (text form: the string; quoted and escaped inside structs and containers). */
class COREUOBJECT_API FStrProperty : public TProperty<FString, FProperty>
{
	DECLARE_FIELD_CLASS(FStrProperty, FProperty)

public:
	using TProperty<FString, FProperty>::TProperty;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FString"); }
	/** Case-sensitive, as the engine compares string properties. */
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual uint32 GetValueTypeHash(const void* Src) const override { return GetTypeHash(GetPropertyValue(Src)); }

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FNameProperty : public TProperty<FName, FProperty>
{
	DECLARE_FIELD_CLASS(FNameProperty, FProperty)

public:
	using TProperty<FName, FProperty>::TProperty;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FName"); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual uint32 GetValueTypeHash(const void* Src) const override { return GetTypeHash(GetPropertyValue(Src)); }

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** FText (text form: NSLOCTEXT("Namespace", "Key", "Source") for localizable text, INVTEXT("...") otherwise). */
class COREUOBJECT_API FTextProperty : public TProperty<FText, FProperty>
{
	DECLARE_FIELD_CLASS(FTextProperty, FProperty)

public:
	using TProperty<FText, FProperty>::TProperty;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FText"); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** An enum class (or enum with a fixed underlying type); values are held by UnderlyingProp. Text form: the enumerator's name. */
class COREUOBJECT_API FEnumProperty : public FProperty
{
	DECLARE_FIELD_CLASS(FEnumProperty, FProperty)

public:
	FEnumProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UEnum* InEnum);
	virtual ~FEnumProperty() override;

	FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }
	UEnum* GetEnum() const { return Enum; }
	void SetEnum(UEnum* InEnum) { Enum = InEnum; }

	virtual void AddCppProperty(FProperty* Property) override;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual uint32 GetValueTypeHash(const void* Src) const override;

protected:
	virtual void InitializeValueInternal(void* Dest) const override;
	virtual void DestroyValueInternal(void* Dest) const override {}
	virtual void CopyValueInternal(void* Dest, const void* Src) const override;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	FNumericProperty* UnderlyingProp = nullptr;
	UEnum* Enum = nullptr;
};

/** A USTRUCT value (text form: "(Name=Value,...)"). */
class COREUOBJECT_API FStructProperty : public FProperty
{
	DECLARE_FIELD_CLASS(FStructProperty, FProperty)

public:
	UScriptStruct* Struct = nullptr;

	FStructProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UScriptStruct* InStruct);

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override;
	virtual bool ContainsObjectReference() const override;

protected:
	virtual void InitializeValueInternal(void* Dest) const override;
	virtual void DestroyValueInternal(void* Dest) const override;
	virtual void CopyValueInternal(void* Dest, const void* Src) const override;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** Base of object reference properties. Text form: "/Script/Module.Class'/Path/To.Object'" or None. */
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
	DECLARE_FIELD_CLASS(FObjectPropertyBase, FProperty)

public:
	UClass* PropertyClass = nullptr;

	FObjectPropertyBase(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InClass = nullptr);

	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const = 0;
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const = 0;
	UObject* GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex = 0) const { return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex)); }
	void SetObjectPropertyValue_InContainer(void* ContainerAddress, UObject* Value, int32 ArrayIndex = 0) const { SetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex), Value); }
	void SetPropertyClass(UClass* NewPropertyClass) { PropertyClass = NewPropertyClass; }

	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	/** The text form of a reference: "/Script/Module.Class'/Path/To.Object'", or None. */
	static FString GetExportPath(const UObject* Object);
	/** Whether Object may be stored here (null, or an instance of PropertyClass). */
	virtual bool AllowObject(const UObject* Object) const;

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** UFoo* and TObjectPtr<UFoo>: strong references followed by the garbage collector. */
class COREUOBJECT_API FObjectProperty : public TProperty<TObjectPtr<UObject>, FObjectPropertyBase>
{
	DECLARE_FIELD_CLASS(FObjectProperty, FObjectPropertyBase)

public:
	FObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InClass)
		: TProperty<TObjectPtr<UObject>, FObjectPropertyBase>(InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
		PropertyClass = InClass;
	}

	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override { return GetPropertyValue(PropertyValueAddress).Get(); }
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override { SetPropertyValue(PropertyValueAddress, Value); }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override;
	virtual bool ContainsObjectReference() const override { return true; }
};

/** TWeakObjectPtr<UFoo>: not followed by the garbage collector; reads as null once the object is gone. */
class COREUOBJECT_API FWeakObjectProperty : public TProperty<FWeakObjectPtr, FObjectPropertyBase>
{
	DECLARE_FIELD_CLASS(FWeakObjectProperty, FObjectPropertyBase)

public:
	FWeakObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InClass)
		: TProperty<FWeakObjectPtr, FObjectPropertyBase>(InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
		PropertyClass = InClass;
	}

	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override { return GetPropertyValue(PropertyValueAddress).Get(); }
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override { SetPropertyValue(PropertyValueAddress, FWeakObjectPtr(Value)); }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
};

/** UClass* and TSubclassOf<UFoo>: a class that is MetaClass or a subclass of it. */
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
	DECLARE_FIELD_CLASS(FClassProperty, FObjectProperty)

public:
	UClass* MetaClass = nullptr;

	FClassProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InMetaClass);

	void SetMetaClass(UClass* NewMetaClass) { MetaClass = NewMetaClass; }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool AllowObject(const UObject* Object) const override;
};

namespace UE::CoreUObject::Private
{
	/** Type-erased construction, destruction and copying of one C++ type. */
	struct FPropertyValueOps
	{
		int32 Size = 0;
		int32 Alignment = 1;
		void (*Construct)(void* Dest) = nullptr;
		void (*Destruct)(void* Dest) = nullptr;
		void (*Copy)(void* Dest, const void* Src) = nullptr;
		bool (*Equals)(const void* A, const void* B) = nullptr;  // null when the type has no operator==
	};

	/** Access to a TArray<T> without knowing T. */
	struct FScriptArrayOps
	{
		FPropertyValueOps Value;
		int32 (*Num)(const void* Array) = nullptr;
		void* (*GetData)(void* Array) = nullptr;
		void (*Resize)(void* Array, int32 NewNum) = nullptr;
		void (*RemoveAt)(void* Array, int32 Index, int32 Count) = nullptr;
		void (*InsertDefaulted)(void* Array, int32 Index, int32 Count) = nullptr;
	};

	/** Access to a TMap<K, V> without knowing K and V. */
	struct FScriptMapOps
	{
		FPropertyValueOps Value;
		int32 (*Num)(const void* Map) = nullptr;
		// Appends key and value addresses of every pair, in iteration order (key, value, key, value, ...).
		void (*GetPairs)(void* Map, TArray<void*>& OutKeyValuePtrs) = nullptr;
		void* (*Find)(void* Map, const void* Key) = nullptr;
		void* (*FindOrAdd)(void* Map, const void* Key) = nullptr;
		bool (*Remove)(void* Map, const void* Key) = nullptr;
		void (*Empty)(void* Map) = nullptr;
	};

	/** Access to a TSet<T> without knowing T. */
	struct FScriptSetOps
	{
		FPropertyValueOps Value;
		int32 (*Num)(const void* Set) = nullptr;
		void (*GetElements)(void* Set, TArray<void*>& OutElementPtrs) = nullptr;
		bool (*Add)(void* Set, const void* Element) = nullptr;
		bool (*Contains)(const void* Set, const void* Element) = nullptr;
		bool (*Remove)(void* Set, const void* Element) = nullptr;
		void (*Empty)(void* Set) = nullptr;
	};

	template <typename T>
	struct TPropertyValueOps
	{
		static void Construct(void* Dest) { ::new (Dest) T(); }
		static void Destruct(void* Dest) { static_cast<T*>(Dest)->~T(); }
		static void Copy(void* Dest, const void* Src) { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); }
		static bool Equals(const void* A, const void* B) { return *static_cast<const T*>(A) == *static_cast<const T*>(B); }

		// bWithEquals: take operator== when the type has one (containers compare element by element instead).
		template <bool bWithEquals = true>
		static FPropertyValueOps Make()
		{
			FPropertyValueOps Ops;
			Ops.Size = static_cast<int32>(sizeof(T));
			Ops.Alignment = static_cast<int32>(alignof(T));
			Ops.Construct = &Construct;
			Ops.Destruct = &Destruct;
			Ops.Copy = &Copy;
			if constexpr (bWithEquals && requires(const T& A, const T& B) { { A == B } -> std::convertible_to<bool>; })
			{
				Ops.Equals = &Equals;
			}
			return Ops;
		}

		static const FPropertyValueOps& Get()
		{
			static const FPropertyValueOps Ops = Make<true>();
			return Ops;
		}
	};

	template <typename TArrayType>
	struct TScriptArrayOps
	{
		using ElementType = typename TArrayType::ElementType;
		static const FScriptArrayOps& Get()
		{
			static const FScriptArrayOps Ops = []
			{
				FScriptArrayOps Result;
				Result.Value = TPropertyValueOps<TArrayType>::template Make<false>();  // compared element by element
				Result.Num = [](const void* Array) { return static_cast<const TArrayType*>(Array)->Num(); };
				Result.GetData = [](void* Array) -> void* { return static_cast<TArrayType*>(Array)->GetData(); };
				Result.Resize = [](void* Array, int32 NewNum) { static_cast<TArrayType*>(Array)->SetNum(NewNum); };
				Result.RemoveAt = [](void* Array, int32 Index, int32 Count) { static_cast<TArrayType*>(Array)->RemoveAt(Index, Count); };
				Result.InsertDefaulted = [](void* Array, int32 Index, int32 Count) { static_cast<TArrayType*>(Array)->InsertDefaulted(Index, Count); };
				return Result;
			}();
			return Ops;
		}
	};

	template <typename TMapType>
	struct TScriptMapOps
	{
		using KeyType = typename TMapType::KeyType;
		using ValueType = typename TMapType::ValueType;
		static const FScriptMapOps& Get()
		{
			static const FScriptMapOps Ops = []
			{
				FScriptMapOps Result;
				Result.Value = TPropertyValueOps<TMapType>::template Make<false>();
				Result.Num = [](const void* Map) { return static_cast<const TMapType*>(Map)->Num(); };
				Result.GetPairs = [](void* Map, TArray<void*>& Out)
				{
					for (auto& Pair : *static_cast<TMapType*>(Map))
					{
						Out.Add(const_cast<void*>(static_cast<const void*>(&Pair.Key)));
						Out.Add(static_cast<void*>(&Pair.Value));
					}
				};
				Result.Find = [](void* Map, const void* Key) -> void* { return static_cast<TMapType*>(Map)->Find(*static_cast<const KeyType*>(Key)); };
				Result.FindOrAdd = [](void* Map, const void* Key) -> void* { return &static_cast<TMapType*>(Map)->FindOrAdd(*static_cast<const KeyType*>(Key)); };
				Result.Remove = [](void* Map, const void* Key) { return static_cast<TMapType*>(Map)->Remove(*static_cast<const KeyType*>(Key)) > 0; };
				Result.Empty = [](void* Map) { static_cast<TMapType*>(Map)->Empty(); };
				return Result;
			}();
			return Ops;
		}
	};

	template <typename TSetType>
	struct TScriptSetOps
	{
		using ElementType = typename TSetType::ElementType;
		static const FScriptSetOps& Get()
		{
			static const FScriptSetOps Ops = []
			{
				FScriptSetOps Result;
				Result.Value = TPropertyValueOps<TSetType>::template Make<false>();
				Result.Num = [](const void* Set) { return static_cast<const TSetType*>(Set)->Num(); };
				Result.GetElements = [](void* Set, TArray<void*>& Out)
				{
					for (auto& Element : *static_cast<TSetType*>(Set))
					{
						Out.Add(const_cast<void*>(static_cast<const void*>(&Element)));
					}
				};
				Result.Add = [](void* Set, const void* Element)
				{
					bool bAlreadyInSet = false;
					static_cast<TSetType*>(Set)->Add(*static_cast<const ElementType*>(Element), &bAlreadyInSet);
					return !bAlreadyInSet;
				};
				Result.Contains = [](const void* Set, const void* Element) { return static_cast<const TSetType*>(Set)->Contains(*static_cast<const ElementType*>(Element)); };
				Result.Remove = [](void* Set, const void* Element) { return static_cast<TSetType*>(Set)->Remove(*static_cast<const ElementType*>(Element)) > 0; };
				Result.Empty = [](void* Set) { static_cast<TSetType*>(Set)->Empty(); };
				return Result;
			}();
			return Ops;
		}
	};
}

/**
 * A property whose values are built, destroyed and copied through a table of functions made for its C++ type:
 * FPropertyValueOps itself, or a container table holding one as Value.
 */
template <typename InOpsType>
class TPropertyWithValueOps : public FProperty
{
public:
	typedef InOpsType OpsType;

	TPropertyWithValueOps(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const OpsType& InOps)
		: FProperty(InOwner, InName, InObjectFlags, InOffset, InFlags)
		, Ops(&InOps)
	{
		this->ElementSize = GetValueOps().Size;
		this->Alignment = GetValueOps().Alignment;
	}

	const OpsType& GetOps() const { return *Ops; }

protected:
	const UE::CoreUObject::Private::FPropertyValueOps& GetValueOps() const
	{
		if constexpr (std::is_same_v<OpsType, UE::CoreUObject::Private::FPropertyValueOps>)
		{
			return *Ops;
		}
		else
		{
			return Ops->Value;
		}
	}

	virtual void InitializeValueInternal(void* Dest) const override { GetValueOps().Construct(Dest); }
	virtual void DestroyValueInternal(void* Dest) const override { GetValueOps().Destruct(Dest); }
	virtual void CopyValueInternal(void* Dest, const void* Src) const override { GetValueOps().Copy(Dest, Src); }

	const OpsType* Ops;
};

/** TArray<T> (text form: "(Value,Value)"). */
class COREUOBJECT_API FArrayProperty : public TPropertyWithValueOps<UE::CoreUObject::Private::FScriptArrayOps>
{
	DECLARE_FIELD_CLASS(FArrayProperty, FProperty)

public:
	FProperty* Inner = nullptr;

	FArrayProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const UE::CoreUObject::Private::FScriptArrayOps& InOps);
	virtual ~FArrayProperty() override;

	virtual void AddCppProperty(FProperty* Property) override;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override;
	virtual bool ContainsObjectReference() const override { return Inner && Inner->ContainsObjectReference(); }

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** TMap<K, V> (text form: "((Key, Value),(Key, Value))"). */
class COREUOBJECT_API FMapProperty : public TPropertyWithValueOps<UE::CoreUObject::Private::FScriptMapOps>
{
	DECLARE_FIELD_CLASS(FMapProperty, FProperty)

public:
	FProperty* KeyProp = nullptr;
	FProperty* ValueProp = nullptr;

	FMapProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const UE::CoreUObject::Private::FScriptMapOps& InOps);
	virtual ~FMapProperty() override;

	virtual void AddCppProperty(FProperty* Property) override;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override;
	virtual bool ContainsObjectReference() const override { return (KeyProp && KeyProp->ContainsObjectReference()) || (ValueProp && ValueProp->ContainsObjectReference()); }

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** TSet<T> (text form: "(Value,Value)"). */
class COREUOBJECT_API FSetProperty : public TPropertyWithValueOps<UE::CoreUObject::Private::FScriptSetOps>
{
	DECLARE_FIELD_CLASS(FSetProperty, FProperty)

public:
	FProperty* ElementProp = nullptr;

	FSetProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const UE::CoreUObject::Private::FScriptSetOps& InOps);
	virtual ~FSetProperty() override;

	virtual void AddCppProperty(FProperty* Property) override;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void AddReferencedObjects(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override;
	virtual bool ContainsObjectReference() const override { return ElementProp && ElementProp->ContainsObjectReference(); }

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** A dynamic delegate held by value; it has no text form. */
class COREUOBJECT_API FDelegateProperty : public TPropertyWithValueOps<UE::CoreUObject::Private::FPropertyValueOps>
{
	DECLARE_FIELD_CLASS(FDelegateProperty, FProperty)

public:
	UFunction* SignatureFunction = nullptr;

	FDelegateProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const UE::CoreUObject::Private::FPropertyValueOps& InOps);

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FScriptDelegate"); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override {}
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override { return nullptr; }
};

/** A dynamic multicast delegate held by value; it has no text form. */
class COREUOBJECT_API FMulticastDelegateProperty : public TPropertyWithValueOps<UE::CoreUObject::Private::FPropertyValueOps>
{
	DECLARE_FIELD_CLASS(FMulticastDelegateProperty, FProperty)

public:
	UFunction* SignatureFunction = nullptr;

	FMulticastDelegateProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, const UE::CoreUObject::Private::FPropertyValueOps& InOps);

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FMulticastScriptDelegate"); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override {}
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override { return nullptr; }
};

class COREUOBJECT_API FMulticastInlineDelegateProperty : public FMulticastDelegateProperty
{
	DECLARE_FIELD_CLASS(FMulticastInlineDelegateProperty, FMulticastDelegateProperty)

public:
	using FMulticastDelegateProperty::FMulticastDelegateProperty;
};

/** Reads and changes an array value through its FArrayProperty. */
class FScriptArrayHelper
{
public:
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
		: Property(InProperty), Array(const_cast<void*>(InArray)), ElementSize(InProperty->Inner->ElementSize)
	{
	}

	int32 Num() const { return Property->GetOps().Num(Array); }
	UE_STANDIN_ONLY int32 NumUnchecked() const { return Num(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	uint8* GetRawPtr(int32 Index = 0) { return Num() == 0 ? nullptr : static_cast<uint8*>(Property->GetOps().GetData(Array)) + static_cast<SIZE_T>(Index) * ElementSize; }
	const uint8* GetRawPtr(int32 Index = 0) const { return const_cast<FScriptArrayHelper*>(this)->GetRawPtr(Index); }
	uint8* GetElementPtr(int32 Index) { return GetRawPtr(Index); }
	/** Appends a default-constructed element; returns its index. */
	int32 AddValue() { return AddValues(1); }
	int32 AddValues(int32 Count)
	{
		const int32 OldNum = Num();
		Resize(OldNum + Count);
		return OldNum;
	}
	void Resize(int32 NewNum) { Property->GetOps().Resize(Array, NewNum < 0 ? 0 : NewNum); }
	void EmptyValues(int32 Slack = 0) { Resize(0); }
	void EmptyAndAddValues(int32 Count) { Resize(0); Resize(Count); }
	void RemoveValues(int32 Index, int32 Count = 1) { Property->GetOps().RemoveAt(Array, Index, Count); }
	void InsertValues(int32 Index, int32 Count = 1) { Property->GetOps().InsertDefaulted(Array, Index, Count); }

private:
	const FArrayProperty* Property;
	void* Array;
	int32 ElementSize;
};

class FScriptArrayHelper_InContainer : public FScriptArrayHelper
{
public:
	FScriptArrayHelper_InContainer(const FArrayProperty* InProperty, const void* InContainer, int32 FixedArrayIndex = 0)
		: FScriptArrayHelper(InProperty, InProperty->ContainerPtrToValuePtr<void>(InContainer, FixedArrayIndex))
	{
	}
};

/** Reads and changes a map value through its FMapProperty. Indices run over the pairs in iteration order. */
class FScriptMapHelper
{
public:
	FScriptMapHelper(const FMapProperty* InProperty, const void* InMap)
		: Property(InProperty), Map(const_cast<void*>(InMap))
	{
		Refresh();
	}

	int32 Num() const { return Pairs.Num() / 2; }
	int32 GetMaxIndex() const { return Num(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	uint8* GetKeyPtr(int32 Index) { return static_cast<uint8*>(Pairs[Index * 2]); }
	uint8* GetValuePtr(int32 Index) { return static_cast<uint8*>(Pairs[Index * 2 + 1]); }
	uint8* GetPairPtr(int32 Index) { return GetKeyPtr(Index); }
	const FProperty* GetKeyProperty() const { return Property->KeyProp; }
	const FProperty* GetValueProperty() const { return Property->ValueProp; }

	/** Value of the pair with this key, or null. */
	uint8* FindValueFromHash(const void* KeyPtr) { return static_cast<uint8*>(Property->GetOps().Find(Map, KeyPtr)); }
	/** Value of the pair with this key, added (default-constructed) when missing. */
	uint8* FindOrAdd(const void* KeyPtr)
	{
		uint8* Result = static_cast<uint8*>(Property->GetOps().FindOrAdd(Map, KeyPtr));
		Refresh();
		return Result;
	}
	void AddPair(const void* KeyPtr, const void* ValuePtr)
	{
		uint8* Value = FindOrAdd(KeyPtr);
		Property->ValueProp->CopySingleValue(Value, ValuePtr);
	}
	bool RemovePair(const void* KeyPtr)
	{
		const bool bRemoved = Property->GetOps().Remove(Map, KeyPtr);
		Refresh();
		return bRemoved;
	}
	void EmptyValues(int32 Slack = 0)
	{
		Property->GetOps().Empty(Map);
		Refresh();
	}

private:
	void Refresh()
	{
		Pairs.Reset();
		Property->GetOps().GetPairs(Map, Pairs);
	}

	const FMapProperty* Property;
	void* Map;
	TArray<void*> Pairs;
};

class FScriptMapHelper_InContainer : public FScriptMapHelper
{
public:
	FScriptMapHelper_InContainer(const FMapProperty* InProperty, const void* InContainer, int32 FixedArrayIndex = 0)
		: FScriptMapHelper(InProperty, InProperty->ContainerPtrToValuePtr<void>(InContainer, FixedArrayIndex))
	{
	}
};

/** Reads and changes a set value through its FSetProperty. Indices run over the elements in iteration order. */
class FScriptSetHelper
{
public:
	FScriptSetHelper(const FSetProperty* InProperty, const void* InSet)
		: Property(InProperty), Set(const_cast<void*>(InSet))
	{
		Refresh();
	}

	int32 Num() const { return Elements.Num(); }
	int32 GetMaxIndex() const { return Num(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	uint8* GetElementPtr(int32 Index) { return static_cast<uint8*>(Elements[Index]); }
	const FProperty* GetElementProperty() const { return Property->ElementProp; }
	bool AddElement(const void* ElementPtr)
	{
		const bool bAdded = Property->GetOps().Add(Set, ElementPtr);
		Refresh();
		return bAdded;
	}
	bool Contains(const void* ElementPtr) const { return Property->GetOps().Contains(Set, ElementPtr); }
	bool RemoveElement(const void* ElementPtr)
	{
		const bool bRemoved = Property->GetOps().Remove(Set, ElementPtr);
		Refresh();
		return bRemoved;
	}
	void EmptyElements(int32 Slack = 0)
	{
		Property->GetOps().Empty(Set);
		Refresh();
	}

private:
	void Refresh()
	{
		Elements.Reset();
		Property->GetOps().GetElements(Set, Elements);
	}

	const FSetProperty* Property;
	void* Set;
	TArray<void*> Elements;
};

namespace EFieldIteratorFlags
{
	enum SuperClassFlags
	{
		ExcludeSuper = 0,
		IncludeSuper,
	};
	enum DeprecatedPropertyFlags
	{
		ExcludeDeprecated,
		IncludeDeprecated,
	};
	enum InterfaceClassFlags
	{
		ExcludeInterfaces,
		IncludeInterfaces,
	};
}

enum class EFieldIterationFlags : uint8
{
	None = 0,
	IncludeSuper = 1 << 0,
	IncludeDeprecated = 1 << 1,
	IncludeInterfaces = 1 << 2,
	IncludeAll = IncludeSuper | IncludeDeprecated | IncludeInterfaces,
	Default = IncludeSuper | IncludeDeprecated,
};

namespace UE::CoreUObject::Private
{
	// The fields of one struct in the order TFieldIterator visits them: the struct's own first, then its super's.
	COREUOBJECT_API void CollectProperties(const UStruct* Struct, bool bIncludeSuper, TArray<FProperty*>& Out);
	COREUOBJECT_API void CollectFunctions(const UStruct* Struct, bool bIncludeSuper, TArray<UFunction*>& Out);
}

/** Iterates the properties (FProperty or a kind of it) or the functions (UFunction) of a struct or class. */
template <class T>
class TFieldIterator
{
public:
	explicit TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags SuperClassFlags = EFieldIteratorFlags::IncludeSuper,
		EFieldIteratorFlags::DeprecatedPropertyFlags DeprecatedFieldFlags = EFieldIteratorFlags::IncludeDeprecated,
		EFieldIteratorFlags::InterfaceClassFlags InterfaceFieldFlags = EFieldIteratorFlags::ExcludeInterfaces)
	{
		Init(InStruct, SuperClassFlags == EFieldIteratorFlags::IncludeSuper, DeprecatedFieldFlags == EFieldIteratorFlags::IncludeDeprecated);
	}
	TFieldIterator(const UStruct* InStruct, EFieldIterationFlags Flags)
	{
		Init(InStruct, (static_cast<uint8>(Flags) & static_cast<uint8>(EFieldIterationFlags::IncludeSuper)) != 0,
			(static_cast<uint8>(Flags) & static_cast<uint8>(EFieldIterationFlags::IncludeDeprecated)) != 0);
	}

	explicit operator bool() const { return Index < Fields.Num(); }
	bool operator!() const { return !static_cast<bool>(*this); }
	TFieldIterator& operator++()
	{
		++Index;
		return *this;
	}
	T* operator*() const { return Fields[Index]; }
	T* operator->() const { return Fields[Index]; }
	bool operator==(const TFieldIterator& Other) const { return (Index >= Fields.Num()) == (Other.Index >= Other.Fields.Num()); }
	bool operator!=(const TFieldIterator& Other) const { return !(*this == Other); }
	UStruct* GetStruct() const { return nullptr; }

	// Iterator over nothing, used as the end of a TFieldRange.
	TFieldIterator() = default;

private:
	void Init(const UStruct* InStruct, bool bIncludeSuper, bool bIncludeDeprecated)
	{
		if (!InStruct)
		{
			return;
		}
		if constexpr (std::is_base_of_v<UFunction, T>)
		{
			TArray<UFunction*> All;
			UE::CoreUObject::Private::CollectFunctions(InStruct, bIncludeSuper, All);
			for (UFunction* Function : All)
			{
				Fields.Add(static_cast<T*>(Function));
			}
		}
		else
		{
			TArray<FProperty*> All;
			UE::CoreUObject::Private::CollectProperties(InStruct, bIncludeSuper, All);
			for (FProperty* Property : All)
			{
				if (T* Typed = CastField<T>(Property))
				{
					if (bIncludeDeprecated || !Property->HasAnyPropertyFlags(CPF_Deprecated))
					{
						Fields.Add(Typed);
					}
				}
			}
		}
	}

	TArray<T*> Fields;
	int32 Index = 0;
};

template <class T>
struct TFieldRange
{
	explicit TFieldRange(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags SuperClassFlags = EFieldIteratorFlags::IncludeSuper,
		EFieldIteratorFlags::DeprecatedPropertyFlags DeprecatedFieldFlags = EFieldIteratorFlags::IncludeDeprecated)
		: Begin(InStruct, SuperClassFlags, DeprecatedFieldFlags)
	{
	}
	TFieldRange(const UStruct* InStruct, EFieldIterationFlags Flags)
		: Begin(InStruct, Flags)
	{
	}

	friend TFieldIterator<T> begin(const TFieldRange& Range) { return Range.Begin; }
	friend TFieldIterator<T> end(const TFieldRange& Range) { return TFieldIterator<T>(); }

	TFieldIterator<T> Begin;
};

/** The property of that name (and kind) in Owner or its super structs, or null. */
template <typename T = FProperty>
T* FindFProperty(const UStruct* Owner, FName FieldName)
{
	return Owner ? CastField<T>(Owner->FindPropertyByName(FieldName)) : nullptr;
}

template <typename T = FProperty>
T* FindFProperty(const UStruct* Owner, const TCHAR* FieldName)
{
	return FindFProperty<T>(Owner, FName(FieldName));
}

/** The property of an object's class. */
template <typename T = FProperty>
T* FindFieldChecked(const UStruct* Owner, FName FieldName)
{
	T* Result = FindFProperty<T>(Owner, FieldName);
	check(Result != nullptr);
	return Result;
}

#if WITH_EDITOR
enum class EPropertyChangeType : uint32
{
	Unspecified = 1 << 0,
	ArrayAdd = 1 << 1,
	ArrayRemove = 1 << 2,
	ArrayClear = 1 << 3,
	ValueSet = 1 << 4,
	Duplicate = 1 << 5,
	Interactive = 1 << 6,
	Redirected = 1 << 7,
	ArrayMove = 1 << 8,
	ToggleEditable = 1 << 9,
};

/** What PostEditChangeProperty receives: the changed property and its top-level member property. */
struct FPropertyChangedEvent
{
	FProperty* Property = nullptr;
	FProperty* MemberProperty = nullptr;
	EPropertyChangeType ChangeType = EPropertyChangeType::Unspecified;

	explicit FPropertyChangedEvent(FProperty* InProperty, EPropertyChangeType InChangeType = EPropertyChangeType::Unspecified)
		: Property(InProperty), MemberProperty(InProperty), ChangeType(InChangeType)
	{
	}

	FName GetPropertyName() const { return Property ? Property->GetFName() : FName(); }
	FName GetMemberPropertyName() const { return MemberProperty ? MemberProperty->GetFName() : FName(); }
};
#endif

namespace UE::CoreUObject::Private
{
	/** The underlying number property of an enum property, chosen from the enum's C++ underlying type. */
	/** The underlying number property of an enum property, chosen from the enum's C++ underlying type. */
	template <typename TEnum>
	void NewEnumUnderlyingProperty(FEnumProperty* EnumProperty)
	{
		using TUnderlying = std::underlying_type_t<TEnum>;
		const EObjectFlags Flags = RF_Public | RF_Transient | RF_MarkAsNative;
		if constexpr (sizeof(TUnderlying) == 1)
		{
			if constexpr (std::is_signed_v<TUnderlying>)
			{
				EnumProperty->AddCppProperty(new FInt8Property(EnumProperty, FName(TEXT("UnderlyingType")), Flags, 0, CPF_None));
			}
			else
			{
				EnumProperty->AddCppProperty(new FByteProperty(EnumProperty, FName(TEXT("UnderlyingType")), Flags, 0, CPF_None));
			}
		}
		else if constexpr (sizeof(TUnderlying) == 2)
		{
			if constexpr (std::is_signed_v<TUnderlying>)
			{
				EnumProperty->AddCppProperty(new FInt16Property(EnumProperty, FName(TEXT("UnderlyingType")), Flags, 0, CPF_None));
			}
			else
			{
				EnumProperty->AddCppProperty(new FUInt16Property(EnumProperty, FName(TEXT("UnderlyingType")), Flags, 0, CPF_None));
			}
		}
		else if constexpr (sizeof(TUnderlying) == 4)
		{
			if constexpr (std::is_signed_v<TUnderlying>)
			{
				EnumProperty->AddCppProperty(new FIntProperty(EnumProperty, FName(TEXT("UnderlyingType")), Flags, 0, CPF_None));
			}
			else
			{
				EnumProperty->AddCppProperty(new FUInt32Property(EnumProperty, FName(TEXT("UnderlyingType")), Flags, 0, CPF_None));
			}
		}
		else
		{
			if constexpr (std::is_signed_v<TUnderlying>)
			{
				EnumProperty->AddCppProperty(new FInt64Property(EnumProperty, FName(TEXT("UnderlyingType")), Flags, 0, CPF_None));
			}
			else
			{
				EnumProperty->AddCppProperty(new FUInt64Property(EnumProperty, FName(TEXT("UnderlyingType")), Flags, 0, CPF_None));
			}
		}
	}

	/**
	 * A property for an F type declared in another module: a struct property when the type is a USTRUCT (or an engine
	 * struct with TBaseStructure), else a dynamic delegate property.
	 */
	template <typename T>
	FProperty* NewStructOrDelegateProperty(FFieldVariant Owner, const FName& Name, EObjectFlags ObjectFlags, int32 Offset, EPropertyFlags Flags)
	{
		if constexpr (requires { T::StaticStruct(); } || requires { TBaseStructure<T>::Get(); })
		{
			return new FStructProperty(Owner, Name, ObjectFlags, Offset, Flags, StaticStruct<T>());
		}
		else if constexpr (requires(const T& Delegate) { Delegate.IsBound(); Delegate.Contains(std::declval<const typename T::FDelegate&>()); })
		{
			return new FMulticastInlineDelegateProperty(Owner, Name, ObjectFlags, Offset, Flags, TPropertyValueOps<T>::Get());
		}
		else if constexpr (requires(const T& Delegate) { Delegate.IsBound(); Delegate.GetUObject(); })
		{
			return new FDelegateProperty(Owner, Name, ObjectFlags, Offset, Flags, TPropertyValueOps<T>::Get());
		}
		else
		{
			static_assert(sizeof(T) == 0, "UPROPERTY type is neither a USTRUCT nor a dynamic delegate");
			return nullptr;
		}
	}
}
