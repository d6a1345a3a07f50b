// A plug-in source that calls a helper only the engine stand-in has (the real engine offers FTCHARToUTF8).
#include "CoreMinimal.h"

int32 Utf8Length(const FString& Text)
{
	return static_cast<int32>(ToUtf8(Text).size());
}
