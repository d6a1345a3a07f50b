// TAttribute: a widget property that is either a fixed value or read through a getter delegate each time.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/UnrealTemplate.h"

#include <type_traits>

template <typename ObjectType>
class TAttribute;

namespace UE::Slate::Private
{
	template <typename T>
	struct TIsAttribute : std::false_type
	{
	};
	template <typename T>
	struct TIsAttribute<TAttribute<T>> : std::true_type
	{
	};
}

template <typename ObjectType>
class TAttribute
{
public:
	using FGetter = TDelegate<ObjectType()>;

	/** An unset attribute; Get() returns a default-constructed value. */
	TAttribute() : Value(), bIsSet(false) {}

	/** A fixed value. */
	template <typename OtherType>
		requires(!UE::Slate::Private::TIsAttribute<std::remove_cvref_t<OtherType>>::value &&
			!std::is_same_v<std::remove_cvref_t<OtherType>, FGetter> &&
			std::is_constructible_v<ObjectType, const OtherType&>)
	TAttribute(const OtherType& InInitialValue) : Value(static_cast<ObjectType>(InInitialValue)), bIsSet(true)
	{
	}

	TAttribute(ObjectType&& InInitialValue) : Value(MoveTemp(InInitialValue)), bIsSet(true) {}

	/** Bound to a const member function of a shared object; the binding goes silent once the object is gone. */
	template <class SourceType, ESPMode Mode>
	TAttribute(const TSharedRef<SourceType, Mode>& InUserObject, typename TMemFunPtrType<true, SourceType, ObjectType()>::Type InMethodPtr)
		: Value(), bIsSet(true), Getter(FGetter::CreateSP(InUserObject, InMethodPtr))
	{
	}

	/** Bound to a const member function; shared-pointer objects are held weakly, others by raw pointer. */
	template <class SourceType>
	TAttribute(const SourceType* InUserObject, typename TMemFunPtrType<true, SourceType, ObjectType()>::Type InMethodPtr)
		: Value(), bIsSet(true)
	{
		if constexpr (requires { InUserObject->AsShared(); })
		{
			Getter = FGetter::CreateSP(InUserObject, InMethodPtr);
		}
		else
		{
			Getter = FGetter::CreateRaw(InUserObject, InMethodPtr);
		}
	}

	TAttribute(const TAttribute&) = default;
	TAttribute(TAttribute&&) = default;
	TAttribute& operator=(const TAttribute&) = default;
	TAttribute& operator=(TAttribute&&) = default;

	[[nodiscard]] static TAttribute Create(const FGetter& InGetter)
	{
		TAttribute Result;
		Result.bIsSet = true;
		Result.Getter = InGetter;
		return Result;
	}

	[[nodiscard]] static TAttribute Create(TFunction<ObjectType(void)>&& InLambda)
	{
		return Create(FGetter::CreateLambda(MoveTemp(InLambda)));
	}

	template <typename LambdaType, typename... PayloadTypes>
	[[nodiscard]] static TAttribute CreateLambda(LambdaType&& InCallable, PayloadTypes&&... InputPayload)
	{
		return Create(FGetter::CreateLambda(Forward<LambdaType>(InCallable), Forward<PayloadTypes>(InputPayload)...));
	}

	template <typename... VarTypes>
	[[nodiscard]] static TAttribute CreateStatic(std::type_identity_t<ObjectType (*)(std::decay_t<VarTypes>...)> InFunc, VarTypes&&... Vars)
	{
		return Create(FGetter::CreateStatic(InFunc, Forward<VarTypes>(Vars)...));
	}

	template <class UserClass, typename... VarTypes>
	[[nodiscard]] static TAttribute CreateRaw(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, ObjectType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Create(FGetter::CreateRaw(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	template <class UserClass, ESPMode Mode, typename... VarTypes>
	[[nodiscard]] static TAttribute CreateSP(const TSharedRef<UserClass, Mode>& InUserObject, typename TMemFunPtrType<true, UserClass, ObjectType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Create(FGetter::CreateSP(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	template <class UserClass, ESPMode Mode, typename... VarTypes>
	[[nodiscard]] static TAttribute CreateSP(const TSharedPtr<UserClass, Mode>& InUserObject, typename TMemFunPtrType<true, UserClass, ObjectType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Create(FGetter::CreateSP(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	template <class UserClass, typename... VarTypes>
	[[nodiscard]] static TAttribute CreateSP(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, ObjectType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Create(FGetter::CreateSP(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	template <class UserClass, typename... VarTypes>
	[[nodiscard]] static TAttribute CreateUObject(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, ObjectType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		return Create(FGetter::CreateUObject(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	/** Replaces the value (and drops any getter). */
	template <typename OtherType>
	void Set(const OtherType& InNewValue)
	{
		Getter.Unbind();
		Value = InNewValue;
		bIsSet = true;
	}

	void Set(ObjectType&& InNewValue)
	{
		Getter.Unbind();
		Value = MoveTemp(InNewValue);
		bIsSet = true;
	}

	/** True once the attribute has a value or a getter. */
	bool IsSet() const { return bIsSet; }

	/** True when the attribute reads its value through a getter. */
	bool IsBound() const { return Getter.IsBound(); }

	/** The current value: the getter's result when bound, else the fixed value. */
	const ObjectType& Get() const
	{
		if (Getter.IsBound())
		{
			Value = Getter.Execute();
		}
		return Value;
	}

	/** The current value, or DefaultValue when the attribute was never set. */
	const ObjectType& Get(const ObjectType& DefaultValue) const
	{
		return bIsSet ? Get() : DefaultValue;
	}

	void Bind(const FGetter& InGetter)
	{
		bIsSet = true;
		Getter = InGetter;
	}

	void Bind(TFunction<ObjectType(void)>&& InLambda)
	{
		Bind(FGetter::CreateLambda(MoveTemp(InLambda)));
	}

	template <typename LambdaType, typename... PayloadTypes>
	UE_STANDIN_ONLY void BindLambda(LambdaType&& InCallable, PayloadTypes&&... InputPayload)
	{
		Bind(FGetter::CreateLambda(Forward<LambdaType>(InCallable), Forward<PayloadTypes>(InputPayload)...));
	}

	template <typename... VarTypes>
	void BindStatic(std::type_identity_t<ObjectType (*)(std::decay_t<VarTypes>...)> InFunc, VarTypes&&... Vars)
	{
		Bind(FGetter::CreateStatic(InFunc, Forward<VarTypes>(Vars)...));
	}

	template <class UserClass, typename... VarTypes>
	void BindRaw(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, ObjectType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		Bind(FGetter::CreateRaw(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	template <class UserClass, ESPMode Mode, typename... VarTypes>
	void BindSP(const TSharedRef<UserClass, Mode>& InUserObject, typename TMemFunPtrType<true, UserClass, ObjectType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		Bind(FGetter::CreateSP(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	template <class UserClass, typename... VarTypes>
	void BindSP(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, ObjectType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		Bind(FGetter::CreateSP(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	template <class UserClass, typename... VarTypes>
	void BindUObject(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, ObjectType(std::decay_t<VarTypes>...)>::Type InFunc, VarTypes&&... Vars)
	{
		Bind(FGetter::CreateUObject(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	const FGetter& GetBinding() const { return Getter; }

	/** True when both hold the same fixed value, or both are bound to the same binding. */
	bool IdenticalTo(const TAttribute& InOther) const
	{
		if (IsBound() || InOther.IsBound())
		{
			return IsBound() && InOther.IsBound() && Getter.GetHandle() == InOther.Getter.GetHandle();
		}
		return bIsSet == InOther.bIsSet && (!bIsSet || Value == InOther.Value);
	}

private:
	mutable ObjectType Value;
	bool bIsSet;
	FGetter Getter;
};

/** Makes a TAttribute bound to a lambda. */
template <typename T, typename LambdaType>
TAttribute<T> MakeAttributeLambda(LambdaType&& InLambda)
{
	return TAttribute<T>::CreateLambda(Forward<LambdaType>(InLambda));
}

template <typename T, class UserClass>
TAttribute<T> MakeAttributeSP(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, T()>::Type InFunc)
{
	return TAttribute<T>::CreateSP(InUserObject, InFunc);
}

template <typename T, class UserClass>
TAttribute<T> MakeAttributeRaw(const UserClass* InUserObject, typename TMemFunPtrType<true, UserClass, T()>::Type InFunc)
{
	return TAttribute<T>::CreateRaw(InUserObject, InFunc);
}
