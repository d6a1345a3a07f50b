// Windows only: never compiled for Linux (it would not compile there).
#include "CoreMinimal.h"

#include "Windows/AllowWindowsPlatformTypes.h"
#include <bcrypt.h>
#include "Windows/HideWindowsPlatformTypes.h"

int32 PlatformFolderProbeRandomByte()
{
	uint8 Byte = 0;
	return BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, &Byte, 1, BCRYPT_USE_SYSTEM_PREFERRED_RNG)) ? Byte : -1;
}
