// One of two plug-in sources of a module that each define the same file-local helper: each compiles on its own,
// but not in one unity translation unit.
#include "CoreMinimal.h"

namespace
{
	const TCHAR* const ProbeKind = TEXT("a");
}

const TCHAR* ProbeKindA()
{
	return ProbeKind;
}
