// TFunction, TUniqueFunction and TFunctionRef: type-erased callables with the engine's interface.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <typename FuncType> class TFunction;
template <typename FuncType> class TUniqueFunction;
template <typename FuncType> class TFunctionRef;

namespace UE::Core::Private::Function
{
	template <typename T> struct TIsFunctionWrapper : std::false_type {};
	template <typename F> struct TIsFunctionWrapper<TFunction<F>> : std::true_type {};
	template <typename F> struct TIsFunctionWrapper<TUniqueFunction<F>> : std::true_type {};
	template <typename F> struct TIsFunctionWrapper<TFunctionRef<F>> : std::true_type {};

	// False for null function pointers and empty function wrappers, which leave the wrapper being built unset.
	template <typename FunctorType>
	bool IsBound(const FunctorType& Func)
	{
		if constexpr (std::is_pointer_v<FunctorType> || std::is_member_pointer_v<FunctorType>)
		{
			return Func != nullptr;
		}
		else if constexpr (TIsFunctionWrapper<FunctorType>::value)
		{
			return static_cast<bool>(Func);
		}
		else
		{
			return true;
		}
	}

	// Calls Func with Args and converts the result to Ret (discarding it when Ret is void).
	template <typename Ret, typename FunctorType, typename... ArgTypes>
	Ret InvokeAs(FunctorType&& Func, ArgTypes&&... Args)
	{
		if constexpr (std::is_void_v<Ret>)
		{
			std::invoke(std::forward<FunctorType>(Func), std::forward<ArgTypes>(Args)...);
		}
		else
		{
			return std::invoke(std::forward<FunctorType>(Func), std::forward<ArgTypes>(Args)...);
		}
	}

	// Heap-held callable behind TFunction (copyable) and TUniqueFunction (move-only).
	template <bool bCopyable, typename Ret, typename... ArgTypes>
	class TFunctionStorage
	{
	public:
		TFunctionStorage() = default;

		template <typename FunctorType>
			requires(!std::is_same_v<std::decay_t<FunctorType>, TFunctionStorage>)
		explicit TFunctionStorage(FunctorType&& Func)
		{
			if (IsBound(Func))
			{
				Callable.reset(new TCallable<std::decay_t<FunctorType>>(std::forward<FunctorType>(Func)));
			}
		}

		TFunctionStorage(const TFunctionStorage& Other) requires bCopyable
			: Callable(Other.Callable ? Other.Callable->Clone() : nullptr)
		{
		}

		TFunctionStorage(TFunctionStorage&& Other) noexcept = default;

		TFunctionStorage& operator=(TFunctionStorage&& Other) noexcept = default;

		bool IsSet() const { return Callable != nullptr; }
		void Reset() { Callable.reset(); }

		Ret Call(ArgTypes&&... Args) const
		{
			check(Callable != nullptr);
			return Callable->Call(std::forward<ArgTypes>(Args)...);
		}

	private:
		struct ICallable
		{
			virtual ~ICallable() = default;
			virtual Ret Call(ArgTypes&&... Args) = 0;
			virtual ICallable* Clone() const = 0;
		};

		template <typename FunctorType>
		struct TCallable final : ICallable
		{
			template <typename InFunctorType>
			explicit TCallable(InFunctorType&& InFunc)
				: Func(std::forward<InFunctorType>(InFunc))
			{
			}

			virtual Ret Call(ArgTypes&&... Args) override
			{
				return InvokeAs<Ret>(Func, std::forward<ArgTypes>(Args)...);
			}

			virtual ICallable* Clone() const override
			{
				if constexpr (bCopyable)
				{
					return new TCallable(Func);
				}
				else
				{
					return nullptr;
				}
			}

			FunctorType Func;
		};

		std::unique_ptr<ICallable> Callable;
	};

	template <typename FunctorType, typename Wrapper, typename Ret, typename... ArgTypes>
	concept CWrappableCallable = !std::is_same_v<std::decay_t<FunctorType>, Wrapper>
		&& !std::is_same_v<std::decay_t<FunctorType>, std::nullptr_t>
		&& std::is_invocable_r_v<Ret, std::decay_t<FunctorType>&, ArgTypes...>;
}

/**
 * A copyable, owning wrapper around any callable with the given signature. Calling an unset TFunction is a
 * fatal error.
 */
template <typename Ret, typename... ParamTypes>
class TFunction<Ret(ParamTypes...)>
{
	using FStorage = UE::Core::Private::Function::TFunctionStorage<true, Ret, ParamTypes...>;

public:
	TFunction(std::nullptr_t = nullptr)
	{
	}

	template <typename FunctorType>
		requires UE::Core::Private::Function::CWrappableCallable<FunctorType, TFunction, Ret, ParamTypes...>
	TFunction(FunctorType&& InFunc)
		: Storage(std::forward<FunctorType>(InFunc))
	{
		static_assert(std::is_copy_constructible_v<std::decay_t<FunctorType>>, "TFunction needs a copyable callable; use TUniqueFunction for move-only ones");
	}

	TFunction(const TFunction& Other) = default;
	TFunction(TFunction&& Other) noexcept = default;

	TFunction& operator=(const TFunction& Other)
	{
		TFunction Temp(Other);
		Storage = std::move(Temp.Storage);
		return *this;
	}

	TFunction& operator=(TFunction&& Other) noexcept = default;

	Ret operator()(ParamTypes... Params) const
	{
		return Storage.Call(std::forward<ParamTypes>(Params)...);
	}

	explicit operator bool() const
	{
		return Storage.IsSet();
	}

	// Drops the held callable.
	void Reset()
	{
		Storage.Reset();
	}

	friend bool operator==(const TFunction& Func, std::nullptr_t)
	{
		return !Func;
	}

private:
	FStorage Storage;
};

/**
 * An owning, move-only wrapper around any callable with the given signature; the callable may itself be
 * move-only. Calling an unset TUniqueFunction is a fatal error.
 */
template <typename Ret, typename... ParamTypes>
class TUniqueFunction<Ret(ParamTypes...)>
{
	using FStorage = UE::Core::Private::Function::TFunctionStorage<false, Ret, ParamTypes...>;

public:
	TUniqueFunction(std::nullptr_t = nullptr)
	{
	}

	template <typename FunctorType>
		requires UE::Core::Private::Function::CWrappableCallable<FunctorType, TUniqueFunction, Ret, ParamTypes...>
	TUniqueFunction(FunctorType&& InFunc)
		: Storage(std::forward<FunctorType>(InFunc))
	{
	}

	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;

	TUniqueFunction(TUniqueFunction&& Other) noexcept = default;
	TUniqueFunction& operator=(TUniqueFunction&& Other) noexcept = default;

	Ret operator()(ParamTypes... Params) const
	{
		return Storage.Call(std::forward<ParamTypes>(Params)...);
	}

	explicit operator bool() const
	{
		return Storage.IsSet();
	}

	void Reset()
	{
		Storage.Reset();
	}

	friend bool operator==(const TUniqueFunction& Func, std::nullptr_t)
	{
		return !Func;
	}

private:
	FStorage Storage;
};

/**
 * A non-owning reference to a callable, for parameters that are only called during the call that receives
 * them. The referenced callable must outlive the TFunctionRef.
 */
template <typename Ret, typename... ParamTypes>
class TFunctionRef<Ret(ParamTypes...)>
{
public:
	template <typename FunctorType>
		requires(!std::is_same_v<std::decay_t<FunctorType>, TFunctionRef> && std::is_invocable_r_v<Ret, FunctorType&, ParamTypes...>)
	TFunctionRef(FunctorType&& InFunc)
	{
		using FCallableType = std::remove_reference_t<FunctorType>;
		check(UE::Core::Private::Function::IsBound(InFunc));
		if constexpr (std::is_function_v<FCallableType>)
		{
			Target.Function = reinterpret_cast<void (*)()>(&InFunc);
			Caller = [](const FTarget& InTarget, ParamTypes&&... Params) -> Ret
			{
				return UE::Core::Private::Function::InvokeAs<Ret>(reinterpret_cast<FCallableType*>(InTarget.Function), std::forward<ParamTypes>(Params)...);
			};
		}
		else
		{
			Target.Object = const_cast<void*>(static_cast<const volatile void*>(std::addressof(InFunc)));
			Caller = [](const FTarget& InTarget, ParamTypes&&... Params) -> Ret
			{
				return UE::Core::Private::Function::InvokeAs<Ret>(*static_cast<FCallableType*>(InTarget.Object), std::forward<ParamTypes>(Params)...);
			};
		}
	}

	TFunctionRef(const TFunctionRef&) = default;
	TFunctionRef& operator=(const TFunctionRef&) const = delete;

	Ret operator()(ParamTypes... Params) const
	{
		return Caller(Target, std::forward<ParamTypes>(Params)...);
	}

private:
	union FTarget
	{
		void* Object;
		void (*Function)();
	};

	FTarget Target;
	Ret (*Caller)(const FTarget&, ParamTypes&&...);
};
