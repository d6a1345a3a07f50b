// The library file: its exact stream, the scrambling, round trips, corruption, saves that fail part-way or stop
// between their steps, and two editors saving the shared file at once.
#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "Logging/LogCapture.h"
#include "Misc/DateTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Z9ChildProcess.h"
#include "Z9FaultyPlatformFile.h"
#include "Z9LibraryFile.h"
#include "Z9TestProject.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace
{
	// Load logs this error once for each library file it cannot read; the tests count it exactly,
	// and use the same text again as a literal further down.
	const TCHAR* const CorruptedMessage = TEXT("Z9Library File is corrupted.");

	// Four bytes, low byte first. The unsigned cast keeps the two's-complement bits of a negative
	// value, so -5 gives FB FF FF FF and 68 gives 44 00 00 00.
	TArray<uint8> Int32Bytes(int32 Value)
	{
		TArray<uint8> Bytes;
		for (int32 Shift = 0; Shift < 32; Shift += 8)
		{
			Bytes.Add(static_cast<uint8>((static_cast<uint32>(Value) >> Shift) & 0xff));
		}
		return Bytes;
	}

	// A narrow string as the stream holds it: a length that counts the terminating zero, then the
	// characters and that zero. "A" becomes 02 00 00 00 41 00.
	TArray<uint8> AnsiString(const char* Text)
	{
		const int32 Length = static_cast<int32>(strlen(Text)) + 1;
		TArray<uint8> Bytes = Int32Bytes(Length);
		Bytes.Append(reinterpret_cast<const uint8*>(Text), Length);
		return Bytes;
	}

	// Joins the parts in the order given, so an expected stream reads in the same order as the
	// format it spells out.
	TArray<uint8> Concat(std::initializer_list<TArray<uint8>> Parts)
	{
		TArray<uint8> Bytes;
		for (const TArray<uint8>& Part : Parts)
		{
			Bytes.Append(Part);
		}
		return Bytes;
	}

	// Builds Products saved files and as many installed products, each product with one download
	// file. Even indices are "product" and downloaded; odd ones are "finish_collection" and not
	// downloaded. The installed names hold é, so they take the wide string form.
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
			// Index 0 gives a size of zero, so the zero case of this field is covered whenever
			// Products is at least 1.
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

	// The result of LoadFileToArray is not checked, so a missing file comes back as an empty
	// array.
	TArray<uint8> ReadFile(const FString& Path)
	{
		TArray<uint8> Bytes;
		FFileHelper::LoadFileToArray(Bytes, *Path);
		return Bytes;
	}

	/** The text with each run of 32 hexadecimal digits (the unique part of a save's own file names) as "*". */
	FString MaskUnique(const FString& Text)
	{
		FString Result;
		for (int32 Index = 0; Index < Text.Len();)
		{
			int32 Run = 0;
			while (Index + Run < Text.Len() && FChar::IsHexDigit(Text[Index + Run]))
			{
				++Run;
			}
			// Only runs of exactly 32 are masked; a run of 33 or more hex digits is copied whole.
			// For example, "Z9Library.bin.<32 hex>.tmp" becomes "Z9Library.bin.*.tmp".
			if (Run == 32)
			{
				Result += TEXT("*");
				Index += Run;
			}
			else
			{
				// A character that is not a hex digit gives Run 0. Max(Run, 1) then copies that
				// one character, so Index always advances and the loop ends.
				Result += Text.Mid(Index, FMath::Max(Run, 1));
				Index += FMath::Max(Run, 1);
			}
		}
		return Result;
	}

	// Masks each line on its own, so lists of names compare without their random parts.
	TArray<FString> MaskUnique(const TArray<FString>& Lines)
	{
		TArray<FString> Result;
		for (const FString& Line : Lines)
		{
			Result.Add(MaskUnique(Line));
		}
		return Result;
	}

	// The save probe runs as a separate process. The tests pass it the library path, an ID, a mode
	// ("hold" or "loop") and a number.
	FString ProbePath()
	{
		return FString(TEXT(Z9_BINARIES_DIR)) / TEXT("Z9LibrarySaveProbe");
	}
}

class FZ9LibraryFileTest : public ::testing::Test
{
protected:
	// Every test keeps its library at Z9/Z9Library.bin inside the test project's folder.
	FString LibraryPath() const { return Project.GetDir() / TEXT("Z9/Z9Library.bin"); }

	/** The names of the files in the library's folder, with their unique parts masked, sorted. */
	TArray<FString> FilesBeside() const
	{
		TArray<FString> Names;
		// Lists files only, by name without folder. The list is sorted after masking, so
		// comparisons do not depend on the order of the listing or on the unique parts.
		IFileManager::Get().FindFiles(Names, *(Project.GetDir() / TEXT("Z9/*")), true, false);
		Names = MaskUnique(Names);
		Names.Sort();
		return Names;
	}

	// The sentinel survives only when Load leaves LibraryID alone, as it does for a missing file
	// with no backup. A corrupted file empties the registry instead. The result of Load is
	// ignored; only the ID is returned.
	FString LoadedID()
	{
		FZ9FileRegistry Loaded;
		Loaded.LibraryID = TEXT("(not loaded)");
		FZ9LibraryFile::Load(Loaded, LibraryPath());
		return Loaded.LibraryID;
	}

	static FZ9FileRegistry MakeNamedLibrary(const TCHAR* LibraryID, int32 Products = 2)
	{
		FZ9FileRegistry Library = MakeLibrary(Products);
		Library.LibraryID = LibraryID;
		return Library;
	}

	void SetUp() override
	{
		// The folder has to exist beforehand: a save into a missing folder fails and creates
		// nothing.
		IFileManager::Get().MakeDirectory(*(Project.GetDir() / TEXT("Z9")), true);
	}

	void WriteScrambled(TArray<uint8> Stream)
	{
		// Scramble is its own inverse, so this turns a plain stream into the bytes Save would
		// write for it. ASSERT_TRUE inside this helper ends only the helper; the calling test goes
		// on.
		FZ9LibraryFile::Scramble(Stream);
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Stream, *LibraryPath()));
	}

	/** The file of a library as a save writes it. */
	static TArray<uint8> LibraryBytes(const TCHAR* LibraryID)
	{
		TArray<uint8> Bytes;
		// The same two steps that produce a saved file's contents, with no moving of files, so a
		// backup written from these bytes is a whole library.
		FZ9LibraryFile::WriteStream(MakeNamedLibrary(LibraryID), Bytes);
		FZ9LibraryFile::Scramble(Bytes);
		return Bytes;
	}

	/** A backup beside the library ("Z9Library.bin.<Unique>.bak") holding Bytes, last written at Time. */
	FString WriteBackup(const TCHAR* Unique, const TArray<uint8>& Bytes, const FDateTime& Time)
	{
		// The tests pass 32 hexadecimal digits as Unique, the form a save uses for its own file
		// names.
		const FString Path = LibraryPath() + TEXT(".") + Unique + TEXT(".bak");
		EXPECT_TRUE(FFileHelper::SaveArrayToFile(Bytes, *Path));
		// Load tries the backups in order of this time stamp, newest first, so the tests set it
		// explicitly instead of relying on when the file was written.
		FPlatformFileManager::Get().GetPlatformFile().SetTimeStamp(*Path, Time);
		return Path;
	}

	/** The files beside the library whose names end with Suffix. */
	TArray<FString> FilesEndingWith(const TCHAR* Suffix) const
	{
		TArray<FString> Names;
		IFileManager::Get().FindFiles(Names, *(Project.GetDir() / TEXT("Z9/*")), true, false);
		// The suffix match is case-sensitive. Unlike FilesBeside, this returns full paths, so the
		// caller can read the files.
		Names.RemoveAll([Suffix](const FString& Name) { return !Name.EndsWith(Suffix, ESearchCase::CaseSensitive); });
		for (FString& Name : Names)
		{
			Name = Project.GetDir() / TEXT("Z9") / Name;
		}
		return Names;
	}

	FZ9TestProject Project;
};

TEST_F(FZ9LibraryFileTest, EmptyLibraryStreamIsExactly68Bytes)
{
	FZ9FileRegistry Library;
	Library.LibraryID = TEXT("0123456789abcdef0123456789abcdef");
	TArray<uint8> Stream;
	FZ9LibraryFile::WriteStream(Library, Stream);
	// 68 = (4 + 19) for the header and its zero, + (4 + 33) for the ID and its zero, + 4 for a
	// saved-file count of zero, + 4 for an installed-product count of zero.
	const TArray<uint8> Expected = Concat({ AnsiString("HEAD_Z9LibraryFile"), AnsiString("0123456789abcdef0123456789abcdef"), Int32Bytes(0), Int32Bytes(0) });
	EXPECT_EQ(Expected.Num(), 68);
	EXPECT_EQ(Stream, Expected);

	ASSERT_TRUE(FZ9LibraryFile::Save(Library, LibraryPath()));
	TArray<uint8> OnDisk = ReadFile(LibraryPath());
	// The disk holds the scrambled stream. Scrambling it once more gives back the plain stream,
	// which shows the file is exactly Scramble(WriteStream).
	EXPECT_NE(OnDisk, Stream);
	FZ9LibraryFile::Scramble(OnDisk);
	EXPECT_EQ(OnDisk, Stream);
	// A save that succeeds leaves neither a .tmp nor a .bak file beside the library.
	EXPECT_EQ(FilesBeside(), TArray<FString>{TEXT("Z9Library.bin")});

	FZ9FileRegistry Loaded;
	// The value "before" is a marker: matching JSON shows that Load replaced the ID.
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
	// After the header and the wide ID come the saved-file count 0 and the product count 1. The
	// product follows: name, the empty brand as a bare length 0 with no bytes, image, size 7, file
	// count 1, the file URL, and Downloaded as a four-byte 1. Three zero ints end the stream.
	const TArray<uint8> Expected = Concat({ AnsiString("HEAD_Z9LibraryFile"), Unicode, Int32Bytes(0), Int32Bytes(1),
		AnsiString("A"), Int32Bytes(0), AnsiString("I"), Int32Bytes(7), Int32Bytes(1),
		AnsiString("u"), { 1, 0, 0, 0 }, Int32Bytes(0), Int32Bytes(0), Int32Bytes(0) });
	EXPECT_EQ(Stream, Expected);

	FZ9FileRegistry Read;
	// ReadStream parses plain bytes directly, with no file and no scrambling involved.
	ASSERT_TRUE(FZ9LibraryFile::ReadStream(Stream, Read));
	EXPECT_EQ(Read.ToJsonString(false), Library.ToJsonString(false));
}

TEST_F(FZ9LibraryFileTest, ScrambleRepeatsTheKeyEvery64Bytes)
{
	TArray<uint8> Zeros;
	// Scrambling zeros leaves exactly the bytes Scramble contributes at each position. 200 bytes
	// cover three full 64-byte periods and part of a fourth.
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
	// A second pass restores the zeros, so the same call serves for writing and for reading.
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
	// Saving the loaded copy gives identical bytes. Loading loses nothing, and the file's contents
	// hold nothing that changes from one save to the next.
	ASSERT_TRUE(FZ9LibraryFile::Save(Loaded, LibraryPath()));
	EXPECT_EQ(ReadFile(LibraryPath()), First);
}

TEST_F(FZ9LibraryFileTest, HeaderIsComparedWithoutRegardToCase)
{
	// A lowercase header is still accepted, with no error logged.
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
	// With neither a file nor a backup, Load returns false, logs nothing, leaves Library as it was
	// and writes nothing. A corrupted file, by contrast, is replaced.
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
	// Combines each byte with 0xa5 + Index % 64 (165 to 228, no wrap) before the real Scramble.
	// These bytes are written without further scrambling, so what Load unscrambles is not the
	// stream.
	for (int32 Index = 0; Index < OtherKey.Num(); ++Index)
	{
		OtherKey[Index] ^= static_cast<uint8>(0xa5 + Index % 64);
	}
	FZ9LibraryFile::Scramble(OtherKey);
	TArray<uint8> Truncated = Valid;
	// Dropping the last byte cuts the final int short.
	Truncated.SetNum(Valid.Num() - 1);
	// The header and ID "id"; each case below that uses it continues straight into the counts.
	const TArray<uint8> Head = Concat({ AnsiString("HEAD_Z9LibraryFile"), AnsiString("id") });

	struct FCase
	{
		const TCHAR* Name;
		TArray<uint8> Stream;
	};
	// Each case must be reported as corrupt: counts of two billion with only a few bytes after
	// them, a negative count, a string length of one million, and MIN_int32 as a wide length,
	// whose negation does not fit an int32.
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
		// This case is already scrambled, so it is written exactly as it is.
		if (FCString::Strcmp(Case.Name, TEXT("another key")) == 0)
		{
			ASSERT_TRUE(FFileHelper::SaveArrayToFile(Case.Stream, *LibraryPath()));
		}
		else
		{
			WriteScrambled(Case.Stream);
		}
		// A registry with three products in memory shows that a corrupt file empties it rather
		// than leaving it as it was.
		FZ9FileRegistry Library = MakeLibrary(3);
		FLogCapture Log;
		EXPECT_FALSE(FZ9LibraryFile::Load(Library, LibraryPath()));
		// Exactly one error per case, however the stream is damaged.
		EXPECT_EQ(Log.Count(ELogVerbosity::Error, CorruptedMessage), 1) << Log.ToString();
		EXPECT_EQ(Library.ToJsonString(false), FZ9FileRegistry().ToJsonString(false));

		// The empty library was written in its place.
		FZ9FileRegistry Reread = MakeLibrary(1);
		// Reread starts with one product, so a true result with an empty registry proves that the
		// rewritten file is an empty library.
		EXPECT_TRUE(FZ9LibraryFile::Load(Reread, LibraryPath()));
		EXPECT_EQ(Reread.ToJsonString(false), FZ9FileRegistry().ToJsonString(false));
	}
}

TEST_F(FZ9LibraryFileTest, BoolOtherThanZeroReadsAsTrue)
{
	// The 7 sits where Downloaded is stored. Any value other than zero reads as true.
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
	// SIGXFSZ is ignored so that a write past the limit fails with an error instead of the
	// signal's default action ending the test process.
	const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
	rlimit Limited = Old;
	// Only the soft limit is lowered, and the hard limit stays as it was, so setting the old
	// limits back is allowed afterwards.
	Limited.rlim_cur = 64;
	ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Limited), 0);
	FLogCapture Log;
	// Forty products need far more than 64 bytes, so writing the temporary file fails. The
	// previous library was written before the limit was set.
	const bool bSaved = FZ9LibraryFile::Save(MakeLibrary(40), LibraryPath());
	::setrlimit(RLIMIT_FSIZE, &Old);
	std::signal(SIGXFSZ, OldHandler);

	EXPECT_FALSE(bSaved);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, TEXT("Z9Library File could not be saved."))) << Log.ToString();
	// Both the previous bytes and a folder holding only the library show that the failed save
	// removed its temporary file.
	EXPECT_EQ(ReadFile(LibraryPath()), PreviousBytes);
	EXPECT_EQ(FilesBeside(), TArray<FString>{TEXT("Z9Library.bin")});
	FZ9FileRegistry Loaded;
	ASSERT_TRUE(FZ9LibraryFile::Load(Loaded, LibraryPath()));
	EXPECT_EQ(Loaded.ToJsonString(false), Previous.ToJsonString(false));
}

TEST_F(FZ9LibraryFileTest, SaveIntoAMissingFolderDoesNothing)
{
	const FString Path = Project.GetDir() / TEXT("NoSuchFolder/Z9Library.bin");
	// The save fails, and no folder or file appears at the path.
	EXPECT_FALSE(FZ9LibraryFile::Save(MakeLibrary(1), Path));
	EXPECT_FALSE(IFileManager::Get().FileExists(*Path));
}

TEST_F(FZ9LibraryFileTest, SaveMovesTheLibraryAsideBeforeTheNewOneTakesItsPlace)
{
	// This first save happens outside the recorder, so each recorded save has a library to move
	// aside.
	ASSERT_TRUE(FZ9LibraryFile::Save(MakeNamedLibrary(TEXT("first")), LibraryPath()));
	TArray<FZ9FileOperationCall> Calls;
	{
		// Built with no rule, the recorder lets every call succeed and records the calls made
		// while it is in scope.
		FZ9FaultyPlatformFile Recorder;
		ASSERT_TRUE(FZ9LibraryFile::Save(MakeNamedLibrary(TEXT("second")), LibraryPath()));
		ASSERT_TRUE(FZ9LibraryFile::Save(MakeNamedLibrary(TEXT("third")), LibraryPath()));
		// The calls are copied out before Recorder is destroyed at the end of the block.
		Calls = Recorder.GetCalls();
	}
	TArray<FString> Described;
	for (const FZ9FileOperationCall& Call : Calls)
	{
		Described.Add(MaskUnique(Call.Describe()));
	}
	// One save writes its .tmp file, moves the library to its .bak name, moves the .tmp file into
	// the library's name, then deletes the .bak file.
	const TArray<FString> OneSave{TEXT("OpenWrite Z9Library.bin.*.tmp"), TEXT("Move Z9Library.bin.*.bak <- Z9Library.bin"),
		TEXT("Move Z9Library.bin <- Z9Library.bin.*.tmp"), TEXT("Delete Z9Library.bin.*.bak")};
	TArray<FString> TwoSaves = OneSave;
	TwoSaves.Append(OneSave);
	EXPECT_EQ(Described, TwoSaves);
	// Each save has names of its own, so that another editor's save never moves or deletes them.
	ASSERT_EQ(Calls.Num(), 8);
	// The two saves use different names for both their .tmp and their .bak files.
	EXPECT_NE(Calls[0].Path, Calls[4].Path);
	EXPECT_NE(Calls[1].Path, Calls[5].Path);
	// Within one save, the .tmp file moved in is the one it wrote, and the .bak file deleted is
	// the one it made.
	EXPECT_EQ(Calls[2].From, Calls[0].Path);
	EXPECT_EQ(Calls[3].Path, Calls[1].Path);
	EXPECT_EQ(LoadedID(), TEXT("third"));
	EXPECT_EQ(FilesBeside(), TArray<FString>{TEXT("Z9Library.bin")});
}

TEST_F(FZ9LibraryFileTest, FailingMoveKeepsTheLibrary)
{
	struct FCase
	{
		const char* Name;
		TFunction<bool(const FZ9FileOperationCall&)> Fails;
		TArray<FString> FilesAfter;
	};
	const auto IsMoveFrom = [](const FZ9FileOperationCall& Call, const TCHAR* Suffix)
	{
		// A From that ends in "Z9Library.bin" matches only a move of the library itself, because
		// .tmp and .bak names end differently.
		return Call.Kind == EZ9FileOperation::Move && Call.From.EndsWith(Suffix);
	};
	const FCase Cases[] = {
		{"the library cannot be moved aside", [&](const FZ9FileOperationCall& Call) { return IsMoveFrom(Call, TEXT("Z9Library.bin")); },
			{TEXT("Z9Library.bin")}},
		{"the new library cannot take its place", [&](const FZ9FileOperationCall& Call) { return IsMoveFrom(Call, TEXT(".tmp")); },
			{TEXT("Z9Library.bin")}},
		{"nor can the old one go back", [&](const FZ9FileOperationCall& Call) { return IsMoveFrom(Call, TEXT(".tmp")) || IsMoveFrom(Call, TEXT(".bak")); },
			{TEXT("Z9Library.bin.*.bak")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Each case starts from an empty folder holding only a fresh "previous" library.
		IFileManager::Get().DeleteDirectory(*(Project.GetDir() / TEXT("Z9")), false, true);
		IFileManager::Get().MakeDirectory(*(Project.GetDir() / TEXT("Z9")), true);
		ASSERT_TRUE(FZ9LibraryFile::Save(MakeNamedLibrary(TEXT("previous")), LibraryPath()));
		const TArray<uint8> PreviousBytes = ReadFile(LibraryPath());

		FLogCapture Log;
		bool bSaved = true;
		{
			// The rule returns whether a call may succeed, so the failing moves are those
			// Case.Fails picks. The int32 argument is not used here.
			FZ9FaultyPlatformFile Faulty([&Case](int32, const FZ9FileOperationCall& Call) { return !Case.Fails(Call); });
			bSaved = FZ9LibraryFile::Save(MakeNamedLibrary(TEXT("next")), LibraryPath());
		}
		EXPECT_FALSE(bSaved);
		// Exactly one error for each failed save.
		EXPECT_EQ(Log.Count(ELogVerbosity::Error, TEXT("Z9Library File could not be saved.")), 1) << ToUtf8(Log.ToString());
		// In the first two cases, only the library remains: the .tmp file is removed, and in the
		// second case the .bak file is moved back. In the third, both moves fail, and only the
		// backup holds the previous library.
		EXPECT_EQ(FilesBeside(), Case.FilesAfter);
		// In the third case no file has the library's name.
		if (IFileManager::Get().FileExists(*LibraryPath()))
		{
			EXPECT_EQ(ReadFile(LibraryPath()), PreviousBytes);
		}
		// The previous library is what the next start-up reads, from its own name or from the backup.
		EXPECT_EQ(LoadedID(), TEXT("previous"));
		EXPECT_EQ(Log.Count(ELogVerbosity::Error, TEXT("Z9Library File is corrupted.")), 0);

		// A save with no failing calls puts its library in place and removes the backup left by
		// the failed save.
		ASSERT_TRUE(FZ9LibraryFile::Save(MakeNamedLibrary(TEXT("after")), LibraryPath()));
		EXPECT_EQ(LoadedID(), TEXT("after"));
		EXPECT_EQ(FilesBeside(), TArray<FString>{TEXT("Z9Library.bin")});
	}
}

TEST_F(FZ9LibraryFileTest, SaverKilledBetweenItsStepsLeavesACompleteLibrary)
{
	struct FCase
	{
		// The index of the file operation before which the probe stops: 0 for writing .tmp through
		// 3 for deleting .bak.
		int32 HoldBefore;
		const TCHAR* HeldCall;
		/** The library the next start-up reads. */
		const TCHAR* Expected;
		// Whether a file has the library's name at the moment of the kill.
		bool bLibraryFileThere;
	};
	// Killed before the second move, there is no library file and Load reads the .bak file. Killed
	// before the delete, the new library is already in place and is read.
	const FCase Cases[] = {
		{0, TEXT("OpenWrite Z9Library.bin.*.tmp"), TEXT("previous"), true},
		{1, TEXT("Move Z9Library.bin.*.bak <- Z9Library.bin"), TEXT("previous"), true},
		{2, TEXT("Move Z9Library.bin <- Z9Library.bin.*.tmp"), TEXT("previous"), false},
		{3, TEXT("Delete Z9Library.bin.*.bak"), TEXT("killed"), true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.HoldBefore);
		IFileManager::Get().DeleteDirectory(*(Project.GetDir() / TEXT("Z9")), false, true);
		IFileManager::Get().MakeDirectory(*(Project.GetDir() / TEXT("Z9")), true);
		ASSERT_TRUE(FZ9LibraryFile::Save(MakeNamedLibrary(TEXT("previous")), LibraryPath()));

		FZ9ChildProcess Saver;
		// Arguments: the library path, the ID "killed", the "hold" mode and the operation index.
		ASSERT_TRUE(Saver.Start(ProbePath(), {LibraryPath(), TEXT("killed"), TEXT("hold"), FString::FromInt(Case.HoldBefore)}));
		// "HOLDING " means the probe reached the chosen call and stopped there, so the kill lands
		// exactly between two steps.
		ASSERT_TRUE(Saver.WaitForOutput(TEXT("HOLDING "), 30.0)) << ToUtf8(Saver.GetOutput());
		ASSERT_TRUE(Saver.Signal(SIGKILL));
		int ExitCode = 0;
		ASSERT_TRUE(Saver.WaitForExit(30.0, ExitCode));
		// A process ended by SIGKILL is expected to report 128 plus the signal number.
		EXPECT_EQ(ExitCode, 128 + SIGKILL);
		// The output is a single line naming the held call, with the unique part masked.
		EXPECT_EQ(MaskUnique(Saver.GetOutput()), FString::Printf(TEXT("HOLDING %s\n"), Case.HeldCall));
		EXPECT_EQ(IFileManager::Get().FileExists(*LibraryPath()), Case.bLibraryFileThere);

		FLogCapture Log;
		EXPECT_EQ(LoadedID(), Case.Expected);
		// Reading from a leftover backup is no corruption, so no error is logged.
		EXPECT_EQ(Log.Count(ELogVerbosity::Error), 0) << ToUtf8(Log.ToString());

		// The next save puts its library in place and removes the killed save's backup.
		ASSERT_TRUE(FZ9LibraryFile::Save(MakeNamedLibrary(TEXT("next")), LibraryPath()));
		EXPECT_EQ(LoadedID(), TEXT("next"));
		EXPECT_FALSE(FilesBeside().Contains(TEXT("Z9Library.bin.*.bak")));
	}
}

TEST_F(FZ9LibraryFileTest, TwoEditorsSavingAtOnceAlwaysLeaveACompleteLibrary)
{
	ASSERT_TRUE(FZ9LibraryFile::Save(MakeNamedLibrary(TEXT("start")), LibraryPath()));
	// 150 saves each give many chances for the saves to overlap with each other and with the loads
	// below.
	constexpr int32 SavesEach = 150;
	FZ9ChildProcess First;
	FZ9ChildProcess Second;
	// Each probe saves IDs that start with its letter, "A-0" up to "A-149" as the last check
	// shows.
	ASSERT_TRUE(First.Start(ProbePath(), {LibraryPath(), TEXT("A"), TEXT("loop"), FString::FromInt(SavesEach)}));
	ASSERT_TRUE(Second.Start(ProbePath(), {LibraryPath(), TEXT("B"), TEXT("loop"), FString::FromInt(SavesEach)}));
	ASSERT_TRUE(First.WaitForOutput(TEXT("READY"), 30.0)) << ToUtf8(First.GetOutput());
	ASSERT_TRUE(Second.WaitForOutput(TEXT("READY"), 30.0)) << ToUtf8(Second.GetOutput());
	// The .go file is written only after both probes print READY, so their save loops run at the
	// same time.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("go"), *(LibraryPath() + TEXT(".go"))));

	// A third editor starting meanwhile reads a whole library every time.
	FLogCapture Log;
	int32 Loads = 0;
	int32 Failures = 0;
	TSet<FString> Seen;
	int FirstCode = -1;
	int SecondCode = -1;
	bool bFirstDone = false;
	bool bSecondDone = false;
	// The deadline ends the loop if a probe hangs, and the assertion after the loop then fails.
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
	while (!(bFirstDone && bSecondDone) && std::chrono::steady_clock::now() < Deadline)
	{
		FZ9FileRegistry Loaded;
		++Loads;
		// Each Load stands for an editor starting in the middle of saves. Every one must succeed,
		// whatever step the saves are at.
		if (FZ9LibraryFile::Load(Loaded, LibraryPath()))
		{
			// The first two characters are enough to tell "start", "A-" and "B-" apart.
			Seen.Add(Loaded.LibraryID.Left(2));
		}
		else
		{
			++Failures;
		}
		// WaitForExit with 0.0 only polls. Once a probe is done, the || keeps it done and keeps
		// its exit code.
		bFirstDone = bFirstDone || First.WaitForExit(0.0, FirstCode);
		bSecondDone = bSecondDone || Second.WaitForExit(0.0, SecondCode);
	}
	ASSERT_TRUE(bFirstDone && bSecondDone);
	EXPECT_EQ(FirstCode, 0) << ToUtf8(First.GetOutput());
	EXPECT_EQ(SecondCode, 0) << ToUtf8(Second.GetOutput());
	// Each probe reports 150 saves and no failed save.
	EXPECT_TRUE(First.GetOutput().Contains(FString::Printf(TEXT("SAVED %d FAILED 0"), SavesEach)));
	EXPECT_TRUE(Second.GetOutput().Contains(FString::Printf(TEXT("SAVED %d FAILED 0"), SavesEach)));
	EXPECT_EQ(Failures, 0) << Loads << " loads";
	EXPECT_EQ(Log.Count(ELogVerbosity::Error), 0) << ToUtf8(Log.ToString());
	for (const FString& Prefix : Seen)
	{
		EXPECT_TRUE(Prefix == TEXT("st") || Prefix == TEXT("A-") || Prefix == TEXT("B-")) << ToUtf8(Prefix);
	}
	// The last writer's library stands, and nothing of either save is left beside it.
	const FString Last = LoadedID();
	// The last save of either probe has the index SavesEach - 1, that is 149.
	EXPECT_TRUE(Last == FString::Printf(TEXT("A-%d"), SavesEach - 1) || Last == FString::Printf(TEXT("B-%d"), SavesEach - 1)) << ToUtf8(Last);
	// The .go file belongs to no save; it is removed so that the listing shows only the library.
	IFileManager::Get().Delete(*(LibraryPath() + TEXT(".go")));
	EXPECT_EQ(FilesBeside(), TArray<FString>{TEXT("Z9Library.bin")});
}

TEST_F(FZ9LibraryFileTest, MissingLibraryIsReadFromTheNewestBackup)
{
	// 32-digit names, so both files are taken for backups.
	const FString Older = LibraryPath() + TEXT(".00000000000000000000000000000001.bak");
	const FString Newer = LibraryPath() + TEXT(".00000000000000000000000000000002.bak");
	// Libraries that saves moved aside and did not replace, each written elsewhere and moved to its backup name.
	const FString Elsewhere = Project.GetDir() / TEXT("Elsewhere/Z9Library.bin");
	// "newer" is made first and "older" second, so the order of writing would rank them wrongly;
	// the time stamps set just after decide instead.
	for (const TPair<const TCHAR*, FString>& Backup : {TPair<const TCHAR*, FString>(TEXT("newer"), Newer), TPair<const TCHAR*, FString>(TEXT("older"), Older)})
	{
		IFileManager::Get().MakeDirectory(*FPaths::GetPath(Elsewhere), true);
		ASSERT_TRUE(FZ9LibraryFile::Save(MakeNamedLibrary(Backup.Key), Elsewhere));
		// Each whole library is written in another folder, then moved into its backup name.
		ASSERT_TRUE(IFileManager::Get().Move(*Backup.Value, *Elsewhere));
	}
	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	PlatformFile.SetTimeStamp(*Older, FDateTime::UtcNow() - FTimespan::FromMinutes(5));
	PlatformFile.SetTimeStamp(*Newer, FDateTime::UtcNow() - FTimespan::FromMinutes(1));

	FLogCapture Log;
	FZ9FileRegistry Loaded;
	// There is no Z9Library.bin, yet Load succeeds, from the newest backup.
	ASSERT_TRUE(FZ9LibraryFile::Load(Loaded, LibraryPath()));
	EXPECT_EQ(Loaded.LibraryID, TEXT("newer"));
	// Which backup was used is logged at Log verbosity, not as an error.
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, FString::Printf(TEXT("Z9Library File is missing; read the library from %s."), *Newer))) << ToUtf8(Log.ToString());
	EXPECT_EQ(Log.Count(ELogVerbosity::Error), 0);
	// Reading changes nothing on disk.
	EXPECT_EQ(FilesBeside(), (TArray<FString>{TEXT("Z9Library.bin.*.bak"), TEXT("Z9Library.bin.*.bak")}));
}

TEST_F(FZ9LibraryFileTest, SaveRemovesWhatInterruptedSavesLeftBehind)
{
	const FString Dir = Project.GetDir() / TEXT("Z9");
	// Uppercase hex digits count as a unique part too.
	const FString StaleTemp = LibraryPath() + TEXT(".0123456789ABCDEF0123456789ABCDEF.tmp");
	const FString FreshTemp = LibraryPath() + TEXT(".FEDCBA9876543210FEDCBA9876543210.tmp");
	const FString Backup = LibraryPath() + TEXT(".00112233445566778899AABBCCDDEEFF.bak");
	// Kept though old: "notes" is not 32 hex digits, the second belongs to another file's name,
	// and the third has no unique part.
	const TCHAR* const Unrelated[] = {TEXT("Z9Library.bin.notes.bak"), TEXT("Other.bin.0123456789ABCDEF0123456789ABCDEF.tmp"), TEXT("Z9Library.bin.tmp")};
	for (const FString& Path : {StaleTemp, FreshTemp, Backup})
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *Path));
	}
	for (const TCHAR* Name : Unrelated)
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *(Dir / Name)));
		// Dated two hours back so that age alone cannot be why they are kept.
		FPlatformFileManager::Get().GetPlatformFile().SetTimeStamp(*(Dir / Name), FDateTime::UtcNow() - FTimespan::FromHours(2));
	}
	// An editor that stopped while saving an hour ago; another one that is writing its temporary file now.
	FPlatformFileManager::Get().GetPlatformFile().SetTimeStamp(*StaleTemp, FDateTime::UtcNow() - FTimespan::FromHours(1));

	// The library's name is empty here, so this save moves nothing aside, but it still cleans up
	// beside the library.
	ASSERT_TRUE(FZ9LibraryFile::Save(MakeNamedLibrary(TEXT("saved")), LibraryPath()));
	IFileManager& FileManager = IFileManager::Get();
	// A .tmp file an hour old is removed.
	EXPECT_FALSE(FileManager.FileExists(*StaleTemp));
	// The backup is removed though it was written moments ago: age does not decide for a .bak
	// file.
	EXPECT_FALSE(FileManager.FileExists(*Backup));
	// A .tmp file written just now is kept, since another editor may still be writing it.
	EXPECT_TRUE(FileManager.FileExists(*FreshTemp));
	for (const TCHAR* Name : Unrelated)
	{
		EXPECT_TRUE(FileManager.FileExists(*(Dir / Name))) << ToUtf8(Name);
	}
	EXPECT_EQ(LoadedID(), TEXT("saved"));
}

TEST_F(FZ9LibraryFileTest, DamagedLibraryIsReadFromAWholeBackupAndKeptAside)
{
	TArray<uint8> OtherKey;
	FZ9LibraryFile::WriteStream(MakeNamedLibrary(TEXT("other key")), OtherKey);
	for (int32 Index = 0; Index < OtherKey.Num(); ++Index)
	{
		// Combined with 0x5a + Index % 64 and never scrambled, so the bytes Load unscrambles are
		// not a library.
		OtherKey[Index] ^= static_cast<uint8>(0x5a + Index % 64);
	}
	TArray<uint8> Truncated = LibraryBytes(TEXT("truncated"));
	// Three bytes short of a whole scrambled library.
	Truncated.SetNum(Truncated.Num() - 3);
	struct FCase
	{
		const char* Name;
		TArray<uint8> Damaged;
	};
	const FCase Cases[] = {
		{"a few random bytes", {0x13, 0x37, 0xc0, 0xde, 0x42}},
		{"another key", OtherKey},
		{"truncated", Truncated},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		IFileManager::Get().DeleteDirectory(*(Project.GetDir() / TEXT("Z9")), false, true);
		IFileManager::Get().MakeDirectory(*(Project.GetDir() / TEXT("Z9")), true);
		// The damaged bytes are written raw, to the library's own name.
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Case.Damaged, *LibraryPath()));
		const FDateTime Now = FDateTime::UtcNow();
		// The older backup is dated three minutes back and the newer one a minute back; both are
		// whole libraries.
		const FString Older = WriteBackup(TEXT("0000000000000000000000000000000A"), LibraryBytes(TEXT("older")), Now - FTimespan::FromMinutes(3));
		const FString Newer = WriteBackup(TEXT("0000000000000000000000000000000B"), LibraryBytes(TEXT("newer")), Now - FTimespan::FromMinutes(1));

		FLogCapture Log;
		// The registry starts as "in memory", so matching "newer" shows that Load replaced its
		// contents.
		FZ9FileRegistry Loaded = MakeNamedLibrary(TEXT("in memory"));
		ASSERT_TRUE(FZ9LibraryFile::Load(Loaded, LibraryPath()));
		EXPECT_EQ(Loaded.ToJsonString(false), MakeNamedLibrary(TEXT("newer")).ToJsonString(false));
		EXPECT_EQ(Log.Count(ELogVerbosity::Error), 0) << ToUtf8(Log.ToString());
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, FString::Printf(TEXT("Z9Library File is damaged; read the library from %s."), *Newer)))
			<< ToUtf8(Log.ToString());

		// The damaged file is kept whole under a name of its own, and both backups stay.
		const TArray<FString> Kept = FilesEndingWith(TEXT(".damaged"));
		ASSERT_EQ(Kept.Num(), 1);
		// The damaged file keeps its bytes exactly.
		EXPECT_EQ(ReadFile(Kept[0]), Case.Damaged);
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, FString::Printf(TEXT("The damaged Z9Library File is kept as %s."), *Kept[0]))) << ToUtf8(Log.ToString());
		// The listing has no Z9Library.bin: the damaged file was moved to its .damaged name, not
		// copied, and no library was written in its place.
		EXPECT_EQ(FilesBeside(), (TArray<FString>{TEXT("Z9Library.bin.*.bak"), TEXT("Z9Library.bin.*.bak"), TEXT("Z9Library.bin.*.damaged")}));

		// Another editor starting now reads the same library; a save puts a whole file in place, and only then are
		// the backups removed. The damaged file is never removed.
		EXPECT_EQ(LoadedID(), TEXT("newer"));
		ASSERT_TRUE(FZ9LibraryFile::Save(Loaded, LibraryPath()));
		// The save puts a whole library in place and removes both backups, but leaves the .damaged
		// file.
		EXPECT_EQ(FilesBeside(), (TArray<FString>{TEXT("Z9Library.bin"), TEXT("Z9Library.bin.*.damaged")}));
		EXPECT_EQ(ReadFile(Kept[0]), Case.Damaged);
		EXPECT_EQ(LoadedID(), TEXT("newer"));
	}
}

TEST_F(FZ9LibraryFileTest, DamagedLibraryWithoutAWholeBackupIsResetAndKeptAside)
{
	const TArray<uint8> Damaged = {0x13, 0x37, 0xc0, 0xde, 0x42};
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Damaged, *LibraryPath()));
	// Three bytes that are no library, dated now, so it is the newest backup.
	const FString DamagedBackup = WriteBackup(TEXT("0000000000000000000000000000000C"), {1, 2, 3}, FDateTime::UtcNow());

	FLogCapture Log;
	FZ9FileRegistry Loaded = MakeNamedLibrary(TEXT("in memory"));
	// With no whole backup, Load fails and empties the registry, as for a corrupted file.
	EXPECT_FALSE(FZ9LibraryFile::Load(Loaded, LibraryPath()));
	EXPECT_EQ(Loaded.ToJsonString(false), FZ9FileRegistry().ToJsonString(false));
	EXPECT_EQ(Log.Count(ELogVerbosity::Error, TEXT("Z9Library File is corrupted.")), 1) << ToUtf8(Log.ToString());
	const TArray<FString> Kept = FilesEndingWith(TEXT(".damaged"));
	ASSERT_EQ(Kept.Num(), 1);
	EXPECT_EQ(ReadFile(Kept[0]), Damaged);
	// The empty library took the file's place; the backup that is no library went with that save.
	EXPECT_EQ(FilesBeside(), (TArray<FString>{TEXT("Z9Library.bin"), TEXT("Z9Library.bin.*.damaged")}));
	// The empty library written in its place reads back with an empty ID.
	EXPECT_EQ(LoadedID(), TEXT(""));
}

TEST_F(FZ9LibraryFileTest, BackupsOfTheSameSecondOrDamagedOnesNeverHideAWholeLibrary)
{
	// File times may be whole seconds: two backups of one second cannot be told apart by time, and either may be
	// the damaged one. The newest whole library is read.
	const FDateTime Second = FDateTime(2026, 3, 4, 5, 6, 7);
	const TArray<uint8> Damaged = {0x13, 0x37, 0xc0, 0xde, 0x42};
	struct FCase
	{
		const char* Name;
		bool bLibraryFileThere;
		FTimespan DamagedAge;
		const TCHAR* DamagedUnique;
		FTimespan WholeAge;
		const TCHAR* WholeUnique;
	};
	// Three cases have no library file and two a damaged one. The damaged backup is from the same
	// second as the whole one or a second newer, and is named either first or last.
	const FCase Cases[] = {
		{"same second, damaged named first", false, FTimespan::Zero(), TEXT("00000000000000000000000000000001"), FTimespan::Zero(), TEXT("00000000000000000000000000000002")},
		{"same second, damaged named last", false, FTimespan::Zero(), TEXT("00000000000000000000000000000002"), FTimespan::Zero(), TEXT("00000000000000000000000000000001")},
		{"damaged newer", false, FTimespan::Zero(), TEXT("00000000000000000000000000000001"), FTimespan::FromSeconds(1), TEXT("00000000000000000000000000000002")},
		{"damaged library, same second, damaged named first", true, FTimespan::Zero(), TEXT("00000000000000000000000000000001"), FTimespan::Zero(), TEXT("00000000000000000000000000000002")},
		{"damaged library, same second, damaged named last", true, FTimespan::Zero(), TEXT("00000000000000000000000000000002"), FTimespan::Zero(), TEXT("00000000000000000000000000000001")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		IFileManager::Get().DeleteDirectory(*(Project.GetDir() / TEXT("Z9")), false, true);
		IFileManager::Get().MakeDirectory(*(Project.GetDir() / TEXT("Z9")), true);
		if (Case.bLibraryFileThere)
		{
			ASSERT_TRUE(FFileHelper::SaveArrayToFile(Damaged, *LibraryPath()));
		}
		WriteBackup(Case.DamagedUnique, Damaged, Second - Case.DamagedAge);
		const FString Whole = WriteBackup(Case.WholeUnique, LibraryBytes(TEXT("whole")), Second - Case.WholeAge);
		// A whole backup one minute older must not win: the newest whole library is read, not the
		// first whole one found.
		WriteBackup(TEXT("00000000000000000000000000000003"), LibraryBytes(TEXT("oldest")), Second - FTimespan::FromMinutes(1));

		FLogCapture Log;
		FZ9FileRegistry Loaded;
		ASSERT_TRUE(FZ9LibraryFile::Load(Loaded, LibraryPath()));
		EXPECT_EQ(Loaded.LibraryID, TEXT("whole"));
		EXPECT_EQ(Log.Count(ELogVerbosity::Error), 0) << ToUtf8(Log.ToString());
		// The message depends on the case: "damaged" when a damaged library file is there,
		// "missing" when no file is.
		EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, FString::Printf(Case.bLibraryFileThere ? TEXT("Z9Library File is damaged; read the library from %s.")
			: TEXT("Z9Library File is missing; read the library from %s."), *Whole))) << ToUtf8(Log.ToString());
	}

	// Two whole backups of the newest second: the same one is read every time, in the order of their names.
	IFileManager::Get().DeleteDirectory(*(Project.GetDir() / TEXT("Z9")), false, true);
	IFileManager::Get().MakeDirectory(*(Project.GetDir() / TEXT("Z9")), true);
	// F is written before E and both share one time, so neither the order of writing nor the time
	// decides; E is read because its name comes first.
	WriteBackup(TEXT("0000000000000000000000000000000F"), LibraryBytes(TEXT("second of F")), Second);
	WriteBackup(TEXT("0000000000000000000000000000000E"), LibraryBytes(TEXT("second of E")), Second);
	WriteBackup(TEXT("00000000000000000000000000000001"), LibraryBytes(TEXT("older")), Second - FTimespan::FromSeconds(1));
	EXPECT_EQ(LoadedID(), TEXT("second of E"));
}

TEST_F(FZ9LibraryFileTest, FolderInTheLibrarysPlaceIsLeftAsItIs)
{
	// A folder holding a user's file stands where the library file should be.
	const FString Inside = LibraryPath() / TEXT("notes.txt");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("the user's"), *Inside));

	FLogCapture Log;
	FZ9FileRegistry Library = MakeNamedLibrary(TEXT("in memory"));
	// The save fails with one error.
	EXPECT_FALSE(FZ9LibraryFile::Save(Library, LibraryPath()));
	EXPECT_EQ(Log.Count(ELogVerbosity::Error, TEXT("Z9Library File could not be saved.")), 1) << ToUtf8(Log.ToString());
	// Load then fails without logging a second error and leaves the registry unchanged: no reset
	// takes place, unlike for a corrupted file.
	EXPECT_FALSE(FZ9LibraryFile::Load(Library, LibraryPath()));
	EXPECT_EQ(Log.Count(ELogVerbosity::Error), 1) << ToUtf8(Log.ToString());
	EXPECT_EQ(Library.LibraryID, TEXT("in memory"));

	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*LibraryPath()));
	TArray<FString> Contents;
	// Lists both files and folders, so anything a save put inside the folder would show.
	IFileManager::Get().FindFiles(Contents, *(LibraryPath() / TEXT("*")), true, true);
	EXPECT_EQ(Contents, TArray<FString>{TEXT("notes.txt")});
	FString Text;
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, *Inside));
	EXPECT_EQ(Text, TEXT("the user's"));
	// Nothing of the save is left beside it.
	TArray<FString> Beside;
	// Directories are listed too, so only the folder's own name may appear: no .tmp, .bak or
	// .damaged file is left.
	IFileManager::Get().FindFiles(Beside, *(Project.GetDir() / TEXT("Z9/*")), true, true);
	EXPECT_EQ(Beside, TArray<FString>{TEXT("Z9Library.bin")});
}
