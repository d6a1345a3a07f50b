// Package extraction against `unzip -o` on the same plain zip, and descramble throughput against memcpy.
// Usage: ExtractionBenchmark [total megabytes, default 200] [rounds, default 5]
// Each round runs unzip, then the import, each into an empty folder; the best and the median of the rounds are printed.
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Z9ChildProcess.h"
#include "Z9PackageFormat.h"
#include "Z9PackageWriter.h"
#include "Z9PakImport.h"
#include "Z9TestProject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
	// Text-like data: compresses about as well as typical asset files.
	TArray<uint8> MakeData(int64 Size, uint32 Seed)
	{
		// The output is words of up to six letters, each followed by a byte that is a newline
		// about one time in four and a random byte otherwise, until exactly Size bytes exist. The
		// same Size and Seed always give the same data.
		std::mt19937 Random(Seed);
		static const char Words[][8] = {"chair", "table", "oak", "walnut", "steel", "fabric", "lamp", "sofa"};
		TArray<uint8> Data;
		Data.Reserve(static_cast<int32>(Size));
		while (Data.Num() < Size)
		{
			const char* Word = Words[Random() % 8];
			// The loop can stop in the middle of a word, so the result never exceeds Size.
			for (const char* C = Word; *C && Data.Num() < Size; ++C)
			{
				Data.Add(static_cast<uint8>(*C));
			}
			if (Data.Num() < Size)
			{
				Data.Add(static_cast<uint8>(Random() % 4 == 0 ? '\n' : (Random() & 0xFF)));
			}
		}
		return Data;
	}

	double TimeSeconds()
	{
		return FPlatformTime::Seconds();
	}

	// With an odd count, the middle of the sorted values is returned, e.g. the third of five
	// rounds. With an even count, the two middle values are averaged.
	double Median(std::vector<double> Values)
	{
		std::sort(Values.begin(), Values.end());
		const size_t Middle = Values.size() / 2;
		return Values.size() % 2 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
	}

	/** Whether two files hold the same bytes. */
	bool SameContent(const FString& A, const FString& B)
	{
		TArray<uint8> DataA;
		TArray<uint8> DataB;
		return FFileHelper::LoadFileToArray(DataA, *A) && FFileHelper::LoadFileToArray(DataB, *B) && DataA == DataB;
	}
}

int main(int ArgC, char** ArgV)
{
	const int64 TotalMB = ArgC > 1 ? std::atoll(ArgV[1]) : 200;
	const int32 Rounds = ArgC > 2 ? std::max(1, std::atoi(ArgV[2])) : 5;
	// Half the total goes to one large entry, and the rest is split over 2000 small ones. For 200
	// MB, LargeEntry is 104857600 bytes and SmallSize is 104857600 / 2000 = 52428 bytes. Integer
	// division drops the remainder.
	const int64 LargeEntry = TotalMB * 1024 * 1024 / 2;
	const int32 SmallEntries = 2000;
	const int64 SmallSize = (TotalMB * 1024 * 1024 - LargeEntry) / SmallEntries;

	FZ9TestProject Project;
	Project.MakeCurrent();
	FModuleManager::Get().LoadModule(TEXT("AssetRegistry"));
	FModuleManager::Get().LoadModule(TEXT("Z9Import"));

	std::printf("Building a %lld MB package: %d entries of %lld KB and one of %lld MB...\n",
		static_cast<long long>(TotalMB), SmallEntries, static_cast<long long>(SmallSize / 1024), static_cast<long long>(LargeEntry / (1024 * 1024)));
	TArray<FZ9PackageEntry> Entries;
	for (int32 Index = 0; Index < SmallEntries; ++Index)
	{
		// Each small entry is seeded with its own index, so the entries differ. The large entry
		// uses seed 4242.
		Entries.Add(FZ9PackageEntry::File(FString::Printf(TEXT("Game/Z9VELTA/Bench/Part%04d.bin"), Index), MakeData(SmallSize, Index)));
	}
	Entries.Add(FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Bench/Large.bin"), MakeData(LargeEntry, 4242)));
	const FString ZipPath = Project.GetDir() / TEXT("Bench.zip");
	FString Error;
	if (!Z9PackageWriter::WritePackageFile(ZipPath, Entries, false, &Error))
	{
		std::fprintf(stderr, "cannot write the package: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}
	// The entry data is released once the zip is written, before any timing starts.
	Entries.Empty();

	const FString UnzipDir = Project.GetDir() / TEXT("Unzipped");
	std::vector<double> UnzipTimes;
	std::vector<double> ImportTimes;
	int32 NumFiles = 0;
	for (int32 Round = 0; Round < Rounds; ++Round)
	{
		// Removing and recreating the folder gives unzip an empty target in every round.
		IFileManager::Get().DeleteDirectory(*UnzipDir, false, true);
		IFileManager::Get().MakeDirectory(*UnzipDir, true);
		FString Output;
		double Start = TimeSeconds();
		// The time is recorded before the exit code is checked. A run that fails ends the program.
		const int UnzipCode = FZ9ChildProcess::Run(TEXT("/usr/bin/unzip"), {TEXT("-o"), TEXT("-q"), ZipPath, TEXT("-d"), UnzipDir}, Output, 600.0);
		UnzipTimes.push_back(TimeSeconds() - Start);
		if (UnzipCode != 0)
		{
			std::fprintf(stderr, "unzip failed (%d): %s\n", UnzipCode, TCHAR_TO_UTF8(*Output));
			return 1;
		}

		// The import writes into the content folder, so that folder is emptied before each timed
		// import.
		IFileManager::Get().DeleteDirectory(*Project.GetContentDir(), false, true);
		TArray<FString> Files;
		Start = TimeSeconds();
		const bool bExtracted = FZ9PakImport::ExtractZ9PakToContent(ZipPath, &Files, &Error, FString());
		ImportTimes.push_back(TimeSeconds() - Start);
		if (!bExtracted)
		{
			std::fprintf(stderr, "extraction failed: %s\n", TCHAR_TO_UTF8(*Error));
			return 1;
		}
		// The file count kept is the one from the last round.
		NumFiles = Files.Num();
	}
	// Both wrote the same bytes.
	for (const TCHAR* Name : {TEXT("Large.bin"), TEXT("Part0000.bin"), TEXT("Part1999.bin")})
	{
		// unzip keeps the Game/ prefix of the entry names, while the import places those files
		// under the content folder without it. Three files are compared: the large one, the first
		// small one and the last small one.
		if (!SameContent(UnzipDir / TEXT("Game/Z9VELTA/Bench") / Name, Project.GetContentDir() / TEXT("Z9VELTA/Bench") / Name))
		{
			std::fprintf(stderr, "the import and unzip wrote different bytes for %s\n", TCHAR_TO_UTF8(Name));
			return 1;
		}
	}
	const double UnzipBest = *std::min_element(UnzipTimes.begin(), UnzipTimes.end());
	const double ImportBest = *std::min_element(ImportTimes.begin(), ImportTimes.end());
	std::printf("extraction  %d rounds, %d files (import incl. the /Game rescan)\n", Rounds, NumFiles);
	std::printf("  best    unzip -o: %.3f s   Z9 import: %.3f s   ratio Z9/unzip: %.2f\n", UnzipBest, ImportBest, ImportBest / UnzipBest);
	std::printf("  median  unzip -o: %.3f s   Z9 import: %.3f s   ratio Z9/unzip: %.2f\n", Median(UnzipTimes), Median(ImportTimes), Median(ImportTimes) / Median(UnzipTimes));

	// Descramble throughput on a 256 MB buffer against memcpy of the same buffer.
	const int64 BufferSize = 256ll * 1024 * 1024;
	// A single 256 MB buffer is used for both measurements, so memcpy and Scramble move the same
	// number of bytes.
	TArray<uint8> Buffer = MakeData(BufferSize, 7);
	TArray<uint8> Copy;
	Copy.SetNumUninitialized(Buffer.Num());
	const int32 CopyRounds = 4;
	double Start = TimeSeconds();
	for (int32 Round = 0; Round < CopyRounds; ++Round)
	{
		FMemory::Memcpy(Copy.GetData(), Buffer.GetData(), Buffer.Num());
	}
	// Each figure is the average time of one pass over four passes.
	const double CopySeconds = (TimeSeconds() - Start) / CopyRounds;
	Start = TimeSeconds();
	for (int32 Round = 0; Round < CopyRounds; ++Round)
	{
		// Scramble works in place on the same buffer in every pass.
		Z9PackageFormat::Scramble(Buffer.GetData(), Buffer.Num());
	}
	const double ScrambleSeconds = (TimeSeconds() - Start) / CopyRounds;
	const double GB = static_cast<double>(BufferSize) / 1e9;
	// The ratio simplifies to CopySeconds / ScrambleSeconds. The checksum adds one byte from
	// Buffer and one from Copy, so the output of both loops appears in the printed line.
	std::printf("descramble  memcpy: %.2f GB/s   Z9 descramble: %.2f GB/s   ratio Z9/memcpy: %.2f (checksum %u)\n",
		GB / CopySeconds, GB / ScrambleSeconds, (GB / ScrambleSeconds) / (GB / CopySeconds), static_cast<unsigned>(Buffer[12345] + Copy[54321]));
	return 0;
}
