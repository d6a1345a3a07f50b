// TArray: the engine's dynamic array, with its method names and semantics.
#pragma once

#include "CoreTypes.h"
#include "Containers/ContainersFwd.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"
#include "Misc/AssertionMacros.h"
#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

enum class EAllowShrinking : uint8 { No, Yes, Default UE_STANDIN_ONLY = Yes };

namespace UE::Core::Private
{
	// The engine's sort of an array of pointers compares the pointed-to values.
	template <typename T, typename Pred>
	struct TDereferencingPredicate
	{
		Pred& P;
		bool operator()(const T& A, const T& B) const
		{
			if constexpr (std::is_pointer_v<T>)
			{
				return P(*A, *B);
			}
			else
			{
				return P(A, B);
			}
		}
	};

	struct FLess
	{
		template <typename A, typename B>
		bool operator()(const A& X, const B& Y) const { return X < Y; }
	};
}

template <typename T, typename Allocator = FDefaultAllocator>
class TArray
{
	static_assert(!std::is_same_v<T, bool>, "TArray<bool> is not supported by the stand-in; use TArray<uint8>");

public:
	using ElementType = T;
	using SizeType = int32;
	using RangedForIteratorType = typename std::vector<T>::iterator;
	using RangedForConstIteratorType = typename std::vector<T>::const_iterator;
	// Standard names, so that test frameworks print arrays element by element.
	using iterator UE_STANDIN_ONLY = RangedForIteratorType;
	using const_iterator UE_STANDIN_ONLY = RangedForConstIteratorType;
	using value_type = T;

	TArray() = default;
	TArray(std::initializer_list<T> Init) : Data(Init) {}
	TArray(const T* Ptr, int32 Count) : Data(Ptr, Ptr + Count) {}
	TArray(const TArray&) = default;
	TArray(TArray&& Other) noexcept : Data(std::move(Other.Data)) { Other.Data.clear(); }
	template <typename OtherAllocator>
	TArray(const TArray<T, OtherAllocator>& Other) : Data(Other.begin(), Other.end()) {}
	TArray& operator=(const TArray&) = default;
	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			Data = std::move(Other.Data);
			Other.Data.clear();
		}
		return *this;
	}
	TArray& operator=(std::initializer_list<T> Init)
	{
		Data.assign(Init);
		return *this;
	}

	FORCEINLINE int32 Num() const { return static_cast<int32>(Data.size()); }
	FORCEINLINE int32 Max() const { return static_cast<int32>(Data.capacity()); }
	FORCEINLINE bool IsEmpty() const { return Data.empty(); }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	FORCEINLINE T* GetData() { return Data.data(); }
	FORCEINLINE const T* GetData() const { return Data.data(); }
	FORCEINLINE uint32 GetTypeSize() const { return sizeof(T); }
	SIZE_T GetAllocatedSize() const { return Data.capacity() * sizeof(T); }

	FORCEINLINE T& operator[](int32 Index)
	{
		check(IsValidIndex(Index));
		return Data[Index];
	}
	FORCEINLINE const T& operator[](int32 Index) const
	{
		check(IsValidIndex(Index));
		return Data[Index];
	}
	T& Last(int32 IndexFromEnd = 0) { return (*this)[Num() - 1 - IndexFromEnd]; }
	const T& Last(int32 IndexFromEnd = 0) const { return (*this)[Num() - 1 - IndexFromEnd]; }
	T& Top() { return Last(); }
	const T& Top() const { return Last(); }

	int32 Add(const T& Item) { Data.push_back(Item); return Num() - 1; }
	int32 Add(T&& Item) { Data.push_back(std::move(Item)); return Num() - 1; }
	template <typename... Args>
	int32 Emplace(Args&&... InArgs) { Data.emplace_back(std::forward<Args>(InArgs)...); return Num() - 1; }
	template <typename... Args>
	T& Emplace_GetRef(Args&&... InArgs) { return Data.emplace_back(std::forward<Args>(InArgs)...); }
	T& Add_GetRef(const T& Item) { Data.push_back(Item); return Data.back(); }
	T& Add_GetRef(T&& Item) { Data.push_back(std::move(Item)); return Data.back(); }
	int32 AddUnique(const T& Item)
	{
		const int32 Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(Item);
	}
	int32 AddDefaulted(int32 Count = 1)
	{
		const int32 First = Num();
		Data.resize(Data.size() + Count);
		return First;
	}
	T& AddDefaulted_GetRef() { Data.emplace_back(); return Data.back(); }
	int32 AddZeroed(int32 Count = 1)
	{
		const int32 First = Num();
		Data.resize(Data.size() + Count, T{});
		return First;
	}
	int32 AddUninitialized(int32 Count = 1) { return AddDefaulted(Count); }
	void Push(const T& Item) { Add(Item); }
	void Push(T&& Item) { Add(std::move(Item)); }
	T Pop(EAllowShrinking = EAllowShrinking::Yes)
	{
		check(Num() > 0);
		T Result = std::move(Data.back());
		Data.pop_back();
		return Result;
	}
	T Pop(bool) { return Pop(); }

	template <typename OtherAllocator>
	void Append(const TArray<T, OtherAllocator>& Other) { Data.insert(Data.end(), Other.begin(), Other.end()); }
	void Append(TArray&& Other)
	{
		Data.insert(Data.end(), std::make_move_iterator(Other.Data.begin()), std::make_move_iterator(Other.Data.end()));
		Other.Data.clear();
	}
	void Append(const T* Ptr, int32 Count) { Data.insert(Data.end(), Ptr, Ptr + Count); }
	void Append(std::initializer_list<T> Init) { Data.insert(Data.end(), Init); }
	TArray& operator+=(const TArray& Other) { Append(Other); return *this; }

	int32 Insert(const T& Item, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		Data.insert(Data.begin() + Index, Item);
		return Index;
	}
	int32 Insert(T&& Item, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		Data.insert(Data.begin() + Index, std::move(Item));
		return Index;
	}
	int32 Insert(const TArray& Items, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		Data.insert(Data.begin() + Index, Items.begin(), Items.end());
		return Index;
	}
	void InsertDefaulted(int32 Index, int32 Count = 1) { Data.insert(Data.begin() + Index, Count, T{}); }
	void InsertZeroed(int32 Index, int32 Count = 1) { InsertDefaulted(Index, Count); }

	void RemoveAt(int32 Index, int32 Count = 1, EAllowShrinking = EAllowShrinking::Yes)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		Data.erase(Data.begin() + Index, Data.begin() + Index + Count);
	}
	void RemoveAt(int32 Index, int32 Count, bool) { RemoveAt(Index, Count); }
	void RemoveAtSwap(int32 Index, int32 Count = 1, EAllowShrinking = EAllowShrinking::Yes)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		for (int32 i = 0; i < Count; ++i)
		{
			const int32 Last = Num() - 1;
			if (Index + i != Last)
			{
				Data[Index + i] = std::move(Data[Last]);
			}
			Data.pop_back();
		}
	}
	template <typename ItemType>
	int32 Remove(const ItemType& Item)
	{
		return RemoveAll([&Item](const T& Element) { return Element == Item; });
	}
	template <typename ItemType>
	int32 RemoveSingle(const ItemType& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}
	template <typename ItemType>
	int32 RemoveSwap(const ItemType& Item) { return Remove(Item); }
	template <typename Predicate>
	int32 RemoveAll(Predicate Pred)
	{
		const auto OldNum = Data.size();
		Data.erase(std::remove_if(Data.begin(), Data.end(), [&Pred](const T& E) { return static_cast<bool>(Pred(E)); }), Data.end());
		return static_cast<int32>(OldNum - Data.size());
	}
	template <typename Predicate>
	int32 RemoveAllSwap(Predicate Pred) { return RemoveAll(Pred); }

	void Empty(int32 Slack = 0)
	{
		Data.clear();
		if (Slack > 0) Data.reserve(Slack); else Data.shrink_to_fit();
	}
	void Reset(int32 NewSize = 0)
	{
		Data.clear();
		if (NewSize > 0) Data.reserve(NewSize);
	}
	void Reserve(int32 Count) { if (Count > 0) Data.reserve(Count); }
	void Shrink() { Data.shrink_to_fit(); }
	void SetNum(int32 NewNum, EAllowShrinking = EAllowShrinking::Yes) { check(NewNum >= 0); Data.resize(NewNum); }
	void SetNum(int32 NewNum, bool) { SetNum(NewNum); }
	void SetNumZeroed(int32 NewNum, EAllowShrinking = EAllowShrinking::Yes) { check(NewNum >= 0); Data.resize(NewNum, T{}); }
	void SetNumUninitialized(int32 NewNum, EAllowShrinking = EAllowShrinking::Yes) { SetNum(NewNum); }
	void Init(const T& Value, int32 Count) { Data.assign(Count, Value); }

	template <typename ItemType>
	int32 Find(const ItemType& Item) const
	{
		for (int32 i = 0; i < Num(); ++i)
		{
			if (Data[i] == Item) return i;
		}
		return INDEX_NONE;
	}
	template <typename ItemType>
	bool Find(const ItemType& Item, int32& OutIndex) const
	{
		OutIndex = Find(Item);
		return OutIndex != INDEX_NONE;
	}
	template <typename ItemType>
	int32 FindLast(const ItemType& Item) const
	{
		for (int32 i = Num() - 1; i >= 0; --i)
		{
			if (Data[i] == Item) return i;
		}
		return INDEX_NONE;
	}
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const { return Find(Key); }
	template <typename Predicate>
	int32 IndexOfByPredicate(Predicate Pred) const
	{
		for (int32 i = 0; i < Num(); ++i)
		{
			if (Pred(Data[i])) return i;
		}
		return INDEX_NONE;
	}
	template <typename KeyType>
	T* FindByKey(const KeyType& Key)
	{
		const int32 Index = Find(Key);
		return Index == INDEX_NONE ? nullptr : &Data[Index];
	}
	template <typename KeyType>
	const T* FindByKey(const KeyType& Key) const { return const_cast<TArray*>(this)->FindByKey(Key); }
	template <typename Predicate>
	T* FindByPredicate(Predicate Pred)
	{
		const int32 Index = IndexOfByPredicate(Pred);
		return Index == INDEX_NONE ? nullptr : &Data[Index];
	}
	template <typename Predicate>
	const T* FindByPredicate(Predicate Pred) const { return const_cast<TArray*>(this)->FindByPredicate(Pred); }
	template <typename Predicate>
	TArray FilterByPredicate(Predicate Pred) const
	{
		TArray Result;
		for (const T& E : Data)
		{
			if (Pred(E)) Result.Add(E);
		}
		return Result;
	}
	template <typename ItemType>
	bool Contains(const ItemType& Item) const { return Find(Item) != INDEX_NONE; }
	template <typename Predicate>
	bool ContainsByPredicate(Predicate Pred) const { return IndexOfByPredicate(Pred) != INDEX_NONE; }

	void Sort() { Sort(UE::Core::Private::FLess{}); }
	template <typename Predicate>
	void Sort(Predicate Pred)
	{
		std::sort(Data.begin(), Data.end(), UE::Core::Private::TDereferencingPredicate<T, Predicate>{Pred});
	}
	void StableSort() { StableSort(UE::Core::Private::FLess{}); }
	template <typename Predicate>
	void StableSort(Predicate Pred)
	{
		std::stable_sort(Data.begin(), Data.end(), UE::Core::Private::TDereferencingPredicate<T, Predicate>{Pred});
	}
	void Swap(int32 A, int32 B) { check(IsValidIndex(A) && IsValidIndex(B)); std::swap(Data[A], Data[B]); }
	void SwapMemory(int32 A, int32 B) { Swap(A, B); }
	UE_STANDIN_ONLY void Reverse() { std::reverse(Data.begin(), Data.end()); }

	bool operator==(const TArray& Other) const { return Data == Other.Data; }
	bool operator!=(const TArray& Other) const { return !(*this == Other); }

	auto begin() { return Data.begin(); }
	auto end() { return Data.end(); }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

	// Index-based iterator with the engine's GetIndex/RemoveCurrent/operator bool.
	template <bool bConst>
	class TIndexedIterator
	{
		using ArrayType = std::conditional_t<bConst, const TArray, TArray>;
		ArrayType& Array;
		int32 Index = 0;
	public:
		explicit TIndexedIterator(ArrayType& InArray) : Array(InArray) {}
		TIndexedIterator& operator++() { ++Index; return *this; }
		explicit operator bool() const { return Array.IsValidIndex(Index); }
		auto& operator*() const { return Array[Index]; }
		auto* operator->() const { return &Array[Index]; }
		int32 GetIndex() const { return Index; }
		void RemoveCurrent() requires(!bConst) { Array.RemoveAt(Index); --Index; }
	};
	TIndexedIterator<false> CreateIterator() { return TIndexedIterator<false>(*this); }
	TIndexedIterator<true> CreateConstIterator() const { return TIndexedIterator<true>(*this); }

private:
	std::vector<T> Data;
};

template <typename T, typename A>
uint32 GetTypeHash(const TArray<T, A>& Array)
{
	uint32 Hash = 0;
	for (const T& E : Array)
	{
		Hash = HashCombine(Hash, GetTypeHash(E));
	}
	return Hash;
}

