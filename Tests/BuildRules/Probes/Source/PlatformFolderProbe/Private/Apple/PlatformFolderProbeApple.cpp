// Apple platforms only: never compiled for Linux (it would not compile there).
#include "CoreMinimal.h"

#include <Security/SecRandom.h>

int32 PlatformFolderProbeRandomByte()
{
	uint8 Byte = 0;
	return SecRandomCopyBytes(kSecRandomDefault, 1, &Byte) == errSecSuccess ? Byte : -1;
}
