// A Linux source that includes a Windows header.
#include "CoreMinimal.h"
#include <wincrypt.h>
