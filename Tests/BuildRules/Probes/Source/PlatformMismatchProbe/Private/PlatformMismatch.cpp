// A plug-in source outside the platform folders that calls the Windows data protection API.
#include "CoreMinimal.h"
#include <dpapi.h>

bool ProtectOutsideThePlatformFolder(DATA_BLOB* In, DATA_BLOB* Out)
{
	return CryptProtectData(In, nullptr, nullptr, nullptr, nullptr, 0, Out) != 0;
}
