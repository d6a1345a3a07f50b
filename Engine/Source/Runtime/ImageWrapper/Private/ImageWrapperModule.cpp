// The ImageWrapper module: JPEG (colour and grayscale) through libjpeg-turbo, and format detection.
#include "IImageWrapperModule.h"

#include "Logging/LogMacros.h"
#include "Modules/ModuleManager.h"

#include <turbojpeg.h>

DEFINE_LOG_CATEGORY_STATIC(LogImageWrapper, Log, All);

namespace
{
	/** Arrays count with int32: larger buffers are refused. */
	constexpr int64 MaxArrayBytes = 0x7fffffff;

	/** libjpeg-turbo's pixel format for a raw layout; -1 for none. */
	int32 ToTurboPixelFormat(ERGBFormat Format)
	{
		// Only these three raw layouts map, so any other makes SetRaw and GetRaw return false.
		switch (Format)
		{
		case ERGBFormat::RGBA: return TJPF_RGBA;
		case ERGBFormat::BGRA: return TJPF_BGRA;
		case ERGBFormat::Gray: return TJPF_GRAY;
		default: return -1;
		}
	}

	// Holds either compressed bytes, after SetCompressed, or raw pixels, after SetRaw, but never
	// both, since each setter begins with Reset. Compressed data is only checked up front and is
	// decoded on each GetRaw, while raw pixels are encoded on each GetCompressed. bGrayscale
	// forces single-channel encoding.
	class FJpegImageWrapper final : public IImageWrapper
	{
	public:
		explicit FJpegImageWrapper(bool bInGrayscale) : bGrayscale(bInGrayscale) {}

		virtual bool SetCompressed(const void* InCompressedData, int64 InCompressedSize) override
		{
			Reset();
			if (!InCompressedData || InCompressedSize <= 0 || InCompressedSize > MaxArrayBytes)
			{
				return false;
			}
			tjhandle Handle = tjInitDecompress();
			if (!Handle)
			{
				return false;
			}
			int Width = 0;
			int Height = 0;
			int Subsampling = 0;
			int Colorspace = 0;
			// Only the header is parsed, to reject data libjpeg-turbo cannot read and to learn the
			// image size. The pixels are decoded later, in GetRaw.
			const bool bHeader = tjDecompressHeader3(Handle, static_cast<const unsigned char*>(InCompressedData), static_cast<unsigned long>(InCompressedSize),
				&Width, &Height, &Subsampling, &Colorspace) == 0;
			tjDestroy(Handle);
			if (!bHeader || Width <= 0 || Height <= 0)
			{
				return false;
			}
			const uint8* Bytes = static_cast<const uint8*>(InCompressedData);
			// The int32-counted copy is bounded by the MaxArrayBytes check above.
			Compressed = TArray64<uint8>(TArray<uint8>(Bytes, static_cast<int32>(InCompressedSize)));
			Width_ = Width;
			Height_ = Height;
			// A grayscale JPEG reports Gray, and any other colourspace reports BGRA.
			Format = Colorspace == TJCS_GRAY ? ERGBFormat::Gray : ERGBFormat::BGRA;
			return true;
		}

		virtual bool SetRaw(const void* InRawData, int64 InRawSize, const int32 InWidth, const int32 InHeight, const ERGBFormat InFormat,
			const int32 InBitDepth, const int32 InBytesPerRow) override
		{
			Reset();
			const int32 PixelFormat = ToTurboPixelFormat(InFormat);
			if (!InRawData || InWidth <= 0 || InHeight <= 0 || InBitDepth != 8 || PixelFormat < 0)
			{
				return false;
			}
			const int64 BytesPerPixel = tjPixelSize[PixelFormat];
			const int64 Packed = static_cast<int64>(InWidth) * BytesPerPixel;
			// A pitch of 0 or less means tightly packed rows. Example: RGBA at width 100 packs 400
			// bytes per row, so height 50 needs InRawSize of exactly 20000, and a pitch of 512
			// needs 25600.
			const int64 Pitch = InBytesPerRow > 0 ? InBytesPerRow : Packed;
			if (Pitch < Packed || Pitch * InHeight != InRawSize || InRawSize > MaxArrayBytes)
			{
				return false;
			}
			Raw = TArray64<uint8>(TArray<uint8>(static_cast<const uint8*>(InRawData), static_cast<int32>(InRawSize)));
			Width_ = InWidth;
			Height_ = InHeight;
			RawPitch = static_cast<int32>(Pitch);
			Format = InFormat;
			return true;
		}

		virtual TArray64<uint8> GetCompressed(int32 Quality) override
		{
			TArray64<uint8> Result;
			if (Raw.Num() == 0)
			{
				return Result;
			}
			// Default maps to 85 and anything else is clamped to 1..100, so 0 encodes at 1 and 150
			// at 100.
			if (Quality == static_cast<int32>(EImageCompressionQuality::Default))
			{
				Quality = 85;
			}
			Quality = FMath::Clamp(Quality, 1, 100);
			tjhandle Handle = tjInitCompress();
			if (!Handle)
			{
				return Result;
			}
			unsigned char* Jpeg = nullptr;
			unsigned long JpegSize = 0;
			// Gray input or a grayscale wrapper encodes one channel; colour is encoded with 4:2:0
			// chroma subsampling.
			const int Subsampling = bGrayscale || Format == ERGBFormat::Gray ? TJSAMP_GRAY : TJSAMP_420;
			const int Status = tjCompress2(Handle, Raw.GetData(), static_cast<int>(Width_), RawPitch, static_cast<int>(Height_), ToTurboPixelFormat(Format), &Jpeg,
				&JpegSize, Subsampling, Quality, TJFLAG_ACCURATEDCT);
			if (Status == 0 && Jpeg && JpegSize > 0)
			{
				// The buffer libjpeg-turbo allocated is copied here and then freed below, on
				// success and on failure alike.
				Result = TArray64<uint8>(TArray<uint8>(Jpeg, static_cast<int32>(JpegSize)));
			}
			else
			{
				UE_LOG(LogImageWrapper, Warning, TEXT("JPEG compression failed: %s"), UTF8_TO_TCHAR(tjGetErrorStr2(Handle)));
			}
			tjFree(Jpeg);
			tjDestroy(Handle);
			return Result;
		}

		virtual bool GetRaw(const ERGBFormat InFormat, int32 InBitDepth, TArray64<uint8>& OutRawData) override
		{
			const int32 PixelFormat = ToTurboPixelFormat(InFormat);
			if (PixelFormat < 0 || InBitDepth != 8)
			{
				return false;
			}
			if (Compressed.Num() == 0)
			{
				// Raw pixels given directly come back only in their own layout.
				if (Raw.Num() > 0 && InFormat == Format && RawPitch == Width_ * tjPixelSize[PixelFormat])
				{
					// This also requires packed rows, since the caller gets no pitch back: RGBA at
					// width 100 with a 512-byte pitch is refused.
					OutRawData = Raw;
					return true;
				}
				return false;
			}
			tjhandle Handle = tjInitDecompress();
			if (!Handle)
			{
				return false;
			}
			TArray<uint8> Pixels;
			// Pitch 0 in tjDecompress2 means packed rows, which matches this buffer of width ×
			// height × pixel size; a 640×480 BGRA image needs 1228800 bytes.
			Pixels.SetNumZeroed(static_cast<int32>(Width_ * Height_ * tjPixelSize[PixelFormat]));
			const int Status = tjDecompress2(Handle, Compressed.GetData(), static_cast<unsigned long>(Compressed.Num()), Pixels.GetData(), static_cast<int>(Width_), 0,
				static_cast<int>(Height_), PixelFormat, TJFLAG_ACCURATEDCT);
			tjDestroy(Handle);
			if (Status != 0)
			{
				return false;
			}
			OutRawData = TArray64<uint8>(Pixels);
			return true;
		}

		virtual int64 GetWidth() const override { return Width_; }
		virtual int64 GetHeight() const override { return Height_; }
		virtual int32 GetBitDepth() const override { return 8; }
		virtual ERGBFormat GetFormat() const override { return Format; }

	private:
		void Reset()
		{
			Raw.Empty();
			Compressed.Empty();
			Width_ = 0;
			Height_ = 0;
			RawPitch = 0;
			Format = ERGBFormat::Invalid;
		}

		bool bGrayscale;
		TArray64<uint8> Raw;
		TArray64<uint8> Compressed;
		int64 Width_ = 0;
		int64 Height_ = 0;
		int32 RawPitch = 0;
		ERGBFormat Format = ERGBFormat::Invalid;
	};

	class FImageWrapperModule final : public IImageWrapperModule
	{
	public:
		virtual TSharedPtr<IImageWrapper> CreateImageWrapper(const EImageFormat InFormat, const TCHAR* DebugImageName) override
		{
			switch (InFormat)
			{
			// Only the two JPEG kinds are made, and any other format yields a null wrapper.
			case EImageFormat::JPEG: return MakeShared<FJpegImageWrapper>(false);
			case EImageFormat::GrayscaleJPEG: return MakeShared<FJpegImageWrapper>(true);
			default: return nullptr;
			}
		}

		virtual EImageFormat DetectImageFormat(const void* InCompressedData, int64 InCompressedSize) override
		{
			const uint8* Bytes = static_cast<const uint8*>(InCompressedData);
			// Four bytes cover the JPEG and BMP checks, while the PNG check asks for eight.
			if (!Bytes || InCompressedSize < 4)
			{
				return EImageFormat::Invalid;
			}
			if (Bytes[0] == 0xFF && Bytes[1] == 0xD8 && Bytes[2] == 0xFF)
			{
				return EImageFormat::JPEG;
			}
			if (InCompressedSize >= 8 && Bytes[0] == 0x89 && Bytes[1] == 'P' && Bytes[2] == 'N' && Bytes[3] == 'G')
			{
				return EImageFormat::PNG;
			}
			if (Bytes[0] == 'B' && Bytes[1] == 'M')
			{
				return EImageFormat::BMP;
			}
			return EImageFormat::Invalid;
		}
	};
}

IMPLEMENT_MODULE(FImageWrapperModule, ImageWrapper)
