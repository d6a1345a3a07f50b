// TListTypeTraits: what list and tree views need to know about an item type (its nullable form and null value).
#pragma once

#include "CoreTypes.h"
#include "Templates/SharedPointer.h"

#include <type_traits>

template <typename T>
struct TListTypeTraits
{
	using NullableType = T;

	static bool IsPtrValid(const NullableType& InPtr)
	{
		if constexpr (std::is_pointer_v<T>)
		{
			return InPtr != nullptr;
		}
		else
		{
			return true;
		}
	}
	static void ResetPtr(NullableType& InPtr) { InPtr = NullableType(); }
	static NullableType MakeNullPtr() { return NullableType(); }
	static T NullableItemTypeConvertToItemType(const NullableType& InPtr) { return InPtr; }
};

template <typename T, ESPMode Mode>
struct TListTypeTraits<TSharedPtr<T, Mode>>
{
	using NullableType = TSharedPtr<T, Mode>;

	static bool IsPtrValid(const NullableType& InPtr) { return InPtr.IsValid(); }
	static void ResetPtr(NullableType& InPtr) { InPtr.Reset(); }
	static NullableType MakeNullPtr() { return NullableType(); }
	static TSharedPtr<T, Mode> NullableItemTypeConvertToItemType(const NullableType& InPtr) { return InPtr; }
};

template <typename T, ESPMode Mode>
struct TListTypeTraits<TSharedRef<T, Mode>>
{
	using NullableType = TSharedPtr<T, Mode>;

	static bool IsPtrValid(const NullableType& InPtr) { return InPtr.IsValid(); }
	static void ResetPtr(NullableType& InPtr) { InPtr.Reset(); }
	static NullableType MakeNullPtr() { return NullableType(); }
	static TSharedRef<T, Mode> NullableItemTypeConvertToItemType(const NullableType& InPtr) { return InPtr.ToSharedRef(); }
};

template <typename T, ESPMode Mode>
struct TListTypeTraits<TWeakPtr<T, Mode>>
{
	using NullableType = TWeakPtr<T, Mode>;

	static bool IsPtrValid(const NullableType& InPtr) { return InPtr.IsValid(); }
	static void ResetPtr(NullableType& InPtr) { InPtr.Reset(); }
	static NullableType MakeNullPtr() { return NullableType(); }
	static TWeakPtr<T, Mode> NullableItemTypeConvertToItemType(const NullableType& InPtr) { return InPtr; }
};
