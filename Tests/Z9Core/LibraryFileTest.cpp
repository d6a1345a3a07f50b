// The library file: its exact stream, the scrambling, round trips, corruption and saves that fail part-way.
#include "HAL/FileManager.h"
#include "Logging/LogCapture.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Z9LibraryFile.h"
#include "Z9TestProject.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace
{
	const TCHAR* const CorruptedMessage = TEXT("Z9Library File is corrupted.");

	TArray<uint8> Int32Bytes(int32 Value)
	{
		TArray<uint8> Bytes;
		for (int32 Shift = 0; Shift < 32; Shift += 8)
		{
			Bytes.Add(static_cast<uint8>((static_cast<uint32>(Value) >> Shift) & 0xff));
		}
		return Bytes;
	}

	TArray<uint8> AnsiString(const char* Text)
	{
		const int32 Length = static_cast<int32>(strlen(Text)) + 1;
		TArray<uint8> Bytes = Int32Bytes(Length);
		Bytes.Append(reinterpret_cast<const uint8*>(Text), Length);
		return Bytes;
	}

	TArray<uint8> Concat(std::initializer_list<TArray<uint8>> Parts)
	{
		TArray<uint8> Bytes;
		for (const TArray<uint8>& Part : Parts)
		{
			Bytes.Append(Part);
		}
		return Bytes;
	}

	FZ9FileRegistry MakeLibrary(int32 Products = 2)
	{
		FZ9FileRegistry Library;
		Library.LibraryID = TEXT("0123456789abcdef0123456789abcdef");
		for (int32 Index = 0; Index < Products; ++Index)
		{
			FZ9SavedFile Saved;
			Saved.ProductID = FString::Printf(TEXT("p%d"), Index);
			Saved.FileName = Saved.ProductID + TEXT(".cache");
			Saved.ProductName = FString::Printf(TEXT("Chair %d"), Index);
			Saved.AssetType = Index % 2 ? TEXT("finish_collection") : TEXT("product");
			Library.Files.Add(Saved);
			FZ9InstalledProduct Installed;
			Installed.ProductName = FString::Printf(TEXT("Fauteuil \u00e9t\u00e9 %d"), Index);
			Installed.SizeInMB = Index * 3;
			FZ9DownloadFile File;
			File.FileURL = TEXT("https://dl.z9velta.com/") + Saved.ProductID;
			File.Downloaded = Index % 2 == 0;
			File.ProductID = Saved.ProductID;
			Installed.Files.Add(File);
			Library.InstalledProducts.Add(Installed);
		}
		return Library;
	}

	TArray<uint8> ReadFile(const FString& Path)
	{
		TArray<uint8> Bytes;
		FFileHelper::LoadFileToArray(Bytes, *Path);
		return Bytes;
	}
}

class FZ9LibraryFileTest : public ::testing::Test
{
protected:
	FString LibraryPath() const { return Project.GetDir() / TEXT("Z9/Z9Library.bin"); }

	void SetUp() override
	{
		IFileManager::Get().MakeDirectory(*(Project.GetDir() / TEXT("Z9")), true);
	}

	void WriteScrambled(TArray<uint8> Stream)
	{
		FZ9LibraryFile::Scramble(Stream);
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Stream, *LibraryPath()));
	}

	FZ9TestProject Project;
};

TEST_F(FZ9LibraryFileTest, EmptyLibraryStreamIsExactly68Bytes)
{
	FZ9FileRegistry Library;
	Library.LibraryID = TEXT("0123456789abcdef0123456789abcdef");
	TArray<uint8> Stream;
	FZ9LibraryFile::WriteStream(Library, Stream);
	const TArray<uint8> Expected = Concat({ AnsiString("HEAD_Z9LibraryFile"), AnsiString("0123456789abcdef0123456789abcdef"), Int32Bytes(0), Int32Bytes(0) });
	EXPECT_EQ(Expected.Num(), 68);
	EXPECT_EQ(Stream, Expected);

	ASSERT_TRUE(FZ9LibraryFile::Save(Library, LibraryPath()));
	TArray<uint8> OnDisk = ReadFile(LibraryPath());
	EXPECT_NE(OnDisk, Stream);
	FZ9LibraryFile::Scramble(OnDisk);
	EXPECT_EQ(OnDisk, Stream);
	EXPECT_FALSE(IFileManager::Get().FileExists(*(LibraryPath() + TEXT(".tmp"))));

	FZ9FileRegistry Loaded;
	Loaded.LibraryID = TEXT("before");
	ASSERT_TRUE(FZ9LibraryFile::Load(Loaded, LibraryPath()));
	EXPECT_EQ(Loaded.ToJsonString(false), Library.ToJsonString(false));
}

TEST_F(FZ9LibraryFileTest, StringsBoolsAndRecordsUseTheArchiveEncodings)
{
	FZ9FileRegistry Library;
	Library.LibraryID = TEXT("Caf\u00e9");
	FZ9InstalledProduct Product;
	Product.ProductName = TEXT("A");
	Product.BrandName = TEXT("");
	Product.ImageURL = TEXT("I");
	Product.SizeInMB = 7;
	FZ9DownloadFile File;
	File.FileURL = TEXT("u");
	File.Downloaded = true;
	Product.Files.Add(File);
	Library.InstalledProducts.Add(Product);

	TArray<uint8> Stream;
	FZ9LibraryFile::WriteStream(Library, Stream);
	// "Café" holds a character above 127: length -5, then 2-byte units with a zero unit at the end.
	const TArray<uint8> Unicode = Concat({ Int32Bytes(-5), { 'C', 0, 'a', 0, 'f', 0, 0xe9, 0, 0, 0 } });
	const TArray<uint8> Expected = Concat({ AnsiString("HEAD_Z9LibraryFile"), Unicode, Int32Bytes(0), Int32Bytes(1),
		AnsiString("A"), Int32Bytes(0), AnsiString("I"), Int32Bytes(7), Int32Bytes(1),
		AnsiString("u"), { 1, 0, 0, 0 }, Int32Bytes(0), Int32Bytes(0), Int32Bytes(0) });
	EXPECT_EQ(Stream, Expected);

	FZ9FileRegistry Read;
	ASSERT_TRUE(FZ9LibraryFile::ReadStream(Stream, Read));
	EXPECT_EQ(Read.ToJsonString(false), Library.ToJsonString(false));
}

TEST_F(FZ9LibraryFileTest, ScrambleRepeatsTheKeyEvery64Bytes)
{
	TArray<uint8> Zeros;
	Zeros.SetNumZeroed(200);
	TArray<uint8> KeyStream = Zeros;
	FZ9LibraryFile::Scramble(KeyStream);
	for (int32 Index = 64; Index < 200; ++Index)
	{
		EXPECT_EQ(KeyStream[Index], KeyStream[Index - 64]) << Index;
	}
	// The key is not trivial: its 64 bytes are not all the same.
	int32 SameAsFirst = 0;
	for (int32 Index = 0; Index < 64; ++Index)
	{
		SameAsFirst += KeyStream[Index] == KeyStream[0] ? 1 : 0;
	}
	EXPECT_LT(SameAsFirst, 64);
	FZ9LibraryFile::Scramble(KeyStream);
	EXPECT_EQ(KeyStream, Zeros);
}

TEST_F(FZ9LibraryFileTest, RoundTripIsByteIdentical)
{
	const FZ9FileRegistry Library = MakeLibrary(5);
	ASSERT_TRUE(FZ9LibraryFile::Save(Library, LibraryPath()));
	const TArray<uint8> First = ReadFile(LibraryPath());

	FZ9FileRegistry Loaded;
	ASSERT_TRUE(FZ9LibraryFile::Load(Loaded, LibraryPath()));
	EXPECT_EQ(Loaded.ToJsonString(false), Library.ToJsonString(false));
	ASSERT_TRUE(FZ9LibraryFile::Save(Loaded, LibraryPath()));
	EXPECT_EQ(ReadFile(LibraryPath()), First);
}

TEST_F(FZ9LibraryFileTest, HeaderIsComparedWithoutRegardToCase)
{
	WriteScrambled(Concat({ AnsiString("head_z9libraryfile"), AnsiString("id1"), Int32Bytes(0), Int32Bytes(0) }));
	FZ9FileRegistry Loaded;
	FLogCapture Log;
	EXPECT_TRUE(FZ9LibraryFile::Load(Loaded, LibraryPath()));
	EXPECT_EQ(Loaded.LibraryID, TEXT("id1"));
	EXPECT_EQ(Log.Count(ELogVerbosity::Error), 0);
}

TEST_F(FZ9LibraryFileTest, MissingFileIsNotReportedAndChangesNothing)
{
	FZ9FileRegistry Library = MakeLibrary(1);
	FLogCapture Log;
	EXPECT_FALSE(FZ9LibraryFile::Load(Library, LibraryPath()));
	EXPECT_EQ(Library.ToJsonString(false), MakeLibrary(1).ToJsonString(false));
	EXPECT_EQ(Log.GetEntries().Num(), 0) << Log.ToString();
	EXPECT_FALSE(IFileManager::Get().FileExists(*LibraryPath()));
}

TEST_F(FZ9LibraryFileTest, CorruptedFilesEmptyTheLibraryAndAreRewritten)
{
	TArray<uint8> Valid;
	FZ9LibraryFile::WriteStream(MakeLibrary(2), Valid);
	TArray<uint8> OtherKey = Valid;
	for (int32 Index = 0; Index < OtherKey.Num(); ++Index)
	{
		OtherKey[Index] ^= static_cast<uint8>(0xa5 + Index % 64);
	}
	FZ9LibraryFile::Scramble(OtherKey);
	TArray<uint8> Truncated = Valid;
	Truncated.SetNum(Valid.Num() - 1);
	const TArray<uint8> Head = Concat({ AnsiString("HEAD_Z9LibraryFile"), AnsiString("id") });

	struct FCase
	{
		const TCHAR* Name;
		TArray<uint8> Stream;
	};
	const FCase Cases[] = {
		{ TEXT("empty file"), {} },
		{ TEXT("a few random bytes"), { 0x13, 0x37, 0xc0, 0xde, 0x42 } },
		{ TEXT("another key"), OtherKey },
		{ TEXT("another header"), Concat({ AnsiString("HEAD_Z9LibraryFilf"), AnsiString("id"), Int32Bytes(0), Int32Bytes(0) }) },
		{ TEXT("truncated"), Truncated },
		{ TEXT("two billion files"), Concat({ Head, Int32Bytes(2000000000), AnsiString("a") }) },
		{ TEXT("two billion products"), Concat({ Head, Int32Bytes(0), Int32Bytes(2000000000), AnsiString("a") }) },
		{ TEXT("two billion product files"), Concat({ Head, Int32Bytes(0), Int32Bytes(1), AnsiString("A"), AnsiString("B"), AnsiString("C"), Int32Bytes(1), Int32Bytes(2000000000) }) },
		{ TEXT("negative count"), Concat({ Head, Int32Bytes(-1), Int32Bytes(0) }) },
		{ TEXT("string longer than the file"), Concat({ Head, Int32Bytes(1), Int32Bytes(1000000), AnsiString("x") }) },
		{ TEXT("unicode string longer than the file"), Concat({ AnsiString("HEAD_Z9LibraryFile"), Int32Bytes(MIN_int32), Int32Bytes(0) }) },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(ToUtf8(Case.Name));
		if (FCString::Strcmp(Case.Name, TEXT("another key")) == 0)
		{
			ASSERT_TRUE(FFileHelper::SaveArrayToFile(Case.Stream, *LibraryPath()));
		}
		else
		{
			WriteScrambled(Case.Stream);
		}
		FZ9FileRegistry Library = MakeLibrary(3);
		FLogCapture Log;
		EXPECT_FALSE(FZ9LibraryFile::Load(Library, LibraryPath()));
		EXPECT_EQ(Log.Count(ELogVerbosity::Error, CorruptedMessage), 1) << Log.ToString();
		EXPECT_EQ(Library.ToJsonString(false), FZ9FileRegistry().ToJsonString(false));

		// The empty library was written in its place.
		FZ9FileRegistry Reread = MakeLibrary(1);
		EXPECT_TRUE(FZ9LibraryFile::Load(Reread, LibraryPath()));
		EXPECT_EQ(Reread.ToJsonString(false), FZ9FileRegistry().ToJsonString(false));
	}
}

TEST_F(FZ9LibraryFileTest, BoolOtherThanZeroReadsAsTrue)
{
	const TArray<uint8> Stream = Concat({ AnsiString("HEAD_Z9LibraryFile"), AnsiString("id"), Int32Bytes(0), Int32Bytes(1),
		AnsiString("A"), AnsiString("B"), AnsiString("C"), Int32Bytes(1), Int32Bytes(1), AnsiString("u"), Int32Bytes(7), Int32Bytes(0), Int32Bytes(0), Int32Bytes(0) });
	FZ9FileRegistry Read;
	ASSERT_TRUE(FZ9LibraryFile::ReadStream(Stream, Read));
	ASSERT_EQ(Read.InstalledProducts.Num(), 1);
	EXPECT_TRUE(Read.InstalledProducts[0].Files[0].Downloaded);
}

TEST_F(FZ9LibraryFileTest, SaveThatFailsPartWayKeepsThePreviousLibrary)
{
	const FZ9FileRegistry Previous = MakeLibrary(2);
	ASSERT_TRUE(FZ9LibraryFile::Save(Previous, LibraryPath()));
	const TArray<uint8> PreviousBytes = ReadFile(LibraryPath());

	// A file size limit makes writes beyond 64 bytes fail, as a full disk would.
	rlimit Old;
	ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &Old), 0);
	const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
	rlimit Limited = Old;
	Limited.rlim_cur = 64;
	ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Limited), 0);
	FLogCapture Log;
	const bool bSaved = FZ9LibraryFile::Save(MakeLibrary(40), LibraryPath());
	::setrlimit(RLIMIT_FSIZE, &Old);
	std::signal(SIGXFSZ, OldHandler);

	EXPECT_FALSE(bSaved);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, TEXT("Z9Library File could not be saved."))) << Log.ToString();
	EXPECT_EQ(ReadFile(LibraryPath()), PreviousBytes);
	EXPECT_FALSE(IFileManager::Get().FileExists(*(LibraryPath() + TEXT(".tmp"))));
	FZ9FileRegistry Loaded;
	ASSERT_TRUE(FZ9LibraryFile::Load(Loaded, LibraryPath()));
	EXPECT_EQ(Loaded.ToJsonString(false), Previous.ToJsonString(false));
}

TEST_F(FZ9LibraryFileTest, SaveIntoAMissingFolderDoesNothing)
{
	const FString Path = Project.GetDir() / TEXT("NoSuchFolder/Z9Library.bin");
	EXPECT_FALSE(FZ9LibraryFile::Save(MakeLibrary(1), Path));
	EXPECT_FALSE(IFileManager::Get().FileExists(*Path));
}
