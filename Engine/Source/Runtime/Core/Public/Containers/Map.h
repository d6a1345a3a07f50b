// TMap: the engine's hash map of TPair<Key, Value>, iterating in insertion order (slots of removed pairs are reused).
#pragma once

#include "CoreTypes.h"
#include "Containers/Set.h"
#include "Templates/Tuple.h"
#include "Misc/AssertionMacros.h"

template <typename KeyType, typename ValueType>
struct TDefaultMapKeyFuncs
{
	using ElementType = TPair<KeyType, ValueType>;
	using KeyInitType = KeyType;
	static const KeyType& GetSetKey(const ElementType& Element) { return Element.Key; }
	template <typename A, typename B>
	static bool Matches(const A& X, const B& Y) { return X == Y; }
		static uint32 GetKeyHash(const KeyType& Key) { return GetTypeHash(Key); }
};

template <typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
	typename KeyFuncs = TDefaultMapKeyFuncs<InKeyType, InValueType>>
class TMap
{
	using ElementType = TPair<InKeyType, InValueType>;
	struct FStorageKeyFuncs
	{
		using KeyType = InKeyType;
		static const KeyType& GetSetKey(const ElementType& Element) { return KeyFuncs::GetSetKey(Element); }
		template <typename A, typename B>
		static bool Matches(const A& X, const B& Y) { return KeyFuncs::Matches(X, Y); }
				static uint32 GetKeyHash(const KeyType& Key) { return KeyFuncs::GetKeyHash(Key); }
	};
	using FStorage = UE::Core::Private::TSparseHashStorage<ElementType, FStorageKeyFuncs>;

public:
	using KeyType = InKeyType;
	using ValueType = InValueType;
	using TIterator = UE::Core::Private::TSparseIterator<FStorage, ElementType, false>;
	using TConstIterator = UE::Core::Private::TSparseIterator<FStorage, ElementType, true>;

	// The engine's map iterators also offer Key() and Value().
	template <bool bConst>
	class TMapIterator : public UE::Core::Private::TSparseIterator<FStorage, ElementType, bConst>
	{
		using Base = UE::Core::Private::TSparseIterator<FStorage, ElementType, bConst>;
	public:
		using Base::Base;
		decltype(auto) Key() const { return (**this).Key; }
		decltype(auto) Value() const { return ((**this).Value); }
	};

	TMap() = default;
	TMap(std::initializer_list<ElementType> Init) { for (const ElementType& E : Init) Add(E.Key, E.Value); }

	int32 Num() const { return Storage.Num(); }
	bool IsEmpty() const { return Storage.Num() == 0; }
	void Empty(int32 = 0) { Storage.Empty(); }
	void Reset() { Storage.Empty(); }
	void Reserve(int32) {}
	void Compact() { Storage.Compact(); }

	// Adds or replaces; a replaced pair keeps its place and takes the new key's spelling, as in the engine.
	template <typename K, typename V>
	ValueType& Emplace(K&& InKey, V&& Value)
	{
		KeyType Key(std::forward<K>(InKey));
		const int32 Existing = Storage.FindIndex(Key);
		if (Existing != INDEX_NONE)
		{
			ElementType& Pair = Storage.At(Existing);
			Pair.Key = MoveTemp(Key);
			Pair.Value = ValueType(std::forward<V>(Value));
			return Pair.Value;
		}
		return Storage.At(Storage.Insert(MoveTemp(Key), ValueType(std::forward<V>(Value)))).Value;
	}
	template <typename K>
	ValueType& Emplace(K&& Key) { return Emplace(std::forward<K>(Key), ValueType()); }
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, MoveTemp(Value)); }
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return Emplace(MoveTemp(Key), Value); }
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return Emplace(MoveTemp(Key), MoveTemp(Value)); }
	ValueType& Add(const KeyType& Key) { return Emplace(Key, ValueType()); }
	ValueType& Add(const TPair<KeyType, ValueType>& Pair) { return Emplace(Pair.Key, Pair.Value); }

	template <typename K>
	ValueType& FindOrAdd(K&& InKey)
	{
		KeyType Key(std::forward<K>(InKey));
		const int32 Existing = Storage.FindIndex(Key);
		if (Existing != INDEX_NONE)
		{
			return Storage.At(Existing).Value;
		}
		return Storage.At(Storage.Insert(MoveTemp(Key), ValueType())).Value;
	}
	template <typename K, typename V>
	ValueType& FindOrAdd(K&& InKey, V&& Value)
	{
		KeyType Key(std::forward<K>(InKey));
		const int32 Existing = Storage.FindIndex(Key);
		if (Existing != INDEX_NONE)
		{
			return Storage.At(Existing).Value;
		}
		return Storage.At(Storage.Insert(MoveTemp(Key), ValueType(std::forward<V>(Value)))).Value;
	}

		ValueType* Find(const KeyType& Key)
	{
		const int32 Index = Storage.FindIndex(Key);
		return Index == INDEX_NONE ? nullptr : &Storage.At(Index).Value;
	}
		const ValueType* Find(const KeyType& Key) const { return const_cast<TMap*>(this)->Find(Key); }
		ValueType FindRef(const KeyType& Key) const
	{
		const ValueType* Found = Find(Key);
		return Found ? *Found : ValueType();
	}
		ValueType& FindChecked(const KeyType& Key)
	{
		ValueType* Found = Find(Key);
		check(Found);
		return *Found;
	}
		const ValueType& FindChecked(const KeyType& Key) const { return const_cast<TMap*>(this)->FindChecked(Key); }
		ValueType& operator[](const KeyType& Key) { return FindChecked(Key); }
		const ValueType& operator[](const KeyType& Key) const { return FindChecked(Key); }
		bool Contains(const KeyType& Key) const { return Storage.FindIndex(Key) != INDEX_NONE; }
	const KeyType* FindKey(const ValueType& Value) const
	{
		for (const ElementType& Pair : *this)
		{
			if (Pair.Value == Value) return &Pair.Key;
		}
		return nullptr;
	}

		int32 Remove(const KeyType& Key)
	{
		const int32 Index = Storage.FindIndex(Key);
		if (Index == INDEX_NONE) return 0;
		Storage.RemoveAtIndex(Index);
		return 1;
	}
		bool RemoveAndCopyValue(const KeyType& Key, ValueType& OutValue)
	{
		const int32 Index = Storage.FindIndex(Key);
		if (Index == INDEX_NONE) return false;
		OutValue = MoveTemp(Storage.At(Index).Value);
		Storage.RemoveAtIndex(Index);
		return true;
	}
		ValueType FindAndRemoveChecked(const KeyType& Key)
	{
		ValueType Result;
		const bool bFound = RemoveAndCopyValue(Key, Result);
		check(bFound);
		return Result;
	}

	int32 GetKeys(TArray<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : *this) OutKeys.Add(Pair.Key);
		return OutKeys.Num();
	}
	int32 GetKeys(TSet<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : *this) OutKeys.Add(Pair.Key);
		return OutKeys.Num();
	}
	void GenerateKeyArray(TArray<KeyType>& OutKeys) const { GetKeys(OutKeys); }
	void GenerateValueArray(TArray<ValueType>& OutValues) const
	{
		OutValues.Reset();
		for (const ElementType& Pair : *this) OutValues.Add(Pair.Value);
	}
	void Append(const TMap& Other) { for (const ElementType& Pair : Other) Add(Pair.Key, Pair.Value); }

	template <typename Predicate>
	TMap FilterByPredicate(Predicate Pred) const
	{
		TMap Result;
		for (const ElementType& Pair : *this) if (Pred(Pair)) Result.Add(Pair.Key, Pair.Value);
		return Result;
	}
	template <typename Predicate>
	void KeySort(Predicate Pred) { SortPairs([&Pred](const ElementType& A, const ElementType& B) { return Pred(A.Key, B.Key); }); }
	template <typename Predicate>
	void ValueSort(Predicate Pred) { SortPairs([&Pred](const ElementType& A, const ElementType& B) { return Pred(A.Value, B.Value); }); }

	bool OrderIndependentCompareEqual(const TMap& Other) const
	{
		if (Num() != Other.Num()) return false;
		for (const ElementType& Pair : *this)
		{
			const ValueType* V = Other.Find(Pair.Key);
			if (!V || !(*V == Pair.Value)) return false;
		}
		return true;
	}

	TMapIterator<false> begin() { return TMapIterator<false>(Storage, 0); }
	TMapIterator<false> end() { return TMapIterator<false>(Storage, Storage.SlotCount()); }
	TMapIterator<true> begin() const { return TMapIterator<true>(Storage, 0); }
	TMapIterator<true> end() const { return TMapIterator<true>(Storage, Storage.SlotCount()); }
	TMapIterator<false> CreateIterator() { return begin(); }
	TMapIterator<true> CreateConstIterator() const { return begin(); }

private:
	template <typename Pred>
	void SortPairs(Pred P)
	{
		std::vector<ElementType> Elements;
		for (ElementType& E : *this) Elements.push_back(MoveTemp(E));
		std::stable_sort(Elements.begin(), Elements.end(), P);
		Storage.Rebuild(std::move(Elements));
	}

	FStorage Storage;
};
