// Z9PackageBuilder <description.json> <output> [--plain]: builds a catalog package (see Z9PackageBuilder.h).
#include "CoreMinimal.h"
#include "Misc/FileHelper.h"
#include "Modules/ModuleManager.h"
#include "Z9PackageBuilder.h"

#include <cstdio>
#include <cstring>

int main(int ArgC, char** ArgV)
{
	if (ArgC < 3 || std::strcmp(ArgV[1], "--help") == 0)
	{
		std::printf("Usage: Z9PackageBuilder <description.json> <output.z9pak|output.zip> [--plain]\n"
			"Builds a catalog package: a scrambled .z9pak, or a plain zip with --plain.\n");
		return ArgC < 3 ? 2 : 0;
	}
	const bool bPlain = ArgC > 3 && std::strcmp(ArgV[3], "--plain") == 0;
	FString Description;
	if (!FFileHelper::LoadFileToString(Description, UTF8_TO_TCHAR(ArgV[1])))
	{
		std::fprintf(stderr, "cannot read %s\n", ArgV[1]);
		return 1;
	}
	FModuleManager::Get().LoadModule(TEXT("Engine"));
	FString Error;
	if (!Z9PackageBuilder::BuildPackage(Description, UTF8_TO_TCHAR(ArgV[2]), !bPlain, &Error))
	{
		std::fprintf(stderr, "Z9PackageBuilder: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}
	return 0;
}
