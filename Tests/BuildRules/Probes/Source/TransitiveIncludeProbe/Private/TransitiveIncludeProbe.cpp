// A plug-in source that holds a weak object pointer but includes only the header that forward-declares its base.
#include "UObject/WeakObjectPtrTemplates.h"

struct FTransitiveIncludeProbeHolder
{
	TWeakObjectPtr<UObject> Object;
};

bool TransitiveIncludeProbeIsSet(const FTransitiveIncludeProbeHolder& Holder)
{
	return Holder.Object.IsValid();
}
