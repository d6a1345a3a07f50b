#include "Z9PakPaths.h"

FString Z9PakPaths::ToRelativeName(const FString& EntryName)
{
	FString Name = EntryName.Replace(TEXT("\\"), TEXT("/"), ESearchCase::CaseSensitive);
	Name.RemoveFromStart(TEXT("Game/"), ESearchCase::IgnoreCase);
	return Name;
}

bool Z9PakPaths::ResolveDestination(const FString& ContentDir, const FString& RelativeName, FString& OutDestination)
{
	if (RelativeName.IsEmpty() || RelativeName.StartsWith(TEXT("/")) || RelativeName.Contains(TEXT(":")))
	{
		return false;
	}
	TArray<FString> Parts;
	RelativeName.ParseIntoArray(Parts, TEXT("/"), true);
	TArray<FString> Resolved;
	for (const FString& Part : Parts)
	{
		if (Part.Equals(TEXT(".")))
		{
			continue;
		}
		if (Part.Equals(TEXT("..")))
		{
			if (Resolved.IsEmpty())
			{
				return false;
			}
			Resolved.Pop();
			continue;
		}
		Resolved.Add(Part);
	}
	if (Resolved.IsEmpty())
	{
		return false;
	}
	OutDestination = ContentDir;
	for (const FString& Part : Resolved)
	{
		OutDestination /= Part;
	}
	return true;
}
