// FBox (UE::Math::TBox<double>): an axis-aligned bounding box given by Min and Max, with an IsValid flag.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Transform.h"
#include "Misc/AssertionMacros.h"

namespace UE::Math
{
	template <typename T>
	struct TBox
	{
		using FReal = T;

		TVector<T> Min;
		TVector<T> Max;
		// 0 until a point or a valid box has been added.
		uint8 IsValid;

		TBox() : Min(0, 0, 0), Max(0, 0, 0), IsValid(0) {}
		explicit TBox(EForceInit) : Min(0, 0, 0), Max(0, 0, 0), IsValid(0) {}
		TBox(const TVector<T>& InMin, const TVector<T>& InMax) : Min(InMin), Max(InMax), IsValid(1) {}
		// The bounds of the points (invalid when there are none).
		TBox(const TVector<T>* Points, int32 Count) : TBox()
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				*this += Points[Index];
			}
		}
		explicit TBox(const TArray<TVector<T>>& Points) : TBox(Points.GetData(), Points.Num()) {}
		template <typename FArg>
			requires(!std::is_same_v<T, FArg>)
		explicit TBox(const TBox<FArg>& From) : Min(TVector<T>(From.Min)), Max(TVector<T>(From.Max)), IsValid(From.IsValid) {}

		static TBox BuildAABB(const TVector<T>& Origin, const TVector<T>& Extent) { return TBox(Origin - Extent, Origin + Extent); }

		// Exact comparison of the corners (validity is not compared).
		bool operator==(const TBox& Other) const { return Min == Other.Min && Max == Other.Max; }
		bool operator!=(const TBox& Other) const { return !(*this == Other); }
		bool Equals(const TBox& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const { return Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance); }

		// Grows the box to contain the point; an invalid box becomes the point.
		TBox& operator+=(const TVector<T>& Other)
		{
			if (IsValid)
			{
				Min = Min.ComponentMin(Other);
				Max = Max.ComponentMax(Other);
			}
			else
			{
				Min = Max = Other;
				IsValid = 1;
			}
			return *this;
		}
		TBox operator+(const TVector<T>& Other) const { return TBox(*this) += Other; }
		// Grows the box to contain the other box; invalid boxes add nothing.
		TBox& operator+=(const TBox& Other)
		{
			if (IsValid && Other.IsValid)
			{
				Min = Min.ComponentMin(Other.Min);
				Max = Max.ComponentMax(Other.Max);
			}
			else if (Other.IsValid)
			{
				*this = Other;
			}
			return *this;
		}
		TBox operator+(const TBox& Other) const { return TBox(*this) += Other; }
		TVector<T>& operator[](int32 Index) { check(Index == 0 || Index == 1); return Index == 0 ? Min : Max; }

		void Init() { Min = Max = TVector<T>::ZeroVector; IsValid = 0; }
		T ComputeSquaredDistanceToPoint(const TVector<T>& Point) const
		{
			T DistSquared = T(0);
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				if (Point[Axis] < Min[Axis]) DistSquared += FMath::Square(Point[Axis] - Min[Axis]);
				else if (Point[Axis] > Max[Axis]) DistSquared += FMath::Square(Point[Axis] - Max[Axis]);
			}
			return DistSquared;
		}
		TVector<T> GetClosestPointTo(const TVector<T>& Point) const
		{
			return TVector<T>(FMath::Clamp(Point.X, Min.X, Max.X), FMath::Clamp(Point.Y, Min.Y, Max.Y), FMath::Clamp(Point.Z, Min.Z, Max.Z));
		}

		TBox ExpandBy(T W) const { return TBox(Min - TVector<T>(W, W, W), Max + TVector<T>(W, W, W)); }
		TBox ExpandBy(const TVector<T>& V) const { return TBox(Min - V, Max + V); }
		TBox ExpandBy(const TVector<T>& Neg, const TVector<T>& Pos) const { return TBox(Min - Neg, Max + Pos); }
		TBox ShiftBy(const TVector<T>& Offset) const { return TBox(Min + Offset, Max + Offset); }
		TBox MoveTo(const TVector<T>& Destination) const { const TVector<T> Offset = Destination - GetCenter(); return TBox(Min + Offset, Max + Offset); }

		TVector<T> GetCenter() const { return (Min + Max) * T(0.5); }
		// Half the size.
		TVector<T> GetExtent() const { return (Max - Min) * T(0.5); }
		TVector<T> GetSize() const { return Max - Min; }
		void GetCenterAndExtents(TVector<T>& Center, TVector<T>& Extents) const
		{
			Extents = GetExtent();
			Center = Min + Extents;
		}
		T GetVolume() const { return (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z); }
		void GetVertices(TVector<T>* Out) const
		{
			Out[0] = TVector<T>(Min);
			Out[1] = TVector<T>(Min.X, Min.Y, Max.Z);
			Out[2] = TVector<T>(Min.X, Max.Y, Min.Z);
			Out[3] = TVector<T>(Max.X, Min.Y, Min.Z);
			Out[4] = TVector<T>(Max.X, Max.Y, Min.Z);
			Out[5] = TVector<T>(Max.X, Min.Y, Max.Z);
			Out[6] = TVector<T>(Min.X, Max.Y, Max.Z);
			Out[7] = TVector<T>(Max);
		}

		// Strictly inside (a point on a face is not).
		bool IsInside(const TVector<T>& In) const
		{
			return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y && In.Z > Min.Z && In.Z < Max.Z;
		}
		bool IsInsideOrOn(const TVector<T>& In) const
		{
			return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z && In.Z <= Max.Z;
		}
		bool IsInside(const TBox& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
		bool IsInsideOrOn(const TBox& Other) const { return IsInsideOrOn(Other.Min) && IsInsideOrOn(Other.Max); }
		bool IsInsideXY(const TVector<T>& In) const { return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y; }
		// Overlap test; boxes that only touch intersect.
		bool Intersect(const TBox& Other) const
		{
			if (Min.X > Other.Max.X || Other.Min.X > Max.X) return false;
			if (Min.Y > Other.Max.Y || Other.Min.Y > Max.Y) return false;
			if (Min.Z > Other.Max.Z || Other.Min.Z > Max.Z) return false;
			return true;
		}
		bool IntersectXY(const TBox& Other) const
		{
			if (Min.X > Other.Max.X || Other.Min.X > Max.X) return false;
			if (Min.Y > Other.Max.Y || Other.Min.Y > Max.Y) return false;
			return true;
		}
		// The common part, or an invalid box when the boxes do not intersect.
		TBox Overlap(const TBox& Other) const
		{
			if (!Intersect(Other))
			{
				return TBox(ForceInit);
			}
			return TBox(Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max));
		}

		// The axis-aligned bounds of the transformed box.
		TBox TransformBy(const TTransform<T>& M) const
		{
			if (!IsValid)
			{
				return TBox(ForceInit);
			}
			TVector<T> Corners[8];
			GetVertices(Corners);
			TBox Result(ForceInit);
			for (const TVector<T>& Corner : Corners)
			{
				Result += M.TransformPosition(Corner);
			}
			return Result;
		}
		TBox InverseTransformBy(const TTransform<T>& M) const
		{
			if (!IsValid)
			{
				return TBox(ForceInit);
			}
			TVector<T> Corners[8];
			GetVertices(Corners);
			TBox Result(ForceInit);
			for (const TVector<T>& Corner : Corners)
			{
				Result += M.InverseTransformPosition(Corner);
			}
			return Result;
		}

		// "IsValid=true, Min=(X=0.000 Y=0.000 Z=0.000), Max=(X=1.000 Y=1.000 Z=1.000)"
		FString ToString() const
		{
			return FString::Printf(TEXT("IsValid=%s, Min=(%s), Max=(%s)"), IsValid ? TEXT("true") : TEXT("false"), *Min.ToString(), *Max.ToString());
		}
	};
}
