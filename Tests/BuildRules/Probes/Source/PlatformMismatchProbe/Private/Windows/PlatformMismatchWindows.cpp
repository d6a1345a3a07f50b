// A Windows source that deletes a file with POSIX.
#include "CoreMinimal.h"

int32 DeleteWithPosix(const char* Path)
{
	return unlink(Path);
}
