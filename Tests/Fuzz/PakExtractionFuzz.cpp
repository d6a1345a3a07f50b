// Fuzzes package extraction: the input is written as a package file (as is, and behind the ".z9pak" header,
// scrambled) and extracted into a throw-away project; every written file must stay inside Content.
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Z9PackageFormat.h"
#include "Z9PakImport.h"
#include "Z9TestProject.h"

#include <cstdlib>

namespace
{
	FZ9TestProject* Project = nullptr;

	// libFuzzer ends a run with exit(), so the project folder is removed from an exit handler.
	void DeleteProject()
	{
		delete Project;
		Project = nullptr;
	}

	FZ9TestProject& GetProject()
	{
		if (!Project)
		{
			Project = new FZ9TestProject();
			Project->MakeCurrent();
			FModuleManager::Get().LoadModule(TEXT("AssetRegistry"));
			FModuleManager::Get().LoadModule(TEXT("Z9Import"));
			std::atexit(DeleteProject);
		}
		return *Project;
	}

	void ExtractAndCheck(const TArray<uint8>& Bytes)
	{
		FZ9TestProject& Project = GetProject();
		const FString PackagePath = Project.GetDir() / TEXT("Input.z9pak");
		FFileHelper::SaveArrayToFile(Bytes, *PackagePath);
		TArray<FString> Files;
		FString Error;
		FZ9PakImport::ExtractZ9PakToContent(PackagePath, &Files, &Error, FString());
		const FString ContentPrefix = Project.GetContentDir() + TEXT("/");
		for (const FString& File : Files)
		{
			if (!File.StartsWith(ContentPrefix, ESearchCase::CaseSensitive) || File.Contains(TEXT("/../")) || File.Contains(TEXT("/./")))
			{
				std::abort();
			}
		}
		TArray<FString> Found;
		IFileManager::Get().FindFilesRecursive(Found, *Project.GetDir(), TEXT("*"), true, false);
		for (const FString& File : Found)
		{
			if (!File.StartsWith(ContentPrefix, ESearchCase::CaseSensitive) && !File.Equals(PackagePath) && !File.EndsWith(TEXT(".uproject")) && !File.Contains(TEXT("/Saved/")))
			{
				std::abort();
			}
		}
		IFileManager::Get().DeleteDirectory(*Project.GetContentDir(), false, true);
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > (1 << 20))
	{
		return 0;
	}
	TArray<uint8> Plain(Data, static_cast<int32>(Size));
	ExtractAndCheck(Plain);

	TArray<uint8> Pak;
	Pak.SetNumZeroed(Z9PackageFormat::HeaderSize + Plain.Num());
	FMemory::Memcpy(Pak.GetData(), Z9PackageFormat::Magic, sizeof(Z9PackageFormat::Magic));
	if (Plain.Num() > 0)
	{
		FMemory::Memcpy(Pak.GetData() + Z9PackageFormat::HeaderSize, Plain.GetData(), Plain.Num());
	}
	Z9PackageFormat::Scramble(Pak.GetData() + Z9PackageFormat::HeaderSize, Plain.Num());
	ExtractAndCheck(Pak);
	return 0;
}
