// FVector2D (UE::Math::TVector2<double>): a 2D vector, used for screen positions, sizes and texture coordinates.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/IntPoint.h"
#include "Templates/TypeHash.h"
#include "Misc/AssertionMacros.h"
#include <type_traits>

namespace UE::Math
{
	template <typename T>
	struct TVector2
	{
		static_assert(std::is_floating_point_v<T>, "TVector2 holds float or double");
		using FReal = T;

		T X;
		T Y;

		static const TVector2 ZeroVector;
		static const TVector2 UnitVector;
		static const TVector2 Unit45Deg;

		static TVector2 Zero() { return ZeroVector; }
		static TVector2 One() { return UnitVector; }
		static TVector2 UnitX() { return TVector2(1, 0); }
		static TVector2 UnitY() { return TVector2(0, 1); }

		TVector2() : X(0), Y(0) {}
		explicit TVector2(T InF) : X(InF), Y(InF) {}
		TVector2(T InX, T InY) : X(InX), Y(InY) {}
		explicit TVector2(EForceInit) : X(0), Y(0) {}
		explicit TVector2(ENoInit) {}
		template <typename IntType>
		TVector2(TIntPoint<IntType> InPos) : X(T(InPos.X)), Y(T(InPos.Y)) {}
		// Drops Z.
		explicit TVector2(const TVector<T>& V) : X(V.X), Y(V.Y) {}
		template <typename FArg>
			requires(!std::is_same_v<T, FArg>)
		explicit TVector2(const TVector2<FArg>& From) : X(T(From.X)), Y(T(From.Y)) {}

		TVector2 operator+(const TVector2& V) const { return TVector2(X + V.X, Y + V.Y); }
		TVector2 operator-(const TVector2& V) const { return TVector2(X - V.X, Y - V.Y); }
		TVector2 operator*(const TVector2& V) const { return TVector2(X * V.X, Y * V.Y); }
		TVector2 operator/(const TVector2& V) const { return TVector2(X / V.X, Y / V.Y); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector2 operator+(FArg A) const { return TVector2(X + T(A), Y + T(A)); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector2 operator-(FArg A) const { return TVector2(X - T(A), Y - T(A)); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector2 operator*(FArg Scale) const { return TVector2(X * T(Scale), Y * T(Scale)); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector2 operator/(FArg Scale) const { const T RScale = T(1) / T(Scale); return TVector2(X * RScale, Y * RScale); }
		TVector2 operator-() const { return TVector2(-X, -Y); }
		// Dot product and 2D cross product (the Z of the 3D cross product).
		T operator|(const TVector2& V) const { return X * V.X + Y * V.Y; }
		T operator^(const TVector2& V) const { return X * V.Y - Y * V.X; }
		static T DotProduct(const TVector2& A, const TVector2& B) { return A | B; }
		static T CrossProduct(const TVector2& A, const TVector2& B) { return A ^ B; }

		TVector2& operator+=(const TVector2& V) { X += V.X; Y += V.Y; return *this; }
		TVector2& operator-=(const TVector2& V) { X -= V.X; Y -= V.Y; return *this; }
		TVector2& operator*=(const TVector2& V) { X *= V.X; Y *= V.Y; return *this; }
		TVector2& operator/=(const TVector2& V) { X /= V.X; Y /= V.Y; return *this; }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector2& operator*=(FArg Scale) { X *= T(Scale); Y *= T(Scale); return *this; }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector2& operator/=(FArg Scale) { const T RScale = T(1) / T(Scale); X *= RScale; Y *= RScale; return *this; }

		bool operator==(const TVector2& V) const { return X == V.X && Y == V.Y; }
		bool operator!=(const TVector2& V) const { return !(*this == V); }
		// Component-wise: every component of this is below (above) the other's.
		bool ComponentwiseAllLessThan(const TVector2& Other) const { return X < Other.X && Y < Other.Y; }
		bool ComponentwiseAllGreaterThan(const TVector2& Other) const { return X > Other.X && Y > Other.Y; }
		bool ComponentwiseAllLessOrEqual(const TVector2& Other) const { return X <= Other.X && Y <= Other.Y; }
		bool ComponentwiseAllGreaterOrEqual(const TVector2& Other) const { return X >= Other.X && Y >= Other.Y; }
		bool Equals(const TVector2& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const { return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance; }

		T& operator[](int32 Index) { check(Index >= 0 && Index < 2); return (&X)[Index]; }
		T operator[](int32 Index) const { check(Index >= 0 && Index < 2); return (&X)[Index]; }
		T& Component(int32 Index) { return (*this)[Index]; }
		T Component(int32 Index) const { return (*this)[Index]; }
		void Set(T InX, T InY) { X = InX; Y = InY; }

		T GetMax() const { return FMath::Max(X, Y); }
		T GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
		T GetMin() const { return FMath::Min(X, Y); }
		TVector2 GetAbs() const { return TVector2(FMath::Abs(X), FMath::Abs(Y)); }
		TVector2 ComponentMin(const TVector2& Other) const { return TVector2(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y)); }
		TVector2 ComponentMax(const TVector2& Other) const { return TVector2(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y)); }
		static TVector2 Min(const TVector2& A, const TVector2& B) { return A.ComponentMin(B); }
		static TVector2 Max(const TVector2& A, const TVector2& B) { return A.ComponentMax(B); }
		TVector2 ClampAxes(T MinAxisVal, T MaxAxisVal) const { return TVector2(FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal)); }
		TVector2 RoundToVector() const { return TVector2(FMath::RoundToFloat(X), FMath::RoundToFloat(Y)); }
		TVector2 GetSignVector() const { return TVector2(X >= T(0) ? T(1) : T(-1), Y >= T(0) ? T(1) : T(-1)); }
		TIntPoint<int32> IntPoint() const { return TIntPoint<int32>(int32(FMath::RoundToInt(X)), int32(FMath::RoundToInt(Y))); }
		TVector2 GetRotated(T AngleDeg) const
		{
			T S, C;
			FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
			return TVector2(C * X - S * Y, S * X + C * Y);
		}
		TVector<T> SphericalToUnitCartesian() const;

		T Size() const { return FMath::Sqrt(X * X + Y * Y); }
		T Length() const { return Size(); }
		T SizeSquared() const { return X * X + Y * Y; }
		T SquaredLength() const { return SizeSquared(); }
		bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const { return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance; }
		bool IsZero() const { return X == T(0) && Y == T(0); }
		bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }
		void Normalize(T Tolerance = UE_SMALL_NUMBER)
		{
			const T SquareSum = SizeSquared();
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				X *= Scale;
				Y *= Scale;
				return;
			}
			X = T(0);
			Y = T(0);
		}
		TVector2 GetSafeNormal(T Tolerance = UE_SMALL_NUMBER) const
		{
			const T SquareSum = SizeSquared();
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				return TVector2(X * Scale, Y * Scale);
			}
			return TVector2(T(0), T(0));
		}
		void ToDirectionAndLength(TVector2& OutDir, T& OutLength) const
		{
			OutLength = Size();
			OutDir = OutLength > T(UE_SMALL_NUMBER) ? *this * (T(1) / OutLength) : ZeroVector;
		}

		static T Distance(const TVector2& V1, const TVector2& V2) { return (V2 - V1).Size(); }
		static T DistSquared(const TVector2& V1, const TVector2& V2) { return (V2 - V1).SizeSquared(); }

		// "X=1.000 Y=2.000"
		FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), double(X), double(Y)); }
		bool InitFromString(const FString& InSourceString);
	};

	template <typename T> inline const TVector2<T> TVector2<T>::ZeroVector(0, 0);
	template <typename T> inline const TVector2<T> TVector2<T>::UnitVector(1, 1);
	template <typename T> inline const TVector2<T> TVector2<T>::Unit45Deg(T(UE_DOUBLE_INV_SQRT_2), T(UE_DOUBLE_INV_SQRT_2));

	template <typename T, typename FArg>
		requires std::is_arithmetic_v<FArg>
	inline TVector2<T> operator*(FArg Scale, const TVector2<T>& V)
	{
		return V * Scale;
	}

	template <typename T>
	inline uint32 GetTypeHash(const TVector2<T>& Vector)
	{
		return HashCombine(::GetTypeHash(Vector.X), ::GetTypeHash(Vector.Y));
	}
}

#include "Math/Vector.h"

namespace UE::Math
{
	template <typename T>
	TVector<T> TVector2<T>::SphericalToUnitCartesian() const
	{
		const T SinTheta = FMath::Sin(X);
		return TVector<T>(FMath::Cos(Y) * SinTheta, FMath::Sin(Y) * SinTheta, FMath::Cos(X));
	}

	template <typename T>
	bool TVector2<T>::InitFromString(const FString& InSourceString)
	{
		double NewX = 0.0, NewY = 0.0;
		const bool bSuccessful = Private::ParseKeyedNumber(InSourceString, TEXT("X"), NewX) && Private::ParseKeyedNumber(InSourceString, TEXT("Y"), NewY);
		if (bSuccessful)
		{
			Set(T(NewX), T(NewY));
		}
		return bSuccessful;
	}
}
