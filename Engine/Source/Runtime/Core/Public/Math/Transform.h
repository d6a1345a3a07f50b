// FTransform (UE::Math::TTransform<double>): scale, then rotation, then translation. A * B applies A first, then B.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"


namespace UE::Math
{
	template <typename T>
	struct TTransform
	{
		static_assert(std::is_floating_point_v<T>, "TTransform holds float or double");
		using FReal = T;

	protected:
		TQuat<T> Rotation;
		TVector<T> Translation;
		TVector<T> Scale3D;

	public:
		static const TTransform Identity;

		TTransform() : Rotation(0, 0, 0, 1), Translation(0, 0, 0), Scale3D(1, 1, 1) {}
		explicit TTransform(ENoInit) {}
		explicit TTransform(const TVector<T>& InTranslation) : Rotation(TQuat<T>::Identity), Translation(InTranslation), Scale3D(TVector<T>::OneVector) {}
		explicit TTransform(const TQuat<T>& InRotation) : Rotation(InRotation), Translation(TVector<T>::ZeroVector), Scale3D(TVector<T>::OneVector) {}
		explicit TTransform(const TRotator<T>& InRotation) : Rotation(InRotation), Translation(TVector<T>::ZeroVector), Scale3D(TVector<T>::OneVector) {}
		TTransform(const TQuat<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale3D = TVector<T>::OneVector)
			: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D) {}
		TTransform(const TRotator<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale3D = TVector<T>::OneVector)
			: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D) {}
		template <typename FArg>
			requires(!std::is_same_v<T, FArg>)
		explicit TTransform(const TTransform<FArg>& From)
			: Rotation(TQuat<T>(From.GetRotation())), Translation(TVector<T>(From.GetTranslation())), Scale3D(TVector<T>(From.GetScale3D())) {}

		const TQuat<T>& GetRotation() const { return Rotation; }
		void SetRotation(const TQuat<T>& NewRotation) { Rotation = NewRotation; }
		TRotator<T> Rotator() const { return Rotation.Rotator(); }
		const TVector<T>& GetTranslation() const { return Translation; }
		void SetTranslation(const TVector<T>& NewTranslation) { Translation = NewTranslation; }
		TVector<T> GetLocation() const { return Translation; }
		void SetLocation(const TVector<T>& Origin) { Translation = Origin; }
		const TVector<T>& GetScale3D() const { return Scale3D; }
		void SetScale3D(const TVector<T>& NewScale3D) { Scale3D = NewScale3D; }
		void MultiplyScale3D(const TVector<T>& Scale3DMultiplier) { Scale3D *= Scale3DMultiplier; }
		void AddToTranslation(const TVector<T>& DeltaTranslation) { Translation += DeltaTranslation; }
		void SetComponents(const TQuat<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale3D)
		{
			Rotation = InRotation;
			Translation = InTranslation;
			Scale3D = InScale3D;
		}
		void SetIdentity() { *this = TTransform(); }
		void SetTranslationAndScale3D(const TVector<T>& NewTranslation, const TVector<T>& NewScale3D) { Translation = NewTranslation; Scale3D = NewScale3D; }
		void NormalizeRotation() { Rotation.Normalize(); }
		bool IsRotationNormalized() const { return Rotation.IsNormalized(); }
		bool ContainsNaN() const { return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN(); }
		bool IsValid() const { return !ContainsNaN() && Rotation.IsNormalized(); }
		T GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
		T GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }

		TVector<T> TransformPosition(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
		TVector<T> TransformPositionNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V) + Translation; }
		TVector<T> TransformVector(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V); }
		TVector<T> TransformVectorNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V); }
		TQuat<T> TransformRotation(const TQuat<T>& Q) const { return Rotation * Q; }
		TVector<T> InverseTransformPosition(const TVector<T>& V) const { return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D); }
		TVector<T> InverseTransformPositionNoScale(const TVector<T>& V) const { return Rotation.UnrotateVector(V - Translation); }
		TVector<T> InverseTransformVector(const TVector<T>& V) const { return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D); }
		TVector<T> InverseTransformVectorNoScale(const TVector<T>& V) const { return Rotation.UnrotateVector(V); }
		TQuat<T> InverseTransformRotation(const TQuat<T>& Q) const { return Rotation.Inverse() * Q; }

		// The unit axis of the rotation, and the axis scaled by Scale3D.
		TVector<T> GetUnitAxis(EAxis::Type InAxis) const
		{
			switch (InAxis)
			{
			case EAxis::X: return Rotation.GetAxisX();
			case EAxis::Y: return Rotation.GetAxisY();
			case EAxis::Z: return Rotation.GetAxisZ();
			default: return TVector<T>::ZeroVector;
			}
		}
		TVector<T> GetScaledAxis(EAxis::Type InAxis) const
		{
			switch (InAxis)
			{
			case EAxis::X: return TransformVector(TVector<T>(1, 0, 0));
			case EAxis::Y: return TransformVector(TVector<T>(0, 1, 0));
			case EAxis::Z: return TransformVector(TVector<T>(0, 0, 1));
			default: return TVector<T>::ZeroVector;
			}
		}

		// This transform, then Other. Exact for uniform scale (as in the engine, non-uniform scale under rotation is
		// approximated).
		TTransform operator*(const TTransform& Other) const
		{
			TTransform Result;
			Result.Rotation = Other.Rotation * Rotation;
			Result.Scale3D = Scale3D * Other.Scale3D;
			Result.Translation = Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation;
			return Result;
		}
		TTransform& operator*=(const TTransform& Other) { *this = *this * Other; return *this; }
		TTransform operator*(const TQuat<T>& Other) const { return *this * TTransform(Other); }
		TTransform operator+(const TTransform& Atom) const { return TTransform(Rotation + Atom.Rotation, Translation + Atom.Translation, Scale3D + Atom.Scale3D); }
		static void Multiply(TTransform* OutTransform, const TTransform* A, const TTransform* B) { *OutTransform = *A * *B; }

		// Undoes this transform: Inverse().TransformPosition(TransformPosition(P)) == P (uniform scale).
		TTransform Inverse() const
		{
			const TQuat<T> InvRotation = Rotation.Inverse();
			const TVector<T> InvScale3D = GetSafeScaleReciprocal(Scale3D);
			const TVector<T> InvTranslation = InvRotation.RotateVector(InvScale3D * -Translation);
			return TTransform(InvRotation, InvTranslation, InvScale3D);
		}
		// The transform that, followed by Other, gives this one.
		TTransform GetRelativeTransform(const TTransform& Other) const
		{
			const TVector<T> SafeRecipScale3D = GetSafeScaleReciprocal(Other.Scale3D);
			TTransform Result;
			Result.Scale3D = Scale3D * SafeRecipScale3D;
			const TQuat<T> InverseRot = Other.Rotation.Inverse();
			Result.Rotation = InverseRot * Rotation;
			Result.Translation = InverseRot.RotateVector(Translation - Other.Translation) * SafeRecipScale3D;
			return Result;
		}
		void SetToRelativeTransform(const TTransform& ParentTransform) { *this = GetRelativeTransform(ParentTransform); }
		TTransform GetRelativeTransformReverse(const TTransform& Other) const { return Other.GetRelativeTransform(*this); }

		void Blend(const TTransform& Atom1, const TTransform& Atom2, T Alpha)
		{
			Translation = FMath::Lerp(Atom1.Translation, Atom2.Translation, Alpha);
			Scale3D = FMath::Lerp(Atom1.Scale3D, Atom2.Scale3D, Alpha);
			Rotation = TQuat<T>::Slerp(Atom1.Rotation, Atom2.Rotation, Alpha);
		}

		bool Equals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
		{
			return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) && Scale3D.Equals(Other.Scale3D, Tolerance);
		}
		bool EqualsNoScale(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
		{
			return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance);
		}
		bool RotationEquals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const { return Rotation.Equals(Other.Rotation, Tolerance); }
		bool TranslationEquals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const { return Translation.Equals(Other.Translation, Tolerance); }
		bool Scale3DEquals(const TTransform& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const { return Scale3D.Equals(Other.Scale3D, Tolerance); }
		static bool AreRotationsEqual(const TTransform& A, const TTransform& B, T Tolerance = UE_KINDA_SMALL_NUMBER) { return A.Rotation.Equals(B.Rotation, Tolerance); }
		static bool AreTranslationsEqual(const TTransform& A, const TTransform& B, T Tolerance = UE_KINDA_SMALL_NUMBER) { return A.Translation.Equals(B.Translation, Tolerance); }
		static bool AreScale3DsEqual(const TTransform& A, const TTransform& B, T Tolerance = UE_KINDA_SMALL_NUMBER) { return A.Scale3D.Equals(B.Scale3D, Tolerance); }

		// 1 / Scale per axis; axes at most Tolerance from zero give 0.
		static TVector<T> GetSafeScaleReciprocal(const TVector<T>& InScale, T Tolerance = UE_SMALL_NUMBER)
		{
			return TVector<T>(
				FMath::Abs(InScale.X) <= Tolerance ? T(0) : T(1) / InScale.X,
				FMath::Abs(InScale.Y) <= Tolerance ? T(0) : T(1) / InScale.Y,
				FMath::Abs(InScale.Z) <= Tolerance ? T(0) : T(1) / InScale.Z);
		}

		// "X,Y,Z|Pitch,Yaw,Roll|SX,SY,SZ" with six decimals each.
		FString ToString() const
		{
			const TRotator<T> R = Rotator();
			return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), double(Translation.X), double(Translation.Y), double(Translation.Z),
				double(R.Pitch), double(R.Yaw), double(R.Roll), double(Scale3D.X), double(Scale3D.Y), double(Scale3D.Z));
		}
		FString ToHumanReadableString() const
		{
			const TRotator<T> R = Rotator();
			return FString::Printf(TEXT("Rotation: Pitch %f Yaw %f Roll %f\nTranslation: %f %f %f\nScale3D: %f %f %f\n"),
				double(R.Pitch), double(R.Yaw), double(R.Roll), double(Translation.X), double(Translation.Y), double(Translation.Z),
				double(Scale3D.X), double(Scale3D.Y), double(Scale3D.Z));
		}
		// Reads the ToString form.
		bool InitFromString(const FString& InSourceString)
		{
			TArray<FString> Parts;
			if (InSourceString.ParseIntoArray(Parts, TEXT("|"), true) != 3)
			{
				return false;
			}
			double Values[9];
			for (int32 PartIndex = 0; PartIndex < 3; ++PartIndex)
			{
				TArray<FString> Numbers;
				if (Parts[PartIndex].ParseIntoArray(Numbers, TEXT(","), true) != 3)
				{
					return false;
				}
				for (int32 Index = 0; Index < 3; ++Index)
				{
					if (!LexTryParseString(Values[PartIndex * 3 + Index], *Numbers[Index].TrimStartAndEnd()))
					{
						return false;
					}
				}
			}
			Translation = TVector<T>(T(Values[0]), T(Values[1]), T(Values[2]));
			Rotation = TRotator<T>(T(Values[3]), T(Values[4]), T(Values[5])).Quaternion();
			Scale3D = TVector<T>(T(Values[6]), T(Values[7]), T(Values[8]));
			return true;
		}
	};

	template <typename T> inline const TTransform<T> TTransform<T>::Identity(TQuat<T>(0, 0, 0, 1), TVector<T>(0, 0, 0), TVector<T>(1, 1, 1));
}
