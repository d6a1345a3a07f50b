// Linux implementation of FPlatformMisc.
#include "HAL/PlatformMisc.h"
#include "CoreGlobals.h"
#include "Misc/Guid.h"
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/random.h>
#include <thread>
#include <unistd.h>

FString FPlatformMisc::GetEnvironmentVariable(const TCHAR* VariableName)
{
	if (!VariableName || !*VariableName)
	{
		return FString();
	}
	const char* Value = std::getenv(ToUtf8(FString(VariableName)).c_str());
	return Value ? FromUtf8(Value, std::strlen(Value)) : FString();
}

void FPlatformMisc::SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value)
{
	if (!VariableName || !*VariableName)
	{
		return;
	}
	const std::string Name = ToUtf8(FString(VariableName));
	if (!Value || !*Value)
	{
		::unsetenv(Name.c_str());
	}
	else
	{
		::setenv(Name.c_str(), ToUtf8(FString(Value)).c_str(), 1);
	}
}

void FPlatformMisc::RequestExit(bool Force, const TCHAR* CallSite)
{
	RequestExitWithStatus(Force, 0, CallSite);
}

void FPlatformMisc::RequestExitWithStatus(bool Force, uint8 ReturnCode, const TCHAR* CallSite)
{
	if (Force)
	{
		std::fflush(nullptr);
		::_exit(ReturnCode);
	}
	RequestEngineExit(CallSite ? CallSite : TEXT("FPlatformMisc::RequestExit"));
}

int32 FPlatformMisc::NumberOfCores()
{
	const unsigned Count = std::thread::hardware_concurrency();
	return Count > 0 ? static_cast<int32>(Count) : 1;
}

int32 FPlatformMisc::NumberOfCoresIncludingHyperthreads()
{
	return NumberOfCores();
}

int32 FPlatformMisc::NumberOfWorkerThreadsToSpawn()
{
	const int32 Cores = NumberOfCores();
	return Cores > 2 ? Cores - 1 : 2;
}

void FPlatformMisc::CreateGuid(FGuid& Result)
{
	// A random (version 4) UUID from the kernel's generator; never all zeros.
	uint8 Bytes[16];
	SIZE_T Filled = 0;
	while (Filled < sizeof(Bytes))
	{
		const ssize_t Got = ::getrandom(Bytes + Filled, sizeof(Bytes) - Filled, 0);
		if (Got > 0)
		{
			Filled += static_cast<SIZE_T>(Got);
		}
	}
	Bytes[6] = static_cast<uint8>((Bytes[6] & 0x0F) | 0x40);
	Bytes[8] = static_cast<uint8>((Bytes[8] & 0x3F) | 0x80);
	auto Word = [&Bytes](int32 Offset)
	{
		return (uint32(Bytes[Offset]) << 24) | (uint32(Bytes[Offset + 1]) << 16) | (uint32(Bytes[Offset + 2]) << 8) | uint32(Bytes[Offset + 3]);
	};
	Result = FGuid(Word(0), Word(4), Word(8), Word(12));
}

void FPlatformMisc::LowLevelOutputDebugString(const TCHAR* Message)
{
	if (Message)
	{
		std::fputs(ToUtf8(FString(Message)).c_str(), stderr);
	}
}

bool FPlatformMisc::IsDebuggerPresent()
{
	return false;
}

FString FPlatformMisc::GetDefaultLocale()
{
	return FString(TEXT("en-US"));
}

FString FPlatformMisc::GetDefaultLanguage()
{
	return FString(TEXT("en"));
}

void FPlatformMisc::MemoryBarrier()
{
	std::atomic_thread_fence(std::memory_order_seq_cst);
}
