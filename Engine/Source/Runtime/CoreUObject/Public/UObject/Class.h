// Reflection objects: UField, UStruct, UScriptStruct, UClass, UEnum and UFunction, with StaticStruct/TBaseStructure.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Field.h"
#include "UObject/Script.h"
#include "UObject/TopLevelAssetPath.h"

class FProperty;
struct FFrame;
class FOutputDevice;
class FReferenceCollector;
class UFunction;

namespace UE::CoreUObject::Private
{
	struct FClassParams;
	struct FStructParams;
	struct FEnumParams;
	struct FFunctionParams;
	struct FReflectionAccess;
}

/** Base of every reflection object; holds the metadata that HeaderTool wrote (ToolTip, Category, ...). */
class COREUOBJECT_API UField : public UObject
{
public:
	typedef UObject Super;
	typedef UField ThisClass;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }
	static void __DefaultConstructor(const FObjectInitializer& X);

	UField() = default;

	UClass* GetOwnerClass() const;
	UStruct* GetOwnerStruct() const;

#if WITH_EDITORONLY_DATA
	bool HasMetaData(const TCHAR* Key) const { return HasMetaData(FName(Key)); }
	bool HasMetaData(const FName& Key) const;
	const FString& GetMetaData(const TCHAR* Key) const { return GetMetaData(FName(Key)); }
	const FString& GetMetaData(const FName& Key) const;
	const FString* FindMetaData(const TCHAR* Key) const { return FindMetaData(FName(Key)); }
	const FString* FindMetaData(const FName& Key) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue) { SetMetaData(FName(Key), FString(InValue)); }
	void SetMetaData(const FName& Key, const FString& InValue);
	void RemoveMetaData(const TCHAR* Key);
	bool GetBoolMetaData(const TCHAR* Key) const;
	FText GetDisplayNameText() const;
	FText GetToolTipText(bool bShortTooltip = false) const;
	UE_STANDIN_ONLY const TMap<FName, FString>& GetMetaDataMap() const { return MetaDataMap; }
#endif

private:
#if WITH_EDITORONLY_DATA
	TMap<FName, FString> MetaDataMap;
#endif
};

/** A type with properties: the base of UScriptStruct, UClass and UFunction. */
class COREUOBJECT_API UStruct : public UField
{
public:
	typedef UField Super;
	typedef UStruct ThisClass;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }
	static void __DefaultConstructor(const FObjectInitializer& X);

	UStruct() = default;
	virtual ~UStruct() override;

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* NewSuperStruct) { SuperStruct = NewSuperStruct; }
	bool IsChildOf(const UStruct* SomeBase) const;
	template <class T>
	bool IsChildOf() const
	{
		return IsChildOf(T::StaticClass());
	}

	/** Size of the C++ type, and its alignment. */
	int32 GetPropertiesSize() const { return PropertiesSize; }
	int32 GetStructureSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }

	/** Appends a property (in declaration order) to this struct's own properties. */
	virtual void AddCppProperty(FProperty* Property);
	/** The property of that name, here or in a super struct. */
	FProperty* FindPropertyByName(FName InName) const;

	/** First of this struct's own properties (FField::Next links the rest); super struct properties are not included. */
	FField* ChildProperties = nullptr;

	/** This struct's own properties, in declaration order. */
	UE_STANDIN_ONLY const TArray<FProperty*>& GetOwnProperties() const { return OwnProperties; }

	/** Writes "(Name=Value,...)" for every property (strings quoted), as the engine writes structs in config and clipboard text. */
	void ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope) const;
	/** Reads "(Name=Value,...)"; returns the position after ')' or null on malformed text. */
	const TCHAR* ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const;

	/** Constructs, destroys and copies values of this struct's properties only (UScriptStruct uses the C++ operations). */
	virtual void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	virtual void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;

protected:
	friend struct UE::CoreUObject::Private::FReflectionAccess;
	UStruct* SuperStruct = nullptr;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
	TArray<FProperty*> OwnProperties;
};

/** A USTRUCT: properties plus the C++ operations (construct, destroy, copy) of its native type. */
class COREUOBJECT_API UScriptStruct : public UStruct
{
public:
	typedef UStruct Super;
	typedef UScriptStruct ThisClass;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }
	static void __DefaultConstructor(const FObjectInitializer& X);

	/** The C++ operations of a struct type. */
	class COREUOBJECT_API ICppStructOps
	{
	public:
		ICppStructOps(int32 InSize, int32 InAlignment) : Size(InSize), Alignment(InAlignment) {}
		virtual ~ICppStructOps() = default;
		virtual void Construct(void* Dest) = 0;
		virtual void Destruct(void* Dest) = 0;
		virtual bool Copy(void* Dest, const void* Src, int32 ArrayDim) = 0;
		virtual bool HasIdentical() { return false; }
		virtual bool Identical(const void* A, const void* B, uint32 PortFlags, bool& bOutResult) { return false; }
		// A text form of its own (FGuid, FDateTime); otherwise values are written as "(Name=Value,...)".
		virtual bool HasExportTextItem() { return false; }
		virtual bool ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) { return false; }
		virtual bool HasImportTextItem() { return false; }
		virtual bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) { return false; }
		int32 GetSize() const { return Size; }
		int32 GetAlignment() const { return Alignment; }

	private:
		int32 Size;
		int32 Alignment;
	};

	EStructFlags StructFlags = STRUCT_NoFlags;

	ICppStructOps* GetCppStructOps() const { return CppStructOps; }
	UE_STANDIN_ONLY bool HasStructFlags(EStructFlags Flags) const { return (StructFlags & Flags) != 0; }

	virtual void InitializeStruct(void* Dest, int32 ArrayDim = 1) const override;
	virtual void DestroyStruct(void* Dest, int32 ArrayDim = 1) const override;
	void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
	void ClearScriptStruct(void* Dest, int32 ArrayDim = 1) const;
	/** Property-by-property comparison. */
	bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const;
	FString GetStructCPPName() const { return TEXT("F") + GetName(); }

private:
	friend struct UE::CoreUObject::Private::FReflectionAccess;
	ICppStructOps* CppStructOps = nullptr;
};

/** A UCLASS: properties, functions, flags, config file and the class default object. */
class COREUOBJECT_API UClass : public UStruct
{
public:
	typedef UStruct Super;
	typedef UClass ThisClass;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }
	static void __DefaultConstructor(const FObjectInitializer& X);

	typedef void (*ClassConstructorType)(const FObjectInitializer&);
	typedef void (*ClassAddReferencedObjectsType)(UObject*, FReferenceCollector&);

	ClassConstructorType ClassConstructor = nullptr;
	ClassAddReferencedObjectsType ClassAddReferencedObjects = nullptr;
	EClassFlags ClassFlags = CLASS_None;
	/** The config file of the class ("Editor", "Engine", "Game", ...). */
	FName ClassConfigName;
	UClass* ClassWithin = nullptr;
	/** Counter for unique object names of this class. */
	int32 ClassUnique = 0;

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
	/** The class's path ("/Script/Module.Class"), as asset registry filters name classes. */
	FTopLevelAssetPath GetClassPathName() const { return FTopLevelAssetPath(this); }

	/** The class default object, created (after the super class's) on first use. */
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template <class T>
	T* GetDefaultObject() const
	{
		return static_cast<T*>(GetDefaultObject());
	}

	bool HasAnyClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) != 0; }
	bool HasAllClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) == FlagsToCheck; }
	EClassFlags GetClassFlags() const { return ClassFlags; }

	UFunction* FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
	void AddFunctionToFunctionMap(UFunction* Function, FName FuncName);
	/** This class's own functions, in declaration order. */
	UE_STANDIN_ONLY const TArray<UFunction*>& GetOwnFunctions() const { return OwnFunctions; }

	/** The path of the class's config file (GEditorIni for "Editor", ...). */
	FString GetConfigName() const;
	/** "U" or "A" (actors). */
	const TCHAR* GetPrefixCPP() const;

	UClass* GetAuthoritativeClass() { return this; }
	const UClass* GetAuthoritativeClass() const { return this; }

private:
	friend struct UE::CoreUObject::Private::FReflectionAccess;
	mutable UObject* ClassDefaultObject = nullptr;
	TMap<FName, UFunction*> FuncMap;
	TArray<UFunction*> OwnFunctions;
};

/** A UENUM: names and values, with per-value metadata (DisplayName, ToolTip). */
class COREUOBJECT_API UEnum : public UField
{
public:
	typedef UField Super;
	typedef UEnum ThisClass;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }
	static void __DefaultConstructor(const FObjectInitializer& X);

	enum class ECppForm
	{
		Regular,     // enum E { A, B }: names are stored as "A"
		Namespaced,  // namespace E { enum Type { A } }: names are stored as "E::A"
		EnumClass,   // enum class E { A }: names are stored as "E::A"
	};

	ECppForm GetCppForm() const { return CppForm; }
	FString CppType;

	/** Sets the enumerators; adds the <Prefix>_MAX entry (one above the largest value) unless it is there. */
	bool SetEnums(TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing = true);

	/** Number of entries, including the _MAX entry. */
	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	/** The entry's name without the "E::" qualifier. */
	FString GetNameStringByIndex(int32 Index) const;
	FString GetAuthoredNameStringByIndex(int32 Index) const { return GetNameStringByIndex(Index); }
	FName GetNameByValue(int64 InValue) const;
	FString GetNameStringByValue(int64 InValue) const;
	FString GetAuthoredNameStringByValue(int64 InValue) const { return GetNameStringByValue(InValue); }
	/** Index of a name given short ("A") or qualified ("E::A"); INDEX_NONE when unknown. */
	int32 GetIndexByName(const FName InName) const;
	int32 GetIndexByNameString(const FString& SearchString) const;
	int32 GetIndexByValue(int64 InValue) const;
	/** Value of a name given short or qualified; INDEX_NONE when unknown. */
	int64 GetValueByName(const FName InName) const;
	int64 GetValueByNameString(const FString& SearchString) const;
	bool IsValidEnumValue(int64 InValue) const { return GetIndexByValue(InValue) != INDEX_NONE; }
	bool IsValidEnumName(FName InName) const { return GetIndexByName(InName) != INDEX_NONE; }
	int64 GetMaxEnumValue() const;
	bool ContainsExistingMax() const;
	/** Common prefix of the names, used for the _MAX entry of regular enums. */
	FString GenerateEnumPrefix() const;

	/** DisplayName metadata of the entry, else its short name. */
	FText GetDisplayNameTextByIndex(int32 NameIndex) const;
	FText GetDisplayNameTextByValue(int64 Value) const;
	FText GetToolTipTextByIndex(int32 NameIndex) const;

#if WITH_EDITORONLY_DATA
	using UField::GetMetaData;
	using UField::HasMetaData;
	using UField::SetMetaData;
	/** Metadata of the enum (NameIndex INDEX_NONE) or of one entry (stored as "<ShortName>.<Key>"). */
	FString GetMetaData(const TCHAR* Key, int32 NameIndex, bool bAllowRemap = true) const;
	bool HasMetaData(const TCHAR* Key, int32 NameIndex) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex);
#endif

	template <typename TEnum>
	static FString GetValueAsString(const TEnum EnumeratorValue)
	{
		UEnum* Enum = StaticEnum<TEnum>();
		return Enum ? Enum->GetNameByValue(static_cast<int64>(EnumeratorValue)).ToString() : FString();
	}
	template <typename TEnum>
	static FName GetValueAsName(const TEnum EnumeratorValue)
	{
		UEnum* Enum = StaticEnum<TEnum>();
		return Enum ? Enum->GetNameByValue(static_cast<int64>(EnumeratorValue)) : FName();
	}
	template <typename TEnum>
	static FText GetDisplayValueAsText(const TEnum EnumeratorValue)
	{
		UEnum* Enum = StaticEnum<TEnum>();
		return Enum ? Enum->GetDisplayNameTextByValue(static_cast<int64>(EnumeratorValue)) : FText();
	}

private:
	TArray<TPair<FName, int64>> Names;
	ECppForm CppForm = ECppForm::Regular;
};

/** A UFUNCTION: parameter properties, flags and the native thunk. */
class COREUOBJECT_API UFunction : public UStruct
{
public:
	typedef UStruct Super;
	typedef UFunction ThisClass;
	static UClass* StaticClass();
	static const TCHAR* StaticPackage() { return TEXT("/Script/CoreUObject"); }
	static void __DefaultConstructor(const FObjectInitializer& X);

	EFunctionFlags FunctionFlags = FUNC_None;
	uint8 NumParms = 0;
	uint16 ParmsSize = 0;
	uint16 ReturnValueOffset = 0xffff;

	bool HasAnyFunctionFlags(EFunctionFlags FlagsToCheck) const { return (FunctionFlags & FlagsToCheck) != 0; }
	bool HasAllFunctionFlags(EFunctionFlags FlagsToCheck) const { return (FunctionFlags & FlagsToCheck) == FlagsToCheck; }
	FProperty* GetReturnProperty() const;
	UE_STANDIN_ONLY UClass* GetOuterUClass() const;
	FNativeFuncPtr GetNativeFunc() const { return Func; }
	void SetNativeFunc(FNativeFuncPtr InFunc) { Func = InFunc; }
	/** Runs the native thunk on Obj with the parameter block in Stack.Locals. */
	void Invoke(UObject* Obj, FFrame& Stack, RESULT_DECL);

private:
	FNativeFuncPtr Func = nullptr;
};

/** The UScriptStruct of an engine struct that is not declared with USTRUCT (FVector, FGuid, ...). */
template <typename T>
struct TBaseStructure
{
};

// The engine's basic structs, registered by CoreUObject in "/Script/CoreUObject".
#define UE_DECLARE_BASE_STRUCTURE(Type) \
	template <> \
	struct TBaseStructure<Type> \
	{ \
		COREUOBJECT_API static UScriptStruct* Get(); \
	};
UE_DECLARE_BASE_STRUCTURE(FVector)
UE_DECLARE_BASE_STRUCTURE(FVector2D)
UE_DECLARE_BASE_STRUCTURE(FVector4)
UE_DECLARE_BASE_STRUCTURE(FRotator)
UE_DECLARE_BASE_STRUCTURE(FQuat)
UE_DECLARE_BASE_STRUCTURE(FIntPoint)
UE_DECLARE_BASE_STRUCTURE(FBox)
UE_DECLARE_BASE_STRUCTURE(FLinearColor)
UE_DECLARE_BASE_STRUCTURE(FColor)
UE_DECLARE_BASE_STRUCTURE(FGuid)
UE_DECLARE_BASE_STRUCTURE(FDateTime)
UE_DECLARE_BASE_STRUCTURE(FTimespan)
#undef UE_DECLARE_BASE_STRUCTURE

/** The UScriptStruct of a struct type. */
template <typename T>
UScriptStruct* StaticStruct()
{
	if constexpr (requires { TBaseStructure<T>::Get(); })
	{
		return TBaseStructure<T>::Get();
	}
	else
	{
		return T::StaticStruct();
	}
}
