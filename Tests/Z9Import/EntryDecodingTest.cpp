// The import inflates and checks deflated and stored entries itself; it must accept and refuse exactly the entries
// that libzip's own decoding accepts and refuses.
#include "Z9ImportTestFixture.h"
#include "Z9PakImport.h"

#include <functional>
#include <random>

namespace
{
	/** Text-like data that compresses to roughly a third, in several of the reader's pieces. */
	TArray<uint8> MakeData(int32 Size, uint32 Seed)
	{
		// The fixed seed makes the data, and so every archive built from it, the same on each run.
		std::mt19937 Random(Seed);
		static const char Words[][8] = {"sofa", "oak", "linen", "brass", "walnut", "chair"};
		TArray<uint8> Data;
		while (Data.Num() < Size)
		{
			// Copies a random word byte by byte and stops mid-word once Size is reached, so the
			// result is always exactly Size bytes long.
			for (const char* C = Words[Random() % 6]; *C && Data.Num() < Size; ++C)
			{
				Data.Add(static_cast<uint8>(*C));
			}
			if (Data.Num() < Size)
			{
				// About one separator in three is a space; the rest are an arbitrary byte from a
				// second draw of the generator.
				Data.Add(static_cast<uint8>(Random() % 3 == 0 ? ' ' : Random() & 0xFF));
			}
		}
		return Data;
	}

	uint32 ReadU32(const TArray<uint8>& Zip, int32 Offset)
	{
		// Zip header fields are little-endian; the top byte is widened to uint32 first so the
		// shift by 24 stays in unsigned arithmetic.
		return Zip[Offset] | (Zip[Offset + 1] << 8) | (Zip[Offset + 2] << 16) | (static_cast<uint32>(Zip[Offset + 3]) << 24);
	}

	void WriteU32(TArray<uint8>& Zip, int32 Offset, uint32 Value)
	{
		for (int32 Byte = 0; Byte < 4; ++Byte)
		{
			// Writes Value back in the same little-endian order that ReadU32 reads it.
			Zip[Offset + Byte] = static_cast<uint8>(Value >> (8 * Byte));
		}
	}

	int32 FindSignature(const TArray<uint8>& Zip, uint32 Signature)
	{
		// Returns the first offset whose four bytes read as Signature, or INDEX_NONE when none
		// does.
		for (int32 Offset = 0; Offset + 4 <= Zip.Num(); ++Offset)
		{
			if (ReadU32(Zip, Offset) == Signature)
			{
				return Offset;
			}
		}
		return INDEX_NONE;
	}

	/** Where a field of the archive's only entry sits in its local header and in its central directory record. */
	enum class EField : int32
	{
		// Offsets are relative to the CRC-32 field, which sits 14 bytes into a local header and 16
		// into a central record, so Size lands at 22 and 24.
		Crc = 0,
		CompressedSize = 4,
		Size = 8,
	};

	/** Changes a field of the only entry in both of its headers. */
	void PatchField(TArray<uint8>& Zip, EField Field, const TFunction<uint32(uint32)>& Change)
	{
		const int32 Local = FindSignature(Zip, 0x04034b50);
		const int32 Central = FindSignature(Zip, 0x02014b50);
		ASSERT_NE(Local, INDEX_NONE);
		ASSERT_NE(Central, INDEX_NONE);
		// The same Change runs on both copies, so the two headers keep agreeing: halving a
		// compressed size of 1000 writes 500 into both.
		for (const int32 Offset : {Local + 14 + static_cast<int32>(Field), Central + 16 + static_cast<int32>(Field)})
		{
			WriteU32(Zip, Offset, Change(ReadU32(Zip, Offset)));
		}
	}

	/** Changes the compression method of the only entry in both of its headers. */
	void PatchMethod(TArray<uint8>& Zip, uint16 Method)
	{
		// The method is a two-byte little-endian field at offset 8 of the local header and offset
		// 10 of the central record.
		for (const int32 Offset : {FindSignature(Zip, 0x04034b50) + 8, FindSignature(Zip, 0x02014b50) + 10})
		{
			Zip[Offset] = static_cast<uint8>(Method);
			Zip[Offset + 1] = static_cast<uint8>(Method >> 8);
		}
	}

	/** Changes a byte in the middle of the only entry's stored data. */
	void PatchData(TArray<uint8>& Zip)
	{
		const int32 Local = FindSignature(Zip, 0x04034b50);
		// Data starts after the 30-byte fixed local header, the name and the extra field, whose
		// lengths are read at offsets 26 and 28; with the 14-byte name Game/Entry.bin and no extra
		// field that is Local + 44.
		const int32 DataStart = Local + 30 + (Zip[Local + 26] | (Zip[Local + 27] << 8)) + (Zip[Local + 28] | (Zip[Local + 29] << 8));
		// Offset 18 holds the compressed size, so the flipped byte lies halfway through the stored
		// bytes whatever the method.
		Zip[DataStart + ReadU32(Zip, Local + 18) / 2] ^= 0x5A;
	}
}

TEST_F(FZ9ImportTest, EntriesAreAcceptedAndRefusedAsLibzipDecodesThem)
{
	// bWritten is what libzip is expected to do; the import itself is checked against libzip's
	// actual result, not against this flag.
	struct FCase
	{
		const char* Name;
		FZ9PackageEntry Entry;
		TFunction<void(TArray<uint8>&)> Patch;
		bool bWritten;
	};
	const TArray<uint8> Data = MakeData(600 * 1024, 7);
	auto Deflated = [&Data]() { return FZ9PackageEntry::File(TEXT("Game/Entry.bin"), Data); };
	auto Stored = [&Data]()
	{
		FZ9PackageEntry Entry = FZ9PackageEntry::File(TEXT("Game/Entry.bin"), Data);
		Entry.bStored = true;
		return Entry;
	};
	// Keep leaves the archive exactly as the writer produced it.
	auto Keep = [](TArray<uint8>&) {};
	TArray<FCase> Cases = {
		{"deflated", Deflated(), Keep, true},
		{"deflated, empty", FZ9PackageEntry::File(TEXT("Game/Entry.bin"), TArray<uint8>()), Keep, true},
		{"deflated, a byte of the data changed", Deflated(), [](TArray<uint8>& Zip) { PatchData(Zip); }, false},
		{"deflated, another CRC-32", Deflated(), [](TArray<uint8>& Zip) { PatchField(Zip, EField::Crc, [](uint32 Crc) { return Crc ^ 1; }); }, false},
		{"deflated, data cut short", Deflated(), [](TArray<uint8>& Zip) { PatchField(Zip, EField::CompressedSize, [](uint32 Size) { return Size / 2; }); }, false},
		{"deflated, bytes after the deflate data", Deflated(), [](TArray<uint8>& Zip) { PatchField(Zip, EField::CompressedSize, [](uint32 Size) { return Size + 16; }); }, true},
		{"deflated, another size", Deflated(), [](TArray<uint8>& Zip) { PatchField(Zip, EField::Size, [](uint32 Size) { return Size + 1; }); }, true},
		{"stored", Stored(), Keep, true},
		{"stored, a byte of the data changed", Stored(), [](TArray<uint8>& Zip) { PatchData(Zip); }, false},
		{"stored, another CRC-32", Stored(), [](TArray<uint8>& Zip) { PatchField(Zip, EField::Crc, [](uint32 Crc) { return Crc ^ 1; }); }, false},
		{"stored, another size", Stored(), [](TArray<uint8>& Zip) { PatchField(Zip, EField::Size, [](uint32 Size) { return Size - 1; }); }, false},
		{"deflated data marked as an unknown method", Deflated(), [](TArray<uint8>& Zip) { PatchMethod(Zip, 77); }, false},
	};
	// An entry with a password is expected to be refused, by libzip's read as well as by the
	// import.
	FZ9PackageEntry Encrypted = Deflated();
	Encrypted.Password = TEXT("secret");
	Cases.Add({"encrypted", Encrypted, Keep, false});
	// Other methods, where the system's libzip can write them, are decoded by libzip.
	for (const int32 Method : {12, 14, 93})
	{
		// Methods are added only where the writer reports support, so the number of cases depends
		// on the system's libzip.
		if (Z9PackageWriter::IsMethodSupported(Method))
		{
			FZ9PackageEntry Entry = Deflated();
			Entry.Method = Method;
			Cases.Add({"another method", Entry, Keep, true});
			Cases.Add({"another method, a byte of the data changed", Entry, [](TArray<uint8>& Zip) { PatchData(Zip); }, false});
		}
	}

	for (const FCase& Case : Cases)
	{
		TArray<uint8> Zip;
		// Each case gets a fresh archive holding only its one entry, which is what the Patch
		// helpers rely on.
		ASSERT_TRUE(Z9PackageWriter::WriteZip({Case.Entry}, Zip)) << Case.Name;
		Case.Patch(Zip);
		TArray<uint8> LibzipData;
		// Index 0 is the only entry; LibzipData becomes the reference that the import's output
		// must equal.
		const bool bLibzipReads = Z9PackageWriter::ReadEntryWithLibzip(Zip, 0, LibzipData);
		EXPECT_EQ(bLibzipReads, Case.bWritten) << Case.Name << ": libzip itself";

		// The same archive is imported once as a plain zip and once after ScrambleToPak, and both
		// must behave alike.
		for (const bool bScrambled : {false, true})
		{
			const FString Path = Project.GetDir() / TEXT("Entry.z9pak");
			ASSERT_TRUE(FFileHelper::SaveArrayToFile(bScrambled ? Z9PackageWriter::ScrambleToPak(Zip) : Zip, *Path));
			const FString Target = ContentPath(TEXT("Entry.bin"));
			// Seeding the target with known text lets a refused entry be told apart, since the
			// import must then leave this file as it is.
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("before"), *Target));
			Log.Clear();
			// The import reports success even when it refuses the entry; the refusal shows only in
			// the log and on disk.
			EXPECT_TRUE(FZ9PakImport::ExtractZ9PakToContent(Path, nullptr, nullptr, FString())) << Case.Name;
			// A written entry counts as new here although the target already existed.
			const bool bWritten = Log.Contains(ELogVerbosity::Display, TEXT("Z9PakImport: Extracted 1 new files, 0 already existed"));
			EXPECT_EQ(bWritten, bLibzipReads) << Case.Name << (bScrambled ? " (scrambled)" : " (plain zip)") << "\n" << Log.ToString();
			TArray<uint8> Written;
			ASSERT_TRUE(FFileHelper::LoadFileToArray(Written, *Target));
			if (bWritten)
			{
				EXPECT_TRUE(Written == LibzipData) << Case.Name;
			}
			else
			{
				EXPECT_TRUE(Written == TArray<uint8>({'b', 'e', 'f', 'o', 'r', 'e'})) << Case.Name << ": the file is kept";
				EXPECT_TRUE(Log.Contains(ELogVerbosity::Verbose, TEXT("Z9PakImport: Skipped 'Entry.bin' (already exists or locked)"))) << Case.Name;
			}
		}
	}
}
