// FColor (8-bit sRGB, stored B, G, R, A as in the engine) and FLinearColor (linear float RGBA) with sRGB conversions.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/TypeHash.h"

struct FColor;

// A linear, 32-bit-per-component floating point RGBA color.
struct CORE_API FLinearColor
{
	float R;
	float G;
	float B;
	float A;

	// FColor components (0..255) to linear values: sRGB decoding, and the 2.2 power curve.
	static float sRGBToLinearTable[256];
	static float Pow22OneOver255Table[256];

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	FLinearColor() : R(0), G(0), B(0), A(0) {}
	explicit FLinearColor(EForceInit) : R(0), G(0), B(0), A(0) {}
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	// Treats the color as sRGB and decodes it to linear; alpha is divided by 255.
	FLinearColor(const FColor& Color);
	explicit FLinearColor(const FVector3f& Vector);
	explicit FLinearColor(const FVector3d& Vector);
	explicit FLinearColor(const FVector4f& Vector);
	explicit FLinearColor(const FVector4d& Vector);

	static FLinearColor FromSRGBColor(const FColor& Color) { return FLinearColor(Color); }
	static FLinearColor FromPow22Color(const FColor& Color);

	// To 8 bits: clamps to [0, 1], encodes with the sRGB curve when bSRGB, then takes floor(value * 255.999).
	FColor ToFColor(const bool bSRGB) const;
	FColor ToFColorSRGB() const;
	// To 8 bits without the sRGB curve: round(value * 255) and floor(value * 255.999).
	FColor QuantizeRound() const;
	FColor Quantize() const;

	// Hue (degrees) in R, saturation in G, value in B.
	FLinearColor LinearRGBToHSV() const;
	FLinearColor HSVToLinearRGB() const;
	static FLinearColor MakeFromHSV8(uint8 H, uint8 S, uint8 V);
	static FLinearColor MakeRandomColor();

	float& Component(int32 Index) { return (&R)[Index]; }
	const float& Component(int32 Index) const { return (&R)[Index]; }

	FLinearColor operator+(const FLinearColor& Other) const { return FLinearColor(R + Other.R, G + Other.G, B + Other.B, A + Other.A); }
	FLinearColor operator-(const FLinearColor& Other) const { return FLinearColor(R - Other.R, G - Other.G, B - Other.B, A - Other.A); }
	FLinearColor operator*(const FLinearColor& Other) const { return FLinearColor(R * Other.R, G * Other.G, B * Other.B, A * Other.A); }
	FLinearColor operator/(const FLinearColor& Other) const { return FLinearColor(R / Other.R, G / Other.G, B / Other.B, A / Other.A); }
	FLinearColor operator*(float Scalar) const { return FLinearColor(R * Scalar, G * Scalar, B * Scalar, A * Scalar); }
	FLinearColor operator/(float Scalar) const { const float Inv = 1.0f / Scalar; return FLinearColor(R * Inv, G * Inv, B * Inv, A * Inv); }
	FLinearColor& operator+=(const FLinearColor& Other) { R += Other.R; G += Other.G; B += Other.B; A += Other.A; return *this; }
	FLinearColor& operator-=(const FLinearColor& Other) { R -= Other.R; G -= Other.G; B -= Other.B; A -= Other.A; return *this; }
	FLinearColor& operator*=(const FLinearColor& Other) { R *= Other.R; G *= Other.G; B *= Other.B; A *= Other.A; return *this; }
	FLinearColor& operator*=(float Scalar) { R *= Scalar; G *= Scalar; B *= Scalar; A *= Scalar; return *this; }
	FLinearColor& operator/=(float Scalar) { const float Inv = 1.0f / Scalar; R *= Inv; G *= Inv; B *= Inv; A *= Inv; return *this; }
	bool operator==(const FLinearColor& Other) const { return R == Other.R && G == Other.G && B == Other.B && A == Other.A; }
	bool operator!=(const FLinearColor& Other) const { return !(*this == Other); }
	bool Equals(const FLinearColor& Other, float Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(R - Other.R) < Tolerance && FMath::Abs(G - Other.G) < Tolerance && FMath::Abs(B - Other.B) < Tolerance && FMath::Abs(A - Other.A) < Tolerance;
	}

	FLinearColor GetClamped(float InMin = 0.0f, float InMax = 1.0f) const
	{
		return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax), FMath::Clamp(A, InMin, InMax));
	}
	FLinearColor CopyWithNewOpacity(float NewOpacity) const { FLinearColor Result = *this; Result.A = NewOpacity; return Result; }
	FLinearColor Desaturate(float Desaturation) const;
	float GetLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }
	float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	bool IsAlmostBlack() const { return FMath::Square(R) < UE_DELTA && FMath::Square(G) < UE_DELTA && FMath::Square(B) < UE_DELTA; }
	static float Dist(const FLinearColor& V1, const FLinearColor& V2)
	{
		return FMath::Sqrt(FMath::Square(V2.R - V1.R) + FMath::Square(V2.G - V1.G) + FMath::Square(V2.B - V1.B) + FMath::Square(V2.A - V1.A));
	}

	// "(R=1.000000,G=0.000000,B=0.000000,A=1.000000)"
	FString ToString() const;
	// Reads "R=... G=... B=... A=..." (A may be left out and then is 1).
	bool InitFromString(const FString& InSourceString);
};

inline FLinearColor operator*(float Scalar, const FLinearColor& Color)
{
	return Color * Scalar;
}

// An 8-bit-per-component sRGB color. Members are laid out B, G, R, A, so that Bits (DWColor) reads 0xAARRGGBB.
struct CORE_API FColor
{
	union
	{
		struct
		{
			uint8 B;
			uint8 G;
			uint8 R;
			uint8 A;
		};
		uint32 Bits;
	};

	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;
	static const FColor Yellow;
	static const FColor Cyan;
	static const FColor Magenta;
	static const FColor Orange;
	static const FColor Purple;
	static const FColor Turquoise;
	static const FColor Silver;
	static const FColor Emerald;

	FColor() : Bits(0) {}
	explicit FColor(EForceInit) : Bits(0) {}
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	// 0xAARRGGBB.
	explicit FColor(uint32 InColor) : Bits(InColor) {}

	uint32& DWColor() { return Bits; }
	const uint32& DWColor() const { return Bits; }
	uint32 ToPackedARGB() const { return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | uint32(B); }
	uint32 ToPackedABGR() const { return (uint32(A) << 24) | (uint32(B) << 16) | (uint32(G) << 8) | uint32(R); }
	uint32 ToPackedRGBA() const { return (uint32(R) << 24) | (uint32(G) << 16) | (uint32(B) << 8) | uint32(A); }
	uint32 ToPackedBGRA() const { return (uint32(B) << 24) | (uint32(G) << 16) | (uint32(R) << 8) | uint32(A); }

	bool operator==(const FColor& C) const { return Bits == C.Bits; }
	bool operator!=(const FColor& C) const { return Bits != C.Bits; }
	// Adds component-wise, saturating at 255.
	void operator+=(const FColor& C)
	{
		R = uint8(FMath::Min(int32(R) + int32(C.R), 255));
		G = uint8(FMath::Min(int32(G) + int32(C.G), 255));
		B = uint8(FMath::Min(int32(B) + int32(C.B), 255));
		A = uint8(FMath::Min(int32(A) + int32(C.A), 255));
	}

	FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }
	// The components divided by 255, without sRGB decoding.
	FLinearColor ReinterpretAsLinear() const { return FLinearColor(R / 255.0f, G / 255.0f, B / 255.0f, A / 255.0f); }

	// "RRGGBB", "RRGGBBAA" or "RGB", with or without a leading '#'; anything else gives FColor(0, 0, 0, 0).
	static FColor FromHex(const FString& HexString);
	static FColor MakeRandomColor();
	// Red at 0, yellow at 0.5, green at 1.
	static FColor MakeRedToGreenColorFromScalar(float Scalar);

	// "RRGGBBAA" in upper case.
	FString ToHex() const;
	// "(R=255,G=0,B=0,A=255)"
	FString ToString() const;
	bool InitFromString(const FString& InSourceString);
};

inline uint32 GetTypeHash(const FColor& Color)
{
	return Color.Bits;
}

inline uint32 GetTypeHash(const FLinearColor& Color)
{
	return HashCombine(HashCombine(GetTypeHash(Color.R), GetTypeHash(Color.G)), HashCombine(GetTypeHash(Color.B), GetTypeHash(Color.A)));
}

#include "Math/Vector.h"
