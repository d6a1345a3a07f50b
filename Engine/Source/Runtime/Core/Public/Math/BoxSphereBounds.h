// FBoxSphereBounds: a bounding box (origin and half extent) together with a bounding sphere radius around the same origin.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Box.h"
#include "Math/Transform.h"

namespace UE::Math
{
	template <typename T, typename TExtent>
	struct TBoxSphereBounds
	{
		using FReal = T;

		TVector<T> Origin;
		TVector<TExtent> BoxExtent;
		TExtent SphereRadius;

		TBoxSphereBounds() : Origin(0, 0, 0), BoxExtent(0, 0, 0), SphereRadius(0) {}
		explicit TBoxSphereBounds(EForceInit) : TBoxSphereBounds() {}
		TBoxSphereBounds(const TVector<T>& InOrigin, const TVector<TExtent>& InBoxExtent, TExtent InSphereRadius)
			: Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius) {}
		// The box and the sphere that encloses it.
		TBoxSphereBounds(const TBox<T>& Box)
		{
			TVector<T> LocalExtent;
			Box.GetCenterAndExtents(Origin, LocalExtent);
			BoxExtent = TVector<TExtent>(LocalExtent);
			SphereRadius = TExtent(BoxExtent.Size());
		}
		// The bounds of the points: box from their extremes, sphere radius to the farthest point.
		TBoxSphereBounds(const TVector<T>* Points, uint32 NumPoints)
		{
			const TBox<T> BoundingBox(Points, int32(NumPoints));
			TVector<T> LocalExtent;
			BoundingBox.GetCenterAndExtents(Origin, LocalExtent);
			BoxExtent = TVector<TExtent>(LocalExtent);
			T MaxDistSquared = T(0);
			for (uint32 Index = 0; Index < NumPoints; ++Index)
			{
				MaxDistSquared = FMath::Max(MaxDistSquared, (Points[Index] - Origin).SizeSquared());
			}
			SphereRadius = TExtent(FMath::Sqrt(MaxDistSquared));
		}

		TBox<T> GetBox() const { return TBox<T>(Origin - TVector<T>(BoxExtent), Origin + TVector<T>(BoxExtent)); }
		TVector<T> GetBoxExtrema(uint32 Extrema) const { return Extrema ? Origin + TVector<T>(BoxExtent) : Origin - TVector<T>(BoxExtent); }
		// The bounds of both: the union box, and a sphere enclosing both spheres around the new origin.
		TBoxSphereBounds operator+(const TBoxSphereBounds& Other) const
		{
			TBox<T> BoundingBox = GetBox() + Other.GetBox();
			TBoxSphereBounds Result(BoundingBox);
			const T FarthestA = (Origin - Result.Origin).Size() + T(SphereRadius);
			const T FarthestB = (Other.Origin - Result.Origin).Size() + T(Other.SphereRadius);
			Result.SphereRadius = TExtent(FMath::Min<T>(T(Result.SphereRadius), FMath::Max(FarthestA, FarthestB)));
			return Result;
		}
		bool operator==(const TBoxSphereBounds& Other) const { return Origin == Other.Origin && BoxExtent == Other.BoxExtent && SphereRadius == Other.SphereRadius; }
		bool operator!=(const TBoxSphereBounds& Other) const { return !(*this == Other); }

		T ComputeSquaredDistanceFromBoxToPoint(const TVector<T>& Point) const { return GetBox().ComputeSquaredDistanceToPoint(Point); }
		TBoxSphereBounds ExpandBy(T ExpandAmount) const
		{
			return TBoxSphereBounds(Origin, BoxExtent + TVector<TExtent>(TExtent(ExpandAmount)), SphereRadius + TExtent(ExpandAmount));
		}
		// The bounds of the transformed box; the radius scales by the largest axis scale.
		TBoxSphereBounds TransformBy(const TTransform<T>& M) const
		{
			TBoxSphereBounds Result(GetBox().TransformBy(M));
			Result.SphereRadius = FMath::Min<TExtent>(Result.SphereRadius, TExtent(SphereRadius * M.GetMaximumAxisScale()));
			return Result;
		}

		// "Origin=X=0.000 Y=0.000 Z=0.000, BoxExtent=(X=1.000 Y=1.000 Z=1.000), SphereRadius=(1.732051)"
		FString ToString() const
		{
			return FString::Printf(TEXT("Origin=%s, BoxExtent=(%s), SphereRadius=(%f)"), *Origin.ToString(), *BoxExtent.ToString(), double(SphereRadius));
		}
	};
}
