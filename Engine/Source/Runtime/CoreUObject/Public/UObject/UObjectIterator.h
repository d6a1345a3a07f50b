// TObjectIterator / FObjectIterator: iterate all live objects (or those of one class), class default objects excluded by default.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Class.h"

#include <memory>

namespace UE::CoreUObject::Private
{
	// Number of slots in the object array, and the live object in a slot (null when free or being destroyed).
	COREUOBJECT_API int32 GetObjectArrayNum();
	COREUOBJECT_API UObject* GetObjectAt(int32 Index, bool bIncludeGarbage);
}

class FObjectIterator
{
public:
	explicit FObjectIterator(UClass* InClass = UObject::StaticClass(), bool bOnlyGCedObjects = false, EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject,
		EInternalObjectFlags InternalExclusionFlags = EInternalObjectFlags::None)
		: Class(InClass), ExclusionFlags(AdditionalExclusionFlags), bIncludeGarbage(false)
	{
		ProcessNewlyLoadedUObjects();
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	bool operator!() const { return Current == nullptr; }
	FObjectIterator& operator++()
	{
		Advance();
		return *this;
	}
	UObject* operator*() const { return Current; }
	UObject* operator->() const { return Current; }

protected:
	void Advance()
	{
		Current = nullptr;
		const int32 Num = UE::CoreUObject::Private::GetObjectArrayNum();
		while (++Index < Num)
		{
			UObject* Object = UE::CoreUObject::Private::GetObjectAt(Index, bIncludeGarbage);
			if (Object && !Object->HasAnyFlags(ExclusionFlags) && (!Class || Object->IsA(Class)))
			{
				Current = Object;
				return;
			}
		}
	}

	UClass* Class = nullptr;
	EObjectFlags ExclusionFlags = RF_NoFlags;
	bool bIncludeGarbage = false;
	int32 Index = -1;
	UObject* Current = nullptr;
};

template <class T>
class TObjectIterator
{
public:
	explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true,
		EInternalObjectFlags InInternalExclusionFlags = EInternalObjectFlags::None)
		: Class(T::StaticClass()), ExclusionFlags(AdditionalExclusionFlags), bIncludeDerived(bIncludeDerivedClasses)
	{
		ProcessNewlyLoadedUObjects();
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	bool operator!() const { return Current == nullptr; }
	TObjectIterator& operator++()
	{
		Advance();
		return *this;
	}
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }

private:
	void Advance()
	{
		Current = nullptr;
		const int32 Num = UE::CoreUObject::Private::GetObjectArrayNum();
		while (++Index < Num)
		{
			UObject* Object = UE::CoreUObject::Private::GetObjectAt(Index, false);
			if (Object && !Object->HasAnyFlags(ExclusionFlags) && (bIncludeDerived ? Object->IsA(Class) : Object->GetClass() == Class))
			{
				Current = static_cast<T*>(Object);
				return;
			}
		}
	}

	UClass* Class = nullptr;
	EObjectFlags ExclusionFlags = RF_NoFlags;
	bool bIncludeDerived = true;
	int32 Index = -1;
	T* Current = nullptr;
};

/** Range-for over TObjectIterator. */
template <class T>
struct TObjectRange
{
	explicit TObjectRange(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true)
		: Flags(AdditionalExclusionFlags), bDerived(bIncludeDerivedClasses)
	{
	}

	struct FIterator
	{
		TObjectIterator<T>* It;
		bool operator!=(const FIterator&) const { return It && static_cast<bool>(*It); }
		void operator++() { ++(*It); }
		T* operator*() const { return **It; }
	};

	FIterator begin()
	{
		Iterator = std::make_unique<TObjectIterator<T>>(Flags, bDerived);
		return FIterator{ Iterator.get() };
	}
	FIterator end() { return FIterator{ nullptr }; }

private:
	EObjectFlags Flags;
	bool bDerived;
	std::unique_ptr<TObjectIterator<T>> Iterator;
};
