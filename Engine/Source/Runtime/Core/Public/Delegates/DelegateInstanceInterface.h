// TMemFunPtrType and IBaseDelegateInstance, the signature-specific interface of a delegate binding.
#pragma once

#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"

#include <type_traits>

// The member function pointer type for a class, constness and signature.
template <bool bConst, class Class, typename FuncType>
struct TMemFunPtrType;

template <class Class, typename RetType, typename... ArgTypes>
struct TMemFunPtrType<false, Class, RetType(ArgTypes...)>
{
	using FClass = std::remove_const_t<Class>;
	using Type = RetType (FClass::*)(ArgTypes...);
};

template <class Class, typename RetType, typename... ArgTypes>
struct TMemFunPtrType<true, Class, RetType(ArgTypes...)>
{
	using FClass = std::remove_const_t<Class>;
	using Type = RetType (FClass::*)(ArgTypes...) const;
};

template <typename FuncType>
class IBaseDelegateInstance;

template <typename RetType, typename... ArgTypes>
class IBaseDelegateInstance<RetType(ArgTypes...)> : public IDelegateInstance
{
public:
	// A copy with the same binding and the same handle.
	virtual IBaseDelegateInstance* CreateCopy() const = 0;

	// Calls the bound function; the binding must be safe to execute.
	virtual RetType Execute(ArgTypes... Args) const = 0;

	// Calls the bound function if its object is still alive; returns whether it was called.
	virtual bool ExecuteIfSafe(ArgTypes... Args) const = 0;
};
