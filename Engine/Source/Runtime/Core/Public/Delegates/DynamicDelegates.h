// Dynamic delegates: bindings to UObject member functions made with BindDynamic/AddDynamic, weakly held.
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateInstanceInterface.h"
#include "Delegates/DelegateInstancesImpl.h"
#include "UObject/WeakObjectHandle.h"
#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Forward declarations suffice because these types are only used through pointers and through the
// TObjectPtr overloads, which call Get only when instantiated.
class UObject;
template <typename T> struct TObjectPtr;

namespace UE::Delegates::Private
{
	// The bare function name of a member function address expression: "&UMyClass::OnDone" gives "OnDone".
	inline std::u16string GetDynamicFunctionName(const TCHAR* InFunctionExpression)
	{
		// A null expression gives an empty name.
		std::u16string Name(InFunctionExpression ? InFunctionExpression : u"");
		// rfind takes the last "::", so a nested qualifier such as "&Outer::UMyClass::OnDone"
		// still yields just "OnDone". For "&UMyClass::OnDone" it returns 9, and the erase below
		// drops the first 11 characters.
		const size_t Scope = Name.rfind(u"::");
		if (Scope != std::u16string::npos)
		{
			Name.erase(0, Scope + 2);
		}
		// Spaces, tabs and '&' are removed anywhere in what remains. This also covers expressions
		// with no "::": "&OnDone" becomes "OnDone".
		Name.erase(std::remove_if(Name.begin(), Name.end(), [](TCHAR C) { return C == u' ' || C == u'&' || C == u'\t'; }), Name.end());
		return Name;
	}

	template <typename FuncType>
	class IDynamicInvoker;

	// Hides UserClass and the method pointer type behind a signature-only interface, so bindings
	// to different classes fit in one list.
	template <typename RetValType, typename... ParamTypes>
	class IDynamicInvoker<RetValType(ParamTypes...)>
	{
	public:
		virtual ~IDynamicInvoker() = default;
		virtual RetValType Invoke(UObject* Object, ParamTypes... Params) const = 0;
	};

	template <class UserClass, typename MethodPtrType, typename FuncType>
	class TDynamicInvoker;

	template <class UserClass, typename MethodPtrType, typename RetValType, typename... ParamTypes>
	class TDynamicInvoker<UserClass, MethodPtrType, RetValType(ParamTypes...)> final : public IDynamicInvoker<RetValType(ParamTypes...)>
	{
	public:
		explicit TDynamicInvoker(MethodPtrType InMethodPtr)
			: MethodPtr(InMethodPtr)
		{
		}

		virtual RetValType Invoke(UObject* Object, ParamTypes... Params) const override
		{
			// The cast assumes Object is the object the binding was made for. Callers pass only
			// the object resolved from the same binding's handle, which Make created from a
			// UserClass pointer.
			return std::invoke(MethodPtr, static_cast<UserClass*>(Object), std::forward<ParamTypes>(Params)...);
		}

	private:
		MethodPtrType MethodPtr;
	};

	// One dynamic binding: a weak object reference, the function's name and the call into it.
	template <typename FuncType>
	struct TDynamicBinding
	{
		FWeakObjectHandle ObjectHandle;
		std::u16string FunctionName;
		// Shared, so copies of a binding, such as the list copy Broadcast makes, point to the same
		// invoker. Null means unbound.
		std::shared_ptr<const IDynamicInvoker<FuncType>> Invoker;

		template <class UserClass, typename MethodPtrType>
		static TDynamicBinding Make(UserClass* InUserObject, MethodPtrType InMethodPtr, const TCHAR* InFunctionName)
		{
			// Both the object and the method must be non-null, so every binding made here is set.
			// This includes the temporary bindings built for RemoveDynamic and IsAlreadyBound.
			check(InUserObject != nullptr && InMethodPtr != nullptr);
			TDynamicBinding Result;
			Result.ObjectHandle = MakeWeakObjectHandle(InUserObject);
			Result.FunctionName = GetDynamicFunctionName(InFunctionName);
			// Instantiated for the non-const class, so Invoke casts to a plain UserClass pointer
			// whether or not the bound method is const.
			Result.Invoker = std::make_shared<TDynamicInvoker<std::remove_const_t<UserClass>, MethodPtrType, FuncType>>(InMethodPtr);
			return Result;
		}

		bool IsSet() const
		{
			return Invoker != nullptr;
		}

		UObject* GetUObject() const
		{
			// An unset binding returns null without resolving its default handle.
			return Invoker ? ResolveWeakObjectHandle(ObjectHandle) : nullptr;
		}

		// Same object and same function, as the engine compares script delegates.
		bool operator==(const TDynamicBinding& Other) const
		{
			// The method pointer is not compared. Two bindings to the same object whose functions
			// have the same name are equal, and two default bindings are equal to each other.
			return IsSet() == Other.IsSet() && ObjectHandle == Other.ObjectHandle && FunctionName == Other.FunctionName;
		}
	};
}

/** Base of the classes declared by DECLARE_DYNAMIC_DELEGATE*: one weak binding to a UObject member function. */
template <typename FuncType>
class TBaseDynamicDelegate;

template <typename RetValType, typename... ParamTypes>
class TBaseDynamicDelegate<RetValType(ParamTypes...)>
{
	using FBinding = UE::Delegates::Private::TDynamicBinding<RetValType(ParamTypes...)>;

	// Lets the multicast delegate read the Binding of a single-cast delegate in Add, AddUnique,
	// Remove and Contains.
	template <typename> friend class TBaseDynamicMulticastDelegate;

public:
	TBaseDynamicDelegate() = default;

	// Used through the BindDynamic(UserObject, &UMyClass::Function) macro.
	template <class UserClass>
	void __Internal_BindDynamic(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes...)>::Type InMethodPtr, const TCHAR* InFunctionName)
	{
		// Replaces any previous binding; a single-cast dynamic delegate holds at most one.
		Binding = FBinding::Make(InUserObject, InMethodPtr, InFunctionName);
	}

	// Overload for const member functions; Make treats both overloads the same way.
	template <class UserClass>
	void __Internal_BindDynamic(UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes...)>::Type InMethodPtr, const TCHAR* InFunctionName)
	{
		Binding = FBinding::Make(InUserObject, InMethodPtr, InFunctionName);
	}

	template <class UserClass, typename MethodPtrType>
	void __Internal_BindDynamic(TObjectPtr<UserClass> InUserObject, MethodPtrType InMethodPtr, const TCHAR* InFunctionName)
	{
		// Unwraps the TObjectPtr and re-enters the raw-pointer overloads, which choose between
		// const and non-const methods.
		__Internal_BindDynamic(InUserObject.Get(), InMethodPtr, InFunctionName);
	}

	// True when bound and the object is still alive.
	bool IsBound() const
	{
		// False both when never bound and when the object is gone. A dead binding is not cleared;
		// it simply resolves to null on each check.
		return Binding.GetUObject() != nullptr;
	}

	bool IsBoundToObject(const void* InUserObject) const
	{
		UObject* Object = Binding.GetUObject();
		// Compares addresses only; a destroyed object matches nothing.
		return Object != nullptr && static_cast<const void*>(Object) == InUserObject;
	}

	UObject* GetUObject() const
	{
		return Binding.GetUObject();
	}

	void Unbind()
	{
		// A default binding has no invoker, so IsSet is false afterwards.
		Binding = FBinding();
	}

	void Clear()
	{
		Unbind();
	}

	// Calls the bound function. Calling a delegate that is not bound is a fatal error.
	RetValType Execute(ParamTypes... Params) const
	{
		// Copying the shared pointer first keeps the invoker alive even if the called function
		// rebinds or unbinds this delegate during the call.
		std::shared_ptr<const UE::Delegates::Private::IDynamicInvoker<RetValType(ParamTypes...)>> Invoker = Binding.Invoker;
		UObject* Object = Binding.GetUObject();
		// GetUObject returns null for an unbound delegate too, so passing this check also
		// guarantees that Invoker is non-null.
		check(Object != nullptr);
		return Invoker->Invoke(Object, std::forward<ParamTypes>(Params)...);
	}

	// Calls the bound function if the object is still alive; returns whether it was called.
	bool ExecuteIfBound(ParamTypes... Params) const
		requires std::is_void_v<RetValType>
	{
		std::shared_ptr<const UE::Delegates::Private::IDynamicInvoker<RetValType(ParamTypes...)>> Invoker = Binding.Invoker;
		UObject* Object = Binding.GetUObject();
		if (Object == nullptr)
		{
			// Reached both when unbound and when the object is gone. The function is not called
			// and the binding stays as it was.
			return false;
		}
		Invoker->Invoke(Object, std::forward<ParamTypes>(Params)...);
		return true;
	}

	bool operator==(const TBaseDynamicDelegate& Other) const
	{
		// Equality follows TDynamicBinding: object handle and function name, not the method
		// pointer.
		return Binding == Other.Binding;
	}

private:
	FBinding Binding;
};

/**
 * Base of the classes declared by DECLARE_DYNAMIC_MULTICAST_DELEGATE*. As in the engine, Broadcast calls the
 * bindings in the order they were added, from a copy of the list taken when it starts; bindings whose object is
 * gone are skipped and dropped.
 */
template <typename FuncType>
class TBaseDynamicMulticastDelegate;

// Only void signatures have a specialization, as Broadcast returns nothing.
template <typename... ParamTypes>
class TBaseDynamicMulticastDelegate<void(ParamTypes...)>
{
	using FBinding = UE::Delegates::Private::TDynamicBinding<void(ParamTypes...)>;

public:
	using FDelegate = TBaseDynamicDelegate<void(ParamTypes...)>;

	TBaseDynamicMulticastDelegate() = default;

	// Used through AddDynamic(UserObject, &UMyClass::Function); adding the same binding twice is reported.
	template <class UserClass>
	void __Internal_AddDynamic(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, void(ParamTypes...)>::Type InMethodPtr, const TCHAR* InFunctionName)
	{
		// Duplicates are reported by AddBinding but still appended.
		AddBinding(FBinding::Make(InUserObject, InMethodPtr, InFunctionName));
	}

	template <class UserClass>
	void __Internal_AddDynamic(UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, void(ParamTypes...)>::Type InMethodPtr, const TCHAR* InFunctionName)
	{
		AddBinding(FBinding::Make(InUserObject, InMethodPtr, InFunctionName));
	}

	template <class UserClass, typename MethodPtrType>
	void __Internal_AddDynamic(TObjectPtr<UserClass> InUserObject, MethodPtrType InMethodPtr, const TCHAR* InFunctionName)
	{
		__Internal_AddDynamic(InUserObject.Get(), InMethodPtr, InFunctionName);
	}

	// Used through AddUniqueDynamic: adds only if the same object and function are not bound yet.
	template <class UserClass>
	void __Internal_AddUniqueDynamic(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, void(ParamTypes...)>::Type InMethodPtr, const TCHAR* InFunctionName)
	{
		// Equality here is by object and function name, so a second add of the same pair is
		// silently skipped.
		AddUniqueBinding(FBinding::Make(InUserObject, InMethodPtr, InFunctionName));
	}

	template <class UserClass>
	void __Internal_AddUniqueDynamic(UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, void(ParamTypes...)>::Type InMethodPtr, const TCHAR* InFunctionName)
	{
		AddUniqueBinding(FBinding::Make(InUserObject, InMethodPtr, InFunctionName));
	}

	template <class UserClass, typename MethodPtrType>
	void __Internal_AddUniqueDynamic(TObjectPtr<UserClass> InUserObject, MethodPtrType InMethodPtr, const TCHAR* InFunctionName)
	{
		__Internal_AddUniqueDynamic(InUserObject.Get(), InMethodPtr, InFunctionName);
	}

	// Used through RemoveDynamic.
	template <class UserClass>
	void __Internal_RemoveDynamic(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, void(ParamTypes...)>::Type InMethodPtr, const TCHAR* InFunctionName)
	{
		// A temporary binding is built only for comparison. The first entry equal to it is
		// removed, so a pair added twice needs two removals.
		RemoveBinding(FBinding::Make(InUserObject, InMethodPtr, InFunctionName));
	}

	template <class UserClass>
	void __Internal_RemoveDynamic(UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, void(ParamTypes...)>::Type InMethodPtr, const TCHAR* InFunctionName)
	{
		RemoveBinding(FBinding::Make(InUserObject, InMethodPtr, InFunctionName));
	}

	template <class UserClass, typename MethodPtrType>
	void __Internal_RemoveDynamic(TObjectPtr<UserClass> InUserObject, MethodPtrType InMethodPtr, const TCHAR* InFunctionName)
	{
		__Internal_RemoveDynamic(InUserObject.Get(), InMethodPtr, InFunctionName);
	}

	// Used through IsAlreadyBound.
	template <class UserClass>
	bool __Internal_IsAlreadyBound(UserClass* InUserObject, typename TMemFunPtrType<false, UserClass, void(ParamTypes...)>::Type InMethodPtr, const TCHAR* InFunctionName) const
	{
		// Builds a temporary binding and looks for an equal one. Equality does not resolve the
		// handle, so a dead entry still matches until Broadcast prunes it.
		return Contains(FBinding::Make(InUserObject, InMethodPtr, InFunctionName));
	}

	template <class UserClass>
	bool __Internal_IsAlreadyBound(UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, void(ParamTypes...)>::Type InMethodPtr, const TCHAR* InFunctionName) const
	{
		return Contains(FBinding::Make(InUserObject, InMethodPtr, InFunctionName));
	}

	template <class UserClass, typename MethodPtrType>
	bool __Internal_IsAlreadyBound(TObjectPtr<UserClass> InUserObject, MethodPtrType InMethodPtr, const TCHAR* InFunctionName) const
	{
		return __Internal_IsAlreadyBound(InUserObject.Get(), InMethodPtr, InFunctionName);
	}

	// The same operations with a single-cast dynamic delegate of this signature.
	void Add(const FDelegate& InDelegate)
	{
		// An unset single-cast delegate is ignored rather than added as an entry that could never
		// run.
		if (InDelegate.Binding.IsSet())
		{
			AddBinding(InDelegate.Binding);
		}
	}

	void AddUnique(const FDelegate& InDelegate)
	{
		if (InDelegate.Binding.IsSet())
		{
			AddUniqueBinding(InDelegate.Binding);
		}
	}

	void Remove(const FDelegate& InDelegate)
	{
		// An unset delegate matches no entry, because every entry in the list is set and equality
		// requires matching IsSet.
		RemoveBinding(InDelegate.Binding);
	}

	bool Contains(const FDelegate& InDelegate) const
	{
		return Contains(InDelegate.Binding);
	}

	// Removes every binding to the given object.
	void RemoveAll(const UObject* Object)
	{
		// Without this return, a null argument would match and remove every entry whose object is
		// gone.
		if (Object == nullptr)
		{
			return;
		}
		// Each entry is resolved, so only live bindings to Object match; dead entries are left for
		// Broadcast to drop.
		std::erase_if(InvocationList, [Object](const FBinding& Binding) { return Binding.GetUObject() == Object; });
	}

	void Clear()
	{
		InvocationList.clear();
	}

	// True when at least one bound object is still alive.
	bool IsBound() const
	{
		// Dead entries still in the list do not count; an empty list gives false.
		return std::any_of(InvocationList.begin(), InvocationList.end(), [](const FBinding& Binding) { return Binding.GetUObject() != nullptr; });
	}

	void Broadcast(ParamTypes... Params) const
	{
		// Iterating a copy lets callbacks add or remove bindings without invalidating the loop. A
		// binding added during the broadcast is not called until the next one, and a binding
		// removed during it is still called this time if its object is alive.
		const std::vector<FBinding> InvocationListCopy = InvocationList;
		bool bFoundDeadBinding = false;
		for (const FBinding& Binding : InvocationListCopy)
		{
			if (UObject* Object = Binding.GetUObject())
			{
				// Params are passed as lvalues, not forwarded, so every binding receives the same
				// values rather than the first call moving from them.
				Binding.Invoker->Invoke(Object, Params...);
			}
			else
			{
				bFoundDeadBinding = true;
			}
		}
		// Pruning runs on the live list after all calls, and only if a dead entry was seen in the
		// copy. It re-resolves every entry, including ones added during the broadcast.
		if (bFoundDeadBinding)
		{
			std::erase_if(InvocationList, [](const FBinding& Binding) { return Binding.GetUObject() == nullptr; });
		}
	}

private:
	bool Contains(const FBinding& InBinding) const
	{
		return std::find(InvocationList.begin(), InvocationList.end(), InBinding) != InvocationList.end();
	}

	void AddBinding(const FBinding& InBinding)
	{
		// ensureMsgf reports the duplicate, but execution continues and the binding is appended
		// anyway, so that pair is called twice per broadcast.
		ensureMsgf(!Contains(InBinding), TEXT("Attempted to add the same dynamic delegate twice"));
		InvocationList.push_back(InBinding);
	}

	void AddUniqueBinding(const FBinding& InBinding)
	{
		if (!Contains(InBinding))
		{
			InvocationList.push_back(InBinding);
		}
	}

	void RemoveBinding(const FBinding& InBinding)
	{
		auto Found = std::find(InvocationList.begin(), InvocationList.end(), InBinding);
		if (Found != InvocationList.end())
		{
			InvocationList.erase(Found);
		}
	}

	// Mutable so the const Broadcast can drop dead entries.
	mutable std::vector<FBinding> InvocationList;
};

// Declaration macros. Parameters come as (Type, Name) pairs; the names document the signature.

#define FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnType, ...) \
	class DelegateName : public TBaseDynamicDelegate<ReturnType(__VA_ARGS__)> \
	{ \
	}

// Multicast declarations take only parameter types and always return void; the class body adds
// nothing to the base.
#define FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, ...) \
	class DelegateName : public TBaseDynamicMulticastDelegate<void(__VA_ARGS__)> \
	{ \
	}

#define DECLARE_DYNAMIC_DELEGATE(DelegateName) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void)
// The parameter names are dropped: DECLARE_DYNAMIC_DELEGATE_OneParam(FOnHit, float, Damage)
// expands to class FOnHit : public TBaseDynamicDelegate<void(float)>.
#define DECLARE_DYNAMIC_DELEGATE_OneParam(DelegateName, Param1Type, Param1Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type)
#define DECLARE_DYNAMIC_DELEGATE_TwoParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type)
#define DECLARE_DYNAMIC_DELEGATE_ThreeParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_DYNAMIC_DELEGATE_FourParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_DYNAMIC_DELEGATE_FiveParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)

// The return type comes before the delegate name in these macros and is passed on as the base's
// return type.
#define DECLARE_DYNAMIC_DELEGATE_RetVal(ReturnValueType, DelegateName) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(ReturnValueType, DelegateName, Param1Type, Param1Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type)
#define DECLARE_DYNAMIC_DELEGATE_RetVal_ThreeParams(ReturnValueType, DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name) FUNC_DECLARE_DYNAMIC_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type)

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type, Param1Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type, Param3Type)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, Param1Type, Param1Name, Param2Type, Param2Name, Param3Type, Param3Name, Param4Type, Param4Name, Param5Type, Param5Name) FUNC_DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)

// Binding macros: the function's name is taken from the expression, as the engine does.
#define BindDynamic(UserObject, FuncName) __Internal_BindDynamic(UserObject, FuncName, TEXT(#FuncName))
// #FuncName stringizes the whole argument, so AddDynamic(this, &UMyClass::OnDone) records
// "&UMyClass::OnDone", which GetDynamicFunctionName reduces to "OnDone".
#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, TEXT(#FuncName))
#define AddUniqueDynamic(UserObject, FuncName) __Internal_AddUniqueDynamic(UserObject, FuncName, TEXT(#FuncName))
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FuncName, TEXT(#FuncName))
// IsAlreadyBound compares this name string together with the object handle.
#define IsAlreadyBound(UserObject, FuncName) __Internal_IsAlreadyBound(UserObject, FuncName, TEXT(#FuncName))
