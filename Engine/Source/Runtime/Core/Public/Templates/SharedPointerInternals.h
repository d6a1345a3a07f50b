// Reference controllers and counters behind TSharedPtr, TSharedRef and TWeakPtr.
#pragma once

#include "CoreTypes.h"
#include "Templates/SharedPointerFwd.h"

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

namespace SharedPointerInternals
{
	// Owns the shared and weak counts of one object. All shared references together hold one weak reference,
	// so the controller lives until the object is destroyed and the last weak pointer is gone.
	class FReferenceControllerBase
	{
	public:
		FReferenceControllerBase() = default;
		virtual ~FReferenceControllerBase() = default;

		FReferenceControllerBase(const FReferenceControllerBase&) = delete;
		FReferenceControllerBase& operator=(const FReferenceControllerBase&) = delete;

		// Destroys the owned object when the last shared reference goes away.
		virtual void DestroyObject() = 0;

		int32 GetSharedReferenceCount() const
		{
			return SharedReferenceCount.load(std::memory_order_acquire);
		}

		void AddSharedReference()
		{
			SharedReferenceCount.fetch_add(1, std::memory_order_relaxed);
		}

		// Adds a shared reference unless the object is already gone (used when pinning a weak pointer).
		bool ConditionallyAddSharedReference()
		{
			int32 Count = SharedReferenceCount.load(std::memory_order_relaxed);
			do
			{
				if (Count == 0)
				{
					return false;
				}
			}
			while (!SharedReferenceCount.compare_exchange_weak(Count, Count + 1, std::memory_order_acq_rel, std::memory_order_relaxed));
			return true;
		}

		void ReleaseSharedReference()
		{
			if (SharedReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
			{
				DestroyObject();
				ReleaseWeakReference();
			}
		}

		void AddWeakReference()
		{
			WeakReferenceCount.fetch_add(1, std::memory_order_relaxed);
		}

		void ReleaseWeakReference()
		{
			if (WeakReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
			{
				delete this;
			}
		}

	private:
		std::atomic<int32> SharedReferenceCount{1};
		std::atomic<int32> WeakReferenceCount{1};
	};

	template <typename ObjectType>
	struct DefaultDeleter
	{
		void operator()(ObjectType* Object) const
		{
			delete Object;
		}
	};

	// Controller for an object allocated elsewhere, destroyed through a deleter.
	template <typename ObjectType, typename DeleterType>
	class TReferenceControllerWithDeleter final : public FReferenceControllerBase
	{
	public:
		TReferenceControllerWithDeleter(ObjectType* InObject, DeleterType&& InDeleter)
			: Object(InObject)
			, Deleter(std::move(InDeleter))
		{
		}

		virtual void DestroyObject() override
		{
			Deleter(Object);
		}

	private:
		ObjectType* Object;
		[[no_unique_address]] DeleterType Deleter;
	};

	// Controller that stores the object in the same allocation (MakeShared).
	template <typename ObjectType>
	class TIntrusiveReferenceController final : public FReferenceControllerBase
	{
	public:
		template <typename... ArgTypes>
		explicit TIntrusiveReferenceController(ArgTypes&&... Args)
		{
			::new (static_cast<void*>(Storage)) ObjectType(std::forward<ArgTypes>(Args)...);
		}

		ObjectType* GetObjectPtr()
		{
			return std::launder(reinterpret_cast<ObjectType*>(Storage));
		}

		virtual void DestroyObject() override
		{
			GetObjectPtr()->~ObjectType();
		}

	private:
		alignas(ObjectType) unsigned char Storage[sizeof(ObjectType)];
	};

	template <typename ObjectType, typename DeleterType>
	FReferenceControllerBase* NewCustomReferenceController(ObjectType* Object, DeleterType&& Deleter)
	{
		return new TReferenceControllerWithDeleter<ObjectType, std::decay_t<DeleterType>>(Object, std::decay_t<DeleterType>(std::forward<DeleterType>(Deleter)));
	}

	template <typename ObjectType>
	FReferenceControllerBase* NewDefaultReferenceController(ObjectType* Object)
	{
		return new TReferenceControllerWithDeleter<ObjectType, DefaultDeleter<ObjectType>>(Object, DefaultDeleter<ObjectType>());
	}

	class FWeakReferencer;

	// One shared reference to a controller (or none).
	class FSharedReferencer
	{
	public:
		FSharedReferencer() = default;

		// Adopts the initial shared reference of a new controller.
		explicit FSharedReferencer(FReferenceControllerBase* InController)
			: Controller(InController)
		{
		}

		FSharedReferencer(const FSharedReferencer& Other)
			: Controller(Other.Controller)
		{
			if (Controller)
			{
				Controller->AddSharedReference();
			}
		}

		FSharedReferencer(FSharedReferencer&& Other) noexcept
			: Controller(Other.Controller)
		{
			Other.Controller = nullptr;
		}

		inline explicit FSharedReferencer(const FWeakReferencer& Weak);

		~FSharedReferencer()
		{
			if (Controller)
			{
				Controller->ReleaseSharedReference();
			}
		}

		FSharedReferencer& operator=(FSharedReferencer Other) noexcept
		{
			std::swap(Controller, Other.Controller);
			return *this;
		}

		bool IsValid() const { return Controller != nullptr; }
		int32 GetSharedReferenceCount() const { return Controller ? Controller->GetSharedReferenceCount() : 0; }
		bool IsUnique() const { return GetSharedReferenceCount() == 1; }
		FReferenceControllerBase* GetController() const { return Controller; }

	private:
		friend class FWeakReferencer;
		FReferenceControllerBase* Controller = nullptr;
	};

	// One weak reference to a controller (or none).
	class FWeakReferencer
	{
	public:
		FWeakReferencer() = default;

		explicit FWeakReferencer(FReferenceControllerBase* InController)
			: Controller(InController)
		{
			if (Controller)
			{
				Controller->AddWeakReference();
			}
		}

		FWeakReferencer(const FWeakReferencer& Other)
			: FWeakReferencer(Other.Controller)
		{
		}

		FWeakReferencer(FWeakReferencer&& Other) noexcept
			: Controller(Other.Controller)
		{
			Other.Controller = nullptr;
		}

		explicit FWeakReferencer(const FSharedReferencer& Shared)
			: FWeakReferencer(Shared.Controller)
		{
		}

		~FWeakReferencer()
		{
			if (Controller)
			{
				Controller->ReleaseWeakReference();
			}
		}

		FWeakReferencer& operator=(FWeakReferencer Other) noexcept
		{
			std::swap(Controller, Other.Controller);
			return *this;
		}

		// True while the object is alive.
		bool IsValid() const { return Controller != nullptr && Controller->GetSharedReferenceCount() > 0; }
		FReferenceControllerBase* GetController() const { return Controller; }

	private:
		friend class FSharedReferencer;
		FReferenceControllerBase* Controller = nullptr;
	};

	inline FSharedReferencer::FSharedReferencer(const FWeakReferencer& Weak)
		: Controller(Weak.Controller)
	{
		if (Controller && !Controller->ConditionallyAddSharedReference())
		{
			Controller = nullptr;
		}
	}

	// Raw pointer wrapper returned by MakeShareable; converts to a TSharedPtr or TSharedRef that takes ownership.
	template <class ObjectType>
	struct TRawPtrProxy
	{
		ObjectType* Object;

		explicit TRawPtrProxy(ObjectType* InObject)
			: Object(InObject)
		{
		}
	};

	template <class ObjectType, typename DeleterType>
	struct TRawPtrProxyWithDeleter
	{
		ObjectType* Object;
		DeleterType Deleter;

		TRawPtrProxyWithDeleter(ObjectType* InObject, DeleterType&& InDeleter)
			: Object(InObject)
			, Deleter(std::move(InDeleter))
		{
		}

		TRawPtrProxyWithDeleter(ObjectType* InObject, const DeleterType& InDeleter)
			: Object(InObject)
			, Deleter(InDeleter)
		{
		}
	};

	// Tag for the constructors that adopt or share an existing controller.
	struct FControllerTag {};
}
