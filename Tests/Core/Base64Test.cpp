#include "Misc/Base64.h"

#include <gtest/gtest.h>

namespace
{
	std::string Utf8(const FString& S) { return ToUtf8(S); }

	TArray<uint8> Bytes(const char* Text)
	{
		TArray<uint8> Result;
		for (const char* C = Text; *C; ++C)
		{
			Result.Add(static_cast<uint8>(*C));
		}
		return Result;
	}
}

TEST(FBase64Test, EncodesTheStandardTestVectors)
{
	// The test vectors of RFC 4648, section 10.
	const std::pair<const char*, const char*> Vectors[] = {
		{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
	};
	for (const auto& [Plain, Encoded] : Vectors)
	{
		EXPECT_EQ(Utf8(FBase64::Encode(Bytes(Plain))), Encoded);
		EXPECT_EQ(Utf8(FBase64::Encode(FString(Plain))), Encoded);
		TArray<uint8> Decoded;
		ASSERT_TRUE(FBase64::Decode(FString(Encoded), Decoded)) << Encoded;
		EXPECT_EQ(Decoded, Bytes(Plain));
		FString DecodedText;
		ASSERT_TRUE(FBase64::Decode(FString(Encoded), DecodedText));
		EXPECT_EQ(Utf8(DecodedText), Plain);
	}
}

TEST(FBase64Test, AlphabetsDifferOnlyInTheLastTwoCharacters)
{
	const TArray<uint8> Data = {0xFB, 0xFF, 0xBF, 0xFB};
	EXPECT_EQ(Utf8(FBase64::Encode(Data)), "+/+/+w==");
	EXPECT_EQ(Utf8(FBase64::Encode(Data, EBase64Mode::UrlSafe)), "-_-_-w==");
	TArray<uint8> Decoded;
	ASSERT_TRUE(FBase64::Decode(FString(TEXT("-_-_-w==")), Decoded, EBase64Mode::UrlSafe));
	EXPECT_EQ(Decoded, Data);
	ASSERT_TRUE(FBase64::Decode(FString(TEXT("-_-_-w")), Decoded, EBase64Mode::UrlSafe)) << "padding is optional in URL-safe mode";
	EXPECT_EQ(Decoded, Data);
}

TEST(FBase64Test, TextIsEncodedAsUtf8)
{
	const FString Text(TEXT("\u00e9\u20ac"));
	EXPECT_EQ(Utf8(FBase64::Encode(Text)), "w6nigqw=");
	FString Decoded;
	ASSERT_TRUE(FBase64::Decode(FString(TEXT("w6nigqw=")), Decoded));
	EXPECT_TRUE(Decoded.Equals(Text, ESearchCase::CaseSensitive));
}

TEST(FBase64Test, RoundTripsEveryLengthAndByteValue)
{
	for (int32 Length = 0; Length <= 70; ++Length)
	{
		TArray<uint8> Data;
		for (int32 i = 0; i < Length; ++i)
		{
			Data.Add(static_cast<uint8>((i * 37 + Length * 11) & 0xFF));
		}
		for (EBase64Mode Mode : {EBase64Mode::Standard, EBase64Mode::UrlSafe})
		{
			const FString Encoded = FBase64::Encode(Data, Mode);
			EXPECT_EQ(static_cast<uint32>(Encoded.Len()), FBase64::GetEncodedDataSize(Length));
			EXPECT_EQ(FBase64::GetDecodedDataSize(Encoded), static_cast<uint32>(Length));
			TArray<uint8> Decoded;
			ASSERT_TRUE(FBase64::Decode(Encoded, Decoded, Mode));
			EXPECT_EQ(Decoded, Data);
		}
	}
}

TEST(FBase64Test, RejectsInvalidInput)
{
	struct FCase
	{
		const TCHAR* Text;
		EBase64Mode Mode;
	};
	const FCase Cases[] = {
		{TEXT("Zg="), EBase64Mode::Standard},       // padding that does not complete a group
		{TEXT("Zg"), EBase64Mode::Standard},        // standard mode needs the padding
		{TEXT("Z==="), EBase64Mode::Standard},      // too much padding
		{TEXT("Z"), EBase64Mode::UrlSafe},          // a single character cannot hold a byte
		{TEXT("Zm9v!"), EBase64Mode::Standard},     // not in the alphabet
		{TEXT("Zm 9v"), EBase64Mode::Standard},     // white space
		{TEXT("Zg==Zg=="), EBase64Mode::Standard},  // padding in the middle
		{TEXT("Zh=="), EBase64Mode::Standard},      // leftover bits must be zero
		{TEXT("-_8="), EBase64Mode::Standard},      // URL-safe characters in standard mode
		{TEXT("+/8="), EBase64Mode::UrlSafe},       // standard characters in URL-safe mode
	};
	for (const FCase& Case : Cases)
	{
		TArray<uint8> Decoded = {1, 2, 3};
		EXPECT_FALSE(FBase64::Decode(FString(Case.Text), Decoded, Case.Mode)) << ToUtf8(FString(Case.Text));
		EXPECT_EQ(Decoded.Num(), 0);
		FString Text;
		EXPECT_FALSE(FBase64::Decode(FString(Case.Text), Text, Case.Mode));
	}
}

TEST(FBase64Test, SizesCountPadding)
{
	EXPECT_EQ(FBase64::GetEncodedDataSize(0), 0u);
	EXPECT_EQ(FBase64::GetEncodedDataSize(1), 4u);
	EXPECT_EQ(FBase64::GetEncodedDataSize(3), 4u);
	EXPECT_EQ(FBase64::GetEncodedDataSize(4), 8u);
	EXPECT_EQ(FBase64::GetDecodedDataSize(FString(TEXT("Zg=="))), 1u);
	EXPECT_EQ(FBase64::GetDecodedDataSize(FString(TEXT("Zm8="))), 2u);
	EXPECT_EQ(FBase64::GetDecodedDataSize(FString(TEXT("Zm9v"))), 3u);
	EXPECT_EQ(FBase64::GetDecodedDataSize(FString(TEXT("Zm8"))), 2u);

	uint8 Buffer[3] = {};
	ASSERT_TRUE(FBase64::Decode("Zm9v", 4, Buffer));
	EXPECT_EQ(Buffer[0], 'f');
	EXPECT_EQ(Buffer[2], 'o');
}
