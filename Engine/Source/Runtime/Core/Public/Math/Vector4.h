// FVector4 (UE::Math::TVector4<double>): a 4-component vector (X, Y, Z, W).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/AssertionMacros.h"
#include <type_traits>

namespace UE::Math
{
	template <typename T>
	struct TVector4
	{
		static_assert(std::is_floating_point_v<T>, "TVector4 holds float or double");
		using FReal = T;

		T X;
		T Y;
		T Z;
		T W;

		TVector4() : X(0), Y(0), Z(0), W(0) {}
		TVector4(T InX, T InY, T InZ, T InW = T(1)) : X(InX), Y(InY), Z(InZ), W(InW) {}
		explicit TVector4(EForceInit) : X(0), Y(0), Z(0), W(0) {}
		explicit TVector4(ENoInit) {}
		TVector4(const TVector<T>& InVector, T InW = T(1)) : X(InVector.X), Y(InVector.Y), Z(InVector.Z), W(InW) {}
		template <typename FArg>
			requires(!std::is_same_v<T, FArg>)
		explicit TVector4(const TVector4<FArg>& From) : X(T(From.X)), Y(T(From.Y)), Z(T(From.Z)), W(T(From.W)) {}

		T& operator[](int32 Index) { check(Index >= 0 && Index < 4); return (&X)[Index]; }
		T operator[](int32 Index) const { check(Index >= 0 && Index < 4); return (&X)[Index]; }

		TVector4 operator+(const TVector4& V) const { return TVector4(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
		TVector4 operator-(const TVector4& V) const { return TVector4(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
		TVector4 operator*(const TVector4& V) const { return TVector4(X * V.X, Y * V.Y, Z * V.Z, W * V.W); }
		TVector4 operator/(const TVector4& V) const { return TVector4(X / V.X, Y / V.Y, Z / V.Z, W / V.W); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector4 operator*(FArg Scale) const { return TVector4(X * T(Scale), Y * T(Scale), Z * T(Scale), W * T(Scale)); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector4 operator/(FArg Scale) const { const T RScale = T(1) / T(Scale); return TVector4(X * RScale, Y * RScale, Z * RScale, W * RScale); }
		TVector4 operator-() const { return TVector4(-X, -Y, -Z, -W); }
		TVector4& operator+=(const TVector4& V) { X += V.X; Y += V.Y; Z += V.Z; W += V.W; return *this; }
		TVector4& operator-=(const TVector4& V) { X -= V.X; Y -= V.Y; Z -= V.Z; W -= V.W; return *this; }
		bool operator==(const TVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
		bool operator!=(const TVector4& V) const { return !(*this == V); }
		bool Equals(const TVector4& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
		{
			return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance && FMath::Abs(W - V.W) <= Tolerance;
		}
		void Set(T InX, T InY, T InZ, T InW) { X = InX; Y = InY; Z = InZ; W = InW; }
		T Size3() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
		T SizeSquared3() const { return X * X + Y * Y + Z * Z; }
		T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
		T SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
		bool IsNearlyZero3(T Tolerance = UE_KINDA_SMALL_NUMBER) const { return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance; }
		bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W); }
		TVector4 GetSafeNormal(T Tolerance = UE_SMALL_NUMBER) const
		{
			const T SquareSum = SizeSquared3();
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				return TVector4(X * Scale, Y * Scale, Z * Scale, T(0));
			}
			return TVector4(T(0), T(0), T(0), T(0));
		}

		// "X=1.000 Y=2.000 Z=3.000 W=4.000"
		FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f"), double(X), double(Y), double(Z), double(W)); }
	};

	template <typename T, typename FArg>
		requires std::is_arithmetic_v<FArg>
	inline TVector4<T> operator*(FArg Scale, const TVector4<T>& V)
	{
		return V * Scale;
	}
}

#include "Math/Vector.h"
