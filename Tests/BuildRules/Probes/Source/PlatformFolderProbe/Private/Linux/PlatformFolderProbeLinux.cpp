// Linux only: POSIX calls and headers and the engine's OpenSSL module are allowed here.
#include "CoreMinimal.h"

#define UI UI_ST
THIRD_PARTY_INCLUDES_START
#include <openssl/rand.h>
THIRD_PARTY_INCLUDES_END
#undef UI

#include <fcntl.h>
#include <unistd.h>

PLATFORMFOLDERPROBE_API int32 PlatformFolderProbeLinuxOnly()
{
	const int File = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
	return File >= 0 ? ::close(File) : -1;
}

int32 PlatformFolderProbeRandomByte()
{
	uint8 Byte = 0;
	return RAND_bytes(&Byte, 1) == 1 ? Byte : -1;
}
