// Files: FFileHelper round trips and encodings, IFileManager operations, platform file handles, archives.
#include "CoreTestTempDir.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "Logging/LogCapture.h"
#include "Misc/DateTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Serialization/Archive.h"
#include "Z9FaultyPlatformFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	class FileTest : public testing::Test
	{
	protected:
		void SetUp() override { ASSERT_TRUE(Temp.IsValid()); }

		FString PathOf(const TCHAR* Relative) const { return Temp / Relative; }

		static std::string ReadRaw(const FString& Path)
		{
			std::ifstream Stream(ToUtf8(Path), std::ios::binary);
			return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
		}
		static void WriteRaw(const FString& Path, const std::string& Bytes)
		{
			std::ofstream Stream(ToUtf8(Path), std::ios::binary);
			Stream.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
		}

		FCoreTestTempDir Temp;
		IFileManager& FileManager = IFileManager::Get();
		IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	};

	const FString GNonAscii(TEXT("Grüße, 世界 😀"));

	/** Listings come in the file system's order; tests that do not look at the order compare them sorted. */
	TArray<FString> Sorted(TArray<FString> Names)
	{
		Names.Sort();
		return Names;
	}
}

TEST_F(FileTest, ByteArrayRoundTrip)
{
	for (int32 Size : {0, 1, 4096, 65536, 65537, 300000})
	{
		TArray<uint8> Data;
		for (int32 Index = 0; Index < Size; ++Index)
		{
			Data.Add(static_cast<uint8>((Index * 31 + Size) & 0xFF));
		}
		const FString Path = PathOf(*FString::Printf(TEXT("bytes_%d.bin"), Size));
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(Data, *Path)) << Size;
		EXPECT_EQ(FileManager.FileSize(*Path), Size);
		TArray<uint8> Loaded;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Loaded, *Path)) << Size;
		EXPECT_EQ(Loaded, Data) << Size;
	}
}

TEST_F(FileTest, SavedTextEncodings)
{
	const struct
	{
		FString Text;
		FFileHelper::EEncodingOptions Encoding;
		std::string ExpectedBytes;
	} Cases[] = {
		{TEXT("Plain ASCII"), FFileHelper::EEncodingOptions::AutoDetect, "Plain ASCII"},
		{TEXT("é"), FFileHelper::EEncodingOptions::AutoDetect, std::string("\xFF\xFE\xE9\x00", 4)},
		{TEXT("é"), FFileHelper::EEncodingOptions::ForceUTF8, "\xEF\xBB\xBF\xC3\xA9"},
		{TEXT("é"), FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, "\xC3\xA9"},
		{TEXT("Aé"), FFileHelper::EEncodingOptions::ForceUnicode, std::string("\xFF\xFE" "A\x00\xE9\x00", 6)},
		{TEXT("A世"), FFileHelper::EEncodingOptions::ForceAnsi, "A?"},
		{TEXT("Hi"), FFileHelper::EEncodingOptions::ForceUnicode, std::string("\xFF\xFEH\x00i\x00", 6)},
	};
	int32 Index = 0;
	for (const auto& Case : Cases)
	{
		const FString Path = PathOf(*FString::Printf(TEXT("enc_%d.txt"), Index++));
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Case.Text, *Path, Case.Encoding));
		EXPECT_EQ(ReadRaw(Path), Case.ExpectedBytes) << Case.Text;
	}
}

TEST_F(FileTest, TextRoundTripInEveryUnicodeEncoding)
{
	for (FFileHelper::EEncodingOptions Encoding : {FFileHelper::EEncodingOptions::AutoDetect, FFileHelper::EEncodingOptions::ForceUnicode,
			 FFileHelper::EEncodingOptions::ForceUTF8, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM})
	{
		const FString Path = PathOf(TEXT("round.txt"));
		ASSERT_TRUE(FFileHelper::SaveStringToFile(GNonAscii, *Path, Encoding));
		FString Loaded;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
		EXPECT_TRUE(Loaded.Equals(GNonAscii, ESearchCase::CaseSensitive)) << static_cast<int>(Encoding) << ": " << Loaded;
	}
}

TEST_F(FileTest, LoadDetectsByteOrderMarks)
{
	// "Aé€😀" written by hand in each form.
	const FString Expected(TEXT("Aé€😀"));
	const std::string Utf8 = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
	const std::string Utf16Le("\xFF\xFE" "A\x00\xE9\x00\xAC\x20\x3D\xD8\x00\xDE", 12);
	const std::string Utf16Be("\xFE\xFF\x00" "A\x00\xE9\x20\xAC\xD8\x3D\xDE\x00", 12);
	const struct
	{
		const char* Name;
		std::string Bytes;
	} Cases[] = {
		{"utf16le", Utf16Le},
		{"utf16be", Utf16Be},
		{"utf8bom", "\xEF\xBB\xBF" + Utf8},
		{"utf8", Utf8},
	};
	for (const auto& Case : Cases)
	{
		const FString Path = PathOf(UTF8_TO_TCHAR(Case.Name));
		WriteRaw(Path, Case.Bytes);
		FString Loaded;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path)) << Case.Name;
		EXPECT_TRUE(Loaded.Equals(Expected, ESearchCase::CaseSensitive)) << Case.Name << ": " << Loaded;
	}
}

TEST_F(FileTest, MissingFiles)
{
	const FString Missing = PathOf(TEXT("missing/none.txt"));
	FLogCapture Capture;
	TArray<uint8> Bytes = {1, 2, 3};
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, *Missing));
	EXPECT_TRUE(Capture.Contains(ELogVerbosity::Warning, FString::Printf(TEXT("Failed to read file '%s' error."), *Missing)));
	Capture.Clear();
	FString Text;
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Missing, FFileHelper::EHashOptions::None, FILEREAD_Silent));
	EXPECT_EQ(Capture.Count(ELogVerbosity::Warning), 0);
	TArray<FString> Lines;
	EXPECT_FALSE(FFileHelper::LoadFileToStringArray(Lines, *Missing));

	EXPECT_EQ(FileManager.FileSize(*Missing), -1);
	EXPECT_EQ(PlatformFile.FileSize(*Temp.Path()), -1);
	EXPECT_FALSE(FileManager.FileExists(*Missing));
	EXPECT_EQ(FileManager.GetTimeStamp(*Missing), FDateTime::MinValue());
	EXPECT_EQ(FileManager.GetFileAgeSeconds(*Missing), -1.0);
	EXPECT_EQ(std::unique_ptr<FArchive>(FileManager.CreateFileReader(*Missing)), nullptr);
	EXPECT_EQ(std::unique_ptr<IFileHandle>(PlatformFile.OpenRead(*Missing)), nullptr);
	EXPECT_FALSE(PlatformFile.GetStatData(*Missing).bIsValid);
}

TEST_F(FileTest, NonAsciiFileNames)
{
	const FString Folder = PathOf(TEXT("Möbel 家具"));
	const FString File = Folder / TEXT("Stühle ☕.txt");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(GNonAscii, *File));

	// The operating system sees the exact UTF-8 name.
	struct stat Info;
	EXPECT_EQ(::stat((Temp.NativePath() + "/M\xC3\xB6" "bel \xE5\xAE\xB6\xE5\x85\xB7/St\xC3\xBChle \xE2\x98\x95.txt").c_str(), &Info), 0);

	TArray<FString> Found;
	FileManager.FindFiles(Found, *Folder, TEXT("txt"));
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_TRUE(Found[0].Equals(TEXT("Stühle ☕.txt"), ESearchCase::CaseSensitive)) << Found[0];
	FString Loaded;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *(Folder / Found[0])));
	EXPECT_TRUE(Loaded.Equals(GNonAscii, ESearchCase::CaseSensitive));
	EXPECT_TRUE(FileManager.Move(*(Folder / TEXT("Tische ☕.txt")), *File));
	EXPECT_TRUE(FileManager.FileExists(*(Folder / TEXT("Tische ☕.txt"))));
}

TEST_F(FileTest, WritingCreatesFoldersAndAppends)
{
	const FString Deep = PathOf(TEXT("a/b/c/log.txt"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("one\n"), *Deep));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("two\n"), *Deep, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(), FILEWRITE_Append));
	EXPECT_EQ(ReadRaw(Deep), "one\ntwo\n");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("three\n"), *Deep));
	EXPECT_EQ(ReadRaw(Deep), "three\n");
	EXPECT_EQ(std::unique_ptr<FArchive>(FileManager.CreateFileWriter(*Deep, FILEWRITE_NoReplaceExisting)), nullptr);
}

TEST_F(FileTest, StringArrays)
{
	const FString Path = PathOf(TEXT("lines.txt"));
	WriteRaw(Path, "alpha\r\nbeta\n\ngamma\rdelta\n");
	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path));
	const TArray<FString> Expected = {TEXT("alpha"), TEXT("beta"), TEXT(""), TEXT("gamma"), TEXT("delta")};
	EXPECT_EQ(Lines, Expected);

	TArray<FString> NonEmpty;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArrayWithPredicate(NonEmpty, *Path, [](const FString& Line) { return !Line.IsEmpty(); }));
	EXPECT_EQ(NonEmpty.Num(), 4);

	const FString Saved = PathOf(TEXT("saved_lines.txt"));
	ASSERT_TRUE(FFileHelper::SaveStringArrayToFile({TEXT("x"), TEXT("y")}, *Saved));
	EXPECT_EQ(ReadRaw(Saved), "x\ny\n");
}

TEST_F(FileTest, DeleteRules)
{
	const FString File = PathOf(TEXT("victim.txt"));
	const FString Missing = PathOf(TEXT("nobody.txt"));
	FLogCapture Capture;
	EXPECT_TRUE(FileManager.Delete(*Missing));
	EXPECT_FALSE(FileManager.Delete(*Missing, true, false, true));

	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *File));
	ASSERT_TRUE(PlatformFile.SetReadOnly(*File, true));
	EXPECT_TRUE(FileManager.IsReadOnly(*File));
	EXPECT_FALSE(FileManager.Delete(*File));
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Warning, TEXT("read-only")));
	EXPECT_TRUE(FileManager.FileExists(*File));
	EXPECT_TRUE(FileManager.Delete(*File, true, true));
	EXPECT_FALSE(FileManager.FileExists(*File));
}

TEST_F(FileTest, CopyAndMove)
{
	const FString Source = PathOf(TEXT("src.txt"));
	const FString Copy = PathOf(TEXT("copies/dst.txt"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("payload"), *Source));
	EXPECT_EQ(FileManager.Copy(*Copy, *Source), static_cast<uint32>(COPY_OK));
	EXPECT_EQ(ReadRaw(Copy), "payload");

	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("changed"), *Source));
	EXPECT_EQ(FileManager.Copy(*Copy, *Source, false), static_cast<uint32>(COPY_Fail));
	EXPECT_EQ(ReadRaw(Copy), "payload");
	EXPECT_EQ(FileManager.Copy(*Copy, *PathOf(TEXT("absent"))), static_cast<uint32>(COPY_Fail));

	struct FCancelHalfway : FCopyProgress
	{
		bool Poll(float Fraction) override { return false; }
	} Cancel;
	EXPECT_EQ(FileManager.Copy(*PathOf(TEXT("cancelled.txt")), *Source, true, false, false, &Cancel), static_cast<uint32>(COPY_Canceled));
	EXPECT_FALSE(FileManager.FileExists(*PathOf(TEXT("cancelled.txt"))));

	const FString Moved = PathOf(TEXT("moved/here.txt"));
	EXPECT_FALSE(FileManager.Move(*Copy, *Source, false));
	EXPECT_TRUE(FileManager.Move(*Moved, *Source));
	EXPECT_FALSE(FileManager.FileExists(*Source));
	EXPECT_EQ(ReadRaw(Moved), "changed");
}

TEST_F(FileTest, LowLevelMoveNeverReplacesAnExistingFile)
{
	const FString Source = PathOf(TEXT("new.txt"));
	const FString Target = PathOf(TEXT("old.txt"));
	WriteRaw(Source, "new");
	WriteRaw(Target, "old");
	EXPECT_FALSE(PlatformFile.MoveFile(*Target, *Source));
	EXPECT_EQ(ReadRaw(Source), "new");
	EXPECT_EQ(ReadRaw(Target), "old");

	const FString Free = PathOf(TEXT("free.txt"));
	EXPECT_TRUE(PlatformFile.MoveFile(*Free, *Source));
	EXPECT_EQ(ReadRaw(Free), "new");
	EXPECT_FALSE(PlatformFile.FileExists(*Source));
	EXPECT_FALSE(PlatformFile.MoveFile(*PathOf(TEXT("other.txt")), *Source));
}

TEST_F(FileTest, MoveWithReplaceDeletesTheDestinationFirst)
{
	struct FCase
	{
		const char* Name;
		bool bTargetExists;
		bool bSourceExists;
		bool bReplace;
		bool bDoNotRetryOrError;
		/** Every low-level move fails, as on a file system that refuses it. */
		bool bMoveFails;
		bool bExpected;
		/** What the destination holds afterwards; empty when it is gone. */
		std::string TargetAfter;
		TArray<FString> Calls;
	};
	const FCase Cases[] = {
		{"replace", true, true, true, true, false, true, "new", {TEXT("Delete target.txt"), TEXT("Move target.txt <- source.txt")}},
		{"new name", false, true, true, true, false, true, "new", {TEXT("Move target.txt <- source.txt")}},
		{"no replace onto a file", true, true, false, true, false, false, "old", {TEXT("Move target.txt <- source.txt")}},
		{"missing source loses the destination", true, false, true, true, false, false, "", {TEXT("Delete target.txt"), TEXT("Move target.txt <- source.txt")}},
		{"failed move loses the destination", true, true, true, true, true, false, "", {TEXT("Delete target.txt"), TEXT("Move target.txt <- source.txt")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Source = PathOf(TEXT("source.txt"));
		const FString Target = PathOf(TEXT("target.txt"));
		PlatformFile.DeleteFile(*Source);
		PlatformFile.DeleteFile(*Target);
		if (Case.bSourceExists)
		{
			WriteRaw(Source, "new");
		}
		if (Case.bTargetExists)
		{
			WriteRaw(Target, "old");
		}
		bool bMoved = false;
		TArray<FString> Calls;
		{
			FZ9FaultyPlatformFile Faulty([&Case](int32, const FZ9FileOperationCall& Call) { return !(Case.bMoveFails && Call.Kind == EZ9FileOperation::Move); });
			bMoved = FileManager.Move(*Target, *Source, Case.bReplace, false, false, Case.bDoNotRetryOrError);
			Calls = Faulty.DescribeCalls();
		}
		EXPECT_EQ(bMoved, Case.bExpected);
		EXPECT_EQ(Calls, Case.Calls);
		EXPECT_EQ(PlatformFile.FileExists(*Target), !Case.TargetAfter.empty());
		if (!Case.TargetAfter.empty())
		{
			EXPECT_EQ(ReadRaw(Target), Case.TargetAfter);
		}
		EXPECT_EQ(PlatformFile.FileExists(*Source), Case.bSourceExists && !bMoved);
	}
}

TEST_F(FileTest, FailedMoveIsRetriedThenReported)
{
	const FString Source = PathOf(TEXT("source.txt"));
	const FString Target = PathOf(TEXT("target.txt"));
	WriteRaw(Source, "new");
	WriteRaw(Target, "old");
	FLogCapture Capture;
	FZ9FaultyPlatformFile Faulty([](int32, const FZ9FileOperationCall& Call) { return Call.Kind != EZ9FileOperation::Move; });
	EXPECT_FALSE(FileManager.Move(*Target, *Source));
	// The delete, the move, and ten more tries of the move.
	TArray<FString> Expected;
	Expected.Init(TEXT("Move target.txt <- source.txt"), 11);
	Expected.Insert(TEXT("Delete target.txt"), 0);
	EXPECT_EQ(Faulty.DescribeCalls(), Expected);
	EXPECT_EQ(Capture.Count(ELogVerbosity::Error, FString::Printf(TEXT("Error moving file '%s' to '%s'."), *Source, *Target)), 1) << ToUtf8(Capture.ToString());
	EXPECT_FALSE(PlatformFile.FileExists(*Target));
	EXPECT_EQ(ReadRaw(Source), "new");
}

TEST_F(FileTest, DirectoriesAndFinding)
{
	for (const TCHAR* Relative : {TEXT("Content/Maps/Level.umap"), TEXT("Content/Maps/Level2.UMAP"), TEXT("Content/Chair.uasset"), TEXT("Content/Notes.txt"),
			 TEXT("Content/Sub/Deep/Table.uasset")})
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *PathOf(Relative)));
	}
	ASSERT_TRUE(FileManager.MakeDirectory(*PathOf(TEXT("Content/Empty")), false));
	EXPECT_FALSE(FileManager.MakeDirectory(*PathOf(TEXT("New/Nested/Folder")), false));
	EXPECT_TRUE(FileManager.MakeDirectory(*PathOf(TEXT("New/Nested/Folder")), true));
	EXPECT_TRUE(FileManager.DirectoryExists(*PathOf(TEXT("New/Nested/Folder"))));

	const FString Content = PathOf(TEXT("Content"));
	TArray<FString> Names;
	FileManager.FindFiles(Names, *(Content / TEXT("*.uasset")), true, false);
	EXPECT_EQ(Names, TArray<FString>{TEXT("Chair.uasset")});
	Names.Empty();
	FileManager.FindFiles(Names, *(Content / TEXT("*")), false, true);
	const TArray<FString> Folders = {TEXT("Empty"), TEXT("Maps"), TEXT("Sub")};
	EXPECT_EQ(Sorted(Names), Folders);
	Names.Empty();
	FileManager.FindFiles(Names, *(Content / TEXT("Maps")), TEXT(".umap"));
	const TArray<FString> Maps = {TEXT("Level.umap"), TEXT("Level2.UMAP")};
	EXPECT_EQ(Sorted(Names), Maps);
	Names.Empty();
	FileManager.FindFiles(Names, *(Content / TEXT("Maps/Level?.umap")), true, false);
	EXPECT_EQ(Names, TArray<FString>{TEXT("Level2.UMAP")});

	TArray<FString> Recursive;
	FileManager.FindFilesRecursive(Recursive, *Content, TEXT("*.uasset"), true, false);
	const TArray<FString> Assets = {Content / TEXT("Chair.uasset"), Content / TEXT("Sub/Deep/Table.uasset")};
	EXPECT_EQ(Sorted(Recursive), Assets);

	TArray<FString> PlatformFound;
	PlatformFile.FindFilesRecursively(PlatformFound, *Content, TEXT("uasset"));
	EXPECT_EQ(Sorted(PlatformFound), Assets);

	TArray<FString> Visited;
	TArray<FString> VisitedFolders;
	EXPECT_TRUE(PlatformFile.IterateDirectory(*Content, [&](const TCHAR* Path, bool bIsDirectory)
		{
			(bIsDirectory ? VisitedFolders : Visited).Add(Path);
			return true;
		}));
	const TArray<FString> TopFiles = {Content / TEXT("Chair.uasset"), Content / TEXT("Notes.txt")};
	EXPECT_EQ(Sorted(Visited), TopFiles);
	EXPECT_EQ(VisitedFolders.Num(), 3);

	int32 Seen = 0;
	EXPECT_FALSE(FileManager.IterateDirectoryRecursively(*Content, [&Seen](const TCHAR*, bool) { return ++Seen < 2; }));
	EXPECT_EQ(Seen, 2);
	EXPECT_FALSE(PlatformFile.IterateDirectory(*PathOf(TEXT("nope")), [](const TCHAR*, bool) { return true; }));

	EXPECT_FALSE(FileManager.DeleteDirectory(*Content));
	EXPECT_TRUE(FileManager.DeleteDirectory(*Content, true, true));
	EXPECT_FALSE(FileManager.DirectoryExists(*Content));
	EXPECT_TRUE(FileManager.DeleteDirectory(*Content));
	EXPECT_FALSE(FileManager.DeleteDirectory(*Content, true));
}

TEST_F(FileTest, TimeStampsAndStatData)
{
	const FString File = PathOf(TEXT("stamped.bin"));
	ASSERT_TRUE(FFileHelper::SaveArrayToFile({1, 2, 3, 4, 5}, *File));
	const FDateTime Stamp(2020, 5, 17, 10, 30, 15);
	EXPECT_TRUE(FileManager.SetTimeStamp(*File, Stamp));
	EXPECT_EQ(FileManager.GetTimeStamp(*File), Stamp);
	EXPECT_FALSE(FileManager.SetTimeStamp(*PathOf(TEXT("absent")), Stamp));

	const FFileStatData Stat = FileManager.GetStatData(*File);
	EXPECT_TRUE(Stat.bIsValid);
	EXPECT_FALSE(Stat.bIsDirectory);
	EXPECT_EQ(Stat.FileSize, 5);
	EXPECT_EQ(Stat.ModificationTime, Stamp);
	const FFileStatData DirStat = PlatformFile.GetStatData(*Temp.Path());
	EXPECT_TRUE(DirStat.bIsValid);
	EXPECT_TRUE(DirStat.bIsDirectory);
	EXPECT_GT(FileManager.GetFileAgeSeconds(*File), 0.0);
}

TEST_F(FileTest, FileHandles)
{
	const FString Path = PathOf(TEXT("handle.bin"));
	{
		std::unique_ptr<IFileHandle> Write(PlatformFile.OpenWrite(*Path));
		ASSERT_NE(Write, nullptr);
		const uint8 Data[] = {'a', 'b', 'c', 'd', 'e', 'f'};
		EXPECT_TRUE(Write->Write(Data, 6));
		EXPECT_EQ(Write->Tell(), 6);
		EXPECT_TRUE(Write->Seek(2));
		EXPECT_TRUE(Write->Write(reinterpret_cast<const uint8*>("XY"), 2));
		EXPECT_EQ(Write->Size(), 6);
	}
	{
		std::unique_ptr<IFileHandle> Append(PlatformFile.OpenWrite(*Path, true));
		ASSERT_NE(Append, nullptr);
		EXPECT_EQ(Append->Tell(), 6);
		EXPECT_TRUE(Append->Write(reinterpret_cast<const uint8*>("!"), 1));
	}
	std::unique_ptr<IFileHandle> Read(PlatformFile.OpenRead(*Path));
	ASSERT_NE(Read, nullptr);
	EXPECT_EQ(Read->Size(), 7);
	uint8 Buffer[8] = {};
	EXPECT_TRUE(Read->Read(Buffer, 4));
	EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer), 4), "abXY");
	EXPECT_TRUE(Read->SeekFromEnd(-2));
	EXPECT_TRUE(Read->Read(Buffer, 2));
	EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer), 2), "f!");
	EXPECT_FALSE(Read->Read(Buffer, 1));
	EXPECT_TRUE(Read->ReadAt(Buffer, 3, 1));
	EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer), 3), "bXY");
}

TEST_F(FileTest, ArchiveRoundTrip)
{
	const FString Path = PathOf(TEXT("archive.bin"));
	{
		std::unique_ptr<FArchive> Writer(FileManager.CreateFileWriter(*Path));
		ASSERT_NE(Writer, nullptr);
		EXPECT_TRUE(Writer->IsSaving());
		int32 Int = -123456;
		uint64 Big = 0x0123456789ABCDEFull;
		double Real = 2.5;
		bool bFlag = true;
		FString Ascii(TEXT("plain"));
		FString Wide(TEXT("wïde 世界"));
		FString Empty;
		TArray<int32> Numbers = {1, 2, 3};
		*Writer << Int << Big << Real << bFlag << Ascii << Wide << Empty << Numbers;
		EXPECT_TRUE(Writer->Close());
	}
	// int32, uint64, double, bool, "plain" (4 + 6 bytes), the UTF-16 text (4 + 16 bytes), "" (4), array (4 + 12).
	EXPECT_EQ(FileManager.FileSize(*Path), 4 + 8 + 8 + 4 + 10 + 20 + 4 + 16);

	std::unique_ptr<FArchive> Reader(FileManager.CreateFileReader(*Path));
	ASSERT_NE(Reader, nullptr);
	EXPECT_TRUE(Reader->IsLoading());
	int32 Int = 0;
	uint64 Big = 0;
	double Real = 0;
	bool bFlag = false;
	FString Ascii, Wide, Empty(TEXT("not empty"));
	TArray<int32> Numbers;
	*Reader << Int << Big << Real << bFlag << Ascii << Wide << Empty << Numbers;
	EXPECT_FALSE(Reader->IsError());
	EXPECT_TRUE(Reader->AtEnd());
	EXPECT_EQ(Int, -123456);
	EXPECT_EQ(Big, 0x0123456789ABCDEFull);
	EXPECT_EQ(Real, 2.5);
	EXPECT_TRUE(bFlag);
	EXPECT_EQ(Ascii, FString(TEXT("plain")));
	EXPECT_TRUE(Wide.Equals(TEXT("wïde 世界"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Empty.IsEmpty());
	EXPECT_EQ(Numbers, (TArray<int32>{1, 2, 3}));

	int32 PastEnd = 77;
	*Reader << PastEnd;
	EXPECT_TRUE(Reader->IsError());
	EXPECT_EQ(PastEnd, 0);
	EXPECT_FALSE(Reader->Close());
}

TEST_F(FileTest, CorruptArchiveCountsAreRejected)
{
	const FString Path = PathOf(TEXT("corrupt.bin"));
	WriteRaw(Path, std::string("\xFF\xFF\xFF\x7F" "abc", 7));
	std::unique_ptr<FArchive> Reader(FileManager.CreateFileReader(*Path));
	ASSERT_NE(Reader, nullptr);
	FString Text(TEXT("old"));
	*Reader << Text;
	EXPECT_TRUE(Reader->IsError());
	EXPECT_TRUE(Text.IsEmpty());
}

TEST_F(FileTest, FileTimesAreWholeSeconds)
{
	// As UnixPlatformFile.cpp: times come from st_mtime/st_atime/st_ctime (seconds), and SetTimeStamp sets whole
	// seconds through utime, cutting the fraction off.
	const FString File = PathOf(TEXT("times.bin"));
	ASSERT_TRUE(FFileHelper::SaveArrayToFile({1, 2, 3}, *File));
	struct stat Info;
	ASSERT_EQ(::stat(ToUtf8(File).c_str(), &Info), 0);
	const FDateTime Written = FDateTime(1970, 1, 1) + FTimespan::FromSeconds(static_cast<double>(Info.st_mtime));
	EXPECT_EQ(PlatformFile.GetTimeStamp(*File), Written);
	EXPECT_EQ(FileManager.GetTimeStamp(*File), Written);
	const FFileStatData Stat = PlatformFile.GetStatData(*File);
	for (const FDateTime& Time : {Stat.ModificationTime, Stat.AccessTime, Stat.CreationTime, PlatformFile.GetAccessTimeStamp(*File)})
	{
		EXPECT_EQ(Time.GetTicks() % ETimespan::TicksPerSecond, 0) << ToUtf8(Time.ToString());
	}
	bool bVisited = false;
	PlatformFile.IterateDirectoryStat(*Temp.Path(), [&](const TCHAR*, const FFileStatData& Data)
	{
		bVisited = true;
		EXPECT_EQ(Data.ModificationTime, Written);
		return true;
	});
	EXPECT_TRUE(bVisited);

	struct FCase
	{
		FDateTime Set;
		FDateTime Read;
	};
	const FCase Cases[] = {
		{FDateTime(2020, 5, 17, 10, 30, 15, 250), FDateTime(2020, 5, 17, 10, 30, 15)},
		{FDateTime(2020, 5, 17, 10, 30, 15, 999), FDateTime(2020, 5, 17, 10, 30, 15)},
		{FDateTime(2031, 1, 2, 3, 4, 5), FDateTime(2031, 1, 2, 3, 4, 5)},
	};
	for (const FCase& Case : Cases)
	{
		PlatformFile.SetTimeStamp(*File, Case.Set);
		EXPECT_EQ(PlatformFile.GetTimeStamp(*File), Case.Read) << ToUtf8(Case.Set.ToString());
		ASSERT_EQ(::stat(ToUtf8(File).c_str(), &Info), 0);
		EXPECT_EQ(Info.st_mtim.tv_nsec, 0);
	}
}

TEST_F(FileTest, ListingsComeInTheFileSystemsOrder)
{
	// As UnixPlatformFile.cpp: entries are visited as readdir gives them, not sorted (and FindFiles keeps that order).
	const FString Dir = PathOf(TEXT("listing"));
	for (const int32 Index : {7, 2, 11, 0, 5, 9, 1, 14, 3, 12, 6, 10, 4, 13, 8})
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *(Dir / FString::Printf(TEXT("entry%02d.txt"), Index))));
	}
	TArray<FString> Native;
	DIR* Handle = ::opendir(ToUtf8(Dir).c_str());
	ASSERT_NE(Handle, nullptr);
	while (const dirent* Entry = ::readdir(Handle))
	{
		const std::string Name = Entry->d_name;
		if (Name != "." && Name != "..")
		{
			Native.Add(FString(UTF8_TO_TCHAR(Name.c_str())));
		}
	}
	::closedir(Handle);
	TArray<FString> Sorted = Native;
	Sorted.Sort();
	ASSERT_NE(Native, Sorted) << "this file system lists a folder sorted; the order cannot be told apart here";

	TArray<FString> Visited;
	EXPECT_TRUE(PlatformFile.IterateDirectory(*Dir, [&](const TCHAR* Path, bool) { Visited.Add(FPaths::GetCleanFilename(Path)); return true; }));
	EXPECT_EQ(Visited, Native);
	TArray<FString> VisitedStat;
	EXPECT_TRUE(PlatformFile.IterateDirectoryStat(*Dir, [&](const TCHAR* Path, const FFileStatData&) { VisitedStat.Add(FPaths::GetCleanFilename(Path)); return true; }));
	EXPECT_EQ(VisitedStat, Native);
	TArray<FString> Found;
	FileManager.FindFiles(Found, *(Dir / TEXT("*.txt")), true, false);
	EXPECT_EQ(Found, Native);
}

TEST_F(FileTest, FileOpenForWritingIsLockedAgainstOtherWriters)
{
	// As UnixPlatformFile.cpp: OpenWrite opens without O_TRUNC, takes flock(LOCK_EX | LOCK_NB) and only then cuts the
	// file, so a second writer fails (returns no handle) and leaves the first one's bytes alone; readers are not locked
	// out, and the lock goes with the handle.
	const FString Path = PathOf(TEXT("locked.bin"));
	const uint8 First[] = {'f', 'i', 'r', 's', 't'};
	{
		std::unique_ptr<IFileHandle> Writer(PlatformFile.OpenWrite(*Path));
		ASSERT_NE(Writer, nullptr);
		ASSERT_TRUE(Writer->Write(First, 5));
		ASSERT_TRUE(Writer->Flush());

		for (const bool bAppend : {false, true})
		{
			EXPECT_EQ(std::unique_ptr<IFileHandle>(PlatformFile.OpenWrite(*Path, bAppend, true)), nullptr) << bAppend;
		}
		EXPECT_EQ(std::unique_ptr<FArchive>(FileManager.CreateFileWriter(*Path, FILEWRITE_Silent)), nullptr);
		EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("second"), *Path));
		EXPECT_EQ(ReadRaw(Path), "first");

		// Another process (or any other open of the file) sees the engine's lock.
		const int Probe = ::open(ToUtf8(Path).c_str(), O_RDONLY | O_CLOEXEC);
		ASSERT_GE(Probe, 0);
		EXPECT_EQ(::flock(Probe, LOCK_EX | LOCK_NB), -1);
		EXPECT_EQ(errno, EWOULDBLOCK);
		::close(Probe);

		std::unique_ptr<IFileHandle> Reader(PlatformFile.OpenRead(*Path));
		ASSERT_NE(Reader, nullptr);
		uint8 Buffer[5] = {};
		EXPECT_TRUE(Reader->Read(Buffer, 5));
		EXPECT_EQ(std::string(reinterpret_cast<char*>(Buffer), 5), "first");
	}
	EXPECT_TRUE(FFileHelper::SaveStringToFile(TEXT("second"), *Path));
	EXPECT_EQ(ReadRaw(Path), "second");
}

TEST_F(FileTest, FileOpenForWritingCannotBeMovedOrDeleted)
{
	// Windows' rule (the engine opens files for writing without FILE_SHARE_DELETE, so MoveFileW and DeleteFileW fail
	// with a sharing violation), applied to files that the engine's Linux lock marks as open for writing.
	const FString Path = PathOf(TEXT("open.bin"));
	const FString Moved = PathOf(TEXT("moved.bin"));
	{
		std::unique_ptr<IFileHandle> Writer(PlatformFile.OpenWrite(*Path));
		ASSERT_NE(Writer, nullptr);
		ASSERT_TRUE(Writer->Write(reinterpret_cast<const uint8*>("open"), 4));
		EXPECT_FALSE(PlatformFile.MoveFile(*Moved, *Path));
		EXPECT_FALSE(PlatformFile.DeleteFile(*Path));
		EXPECT_FALSE(FileManager.Move(*Moved, *Path, true, true, false, true));
		EXPECT_FALSE(FileManager.Delete(*Path, false, false, true));
		EXPECT_EQ(ReadRaw(Path), "open");
		EXPECT_FALSE(PlatformFile.FileExists(*Moved));

		// Opened for reading only, a file is not held.
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("read"), *PathOf(TEXT("read.bin"))));
		std::unique_ptr<IFileHandle> Reader(PlatformFile.OpenRead(*PathOf(TEXT("read.bin"))));
		ASSERT_NE(Reader, nullptr);
		EXPECT_TRUE(PlatformFile.MoveFile(*PathOf(TEXT("read2.bin")), *PathOf(TEXT("read.bin"))));
		EXPECT_TRUE(PlatformFile.DeleteFile(*PathOf(TEXT("read2.bin"))));
	}
	EXPECT_TRUE(PlatformFile.MoveFile(*Moved, *Path));
	EXPECT_EQ(ReadRaw(Moved), "open");
	EXPECT_TRUE(PlatformFile.DeleteFile(*Moved));
	EXPECT_FALSE(PlatformFile.FileExists(*Moved));
}

TEST_F(FileTest, OpenReadOnAFolderGivesAHandleWhoseReadsFail)
{
	// As UnixPlatformFile.cpp: OpenRead is open(O_RDONLY), which a folder passes; read() then fails (EISDIR).
	const FString Folder = PathOf(TEXT("folder"));
	ASSERT_TRUE(FileManager.MakeDirectory(*Folder, true));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("inside"), *(Folder / TEXT("inside.txt"))));
	std::unique_ptr<IFileHandle> Handle(PlatformFile.OpenRead(*Folder));
	ASSERT_NE(Handle, nullptr);
	uint8 Byte = 0;
	EXPECT_FALSE(Handle->Read(&Byte, 1));
	EXPECT_FALSE(PlatformFile.FileExists(*Folder));
	EXPECT_EQ(PlatformFile.FileSize(*Folder), -1);

	TArray<uint8> Bytes;
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, *Folder, FILEREAD_Silent));
	FString Text;
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Folder, FFileHelper::EHashOptions::None, FILEREAD_Silent));
}
