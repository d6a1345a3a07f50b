// FRotator (UE::Math::TRotator<double>): Pitch, Yaw and Roll in degrees. Yaw turns about Z (X towards Y), Pitch about
// Y (positive raises X towards Z), Roll about X (positive lowers Y towards -Z); applied as Roll, then Pitch, then Yaw.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include <type_traits>

namespace UE::Math
{
	template <typename T>
	struct TRotator
	{
		static_assert(std::is_floating_point_v<T>, "TRotator holds float or double");
		using FReal = T;

		// Up and down (degrees).
		T Pitch;
		// Left and right (degrees).
		T Yaw;
		// About the forward axis (degrees).
		T Roll;

		static const TRotator ZeroRotator;

		TRotator() : Pitch(0), Yaw(0), Roll(0) {}
		explicit TRotator(T InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
		TRotator(T InPitch, T InYaw, T InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
		explicit TRotator(EForceInit) : Pitch(0), Yaw(0), Roll(0) {}
		explicit TRotator(ENoInit) {}
		explicit TRotator(const TQuat<T>& Quat);
		template <typename FArg>
			requires(!std::is_same_v<T, FArg>)
		explicit TRotator(const TRotator<FArg>& From) : Pitch(T(From.Pitch)), Yaw(T(From.Yaw)), Roll(T(From.Roll)) {}

		TRotator operator+(const TRotator& R) const { return TRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll); }
		TRotator operator-(const TRotator& R) const { return TRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TRotator operator*(FArg Scale) const { return TRotator(Pitch * T(Scale), Yaw * T(Scale), Roll * T(Scale)); }
		template <typename FArg>
			requires std::is_arithmetic_v<FArg>
		TRotator& operator*=(FArg Scale) { Pitch *= T(Scale); Yaw *= T(Scale); Roll *= T(Scale); return *this; }
		TRotator& operator+=(const TRotator& R) { Pitch += R.Pitch; Yaw += R.Yaw; Roll += R.Roll; return *this; }
		TRotator& operator-=(const TRotator& R) { Pitch -= R.Pitch; Yaw -= R.Yaw; Roll -= R.Roll; return *this; }
		// Exact comparisons; Equals compares angles modulo 360 with a tolerance.
		bool operator==(const TRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
		bool operator!=(const TRotator& R) const { return !(*this == R); }
		bool Equals(const TRotator& R, T Tolerance = UE_KINDA_SMALL_NUMBER) const
		{
			return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance
				&& FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
		}
		bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const
		{
			return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance && FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
		}
		bool IsZero() const { return ClampAxis(Pitch) == T(0) && ClampAxis(Yaw) == T(0) && ClampAxis(Roll) == T(0); }
		bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }

		TRotator& Add(T DeltaPitch, T DeltaYaw, T DeltaRoll) { Pitch += DeltaPitch; Yaw += DeltaYaw; Roll += DeltaRoll; return *this; }
		void SetComponentForAxis(int32 Axis, T Component) { (Axis == 0 ? Roll : (Axis == 1 ? Pitch : Yaw)) = Component; }

		// The unit vector this rotation points X to: (cos P cos Y, cos P sin Y, sin P).
		TVector<T> Vector() const
		{
			T SP, CP, SY, CY;
			FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(FMath::Fmod(Pitch, T(360))));
			FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(FMath::Fmod(Yaw, T(360))));
			return TVector<T>(CP * CY, CP * SY, SP);
		}
		TQuat<T> Quaternion() const;
		// (Roll, Pitch, Yaw)
		TVector<T> Euler() const { return TVector<T>(Roll, Pitch, Yaw); }
		static TRotator MakeFromEuler(const TVector<T>& Euler) { return TRotator(Euler.Y, Euler.Z, Euler.X); }
		TVector<T> RotateVector(const TVector<T>& V) const;
		TVector<T> UnrotateVector(const TVector<T>& V) const;
		TRotator GetInverse() const;

		// Every axis into [0, 360).
		TRotator Clamp() const { return TRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
		TRotator GetDenormalized() const { return Clamp(); }
		// Every axis into (-180, 180].
		TRotator GetNormalized() const { TRotator Rot = *this; Rot.Normalize(); return Rot; }
		void Normalize()
		{
			Pitch = NormalizeAxis(Pitch);
			Yaw = NormalizeAxis(Yaw);
			Roll = NormalizeAxis(Roll);
		}
		T GetManhattanDistance(const TRotator& Rotator) const
		{
			return FMath::Abs(NormalizeAxis(Yaw - Rotator.Yaw)) + FMath::Abs(NormalizeAxis(Pitch - Rotator.Pitch)) + FMath::Abs(NormalizeAxis(Roll - Rotator.Roll));
		}

		static T ClampAxis(T Angle) { return FMath::ClampAxisDegrees(Angle); }
		static T NormalizeAxis(T Angle) { return FMath::NormalizeAxisDegrees(Angle); }
		static uint8 CompressAxisToByte(T Angle) { return uint8(FMath::RoundToInt(Angle * T(256) / T(360)) & 0xFF); }
		static T DecompressAxisFromByte(uint8 Angle) { return T(Angle) * T(360) / T(256); }
		static uint16 CompressAxisToShort(T Angle) { return uint16(FMath::RoundToInt(Angle * T(65536) / T(360)) & 0xFFFF); }
		static T DecompressAxisFromShort(uint16 Angle) { return T(Angle) * T(360) / T(65536); }

		// "P=0.000000 Y=90.000000 R=0.000000"
		FString ToString() const { return FString::Printf(TEXT("P=%f Y=%f R=%f"), double(Pitch), double(Yaw), double(Roll)); }
		FString ToCompactString() const;
		// Reads "P=... Y=... R=..."; false, leaving the rotator unchanged, when a key is missing.
		bool InitFromString(const FString& InSourceString);
	};

	template <typename T> inline const TRotator<T> TRotator<T>::ZeroRotator(0, 0, 0);

	template <typename T, typename FArg>
		requires std::is_arithmetic_v<FArg>
	inline TRotator<T> operator*(FArg Scale, const TRotator<T>& R)
	{
		return R * Scale;
	}
}

#include "Math/Vector.h"
#include "Math/Quat.h"

namespace UE::Math
{
	template <typename T>
	TRotator<T> TVector<T>::Rotation() const
	{
		return TRotator<T>(
			FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y))),
			FMath::RadiansToDegrees(FMath::Atan2(Y, X)),
			T(0));
	}

	template <typename T>
	TRotator<T> TVector<T>::ToOrientationRotator() const
	{
		return Rotation();
	}

	template <typename T>
	FString TRotator<T>::ToCompactString() const
	{
		if (IsNearlyZero())
		{
			return FString(TEXT("R(0)"));
		}
		FString Result = TEXT("R(");
		bool bFirst = true;
		const T Values[] = { Pitch, Yaw, Roll };
		const TCHAR* Names[] = { TEXT("P"), TEXT("Y"), TEXT("R") };
		for (int32 Index = 0; Index < 3; ++Index)
		{
			if (!FMath::IsNearlyZero(Values[Index]))
			{
				Result += FString::Printf(TEXT("%s%s=%.2f"), bFirst ? TEXT("") : TEXT(", "), Names[Index], double(Values[Index]));
				bFirst = false;
			}
		}
		return Result + TEXT(")");
	}

	template <typename T>
	bool TRotator<T>::InitFromString(const FString& InSourceString)
	{
		double NewPitch = 0.0, NewYaw = 0.0, NewRoll = 0.0;
		const bool bSuccessful = Private::ParseKeyedNumber(InSourceString, TEXT("P"), NewPitch)
			&& Private::ParseKeyedNumber(InSourceString, TEXT("Y"), NewYaw)
			&& Private::ParseKeyedNumber(InSourceString, TEXT("R"), NewRoll);
		if (bSuccessful)
		{
			Pitch = T(NewPitch);
			Yaw = T(NewYaw);
			Roll = T(NewRoll);
		}
		return bSuccessful;
	}
}
