// Fuzzes the entry-name checks of package extraction: an accepted destination always lies inside Content.
#include "CoreMinimal.h"
#include "Z9PakPaths.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString ContentDir(TEXT("/project/Content"));
	const FString Name = FromUtf8(reinterpret_cast<const char*>(Data), Size);
	FString Destination;
	if (Z9PakPaths::ResolveDestination(ContentDir, Z9PakPaths::ToRelativeName(Name), Destination))
	{
		if (!Destination.StartsWith(ContentDir + TEXT("/"), ESearchCase::CaseSensitive) || Destination.Len() <= ContentDir.Len() + 1)
		{
			std::abort();
		}
		TArray<FString> Parts;
		Destination.ParseIntoArray(Parts, TEXT("/"), true);
		for (const FString& Part : Parts)
		{
			if (Part.Equals(TEXT("..")) || Part.Equals(TEXT(".")) || Part.Contains(TEXT(":")))
			{
				std::abort();
			}
		}
	}
	return 0;
}
