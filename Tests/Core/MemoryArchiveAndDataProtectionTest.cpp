// Memory archives (writer, buffer, reader past the end) and the per-user data protection.
#include "CoreTestTempDir.h"
#include "HAL/PlatformDataProtection.h"
#include "Serialization/BufferArchive.h"
#include "Serialization/MemoryReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

TEST(MemoryArchive, BufferArchiveWritesAndReaderReadsBack)
{
	FBufferArchive Writer;
	int32 Number = -7;
	FString Text = TEXT("t\u00e9xt");
	bool bFlag = true;
	Writer << Number << Text << bFlag;
	EXPECT_TRUE(Writer.IsSaving());
	EXPECT_EQ(Writer.Num(), 4 + 4 + 10 + 4);

	const TArray<uint8> Bytes(Writer);
	FMemoryReader Reader(Bytes);
	int32 ReadNumber = 0;
	FString ReadText;
	bool bReadFlag = false;
	Reader << ReadNumber << ReadText << bReadFlag;
	EXPECT_FALSE(Reader.IsError());
	EXPECT_EQ(ReadNumber, -7);
	EXPECT_EQ(ReadText, Text);
	EXPECT_TRUE(bReadFlag);
	EXPECT_TRUE(Reader.AtEnd());

	int32 PastTheEnd = 5;
	Reader << PastTheEnd;
	EXPECT_TRUE(Reader.IsError());
	EXPECT_EQ(PastTheEnd, 0);
}

TEST(MemoryArchive, ReaderSeeksAndWriterCanAppend)
{
	TArray<uint8> Bytes = { 1, 2 };
	FMemoryWriter Appender(Bytes, false, true);
	uint8 Three = 3;
	Appender << Three;
	EXPECT_EQ(Bytes, (TArray<uint8>{ 1, 2, 3 }));
	FMemoryReader Reader(Bytes);
	Reader.Seek(2);
	uint8 Value = 0;
	Reader << Value;
	EXPECT_EQ(Value, 3);
	EXPECT_EQ(Reader.Tell(), 3);
}

class DataProtectionTest : public ::testing::Test
{
protected:
	void SetUp() override { ::setenv("XDG_CONFIG_HOME", Temp.NativePath().c_str(), 1); }
	void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
	std::string KeyPath() const { return Temp.NativePath() + "/Epic/UnrealEngine/UserDataProtection.key"; }
	FCoreTestTempDir Temp;
};

TEST_F(DataProtectionTest, RoundTripWithAPrivateKeyFile)
{
	const TArray<uint8> Secret = { 's', 'e', 'c', 'r', 'e', 't' };
	TArray<uint8> Sealed;
	ASSERT_TRUE(FPlatformDataProtection::ProtectForCurrentUser(Secret, Sealed));
	EXPECT_EQ(Sealed.Num(), 4 + 1 + 24 + 16 + Secret.Num());
	TArray<uint8> Opened;
	ASSERT_TRUE(FPlatformDataProtection::UnprotectForCurrentUser(Sealed, Opened));
	EXPECT_EQ(Opened, Secret);

	struct stat Info;
	ASSERT_EQ(::stat(KeyPath().c_str(), &Info), 0);
	EXPECT_EQ(Info.st_mode & 0777, 0600u);
	EXPECT_EQ(Info.st_size, 32);

	// Every sealing uses a new nonce.
	TArray<uint8> Again;
	ASSERT_TRUE(FPlatformDataProtection::ProtectForCurrentUser(Secret, Again));
	EXPECT_NE(Again, Sealed);
}

TEST_F(DataProtectionTest, ChangedDataOrAnotherKeyDoesNotOpen)
{
	const TArray<uint8> Secret = { 1, 2, 3 };
	TArray<uint8> Sealed;
	ASSERT_TRUE(FPlatformDataProtection::ProtectForCurrentUser(Secret, Sealed));
	TArray<uint8> Opened = { 9 };

	TArray<uint8> Flipped = Sealed;
	Flipped.Last() ^= 1;
	EXPECT_FALSE(FPlatformDataProtection::UnprotectForCurrentUser(Flipped, Opened));
	EXPECT_TRUE(Opened.IsEmpty());
	EXPECT_FALSE(FPlatformDataProtection::UnprotectForCurrentUser(TArray<uint8>{ 'U', 'E', 'D', 'P' }, Opened));

	ASSERT_EQ(::unlink(KeyPath().c_str()), 0);
	EXPECT_FALSE(FPlatformDataProtection::UnprotectForCurrentUser(Sealed, Opened));
}

TEST_F(DataProtectionTest, ProcessesStartingTogetherAgreeOnOneKey)
{
	std::vector<TArray<uint8>> Sealed(8);
	std::vector<std::thread> Threads;
	for (size_t Index = 0; Index < Sealed.size(); ++Index)
	{
		Threads.emplace_back([&Sealed, Index] { FPlatformDataProtection::ProtectForCurrentUser(TArray<uint8>{ 42 }, Sealed[Index]); });
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	for (const TArray<uint8>& Each : Sealed)
	{
		TArray<uint8> Opened;
		EXPECT_TRUE(FPlatformDataProtection::UnprotectForCurrentUser(Each, Opened));
	}
}
