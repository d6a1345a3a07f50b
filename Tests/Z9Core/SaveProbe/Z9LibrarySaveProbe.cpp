// Z9LibrarySaveProbe: saves the library file from a process of its own, for the tests of interrupted and concurrent
// saves.
//   Z9LibrarySaveProbe <library> <id> hold <N>   saves a library with LibraryID <id>, and before the save's file-changing
//                                                call N (from 0) prints "HOLDING <call>" and waits to be killed
//   Z9LibrarySaveProbe <library> <id> loop <N>   prints "READY", waits until "<library>.go" exists, then saves N
//                                                libraries with LibraryID "<id>-<i>"; prints "SAVED <ok> FAILED <n>"
#include "CoreMinimal.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformProcess.h"
#include "Z9FaultyPlatformFile.h"
#include "Z9LibraryFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{
	FZ9FileRegistry MakeLibrary(const FString& LibraryID, int32 Products)
	{
		FZ9FileRegistry Library;
		Library.LibraryID = LibraryID;
		for (int32 Index = 0; Index < Products; ++Index)
		{
			FZ9SavedFile Saved;
			Saved.ProductID = FString::Printf(TEXT("%s-p%d"), *LibraryID, Index);
			Saved.FileName = Saved.ProductID + TEXT(".cache");
			Saved.ProductName = TEXT("Chaise");
			Saved.AssetType = TEXT("product");
			Library.Files.Add(Saved);
		}
		return Library;
	}
}

int main(int ArgC, char** ArgV)
{
	if (ArgC != 5)
	{
		std::fprintf(stderr, "usage: Z9LibrarySaveProbe <library> <id> hold|loop <N>\n");
		return 2;
	}
	const FString LibraryPath = UTF8_TO_TCHAR(ArgV[1]);
	const FString LibraryID = UTF8_TO_TCHAR(ArgV[2]);
	const int32 Number = std::atoi(ArgV[4]);

	if (std::strcmp(ArgV[3], "hold") == 0)
	{
		FZ9FaultyPlatformFile Holding([Number](int32 Index, const FZ9FileOperationCall& Call)
		{
			if (Index == Number)
			{
				std::printf("HOLDING %s\n", TCHAR_TO_UTF8(*Call.Describe()));
				std::fflush(stdout);
				for (;;)
				{
					::pause();
				}
			}
			return true;
		});
		const bool bSaved = FZ9LibraryFile::Save(MakeLibrary(LibraryID, 3), LibraryPath);
		std::printf("DONE %d\n", bSaved ? 1 : 0);
		return bSaved ? 0 : 1;
	}

	if (std::strcmp(ArgV[3], "loop") == 0)
	{
		std::printf("READY\n");
		std::fflush(stdout);
		const FString GoPath = LibraryPath + TEXT(".go");
		// Both savers start together once the test has seen them ready.
		for (int32 Wait = 0; !FPlatformFileManager::Get().GetPlatformFile().FileExists(*GoPath); ++Wait)
		{
			if (Wait > 20000)
			{
				std::printf("NO START\n");
				return 1;
			}
			FPlatformProcess::Sleep(0.001f);
		}
		int32 Saved = 0;
		int32 Failed = 0;
		for (int32 Index = 0; Index < Number; ++Index)
		{
			(FZ9LibraryFile::Save(MakeLibrary(FString::Printf(TEXT("%s-%d"), *LibraryID, Index), Index % 7), LibraryPath) ? Saved : Failed)++;
		}
		std::printf("SAVED %d FAILED %d\n", Saved, Failed);
		return Failed == 0 ? 0 : 1;
	}
	std::fprintf(stderr, "unknown mode %s\n", ArgV[3]);
	return 2;
}
