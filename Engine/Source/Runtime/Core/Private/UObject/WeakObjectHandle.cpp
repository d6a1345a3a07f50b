// Default hooks for weak UObject handles, used until CoreUObject installs its own.
#include "UObject/WeakObjectHandle.h"

namespace
{
	FWeakObjectHandle MakeEmptyWeakObjectHandle(const UObject*)
	{
		return FWeakObjectHandle();
	}

	UObject* ResolveNoWeakObjectHandle(const FWeakObjectHandle&)
	{
		return nullptr;
	}
}

FWeakObjectHandle (*GMakeWeakObjectHandle)(const UObject*) = &MakeEmptyWeakObjectHandle;
UObject* (*GResolveWeakObjectHandle)(const FWeakObjectHandle&) = &ResolveNoWeakObjectHandle;
