// FColor and FLinearColor: sRGB conversions, HSV, hex and text forms.
#include "Math/Color.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Misc/Char.h"
#include <cmath>

namespace
{
	// sRGB transfer function (IEC 61966-2-1), decoding and encoding one component in [0, 1].
	float DecodeSRGB(float Value)
	{
		return Value <= 0.04045f ? Value / 12.92f : static_cast<float>(std::pow((static_cast<double>(Value) + 0.055) / 1.055, 2.4));
	}

	float EncodeSRGB(float Value)
	{
		return Value <= 0.0031308f ? Value * 12.92f : static_cast<float>(std::pow(static_cast<double>(Value), 1.0 / 2.4) * 1.055 - 0.055);
	}

	float DecodeSRGBByte(uint8 Value)
	{
		return DecodeSRGB(Value / 255.0f);
	}

	float DecodePow22Byte(uint8 Value)
	{
		return static_cast<float>(std::pow(Value / 255.0, 2.2));
	}

	uint8 QuantizeFloor(float Value)
	{
		return static_cast<uint8>(FMath::FloorToInt(Value * 255.999f));
	}

	uint8 QuantizeToNearest(float Value)
	{
		return static_cast<uint8>(FMath::Clamp(FMath::RoundToInt(Value * 255.0f), 0, 255));
	}

	// Finds "Key=" and reads the number after it.
	bool ParseColorComponent(const FString& Text, const TCHAR* Key, double& OutValue)
	{
		const FString Needle = FString(Key) + TEXT("=");
		const int32 At = Text.Find(Needle, ESearchCase::IgnoreCase);
		if (At == INDEX_NONE || (At > 0 && FChar::IsAlpha(Text[At - 1])))
		{
			return false;
		}
		const FString Rest = Text.Mid(At + Needle.Len());
		if (Rest.IsEmpty())
		{
			return false;
		}
		OutValue = FCString::Atod(*Rest);
		return true;
	}

	struct FColorTables
	{
		FColorTables()
		{
			for (int32 Index = 0; Index < 256; ++Index)
			{
				FLinearColor::sRGBToLinearTable[Index] = DecodeSRGBByte(static_cast<uint8>(Index));
				FLinearColor::Pow22OneOver255Table[Index] = DecodePow22Byte(static_cast<uint8>(Index));
			}
		}
	};
}

float FLinearColor::sRGBToLinearTable[256];
float FLinearColor::Pow22OneOver255Table[256];
static FColorTables GColorTables;

const FLinearColor FLinearColor::White(1.0f, 1.0f, 1.0f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Black(0.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Transparent(0.0f, 0.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Red(1.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Green(0.0f, 1.0f, 0.0f);
const FLinearColor FLinearColor::Blue(0.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Yellow(1.0f, 1.0f, 0.0f);

const FColor FColor::White(255, 255, 255);
const FColor FColor::Black(0, 0, 0);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0);
const FColor FColor::Green(0, 255, 0);
const FColor FColor::Blue(0, 0, 255);
const FColor FColor::Yellow(255, 255, 0);
const FColor FColor::Cyan(0, 255, 255);
const FColor FColor::Magenta(255, 0, 255);
const FColor FColor::Orange(243, 156, 18);
const FColor FColor::Purple(169, 7, 228);
const FColor FColor::Turquoise(26, 188, 156);
const FColor FColor::Silver(189, 195, 199);
const FColor FColor::Emerald(46, 204, 113);

FLinearColor::FLinearColor(const FColor& Color)
	: R(DecodeSRGBByte(Color.R))
	, G(DecodeSRGBByte(Color.G))
	, B(DecodeSRGBByte(Color.B))
	, A(Color.A / 255.0f)
{
}

FLinearColor::FLinearColor(const FVector3f& Vector) : R(Vector.X), G(Vector.Y), B(Vector.Z), A(1.0f) {}
FLinearColor::FLinearColor(const FVector3d& Vector) : R(float(Vector.X)), G(float(Vector.Y)), B(float(Vector.Z)), A(1.0f) {}
FLinearColor::FLinearColor(const FVector4f& Vector) : R(Vector.X), G(Vector.Y), B(Vector.Z), A(Vector.W) {}
FLinearColor::FLinearColor(const FVector4d& Vector) : R(float(Vector.X)), G(float(Vector.Y)), B(float(Vector.Z)), A(float(Vector.W)) {}

FLinearColor FLinearColor::FromPow22Color(const FColor& Color)
{
	return FLinearColor(DecodePow22Byte(Color.R), DecodePow22Byte(Color.G), DecodePow22Byte(Color.B), Color.A / 255.0f);
}

FColor FLinearColor::ToFColor(const bool bSRGB) const
{
	float FloatR = FMath::Clamp(R, 0.0f, 1.0f);
	float FloatG = FMath::Clamp(G, 0.0f, 1.0f);
	float FloatB = FMath::Clamp(B, 0.0f, 1.0f);
	const float FloatA = FMath::Clamp(A, 0.0f, 1.0f);
	if (bSRGB)
	{
		FloatR = EncodeSRGB(FloatR);
		FloatG = EncodeSRGB(FloatG);
		FloatB = EncodeSRGB(FloatB);
	}
	return FColor(QuantizeFloor(FloatR), QuantizeFloor(FloatG), QuantizeFloor(FloatB), QuantizeFloor(FloatA));
}

FColor FLinearColor::ToFColorSRGB() const
{
	return ToFColor(true);
}

FColor FLinearColor::QuantizeRound() const
{
	return FColor(QuantizeToNearest(R), QuantizeToNearest(G), QuantizeToNearest(B), QuantizeToNearest(A));
}

FColor FLinearColor::Quantize() const
{
	return FColor(QuantizeFloor(FMath::Clamp(R, 0.0f, 1.0f)), QuantizeFloor(FMath::Clamp(G, 0.0f, 1.0f)),
		QuantizeFloor(FMath::Clamp(B, 0.0f, 1.0f)), QuantizeFloor(FMath::Clamp(A, 0.0f, 1.0f)));
}

FLinearColor FLinearColor::LinearRGBToHSV() const
{
	const float RGBMin = FMath::Min3(R, G, B);
	const float RGBMax = FMath::Max3(R, G, B);
	const float RGBRange = RGBMax - RGBMin;
	float Hue = 0.0f;
	if (RGBMax != RGBMin)
	{
		if (RGBMax == R)
		{
			Hue = FMath::Fmod(((G - B) / RGBRange) * 60.0f + 360.0f, 360.0f);
		}
		else if (RGBMax == G)
		{
			Hue = ((B - R) / RGBRange) * 60.0f + 120.0f;
		}
		else
		{
			Hue = ((R - G) / RGBRange) * 60.0f + 240.0f;
		}
	}
	const float Saturation = RGBMax == 0.0f ? 0.0f : RGBRange / RGBMax;
	return FLinearColor(Hue, Saturation, RGBMax, A);
}

FLinearColor FLinearColor::HSVToLinearRGB() const
{
	const float Hue = R;
	const float Saturation = G;
	const float Value = B;
	const float HDiv60 = Hue / 60.0f;
	const float HDiv60Floor = FMath::FloorToFloat(HDiv60);
	const float HDiv60Fraction = HDiv60 - HDiv60Floor;
	const float RGBValues[4] = {
		Value,
		Value * (1.0f - Saturation),
		Value * (1.0f - (HDiv60Fraction * Saturation)),
		Value * (1.0f - ((1.0f - HDiv60Fraction) * Saturation)),
	};
	static const uint32 RGBSwizzle[6][3] = { { 0, 3, 1 }, { 2, 0, 1 }, { 1, 0, 3 }, { 1, 2, 0 }, { 3, 1, 0 }, { 0, 1, 2 } };
	const uint32 SwizzleIndex = static_cast<uint32>(((static_cast<int32>(HDiv60Floor) % 6) + 6) % 6);
	return FLinearColor(RGBValues[RGBSwizzle[SwizzleIndex][0]], RGBValues[RGBSwizzle[SwizzleIndex][1]], RGBValues[RGBSwizzle[SwizzleIndex][2]], A);
}

FLinearColor FLinearColor::MakeFromHSV8(uint8 H, uint8 S, uint8 V)
{
	return FLinearColor(H * 360.0f / 255.0f, S / 255.0f, V / 255.0f).HSVToLinearRGB();
}

FLinearColor FLinearColor::MakeRandomColor()
{
	const uint8 Hue = static_cast<uint8>(FMath::FRand() * 255.0f);
	return MakeFromHSV8(Hue, 255, 255);
}

FLinearColor FLinearColor::Desaturate(float Desaturation) const
{
	const float Lum = GetLuminance();
	return FMath::Lerp(*this, FLinearColor(Lum, Lum, Lum, 0.0f), Desaturation);
}

FString FLinearColor::ToString() const
{
	return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), double(R), double(G), double(B), double(A));
}

bool FLinearColor::InitFromString(const FString& InSourceString)
{
	double NewR = 0.0, NewG = 0.0, NewB = 0.0, NewA = 1.0;
	if (!ParseColorComponent(InSourceString, TEXT("R"), NewR) || !ParseColorComponent(InSourceString, TEXT("G"), NewG)
		|| !ParseColorComponent(InSourceString, TEXT("B"), NewB))
	{
		return false;
	}
	ParseColorComponent(InSourceString, TEXT("A"), NewA);
	*this = FLinearColor(float(NewR), float(NewG), float(NewB), float(NewA));
	return true;
}

FColor FColor::FromHex(const FString& HexString)
{
	const int32 StartIndex = (!HexString.IsEmpty() && HexString[0] == TCHAR('#')) ? 1 : 0;
	const int32 Digits = HexString.Len() - StartIndex;
	int32 Values[8];
	if (Digits != 3 && Digits != 6 && Digits != 8)
	{
		return FColor(0, 0, 0, 0);
	}
	for (int32 Index = 0; Index < Digits; ++Index)
	{
		const TCHAR C = HexString[StartIndex + Index];
		if (!FChar::IsHexDigit(C))
		{
			return FColor(0, 0, 0, 0);
		}
		Values[Index] = FChar::IsDigit(C) ? C - '0' : (FChar::ToUpper(C) - 'A' + 10);
	}
	if (Digits == 3)
	{
		return FColor(uint8(Values[0] * 17), uint8(Values[1] * 17), uint8(Values[2] * 17), 255);
	}
	const uint8 NewR = uint8(Values[0] * 16 + Values[1]);
	const uint8 NewG = uint8(Values[2] * 16 + Values[3]);
	const uint8 NewB = uint8(Values[4] * 16 + Values[5]);
	const uint8 NewA = Digits == 8 ? uint8(Values[6] * 16 + Values[7]) : uint8(255);
	return FColor(NewR, NewG, NewB, NewA);
}

FColor FColor::MakeRandomColor()
{
	return FLinearColor::MakeRandomColor().ToFColor(true);
}

FColor FColor::MakeRedToGreenColorFromScalar(float Scalar)
{
	const float RedScalar = FMath::Clamp((1.0f - Scalar) / 0.5f, 0.0f, 1.0f);
	const float GreenScalar = FMath::Clamp(Scalar / 0.5f, 0.0f, 1.0f);
	return FColor(uint8(FMath::TruncToInt(255.0f * RedScalar)), uint8(FMath::TruncToInt(255.0f * GreenScalar)), 0);
}

FString FColor::ToHex() const
{
	return FString::Printf(TEXT("%02X%02X%02X%02X"), R, G, B, A);
}

FString FColor::ToString() const
{
	return FString::Printf(TEXT("(R=%d,G=%d,B=%d,A=%d)"), R, G, B, A);
}

bool FColor::InitFromString(const FString& InSourceString)
{
	double NewR = 0.0, NewG = 0.0, NewB = 0.0, NewA = 255.0;
	if (!ParseColorComponent(InSourceString, TEXT("R"), NewR) || !ParseColorComponent(InSourceString, TEXT("G"), NewG)
		|| !ParseColorComponent(InSourceString, TEXT("B"), NewB))
	{
		return false;
	}
	ParseColorComponent(InSourceString, TEXT("A"), NewA);
	*this = FColor(uint8(FMath::Clamp(int32(NewR), 0, 255)), uint8(FMath::Clamp(int32(NewG), 0, 255)), uint8(FMath::Clamp(int32(NewB), 0, 255)),
		uint8(FMath::Clamp(int32(NewA), 0, 255)));
	return true;
}
