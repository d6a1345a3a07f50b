// FToolMenuOwner and FToolMenuOwnerScoped: who added a menu entry, so that all of it can be removed at once.
#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

/** The owner of menu entries: a pointer (usually a module object) or a name; unset by default. */
struct TOOLMENUS_API FToolMenuOwner
{
	FToolMenuOwner() = default;
	FToolMenuOwner(const void* InPointer) : Pointer(InPointer), ValueType(InPointer ? EValueType::Pointer : EValueType::None) {}
	FToolMenuOwner(const FName InValue) : Name(InValue), ValueType(InValue.IsNone() ? EValueType::None : EValueType::Name) {}
	FToolMenuOwner(const TCHAR* InValue) : FToolMenuOwner(FName(InValue)) {}
	FToolMenuOwner(const ANSICHAR* InValue) : FToolMenuOwner(FName(InValue)) {}

	bool IsSet() const { return ValueType != EValueType::None; }
	/** The owner's name when it is a name, else NAME_None. */
	FName TryGetName() const { return ValueType == EValueType::Name ? Name : FName(); }

	bool operator==(const FToolMenuOwner& Other) const
	{
		if (ValueType != Other.ValueType)
		{
			return false;
		}
		switch (ValueType)
		{
			case EValueType::Pointer: return Pointer == Other.Pointer;
			case EValueType::Name: return Name == Other.Name;
			default: return true;
		}
	}
	bool operator!=(const FToolMenuOwner& Other) const { return !(*this == Other); }

private:
	enum class EValueType : uint8
	{
		None,
		Pointer,
		Name,
	};

	const void* Pointer = nullptr;
	FName Name;
	EValueType ValueType = EValueType::None;
};

/** Makes InOwner the owner of every entry and section added while the scope lives. */
struct TOOLMENUS_API FToolMenuOwnerScoped
{
	FToolMenuOwnerScoped(const FToolMenuOwner InOwner);
	~FToolMenuOwnerScoped();

	FToolMenuOwnerScoped(const FToolMenuOwnerScoped&) = delete;
	FToolMenuOwnerScoped& operator=(const FToolMenuOwnerScoped&) = delete;

	FToolMenuOwner GetOwner() const { return Owner; }

private:
	FToolMenuOwner Owner;
};
