// A stand-in for one editor that starts at the same moment as others: it says "ready", waits until the test opens
// the shared barrier (a file lock the test holds), protects a payload for the current user and writes the result.
//
// Usage: Z9ProtectionChild <barrier file> <output file> <payload>
#include "Z9UserDataProtection.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

int main(int ArgC, char** ArgV)
{
	if (ArgC != 4)
	{
		std::fprintf(stderr, "usage: Z9ProtectionChild <barrier file> <output file> <payload>\n");
		return 2;
	}
	const int Barrier = ::open(ArgV[1], O_RDONLY | O_CLOEXEC);
	std::printf("ready\n");
	std::fflush(stdout);
	if (Barrier < 0 || ::flock(Barrier, LOCK_SH) != 0)
	{
		std::printf("no barrier\n");
		return 1;
	}
	TArray<uint8> Payload;
	Payload.Append(reinterpret_cast<const uint8*>(ArgV[3]), static_cast<int32>(std::strlen(ArgV[3])));
	TArray<uint8> Sealed;
	if (!FZ9UserDataProtection::Protect(Payload, Sealed))
	{
		std::printf("protect failed\n");
		return 1;
	}
	std::FILE* Out = std::fopen(ArgV[2], "wb");
	const bool bWritten = Out && std::fwrite(Sealed.GetData(), 1, Sealed.Num(), Out) == static_cast<size_t>(Sealed.Num());
	const bool bClosed = Out && std::fclose(Out) == 0;
	return bWritten && bClosed ? 0 : 1;
}
