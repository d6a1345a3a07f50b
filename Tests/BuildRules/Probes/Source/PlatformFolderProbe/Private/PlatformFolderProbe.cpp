// A plug-in module with platform code in its platform folders; this file uses engine API only.
#include "CoreMinimal.h"

int32 PlatformFolderProbeRandomByte();

PLATFORMFOLDERPROBE_API int32 PlatformFolderProbeByte()
{
	return PlatformFolderProbeRandomByte();
}
