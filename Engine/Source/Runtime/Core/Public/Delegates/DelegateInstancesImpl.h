// The delegate binding kinds: static functions, raw/shared/UObject member functions, lambdas and weak lambdas.
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateInstanceInterface.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectHandle.h"
#include "Misc/AssertionMacros.h"

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace UE::Delegates::Private
{
	// Calls Func with Args followed by the stored payload values, converting the result to RetType.
	template <typename RetType, typename FuncType, typename PayloadType, typename... ArgTypes>
	RetType CallWithPayload(FuncType&& Func, const PayloadType& Payload, ArgTypes&&... Args)
	{
		// The payload tuple is unpacked by std::apply and its values are appended after the call's
		// own arguments. With signature void(int) and a payload holding 2.5f and true, Execute(7)
		// ends in Func(7, 2.5f, true). Payload values arrive as const lvalues, so repeated
		// executions see the same stored values.
		return std::apply(
			[&](const auto&... Vars) -> RetType
			{
				// The void branch discards whatever Func returns. This lets the ExecuteIfSafe
				// methods call this with RetType void even for functions that return a value,
				// because returning that value from a void lambda would not compile.
				if constexpr (std::is_void_v<RetType>)
				{
					std::invoke(std::forward<FuncType>(Func), std::forward<ArgTypes>(Args)..., Vars...);
				}
				else
				{
					// The invoke result is converted to RetType by the lambda's return type and
					// passed out of std::apply unchanged.
					return std::invoke(std::forward<FuncType>(Func), std::forward<ArgTypes>(Args)..., Vars...);
				}
			},
			Payload);
	}

	// A null object yields a default-constructed handle without calling GMakeWeakObjectHandle.
	inline FWeakObjectHandle MakeWeakObjectHandle(const UObject* Object)
	{
		return Object ? GMakeWeakObjectHandle(Object) : FWeakObjectHandle();
	}

	inline UObject* ResolveWeakObjectHandle(const FWeakObjectHandle& Handle)
	{
		// A negative ObjectIndex short-circuits to nullptr without calling
		// GResolveWeakObjectHandle. Otherwise the result is whatever that call resolves, and the
		// bindings below treat null as the object being gone.
		return Handle.ObjectIndex >= 0 ? GResolveWeakObjectHandle(Handle) : nullptr;
	}
}

// Payload and handle shared by every binding kind. Copies keep the handle.
template <typename FuncType, typename... VarTypes>
class TCommonDelegateInstanceState : public IBaseDelegateInstance<FuncType>
{
public:
	// Each newly constructed instance draws a fresh handle from GenerateNewHandle. Only the
	// payload arguments are forwarded here, since the callable or object is stored by the derived
	// class.
	template <typename... InVarTypes>
	explicit TCommonDelegateInstanceState(InVarTypes&&... Vars)
		: Payload(std::forward<InVarTypes>(Vars)...)
		, Handle(FDelegateHandle::GenerateNewHandle)
	{
	}

	// Declared final, so no binding kind can change how its handle is reported.
	virtual FDelegateHandle GetHandle() const final
	{
		return Handle;
	}

protected:
	// These stored values are appended after the delegate's parameters at each call; the tuple
	// holds exactly VarTypes, in order.
	std::tuple<VarTypes...> Payload;
	FDelegateHandle Handle;
};

// A callable that belongs to no object (a free function or a functor), called with the delegate's parameters followed by
// the payload. DerivedType is the binding kind, which copies make more of.
template <typename DerivedType, typename FuncType, typename CallableType, typename... VarTypes>
class TObjectlessDelegateInstance;

// DerivedType lets CreateCopy allocate the final binding kind rather than this intermediate base.
// Static functions and functors share everything here and differ only in CallableType and their
// constructors.
template <typename DerivedType, typename RetValType, typename... ParamTypes, typename CallableType, typename... VarTypes>
class TObjectlessDelegateInstance<DerivedType, RetValType(ParamTypes...), CallableType, VarTypes...>
	: public TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>;

public:
	template <typename InCallableType, typename... InVarTypes>
	explicit TObjectlessDelegateInstance(InCallableType&& InCallable, InVarTypes&&... Vars)
		: Super(std::forward<InVarTypes>(Vars)...)
		, Callable(std::forward<InCallableType>(InCallable))
	{
	}

	// With no object behind the callable there is nothing to report and nothing that can expire,
	// so execution is always allowed. HasSameObject is false for every pointer.
	virtual UObject* GetUObject() const override { return nullptr; }
	virtual const void* GetObjectForTimerManager() const override { return nullptr; }
	virtual bool HasSameObject(const void*) const override { return false; }
	virtual bool IsSafeToExecute() const override { return true; }

	virtual IBaseDelegateInstance<RetValType(ParamTypes...)>* CreateCopy() const override
	{
		// The downcast is valid because DerivedType derives from this class; its copy constructor
		// copies Payload, Handle and Callable together.
		return new DerivedType(static_cast<const DerivedType&>(*this));
	}

	virtual RetValType Execute(ParamTypes... Params) const override
	{
		return UE::Delegates::Private::CallWithPayload<RetValType>(Callable, this->Payload, std::forward<ParamTypes>(Params)...);
	}

	virtual bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		// The result is discarded and true is always returned, because an objectless binding can
		// never become unable to run.
		UE::Delegates::Private::CallWithPayload<void>(Callable, this->Payload, std::forward<ParamTypes>(Params)...);
		return true;
	}

protected:
	// Mutable so that lambdas declared mutable can be called from the const Execute.
	mutable CallableType Callable;
};

// A free or static function.
template <typename FuncType, typename... VarTypes>
class TBaseStaticDelegateInstance;

// The stored function pointer takes the delegate parameters followed by the payload types,
// matching the order CallWithPayload uses.
template <typename RetValType, typename... ParamTypes, typename... VarTypes>
class TBaseStaticDelegateInstance<RetValType(ParamTypes...), VarTypes...> final
	: public TObjectlessDelegateInstance<TBaseStaticDelegateInstance<RetValType(ParamTypes...), VarTypes...>, RetValType(ParamTypes...),
		  RetValType (*)(ParamTypes..., VarTypes...), VarTypes...>
{
	using Super = TObjectlessDelegateInstance<TBaseStaticDelegateInstance<RetValType(ParamTypes...), VarTypes...>, RetValType(ParamTypes...),
		RetValType (*)(ParamTypes..., VarTypes...), VarTypes...>;

public:
	using FFuncPtr = RetValType (*)(ParamTypes..., VarTypes...);

	template <typename... InVarTypes>
	explicit TBaseStaticDelegateInstance(FFuncPtr InStaticFuncPtr, InVarTypes&&... Vars)
		: Super(InStaticFuncPtr, std::forward<InVarTypes>(Vars)...)
	{
		// A null function pointer fails here at bind time instead of at the first Execute.
		check(this->Callable != nullptr);
	}
};

// A member function of an object held by raw pointer; the caller keeps the object alive.
template <bool bConst, class UserClass, typename FuncType, typename... VarTypes>
class TBaseRawMethodDelegateInstance;

// bConst selects both a const member function pointer and a pointer to const UserClass, so const
// methods can be bound on const objects.
template <bool bConst, class UserClass, typename RetValType, typename... ParamTypes, typename... VarTypes>
class TBaseRawMethodDelegateInstance<bConst, UserClass, RetValType(ParamTypes...), VarTypes...> final
	: public TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>;

public:
	using FMethodPtr = typename TMemFunPtrType<bConst, UserClass, RetValType(ParamTypes..., VarTypes...)>::Type;
	using FUserPtr = std::conditional_t<bConst, const UserClass, UserClass>*;

	template <typename... InVarTypes>
	TBaseRawMethodDelegateInstance(FUserPtr InUserObject, FMethodPtr InMethodPtr, InVarTypes&&... Vars)
		: Super(std::forward<InVarTypes>(Vars)...)
		, UserObject(InUserObject)
		, MethodPtr(InMethodPtr)
	{
		// Both pointers must be non-null. Nothing later re-checks them, as IsSafeToExecute always
		// returns true.
		check(InUserObject != nullptr && MethodPtr != nullptr);
	}

	virtual UObject* GetUObject() const override { return nullptr; }
	// The raw pointer itself is handed out, with no liveness check.
	virtual const void* GetObjectForTimerManager() const override { return UserObject; }
	virtual bool HasSameObject(const void* InUserObject) const override { return UserObject == InUserObject; }
	// A raw pointer cannot report that its object was destroyed, so this binding always claims to
	// be executable.
	virtual bool IsSafeToExecute() const override { return true; }

	virtual IBaseDelegateInstance<RetValType(ParamTypes...)>* CreateCopy() const override
	{
		return new TBaseRawMethodDelegateInstance(*this);
	}

	virtual RetValType Execute(ParamTypes... Params) const override
	{
		// The object pointer is passed ahead of the parameters, so std::invoke calls
		// (UserObject->*MethodPtr)(Params..., payload...).
		return UE::Delegates::Private::CallWithPayload<RetValType>(MethodPtr, this->Payload, UserObject, std::forward<ParamTypes>(Params)...);
	}

	virtual bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		UE::Delegates::Private::CallWithPayload<void>(MethodPtr, this->Payload, UserObject, std::forward<ParamTypes>(Params)...);
		return true;
	}

private:
	// Not owned: the binding never deletes it or checks it after construction.
	FUserPtr UserObject;
	FMethodPtr MethodPtr;
};

// A member function of an object owned by shared pointers; the binding holds a weak pointer.
template <bool bConst, class UserClass, ESPMode SPMode, typename FuncType, typename... VarTypes>
class TBaseSPMethodDelegateInstance;

// Only a weak pointer is kept, so the binding extends the object's lifetime only while a call
// runs.
template <bool bConst, class UserClass, ESPMode SPMode, typename RetValType, typename... ParamTypes, typename... VarTypes>
class TBaseSPMethodDelegateInstance<bConst, UserClass, SPMode, RetValType(ParamTypes...), VarTypes...> final
	: public TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>;
	using FUserClass = std::conditional_t<bConst, const UserClass, UserClass>;

public:
	using FMethodPtr = typename TMemFunPtrType<bConst, UserClass, RetValType(ParamTypes..., VarTypes...)>::Type;

	template <typename... InVarTypes>
	TBaseSPMethodDelegateInstance(const TSharedRef<FUserClass, SPMode>& InUserObject, FMethodPtr InMethodPtr, InVarTypes&&... Vars)
		: Super(std::forward<InVarTypes>(Vars)...)
		, UserObject(InUserObject)
		, MethodPtr(InMethodPtr)
	{
		// Only the method needs checking, because a TSharedRef cannot be null and the weak pointer
		// therefore starts out valid.
		check(MethodPtr != nullptr);
	}

	virtual UObject* GetUObject() const override { return nullptr; }
	// The temporary pin is released at the end of the expression. The returned pointer is null
	// once the object has expired, and this call does not keep the object alive.
	virtual const void* GetObjectForTimerManager() const override { return UserObject.Pin().Get(); }
	virtual bool HasSameObject(const void* InUserObject) const override { return UserObject.HasSameObject(InUserObject); }
	// Execute and ExecuteIfSafe pin again rather than relying on this result.
	virtual bool IsSafeToExecute() const override { return UserObject.IsValid(); }

	virtual IBaseDelegateInstance<RetValType(ParamTypes...)>* CreateCopy() const override
	{
		return new TBaseSPMethodDelegateInstance(*this);
	}

	virtual RetValType Execute(ParamTypes... Params) const override
	{
		// The pin keeps the object alive for the duration of the call.
		TSharedPtr<FUserClass, SPMode> SharedUserObject = UserObject.Pin();
		// An expired object is fatal here; callers that tolerate expiry use ExecuteIfSafe.
		check(SharedUserObject.IsValid());
		return UE::Delegates::Private::CallWithPayload<RetValType>(MethodPtr, this->Payload, SharedUserObject.Get(), std::forward<ParamTypes>(Params)...);
	}

	virtual bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		TSharedPtr<FUserClass, SPMode> SharedUserObject = UserObject.Pin();
		// When the object has expired, the method is not called and false is returned.
		if (!SharedUserObject.IsValid())
		{
			return false;
		}
		UE::Delegates::Private::CallWithPayload<void>(MethodPtr, this->Payload, SharedUserObject.Get(), std::forward<ParamTypes>(Params)...);
		return true;
	}

private:
	// Weak reference taken from the TSharedRef given at bind time.
	TWeakPtr<FUserClass, SPMode> UserObject;
	FMethodPtr MethodPtr;
};

// A member function of a UObject; the binding holds a weak object handle.
template <bool bConst, class UserClass, typename FuncType, typename... VarTypes>
class TBaseUObjectMethodDelegateInstance;

// The object is held through a weak object handle and resolved again on every query, so every
// method below sees whether it is alive at that moment.
template <bool bConst, class UserClass, typename RetValType, typename... ParamTypes, typename... VarTypes>
class TBaseUObjectMethodDelegateInstance<bConst, UserClass, RetValType(ParamTypes...), VarTypes...> final
	: public TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>;

public:
	using FMethodPtr = typename TMemFunPtrType<bConst, UserClass, RetValType(ParamTypes..., VarTypes...)>::Type;
	using FUserPtr = std::conditional_t<bConst, const UserClass, UserClass>*;

	// The object pointer is not checked; a null pointer is stored as a default handle by
	// MakeWeakObjectHandle.
	template <typename... InVarTypes>
	TBaseUObjectMethodDelegateInstance(FUserPtr InUserObject, FMethodPtr InMethodPtr, InVarTypes&&... Vars)
		: Super(std::forward<InVarTypes>(Vars)...)
		, ObjectHandle(UE::Delegates::Private::MakeWeakObjectHandle(InUserObject))
		, MethodPtr(InMethodPtr)
	{
		check(MethodPtr != nullptr);
	}

	// Returns the resolved UObject, or null once ResolveWeakObjectHandle no longer finds it.
	virtual UObject* GetUObject() const override { return UE::Delegates::Private::ResolveWeakObjectHandle(ObjectHandle); }
	virtual const void* GetObjectForTimerManager() const override { return ResolveUserObject(); }
	virtual bool HasSameObject(const void* InUserObject) const override
	{
		FUserPtr Resolved = ResolveUserObject();
		// A resolved null never matches. Once the object is gone, the binding matches no pointer,
		// including a null argument.
		return Resolved != nullptr && Resolved == InUserObject;
	}
	virtual bool IsSafeToExecute() const override { return ResolveUserObject() != nullptr; }

	virtual IBaseDelegateInstance<RetValType(ParamTypes...)>* CreateCopy() const override
	{
		return new TBaseUObjectMethodDelegateInstance(*this);
	}

	virtual RetValType Execute(ParamTypes... Params) const override
	{
		FUserPtr Object = ResolveUserObject();
		// Resolving to null is fatal; ExecuteIfSafe is the variant that returns false instead.
		check(Object != nullptr);
		return UE::Delegates::Private::CallWithPayload<RetValType>(MethodPtr, this->Payload, Object, std::forward<ParamTypes>(Params)...);
	}

	virtual bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		FUserPtr Object = ResolveUserObject();
		if (Object == nullptr)
		{
			return false;
		}
		UE::Delegates::Private::CallWithPayload<void>(MethodPtr, this->Payload, Object, std::forward<ParamTypes>(Params)...);
		return true;
	}

private:
	// The static_cast from UObject* relies on the handle having been made from a UserClass pointer
	// in the constructor.
	FUserPtr ResolveUserObject() const
	{
		return static_cast<FUserPtr>(UE::Delegates::Private::ResolveWeakObjectHandle(ObjectHandle));
	}

	// Only this handle is stored, never the pointer, so every access goes through
	// ResolveWeakObjectHandle.
	FWeakObjectHandle ObjectHandle;
	FMethodPtr MethodPtr;
};

// A lambda or other callable object, called with the delegate's parameters followed by the payload.
template <typename FuncType, typename FunctorType, typename... VarTypes>
class TBaseFunctorDelegateInstance;

// Adds nothing to the objectless base beyond its constructor; the functor is held as a FunctorType
// member.
template <typename RetValType, typename... ParamTypes, typename FunctorType, typename... VarTypes>
class TBaseFunctorDelegateInstance<RetValType(ParamTypes...), FunctorType, VarTypes...> final
	: public TObjectlessDelegateInstance<TBaseFunctorDelegateInstance<RetValType(ParamTypes...), FunctorType, VarTypes...>, RetValType(ParamTypes...),
		  FunctorType, VarTypes...>
{
	using Super = TObjectlessDelegateInstance<TBaseFunctorDelegateInstance<RetValType(ParamTypes...), FunctorType, VarTypes...>, RetValType(ParamTypes...),
		FunctorType, VarTypes...>;

public:
	template <typename InFunctorType, typename... InVarTypes>
	explicit TBaseFunctorDelegateInstance(InFunctorType&& InFunctor, InVarTypes&&... Vars)
		: Super(std::forward<InFunctorType>(InFunctor), std::forward<InVarTypes>(Vars)...)
	{
	}
};

// A lambda that only runs while a UObject is alive.
template <class UserClass, typename FuncType, typename FunctorType, typename... VarTypes>
class TWeakBaseFunctorDelegateInstance;

// The context object only decides whether the functor may run. It is not passed to the functor,
// which gets just the parameters and payload.
template <class UserClass, typename RetValType, typename... ParamTypes, typename FunctorType, typename... VarTypes>
class TWeakBaseFunctorDelegateInstance<UserClass, RetValType(ParamTypes...), FunctorType, VarTypes...> final
	: public TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>;

public:
	// No null check on the context; a null context is stored as a default handle.
	template <typename InFunctorType, typename... InVarTypes>
	TWeakBaseFunctorDelegateInstance(UserClass* InContextObject, InFunctorType&& InFunctor, InVarTypes&&... Vars)
		: Super(std::forward<InVarTypes>(Vars)...)
		, ContextHandle(UE::Delegates::Private::MakeWeakObjectHandle(InContextObject))
		, Functor(std::forward<InFunctorType>(InFunctor))
	{
	}

	virtual UObject* GetUObject() const override { return UE::Delegates::Private::ResolveWeakObjectHandle(ContextHandle); }
	virtual const void* GetObjectForTimerManager() const override { return ResolveContextObject(); }
	virtual bool HasSameObject(const void* InUserObject) const override
	{
		UserClass* Resolved = ResolveContextObject();
		// Same rule as the UObject method binding: a context that no longer resolves matches no
		// pointer.
		return Resolved != nullptr && Resolved == InUserObject;
	}
	virtual bool IsSafeToExecute() const override { return ResolveContextObject() != nullptr; }

	virtual IBaseDelegateInstance<RetValType(ParamTypes...)>* CreateCopy() const override
	{
		return new TWeakBaseFunctorDelegateInstance(*this);
	}

	virtual RetValType Execute(ParamTypes... Params) const override
	{
		// The context is resolved once for this check and is not held during the call.
		check(IsSafeToExecute());
		return UE::Delegates::Private::CallWithPayload<RetValType>(Functor, this->Payload, std::forward<ParamTypes>(Params)...);
	}

	virtual bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		// Returns false without calling the functor once the context is gone.
		if (!IsSafeToExecute())
		{
			return false;
		}
		UE::Delegates::Private::CallWithPayload<void>(Functor, this->Payload, std::forward<ParamTypes>(Params)...);
		return true;
	}

private:
	UserClass* ResolveContextObject() const
	{
		return static_cast<UserClass*>(UE::Delegates::Private::ResolveWeakObjectHandle(ContextHandle));
	}

	FWeakObjectHandle ContextHandle;
	// Mutable so that a mutable lambda can run from the const Execute methods.
	mutable FunctorType Functor;
};

// A lambda that only runs while an object owned by shared pointers is alive (and is kept alive while it runs).
template <class UserClass, ESPMode SPMode, typename FuncType, typename FunctorType, typename... VarTypes>
class TBaseSPLambdaDelegateInstance;

// Unlike TWeakBaseFunctorDelegateInstance, the context is owned by shared pointers, and a strong
// pin is held for the whole call.
template <class UserClass, ESPMode SPMode, typename RetValType, typename... ParamTypes, typename FunctorType, typename... VarTypes>
class TBaseSPLambdaDelegateInstance<UserClass, SPMode, RetValType(ParamTypes...), FunctorType, VarTypes...> final
	: public TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetValType(ParamTypes...), VarTypes...>;

public:
	template <typename InFunctorType, typename... InVarTypes>
	TBaseSPLambdaDelegateInstance(const TSharedRef<UserClass, SPMode>& InContextObject, InFunctorType&& InFunctor, InVarTypes&&... Vars)
		: Super(std::forward<InVarTypes>(Vars)...)
		, ContextObject(InContextObject)
		, Functor(std::forward<InFunctorType>(InFunctor))
	{
	}

	// Not a UObject binding, so there is never a UObject to report.
	virtual UObject* GetUObject() const override { return nullptr; }
	// Pins only for the expression; the result is null once the context has expired.
	virtual const void* GetObjectForTimerManager() const override { return ContextObject.Pin().Get(); }
	virtual bool HasSameObject(const void* InUserObject) const override { return ContextObject.HasSameObject(InUserObject); }
	virtual bool IsSafeToExecute() const override { return ContextObject.IsValid(); }

	virtual IBaseDelegateInstance<RetValType(ParamTypes...)>* CreateCopy() const override
	{
		return new TBaseSPLambdaDelegateInstance(*this);
	}

	virtual RetValType Execute(ParamTypes... Params) const override
	{
		// PinnedContext is not passed to the functor. It exists to hold a strong reference so the
		// context cannot be destroyed while the functor runs.
		TSharedPtr<UserClass, SPMode> PinnedContext = ContextObject.Pin();
		check(PinnedContext.IsValid());
		return UE::Delegates::Private::CallWithPayload<RetValType>(Functor, this->Payload, std::forward<ParamTypes>(Params)...);
	}

	virtual bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		TSharedPtr<UserClass, SPMode> PinnedContext = ContextObject.Pin();
		// An expired context means the functor is not called and false is returned.
		if (!PinnedContext.IsValid())
		{
			return false;
		}
		UE::Delegates::Private::CallWithPayload<void>(Functor, this->Payload, std::forward<ParamTypes>(Params)...);
		return true;
	}

private:
	// Weak, so the binding alone never keeps the context alive between calls.
	TWeakPtr<UserClass, SPMode> ContextObject;
	mutable FunctorType Functor;
};
