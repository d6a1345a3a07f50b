// Per-user data protection: libsodium secretbox with a key in a per-user file of mode 0600.
#include "HAL/PlatformDataProtection.h"

#include "HAL/UnrealMemory.h"
#include "Logging/LogMacros.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sodium.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogDataProtection, Log, All);

namespace
{
	constexpr uint8 FormatVersion = 1;
	constexpr size_t MagicSize = 4;
	constexpr size_t HeaderSize = MagicSize + 1 + crypto_secretbox_NONCEBYTES;

	std::string KeyFolder()
	{
		const char* ConfigHome = std::getenv("XDG_CONFIG_HOME");
		std::string Base;
		if (ConfigHome && ConfigHome[0] == '/')
		{
			Base = ConfigHome;
		}
		else
		{
			const char* Home = std::getenv("HOME");
			Base = std::string(Home && Home[0] ? Home : "/tmp") + "/.config";
		}
		return Base + "/Epic/UnrealEngine";
	}

	bool MakeFolders(const std::string& Folder)
	{
		for (size_t Slash = Folder.find('/', 1); ; Slash = Folder.find('/', Slash + 1))
		{
			const std::string Part = Folder.substr(0, Slash);
			if (::mkdir(Part.c_str(), 0700) != 0 && errno != EEXIST)
			{
				return false;
			}
			if (Slash == std::string::npos)
			{
				return true;
			}
		}
	}

	bool ReadKey(const std::string& Path, unsigned char (&OutKey)[crypto_secretbox_KEYBYTES])
	{
		const int File = ::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
		if (File < 0)
		{
			return false;
		}
		struct stat Info;
		bool bOk = ::fstat(File, &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_size == crypto_secretbox_KEYBYTES
			&& ::read(File, OutKey, crypto_secretbox_KEYBYTES) == crypto_secretbox_KEYBYTES;
		::close(File);
		return bOk;
	}

	// The user's key, made on first use. A new key is written to a private file and linked into place, so that
	// two processes starting together agree on one key.
	bool GetUserKey(unsigned char (&OutKey)[crypto_secretbox_KEYBYTES])
	{
		if (sodium_init() < 0)
		{
			return false;
		}
		const std::string Folder = KeyFolder();
		const std::string Path = Folder + "/UserDataProtection.key";
		if (ReadKey(Path, OutKey))
		{
			return true;
		}
		if (!MakeFolders(Folder))
		{
			UE_LOG(LogDataProtection, Warning, TEXT("Cannot create the folder of the data protection key"));
			return false;
		}
		std::string Temp = Path + ".XXXXXX";
		const int File = ::mkstemp(Temp.data());
		if (File < 0)
		{
			return false;
		}
		unsigned char NewKey[crypto_secretbox_KEYBYTES];
		randombytes_buf(NewKey, sizeof(NewKey));
		const bool bWritten = ::fchmod(File, 0600) == 0 && ::write(File, NewKey, sizeof(NewKey)) == static_cast<ssize_t>(sizeof(NewKey)) && ::fsync(File) == 0;
		::close(File);
		sodium_memzero(NewKey, sizeof(NewKey));
		const bool bLinked = bWritten && ::link(Temp.c_str(), Path.c_str()) == 0;
		::unlink(Temp.c_str());
		if (!bLinked && errno != EEXIST)
		{
			UE_LOG(LogDataProtection, Warning, TEXT("Cannot create the data protection key"));
			return false;
		}
		return ReadKey(Path, OutKey);
	}
}

bool FPlatformDataProtection::ProtectForCurrentUser(const TArray<uint8>& Data, TArray<uint8>& OutProtected)
{
	OutProtected.Empty();
	unsigned char Key[crypto_secretbox_KEYBYTES];
	if (!GetUserKey(Key))
	{
		return false;
	}
	OutProtected.SetNumUninitialized(static_cast<int32>(HeaderSize + crypto_secretbox_MACBYTES) + Data.Num());
	uint8* Out = OutProtected.GetData();
	FMemory::Memcpy(Out, "UEDP", MagicSize);
	Out[MagicSize] = FormatVersion;
	uint8* Nonce = Out + MagicSize + 1;
	randombytes_buf(Nonce, crypto_secretbox_NONCEBYTES);
	crypto_secretbox_easy(Out + HeaderSize, Data.GetData(), static_cast<unsigned long long>(Data.Num()), Nonce, Key);
	sodium_memzero(Key, sizeof(Key));
	return true;
}

bool FPlatformDataProtection::UnprotectForCurrentUser(const TArray<uint8>& Protected, TArray<uint8>& OutData)
{
	OutData.Empty();
	const size_t Size = static_cast<size_t>(Protected.Num());
	if (Size < HeaderSize + crypto_secretbox_MACBYTES || FMemory::Memcmp(Protected.GetData(), "UEDP", MagicSize) != 0
		|| Protected[MagicSize] != FormatVersion)
	{
		return false;
	}
	unsigned char Key[crypto_secretbox_KEYBYTES];
	if (!GetUserKey(Key))
	{
		return false;
	}
	const uint8* Nonce = Protected.GetData() + MagicSize + 1;
	const size_t SealedSize = Size - HeaderSize;
	OutData.SetNumUninitialized(static_cast<int32>(SealedSize - crypto_secretbox_MACBYTES));
	const bool bOpened = crypto_secretbox_open_easy(OutData.GetData(), Protected.GetData() + HeaderSize, SealedSize, Nonce, Key) == 0;
	sodium_memzero(Key, sizeof(Key));
	if (!bOpened)
	{
		OutData.Empty();
	}
	return bOpened;
}
