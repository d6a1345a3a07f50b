// TSharedPtr, TSharedRef, TWeakPtr and TSharedFromThis: reference-counted pointers with the engine's interface.
#pragma once

#include "CoreTypes.h"
#include "Templates/SharedPointerFwd.h"
#include "Templates/SharedPointerInternals.h"
#include "Templates/TypeHash.h"
#include "Misc/AssertionMacros.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace SharedPointerInternals
{
	// Points the TSharedFromThis base of a newly shared object (if it has one) at its controller.
	template <class ObjectType, class OtherType, ESPMode Mode>
	void EnableSharedFromThis(FReferenceControllerBase* Controller, ObjectType* Object, const TSharedFromThis<OtherType, Mode>* Shareable);

	inline void EnableSharedFromThis(...)
	{
	}

	template <class FromType, class ToType>
	inline constexpr bool TPointerIsConvertible = std::is_convertible_v<FromType*, ToType*>;
}

/**
 * A non-nullable, reference-counted reference to an object. The object is destroyed when the last TSharedRef
 * or TSharedPtr to it goes away.
 */
template <class ObjectType, ESPMode InMode>
class TSharedRef
{
	template <class, ESPMode> friend class TSharedRef;
	template <class, ESPMode> friend class TSharedPtr;
	template <class, ESPMode> friend class TWeakPtr;

public:
	using ElementType = ObjectType;
	static constexpr ESPMode Mode = InMode;

	// Takes ownership of a new object, which must not be null.
	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	explicit TSharedRef(OtherType* InObject)
		: Object(CheckNotNull(InObject))
		, SharedReferenceCount(SharedPointerInternals::NewDefaultReferenceController(InObject))
	{
		SharedPointerInternals::EnableSharedFromThis(SharedReferenceCount.GetController(), InObject, InObject);
	}

	// Takes ownership of a new object, destroyed later by the given deleter.
	template <class OtherType, class DeleterType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TSharedRef(OtherType* InObject, DeleterType&& InDeleter)
		: Object(CheckNotNull(InObject))
		, SharedReferenceCount(SharedPointerInternals::NewCustomReferenceController(InObject, std::forward<DeleterType>(InDeleter)))
	{
		SharedPointerInternals::EnableSharedFromThis(SharedReferenceCount.GetController(), InObject, InObject);
	}

	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TSharedRef(const SharedPointerInternals::TRawPtrProxy<OtherType>& InRawPtrProxy)
		: TSharedRef(InRawPtrProxy.Object)
	{
	}

	template <class OtherType, class DeleterType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TSharedRef(const SharedPointerInternals::TRawPtrProxyWithDeleter<OtherType, DeleterType>& InRawPtrProxy)
		: TSharedRef(InRawPtrProxy.Object, DeleterType(InRawPtrProxy.Deleter))
	{
	}

	TSharedRef(const TSharedRef& InSharedRef) = default;

	// A shared reference is never null, so moving copies and leaves the source valid.
	TSharedRef(TSharedRef&& InSharedRef)
		: Object(InSharedRef.Object)
		, SharedReferenceCount(InSharedRef.SharedReferenceCount)
	{
	}

	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TSharedRef(const TSharedRef<OtherType, InMode>& InSharedRef)
		: Object(InSharedRef.Object)
		, SharedReferenceCount(InSharedRef.SharedReferenceCount)
	{
	}

	// Aliasing constructor: shares ownership with OtherSharedRef but points at InObject (which must not be null).
	template <class OtherType>
	TSharedRef(const TSharedRef<OtherType, InMode>& OtherSharedRef, ObjectType* InObject)
		: Object(CheckNotNull(InObject))
		, SharedReferenceCount(OtherSharedRef.SharedReferenceCount)
	{
	}

	// Shares an existing reference count; used by the pointer family itself.
	TSharedRef(SharedPointerInternals::FControllerTag, ObjectType* InObject, SharedPointerInternals::FSharedReferencer&& InSharedReferenceCount)
		: Object(CheckNotNull(InObject))
		, SharedReferenceCount(std::move(InSharedReferenceCount))
	{
	}

	TSharedRef& operator=(const TSharedRef& InSharedRef)
	{
		TSharedRef Temp(InSharedRef);
		std::swap(Object, Temp.Object);
		std::swap(SharedReferenceCount, Temp.SharedReferenceCount);
		return *this;
	}

	TSharedRef& operator=(TSharedRef&& InSharedRef)
	{
		return *this = static_cast<const TSharedRef&>(InSharedRef);
	}

	template <class OtherRefType>
		requires(!std::is_same_v<std::remove_cvref_t<OtherRefType>, TSharedRef> && std::is_convertible_v<OtherRefType&&, TSharedRef>)
	TSharedRef& operator=(OtherRefType&& InOther)
	{
		return *this = TSharedRef(std::forward<OtherRefType>(InOther));
	}

	std::add_lvalue_reference_t<ObjectType> Get() const
	{
		return *Object;
	}

	std::add_lvalue_reference_t<ObjectType> operator*() const
	{
		return *Object;
	}

	ObjectType* operator->() const
	{
		return Object;
	}

	TSharedPtr<ObjectType, InMode> ToSharedPtr() const
	{
		return TSharedPtr<ObjectType, InMode>(*this);
	}

	TWeakPtr<ObjectType, InMode> ToWeakPtr() const
	{
		return TWeakPtr<ObjectType, InMode>(*this);
	}

	// Always true for a reference that has not been moved out of by the engine's internals.
	bool IsValid() const
	{
		return Object != nullptr;
	}

	int32 GetSharedReferenceCount() const
	{
		return SharedReferenceCount.GetSharedReferenceCount();
	}

	bool IsUnique() const
	{
		return SharedReferenceCount.IsUnique();
	}

	friend uint32 GetTypeHash(const TSharedRef& InSharedRef)
	{
		return GetTypeHash(InSharedRef.Object);
	}

private:
	template <class PtrType>
	static PtrType* CheckNotNull(PtrType* InObject)
	{
		check(InObject != nullptr);
		return InObject;
	}

	ObjectType* Object;
	SharedPointerInternals::FSharedReferencer SharedReferenceCount;
};

/**
 * A nullable, reference-counted pointer to an object. The object is destroyed when the last TSharedPtr or
 * TSharedRef to it goes away.
 */
template <class ObjectType, ESPMode InMode>
class TSharedPtr
{
	template <class, ESPMode> friend class TSharedRef;
	template <class, ESPMode> friend class TSharedPtr;
	template <class, ESPMode> friend class TWeakPtr;

public:
	using ElementType = ObjectType;
	static constexpr ESPMode Mode = InMode;

	TSharedPtr(std::nullptr_t = nullptr)
		: Object(nullptr)
	{
	}

	// Takes ownership of a new object (which may be null).
	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	explicit TSharedPtr(OtherType* InObject)
		: Object(InObject)
		, SharedReferenceCount(InObject ? SharedPointerInternals::NewDefaultReferenceController(InObject) : nullptr)
	{
		if (InObject)
		{
			SharedPointerInternals::EnableSharedFromThis(SharedReferenceCount.GetController(), InObject, InObject);
		}
	}

	// Takes ownership of a new object, destroyed later by the given deleter.
	template <class OtherType, class DeleterType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TSharedPtr(OtherType* InObject, DeleterType&& InDeleter)
		: Object(InObject)
		, SharedReferenceCount(InObject ? SharedPointerInternals::NewCustomReferenceController(InObject, std::forward<DeleterType>(InDeleter)) : nullptr)
	{
		if (InObject)
		{
			SharedPointerInternals::EnableSharedFromThis(SharedReferenceCount.GetController(), InObject, InObject);
		}
	}

	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TSharedPtr(const SharedPointerInternals::TRawPtrProxy<OtherType>& InRawPtrProxy)
		: TSharedPtr(InRawPtrProxy.Object)
	{
	}

	template <class OtherType, class DeleterType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TSharedPtr(const SharedPointerInternals::TRawPtrProxyWithDeleter<OtherType, DeleterType>& InRawPtrProxy)
		: TSharedPtr(InRawPtrProxy.Object, DeleterType(InRawPtrProxy.Deleter))
	{
	}

	TSharedPtr(const TSharedPtr& InSharedPtr) = default;

	TSharedPtr(TSharedPtr&& InSharedPtr) noexcept
		: Object(InSharedPtr.Object)
		, SharedReferenceCount(std::move(InSharedPtr.SharedReferenceCount))
	{
		InSharedPtr.Object = nullptr;
	}

	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TSharedPtr(const TSharedPtr<OtherType, InMode>& InSharedPtr)
		: Object(InSharedPtr.Object)
		, SharedReferenceCount(InSharedPtr.SharedReferenceCount)
	{
	}

	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TSharedPtr(TSharedPtr<OtherType, InMode>&& InSharedPtr)
		: Object(InSharedPtr.Object)
		, SharedReferenceCount(std::move(InSharedPtr.SharedReferenceCount))
	{
		InSharedPtr.Object = nullptr;
	}

	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TSharedPtr(const TSharedRef<OtherType, InMode>& InSharedRef)
		: Object(InSharedRef.Object)
		, SharedReferenceCount(InSharedRef.SharedReferenceCount)
	{
	}

	// Aliasing constructors: share ownership with another pointer but point at InObject.
	template <class OtherType>
	TSharedPtr(const TSharedPtr<OtherType, InMode>& OtherSharedPtr, ObjectType* InObject)
		: Object(InObject)
		, SharedReferenceCount(OtherSharedPtr.SharedReferenceCount)
	{
	}

	template <class OtherType>
	TSharedPtr(const TSharedRef<OtherType, InMode>& OtherSharedRef, ObjectType* InObject)
		: Object(InObject)
		, SharedReferenceCount(OtherSharedRef.SharedReferenceCount)
	{
	}

	// Shares an existing reference count; used by the pointer family itself.
	TSharedPtr(SharedPointerInternals::FControllerTag, ObjectType* InObject, SharedPointerInternals::FSharedReferencer&& InSharedReferenceCount)
		: Object(InObject)
		, SharedReferenceCount(std::move(InSharedReferenceCount))
	{
	}

	TSharedPtr& operator=(const TSharedPtr& InSharedPtr)
	{
		TSharedPtr Temp(InSharedPtr);
		Swap(Temp);
		return *this;
	}

	TSharedPtr& operator=(TSharedPtr&& InSharedPtr) noexcept
	{
		if (this != &InSharedPtr)
		{
			TSharedPtr Temp(std::move(InSharedPtr));
			Swap(Temp);
		}
		return *this;
	}

	// Assignment from nullptr, MakeShareable, TSharedRef and pointers to derived types.
	template <class OtherPtrType>
		requires(!std::is_same_v<std::remove_cvref_t<OtherPtrType>, TSharedPtr> && std::is_convertible_v<OtherPtrType&&, TSharedPtr>)
	TSharedPtr& operator=(OtherPtrType&& InOther)
	{
		TSharedPtr Temp(std::forward<OtherPtrType>(InOther));
		Swap(Temp);
		return *this;
	}

	// Converts to a shared reference; the pointer must be valid.
	TSharedRef<ObjectType, InMode> ToSharedRef() const&
	{
		check(IsValid());
		return TSharedRef<ObjectType, InMode>(SharedPointerInternals::FControllerTag(), Object, SharedPointerInternals::FSharedReferencer(SharedReferenceCount));
	}

	TSharedRef<ObjectType, InMode> ToSharedRef() &&
	{
		check(IsValid());
		ObjectType* LocalObject = Object;
		Object = nullptr;
		return TSharedRef<ObjectType, InMode>(SharedPointerInternals::FControllerTag(), LocalObject, std::move(SharedReferenceCount));
	}

	TWeakPtr<ObjectType, InMode> ToWeakPtr() const
	{
		return TWeakPtr<ObjectType, InMode>(*this);
	}

	ObjectType* Get() const
	{
		return Object;
	}

	explicit operator bool() const
	{
		return Object != nullptr;
	}

	bool IsValid() const
	{
		return Object != nullptr;
	}

	std::add_lvalue_reference_t<ObjectType> operator*() const
	{
		check(IsValid());
		return *Object;
	}

	ObjectType* operator->() const
	{
		check(IsValid());
		return Object;
	}

	void Reset()
	{
		TSharedPtr Temp;
		Swap(Temp);
	}

	int32 GetSharedReferenceCount() const
	{
		return SharedReferenceCount.GetSharedReferenceCount();
	}

	bool IsUnique() const
	{
		return SharedReferenceCount.IsUnique();
	}

	friend uint32 GetTypeHash(const TSharedPtr& InSharedPtr)
	{
		return GetTypeHash(InSharedPtr.Object);
	}

private:
	// Pins a weak pointer: the result is null if the object is gone.
	template <class OtherType>
	explicit TSharedPtr(const TWeakPtr<OtherType, InMode>& InWeakPtr)
		: Object(nullptr)
		, SharedReferenceCount(InWeakPtr.WeakReferenceCount)
	{
		if (SharedReferenceCount.IsValid())
		{
			Object = InWeakPtr.Object;
		}
	}

	void Swap(TSharedPtr& Other)
	{
		std::swap(Object, Other.Object);
		std::swap(SharedReferenceCount, Other.SharedReferenceCount);
	}

	ObjectType* Object;
	SharedPointerInternals::FSharedReferencer SharedReferenceCount;
};

/**
 * A weak pointer to an object owned by shared pointers. It does not keep the object alive; Pin() yields a
 * shared pointer that is null once the object has been destroyed.
 */
template <class ObjectType, ESPMode InMode>
class TWeakPtr
{
	template <class, ESPMode> friend class TSharedPtr;
	template <class, ESPMode> friend class TWeakPtr;

public:
	using ElementType = ObjectType;
	static constexpr ESPMode Mode = InMode;

	TWeakPtr(std::nullptr_t = nullptr)
		: Object(nullptr)
	{
	}

	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TWeakPtr(const TSharedPtr<OtherType, InMode>& InSharedPtr)
		: Object(InSharedPtr.Object)
		, WeakReferenceCount(InSharedPtr.SharedReferenceCount)
	{
	}

	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TWeakPtr(const TSharedRef<OtherType, InMode>& InSharedRef)
		: Object(InSharedRef.Object)
		, WeakReferenceCount(InSharedRef.SharedReferenceCount)
	{
	}

	TWeakPtr(const TWeakPtr& InWeakPtr) = default;

	TWeakPtr(TWeakPtr&& InWeakPtr) noexcept
		: Object(InWeakPtr.Object)
		, WeakReferenceCount(std::move(InWeakPtr.WeakReferenceCount))
	{
		InWeakPtr.Object = nullptr;
	}

	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TWeakPtr(const TWeakPtr<OtherType, InMode>& InWeakPtr)
		: Object(InWeakPtr.Object)
		, WeakReferenceCount(InWeakPtr.WeakReferenceCount)
	{
	}

	template <class OtherType>
		requires SharedPointerInternals::TPointerIsConvertible<OtherType, ObjectType>
	TWeakPtr(TWeakPtr<OtherType, InMode>&& InWeakPtr)
		: Object(InWeakPtr.Object)
		, WeakReferenceCount(std::move(InWeakPtr.WeakReferenceCount))
	{
		InWeakPtr.Object = nullptr;
	}

	// Refers to an object through its controller; used by TSharedFromThis.
	TWeakPtr(SharedPointerInternals::FControllerTag, SharedPointerInternals::FReferenceControllerBase* InController, ObjectType* InObject)
		: Object(InObject)
		, WeakReferenceCount(InController)
	{
	}

	TWeakPtr& operator=(const TWeakPtr& InWeakPtr)
	{
		TWeakPtr Temp(InWeakPtr);
		Swap(Temp);
		return *this;
	}

	TWeakPtr& operator=(TWeakPtr&& InWeakPtr) noexcept
	{
		if (this != &InWeakPtr)
		{
			TWeakPtr Temp(std::move(InWeakPtr));
			Swap(Temp);
		}
		return *this;
	}

	// Assignment from nullptr, shared pointers and references, and weak pointers to derived types.
	template <class OtherPtrType>
		requires(!std::is_same_v<std::remove_cvref_t<OtherPtrType>, TWeakPtr> && std::is_convertible_v<OtherPtrType&&, TWeakPtr>)
	TWeakPtr& operator=(OtherPtrType&& InOther)
	{
		TWeakPtr Temp(std::forward<OtherPtrType>(InOther));
		Swap(Temp);
		return *this;
	}

	// A shared pointer to the object, or null if it has been destroyed.
	TSharedPtr<ObjectType, InMode> Pin() const
	{
		return TSharedPtr<ObjectType, InMode>(*this);
	}

	// True while the object is alive. Another thread may still destroy it afterwards: Pin() to use it.
	bool IsValid() const
	{
		return Object != nullptr && WeakReferenceCount.IsValid();
	}

	void Reset()
	{
		TWeakPtr Temp;
		Swap(Temp);
	}

	bool HasSameObject(const void* InOtherPtr) const
	{
		return Pin().Get() == InOtherPtr;
	}

	friend uint32 GetTypeHash(const TWeakPtr& InWeakPtr)
	{
		return GetTypeHash(InWeakPtr.Object);
	}

private:
	void Swap(TWeakPtr& Other)
	{
		std::swap(Object, Other.Object);
		std::swap(WeakReferenceCount, Other.WeakReferenceCount);
	}

	ObjectType* Object;
	SharedPointerInternals::FWeakReferencer WeakReferenceCount;
};

// Comparisons. C++20 derives the reversed and != forms from these.

template <class ObjectTypeA, class ObjectTypeB, ESPMode Mode>
bool operator==(const TSharedRef<ObjectTypeA, Mode>& InSharedRefA, const TSharedRef<ObjectTypeB, Mode>& InSharedRefB)
{
	return InSharedRefA.operator->() == InSharedRefB.operator->();
}

template <class ObjectTypeA, class ObjectTypeB, ESPMode Mode>
bool operator==(const TSharedPtr<ObjectTypeA, Mode>& InSharedPtrA, const TSharedPtr<ObjectTypeB, Mode>& InSharedPtrB)
{
	return InSharedPtrA.Get() == InSharedPtrB.Get();
}

template <class ObjectTypeA, class ObjectTypeB, ESPMode Mode>
bool operator==(const TSharedPtr<ObjectTypeA, Mode>& InSharedPtrA, const TSharedRef<ObjectTypeB, Mode>& InSharedRefB)
{
	return InSharedPtrA.Get() == InSharedRefB.operator->();
}

template <class ObjectType, ESPMode Mode>
bool operator==(const TSharedPtr<ObjectType, Mode>& InSharedPtr, std::nullptr_t)
{
	return !InSharedPtr.IsValid();
}

template <class ObjectTypeA, class ObjectTypeB, ESPMode Mode>
bool operator==(const TWeakPtr<ObjectTypeA, Mode>& InWeakPtrA, const TWeakPtr<ObjectTypeB, Mode>& InWeakPtrB)
{
	return InWeakPtrA.Pin().Get() == InWeakPtrB.Pin().Get();
}

template <class ObjectTypeA, class ObjectTypeB, ESPMode Mode>
bool operator==(const TWeakPtr<ObjectTypeA, Mode>& InWeakPtrA, const TSharedPtr<ObjectTypeB, Mode>& InSharedPtrB)
{
	return InWeakPtrA.Pin().Get() == InSharedPtrB.Get();
}

template <class ObjectTypeA, class ObjectTypeB, ESPMode Mode>
bool operator==(const TWeakPtr<ObjectTypeA, Mode>& InWeakPtrA, const TSharedRef<ObjectTypeB, Mode>& InSharedRefB)
{
	return InWeakPtrA.Pin().Get() == InSharedRefB.operator->();
}

template <class ObjectType, ESPMode Mode>
bool operator==(const TWeakPtr<ObjectType, Mode>& InWeakPtr, std::nullptr_t)
{
	return !InWeakPtr.IsValid();
}

// Casts that keep sharing ownership with the source.

template <class CastToType, class CastFromType, ESPMode Mode>
TSharedRef<CastToType, Mode> StaticCastSharedRef(const TSharedRef<CastFromType, Mode>& InSharedRef)
{
	return TSharedRef<CastToType, Mode>(InSharedRef, static_cast<CastToType*>(InSharedRef.operator->()));
}

template <class CastToType, class CastFromType, ESPMode Mode>
TSharedPtr<CastToType, Mode> StaticCastSharedPtr(const TSharedPtr<CastFromType, Mode>& InSharedPtr)
{
	return TSharedPtr<CastToType, Mode>(InSharedPtr, static_cast<CastToType*>(InSharedPtr.Get()));
}

template <class CastToType, class CastFromType, ESPMode Mode>
TWeakPtr<CastToType, Mode> StaticCastWeakPtr(const TWeakPtr<CastFromType, Mode>& InWeakPtr)
{
	return TWeakPtr<CastToType, Mode>(StaticCastSharedPtr<CastToType>(InWeakPtr.Pin()));
}

template <class CastToType, class CastFromType, ESPMode Mode>
TSharedRef<CastToType, Mode> ConstCastSharedRef(const TSharedRef<CastFromType, Mode>& InSharedRef)
{
	return TSharedRef<CastToType, Mode>(InSharedRef, const_cast<CastToType*>(InSharedRef.operator->()));
}

template <class CastToType, class CastFromType, ESPMode Mode>
TSharedPtr<CastToType, Mode> ConstCastSharedPtr(const TSharedPtr<CastFromType, Mode>& InSharedPtr)
{
	return TSharedPtr<CastToType, Mode>(InSharedPtr, const_cast<CastToType*>(InSharedPtr.Get()));
}

template <class CastToType, class CastFromType, ESPMode Mode>
TWeakPtr<CastToType, Mode> ConstCastWeakPtr(const TWeakPtr<CastFromType, Mode>& InWeakPtr)
{
	return TWeakPtr<CastToType, Mode>(ConstCastSharedPtr<CastToType>(InWeakPtr.Pin()));
}

/**
 * Base class for objects that need shared references to themselves. AsShared() works once the object is owned
 * by a TSharedPtr or TSharedRef (not from its constructor).
 */
template <class ObjectType, ESPMode InMode>
class TSharedFromThis
{
public:
	TSharedRef<ObjectType, InMode> AsShared()
	{
		TSharedPtr<ObjectType, InMode> SharedThis(WeakThis.Pin());
		check(SharedThis.Get() == this);
		return std::move(SharedThis).ToSharedRef();
	}

	TSharedRef<ObjectType const, InMode> AsShared() const
	{
		TSharedPtr<ObjectType const, InMode> SharedThis(WeakThis.Pin());
		check(SharedThis.Get() == this);
		return std::move(SharedThis).ToSharedRef();
	}

	// A weak pointer to this object; empty if no shared pointer owns it.
	TWeakPtr<ObjectType, InMode> AsWeak()
	{
		return WeakThis;
	}

	TWeakPtr<ObjectType const, InMode> AsWeak() const
	{
		return WeakThis;
	}

	// True while a shared pointer owns this object.
	bool DoesSharedInstanceExist() const
	{
		return WeakThis.IsValid();
	}

	// Called when a shared pointer takes ownership of the object.
	void UpdateWeakReferenceInternal(SharedPointerInternals::FReferenceControllerBase* InController, ObjectType* InObject) const
	{
		if (!WeakThis.IsValid())
		{
			WeakThis = TWeakPtr<ObjectType, InMode>(SharedPointerInternals::FControllerTag(), InController, InObject);
		}
	}

protected:
	// A shared reference to a derived object: SharedThis(this) from a member function.
	template <class OtherType>
	static TSharedRef<OtherType, InMode> SharedThis(OtherType* ThisPtr)
	{
		return StaticCastSharedRef<OtherType>(ThisPtr->AsShared());
	}

	template <class OtherType>
	static TSharedRef<OtherType const, InMode> SharedThis(const OtherType* ThisPtr)
	{
		return StaticCastSharedRef<OtherType const>(ThisPtr->AsShared());
	}

	TSharedFromThis() = default;

	// Copies do not share the original's ownership.
	TSharedFromThis(const TSharedFromThis&)
	{
	}

	TSharedFromThis& operator=(const TSharedFromThis&)
	{
		return *this;
	}

	~TSharedFromThis() = default;

private:
	mutable TWeakPtr<ObjectType, InMode> WeakThis;
};

namespace SharedPointerInternals
{
	template <class ObjectType, class OtherType, ESPMode Mode>
	void EnableSharedFromThis(FReferenceControllerBase* Controller, ObjectType* Object, const TSharedFromThis<OtherType, Mode>* Shareable)
	{
		if (Shareable)
		{
			Shareable->UpdateWeakReferenceInternal(Controller, const_cast<OtherType*>(static_cast<const OtherType*>(Object)));
		}
	}
}

// Wraps a raw pointer so that it converts to a TSharedPtr or TSharedRef that owns it.
template <class ObjectType>
[[nodiscard]] SharedPointerInternals::TRawPtrProxy<ObjectType> MakeShareable(ObjectType* InObject)
{
	return SharedPointerInternals::TRawPtrProxy<ObjectType>(InObject);
}

template <class ObjectType, class DeleterType>
[[nodiscard]] SharedPointerInternals::TRawPtrProxyWithDeleter<ObjectType, std::decay_t<DeleterType>> MakeShareable(ObjectType* InObject, DeleterType&& InDeleter)
{
	return SharedPointerInternals::TRawPtrProxyWithDeleter<ObjectType, std::decay_t<DeleterType>>(InObject, std::forward<DeleterType>(InDeleter));
}

// Constructs an object and its reference counts in a single allocation.
template <class InObjectType, ESPMode InMode = ESPMode::ThreadSafe, typename... InArgTypes>
[[nodiscard]] TSharedRef<InObjectType, InMode> MakeShared(InArgTypes&&... Args)
{
	using FController = SharedPointerInternals::TIntrusiveReferenceController<std::remove_cv_t<InObjectType>>;
	FController* Controller = new FController(std::forward<InArgTypes>(Args)...);
	InObjectType* Object = Controller->GetObjectPtr();
	TSharedRef<InObjectType, InMode> Result(SharedPointerInternals::FControllerTag(), Object, SharedPointerInternals::FSharedReferencer(Controller));
	SharedPointerInternals::EnableSharedFromThis(Controller, Object, Object);
	return Result;
}
