// The Linux per-user data protection on real files: round trips, refusal of changed, cut or foreign data, the key
// file (private, made once, never overwritten), a log without secrets, and editors that start together.
#include "Logging/LogCapture.h"
#include "Misc/Base64.h"
#include "Z9ChildProcess.h"
#include "Z9ScopedEnvironment.h"
#include "Z9UserDataProtection.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

	TArray<uint8> Bytes(const std::string& Text)
	{
		TArray<uint8> Out;
		Out.Append(reinterpret_cast<const uint8*>(Text.data()), static_cast<int32>(Text.size()));
		return Out;
	}

	std::string ReadFile(const fs::path& Path)
	{
		if (fs::is_directory(Path))
		{
			return "(a folder)";
		}
		if (fs::is_fifo(Path))
		{
			return "(a pipe)";
		}
		std::ifstream In(Path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
	}

	void WriteFile(const fs::path& Path, const std::string& Content)
	{
		std::ofstream(Path, std::ios::binary | std::ios::trunc) << Content;
	}

	std::string Hex(const std::string& Data, const char* Digits)
	{
		std::string Out;
		for (const unsigned char Byte : Data)
		{
			Out += Digits[Byte >> 4];
			Out += Digits[Byte & 15];
		}
		return Out;
	}

	bool Contains(const TArray<uint8>& Haystack, const TArray<uint8>& Needle)
	{
		for (int32 At = 0; At + Needle.Num() <= Haystack.Num(); ++At)
		{
			if (FMemory::Memcmp(Haystack.GetData() + At, Needle.GetData(), Needle.Num()) == 0)
			{
				return true;
			}
		}
		return false;
	}
}

class FUserDataProtectionTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string Template = (fs::temp_directory_path() / "Z9UserDataProtectionXXXXXX").string();
		ASSERT_NE(::mkdtemp(Template.data()), nullptr);
		Root = Template;
		ActAs("alice");
	}

	void TearDown() override
	{
		std::error_code Ignored;
		fs::remove_all(Root, Ignored);
	}

	/** From now on the test is the user whose home folder is <Root>/<User>. */
	void ActAs(const std::string& User) { UserHome.Set("HOME", (Root / User).c_str()); }

	fs::path KeyFolder(const std::string& User) const { return Root / User / ".config" / "Epic" / "Z9VELTA"; }
	fs::path KeyPath(const std::string& User) const { return KeyFolder(User) / "UserDataProtection.key"; }

	fs::path Root;
	FZ9ScopedEnvironment UserHome;
};

TEST_F(FUserDataProtectionTest, RoundTripOfDataOfEverySize)
{
	TArray<uint8> Large;
	for (int32 Index = 0; Index < 70000; ++Index)
	{
		Large.Add(static_cast<uint8>((Index * 7919) >> 3));
	}
	const TArray<uint8> Cases[] = { {}, { 0 }, Bytes("[[\"sid\",\"SECRET-COOKIE\"]]"), Large };
	for (const TArray<uint8>& Data : Cases)
	{
		TArray<uint8> Sealed;
		ASSERT_TRUE(FZ9UserDataProtection::Protect(Data, Sealed)) << Data.Num();
		// "Z9DP", format 1, 12-byte nonce, the encrypted data, 16-byte tag.
		ASSERT_EQ(Sealed.Num(), 5 + 12 + Data.Num() + 16);
		EXPECT_EQ(FMemory::Memcmp(Sealed.GetData(), "Z9DP\x01", 5), 0);
		if (Data.Num() > 4)
		{
			EXPECT_FALSE(Contains(Sealed, Data));
		}

		TArray<uint8> Opened = { 0xAA };
		ASSERT_TRUE(FZ9UserDataProtection::Unprotect(Sealed, Opened)) << Data.Num();
		EXPECT_EQ(Opened, Data);

		// A new nonce every time: the same data seals differently and still opens.
		TArray<uint8> Again;
		ASSERT_TRUE(FZ9UserDataProtection::Protect(Data, Again));
		EXPECT_NE(Again, Sealed);
		ASSERT_TRUE(FZ9UserDataProtection::Unprotect(Again, Opened));
		EXPECT_EQ(Opened, Data);
	}
}

TEST_F(FUserDataProtectionTest, KeyFileIsPrivateMadeOnceAndOnlyByProtect)
{
	// No key yet: opening makes none.
	TArray<uint8> Opened;
	EXPECT_FALSE(FZ9UserDataProtection::Unprotect(Bytes("Z9DP\x01" + std::string(40, 'x')), Opened));
	EXPECT_FALSE(fs::exists(Root / "alice"));

	// Even with a permissive umask the key is the user's only, from its creation on.
	const mode_t SavedMask = ::umask(0);
	TArray<uint8> Sealed;
	const bool bProtected = FZ9UserDataProtection::Protect(Bytes("jar"), Sealed);
	::umask(SavedMask);
	ASSERT_TRUE(bProtected);

	struct stat Key;
	ASSERT_EQ(::lstat(KeyPath("alice").c_str(), &Key), 0);
	EXPECT_TRUE(S_ISREG(Key.st_mode));
	EXPECT_EQ(Key.st_mode & 07777, 0600u);
	EXPECT_EQ(Key.st_size, 32);
	EXPECT_EQ(Key.st_uid, ::geteuid());
	struct stat Folder;
	ASSERT_EQ(::stat(KeyFolder("alice").c_str(), &Folder), 0);
	EXPECT_EQ(Folder.st_mode & 07777, 0700u);
	std::vector<std::string> Names;
	for (const fs::directory_entry& Entry : fs::directory_iterator(KeyFolder("alice")))
	{
		Names.push_back(Entry.path().filename().string());
	}
	EXPECT_EQ(Names, std::vector<std::string>{ "UserDataProtection.key" });

	// Later uses read the same key file; it is never rewritten.
	const std::string KeyBytes = ReadFile(KeyPath("alice"));
	for (int32 Round = 0; Round < 3; ++Round)
	{
		TArray<uint8> More;
		ASSERT_TRUE(FZ9UserDataProtection::Protect(Bytes("more"), More));
		ASSERT_TRUE(FZ9UserDataProtection::Unprotect(Sealed, Opened));
	}
	struct stat After;
	ASSERT_EQ(::lstat(KeyPath("alice").c_str(), &After), 0);
	EXPECT_EQ(After.st_ino, Key.st_ino);
	EXPECT_EQ(After.st_mtime, Key.st_mtime);
	EXPECT_EQ(ReadFile(KeyPath("alice")), KeyBytes);
}

TEST_F(FUserDataProtectionTest, ChangedCutOrForeignDataIsRefused)
{
	TArray<uint8> Sealed;
	ASSERT_TRUE(FZ9UserDataProtection::Protect(Bytes("[[\"sid\",\"SECRET-S\"]]"), Sealed));
	const int32 Size = Sealed.Num();

	struct FCase
	{
		std::string Name;
		std::function<TArray<uint8>()> Make;
		std::string User = "alice";
	};
	std::vector<FCase> Cases;
	for (const int32 At : { 0, 3, 4, 5, 16, 17, Size - 17, Size - 1 })
	{
		Cases.push_back({ "bit flipped at " + std::to_string(At), [&Sealed, At] { TArray<uint8> Changed = Sealed; Changed[At] ^= 0x01; return Changed; } });
	}
	for (const int32 Keep : { 0, 1, 4, 5, 17, 32, Size - 16, Size - 1 })
	{
		Cases.push_back({ "cut to " + std::to_string(Keep), [&Sealed, Keep] { TArray<uint8> Cut = Sealed; Cut.SetNum(Keep); return Cut; } });
	}
	Cases.push_back({ "one byte appended", [&Sealed] { TArray<uint8> Longer = Sealed; Longer.Add(0); return Longer; } });
	Cases.push_back({ "another format version", [&Sealed] { TArray<uint8> Other = Sealed; Other[4] = 2; return Other; } });
	Cases.push_back({ "another user's key", [&Sealed] { return Sealed; }, "bob" });

	// Bob has a key of his own.
	ActAs("bob");
	TArray<uint8> BobsData;
	ASSERT_TRUE(FZ9UserDataProtection::Protect(Bytes("bob"), BobsData));
	ASSERT_TRUE(fs::exists(KeyPath("bob")));

	for (const FCase& Case : Cases)
	{
		ActAs(Case.User);
		TArray<uint8> Opened = { 1, 2, 3 };
		EXPECT_FALSE(FZ9UserDataProtection::Unprotect(Case.Make(), Opened)) << Case.Name;
		EXPECT_TRUE(Opened.IsEmpty()) << Case.Name;
	}

	// Nothing was lost: each user still opens their own data.
	TArray<uint8> Opened;
	ActAs("alice");
	EXPECT_TRUE(FZ9UserDataProtection::Unprotect(Sealed, Opened));
	EXPECT_EQ(Opened, Bytes("[[\"sid\",\"SECRET-S\"]]"));
	ActAs("bob");
	EXPECT_TRUE(FZ9UserDataProtection::Unprotect(BobsData, Opened));
	EXPECT_EQ(Opened, Bytes("bob"));
}

TEST_F(FUserDataProtectionTest, KeyFileOthersCouldReadOrThatIsNotAKeyIsNotUsed)
{
	TArray<uint8> Sealed;
	ASSERT_TRUE(FZ9UserDataProtection::Protect(Bytes("jar"), Sealed));
	const fs::path Key = KeyPath("alice");
	const std::string KeyBytes = ReadFile(Key);

	struct FCase
	{
		const char* Name;
		std::function<void()> Spoil;
	};
	const FCase Cases[] = {
		{ "readable by the group", [&Key] { fs::permissions(Key, fs::perms(0640)); } },
		{ "readable by everyone", [&Key] { fs::permissions(Key, fs::perms(0604)); } },
		{ "cut short", [&Key, &KeyBytes] { WriteFile(Key, KeyBytes.substr(0, 31)); } },
		{ "one byte too long", [&Key, &KeyBytes] { WriteFile(Key, KeyBytes + "x"); } },
		{ "a link to a key", [this, &Key, &KeyBytes] {
			const fs::path Elsewhere = Root / "elsewhere.key";
			WriteFile(Elsewhere, KeyBytes);
			fs::permissions(Elsewhere, fs::perms(0600));
			fs::remove(Key);
			fs::create_symlink(Elsewhere, Key);
		} },
		{ "a folder", [&Key] { fs::remove(Key); fs::create_directory(Key); } },
		{ "a named pipe, which must not hold up the editor", [&Key] { fs::remove(Key); ASSERT_EQ(::mkfifo(Key.c_str(), 0600), 0); } },
	};
	for (const FCase& Case : Cases)
	{
		Case.Spoil();
		const std::string Before = ReadFile(Key);
		const fs::file_status StatusBefore = fs::symlink_status(Key);

		FLogCapture Log;
		TArray<uint8> Result;
		EXPECT_FALSE(FZ9UserDataProtection::Protect(Bytes("jar"), Result)) << Case.Name;
		EXPECT_TRUE(Result.IsEmpty()) << Case.Name;
		EXPECT_FALSE(FZ9UserDataProtection::Unprotect(Sealed, Result)) << Case.Name;
		const FString Expected = FString::Printf(TEXT("Z9VELTA: The data protection key %s is not a private key file of this user (32 bytes, mode 0600); it is not used. Delete it to make a new key"), UTF8_TO_TCHAR(Key.c_str()));
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, Expected) || Log.ContainsSubstring(ELogVerbosity::Warning, TEXT("Cannot read the data protection key"))) << Case.Name << "\n" << Log.ToString();

		// The file is left as it was: nothing is overwritten.
		EXPECT_EQ(ReadFile(Key), Before) << Case.Name;
		EXPECT_EQ(fs::symlink_status(Key).type(), StatusBefore.type()) << Case.Name;
		EXPECT_EQ(fs::symlink_status(Key).permissions(), StatusBefore.permissions()) << Case.Name;

		// Put the key back: the data opens again.
		fs::remove_all(Key);
		WriteFile(Key, KeyBytes);
		fs::permissions(Key, fs::perms(0600));
		TArray<uint8> Opened;
		ASSERT_TRUE(FZ9UserDataProtection::Unprotect(Sealed, Opened)) << Case.Name;
		EXPECT_EQ(Opened, Bytes("jar"));
	}
}

TEST_F(FUserDataProtectionTest, TheLogHoldsNoSecret)
{
	const std::string Secret = "SECRET-SESSION-7f3a";
	FLogCapture Log;

	TArray<uint8> Sealed;
	ASSERT_TRUE(FZ9UserDataProtection::Protect(Bytes(Secret), Sealed));
	TArray<uint8> Opened;
	ASSERT_TRUE(FZ9UserDataProtection::Unprotect(Sealed, Opened));
	TArray<uint8> Changed = Sealed;
	Changed.Last() ^= 1;
	EXPECT_FALSE(FZ9UserDataProtection::Unprotect(Changed, Opened));
	const std::string KeyBytes = ReadFile(KeyPath("alice"));
	ASSERT_EQ(KeyBytes.size(), 32u);
	// Failures that log: a key others can read, and a key folder that cannot be made.
	fs::permissions(KeyPath("alice"), fs::perms(0644));
	TArray<uint8> Refused;
	EXPECT_FALSE(FZ9UserDataProtection::Protect(Bytes(Secret), Refused));
	EXPECT_FALSE(FZ9UserDataProtection::Unprotect(Sealed, Opened));
	fs::create_directories(Root / "carol" / ".config");
	WriteFile(Root / "carol" / ".config" / "Epic", "not a folder");
	ActAs("carol");
	EXPECT_FALSE(FZ9UserDataProtection::Protect(Bytes(Secret), Refused));

	const FString Text = Log.ToString();
	EXPECT_GE(Log.Count(ELogVerbosity::Warning), 3) << Text;
	EXPECT_TRUE(Log.ContainsSubstring(ELogVerbosity::Warning, TEXT("Z9VELTA: Cannot create the folder "))) << Text;
	const std::string Utf8 = TCHAR_TO_UTF8(*Text);
	EXPECT_EQ(Utf8.find(Secret), std::string::npos) << Utf8;
	EXPECT_EQ(Utf8.find(KeyBytes), std::string::npos);
	EXPECT_EQ(Utf8.find(Hex(KeyBytes, "0123456789abcdef")), std::string::npos);
	EXPECT_EQ(Utf8.find(Hex(KeyBytes, "0123456789ABCDEF")), std::string::npos);
	EXPECT_EQ(Utf8.find(TCHAR_TO_UTF8(*FBase64::Encode(Bytes(KeyBytes)))), std::string::npos);
}

TEST_F(FUserDataProtectionTest, EditorsStartingTogetherMakeOneKeyThatAllUse)
{
	// The children wait on a shared lock of this file, which the test holds until every child is ready.
	const fs::path Barrier = Root / "barrier";
	WriteFile(Barrier, "");
	const int Gate = ::open(Barrier.c_str(), O_RDONLY | O_CLOEXEC);
	ASSERT_GE(Gate, 0);
	ASSERT_EQ(::flock(Gate, LOCK_EX), 0);

	constexpr int32 Editors = 12;
	std::vector<std::unique_ptr<FZ9ChildProcess>> Children;
	for (int32 Index = 0; Index < Editors; ++Index)
	{
		Children.push_back(std::make_unique<FZ9ChildProcess>());
		const FString Output = UTF8_TO_TCHAR((Root / ("sealed-" + std::to_string(Index))).c_str());
		const TArray<FString> Arguments = { FString(UTF8_TO_TCHAR(Barrier.c_str())), Output, FString::Printf(TEXT("payload-%d"), Index) };
		ASSERT_TRUE(Children.back()->Start(FString(UTF8_TO_TCHAR(Z9_PROTECTION_CHILD)), Arguments));
	}
	for (const std::unique_ptr<FZ9ChildProcess>& Child : Children)
	{
		ASSERT_TRUE(Child->WaitForOutput(TEXT("ready"), 30.0)) << TCHAR_TO_UTF8(*Child->GetOutput());
	}
	::close(Gate);
	for (const std::unique_ptr<FZ9ChildProcess>& Child : Children)
	{
		int ExitCode = -1;
		ASSERT_TRUE(Child->WaitForExit(30.0, ExitCode));
		EXPECT_EQ(ExitCode, 0) << TCHAR_TO_UTF8(*Child->GetOutput());
	}

	// One key, no file left half-way, and every editor's data opens with it.
	std::vector<std::string> Names;
	for (const fs::directory_entry& Entry : fs::directory_iterator(KeyFolder("alice")))
	{
		Names.push_back(Entry.path().filename().string());
	}
	EXPECT_EQ(Names, std::vector<std::string>{ "UserDataProtection.key" });
	for (int32 Index = 0; Index < Editors; ++Index)
	{
		TArray<uint8> Opened;
		EXPECT_TRUE(FZ9UserDataProtection::Unprotect(Bytes(ReadFile(Root / ("sealed-" + std::to_string(Index)))), Opened)) << Index;
		EXPECT_EQ(Opened, Bytes("payload-" + std::to_string(Index))) << Index;
	}
}
