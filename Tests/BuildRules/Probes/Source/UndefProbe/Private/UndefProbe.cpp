// A plug-in source that tests a macro no header defines.
#include "CoreMinimal.h"

#if WITH_Z9_EXTRA_CHECKS
int32 ExtraChecks()
{
	return 1;
}
#endif
