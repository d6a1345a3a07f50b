// A plug-in source whose loop variable hides a parameter of the same name.
#include "CoreMinimal.h"

int32 CountNonEmpty(const FString& Name, const TArray<FString>& Names)
{
	int32 Count = Name.IsEmpty() ? 0 : 1;
	for (const FString& Name : Names)
	{
		Count += Name.IsEmpty() ? 0 : 1;
	}
	return Count;
}
