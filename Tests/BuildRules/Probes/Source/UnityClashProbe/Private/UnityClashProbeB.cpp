// The second plug-in source with the same file-local helper as UnityClashProbeA.cpp.
#include "CoreMinimal.h"

namespace
{
	const TCHAR* const ProbeKind = TEXT("b");
}

const TCHAR* ProbeKindB()
{
	return ProbeKind;
}
