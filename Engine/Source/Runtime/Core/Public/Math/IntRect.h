// FIntRect (UE::Math::TIntRect<int32>): an integer rectangle from Min (inclusive) to Max (exclusive).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/IntPoint.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/AssertionMacros.h"

namespace UE::Math
{
	template <typename InIntType>
	struct TIntRect
	{
		using IntType = InIntType;
		using IntPointType = TIntPoint<IntType>;

		IntPointType Min;
		IntPointType Max;

		TIntRect() = default;
		TIntRect(IntType X0, IntType Y0, IntType X1, IntType Y1) : Min(X0, Y0), Max(X1, Y1) {}
		TIntRect(IntPointType InMin, IntPointType InMax) : Min(InMin), Max(InMax) {}
		explicit TIntRect(EForceInit) {}

		IntPointType& operator[](int32 PointIndex) { check(PointIndex == 0 || PointIndex == 1); return PointIndex == 0 ? Min : Max; }
		const IntPointType& operator[](int32 PointIndex) const { check(PointIndex == 0 || PointIndex == 1); return PointIndex == 0 ? Min : Max; }
		bool operator==(const TIntRect& Other) const { return Min == Other.Min && Max == Other.Max; }
		bool operator!=(const TIntRect& Other) const { return !(*this == Other); }
		TIntRect& operator*=(IntType Scale) { Min *= Scale; Max *= Scale; return *this; }
		TIntRect& operator+=(const IntPointType& Point) { Min += Point; Max += Point; return *this; }
		TIntRect& operator-=(const IntPointType& Point) { Min -= Point; Max -= Point; return *this; }
		TIntRect operator*(IntType Scale) const { return TIntRect(Min * Scale, Max * Scale); }
		TIntRect operator/(IntType Div) const { return TIntRect(Min / Div, Max / Div); }
		TIntRect operator+(const IntPointType& Point) const { return TIntRect(Min + Point, Max + Point); }
		TIntRect operator-(const IntPointType& Point) const { return TIntRect(Min - Point, Max - Point); }
		TIntRect operator+(const TIntRect& Other) const { return TIntRect(Min + Other.Min, Max + Other.Max); }
		TIntRect operator-(const TIntRect& Other) const { return TIntRect(Min - Other.Min, Max - Other.Max); }

		IntType Width() const { return Max.X - Min.X; }
		IntType Height() const { return Max.Y - Min.Y; }
		IntType Area() const { return Width() * Height(); }
		IntPointType Size() const { return IntPointType(Width(), Height()); }
		UE_STANDIN_ONLY IntPointType GetCenter() const { return IntPointType((Min.X + Max.X) / 2, (Min.Y + Max.Y) / 2); }
		void GetCenterAndExtents(IntPointType& OutCenter, IntPointType& OutExtent) const
		{
			OutExtent = IntPointType((Max.X - Min.X) / 2, (Max.Y - Min.Y) / 2);
			OutCenter = IntPointType(Min.X + OutExtent.X, Min.Y + OutExtent.Y);
		}
		bool IsEmpty() const { return Width() == 0 && Height() == 0; }

		// Min is inside, Max is not.
		bool Contains(IntPointType P) const { return P.X >= Min.X && P.X < Max.X && P.Y >= Min.Y && P.Y < Max.Y; }
		void Clip(const TIntRect& R)
		{
			Min.X = FMath::Max(Min.X, R.Min.X);
			Min.Y = FMath::Max(Min.Y, R.Min.Y);
			Max.X = FMath::Min(Max.X, R.Max.X);
			Max.Y = FMath::Min(Max.Y, R.Max.Y);
			// An empty result collapses onto Min.
			Max.X = FMath::Max(Min.X, Max.X);
			Max.Y = FMath::Max(Min.Y, Max.Y);
		}
		void Union(const TIntRect& R)
		{
			Min.X = FMath::Min(Min.X, R.Min.X);
			Min.Y = FMath::Min(Min.Y, R.Min.Y);
			Max.X = FMath::Max(Max.X, R.Max.X);
			Max.Y = FMath::Max(Max.Y, R.Max.Y);
		}
		void Include(IntPointType Point)
		{
			Min = IntPointType(FMath::Min(Min.X, Point.X), FMath::Min(Min.Y, Point.Y));
			Max = IntPointType(FMath::Max(Max.X, Point.X), FMath::Max(Max.Y, Point.Y));
		}
		void InflateRect(IntType Amount)
		{
			Min.X -= Amount;
			Min.Y -= Amount;
			Max.X += Amount;
			Max.Y += Amount;
		}
		TIntRect Inner(IntPointType Shrink) const { return TIntRect(Min + Shrink, Max - Shrink); }
		TIntRect Right(IntType InWidth) const { return TIntRect(FMath::Max(Min.X, Max.X - InWidth), Min.Y, Max.X, Max.Y); }
		TIntRect Bottom(IntType InHeight) const { return TIntRect(Min.X, FMath::Max(Min.Y, Max.Y - InHeight), Max.X, Max.Y); }
		// Whether the rectangles overlap (sharing only an edge does not count).
		static bool Intersect(const TIntRect& A, const TIntRect& B)
		{
			return A.Min.X < B.Max.X && B.Min.X < A.Max.X && A.Min.Y < B.Max.Y && B.Min.Y < A.Max.Y;
		}
		bool Intersect(const TIntRect& Other) const { return Intersect(*this, Other); }

		// "Min=(X=0 Y=0) Max=(X=4 Y=2)"
		FString ToString() const { return FString::Printf(TEXT("Min=(%s) Max=(%s)"), *Min.ToString(), *Max.ToString()); }
	};
}
