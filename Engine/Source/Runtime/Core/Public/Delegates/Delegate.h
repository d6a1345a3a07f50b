// Single-cast and multicast delegates (TDelegate, TMulticastDelegate), dynamic delegates and the DECLARE_* macros.
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateInstanceInterface.h"
#include "Delegates/DelegateInstancesImpl.h"
#include "Delegates/IDelegateInstance.h"
#include "Templates/SharedPointer.h"
#include "Misc/AssertionMacros.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

// Only declared, so UObject pointers and TObjectPtr can appear in the signatures below without
// their definitions.
class UObject;
template <typename T> struct TObjectPtr;

// Delegates declared with the plain macros; their multicast invocation lists are not locked.
struct FDefaultDelegateUserPolicy
{
	// TMulticastDelegate reads this to pick its lock type. False selects FNoLock, whose lock and
	// unlock do nothing.
	static constexpr bool bThreadSafe = false;
};

// Delegates declared with the DECLARE_TS_* macros; multicast invocation lists are guarded by a mutex.
struct FDefaultTSDelegateUserPolicy
{
	// True selects std::recursive_mutex. It is recursive so that a callback run by Broadcast,
	// which holds the lock, can Add, Remove or Broadcast on the same delegate from the same
	// thread.
	static constexpr bool bThreadSafe = true;
};

// Only the primary template is declared. The function-type specialization below is the only one
// defined, so a TDelegate over a non-function type fails to compile.
template <typename DelegateSignature, typename UserPolicy = FDefaultDelegateUserPolicy>
class TDelegate;

template <typename DelegateSignature, typename UserPolicy = FDefaultDelegateUserPolicy>
class TMulticastDelegate;

// The TS aliases differ only in the policy. TDelegate does not read the policy; TMulticastDelegate
// uses it to choose its lock.
template <typename DelegateSignature>
using TTSDelegate = TDelegate<DelegateSignature, FDefaultTSDelegateUserPolicy>;

template <typename DelegateSignature>
using TTSMulticastDelegate = TMulticastDelegate<DelegateSignature, FDefaultTSDelegateUserPolicy>;

/**
 * A single-cast delegate: holds at most one binding. Shared-pointer and UObject bindings are weak; once their
 * object is gone the delegate reports unbound and ExecuteIfBound does nothing.
 */
template <typename InRetValType, typename... ParamTypes, typename UserPolicy>
class TDelegate<InRetValType(ParamTypes...), UserPolicy>
{
	// Lets TMulticastDelegate::Add move the Instance out of a TDelegate directly.
	template <typename, typename> friend class TMulticastDelegate;

	using FuncType = InRetValType(ParamTypes...);
	using IInstance = IBaseDelegateInstance<FuncType>;

public:
	using RetValType = InRetValType;
	using TFuncType = FuncType;

	// Default and nullptr construction both leave Instance empty, so IsBound is false and Execute
	// would fail its check.
	TDelegate() = default;

	TDelegate(std::nullptr_t)
	{
	}

	// A copy clones the binding through CreateCopy instead of sharing the pointer, so the copy and
	// the original hold separate instances.
	TDelegate(const TDelegate& Other)
		: Instance(Other.Instance ? Other.Instance->CreateCopy() : nullptr)
	{
	}

	// A move transfers the instance and leaves Other empty, because a moved-from std::shared_ptr
	// is null.
	TDelegate(TDelegate&& Other) noexcept = default;

	// The self-check stops the delegate from cloning from an instance that reset is about to
	// release. The clone is made before reset drops the old binding.
	TDelegate& operator=(const TDelegate& Other)
	{
		if (this != &Other)
		{
			Instance.reset(Other.Instance ? Other.Instance->CreateCopy() : nullptr);
		}
		return *this;
	}

	TDelegate& operator=(TDelegate&& Other) noexcept = default;

	// Static functions; Vars are appended to the delegate's parameters on every call.

	template <typename... VarTypes>
	[[nodiscard]] static TDelegate CreateStatic(std::type_identity_t<RetValType (*)(ParamTypes..., std::decay_t<VarTypes>...)> InFunc, VarTypes&&... Vars)
	{
		// std::type_identity_t keeps InFunc out of deduction, so VarTypes is deduced from Vars
		// alone. For TDelegate<void(int)>, CreateStatic(&F, 5.0f) needs F(int, float), and each
		// call runs F(x, 5.0f).
		return TDelegate(new TBaseStaticDelegateInstance<FuncType, std::decay_t<VarTypes>...>(InFunc, std::forward<VarTypes>(Vars)...));
	}

	// Lambdas and other callables.

	template <typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateLambda(FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		// The instance type is instantiated with the decayed types of the functor and payload, so
		// references and const are stripped. A lambda that captures by reference still refers to
		// the originals.
		return TDelegate(new TBaseFunctorDelegateInstance<FuncType, std::remove_cvref_t<FunctorType>, std::decay_t<VarTypes>...>(std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...));
	}

	// A lambda that only runs while the given UObject is alive.
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateWeakLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		return TDelegate(new TWeakBaseFunctorDelegateInstance<UserClass, FuncType, std::remove_cvref_t<FunctorType>, std::decay_t<VarTypes>...>(InUserObject, std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...));
	}

	// A lambda that only runs while the given shared object is alive.
	template <typename UserClass, ESPMode Mode, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(const TSharedRef<UserClass, Mode>& InUserObjectRef, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		// The object arrives as a TSharedRef, so by this point it cannot be null.
		return TDelegate(new TBaseSPLambdaDelegateInstance<UserClass, Mode, FuncType, std::remove_cvref_t<FunctorType>, std::decay_t<VarTypes>...>(InUserObjectRef, std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, ESPMode Mode, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(const TSharedPtr<UserClass, Mode>& InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		// ToSharedRef requires a valid TSharedPtr, so a null pointer cannot be bound through this
		// overload.
		return CreateSPLambda(InUserObject.ToSharedRef(), std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		// Calls AsShared, so UserClass must derive from TSharedFromThis and the object must
		// already be owned by a shared pointer when this runs.
		return CreateSPLambda(StaticCastSharedRef<UserClass>(InUserObject->AsShared()), std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...);
	}

	// Member functions of an object held by raw pointer: nothing tracks the object's lifetime.

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		// Rejects a pointer to const paired with a non-const member function. The const overload
		// that follows takes const objects with const methods.
		static_assert(!std::is_const_v<UserClass>, "Attempting to bind a delegate with a const object pointer and non-const member function.");
		return TDelegate(new TBaseRawMethodDelegateInstance<false, UserClass, FuncType, std::decay_t<VarTypes>...>(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return TDelegate(new TBaseRawMethodDelegateInstance<true, UserClass, FuncType, std::decay_t<VarTypes>...>(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	// Member functions of an object owned by shared pointers; the binding is weak.

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		static_assert(!std::is_const_v<UserClass>, "Attempting to bind a delegate with a const object pointer and non-const member function.");
		return TDelegate(new TBaseSPMethodDelegateInstance<false, UserClass, Mode, FuncType, std::decay_t<VarTypes>...>(InUserObjectRef, InFunc, std::forward<VarTypes>(Vars)...));
	}

	// Chosen instead of the overload above when InFunc is a const member function. remove_const
	// lets UserClass be deduced as const T from a TSharedRef<const T>.
	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		using FUserClass = std::remove_const_t<UserClass>;
		// Converts to a reference to const FUserClass, matching what the const-method instance
		// stores.
		return TDelegate(new TBaseSPMethodDelegateInstance<true, FUserClass, Mode, FuncType, std::decay_t<VarTypes>...>(TSharedRef<const FUserClass, Mode>(InUserObjectRef), InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedPtr<UserClass, Mode>& InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return CreateSP(InUserObject.ToSharedRef(), InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedPtr<UserClass, Mode>& InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return CreateSP(InUserObject.ToSharedRef(), InFunc, std::forward<VarTypes>(Vars)...);
	}

	// From inside a TSharedFromThis object: CreateSP(this, &FMyClass::Method).
	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		static_assert(!std::is_const_v<UserClass>, "Attempting to bind a delegate with a const object pointer and non-const member function.");
		// Goes through AsShared, so the binding holds a shared reference and not the raw this
		// pointer. The object must already be owned by a TSharedRef or TSharedPtr when this is
		// called.
		return CreateSP(StaticCastSharedRef<UserClass>(InUserObject->AsShared()), InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return CreateSP(StaticCastSharedRef<const UserClass>(InUserObject->AsShared()), InFunc, std::forward<VarTypes>(Vars)...);
	}

	// Member functions of a UObject; the binding holds a weak object reference.

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		static_assert(!std::is_const_v<UserClass>, "Attempting to bind a delegate with a const object pointer and non-const member function.");
		return TDelegate(new TBaseUObjectMethodDelegateInstance<false, UserClass, FuncType, std::decay_t<VarTypes>...>(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return TDelegate(new TBaseUObjectMethodDelegateInstance<true, UserClass, FuncType, std::decay_t<VarTypes>...>(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(TObjectPtr<UserClass> InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		// The TObjectPtr overloads unwrap with Get and then take the raw-pointer UObject path.
		return CreateUObject(InUserObject.Get(), InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(TObjectPtr<UserClass> InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		// The static_cast to a pointer to const selects the const-method overload.
		return CreateUObject(static_cast<const UserClass*>(InUserObject.Get()), InFunc, std::forward<VarTypes>(Vars)...);
	}

	// Bind* replace the current binding with the matching Create*.

	template <typename... VarTypes>
	void BindStatic(std::type_identity_t<RetValType (*)(ParamTypes..., std::decay_t<VarTypes>...)> InFunc, VarTypes&&... Vars)
	{
		*this = CreateStatic(InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename FunctorType, typename... VarTypes>
	void BindLambda(FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		*this = CreateLambda(std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	void BindWeakLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		*this = CreateWeakLambda(InUserObject, std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...);
	}

	// UserObjectType is forwarded, so any form CreateSPLambda accepts works here: a TSharedRef, a
	// TSharedPtr, or a raw pointer to a TSharedFromThis object.
	template <typename UserObjectType, typename FunctorType, typename... VarTypes>
	void BindSPLambda(UserObjectType&& InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		*this = CreateSPLambda(std::forward<UserObjectType>(InUserObject), std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindRaw(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateRaw(InUserObject, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindRaw(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateRaw(InUserObject, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	void BindSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateSP(InUserObjectRef, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	void BindSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateSP(InUserObjectRef, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	void BindSP(const TSharedPtr<UserClass, Mode>& InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateSP(InUserObject, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	void BindSP(const TSharedPtr<UserClass, Mode>& InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateSP(InUserObject, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindSP(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateSP(InUserObject, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindSP(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateSP(InUserObject, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindUObject(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateUObject(InUserObject, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindUObject(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateUObject(InUserObject, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindUObject(TObjectPtr<UserClass> InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateUObject(InUserObject, InFunc, std::forward<VarTypes>(Vars)...);
	}

	template <typename UserClass, typename... VarTypes>
	void BindUObject(TObjectPtr<UserClass> InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		*this = CreateUObject(InUserObject, InFunc, std::forward<VarTypes>(Vars)...);
	}

	// True when a binding exists and its object (if weakly held) is still alive.
	bool IsBound() const
	{
		// IsSafeToExecute lets a weak binding report unbound once its object is gone, even though
		// Instance is still set.
		return Instance != nullptr && Instance->IsSafeToExecute();
	}

	bool IsBoundToObject(const void* InUserObject) const
	{
		// A null object never matches, so IsBoundToObject(nullptr) is false even when a static or
		// lambda binding is present.
		return InUserObject != nullptr && Instance != nullptr && Instance->HasSameObject(InUserObject);
	}

	UObject* GetUObject() const
	{
		return Instance ? Instance->GetUObject() : nullptr;
	}

	const void* GetObjectForTimerManager() const
	{
		return Instance ? Instance->GetObjectForTimerManager() : nullptr;
	}

	void Unbind()
	{
		// Releases only this delegate's reference. An Execute already in progress keeps the
		// instance alive through its own LocalInstance.
		Instance.reset();
	}

	// The handle of the current binding, or an invalid handle when unbound.
	FDelegateHandle GetHandle() const
	{
		return Instance ? Instance->GetHandle() : FDelegateHandle();
	}

	// Calls the bound function. Calling a delegate that is not bound is a fatal error.
	RetValType Execute(ParamTypes... Params) const
	{
		// A local reference keeps the binding alive should the call rebind or unbind this delegate.
		std::shared_ptr<IInstance> LocalInstance = Instance;
		// Checks only that an instance exists. Whether a weak binding's object is still alive is
		// left to the instance's Execute.
		check(LocalInstance != nullptr);
		// std::forward passes by-value parameters on as rvalues and reference parameters as
		// declared.
		return LocalInstance->Execute(std::forward<ParamTypes>(Params)...);
	}

	// Calls the bound function if the delegate is bound; returns whether it was called.
	bool ExecuteIfBound(ParamTypes... Params) const
		requires std::is_void_v<RetValType>
	{
		std::shared_ptr<IInstance> LocalInstance = Instance;
		return LocalInstance != nullptr && LocalInstance->ExecuteIfSafe(std::forward<ParamTypes>(Params)...);
	}

private:
	// Private and explicit, so only the Create* functions turn a newly allocated instance into a
	// delegate. The shared_ptr takes ownership of that allocation.
	explicit TDelegate(IInstance* InInstance)
		: Instance(InInstance)
	{
	}

	// Held in a shared_ptr rather than a unique one, so Execute and Broadcast can keep a local
	// reference that survives a rebind or removal during the call.
	std::shared_ptr<IInstance> Instance;
};

namespace UE::Delegates::Private
{
	// Provides the lock and unlock that std::lock_guard needs, so the same guard code compiles to
	// nothing under the non-thread-safe policy.
	struct FNoLock
	{
		void lock() {}
		void unlock() {}
	};
}

/**
 * A multicast delegate: any number of bindings, all called by Broadcast. Bindings removed during a broadcast
 * are not called afterwards; bindings added during a broadcast are first called by the next one. As in the
 * engine, bindings are called in reverse order of addition; callers must not depend on the order.
 */
template <typename... ParamTypes, typename UserPolicy>
class TMulticastDelegate<void(ParamTypes...), UserPolicy>
{
	using IInstance = IBaseDelegateInstance<void(ParamTypes...)>;
	using FLock = std::conditional_t<UserPolicy::bThreadSafe, std::recursive_mutex, UE::Delegates::Private::FNoLock>;

public:
	using FDelegate = TDelegate<void(ParamTypes...), UserPolicy>;

	TMulticastDelegate() = default;

	// Deep-copies through CopyInvocationList, which drops empty slots. The new list therefore
	// starts compacted and shares no instances with Other.
	TMulticastDelegate(const TMulticastDelegate& Other)
	{
		InvocationList = Other.CopyInvocationList();
	}

	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		if (this != &Other)
		{
			// Copies before taking this delegate's lock, so Other's lock and this one are never
			// held at the same time.
			std::vector<std::shared_ptr<IInstance>> NewList = Other.CopyInvocationList();
			std::lock_guard<FLock> Guard(Lock);
			ReplaceInvocationList(std::move(NewList));
		}
		return *this;
	}

	~TMulticastDelegate() = default;

	// Adds a binding; returns its handle (invalid if the delegate was unbound).
	FDelegateHandle Add(FDelegate&& InNewDelegate)
	{
		// An unbound delegate is not stored. The caller gets an invalid handle, and Remove with
		// that handle finds nothing.
		if (!InNewDelegate.Instance)
		{
			return FDelegateHandle();
		}
		// Reads the handle before the instance is moved into the list.
		const FDelegateHandle Result = InNewDelegate.Instance->GetHandle();
		std::lock_guard<FLock> Guard(Lock);
		// Appends at the end. Broadcast walks from the end, so this binding runs first on the next
		// broadcast. A broadcast already running started below this index and does not reach it.
		InvocationList.push_back(std::move(InNewDelegate.Instance));
		return Result;
	}

	FDelegateHandle Add(const FDelegate& InNewDelegate)
	{
		// Copies the delegate, cloning its instance, and moves the copy in, so the caller's
		// delegate stays bound.
		return Add(FDelegate(InNewDelegate));
	}

	template <typename... VarTypes>
	FDelegateHandle AddStatic(std::type_identity_t<void (*)(ParamTypes..., std::decay_t<VarTypes>...)> InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateStatic(InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename FunctorType, typename... VarTypes>
	FDelegateHandle AddLambda(FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateLambda(std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	FDelegateHandle AddWeakLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateWeakLambda(InUserObject, std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...));
	}

	template <typename UserObjectType, typename FunctorType, typename... VarTypes>
	FDelegateHandle AddSPLambda(UserObjectType&& InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateSPLambda(std::forward<UserObjectType>(InUserObject), std::forward<FunctorType>(InFunctor), std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddRaw(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateRaw(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddRaw(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateRaw(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	FDelegateHandle AddSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, typename TMemFunPtrType<false, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObjectRef, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	FDelegateHandle AddSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, typename TMemFunPtrType<true, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObjectRef, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	FDelegateHandle AddSP(const TSharedPtr<UserClass, Mode>& InUserObject, typename TMemFunPtrType<false, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	FDelegateHandle AddSP(const TSharedPtr<UserClass, Mode>& InUserObject, typename TMemFunPtrType<true, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddSP(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddSP(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateSP(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddUObject(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateUObject(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddUObject(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateUObject(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddUObject(TObjectPtr<UserClass> InUserObject, typename TMemFunPtrType<false, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateUObject(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename... VarTypes>
	FDelegateHandle AddUObject(TObjectPtr<UserClass> InUserObject, typename TMemFunPtrType<true, UserClass, void(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Add(FDelegate::CreateUObject(InUserObject, InFunc, std::forward<VarTypes>(Vars)...));
	}

	// Removes the binding with this handle; returns whether one was found.
	bool Remove(FDelegateHandle Handle)
	{
		// An invalid handle returns false without taking the lock.
		if (!Handle.IsValid())
		{
			return false;
		}
		std::lock_guard<FLock> Guard(Lock);
		for (size_t Index = 0; Index < InvocationList.size(); ++Index)
		{
			// Skips the empty slots that removals leave behind during a broadcast, and stops at
			// the first matching handle.
			if (InvocationList[Index] && InvocationList[Index]->GetHandle() == Handle)
			{
				// Goes through RemoveAt, so during a broadcast the slot is only cleared and the
				// list keeps its size.
				RemoveAt(Index);
				return true;
			}
		}
		return false;
	}

	// Removes every binding to the given object; returns how many were removed.
	int32 RemoveAll(const void* InUserObject)
	{
		if (InUserObject == nullptr)
		{
			return 0;
		}
		std::lock_guard<FLock> Guard(Lock);
		int32 NumRemoved = 0;
		// Walks backwards so that erasing one entry does not shift entries not yet visited.
		// Removing indices 3 and 1 from 5 entries erases 3 first, and index 1 stays where it was.
		for (size_t Index = InvocationList.size(); Index-- > 0;)
		{
			if (InvocationList[Index] && InvocationList[Index]->HasSameObject(InUserObject))
			{
				RemoveAt(Index);
				++NumRemoved;
			}
		}
		return NumRemoved;
	}

	void Clear()
	{
		std::lock_guard<FLock> Guard(Lock);
		// Clears each slot through RemoveAt. Inside a broadcast the list keeps its length; outside
		// one it ends up empty.
		for (size_t Index = InvocationList.size(); Index-- > 0;)
		{
			if (InvocationList[Index])
			{
				RemoveAt(Index);
			}
		}
	}

	// True when at least one binding can still run.
	bool IsBound() const
	{
		// Takes the lock even for reads. Under FNoLock the read is not synchronized.
		std::lock_guard<FLock> Guard(Lock);
		for (const std::shared_ptr<IInstance>& Entry : InvocationList)
		{
			// Empty slots, and bindings whose object is gone, do not count.
			if (Entry && Entry->IsSafeToExecute())
			{
				return true;
			}
		}
		return false;
	}

	bool IsBoundToObject(const void* InUserObject) const
	{
		if (InUserObject == nullptr)
		{
			return false;
		}
		std::lock_guard<FLock> Guard(Lock);
		for (const std::shared_ptr<IInstance>& Entry : InvocationList)
		{
			if (Entry && Entry->HasSameObject(InUserObject))
			{
				return true;
			}
		}
		return false;
	}

	// Calls every live binding. Bindings whose object is gone are skipped and dropped.
	void Broadcast(ParamTypes... Params) const
	{
		// Holds the lock for the whole broadcast. On a thread-safe delegate, other threads calling
		// Add or Remove wait until every callback has returned, while the broadcasting thread can
		// re-enter through the recursive mutex.
		std::lock_guard<FLock> Guard(Lock);
		// BroadcastDepth counts nested broadcasts on this delegate. While it is above zero,
		// removals only clear slots.
		++BroadcastDepth;
		// Index starts at the size when the loop began, so bindings appended by callbacks lie
		// beyond it and wait for the next broadcast. The loop runs from last to first, the reverse
		// of the order of addition.
		for (size_t Index = InvocationList.size(); Index-- > 0;)
		{
			// Entries are never erased during a broadcast, so indices stay stable; the local reference keeps
			// the binding alive should the call remove it.
			std::shared_ptr<IInstance> Entry = InvocationList[Index];
			// A binding is dropped only when it did not run and IsCompactable allows its removal.
			// A binding that ran is always kept.
			if (Entry && !Entry->ExecuteIfSafe(Params...) && Entry->IsCompactable())
			{
				// A callback may already have cleared or replaced this slot, so it is cleared only
				// if it still holds the instance that was just called.
				if (InvocationList[Index] == Entry)
				{
					InvocationList[Index].reset();
				}
				bNeedsCompaction = true;
			}
		}
		// Only the outermost broadcast compacts, because an inner one runs inside an outer loop
		// whose indices must stay valid. A nested broadcast takes the depth from 2 to 1 and leaves
		// compaction to the outer call.
		if (--BroadcastDepth == 0 && bNeedsCompaction)
		{
			CompactInvocationList();
		}
	}

private:
	// Runs on the source delegate and takes its lock. Empty slots are skipped, and each remaining
	// instance is cloned with CreateCopy.
	std::vector<std::shared_ptr<IInstance>> CopyInvocationList() const
	{
		std::lock_guard<FLock> Guard(Lock);
		std::vector<std::shared_ptr<IInstance>> Result;
		Result.reserve(InvocationList.size());
		for (const std::shared_ptr<IInstance>& Entry : InvocationList)
		{
			if (Entry)
			{
				Result.emplace_back(Entry->CreateCopy());
			}
		}
		return Result;
	}

	void ReplaceInvocationList(std::vector<std::shared_ptr<IInstance>>&& NewList)
	{
		// During a broadcast the old entries are cleared in place and the new ones appended after
		// them, past the running loop's start index. Replacing 3 entries with 2 gives 5 slots, the
		// first 3 empty, until compaction leaves 2.
		if (BroadcastDepth > 0)
		{
			for (std::shared_ptr<IInstance>& Entry : InvocationList)
			{
				Entry.reset();
			}
			InvocationList.insert(InvocationList.end(), std::make_move_iterator(NewList.begin()), std::make_move_iterator(NewList.end()));
			bNeedsCompaction = true;
		}
		else
		{
			// Outside a broadcast the whole list is replaced.
			InvocationList = std::move(NewList);
		}
	}

	// During a broadcast the slot is only cleared, so that the running loop's indices stay valid.
	void RemoveAt(size_t Index) const
	{
		// Const with mutable members, so const Broadcast can call it through Remove-style paths.
		if (BroadcastDepth > 0)
		{
			InvocationList[Index].reset();
			bNeedsCompaction = true;
		}
		else
		{
			// Outside a broadcast the entry is erased at once, and later entries shift down by
			// one.
			InvocationList.erase(InvocationList.begin() + static_cast<std::ptrdiff_t>(Index));
		}
	}

	void CompactInvocationList() const
	{
		// Removes cleared slots and bindings that are compactable, keeping the rest in their
		// relative order.
		std::erase_if(InvocationList, [](const std::shared_ptr<IInstance>& Entry) { return !Entry || Entry->IsCompactable(); });
		// Cleared so that the next broadcast compacts only if something new is dropped.
		bNeedsCompaction = false;
	}

	// Mutable because Broadcast, IsBound and copying are const, yet they must lock, count depth
	// and compact.
	mutable std::vector<std::shared_ptr<IInstance>> InvocationList;
	mutable int32 BroadcastDepth = 0;
	mutable bool bNeedsCompaction = false;
	mutable FLock Lock;
};

#include "Delegates/DynamicDelegates.h"

// Declaration macros. The parameter lists mirror the engine's.

#define FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, ...) typedef TDelegate<ReturnType(__VA_ARGS__)> DelegateName
// Each macro expands to a plain typedef, so the declared name is the template type itself and two
// declarations with the same signature are the same type.
#define FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, ReturnType, ...) typedef TMulticastDelegate<ReturnType(__VA_ARGS__)> MulticastDelegateName
#define FUNC_DECLARE_TS_MULTICAST_DELEGATE(MulticastDelegateName, ReturnType, ...) typedef TMulticastDelegate<ReturnType(__VA_ARGS__), FDefaultTSDelegateUserPolicy> MulticastDelegateName
// Each event is its own class deriving from TMulticastDelegate, so two events with the same
// signature are different types.
#define FUNC_DECLARE_EVENT(OwningType, EventName, ReturnType, ...) \
	class EventName : public TMulticastDelegate<ReturnType(__VA_ARGS__)> \
	{ \
		friend class OwningType; \
	}

#define DECLARE_DELEGATE(DelegateName) FUNC_DECLARE_DELEGATE(DelegateName, void)
#define DECLARE_DELEGATE_OneParam(DelegateName, Param1Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type)
#define DECLARE_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type)
#define DECLARE_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_DELEGATE_SixParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)

#define DECLARE_DELEGATE_RetVal(ReturnValueType, DelegateName) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType)
// The RetVal variants take the return type first, then the name. For example, FTickerDelegate
// becomes TDelegate<bool(float)>.
#define DECLARE_DELEGATE_RetVal_OneParam(ReturnValueType, DelegateName, Param1Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type)
#define DECLARE_DELEGATE_RetVal_TwoParams(ReturnValueType, DelegateName, Param1Type, Param2Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type)
#define DECLARE_DELEGATE_RetVal_ThreeParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type)
#define DECLARE_DELEGATE_RetVal_FourParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type)

// The multicast macros fix the return type to void, matching the only defined TMulticastDelegate
// specialization.
#define DECLARE_MULTICAST_DELEGATE(DelegateName) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void)
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type)
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type)
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_MULTICAST_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)
#define DECLARE_MULTICAST_DELEGATE_SixParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type, Param6Type)

#define DECLARE_TS_MULTICAST_DELEGATE(DelegateName) FUNC_DECLARE_TS_MULTICAST_DELEGATE(DelegateName, void)
// The TS variants select FDefaultTSDelegateUserPolicy, so the invocation list is guarded by a
// recursive mutex.
#define DECLARE_TS_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(DelegateName, void, Param1Type)
#define DECLARE_TS_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type)
#define DECLARE_TS_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_TS_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_TS_MULTICAST_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type) FUNC_DECLARE_TS_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)

// Events: multicast delegates declared inside OwningType, which alone is meant to broadcast them.
#define DECLARE_EVENT(OwningType, EventName) FUNC_DECLARE_EVENT(OwningType, EventName, void)
#define DECLARE_EVENT_OneParam(OwningType, EventName, Param1Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type)
#define DECLARE_EVENT_TwoParams(OwningType, EventName, Param1Type, Param2Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type)
#define DECLARE_EVENT_ThreeParams(OwningType, EventName, Param1Type, Param2Type, Param3Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_EVENT_FourParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_EVENT_FiveParams(OwningType, EventName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type) FUNC_DECLARE_EVENT(OwningType, EventName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)

// General-purpose delegates with no parameters.
DECLARE_DELEGATE(FSimpleDelegate);
// A void() multicast delegate with the default policy, so its invocation list is not locked.
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate);
