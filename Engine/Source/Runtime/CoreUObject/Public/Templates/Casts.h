// Cast, CastChecked and ExactCast between object classes.
#pragma once

#include "CoreTypes.h"
#include "UObject/ObjectPtr.h"

#include <type_traits>

class UObject;
class UClass;

namespace UE::CoreUObject::Private
{
	COREUOBJECT_API bool IsObjectA(const UObject* Object, const UClass* Class);
	COREUOBJECT_API const UClass* GetObjectClass(const UObject* Object);
	[[noreturn]] COREUOBJECT_API void CastCheckFailed(const UObject* Object, const UClass* Class);
}

/** The object as To when it is a To (or a subclass), else null. */
template <class To, class From>
FORCEINLINE To* Cast(From* Src)
{
	if constexpr (std::is_base_of_v<To, std::remove_cv_t<From>>)
	{
		return Src;
	}
	else
	{
		return Src && UE::CoreUObject::Private::IsObjectA(Src, To::StaticClass()) ? static_cast<To*>(Src) : nullptr;
	}
}

template <class To, class From>
FORCEINLINE const To* Cast(const From* Src)
{
	return Cast<To>(const_cast<From*>(Src));
}

template <class To, class From>
FORCEINLINE To* Cast(const TObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}

/** Cast that is a fatal error when the object is not a To (null is allowed). */
template <class To, class From>
FORCEINLINE To* CastChecked(From* Src)
{
	To* Result = Cast<To>(Src);
	if (Src && !Result)
	{
		UE::CoreUObject::Private::CastCheckFailed(Src, To::StaticClass());
	}
	return Result;
}

template <class To, class From>
FORCEINLINE To* CastChecked(const TObjectPtr<From>& Src)
{
	return CastChecked<To>(Src.Get());
}

/** The object as To only when its class is exactly To. */
template <class To, class From>
FORCEINLINE To* ExactCast(From* Src)
{
	return Src && UE::CoreUObject::Private::GetObjectClass(Src) == To::StaticClass() ? static_cast<To*>(Src) : nullptr;
}
