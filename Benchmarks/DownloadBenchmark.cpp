// A package download through the plug-in's download queue against `curl` fetching the same file from the same
// loopback HTTPS server, side by side: the median wall time and peak memory of each over the rounds.
// Usage: DownloadBenchmark [megabytes, default 200] [rounds, default 3]
#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "DownloadQueue.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Z9CatalogService.h"
#include "Z9ChildProcess.h"
#include "Z9Subsystem.h"
#include "Z9TestProject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// The environment that posix_spawn hands to curl, so curl runs with the same environment as this
// process.
extern char** environ;

namespace
{
	/** A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM"). */
	long long ReadStatusKB(const char* Field)
	{
		// Lines in the status file look like a name, a colon, padding and "kB". atoll skips the
		// padding and stops at the unit, so the value is in kilobytes. The result is -1 when the
		// file cannot be opened or the field is missing.
		FILE* File = std::fopen("/proc/self/status", "r");
		if (!File)
		{
			return -1;
		}
		char Line[256];
		long long Value = -1;
		const size_t Length = std::strlen(Field);
		while (std::fgets(Line, sizeof(Line), File))
		{
			// Requiring the colon right after the name stops a field from matching a longer field
			// that begins with the same letters.
			if (std::strncmp(Line, Field, Length) == 0 && Line[Length] == ':')
			{
				Value = std::atoll(Line + Length + 1);
				break;
			}
		}
		std::fclose(File);
		return Value;
	}

	/** Starts a new peak: the kernel resets VmHWM to the current resident size. */
	void ResetPeakMemory()
	{
		// When the file cannot be opened, nothing is reset, and VmHWM keeps whatever peak the
		// process reached earlier.
		if (FILE* File = std::fopen("/proc/self/clear_refs", "w"))
		{
			std::fputs("5", File);
			std::fclose(File);
		}
	}

	/** A field of /proc/<Pid>/status in kilobytes. */
	long long ReadProcessStatusKB(pid_t Pid, const char* Field)
	{
		// This uses the same parse as ReadStatusKB. Once the child has exited and been reaped, the
		// file is gone and the result is -1. FMath::Max in RunCurl then keeps the peak seen so
		// far.
		const std::string Path = "/proc/" + std::to_string(Pid) + "/status";
		FILE* File = std::fopen(Path.c_str(), "r");
		if (!File)
		{
			return -1;
		}
		char Line[256];
		long long Value = -1;
		const size_t Length = std::strlen(Field);
		while (std::fgets(Line, sizeof(Line), File))
		{
			if (std::strncmp(Line, Field, Length) == 0 && Line[Length] == ':')
			{
				Value = std::atoll(Line + Length + 1);
				break;
			}
		}
		std::fclose(File);
		return Value;
	}

	/**
	 * Runs curl and watches its peak resident size (VmHWM of its own image, read every millisecond while it runs;
	 * the exit accounting would also count the memory of this process at the time of the spawn).
	 */
	bool RunCurl(const TArray<FString>& Arguments, double& OutSeconds, long long& OutPeakKB)
	{
		// The curl path serves both as the program that posix_spawn runs and as argv[0].
		std::vector<std::string> Strings = {"/usr/bin/curl"};
		for (const FString& Argument : Arguments)
		{
			Strings.push_back(TCHAR_TO_UTF8(*Argument));
		}
		// ArgV points into the buffers held by Strings, so Strings must stay alive until the
		// spawn. The trailing null ends the list.
		std::vector<char*> ArgV;
		for (std::string& String : Strings)
		{
			ArgV.push_back(String.data());
		}
		ArgV.push_back(nullptr);
		// The clock starts before the spawn, so curl's own start-up counts in its time.
		const double Start = FPlatformTime::Seconds();
		pid_t Pid = -1;
		if (posix_spawn(&Pid, ArgV[0], nullptr, nullptr, ArgV.data(), environ) != 0)
		{
			return false;
		}
		OutPeakKB = 0;
		int Status = 0;
		// waitpid with WNOHANG returns 0 while the child still runs, so VmHWM is sampled about
		// once a millisecond until the child is reaped. Growth in the final millisecond can go
		// unseen.
		while (waitpid(Pid, &Status, WNOHANG) == 0)
		{
			OutPeakKB = FMath::Max(OutPeakKB, ReadProcessStatusKB(Pid, "VmHWM"));
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		OutSeconds = FPlatformTime::Seconds() - Start;
		// Only a normal exit with status 0 counts as success. With --fail, curl exits nonzero on
		// an HTTP error status.
		return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
	}

	// The vector is taken by value, so sorting leaves the caller's order alone. With an even count
	// the two middle values are averaged, e.g. {3,1,4,2} sorts to {1,2,3,4} and gives (2+3)/2. For
	// long long that division truncates. main always passes at least one value, since Rounds is at
	// least 1.
	template <typename T>
	T Median(std::vector<T> Values)
	{
		std::sort(Values.begin(), Values.end());
		const size_t Middle = Values.size() / 2;
		return Values.size() % 2 == 1 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
	}

	void WriteRandomFile(const FString& Path, int64 Size)
	{
		// A fixed seed makes every run write the same package content.
		std::mt19937_64 Random(42);
		TArray<uint8> Data;
		Data.SetNumUninitialized(static_cast<int32>(Size));
		uint64* Words = reinterpret_cast<uint64*>(Data.GetData());
		// Size / 8 words of eight bytes are filled. For example, 200 MB is 209715200 bytes, which
		// is 26214400 words.
		for (int64 Index = 0; Index < Size / 8; ++Index)
		{
			Words[Index] = Random();
		}
		FFileHelper::SaveArrayToFile(Data, *Path);
	}
}

int main(int ArgC, char** ArgV)
{
	// The default of 200 becomes 200 * 1024 * 1024 = 209715200 bytes. A round count below one is
	// raised to one.
	const int64 SizeMB = ArgC > 1 ? std::atoll(ArgV[1]) : 200;
	const int32 Rounds = ArgC > 2 ? FMath::Max(1, std::atoi(ArgV[2])) : 3;
	const int64 Size = SizeMB * 1024 * 1024;

	FZ9TestProject Project(true);
	const FString Package = Project.GetDir() / TEXT("bench.z9pak");
	std::printf("Writing a %lld MB package...\n", static_cast<long long>(SizeMB));
	WriteRandomFile(Package, Size);

	// These are the service's routes. The profile call answers status false. The file-download
	// call lists one file URL on the download host. That URL's path serves the package just
	// written, whose path Printf inserts.
	const FString Scenario = FString::Printf(TEXT(R"({ "routes": [
		{ "path": "/api/account/getProfile", "response": { "json": { "status": false } } },
		{ "path": "/api/z9vault/getFileDownload", "response": { "json": { "status": true, "mid": "bench", "name": "Benchmark",
			"files": [ { "url": "https://download.z9velta.com/files/bench.z9pak" } ] } } },
		{ "path": "/files/bench.z9pak", "response": { "file": "%s" } } ] })"), *Package);
	FZ9CatalogService Service;
	FString Error;
	if (!Service.Start(Scenario, TArray<FString>(), &Error))
	{
		std::fprintf(stderr, "Cannot start the catalog service: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}
	FFileHelper::SaveStringToFile(FString::Printf(TEXT("[HTTP.Curl]\nCACertificateFile=%s\n+ConnectTo=::127.0.0.1:%d\n"), *Service.GetCAFile(), Service.GetPort()),
		*(Project.GetDir() / TEXT("Config/DefaultEngine.ini")));
	if (!Project.StartEngine(&Error))
	{
		std::fprintf(stderr, "Cannot start the engine: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}
	UZ9Subsystem* Subsystem = GEngine->GetEngineSubsystem<UZ9Subsystem>();
	UDownloadQueueManager* Manager = Subsystem->GetDownloadManager();
	bool bFinished = false;
	// The lambda captures the local bFinished by reference. RunQueue clears it before each
	// download, and PumpUntil polls it.
	Manager->OnQueueFinished.AddLambda([&bFinished]() { bFinished = true; });

	const FString CurlOutput = Project.GetDir() / TEXT("curl.out");
	// In curl's --connect-to, the empty source host and port match any host and port. The download
	// host name therefore reaches the loopback service, and the certificate is checked against the
	// service's CA file.
	const TArray<FString> CurlArguments = {TEXT("--silent"), TEXT("--show-error"), TEXT("--fail"), TEXT("--cacert"), Service.GetCAFile(),
		TEXT("--connect-to"), FString::Printf(TEXT("::127.0.0.1:%d"), Service.GetPort()), TEXT("-o"), CurlOutput,
		TEXT("https://download.z9velta.com/files/bench.z9pak")};

	// One download through the queue at the engine loop's frame period; false (with a message) when it fails.
	auto RunQueue = [&](double& OutSeconds, long long& OutGrowthKB)
	{
		// Clearing the library makes every round download again, so afterwards the registry must
		// hold exactly one file.
		Subsystem->ClearLibrary();
		bFinished = false;
		// The growth figure is VmHWM after the download minus VmRSS before it. Between the two
		// reads, the reset sets the peak to the current size, so only memory gained during the
		// download counts. For example, 900000 KB before and a peak of 950000 KB give 50000 KB.
		const long long RssBeforeKB = ReadStatusKB("VmRSS");
		ResetPeakMemory();
		const double QueueStart = FPlatformTime::Seconds();
		Manager->EnqueueDownload(TEXT("bench"), TEXT("product"));
		// PumpUntil runs the engine loop until the flag is set or 600 seconds pass. A timeout, or
		// a registry with any file count other than one, fails the round.
		if (!Project.PumpUntil([&bFinished]() { return bFinished; }, 600.0) || Subsystem->Z9FileRegistry.Files.Num() != 1)
		{
			std::fprintf(stderr, "The download queue did not finish the download.\n");
			return false;
		}
		OutSeconds = FPlatformTime::Seconds() - QueueStart;
		OutGrowthKB = ReadStatusKB("VmHWM") - RssBeforeKB;
		// The cache file in the shared data folder must be exactly the package size, which
		// confirms the whole file arrived.
		if (IFileManager::Get().FileSize(*(FZ9TestProject::SharedDataFolderOf(Project.GetUserHomeDir()) / TEXT("cache/bench.cache"))) != Size)
		{
			std::fprintf(stderr, "The cached package has the wrong size.\n");
			return false;
		}
		return true;
	};

	std::vector<double> CurlSeconds;
	std::vector<double> QueueSeconds;
	std::vector<long long> CurlPeakKB;
	std::vector<long long> QueueGrowthKB;
	for (int32 Round = 0; Round < Rounds; ++Round)
	{
		// Baseline: curl, the same file, the same server.
		double Seconds = 0.0;
		long long PeakKB = 0;
		if (!RunCurl(CurlArguments, Seconds, PeakKB))
		{
			std::fprintf(stderr, "curl failed\n");
			return 1;
		}
		CurlSeconds.push_back(Seconds);
		CurlPeakKB.push_back(PeakKB);
		// The output is deleted so every curl round writes a new file.
		IFileManager::Get().Delete(*CurlOutput);

		// The plug-in: file list, transfer into the part file, the part file put in place, library registration.
		long long GrowthKB = 0;
		if (!RunQueue(Seconds, GrowthKB))
		{
			return 1;
		}
		QueueSeconds.push_back(Seconds);
		QueueGrowthKB.push_back(GrowthKB);
		// Dividing kilobytes by 1024 gives megabytes.
		std::printf("  round %d: curl %.3f s, %.1f MB; queue %.3f s, %.1f MB\n", Round + 1, CurlSeconds.back(), CurlPeakKB.back() / 1024.0,
			QueueSeconds.back(), QueueGrowthKB.back() / 1024.0);
	}
	const double MB = static_cast<double>(SizeMB);
	// Each column takes its own median, so the printed time and memory can come from different
	// rounds.
	const double CurlTime = Median(CurlSeconds);
	const double QueueTime = Median(QueueSeconds);
	const long long CurlMemory = Median(CurlPeakKB);
	const long long QueueMemory = Median(QueueGrowthKB);
	std::printf("Download of %lld MB over loopback HTTPS, median of %d rounds\n", static_cast<long long>(SizeMB), Rounds);
	// Throughput is megabytes over seconds, e.g. 200 MB in 0.8 s is 250 MB/s. curl's memory is the
	// child's whole peak, while the queue's is growth only.
	std::printf("  curl (baseline):  %7.3f s  %8.1f MB/s  peak memory        %7.1f MB (whole process)\n", CurlTime, MB / CurlTime, CurlMemory / 1024.0);
	std::printf("  download queue:   %7.3f s  %8.1f MB/s  peak memory growth %7.1f MB (above the editor's own)\n", QueueTime, MB / QueueTime,
		QueueMemory / 1024.0);
	std::printf("  queue/curl: time %.2f, memory %.2f (editor frame period %.1f ms)\n", QueueTime / CurlTime,
		static_cast<double>(QueueMemory) / static_cast<double>(CurlMemory), Project.GetEngineLoop().MaxFrameSeconds * 1000.0);
	Project.StopEngine();
	return 0;
}
