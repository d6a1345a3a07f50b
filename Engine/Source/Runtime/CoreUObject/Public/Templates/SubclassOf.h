// TSubclassOf: a UClass pointer restricted to T and its subclasses.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "UObject/ObjectPtr.h"

#include <cstddef>
#include <type_traits>

class UClass;
class UObject;

namespace UE::CoreUObject::Private
{
	COREUOBJECT_API bool IsClassChildOf(const UClass* Class, const UClass* Base);
	COREUOBJECT_API UObject* GetDefaultObjectOfClass(const UClass* Class);
}

template <class T>
class TSubclassOf
{
public:
	using ElementType = T;

	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	TSubclassOf(UClass* From) : Class(From) {}
	TSubclassOf(const TObjectPtr<UClass>& From) : Class(From.Get()) {}
	template <class U>
		requires std::is_convertible_v<U*, T*>
	TSubclassOf(const TSubclassOf<U>& Other) : Class(Other.Get()) {}

	TSubclassOf& operator=(UClass* From) { Class = From; return *this; }
	TSubclassOf& operator=(std::nullptr_t) { Class = nullptr; return *this; }
	template <class U>
		requires std::is_convertible_v<U*, T*>
	TSubclassOf& operator=(const TSubclassOf<U>& Other) { Class = Other.Get(); return *this; }

	/** The class, or null when it is not a subclass of T. */
	UClass* Get() const { return Class && UE::CoreUObject::Private::IsClassChildOf(Class, T::StaticClass()) ? Class : nullptr; }
	operator UClass*() const { return Get(); }
	UClass* operator*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	explicit operator bool() const { return Get() != nullptr; }

	T* GetDefaultObject() const
	{
		UClass* Result = Get();
		return Result ? static_cast<T*>(UE::CoreUObject::Private::GetDefaultObjectOfClass(Result)) : nullptr;
	}

	bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }
	bool operator==(const UClass* Other) const { return Class == Other; }
	bool operator==(std::nullptr_t) const { return Get() == nullptr; }
	friend uint32 GetTypeHash(const TSubclassOf& Value) { return GetTypeHash(static_cast<const void*>(Value.Class)); }

private:
	UClass* Class = nullptr;
};
