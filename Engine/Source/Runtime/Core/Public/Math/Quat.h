// FQuat (UE::Math::TQuat<double>): a rotation quaternion (X, Y, Z, W); A * B rotates by B first, then by A.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include <type_traits>

namespace UE::Math
{
	template <typename T>
	struct TQuat
	{
		static_assert(std::is_floating_point_v<T>, "TQuat holds float or double");
		using FReal = T;

		T X;
		T Y;
		T Z;
		T W;

		static const TQuat Identity;

		TQuat() : X(0), Y(0), Z(0), W(1) {}
		TQuat(T InX, T InY, T InZ, T InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
		explicit TQuat(EForceInit ZeroOrNot) : X(0), Y(0), Z(0), W(ZeroOrNot == ForceInitToZero ? T(0) : T(1)) {}
		explicit TQuat(ENoInit) {}
		explicit TQuat(const TRotator<T>& R);
		// Rotation of AngleRad radians about Axis (unit length).
		TQuat(const TVector<T>& Axis, T AngleRad)
		{
			T S, C;
			FMath::SinCos(&S, &C, T(0.5) * AngleRad);
			X = S * Axis.X;
			Y = S * Axis.Y;
			Z = S * Axis.Z;
			W = C;
		}
		template <typename FArg>
			requires(!std::is_same_v<T, FArg>)
		explicit TQuat(const TQuat<FArg>& From) : X(T(From.X)), Y(T(From.Y)), Z(T(From.Z)), W(T(From.W)) {}

		static TQuat MakeFromRotator(const TRotator<T>& R) { return R.Quaternion(); }
		static TQuat MakeFromEuler(const TVector<T>& Euler);

		TQuat operator+(const TQuat& Q) const { return TQuat(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
		TQuat operator-(const TQuat& Q) const { return TQuat(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
		TQuat operator-() const { return TQuat(-X, -Y, -Z, -W); }
		TQuat& operator+=(const TQuat& Q) { X += Q.X; Y += Q.Y; Z += Q.Z; W += Q.W; return *this; }
		TQuat& operator-=(const TQuat& Q) { X -= Q.X; Y -= Q.Y; Z -= Q.Z; W -= Q.W; return *this; }
		// Composition: (A * B).RotateVector(V) == A.RotateVector(B.RotateVector(V)).
		TQuat operator*(const TQuat& Q) const
		{
			return TQuat(
				W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y,
				W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
				W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
				W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
		}
		TQuat& operator*=(const TQuat& Q) { *this = *this * Q; return *this; }
		TVector<T> operator*(const TVector<T>& V) const { return RotateVector(V); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TQuat operator*(FArg Scale) const { return TQuat(X * T(Scale), Y * T(Scale), Z * T(Scale), W * T(Scale)); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TQuat operator/(FArg Scale) const { const T Recip = T(1) / T(Scale); return TQuat(X * Recip, Y * Recip, Z * Recip, W * Recip); }
		// 4D dot product.
		T operator|(const TQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

		// Exact comparisons; Equals also treats Q and -Q (the same rotation) as equal.
		bool operator==(const TQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
		bool operator!=(const TQuat& Q) const { return !(*this == Q); }
		bool Equals(const TQuat& Q, T Tolerance = UE_KINDA_SMALL_NUMBER) const
		{
			return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance && FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance)
				|| (FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance && FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance);
		}
		bool IsIdentity(T Tolerance = UE_SMALL_NUMBER) const { return Equals(Identity, Tolerance); }

		T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
		T SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
		bool IsNormalized() const { return FMath::Abs(T(1) - SizeSquared()) < T(UE_THRESH_QUAT_NORMALIZED); }
		bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W); }
		// Scales to unit length, or becomes the identity when the squared length is at most Tolerance.
		void Normalize(T Tolerance = UE_SMALL_NUMBER)
		{
			const T SquareSum = SizeSquared();
			if (SquareSum >= Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				X *= Scale;
				Y *= Scale;
				Z *= Scale;
				W *= Scale;
			}
			else
			{
				*this = Identity;
			}
		}
		TQuat GetNormalized(T Tolerance = UE_SMALL_NUMBER) const { TQuat Result(*this); Result.Normalize(Tolerance); return Result; }
		// The opposite rotation (the conjugate; the quaternion must be normalized).
		TQuat Inverse() const { return TQuat(-X, -Y, -Z, W); }
		// Moves W to be non-negative (same rotation).
		void EnforceShortestArcWith(const TQuat& OtherQuat)
		{
			if ((*this | OtherQuat) < T(0))
			{
				*this = -*this;
			}
		}

		TVector<T> RotateVector(const TVector<T>& V) const;
		TVector<T> UnrotateVector(const TVector<T>& V) const;
		TVector<T> GetAxisX() const;
		TVector<T> GetAxisY() const;
		TVector<T> GetAxisZ() const;
		TVector<T> GetForwardVector() const { return GetAxisX(); }
		TVector<T> GetRightVector() const { return GetAxisY(); }
		TVector<T> GetUpVector() const { return GetAxisZ(); }
		TVector<T> Vector() const { return GetAxisX(); }
		TRotator<T> Rotator() const;
		// (Roll, Pitch, Yaw) in degrees.
		TVector<T> Euler() const;

		// Angle in radians, [0, 2 PI].
		T GetAngle() const { return T(2) * FMath::Acos(W); }
		TVector<T> GetRotationAxis() const;
		void ToAxisAndAngle(TVector<T>& Axis, T& Angle) const { Angle = GetAngle(); Axis = GetRotationAxis(); }
		// The angle in radians between the two rotations.
		T AngularDistance(const TQuat& Q) const
		{
			const T InnerProd = X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W;
			return FMath::Acos((T(2) * InnerProd * InnerProd) - T(1));
		}

		// The rotation taking direction A to direction B.
		static TQuat FindBetweenNormals(const TVector<T>& NormalA, const TVector<T>& NormalB);
		static TQuat FindBetweenVectors(const TVector<T>& A, const TVector<T>& B);
		static TQuat FindBetween(const TVector<T>& A, const TVector<T>& B) { return FindBetweenVectors(A, B); }

		// Spherical interpolation along the shorter arc; Slerp normalizes the result.
		static TQuat Slerp_NotNormalized(const TQuat& Quat1, const TQuat& Quat2, T Slerp)
		{
			const T RawCosom = Quat1 | Quat2;
			const T Cosom = RawCosom >= T(0) ? RawCosom : -RawCosom;
			T Scale0, Scale1;
			if (Cosom < T(0.9999))
			{
				const T Omega = FMath::Acos(Cosom);
				const T InvSin = T(1) / FMath::Sin(Omega);
				Scale0 = FMath::Sin((T(1) - Slerp) * Omega) * InvSin;
				Scale1 = FMath::Sin(Slerp * Omega) * InvSin;
			}
			else
			{
				Scale0 = T(1) - Slerp;
				Scale1 = Slerp;
			}
			Scale1 = RawCosom >= T(0) ? Scale1 : -Scale1;
			return TQuat(Scale0 * Quat1.X + Scale1 * Quat2.X, Scale0 * Quat1.Y + Scale1 * Quat2.Y, Scale0 * Quat1.Z + Scale1 * Quat2.Z, Scale0 * Quat1.W + Scale1 * Quat2.W);
		}
		static TQuat Slerp(const TQuat& Quat1, const TQuat& Quat2, T Alpha) { return Slerp_NotNormalized(Quat1, Quat2, Alpha).GetNormalized(); }

		// "X=0.000000000 Y=0.000000000 Z=0.000000000 W=1.000000000"
		FString ToString() const { return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), double(X), double(Y), double(Z), double(W)); }
		bool InitFromString(const FString& InSourceString);
	};

	template <typename T> inline const TQuat<T> TQuat<T>::Identity(0, 0, 0, 1);

	template <typename T, typename FArg>
		requires std::is_arithmetic_v<FArg>
	inline TQuat<T> operator*(FArg Scale, const TQuat<T>& Q)
	{
		return Q * Scale;
	}
}

#include "Math/Vector.h"
#include "Math/Rotator.h"

namespace UE::Math
{
	template <typename T>
	TQuat<T>::TQuat(const TRotator<T>& R)
	{
		*this = R.Quaternion();
	}

	template <typename T>
	TQuat<T> TQuat<T>::MakeFromEuler(const TVector<T>& Euler)
	{
		return TRotator<T>::MakeFromEuler(Euler).Quaternion();
	}

	template <typename T>
	TVector<T> TQuat<T>::RotateVector(const TVector<T>& V) const
	{
		// V' = V + 2W(Q x V) + 2(Q x (Q x V)), with Q the vector part.
		const TVector<T> Q(X, Y, Z);
		const TVector<T> TT = (Q ^ V) * T(2);
		return V + (TT * W) + (Q ^ TT);
	}

	template <typename T>
	TVector<T> TQuat<T>::UnrotateVector(const TVector<T>& V) const
	{
		const TVector<T> Q(-X, -Y, -Z);
		const TVector<T> TT = (Q ^ V) * T(2);
		return V + (TT * W) + (Q ^ TT);
	}

	template <typename T>
	TVector<T> TQuat<T>::GetAxisX() const { return RotateVector(TVector<T>(1, 0, 0)); }
	template <typename T>
	TVector<T> TQuat<T>::GetAxisY() const { return RotateVector(TVector<T>(0, 1, 0)); }
	template <typename T>
	TVector<T> TQuat<T>::GetAxisZ() const { return RotateVector(TVector<T>(0, 0, 1)); }

	template <typename T>
	TVector<T> TQuat<T>::GetRotationAxis() const
	{
		const T SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum < T(UE_SMALL_NUMBER))
		{
			return TVector<T>(1, 0, 0);
		}
		const T Scale = FMath::InvSqrt(SquareSum);
		return TVector<T>(X * Scale, Y * Scale, Z * Scale);
	}

	template <typename T>
	TRotator<T> TQuat<T>::Rotator() const
	{
		// Pitch is asin(2(ZX - WY)); at +-90 degrees (gimbal lock) yaw takes the whole heading and roll follows from it.
		const T SingularityTest = Z * X - W * Y;
		const T YawY = T(2) * (W * Z + X * Y);
		const T YawX = T(1) - T(2) * (Y * Y + Z * Z);
		const T SingularityThreshold = T(0.4999995);
		const T RadToDeg = T(180) / T(UE_DOUBLE_PI);
		TRotator<T> Result;
		if (SingularityTest < -SingularityThreshold)
		{
			Result.Pitch = T(-90);
			Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
			Result.Roll = TRotator<T>::NormalizeAxis(-Result.Yaw - (T(2) * FMath::Atan2(X, W) * RadToDeg));
		}
		else if (SingularityTest > SingularityThreshold)
		{
			Result.Pitch = T(90);
			Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
			Result.Roll = TRotator<T>::NormalizeAxis(Result.Yaw - (T(2) * FMath::Atan2(X, W) * RadToDeg));
		}
		else
		{
			Result.Pitch = FMath::Asin(T(2) * SingularityTest) * RadToDeg;
			Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
			Result.Roll = FMath::Atan2(T(-2) * (W * X + Y * Z), T(1) - T(2) * (X * X + Y * Y)) * RadToDeg;
		}
		return Result;
	}

	template <typename T>
	TVector<T> TQuat<T>::Euler() const
	{
		return Rotator().Euler();
	}

	template <typename T>
	TQuat<T> TQuat<T>::FindBetweenNormals(const TVector<T>& A, const TVector<T>& B)
	{
		const T NormAB = T(1);
		T W0 = NormAB + (A | B);
		TQuat Result;
		if (W0 >= T(1e-6) * NormAB)
		{
			Result = TQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, W0);
		}
		else
		{
			// Opposite directions: any axis perpendicular to A does.
			W0 = T(0);
			Result = FMath::Abs(A.X) > FMath::Abs(A.Y) ? TQuat(-A.Z, T(0), A.X, W0) : TQuat(T(0), -A.Z, A.Y, W0);
		}
		Result.Normalize();
		return Result;
	}

	template <typename T>
	TQuat<T> TQuat<T>::FindBetweenVectors(const TVector<T>& A, const TVector<T>& B)
	{
		return FindBetweenNormals(A.GetSafeNormal(), B.GetSafeNormal());
	}

	template <typename T>
	bool TQuat<T>::InitFromString(const FString& InSourceString)
	{
		double NewX = 0.0, NewY = 0.0, NewZ = 0.0, NewW = 0.0;
		const bool bSuccessful = Private::ParseKeyedNumber(InSourceString, TEXT("X"), NewX) && Private::ParseKeyedNumber(InSourceString, TEXT("Y"), NewY)
			&& Private::ParseKeyedNumber(InSourceString, TEXT("Z"), NewZ) && Private::ParseKeyedNumber(InSourceString, TEXT("W"), NewW);
		if (bSuccessful)
		{
			*this = TQuat(T(NewX), T(NewY), T(NewZ), T(NewW));
		}
		return bSuccessful;
	}

	template <typename T>
	TQuat<T> TRotator<T>::Quaternion() const
	{
		// Roll about X, then pitch about Y, then yaw about Z; pitch and roll turn the opposite way to the
		// right-hand rule in this left-handed space.
		const T HalfDegToRad = T(UE_DOUBLE_PI) / T(360);
		T SP, CP, SY, CY, SR, CR;
		FMath::SinCos(&SP, &CP, FMath::Fmod(Pitch, T(360)) * HalfDegToRad);
		FMath::SinCos(&SY, &CY, FMath::Fmod(Yaw, T(360)) * HalfDegToRad);
		FMath::SinCos(&SR, &CR, FMath::Fmod(Roll, T(360)) * HalfDegToRad);
		return TQuat<T>(
			CR * SP * SY - SR * CP * CY,
			-CR * SP * CY - SR * CP * SY,
			CR * CP * SY - SR * SP * CY,
			CR * CP * CY + SR * SP * SY);
	}

	template <typename T>
	TRotator<T>::TRotator(const TQuat<T>& Quat)
	{
		*this = Quat.Rotator();
	}

	template <typename T>
	TVector<T> TRotator<T>::RotateVector(const TVector<T>& V) const
	{
		return Quaternion().RotateVector(V);
	}

	template <typename T>
	TVector<T> TRotator<T>::UnrotateVector(const TVector<T>& V) const
	{
		return Quaternion().UnrotateVector(V);
	}

	template <typename T>
	TRotator<T> TRotator<T>::GetInverse() const
	{
		return Quaternion().Inverse().Rotator();
	}

	template <typename T>
	TQuat<T> TVector<T>::ToOrientationQuat() const
	{
		// Yaw, then pitch, no roll.
		const T YawRad = FMath::Atan2(Y, X);
		const T PitchRad = FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y));
		T SP, SY, CP, CY;
		FMath::SinCos(&SP, &CP, PitchRad * T(0.5));
		FMath::SinCos(&SY, &CY, YawRad * T(0.5));
		return TQuat<T>(SP * SY, -SP * CY, CP * SY, CP * CY);
	}
}
