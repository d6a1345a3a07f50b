// The engine JSON module writing and reading a 10 MB library document, against RapidJSON on the same document.
// Usage: RecordsJsonBenchmark [megabytes, default 10]
#include "BenchmarkTiming.h"
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "HAL/PlatformTime.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "Structures/Z9Downloads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>
#include <vector>

namespace
{
	// Each entry adds one saved file and one installed product holding one downloaded file, all
	// sharing one ProductID. Padding the index to 8 digits keeps the IDs the same length for
	// indexes up to 99999999.
	FZ9FileRegistry MakeLibrary(int32 Entries)
	{
		FZ9FileRegistry Library;
		Library.LibraryID = TEXT("0123456789abcdef0123456789abcdef");
		for (int32 Index = 0; Index < Entries; ++Index)
		{
			FZ9SavedFile Saved;
			Saved.ProductID = FString::Printf(TEXT("64f0c0ffee%08d"), Index);
			Saved.FileName = Saved.ProductID + TEXT(".cache");
			// The quotes in the name must be escaped by every writer.
			Saved.ProductName = FString::Printf(TEXT("Lounge Chair \"Oak\" No. %d"), Index);
			Library.Files.Add(Saved);
			FZ9InstalledProduct Installed;
			Installed.ProductName = Saved.ProductName;
			Installed.BrandName = TEXT("Z9 Studio");
			Installed.ImageURL = TEXT("https://cdn.z9velta.com/images/") + Saved.ProductID + TEXT(".jpg");
			Installed.SizeInMB = Index % 500;
			FZ9DownloadFile File;
			File.FileURL = TEXT("https://dl.z9velta.com/packages/") + Saved.ProductID + TEXT(".z9pak");
			File.Downloaded = true;
			File.ProductID = Saved.ProductID;
			File.ProductName = Saved.ProductName;
			Installed.Files.Add(File);
			Library.InstalledProducts.Add(Installed);
		}
		return Library;
	}
}

int main(int ArgC, char** ArgV)
{
	const double TargetMB = ArgC > 1 ? std::atof(ArgV[1]) : 10.0;
	const int32 Runs = 5;

	// Size the document: measure a small library, then scale.
	const int32 Probe = 1000;
	// The probe measures the size in UTF-8 bytes of a 1000-entry library written as JSON text.
	const int32 ProbeBytes = FTCHARToUTF8(*MakeLibrary(Probe).ToJsonString(false)).Length();
	// The probe's bytes per entry scale up to the target. At 500 bytes per entry, 10 MB (10485760
	// bytes) gives 20971 entries. The document's fixed part is spread over the probe's entries, so
	// the final size comes near the target rather than exactly to it. A target of 0 gives no
	// entries.
	const int32 Entries = static_cast<int32>(TargetMB * 1024 * 1024 / (static_cast<double>(ProbeBytes) / Probe));
	// The tree is built once, outside any timed run, so only serialization is measured.
	const TSharedPtr<FJsonObject> Tree = MakeLibrary(Entries).ToJson();

	FString EngineText;
	const double EngineWrite = BestOf(Runs, [&]
	{
		// The string is emptied on each run because the writer appends to it.
		EngineText.Empty();
		FJsonSerializer::Serialize(Tree.ToSharedRef(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&EngineText));
	});
	// This one UTF-8 copy of the engine's output is both the size reported and the input that
	// RapidJSON parses.
	const std::string Utf8 = ToUtf8(EngineText);
	std::printf("Document: library JSON of %d entries, %.1f MB (condensed, UTF-8)\n", Entries, Utf8.size() / (1024.0 * 1024.0));

	TSharedPtr<FJsonObject> EngineTree;
	const double EngineParse = BestOf(Runs, [&]
	{
		// The pointer is reset first, so a failed final parse leaves it invalid for the check
		// below.
		EngineTree.Reset();
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(EngineText), EngineTree);
	});
	if (!EngineTree.IsValid())
	{
		std::fprintf(stderr, "The engine reader refused the document\n");
		return 1;
	}

	rapidjson::Document Document;
	const double RapidParse = BestOf(Runs, [&]
	{
		// Each parse replaces the previous contents of the same Document.
		Document.Parse(Utf8.c_str(), Utf8.size());
	});
	if (Document.HasParseError() || !Document.IsObject())
	{
		std::fprintf(stderr, "RapidJSON refused the document\n");
		return 1;
	}
	rapidjson::StringBuffer Buffer;
	const double RapidWrite = BestOf(Runs, [&]
	{
		Buffer.Clear();
		// A new writer on the cleared buffer means each run writes the whole document exactly
		// once.
		rapidjson::Writer<rapidjson::StringBuffer> Writer(Buffer);
		Document.Accept(Writer);
	});
	// A size difference is only reported: the table is still printed and the program returns 0.
	if (Buffer.GetSize() != Utf8.size())
	{
		std::fprintf(stderr, "RapidJSON wrote %zu bytes, the engine %zu\n", Buffer.GetSize(), Utf8.size());
	}

	// Megabytes here are 1024 x 1024 bytes, matching the size line printed earlier.
	const double MB = Utf8.size() / (1024.0 * 1024.0);
	std::printf("%-28s %10s %12s %14s\n", "", "seconds", "MB/s", "x RapidJSON");
	// The last column is this row's time divided by RapidJSON's time for the same operation, so a
	// value above 1 means slower.
	std::printf("%-28s %10.4f %12.1f %14.2f\n", "engine writer (FString)", EngineWrite, MB / EngineWrite, EngineWrite / RapidWrite);
	std::printf("%-28s %10.4f %12.1f %14.2f\n", "RapidJSON Writer", RapidWrite, MB / RapidWrite, 1.0);
	std::printf("%-28s %10.4f %12.1f %14.2f\n", "engine reader (tree)", EngineParse, MB / EngineParse, EngineParse / RapidParse);
	std::printf("%-28s %10.4f %12.1f %14.2f\n", "RapidJSON Document::Parse", RapidParse, MB / RapidParse, 1.0);
	std::printf("Best of %d runs each; \"x RapidJSON\" is the engine's time divided by RapidJSON's.\n", Runs);
	return 0;
}
