// Replays a fuzz target's corpus without a fuzzing engine: each file named, or found under a folder named, on the
// command line is passed once to LLVMFuzzerTestOneInput, in name order. A target that rejects an input aborts, which
// fails the run; so does finding no input at all.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);
// Optional in a target, as with libFuzzer.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* Argc, char*** Argv);

int main(int Argc, char** Argv)
{
	if (Argc < 2)
	{
		std::fprintf(stderr, "Usage: %s <corpus folder or input file>...\n", Argv[0]);
		return 2;
	}
	std::vector<std::filesystem::path> Inputs;
	for (int Index = 1; Index < Argc; ++Index)
	{
		const std::filesystem::path Path(Argv[Index]);
		std::error_code Error;
		if (std::filesystem::is_directory(Path, Error))
		{
			for (const std::filesystem::directory_entry& Entry : std::filesystem::recursive_directory_iterator(Path))
			{
				if (Entry.is_regular_file())
				{
					Inputs.push_back(Entry.path());
				}
			}
		}
		else if (std::filesystem::is_regular_file(Path, Error))
		{
			Inputs.push_back(Path);
		}
		else
		{
			std::fprintf(stderr, "No such corpus folder or input file: %s\n", Path.c_str());
			return 1;
		}
	}
	if (Inputs.empty())
	{
		std::fprintf(stderr, "No inputs to replay\n");
		return 1;
	}
	std::sort(Inputs.begin(), Inputs.end());

	if (LLVMFuzzerInitialize)
	{
		LLVMFuzzerInitialize(&Argc, &Argv);
	}
	for (const std::filesystem::path& Input : Inputs)
	{
		std::ifstream Stream(Input, std::ios::binary);
		const std::vector<char> Bytes((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
		if (Stream.bad())
		{
			std::fprintf(stderr, "Cannot read %s\n", Input.c_str());
			return 1;
		}
		std::fprintf(stderr, "Running: %s (%zu bytes)\n", Input.c_str(), Bytes.size());
		std::fflush(stderr);
		// A buffer of exactly the input's size, so that the sanitizers see any read past its end.
		const std::unique_ptr<uint8_t[]> Data(new uint8_t[Bytes.size()]);
		std::copy(Bytes.begin(), Bytes.end(), Data.get());
		LLVMFuzzerTestOneInput(Data.get(), Bytes.size());
	}
	std::fprintf(stderr, "Replayed %zu inputs\n", Inputs.size());
	return 0;
}
