// A plug-in source that makes a temporary file with POSIX instead of the engine's file layer.
#include "CoreMinimal.h"
#include <stdlib.h>

int MakeTemporaryFile(char* Template)
{
	return mkstemp(Template);
}
