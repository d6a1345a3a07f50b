// A plug-in source that copies memory with the C++ standard library instead of FMemory.
#include "CoreMinimal.h"
#include <cstring>

void CopyBytes(uint8* Destination, const uint8* Source, int32 Count)
{
	std::memcpy(Destination, Source, Count);
}
