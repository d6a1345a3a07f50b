// TUniquePtr: single-owner pointer with the engine's interface, plus MakeUnique.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Misc/AssertionMacros.h"

#include <cstddef>
#include <type_traits>
#include <utility>

template <typename T>
struct TDefaultDelete
{
	constexpr TDefaultDelete() = default;

	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TDefaultDelete(const TDefaultDelete<U>&)
	{
	}

	void operator()(T* Ptr) const
	{
		static_assert(sizeof(T) > 0, "TUniquePtr cannot delete an incomplete type");
		delete Ptr;
	}
};

template <typename T>
struct TDefaultDelete<T[]>
{
	constexpr TDefaultDelete() = default;

	template <typename U>
		requires std::is_convertible_v<U (*)[], T (*)[]>
	TDefaultDelete(const TDefaultDelete<U[]>&)
	{
	}

	template <typename U>
		requires std::is_convertible_v<U (*)[], T (*)[]>
	void operator()(U* Ptr) const
	{
		static_assert(sizeof(U) > 0, "TUniquePtr cannot delete an incomplete type");
		delete[] Ptr;
	}
};

// Owns one object and deletes it when the pointer is destroyed or reset. Move-only.
template <typename T, typename Deleter = TDefaultDelete<T>>
class TUniquePtr
{
	template <typename, typename> friend class TUniquePtr;

public:
	using ElementType = T;

	constexpr TUniquePtr(std::nullptr_t = nullptr)
		: Ptr(nullptr)
	{
	}

	explicit TUniquePtr(T* InPtr)
		: Ptr(InPtr)
	{
	}

	TUniquePtr(T* InPtr, const Deleter& InDeleter)
		: Ptr(InPtr)
		, Del(InDeleter)
	{
	}

	TUniquePtr(T* InPtr, Deleter&& InDeleter)
		: Ptr(InPtr)
		, Del(std::move(InDeleter))
	{
	}

	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;

	TUniquePtr(TUniquePtr&& Other) noexcept
		: Ptr(Other.Ptr)
		, Del(std::move(Other.Del))
	{
		Other.Ptr = nullptr;
	}

	template <typename OtherT, typename OtherDeleter>
		requires(!std::is_array_v<OtherT> && std::is_convertible_v<OtherT*, T*>)
	TUniquePtr(TUniquePtr<OtherT, OtherDeleter>&& Other) noexcept
		: Ptr(Other.Ptr)
		, Del(std::move(Other.Del))
	{
		Other.Ptr = nullptr;
	}

	TUniquePtr& operator=(TUniquePtr&& Other) noexcept
	{
		if (this != &Other)
		{
			Reset(Other.Release());
			Del = std::move(Other.Del);
		}
		return *this;
	}

	template <typename OtherT, typename OtherDeleter>
		requires(!std::is_array_v<OtherT> && std::is_convertible_v<OtherT*, T*>)
	TUniquePtr& operator=(TUniquePtr<OtherT, OtherDeleter>&& Other) noexcept
	{
		Reset(Other.Release());
		Del = std::move(Other.Del);
		return *this;
	}

	TUniquePtr& operator=(std::nullptr_t)
	{
		Reset();
		return *this;
	}

	~TUniquePtr()
	{
		if (Ptr)
		{
			Del(Ptr);
		}
	}

	bool IsValid() const
	{
		return Ptr != nullptr;
	}

	explicit operator bool() const
	{
		return Ptr != nullptr;
	}

	bool operator!() const
	{
		return Ptr == nullptr;
	}

	T* operator->() const
	{
		check(Ptr != nullptr);
		return Ptr;
	}

	T& operator*() const
	{
		check(Ptr != nullptr);
		return *Ptr;
	}

	T* Get() const
	{
		return Ptr;
	}

	// Gives up ownership without deleting the object.
	[[nodiscard]] T* Release()
	{
		T* Result = Ptr;
		Ptr = nullptr;
		return Result;
	}

	// Deletes the owned object (if any) and takes ownership of InPtr.
	void Reset(T* InPtr = nullptr)
	{
		if (Ptr != InPtr)
		{
			T* Old = Ptr;
			Ptr = InPtr;
			if (Old)
			{
				Del(Old);
			}
		}
	}

	Deleter& GetDeleter() { return Del; }
	const Deleter& GetDeleter() const { return Del; }

	template <typename OtherT, typename OtherDeleter>
	bool operator==(const TUniquePtr<OtherT, OtherDeleter>& Other) const
	{
		return Ptr == Other.Get();
	}

	bool operator==(std::nullptr_t) const
	{
		return Ptr == nullptr;
	}

	friend uint32 GetTypeHash(const TUniquePtr& InPtr)
	{
		return GetTypeHash(InPtr.Ptr);
	}

private:
	T* Ptr;
	[[no_unique_address]] Deleter Del;
};

// Owns an array allocated with new[].
template <typename T, typename Deleter>
class TUniquePtr<T[], Deleter>
{
public:
	using ElementType = T;

	constexpr TUniquePtr(std::nullptr_t = nullptr)
		: Ptr(nullptr)
	{
	}

	template <typename U>
		requires std::is_convertible_v<U (*)[], T (*)[]>
	explicit TUniquePtr(U* InPtr)
		: Ptr(InPtr)
	{
	}

	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;

	TUniquePtr(TUniquePtr&& Other) noexcept
		: Ptr(Other.Ptr)
		, Del(std::move(Other.Del))
	{
		Other.Ptr = nullptr;
	}

	TUniquePtr& operator=(TUniquePtr&& Other) noexcept
	{
		if (this != &Other)
		{
			Reset(Other.Release());
			Del = std::move(Other.Del);
		}
		return *this;
	}

	TUniquePtr& operator=(std::nullptr_t)
	{
		Reset();
		return *this;
	}

	~TUniquePtr()
	{
		if (Ptr)
		{
			Del(Ptr);
		}
	}

	bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return Ptr != nullptr; }
	bool operator!() const { return Ptr == nullptr; }

	T& operator[](SIZE_T Index) const
	{
		check(Ptr != nullptr);
		return Ptr[Index];
	}

	T* Get() const { return Ptr; }

	[[nodiscard]] T* Release()
	{
		T* Result = Ptr;
		Ptr = nullptr;
		return Result;
	}

	void Reset(T* InPtr = nullptr)
	{
		if (Ptr != InPtr)
		{
			T* Old = Ptr;
			Ptr = InPtr;
			if (Old)
			{
				Del(Old);
			}
		}
	}

	Deleter& GetDeleter() { return Del; }
	const Deleter& GetDeleter() const { return Del; }

	bool operator==(const TUniquePtr& Other) const { return Ptr == Other.Ptr; }
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

private:
	T* Ptr;
	[[no_unique_address]] Deleter Del;
};

// Constructs a single object owned by a TUniquePtr.
template <typename T, typename... TArgs>
	requires(!std::is_array_v<T>)
[[nodiscard]] TUniquePtr<T> MakeUnique(TArgs&&... Args)
{
	return TUniquePtr<T>(new T(std::forward<TArgs>(Args)...));
}

// Constructs a value-initialized array of Size elements owned by a TUniquePtr.
template <typename T>
	requires(std::is_unbounded_array_v<T>)
[[nodiscard]] TUniquePtr<T> MakeUnique(SIZE_T Size)
{
	using ElementType = std::remove_extent_t<T>;
	return TUniquePtr<T>(new ElementType[Size]());
}
