// FJsonValue and its kinds (string, number, number kept as text, boolean, array, object, null) with the engine's conversions.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"
#include "Serialization/JsonTypes.h"

class FJsonObject;

// A Json value. The As* accessors log an error and return an empty value when the value cannot be converted;
// the TryGet* accessors report whether the conversion worked.
class JSON_API FJsonValue
{
public:
	virtual ~FJsonValue() = default;

	double AsNumber() const;
	FString AsString() const;
	bool AsBool() const;
	const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
	const TSharedPtr<FJsonObject>& AsObject() const;

	// Integer forms round half away from zero and fail when the number is out of the type's range.
	virtual bool TryGetNumber(double& OutNumber) const { return false; }
	virtual bool TryGetNumber(float& OutNumber) const;
	virtual bool TryGetNumber(int8& OutNumber) const;
	virtual bool TryGetNumber(int16& OutNumber) const;
	virtual bool TryGetNumber(int32& OutNumber) const;
	virtual bool TryGetNumber(int64& OutNumber) const;
	virtual bool TryGetNumber(uint8& OutNumber) const;
	virtual bool TryGetNumber(uint16& OutNumber) const;
	virtual bool TryGetNumber(uint32& OutNumber) const;
	virtual bool TryGetNumber(uint64& OutNumber) const;
	virtual bool TryGetString(FString& OutString) const { return false; }
	virtual bool TryGetBool(bool& OutBool) const { return false; }
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const { return false; }
	virtual bool TryGetArray(TArray<TSharedPtr<FJsonValue>>*& OutArray) { return false; }
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const { return false; }
	virtual bool TryGetObject(TSharedPtr<FJsonObject>*& OutObject) { return false; }

	bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

	template <class T>
	T AsArgumentType() const;

	// Deep comparison: same kind, same content; object fields compare regardless of their order.
	static bool CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs);
	bool operator==(const FJsonValue& Rhs) const { return CompareEqual(*this, Rhs); }
	bool operator!=(const FJsonValue& Rhs) const { return !CompareEqual(*this, Rhs); }

	// Deep copy; arrays and objects are copied element by element.
	static TSharedPtr<FJsonValue> Duplicate(const TSharedPtr<const FJsonValue>& Src);
	static TSharedPtr<FJsonValue> Duplicate(const TSharedPtr<FJsonValue>& Src);

	EJson Type = EJson::None;

protected:
	FJsonValue() = default;

	friend class FJsonSerializer;

	virtual FString GetType() const = 0;
	void ErrorMessage(const FString& InType) const;
	// True for FJsonValueNumberString, whose text is written back unchanged.
	virtual bool IsNumberString() const { return false; }

	UE_STANDIN_ONLY static const TArray<TSharedPtr<FJsonValue>> EMPTY_ARRAY;
	UE_STANDIN_ONLY static const TSharedPtr<FJsonObject> EMPTY_OBJECT;
};

template <> inline double FJsonValue::AsArgumentType<double>() const { return AsNumber(); }
template <> inline FString FJsonValue::AsArgumentType<FString>() const { return AsString(); }
template <> inline bool FJsonValue::AsArgumentType<bool>() const { return AsBool(); }
template <> inline TArray<TSharedPtr<FJsonValue>> FJsonValue::AsArgumentType<TArray<TSharedPtr<FJsonValue>>>() const { return AsArray(); }
template <> inline TSharedPtr<FJsonObject> FJsonValue::AsArgumentType<TSharedPtr<FJsonObject>>() const { return AsObject(); }

// A string. Reads as a number when its text is numeric and as a bool by FString::ToBool.
class JSON_API FJsonValueString : public FJsonValue
{
public:
	FJsonValueString(const FString& InString) : Value(InString) { Type = EJson::String; }
	FJsonValueString(FString&& InString) : Value(MoveTemp(InString)) { Type = EJson::String; }

	virtual bool TryGetString(FString& OutString) const override { OutString = Value; return true; }
	virtual bool TryGetNumber(double& OutNumber) const override;
	virtual bool TryGetNumber(int32& OutNumber) const override;
	virtual bool TryGetNumber(uint32& OutNumber) const override;
	virtual bool TryGetNumber(int64& OutNumber) const override;
	virtual bool TryGetNumber(uint64& OutNumber) const override;
	virtual bool TryGetBool(bool& OutBool) const override;

	// Keep the base class's other TryGetNumber overloads visible.
	using FJsonValue::TryGetNumber;

protected:
	virtual FString GetType() const override { return TEXT("String"); }

	FString Value;
};

// A number, held as a double. Reads as a string in FString::SanitizeFloat's form ("3", "0.5") and as a bool (non-zero).
class JSON_API FJsonValueNumber : public FJsonValue
{
public:
	FJsonValueNumber(double InNumber) : Value(InNumber) { Type = EJson::Number; }

	virtual bool TryGetNumber(double& OutNumber) const override { OutNumber = Value; return true; }
	virtual bool TryGetBool(bool& OutBool) const override { OutBool = Value != 0.0; return true; }
	virtual bool TryGetString(FString& OutString) const override;

	using FJsonValue::TryGetNumber;

protected:
	virtual FString GetType() const override { return TEXT("Number"); }

	double Value;
};

// A number kept as its text so that no precision is lost (large integers); written back exactly as given.
class JSON_API FJsonValueNumberString : public FJsonValue
{
public:
	FJsonValueNumberString(const FString& InString) : Value(InString) { Type = EJson::Number; }

	virtual bool TryGetString(FString& OutString) const override { OutString = Value; return true; }
	virtual bool TryGetNumber(double& OutNumber) const override;
	virtual bool TryGetNumber(float& OutNumber) const override;
	virtual bool TryGetNumber(int8& OutNumber) const override;
	virtual bool TryGetNumber(int16& OutNumber) const override;
	virtual bool TryGetNumber(int32& OutNumber) const override;
	virtual bool TryGetNumber(int64& OutNumber) const override;
	virtual bool TryGetNumber(uint8& OutNumber) const override;
	virtual bool TryGetNumber(uint16& OutNumber) const override;
	virtual bool TryGetNumber(uint32& OutNumber) const override;
	virtual bool TryGetNumber(uint64& OutNumber) const override;
	virtual bool TryGetBool(bool& OutBool) const override;

protected:
	virtual FString GetType() const override { return TEXT("NumberString"); }
	virtual bool IsNumberString() const override { return true; }

	FString Value;
};

// A boolean. Reads as 1/0 and as "true"/"false".
class JSON_API FJsonValueBoolean : public FJsonValue
{
public:
	FJsonValueBoolean(bool InBool) : Value(InBool) { Type = EJson::Boolean; }

	virtual bool TryGetNumber(double& OutNumber) const override { OutNumber = Value ? 1.0 : 0.0; return true; }
	virtual bool TryGetBool(bool& OutBool) const override { OutBool = Value; return true; }
	virtual bool TryGetString(FString& OutString) const override { OutString = Value ? TEXT("true") : TEXT("false"); return true; }

	using FJsonValue::TryGetNumber;

protected:
	virtual FString GetType() const override { return TEXT("Boolean"); }

	bool Value;
};

// An array of values.
class JSON_API FJsonValueArray : public FJsonValue
{
public:
	FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InArray) : Value(InArray) { Type = EJson::Array; }
	FJsonValueArray(TArray<TSharedPtr<FJsonValue>>&& InArray) : Value(MoveTemp(InArray)) { Type = EJson::Array; }

	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const override { OutArray = &Value; return true; }
	virtual bool TryGetArray(TArray<TSharedPtr<FJsonValue>>*& OutArray) override { OutArray = &Value; return true; }

protected:
	virtual FString GetType() const override { return TEXT("Array"); }

	TArray<TSharedPtr<FJsonValue>> Value;
};

// An object.
class JSON_API FJsonValueObject : public FJsonValue
{
public:
	FJsonValueObject(TSharedPtr<FJsonObject> InObject) : Value(MoveTemp(InObject)) { Type = EJson::Object; }

	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const override { OutObject = &Value; return true; }
	virtual bool TryGetObject(TSharedPtr<FJsonObject>*& OutObject) override { OutObject = &Value; return true; }

protected:
	virtual FString GetType() const override { return TEXT("Object"); }

	TSharedPtr<FJsonObject> Value;
};

// null.
class JSON_API FJsonValueNull : public FJsonValue
{
public:
	FJsonValueNull() { Type = EJson::Null; }

protected:
	virtual FString GetType() const override { return TEXT("Null"); }
};
