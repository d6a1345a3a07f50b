// Refused: the data protection API without its header. The engine's Windows.h leaves cryptography out, so a source
// that relies on Windows.h alone does not compile for Win64.
#include "CoreMinimal.h"

#include "Windows/AllowWindowsPlatformTypes.h"
#include "Windows/HideWindowsPlatformTypes.h"

bool ProtectWithoutTheHeader(DATA_BLOB* In, DATA_BLOB* Out)
{
	return ::CryptProtectData(In, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, Out) != 0;
}
