// FBase64: encoder and strict decoder for the standard and URL-safe alphabets.
#include "Misc/Base64.h"
#include <string>

namespace
{
	const char StandardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	const char UrlSafeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

	int32 DecodeChar(uint32 C, EBase64Mode Mode)
	{
		if (C >= 'A' && C <= 'Z') return static_cast<int32>(C - 'A');
		if (C >= 'a' && C <= 'z') return static_cast<int32>(C - 'a' + 26);
		if (C >= '0' && C <= '9') return static_cast<int32>(C - '0' + 52);
		if (Mode == EBase64Mode::Standard)
		{
			if (C == '+') return 62;
			if (C == '/') return 63;
		}
		else
		{
			if (C == '-') return 62;
			if (C == '_') return 63;
		}
		return -1;
	}

	template <typename CharType>
	uint32 DecodedSize(const CharType* Source, uint32 Length)
	{
		uint32 Padding = 0;
		while (Length > 0 && Padding < 2 && Source[Length - 1] == '=')
		{
			--Length;
			++Padding;
		}
		// Whole groups of four plus a partial group of two or three characters.
		const uint32 Remainder = Length % 4;
		return (Length / 4) * 3 + (Remainder >= 2 ? Remainder - 1 : 0);
	}

	template <typename CharType>
	bool DecodeImpl(const CharType* Source, uint32 Length, uint8* Dest, EBase64Mode Mode)
	{
		if (!Source)
		{
			return Length == 0;
		}
		uint32 DataLength = Length;
		uint32 Padding = 0;
		while (DataLength > 0 && Source[DataLength - 1] == '=')
		{
			--DataLength;
			++Padding;
		}
		if (Padding > 2)
		{
			return false;
		}
		// Padding, when present, must complete the last group; only the URL-safe mode may leave it out.
		if (Padding > 0 ? (Length % 4 != 0) : (Mode == EBase64Mode::Standard && Length % 4 != 0))
		{
			return false;
		}
		if (DataLength % 4 == 1)
		{
			return false;
		}
		uint32 Out = 0;
		uint32 Accumulator = 0;
		int32 Bits = 0;
		for (uint32 i = 0; i < DataLength; ++i)
		{
			const int32 Value = DecodeChar(static_cast<uint32>(static_cast<std::make_unsigned_t<CharType>>(Source[i])), Mode);
			if (Value < 0)
			{
				return false;
			}
			Accumulator = (Accumulator << 6) | static_cast<uint32>(Value);
			Bits += 6;
			if (Bits >= 8)
			{
				Bits -= 8;
				Dest[Out++] = static_cast<uint8>((Accumulator >> Bits) & 0xFF);
			}
		}
		// Leftover bits of a partial group must be zero, so that every text has one decoding.
		return (Accumulator & ((1u << Bits) - 1)) == 0;
	}
}

FString FBase64::Encode(const FString& Source, EBase64Mode Mode)
{
	const std::string Utf8 = ToUtf8(Source);
	return Encode(reinterpret_cast<const uint8*>(Utf8.data()), static_cast<uint32>(Utf8.size()), Mode);
}

FString FBase64::Encode(const TArray<uint8>& Source, EBase64Mode Mode)
{
	return Encode(Source.GetData(), static_cast<uint32>(Source.Num()), Mode);
}

FString FBase64::Encode(const uint8* Source, uint32 Length, EBase64Mode Mode)
{
	const char* Alphabet = Mode == EBase64Mode::UrlSafe ? UrlSafeAlphabet : StandardAlphabet;
	FString Result;
	if (!Source || Length == 0)
	{
		return Result;
	}
	Result.Reserve(static_cast<int32>(GetEncodedDataSize(Length)));
	uint32 i = 0;
	for (; i + 3 <= Length; i += 3)
	{
		const uint32 Group = (uint32(Source[i]) << 16) | (uint32(Source[i + 1]) << 8) | uint32(Source[i + 2]);
		Result.AppendChar(static_cast<TCHAR>(Alphabet[(Group >> 18) & 63]));
		Result.AppendChar(static_cast<TCHAR>(Alphabet[(Group >> 12) & 63]));
		Result.AppendChar(static_cast<TCHAR>(Alphabet[(Group >> 6) & 63]));
		Result.AppendChar(static_cast<TCHAR>(Alphabet[Group & 63]));
	}
	const uint32 Remaining = Length - i;
	if (Remaining > 0)
	{
		uint32 Group = uint32(Source[i]) << 16;
		if (Remaining == 2)
		{
			Group |= uint32(Source[i + 1]) << 8;
		}
		Result.AppendChar(static_cast<TCHAR>(Alphabet[(Group >> 18) & 63]));
		Result.AppendChar(static_cast<TCHAR>(Alphabet[(Group >> 12) & 63]));
		Result.AppendChar(Remaining == 2 ? static_cast<TCHAR>(Alphabet[(Group >> 6) & 63]) : TEXT('='));
		Result.AppendChar(TEXT('='));
	}
	return Result;
}

bool FBase64::Decode(const FString& Source, FString& OutDest, EBase64Mode Mode)
{
	TArray<uint8> Bytes;
	if (!Decode(Source, Bytes, Mode))
	{
		return false;
	}
	OutDest = FromUtf8(reinterpret_cast<const char*>(Bytes.GetData()), static_cast<SIZE_T>(Bytes.Num()));
	return true;
}

bool FBase64::Decode(const FString& Source, TArray<uint8>& OutDest, EBase64Mode Mode)
{
	const uint32 Length = static_cast<uint32>(Source.Len());
	OutDest.Empty();
	OutDest.AddUninitialized(static_cast<int32>(GetDecodedDataSize(*Source, Length)));
	if (!DecodeImpl(*Source, Length, OutDest.GetData(), Mode))
	{
		OutDest.Empty();
		return false;
	}
	return true;
}

bool FBase64::Decode(const TCHAR* Source, uint32 Length, uint8* Dest, EBase64Mode Mode)
{
	return DecodeImpl(Source, Length, Dest, Mode);
}

bool FBase64::Decode(const ANSICHAR* Source, uint32 Length, uint8* Dest, EBase64Mode Mode)
{
	return DecodeImpl(Source, Length, Dest, Mode);
}

uint32 FBase64::GetDecodedDataSize(const FString& Source)
{
	return DecodedSize(*Source, static_cast<uint32>(Source.Len()));
}

uint32 FBase64::GetDecodedDataSize(const TCHAR* Source, uint32 Length)
{
	return Source ? DecodedSize(Source, Length) : 0;
}

uint32 FBase64::GetDecodedDataSize(const ANSICHAR* Source, uint32 Length)
{
	return Source ? DecodedSize(Source, Length) : 0;
}
