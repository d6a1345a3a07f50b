// TSet: the engine's hash set. Elements live in a sparse array, so iteration follows insertion order and a
// removed element's slot is reused by the next addition, as in the engine.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"
#include "Misc/AssertionMacros.h"
#include <optional>
#include <vector>

struct FSetElementId
{
	FSetElementId() = default;
	explicit FSetElementId(int32 InIndex) : Index(InIndex) {}
	bool IsValidId() const { return Index != INDEX_NONE; }
	int32 AsInteger() const { return Index; }
	bool operator==(const FSetElementId& Other) const { return Index == Other.Index; }
	static FSetElementId FromInteger(int32 I) { return FSetElementId(I); }
private:
	int32 Index = INDEX_NONE;
};

template <typename ElementType>
struct DefaultKeyFuncs
{
	using KeyType = ElementType;
	static const KeyType& GetSetKey(const ElementType& Element) { return Element; }
	template <typename A, typename B>
	static bool Matches(const A& X, const B& Y) { return X == Y; }
		static uint32 GetKeyHash(const ElementType& Key) { return GetTypeHash(Key); }
};

namespace UE::Core::Private
{
	// Sparse storage with a hash index; shared by TSet and TMap.
	template <typename ElementType, typename KeyFuncs>
	class TSparseHashStorage
	{
	public:
		using KeyType = typename KeyFuncs::KeyType;

		int32 Num() const { return Count; }
		int32 SlotCount() const { return static_cast<int32>(Slots.size()); }
		bool IsSlotUsed(int32 Index) const { return Index >= 0 && Index < SlotCount() && Slots[Index].Value.has_value(); }
		ElementType& At(int32 Index) { return *Slots[Index].Value; }
		const ElementType& At(int32 Index) const { return *Slots[Index].Value; }

				int32 FindIndex(const KeyType& Key) const
		{
			if (Buckets.empty())
			{
				return INDEX_NONE;
			}
			const uint32 Hash = KeyFuncs::GetKeyHash(Key);
			for (int32 i = Buckets[Hash & (Buckets.size() - 1)]; i != INDEX_NONE; i = Slots[i].Next)
			{
				if (Slots[i].Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slots[i].Value), Key))
				{
					return i;
				}
			}
			return INDEX_NONE;
		}

		// Adds a new element (the caller has checked that the key is absent); returns its slot.
		template <typename... Args>
		int32 Insert(Args&&... InArgs)
		{
			int32 Index;
			if (!FreeList.empty())
			{
				Index = FreeList.back();
				FreeList.pop_back();
			}
			else
			{
				Index = SlotCount();
				Slots.emplace_back();
			}
			FSlot& Slot = Slots[Index];
			Slot.Value.emplace(std::forward<Args>(InArgs)...);
			Slot.Hash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(*Slot.Value));
			++Count;
			if (static_cast<size_t>(Count) > Buckets.size())
			{
				Rehash();
			}
			else
			{
				LinkIntoBucket(Index);
			}
			return Index;
		}

		void RemoveAtIndex(int32 Index)
		{
			FSlot& Slot = Slots[Index];
			int32* Link = &Buckets[Slot.Hash & (Buckets.size() - 1)];
			while (*Link != Index)
			{
				Link = &Slots[*Link].Next;
			}
			*Link = Slot.Next;
			Slot.Value.reset();
			Slot.Next = INDEX_NONE;
			FreeList.push_back(Index);
			--Count;
		}

		void Empty()
		{
			Slots.clear();
			FreeList.clear();
			Buckets.clear();
			Count = 0;
		}

		// Re-packs the elements in the given order (used by sorting).
		void Rebuild(std::vector<ElementType>&& Elements)
		{
			Empty();
			for (ElementType& E : Elements)
			{
				Insert(std::move(E));
			}
		}

		void Compact()
		{
			std::vector<ElementType> Elements;
			Elements.reserve(Count);
			for (FSlot& S : Slots)
			{
				if (S.Value) Elements.push_back(std::move(*S.Value));
			}
			Rebuild(std::move(Elements));
		}

		int32 NextUsed(int32 Index) const
		{
			while (Index < SlotCount() && !Slots[Index].Value.has_value())
			{
				++Index;
			}
			return Index;
		}

	private:
		struct FSlot
		{
			std::optional<ElementType> Value;
			uint32 Hash = 0;
			int32 Next = INDEX_NONE;
		};

		void LinkIntoBucket(int32 Index)
		{
			int32& Head = Buckets[Slots[Index].Hash & (Buckets.size() - 1)];
			Slots[Index].Next = Head;
			Head = Index;
		}

		void Rehash()
		{
			size_t NewSize = Buckets.empty() ? 8 : Buckets.size();
			while (NewSize < static_cast<size_t>(Count))
			{
				NewSize *= 2;
			}
			if (NewSize == Buckets.size())
			{
				NewSize *= 2;
			}
			Buckets.assign(NewSize, INDEX_NONE);
			for (int32 i = 0; i < SlotCount(); ++i)
			{
				if (Slots[i].Value)
				{
					LinkIntoBucket(i);
				}
			}
		}

		std::vector<FSlot> Slots;
		std::vector<int32> FreeList;
		std::vector<int32> Buckets;
		int32 Count = 0;
	};

	template <typename OwnerType, typename ElementType, bool bConst>
	class TSparseIterator
	{
		using StorageRef = std::conditional_t<bConst, const OwnerType&, OwnerType&>;
	public:
		TSparseIterator(StorageRef InStorage, int32 InIndex) : Storage(&InStorage), Index(InStorage.NextUsed(InIndex)) {}
		TSparseIterator& operator++() { Index = Storage->NextUsed(Index + 1); return *this; }
		bool operator==(const TSparseIterator& Other) const { return Index == Other.Index; }
		bool operator!=(const TSparseIterator& Other) const { return Index != Other.Index; }
		explicit operator bool() const { return Index < Storage->SlotCount(); }
		auto& operator*() const { return Storage->At(Index); }
		auto* operator->() const { return &Storage->At(Index); }
		FSetElementId GetId() const { return FSetElementId(Index); }
		void RemoveCurrent() requires(!bConst) { Storage->RemoveAtIndex(Index); }
	private:
		std::conditional_t<bConst, const OwnerType*, OwnerType*> Storage;
		int32 Index;
	};
}

template <typename InElementType, typename KeyFuncs = DefaultKeyFuncs<InElementType>, typename Allocator = FDefaultSetAllocator>
class TSet
{
	using FStorage = UE::Core::Private::TSparseHashStorage<InElementType, KeyFuncs>;
public:
	using ElementType = InElementType;
	using TIterator = UE::Core::Private::TSparseIterator<FStorage, InElementType, false>;
	using TConstIterator = UE::Core::Private::TSparseIterator<FStorage, InElementType, true>;

	TSet() = default;
	TSet(std::initializer_list<ElementType> Init) { for (const ElementType& E : Init) Add(E); }
	explicit TSet(const TArray<ElementType>& Array) { Append(Array); }

	int32 Num() const { return Storage.Num(); }
	bool IsEmpty() const { return Storage.Num() == 0; }
	void Empty(int32 = 0) { Storage.Empty(); }
	void Reset() { Storage.Empty(); }
	void Reserve(int32) {}
	void Compact() { Storage.Compact(); }

	FSetElementId Add(const ElementType& Element, bool* bIsAlreadyInSetPtr = nullptr) { return Emplace(Element, bIsAlreadyInSetPtr); }
	FSetElementId Add(ElementType&& Element, bool* bIsAlreadyInSetPtr = nullptr) { return Emplace(MoveTemp(Element), bIsAlreadyInSetPtr); }
	template <typename ArgType>
	FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSetPtr = nullptr)
	{
		ElementType Element(std::forward<ArgType>(Arg));
		const int32 Existing = Storage.FindIndex(KeyFuncs::GetSetKey(Element));
		if (bIsAlreadyInSetPtr)
		{
			*bIsAlreadyInSetPtr = Existing != INDEX_NONE;
		}
		if (Existing != INDEX_NONE)
		{
			Storage.At(Existing) = MoveTemp(Element);
			return FSetElementId(Existing);
		}
		return FSetElementId(Storage.Insert(MoveTemp(Element)));
	}
	template <typename Container>
	void Append(const Container& Elements) { for (const ElementType& E : Elements) Add(E); }

		int32 Remove(const ElementType& Key)
	{
		const int32 Index = Storage.FindIndex(Key);
		if (Index == INDEX_NONE) return 0;
		Storage.RemoveAtIndex(Index);
		return 1;
	}
	void Remove(FSetElementId Id) { if (Storage.IsSlotUsed(Id.AsInteger())) Storage.RemoveAtIndex(Id.AsInteger()); }

		bool Contains(const ElementType& Key) const { return Storage.FindIndex(Key) != INDEX_NONE; }
		ElementType* Find(const ElementType& Key)
	{
		const int32 Index = Storage.FindIndex(Key);
		return Index == INDEX_NONE ? nullptr : &Storage.At(Index);
	}
		const ElementType* Find(const ElementType& Key) const { return const_cast<TSet*>(this)->Find(Key); }
		FSetElementId FindId(const ElementType& Key) const { return FSetElementId(Storage.FindIndex(Key)); }
	ElementType& operator[](FSetElementId Id) { check(Storage.IsSlotUsed(Id.AsInteger())); return Storage.At(Id.AsInteger()); }
	const ElementType& operator[](FSetElementId Id) const { check(Storage.IsSlotUsed(Id.AsInteger())); return Storage.At(Id.AsInteger()); }
	bool IsValidId(FSetElementId Id) const { return Storage.IsSlotUsed(Id.AsInteger()); }

	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		for (const ElementType& E : *this) Result.Add(E);
		return Result;
	}
	TSet Union(const TSet& Other) const
	{
		TSet Result = *this;
		Result.Append(Other);
		return Result;
	}
	TSet Intersect(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& E : *this) if (Other.Contains(KeyFuncs::GetSetKey(E))) Result.Add(E);
		return Result;
	}
	TSet Difference(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& E : *this) if (!Other.Contains(KeyFuncs::GetSetKey(E))) Result.Add(E);
		return Result;
	}
	bool Includes(const TSet& Other) const
	{
		for (const ElementType& E : Other) if (!Contains(KeyFuncs::GetSetKey(E))) return false;
		return true;
	}
	template <typename Predicate>
	void Sort(Predicate Pred)
	{
		std::vector<ElementType> Elements;
		for (ElementType& E : *this) Elements.push_back(MoveTemp(E));
		std::sort(Elements.begin(), Elements.end(), Pred);
		Storage.Rebuild(std::move(Elements));
	}

	TIterator begin() { return TIterator(Storage, 0); }
	TIterator end() { return TIterator(Storage, Storage.SlotCount()); }
	TConstIterator begin() const { return TConstIterator(Storage, 0); }
	TConstIterator end() const { return TConstIterator(Storage, Storage.SlotCount()); }
	TIterator CreateIterator() { return begin(); }
	TConstIterator CreateConstIterator() const { return begin(); }

private:
	FStorage Storage;
};

template <typename E, typename K, typename A>
uint32 GetTypeHash(const TSet<E, K, A>& Set)
{
	uint32 Hash = 0;
	for (const E& Element : Set) Hash += GetTypeHash(Element);
	return Hash;
}
