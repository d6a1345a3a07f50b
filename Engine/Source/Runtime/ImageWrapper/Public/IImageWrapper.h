// IImageWrapper: compresses raw pixels to an image file format and decompresses them again.
#pragma once

#include "CoreMinimal.h"

enum class EImageFormat : int8
{
	Invalid = -1,
	PNG = 0,
	JPEG,
	GrayscaleJPEG,
	BMP,
	ICO,
	EXR,
	ICNS,
	TGA,
	HDR,
	TIFF,
	DDS,
	UEJPEG,
	GrayscaleUEJPEG,
};

/** The layout of raw pixels. */
enum class ERGBFormat : int8
{
	Invalid = -1,
	RGBA = 0,
	BGRA = 1,
	Gray = 2,
	RGBAF = 3,
	BGRE = 4,
	GrayF = 5,
};

enum class EImageCompressionQuality : uint8
{
	Default = 0,
	Uncompressed = 1,
};

class IImageWrapper
{
public:
	virtual ~IImageWrapper() = default;

	/** Takes a compressed image; false when it is not one this wrapper reads. */
	virtual bool SetCompressed(const void* InCompressedData, int64 InCompressedSize) = 0;
	/**
	 * Takes raw pixels: InWidth x InHeight in InFormat with InBitDepth bits per channel, rows InBytesPerRow apart
	 * (0: packed). False when the format, depth or size do not fit together.
	 */
	virtual bool SetRaw(const void* InRawData, int64 InRawSize, const int32 InWidth, const int32 InHeight, const ERGBFormat InFormat,
		const int32 InBitDepth, const int32 InBytesPerRow = 0) = 0;
	/** The raw pixels compressed; Quality 0 is the format's default, else 1 (smallest) to 100 (best). Empty on failure. */
	virtual TArray64<uint8> GetCompressed(int32 Quality = 0) = 0;
	/** The compressed image decompressed into InFormat; false when that cannot be done. */
	virtual bool GetRaw(const ERGBFormat InFormat, int32 InBitDepth, TArray64<uint8>& OutRawData) = 0;
	bool GetRaw(const ERGBFormat InFormat, int32 InBitDepth, TArray<uint8>& OutRawData)
	{
		TArray64<uint8> Raw;
		if (!GetRaw(InFormat, InBitDepth, Raw))
		{
			return false;
		}
		OutRawData = TArray<uint8>(Raw);
		return true;
	}

	virtual int64 GetWidth() const = 0;
	virtual int64 GetHeight() const = 0;
	virtual int32 GetBitDepth() const = 0;
	virtual ERGBFormat GetFormat() const = 0;
};
