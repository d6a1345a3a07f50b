// FVector (UE::Math::TVector<double>): a 3D vector in the engine's left-handed, Z-up space (X forward, Y right, Z up).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/CString.h"
#include "Misc/Char.h"
#include "Templates/TypeHash.h"
#include "Misc/AssertionMacros.h"
#include <type_traits>

namespace UE::Math
{
	namespace Private
	{
		// Reads "Key=<number>" out of text such as "X=1.0 Y=2.0 Z=3.0" (keys ignore case).
		inline bool ParseKeyedNumber(const FString& Text, const TCHAR* Key, double& OutValue)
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
	}

	template <typename T>
	struct TVector
	{
		static_assert(std::is_floating_point_v<T>, "TVector holds float or double");
		using FReal = T;

		T X;
		T Y;
		T Z;

		static const TVector ZeroVector;
		static const TVector OneVector;
		static const TVector UpVector;
		static const TVector DownVector;
		static const TVector ForwardVector;
		static const TVector BackwardVector;
		static const TVector RightVector;
		static const TVector LeftVector;
		static const TVector XAxisVector;
		static const TVector YAxisVector;
		static const TVector ZAxisVector;

		static TVector Zero() { return ZeroVector; }
		static TVector One() { return OneVector; }
		static TVector UnitX() { return XAxisVector; }
		static TVector UnitY() { return YAxisVector; }
		static TVector UnitZ() { return ZAxisVector; }

		TVector() : X(0), Y(0), Z(0) {}
		explicit TVector(T InF) : X(InF), Y(InF), Z(InF) {}
		TVector(T InX, T InY, T InZ) : X(InX), Y(InY), Z(InZ) {}
		explicit TVector(EForceInit) : X(0), Y(0), Z(0) {}
		explicit TVector(ENoInit) {}
		explicit TVector(const TVector2<T>& V, T InZ);
		explicit TVector(const TVector4<T>& V);
		// From an FLinearColor: X, Y, Z take R, G, B.
		template <typename ColorType>
			requires std::is_same_v<ColorType, FLinearColor>
		explicit TVector(const ColorType& InColor) : X(InColor.R), Y(InColor.G), Z(InColor.B) {}
		template <typename IntType>
		explicit TVector(const TIntPoint<IntType>& P) : X(T(P.X)), Y(T(P.Y)), Z(0) {}
		// Between float and double vectors.
		template <typename FArg>
			requires(!std::is_same_v<T, FArg>)
		explicit TVector(const TVector<FArg>& From) : X(T(From.X)), Y(T(From.Y)), Z(T(From.Z)) {}

		// Cross product.
		TVector operator^(const TVector& V) const { return TVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X); }
		static TVector CrossProduct(const TVector& A, const TVector& B) { return A ^ B; }
		TVector Cross(const TVector& V) const { return *this ^ V; }
		// Dot product.
		T operator|(const TVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
		static T DotProduct(const TVector& A, const TVector& B) { return A | B; }
		T Dot(const TVector& V) const { return *this | V; }

		TVector operator+(const TVector& V) const { return TVector(X + V.X, Y + V.Y, Z + V.Z); }
		TVector operator-(const TVector& V) const { return TVector(X - V.X, Y - V.Y, Z - V.Z); }
		TVector operator*(const TVector& V) const { return TVector(X * V.X, Y * V.Y, Z * V.Z); }
		TVector operator/(const TVector& V) const { return TVector(X / V.X, Y / V.Y, Z / V.Z); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector operator+(FArg Bias) const { return TVector(X + T(Bias), Y + T(Bias), Z + T(Bias)); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector operator-(FArg Bias) const { return TVector(X - T(Bias), Y - T(Bias), Z - T(Bias)); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector operator*(FArg Scale) const { return TVector(X * T(Scale), Y * T(Scale), Z * T(Scale)); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector operator/(FArg Scale) const { const T RScale = T(1) / T(Scale); return TVector(X * RScale, Y * RScale, Z * RScale); }
		TVector operator-() const { return TVector(-X, -Y, -Z); }

		TVector& operator+=(const TVector& V) { X += V.X; Y += V.Y; Z += V.Z; return *this; }
		TVector& operator-=(const TVector& V) { X -= V.X; Y -= V.Y; Z -= V.Z; return *this; }
		TVector& operator*=(const TVector& V) { X *= V.X; Y *= V.Y; Z *= V.Z; return *this; }
		TVector& operator/=(const TVector& V) { X /= V.X; Y /= V.Y; Z /= V.Z; return *this; }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector& operator*=(FArg Scale) { X *= T(Scale); Y *= T(Scale); Z *= T(Scale); return *this; }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TVector& operator/=(FArg Scale) { const T RScale = T(1) / T(Scale); X *= RScale; Y *= RScale; Z *= RScale; return *this; }

		// Exact comparisons; use Equals for a tolerance.
		bool operator==(const TVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
		bool operator!=(const TVector& V) const { return !(*this == V); }
		bool Equals(const TVector& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
		{
			return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
		}
		bool AllComponentsEqual(T Tolerance = UE_KINDA_SMALL_NUMBER) const
		{
			return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
		}

		T& operator[](int32 Index) { check(Index >= 0 && Index < 3); return (&X)[Index]; }
		T operator[](int32 Index) const { check(Index >= 0 && Index < 3); return (&X)[Index]; }
		T& Component(int32 Index) { return (*this)[Index]; }
		T Component(int32 Index) const { return (*this)[Index]; }

		void Set(T InX, T InY, T InZ) { X = InX; Y = InY; Z = InZ; }

		T GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
		T GetAbsMax() const { return FMath::Max(FMath::Max(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
		T GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
		T GetAbsMin() const { return FMath::Min(FMath::Min(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
		TVector ComponentMin(const TVector& Other) const { return TVector(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y), FMath::Min(Z, Other.Z)); }
		TVector ComponentMax(const TVector& Other) const { return TVector(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y), FMath::Max(Z, Other.Z)); }
		static TVector Min(const TVector& A, const TVector& B) { return A.ComponentMin(B); }
		static TVector Max(const TVector& A, const TVector& B) { return A.ComponentMax(B); }
		TVector GetAbs() const { return TVector(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
		TVector GetSignVector() const { return TVector(X >= T(0) ? T(1) : T(-1), Y >= T(0) ? T(1) : T(-1), Z >= T(0) ? T(1) : T(-1)); }

		T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
		T Length() const { return Size(); }
		T SizeSquared() const { return X * X + Y * Y + Z * Z; }
		T SquaredLength() const { return SizeSquared(); }
		T Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
		T SizeSquared2D() const { return X * X + Y * Y; }

		bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const
		{
			return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
		}
		bool IsZero() const { return X == T(0) && Y == T(0) && Z == T(0); }
		bool IsUnit(T LengthSquaredTolerance = UE_KINDA_SMALL_NUMBER) const { return FMath::Abs(T(1) - SizeSquared()) < LengthSquaredTolerance; }
		bool IsNormalized() const { return FMath::Abs(T(1) - SizeSquared()) < T(UE_THRESH_VECTOR_NORMALIZED); }
		bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

		// Scales to unit length unless the squared length is at most Tolerance; returns whether it did.
		bool Normalize(T Tolerance = UE_SMALL_NUMBER)
		{
			const T SquareSum = SizeSquared();
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				X *= Scale;
				Y *= Scale;
				Z *= Scale;
				return true;
			}
			return false;
		}
		// A unit copy, or ResultIfZero when the squared length is at most Tolerance.
		TVector GetSafeNormal(T Tolerance = UE_SMALL_NUMBER, const TVector& ResultIfZero = ZeroVector) const
		{
			const T SquareSum = SizeSquared();
			if (SquareSum == T(1))
			{
				return *this;
			}
			if (SquareSum < Tolerance)
			{
				return ResultIfZero;
			}
			const T Scale = FMath::InvSqrt(SquareSum);
			return TVector(X * Scale, Y * Scale, Z * Scale);
		}
		TVector GetSafeNormal2D(T Tolerance = UE_SMALL_NUMBER, const TVector& ResultIfZero = ZeroVector) const
		{
			const T SquareSum = X * X + Y * Y;
			if (SquareSum == T(1))
			{
				return Z == T(0) ? *this : TVector(X, Y, T(0));
			}
			if (SquareSum < Tolerance)
			{
				return ResultIfZero;
			}
			const T Scale = FMath::InvSqrt(SquareSum);
			return TVector(X * Scale, Y * Scale, T(0));
		}
		TVector GetUnsafeNormal() const { const T Scale = FMath::InvSqrt(SizeSquared()); return TVector(X * Scale, Y * Scale, Z * Scale); }
		void ToDirectionAndLength(TVector& OutDir, T& OutLength) const
		{
			OutLength = Size();
			if (OutLength > T(UE_SMALL_NUMBER))
			{
				OutDir = *this * (T(1) / OutLength);
			}
			else
			{
				OutDir = ZeroVector;
			}
		}
		TVector GetClampedToSize(T Min, T Max) const
		{
			T VecSize = Size();
			const TVector VecDir = (VecSize > T(UE_SMALL_NUMBER)) ? (*this / VecSize) : ZeroVector;
			VecSize = FMath::Clamp(VecSize, Min, Max);
			return VecDir * VecSize;
		}
		TVector GetClampedToMaxSize(T MaxSize) const
		{
			if (MaxSize < T(UE_KINDA_SMALL_NUMBER))
			{
				return ZeroVector;
			}
			const T VSq = SizeSquared();
			if (VSq > MaxSize * MaxSize)
			{
				const T Scale = MaxSize * FMath::InvSqrt(VSq);
				return TVector(X * Scale, Y * Scale, Z * Scale);
			}
			return *this;
		}
		TVector BoundToCube(T Radius) const
		{
			return TVector(FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius), FMath::Clamp(Z, -Radius, Radius));
		}
		TVector ProjectOnTo(const TVector& A) const { return A * ((*this | A) / (A | A)); }
		TVector ProjectOnToNormal(const TVector& Normal) const { return Normal * (*this | Normal); }
		TVector MirrorByVector(const TVector& MirrorNormal) const { return *this - MirrorNormal * (T(2) * (*this | MirrorNormal)); }
		// Rotates around Axis (unit length) by AngleDeg degrees, in the engine's sense (Z axis: X towards Y).
		TVector RotateAngleAxis(const T AngleDeg, const TVector& Axis) const
		{
			T S, C;
			FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
			const T XX = Axis.X * Axis.X, YY = Axis.Y * Axis.Y, ZZ = Axis.Z * Axis.Z;
			const T XY = Axis.X * Axis.Y, YZ = Axis.Y * Axis.Z, ZX = Axis.Z * Axis.X;
			const T XS = Axis.X * S, YS = Axis.Y * S, ZS = Axis.Z * S;
			const T OMC = T(1) - C;
			return TVector(
				(OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
				(OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
				(OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z);
		}

		static T Dist(const TVector& V1, const TVector& V2) { return (V2 - V1).Size(); }
		static T Distance(const TVector& V1, const TVector& V2) { return Dist(V1, V2); }
		static T DistSquared(const TVector& V1, const TVector& V2) { return (V2 - V1).SizeSquared(); }
		static T Dist2D(const TVector& V1, const TVector& V2) { return (V2 - V1).Size2D(); }
		static T DistXY(const TVector& V1, const TVector& V2) { return Dist2D(V1, V2); }
		static T DistSquared2D(const TVector& V1, const TVector& V2) { return (V2 - V1).SizeSquared2D(); }
		static T DistSquaredXY(const TVector& V1, const TVector& V2) { return DistSquared2D(V1, V2); }
		static bool PointsAreNear(const TVector& Point1, const TVector& Point2, T Dist)
		{
			return FMath::Abs(Point1.X - Point2.X) < Dist && FMath::Abs(Point1.Y - Point2.Y) < Dist && FMath::Abs(Point1.Z - Point2.Z) < Dist;
		}
		static bool Parallel(const TVector& Normal1, const TVector& Normal2, T ParallelCosineThreshold = UE_THRESH_NORMALS_ARE_PARALLEL)
		{
			return FMath::Abs(Normal1 | Normal2) >= ParallelCosineThreshold;
		}
		static bool Orthogonal(const TVector& Normal1, const TVector& Normal2, T OrthogonalCosineThreshold = UE_THRESH_NORMALS_ARE_ORTHOGONAL)
		{
			return FMath::Abs(Normal1 | Normal2) <= OrthogonalCosineThreshold;
		}

		// The rotator that points X along this direction (no roll).
		TRotator<T> Rotation() const;
		TRotator<T> ToOrientationRotator() const;
		TQuat<T> ToOrientationQuat() const;

		// "X=1.000 Y=2.000 Z=3.000"
		FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), double(X), double(Y), double(Z)); }
		FString ToCompactString() const
		{
			if (IsNearlyZero())
			{
				return FString(TEXT("V(0)"));
			}
			FString Result = TEXT("V(");
			bool bFirst = true;
			const TCHAR* Names[] = { TEXT("X"), TEXT("Y"), TEXT("Z") };
			for (int32 Index = 0; Index < 3; ++Index)
			{
				const T Value = (*this)[Index];
				if (!FMath::IsNearlyZero(Value))
				{
					Result += FString::Printf(TEXT("%s%s=%.2f"), bFirst ? TEXT("") : TEXT(", "), Names[Index], double(Value));
					bFirst = false;
				}
			}
			return Result + TEXT(")");
		}
		// Reads "X=... Y=... Z=..." (as written by ToString); false, leaving the vector unchanged, when a key is missing.
		bool InitFromString(const FString& InSourceString)
		{
			double NewX = 0.0, NewY = 0.0, NewZ = 0.0;
			const bool bSuccessful = Private::ParseKeyedNumber(InSourceString, TEXT("X"), NewX)
				&& Private::ParseKeyedNumber(InSourceString, TEXT("Y"), NewY)
				&& Private::ParseKeyedNumber(InSourceString, TEXT("Z"), NewZ);
			if (bSuccessful)
			{
				Set(T(NewX), T(NewY), T(NewZ));
			}
			return bSuccessful;
		}
	};

	template <typename T> inline const TVector<T> TVector<T>::ZeroVector(0, 0, 0);
	template <typename T> inline const TVector<T> TVector<T>::OneVector(1, 1, 1);
	template <typename T> inline const TVector<T> TVector<T>::UpVector(0, 0, 1);
	template <typename T> inline const TVector<T> TVector<T>::DownVector(0, 0, -1);
	template <typename T> inline const TVector<T> TVector<T>::ForwardVector(1, 0, 0);
	template <typename T> inline const TVector<T> TVector<T>::BackwardVector(-1, 0, 0);
	template <typename T> inline const TVector<T> TVector<T>::RightVector(0, 1, 0);
	template <typename T> inline const TVector<T> TVector<T>::LeftVector(0, -1, 0);
	template <typename T> inline const TVector<T> TVector<T>::XAxisVector(1, 0, 0);
	template <typename T> inline const TVector<T> TVector<T>::YAxisVector(0, 1, 0);
	template <typename T> inline const TVector<T> TVector<T>::ZAxisVector(0, 0, 1);

	template <typename T, typename FArg>
		requires std::is_arithmetic_v<FArg>
	inline TVector<T> operator*(FArg Scale, const TVector<T>& V)
	{
		return V * Scale;
	}

	template <typename T>
	inline uint32 GetTypeHash(const TVector<T>& Vector)
	{
		return HashCombine(HashCombine(::GetTypeHash(Vector.X), ::GetTypeHash(Vector.Y)), ::GetTypeHash(Vector.Z));
	}
}

#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
#include "Math/Color.h"

namespace UE::Math
{
	template <typename T>
	TVector<T>::TVector(const TVector2<T>& V, T InZ) : X(V.X), Y(V.Y), Z(InZ)
	{
	}

	template <typename T>
	TVector<T>::TVector(const TVector4<T>& V) : X(V.X), Y(V.Y), Z(V.Z)
	{
	}
}
