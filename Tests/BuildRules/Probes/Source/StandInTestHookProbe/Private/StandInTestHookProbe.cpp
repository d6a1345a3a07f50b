// A plug-in source that asks the engine which URLs it opened, which only the stand-in can tell.
#include "CoreMinimal.h"
#include "HAL/PlatformProcess.h"

bool WasOpened(const FString& Url)
{
	return FPlatformProcess::GetLaunchedURLsForTesting().Contains(Url);
}
