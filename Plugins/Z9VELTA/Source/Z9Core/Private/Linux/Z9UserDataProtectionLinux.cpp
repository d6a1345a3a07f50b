// Per-user data protection on Linux: AES-256-GCM (OpenSSL) with a random key in a file that only the user can read.
#include "Z9UserDataProtection.h"

#include "CoreMinimal.h"
#include "Containers/StringConv.h"
#include "HAL/PlatformProcess.h"
#include "HAL/UnrealMemory.h"
#include "Z9Core.h"
#include "Z9LinuxFolders.h"

// OpenSSL names a type UI, as the engine names a namespace.
#define UI UI_ST
THIRD_PARTY_INCLUDES_START
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
THIRD_PARTY_INCLUDES_END
#undef UI

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Z9UserDataProtectionLinux
{
	/**
	 * Protected form, format 1: "Z9DP", the format byte, a random 12-byte nonce, the data encrypted with AES-256-GCM,
	 * and the 16-byte tag. The first five bytes are authenticated with the data.
	 */
	constexpr uint8 Magic[4] = { 'Z', '9', 'D', 'P' };
	constexpr uint8 FormatVersion = 1;
	constexpr int32 HeaderSize = 5;
	constexpr int32 NonceSize = 12;
	constexpr int32 TagSize = 16;
	constexpr int32 KeySize = 32;

	/** A key that is wiped when it goes out of scope. */
	struct FUserKey
	{
		uint8 Bytes[KeySize];

		FUserKey() { FMemory::Memzero(Bytes, KeySize); }
		~FUserKey() { OPENSSL_cleanse(Bytes, KeySize); }
		FUserKey(const FUserKey&) = delete;
		FUserKey& operator=(const FUserKey&) = delete;
	};

	/** An OpenSSL cipher context, freed when it goes out of scope. */
	struct FCipherContext
	{
		EVP_CIPHER_CTX* Context = EVP_CIPHER_CTX_new();

		FCipherContext() = default;
		~FCipherContext() { EVP_CIPHER_CTX_free(Context); }
		FCipherContext(const FCipherContext&) = delete;
		FCipherContext& operator=(const FCipherContext&) = delete;
	};

	enum class EKeyState
	{
		Read,
		Missing,
		Refused,
	};

	FString KeyFolder()
	{
		return FString(FPlatformProcess::ApplicationSettingsDir()) / TEXT("Z9VELTA");
	}

	FString KeyPath()
	{
		return KeyFolder() / TEXT("UserDataProtection.key");
	}

	using Z9LinuxFolders::ErrorText;

	/**
	 * Reads the key: a regular file of exactly KeySize bytes, owned by this user, that no one else may read or change.
	 * Opening it never waits, whatever the path holds.
	 */
	EKeyState ReadKey(const FString& Path, FUserKey& OutKey)
	{
		const int File = ::open(TCHAR_TO_UTF8(*Path), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
		if (File < 0)
		{
			const int Error = errno;
			if (Error == ENOENT || Error == ENOTDIR)
			{
				return EKeyState::Missing;
			}
			UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: Cannot read the data protection key %s: %s"), *Path, *ErrorText(Error));
			return EKeyState::Refused;
		}
		struct stat Info;
		const bool bPrivateFile = ::fstat(File, &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_uid == ::geteuid()
			&& (Info.st_mode & (S_IRWXG | S_IRWXO)) == 0 && Info.st_size == KeySize;
		int32 Done = 0;
		while (bPrivateFile && Done < KeySize)
		{
			const ssize_t Got = ::read(File, OutKey.Bytes + Done, KeySize - Done);
			if (Got < 0 && errno == EINTR)
			{
				continue;
			}
			if (Got <= 0)
			{
				break;
			}
			Done += static_cast<int32>(Got);
		}
		::close(File);
		if (!bPrivateFile || Done != KeySize)
		{
			UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: The data protection key %s is not a private key file of this user (%d bytes, mode 0600); it is not used. Delete it to make a new key"), *Path, KeySize);
			return EKeyState::Refused;
		}
		return EKeyState::Read;
	}

	/** Makes the folder and any missing parent; folders made here are the user's only. */
	bool MakeFolder(const FString& Folder)
	{
		int Error = 0;
		if (!Z9LinuxFolders::MakeOwnerOnlyFolders(Folder, Error))
		{
			UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: Cannot create the folder %s: %s"), *Folder, *ErrorText(Error));
			return false;
		}
		return true;
	}

	bool WriteAll(int File, const uint8* Data, int32 Size)
	{
		int32 Done = 0;
		while (Done < Size)
		{
			const ssize_t Written = ::write(File, Data + Done, Size - Done);
			if (Written < 0 && errno == EINTR)
			{
				continue;
			}
			if (Written <= 0)
			{
				return false;
			}
			Done += static_cast<int32>(Written);
		}
		return true;
	}

	/**
	 * Writes a new random key to a file of a name of its own, created private (mode 0600, exclusive), and links it into
	 * place only when it is complete. A process that finds the key already linked by another uses that one, so
	 * processes that start together end with one key. True when a key is in place.
	 */
	bool CreateKey(const FString& Folder, const FString& Path)
	{
		FUserKey NewKey;
		uint8 Suffix[8];
		if (RAND_bytes(NewKey.Bytes, KeySize) != 1 || RAND_bytes(Suffix, sizeof(Suffix)) != 1)
		{
			UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: No random numbers for the data protection key"));
			return false;
		}
		FString TempPath = Path + TEXT(".");
		for (const uint8 Byte : Suffix)
		{
			TempPath += FString::Printf(TEXT("%02x"), Byte);
		}
		TempPath += TEXT(".tmp");
		const FTCHARToUTF8 Temp(*TempPath);
		const FTCHARToUTF8 Final(*Path);

		const int File = ::open(Temp.Get(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
		int Error = errno;
		bool bWritten = false;
		if (File >= 0)
		{
			bWritten = ::fchmod(File, S_IRUSR | S_IWUSR) == 0 && WriteAll(File, NewKey.Bytes, KeySize) && ::fsync(File) == 0;
			Error = errno;
			bWritten = ::close(File) == 0 && bWritten;
		}
		bool bLinked = false;
		if (bWritten)
		{
			bLinked = ::link(Temp.Get(), Final.Get()) == 0;
			Error = errno;
		}
		if (File >= 0)
		{
			::unlink(Temp.Get());
		}
		if (!bLinked && !(bWritten && Error == EEXIST))
		{
			UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: Cannot create the data protection key %s: %s"), *Path, *ErrorText(Error));
			return false;
		}
		const int FolderHandle = ::open(TCHAR_TO_UTF8(*Folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		if (FolderHandle >= 0)
		{
			::fsync(FolderHandle);
			::close(FolderHandle);
		}
		return true;
	}

	/** The current user's key; made on first use when bCreate. */
	bool GetUserKey(bool bCreate, FUserKey& OutKey)
	{
		const FString Folder = KeyFolder();
		const FString Path = KeyPath();
		const EKeyState State = ReadKey(Path, OutKey);
		if (State != EKeyState::Missing || !bCreate)
		{
			return State == EKeyState::Read;
		}
		return MakeFolder(Folder) && CreateKey(Folder, Path) && ReadKey(Path, OutKey) == EKeyState::Read;
	}
}

bool FZ9UserDataProtection::Protect(const TArray<uint8>& Data, TArray<uint8>& OutProtected)
{
	using namespace Z9UserDataProtectionLinux;
	OutProtected.Empty();
	FUserKey Key;
	if (!GetUserKey(true, Key))
	{
		return false;
	}
	TArray<uint8> Sealed;
	Sealed.SetNumUninitialized(HeaderSize + NonceSize + Data.Num() + TagSize);
	uint8* const Header = Sealed.GetData();
	uint8* const Nonce = Header + HeaderSize;
	uint8* const CipherText = Nonce + NonceSize;
	uint8* const Tag = CipherText + Data.Num();
	FMemory::Memcpy(Header, Magic, sizeof(Magic));
	Header[sizeof(Magic)] = FormatVersion;

	FCipherContext Cipher;
	int Length = 0;
	int FinalLength = 0;
	const bool bSealed = Cipher.Context != nullptr && RAND_bytes(Nonce, NonceSize) == 1
		&& EVP_EncryptInit_ex(Cipher.Context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
		&& EVP_CIPHER_CTX_ctrl(Cipher.Context, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1
		&& EVP_EncryptInit_ex(Cipher.Context, nullptr, nullptr, Key.Bytes, Nonce) == 1
		&& EVP_EncryptUpdate(Cipher.Context, nullptr, &Length, Header, HeaderSize) == 1
		&& (Data.Num() == 0 || (EVP_EncryptUpdate(Cipher.Context, CipherText, &Length, Data.GetData(), Data.Num()) == 1 && Length == Data.Num()))
		&& EVP_EncryptFinal_ex(Cipher.Context, Tag, &FinalLength) == 1 && FinalLength == 0
		&& EVP_CIPHER_CTX_ctrl(Cipher.Context, EVP_CTRL_GCM_GET_TAG, TagSize, Tag) == 1;
	if (!bSealed)
	{
		UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: Data protection failed in OpenSSL"));
		return false;
	}
	OutProtected = MoveTemp(Sealed);
	return true;
}

bool FZ9UserDataProtection::Unprotect(const TArray<uint8>& Protected, TArray<uint8>& OutData)
{
	using namespace Z9UserDataProtectionLinux;
	OutData.Empty();
	const int32 CipherSize = Protected.Num() - HeaderSize - NonceSize - TagSize;
	if (CipherSize < 0 || FMemory::Memcmp(Protected.GetData(), Magic, sizeof(Magic)) != 0 || Protected[HeaderSize - 1] != FormatVersion)
	{
		return false;
	}
	FUserKey Key;
	if (!GetUserKey(false, Key))
	{
		return false;
	}
	const uint8* const Header = Protected.GetData();
	const uint8* const Nonce = Header + HeaderSize;
	const uint8* const CipherText = Nonce + NonceSize;
	uint8 Tag[TagSize];
	FMemory::Memcpy(Tag, CipherText + CipherSize, TagSize);

	TArray<uint8> Opened;
	Opened.SetNumUninitialized(CipherSize);
	FCipherContext Cipher;
	int Length = 0;
	int FinalLength = 0;
	uint8 Scratch[TagSize];
	const bool bOpened = Cipher.Context != nullptr
		&& EVP_DecryptInit_ex(Cipher.Context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
		&& EVP_CIPHER_CTX_ctrl(Cipher.Context, EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) == 1
		&& EVP_DecryptInit_ex(Cipher.Context, nullptr, nullptr, Key.Bytes, Nonce) == 1
		&& EVP_DecryptUpdate(Cipher.Context, nullptr, &Length, Header, HeaderSize) == 1
		&& (CipherSize == 0 || (EVP_DecryptUpdate(Cipher.Context, Opened.GetData(), &Length, CipherText, CipherSize) == 1 && Length == CipherSize))
		&& EVP_CIPHER_CTX_ctrl(Cipher.Context, EVP_CTRL_GCM_SET_TAG, TagSize, Tag) == 1
		&& EVP_DecryptFinal_ex(Cipher.Context, Scratch, &FinalLength) == 1 && FinalLength == 0;
	if (!bOpened)
	{
		OPENSSL_cleanse(Opened.GetData(), Opened.Num());
		return false;
	}
	OutData = MoveTemp(Opened);
	return true;
}
