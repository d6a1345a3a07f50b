// FIntPoint (UE::Math::TIntPoint<int32>): a 2D point or size in integers (pixels, cells).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/TypeHash.h"
#include "Misc/AssertionMacros.h"
#include <type_traits>

namespace UE::Math
{
	template <typename InIntType>
	struct TIntPoint
	{
		using IntType = InIntType;
		static_assert(std::is_integral_v<IntType>, "TIntPoint holds integers");

		IntType X;
		IntType Y;

		static const TIntPoint ZeroValue;
		static const TIntPoint NoneValue;

		TIntPoint() : X(0), Y(0) {}
		TIntPoint(IntType InX, IntType InY) : X(InX), Y(InY) {}
		explicit TIntPoint(IntType InXY) : X(InXY), Y(InXY) {}
		explicit TIntPoint(EForceInit) : X(0), Y(0) {}
		explicit TIntPoint(ENoInit) {}
		template <typename OtherIntType>
			requires(!std::is_same_v<IntType, OtherIntType>)
		explicit TIntPoint(TIntPoint<OtherIntType> Other) : X(IntType(Other.X)), Y(IntType(Other.Y)) {}

		IntType& operator[](int32 Index) { check(Index >= 0 && Index < 2); return Index == 0 ? X : Y; }
		IntType operator[](int32 Index) const { check(Index >= 0 && Index < 2); return Index == 0 ? X : Y; }

		bool operator==(const TIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
		bool operator!=(const TIntPoint& Other) const { return !(*this == Other); }
		TIntPoint& operator+=(const TIntPoint& Other) { X += Other.X; Y += Other.Y; return *this; }
		TIntPoint& operator-=(const TIntPoint& Other) { X -= Other.X; Y -= Other.Y; return *this; }
		TIntPoint& operator*=(const TIntPoint& Other) { X *= Other.X; Y *= Other.Y; return *this; }
		TIntPoint& operator*=(IntType Scale) { X *= Scale; Y *= Scale; return *this; }
		TIntPoint& operator/=(const TIntPoint& Other) { X /= Other.X; Y /= Other.Y; return *this; }
		TIntPoint& operator/=(IntType Divisor) { X /= Divisor; Y /= Divisor; return *this; }
		TIntPoint operator+(const TIntPoint& Other) const { return TIntPoint(*this) += Other; }
		TIntPoint operator-(const TIntPoint& Other) const { return TIntPoint(*this) -= Other; }
		TIntPoint operator*(const TIntPoint& Other) const { return TIntPoint(*this) *= Other; }
		TIntPoint operator*(IntType Scale) const { return TIntPoint(*this) *= Scale; }
		TIntPoint operator/(const TIntPoint& Other) const { return TIntPoint(*this) /= Other; }
		TIntPoint operator/(IntType Divisor) const { return TIntPoint(*this) /= Divisor; }
		TIntPoint operator-() const { return TIntPoint(-X, -Y); }

		TIntPoint ComponentMin(const TIntPoint& Other) const { return TIntPoint(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y)); }
		TIntPoint ComponentMax(const TIntPoint& Other) const { return TIntPoint(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y)); }
		IntType GetMax() const { return FMath::Max(X, Y); }
		IntType GetMin() const { return FMath::Min(X, Y); }
		IntType Size() const { return IntType(FMath::Sqrt(double(X) * double(X) + double(Y) * double(Y))); }
		IntType SizeSquared() const { return X * X + Y * Y; }

		static TIntPoint DivideAndRoundUp(TIntPoint Lhs, IntType Divisor) { return TIntPoint(FMath::DivideAndRoundUp(Lhs.X, Divisor), FMath::DivideAndRoundUp(Lhs.Y, Divisor)); }
		static TIntPoint DivideAndRoundUp(TIntPoint Lhs, TIntPoint Divisor) { return TIntPoint(FMath::DivideAndRoundUp(Lhs.X, Divisor.X), FMath::DivideAndRoundUp(Lhs.Y, Divisor.Y)); }
		static TIntPoint DivideAndRoundDown(TIntPoint Lhs, IntType Divisor) { return TIntPoint(Lhs.X / Divisor, Lhs.Y / Divisor); }

		// "X=1 Y=2"
		FString ToString() const { return FString::Printf(TEXT("X=%lld Y=%lld"), static_cast<long long>(X), static_cast<long long>(Y)); }
	};

	template <typename IntType> inline const TIntPoint<IntType> TIntPoint<IntType>::ZeroValue(0, 0);
	template <typename IntType> inline const TIntPoint<IntType> TIntPoint<IntType>::NoneValue(static_cast<IntType>(INDEX_NONE), static_cast<IntType>(INDEX_NONE));

	template <typename IntType>
	inline uint32 GetTypeHash(const TIntPoint<IntType>& Point)
	{
		return HashCombine(::GetTypeHash(Point.X), ::GetTypeHash(Point.Y));
	}
}
