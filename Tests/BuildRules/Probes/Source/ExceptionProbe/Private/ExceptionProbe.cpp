// A plug-in source that catches a C++ exception; the engine's modules build without exceptions.
#include "CoreMinimal.h"

int32 ParseOrZero(const FString& Text)
{
	try
	{
		return FCString::Atoi(*Text);
	}
	catch (...)
	{
		return 0;
	}
}
