// A plug-in source that includes libzip by the system's spelling; the engine's libzip module offers "libzip/zip.h".
#include "CoreMinimal.h"
#include <zip.h>

int32 ZipErrorCode(zip_error_t* Error)
{
	return zip_error_code_zip(Error);
}
