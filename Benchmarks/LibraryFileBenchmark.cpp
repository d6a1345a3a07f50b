// Saving and loading a library of 50 000 entries through the library file, against writing and reading the same
// bytes with plain fwrite/fread. Usage: LibraryFileBenchmark [entries, default 50000]
#include "BenchmarkTiming.h"
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformTime.h"
#include "Misc/Paths.h"
#include "Z9LibraryFile.h"
#include "Z9TestProject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
	// Every entry gets a saved file. Even indices also get an installed product with one download
	// file, so 50000 entries give 25000 products. IDs end in the index padded to eight digits.
	FZ9FileRegistry MakeLibrary(int32 Entries)
	{
		FZ9FileRegistry Library;
		Library.LibraryID = TEXT("0123456789abcdef0123456789abcdef");
		for (int32 Index = 0; Index < Entries; ++Index)
		{
			FZ9SavedFile Saved;
			Saved.ProductID = FString::Printf(TEXT("64f0c0ffee%08d"), Index);
			Saved.FileName = Saved.ProductID + TEXT(".cache");
			Saved.ProductName = FString::Printf(TEXT("Lounge Chair %d"), Index);
			Library.Files.Add(Saved);
			if (Index % 2 == 0)
			{
				FZ9InstalledProduct Installed;
				Installed.ProductName = Saved.ProductName;
				Installed.BrandName = TEXT("Z9 Studio");
				// This gives sizes from 0 to 499.
				Installed.SizeInMB = Index % 500;
				FZ9DownloadFile File;
				File.FileURL = TEXT("https://dl.z9velta.com/packages/") + Saved.ProductID + TEXT(".z9pak");
				File.ProductID = Saved.ProductID;
				Installed.Files.Add(File);
				Library.InstalledProducts.Add(Installed);
			}
		}
		return Library;
	}
}

int main(int ArgC, char** ArgV)
{
	const int32 Entries = ArgC > 1 ? std::atoi(ArgV[1]) : 50000;
	const int32 Runs = 5;
	FZ9TestProject Project;
	Project.MakeCurrent();
	const FString LibraryPath = Project.GetDir() / TEXT("Z9Library.bin");
	const std::string PlainPath = ToUtf8(Project.GetDir() / TEXT("Plain.bin"));
	const FZ9FileRegistry Library = MakeLibrary(Entries);

	// BestOf keeps the fastest of Runs runs. Every Save writes to the same path.
	const double Save = BestOf(Runs, [&] { FZ9LibraryFile::Save(Library, LibraryPath); });
	TArray<uint8> Bytes;
	FZ9FileRegistry Loaded;
	// Loaded is reused across the runs. Only its saved-file count is checked afterwards.
	const double Load = BestOf(Runs, [&] { FZ9LibraryFile::Load(Loaded, LibraryPath); });
	if (Loaded.Files.Num() != Entries)
	{
		std::fprintf(stderr, "The library did not load back\n");
		return 1;
	}
	// WriteStream fills Bytes in memory, so this time leaves out scrambling and the disk.
	const double Stream = BestOf(Runs, [&] { FZ9LibraryFile::WriteStream(Library, Bytes); });
	// Bytes is scrambled in place. The plain fwrite and fread baselines below write and read these
	// bytes.
	FZ9LibraryFile::Scramble(Bytes);
	FZ9FileRegistry Parsed;
	// Scrambling a copy again gives the input that ReadStream parses, so only the in-memory parse
	// is timed.
	TArray<uint8> Unscrambled = Bytes;
	FZ9LibraryFile::Scramble(Unscrambled);
	const double Parse = BestOf(Runs, [&] { FZ9LibraryFile::ReadStream(Unscrambled, Parsed); });

	// The stream is flushed before the optional fsync, so fsync covers everything written.
	auto PlainWrite = [&](bool bSync)
	{
		std::FILE* File = std::fopen(PlainPath.c_str(), "wb");
		std::fwrite(Bytes.GetData(), 1, static_cast<size_t>(Bytes.Num()), File);
		std::fflush(File);
		if (bSync)
		{
			::fsync(::fileno(File));
		}
		std::fclose(File);
	};
	const double Fwrite = BestOf(Runs, [&] { PlainWrite(false); });
	const double FwriteSync = BestOf(Runs, [&] { PlainWrite(true); });
	std::vector<uint8> ReadBack(static_cast<size_t>(Bytes.Num()));
	// A short read aborts, so a timing is never taken from a partial file.
	const double Fread = BestOf(Runs, [&]
	{
		std::FILE* File = std::fopen(PlainPath.c_str(), "rb");
		const size_t Read = std::fread(ReadBack.data(), 1, ReadBack.size(), File);
		std::fclose(File);
		if (Read != ReadBack.size())
		{
			std::abort();
		}
	});

	// The size on disk is the length of the scrambled stream, divided by 1048576 to give MB.
	std::printf("Library: %d saved files, %d installed products, %.2f MB on disk\n", Library.Files.Num(), Library.InstalledProducts.Num(), Bytes.Num() / (1024.0 * 1024.0));
	std::printf("%-40s %10s\n", "", "seconds");
	std::printf("%-40s %10.4f\n", "baseline: fwrite of the same bytes", Fwrite);
	std::printf("%-40s %10.4f\n", "baseline: fwrite + fsync", FwriteSync);
	// Each ratio is Save divided by a baseline, e.g. 0.02 s against 0.01 s gives 2.00.
	std::printf("%-40s %10.4f   %.2f x fwrite, %.2f x fwrite + fsync\n", "save (stream, scramble, temp, fsync, rename)", Save, Save / Fwrite, Save / FwriteSync);
	std::printf("%-40s %10.4f\n", "  of which the stream in memory", Stream);
	std::printf("%-40s %10.4f\n", "baseline: fread of the same bytes", Fread);
	std::printf("%-40s %10.4f   %.2f x fread\n", "load (read, unscramble, checked parse)", Load, Load / Fread);
	std::printf("%-40s %10.4f\n", "  of which the checked parse in memory", Parse);
	std::printf("Best of %d runs each; ratios are the library file's time divided by the baseline's.\n", Runs);
	return 0;
}
