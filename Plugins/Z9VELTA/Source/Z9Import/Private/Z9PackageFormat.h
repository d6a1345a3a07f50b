#pragma once

#include "CoreMinimal.h"
#include "HAL/UnrealMemory.h"

/**
 * The ".z9pak" package format: an 8-byte header (the magic "Z9X1" and 4 bytes the importer does not read)
 * followed by a zip archive scrambled with the package key. Payload byte i (counted from 0 at file offset 8)
 * is XOR-ed with byte (i mod 143) of the key; the same operation scrambles and descrambles.
 *
 * The key is the one the catalog service scrambles its packages with; existing packages depend on its bytes,
 * so it must never change on one side only.
 */
namespace Z9PackageFormat
{
	inline constexpr uint8 Magic[4] = {'Z', '9', 'X', '1'};
	inline constexpr int32 HeaderSize = 8;
	inline constexpr int32 KeySize = 143;

	inline constexpr uint8 PackageKey[KeySize] = {
		0xB5, 0x5E, 0xCC, 0x7B, 0xA3, 0x5E, 0x5E, 0x5C, 0x99, 0xB9, 0xDA, 0x17, 0xAE, 0x9C, 0x26, 0xA6,
		0x30, 0xAB, 0xFD, 0xF6, 0xF4, 0x6A, 0xDB, 0x75, 0xEB, 0x94, 0x80, 0xD7, 0x9A, 0x9F, 0xC3, 0x54,
		0x38, 0xFE, 0x57, 0xF7, 0xE7, 0x4E, 0x1A, 0xCB, 0xEF, 0xC2, 0xC2, 0x60, 0xC4, 0x40, 0x10, 0xF3,
		0xF6, 0x48, 0xA9, 0xB9, 0xDD, 0x5D, 0xBC, 0x8D, 0xA1, 0xA7, 0x68, 0x06, 0x68, 0x46, 0xB5, 0x74,
		0xB2, 0xC7, 0xEA, 0x1C, 0x7A, 0x75, 0xED, 0xFC, 0x9A, 0x7F, 0x1C, 0xAB, 0xC7, 0x84, 0x73, 0xDD,
		0x7B, 0x09, 0x00, 0xAF, 0x22, 0xC2, 0x07, 0x35, 0x77, 0xC4, 0xE0, 0x87, 0xD5, 0x9C, 0x2E, 0xB3,
		0x7F, 0x87, 0x83, 0x66, 0x01, 0x00, 0xF1, 0xE5, 0x44, 0x04, 0x15, 0xDB, 0x8D, 0xEA, 0x19, 0x7E,
		0xDF, 0x9E, 0xD9, 0x22, 0x62, 0x2D, 0x02, 0x61, 0x68, 0x5C, 0x56, 0x33, 0x1D, 0xE8, 0x50, 0x44,
		0x97, 0xE2, 0x19, 0x98, 0xF1, 0x72, 0x5F, 0x81, 0xD0, 0x46, 0x2A, 0x8C, 0x6E, 0x7C, 0xDF
	};

	static_assert(sizeof(PackageKey) == KeySize, "The package key is 143 bytes long");

	namespace Private
	{
		/** Eight repetitions of the key (lcm(143, 8) bytes) as 64-bit words, for XOR-ing a word at a time. */
		struct FKeyWords
		{
			uint64 Words[KeySize];
			constexpr FKeyWords() : Words()
			{
				for (int32 Word = 0; Word < KeySize; ++Word)
				{
					uint64 Value = 0;
					for (int32 Byte = 0; Byte < 8; ++Byte)
					{
						Value |= static_cast<uint64>(PackageKey[(Word * 8 + Byte) % KeySize]) << (8 * Byte);
					}
					Words[Word] = Value;
				}
			}
		};
		inline constexpr FKeyWords KeyWords{};
		static_assert(PLATFORM_LITTLE_ENDIAN, "The key words are laid out for little-endian machines");
	}

	/** XORs Data (payload bytes starting at payload offset PayloadOffset) with the package key, in place. */
	inline void Scramble(uint8* Data, int64 Count, int64 PayloadOffset = 0)
	{
		int32 KeyIndex = static_cast<int32>(PayloadOffset % KeySize);
		int64 Index = 0;
		// Byte by byte up to the start of a key period, whole periods a word at a time, then the rest.
		for (; Index < Count && KeyIndex != 0; ++Index)
		{
			Data[Index] ^= PackageKey[KeyIndex];
			KeyIndex = KeyIndex + 1 == KeySize ? 0 : KeyIndex + 1;
		}
		constexpr int64 BlockSize = static_cast<int64>(KeySize) * 8;
		for (; Count - Index >= BlockSize; Index += BlockSize)
		{
			uint64 Block[KeySize];
			FMemory::Memcpy(Block, Data + Index, sizeof(Block));
			for (int32 Word = 0; Word < KeySize; ++Word)
			{
				Block[Word] ^= Private::KeyWords.Words[Word];
			}
			FMemory::Memcpy(Data + Index, Block, sizeof(Block));
		}
		for (; Index < Count; ++Index)
		{
			Data[Index] ^= PackageKey[KeyIndex];
			KeyIndex = KeyIndex + 1 == KeySize ? 0 : KeyIndex + 1;
		}
	}
}
