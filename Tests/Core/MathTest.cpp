// Core math: rotation conventions, quaternion and transform algebra, boxes, colors, text forms and FMath rules.
#include "Math/Box.h"
#include "Math/BoxSphereBounds.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/IntRect.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

namespace
{
	constexpr double Tolerance = 1.e-6;

	::testing::AssertionResult VectorsNear(const FVector& Actual, const FVector& Expected, double InTolerance = Tolerance)
	{
		if (Actual.Equals(Expected, InTolerance))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "got " << Actual.ToString() << ", expected " << Expected.ToString();
	}

	// The engine's rotation matrix rows for (Pitch, Yaw, Roll): where the X, Y and Z axes end up.
	void RotationMatrixAxes(const FRotator& R, FVector& OutX, FVector& OutY, FVector& OutZ)
	{
		const double SP = std::sin(R.Pitch * UE_DOUBLE_PI / 180.0), CP = std::cos(R.Pitch * UE_DOUBLE_PI / 180.0);
		const double SY = std::sin(R.Yaw * UE_DOUBLE_PI / 180.0), CY = std::cos(R.Yaw * UE_DOUBLE_PI / 180.0);
		const double SR = std::sin(R.Roll * UE_DOUBLE_PI / 180.0), CR = std::cos(R.Roll * UE_DOUBLE_PI / 180.0);
		OutX = FVector(CP * CY, CP * SY, SP);
		OutY = FVector(SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP);
		OutZ = FVector(-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP);
	}

	const TArray<FRotator>& SampleRotators()
	{
		static const TArray<FRotator> Rotators = {
			FRotator(0, 0, 0), FRotator(0, 90, 0), FRotator(0, -90, 0), FRotator(0, 180, 0), FRotator(90, 0, 0), FRotator(-90, 0, 0),
			FRotator(0, 0, 90), FRotator(0, 0, -90), FRotator(45, 0, 0), FRotator(30, 60, 0), FRotator(10, 20, 30), FRotator(-35, 170, -80),
			FRotator(89, -45, 12), FRotator(-60, 300, 200), FRotator(15, 400, -370),
		};
		return Rotators;
	}
}

TEST(MathRotation, CardinalRotationsMoveTheAxesAsInTheEngine)
{
	// Left-handed, Z up: yaw turns X towards Y, positive pitch raises X towards Z, positive roll lowers Y towards -Z.
	struct FCase
	{
		FRotator Rotator;
		FVector X;
		FVector Y;
		FVector Z;
	};
	const TArray<FCase> Cases = {
		{ FRotator(0, 90, 0), FVector(0, 1, 0), FVector(-1, 0, 0), FVector(0, 0, 1) },
		{ FRotator(0, 180, 0), FVector(-1, 0, 0), FVector(0, -1, 0), FVector(0, 0, 1) },
		{ FRotator(90, 0, 0), FVector(0, 0, 1), FVector(0, 1, 0), FVector(-1, 0, 0) },
		{ FRotator(-90, 0, 0), FVector(0, 0, -1), FVector(0, 1, 0), FVector(1, 0, 0) },
		{ FRotator(0, 0, 90), FVector(1, 0, 0), FVector(0, 0, -1), FVector(0, 1, 0) },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Rotator.ToString());
		EXPECT_TRUE(VectorsNear(Case.Rotator.Vector(), Case.X));
		EXPECT_TRUE(VectorsNear(Case.Rotator.RotateVector(FVector::ForwardVector), Case.X));
		EXPECT_TRUE(VectorsNear(Case.Rotator.RotateVector(FVector::RightVector), Case.Y));
		EXPECT_TRUE(VectorsNear(Case.Rotator.RotateVector(FVector::UpVector), Case.Z));
	}
}

TEST(MathRotation, QuaternionMatchesTheRotationMatrixForAnyAngles)
{
	for (const FRotator& Rotator : SampleRotators())
	{
		SCOPED_TRACE(Rotator.ToString());
		FVector AxisX, AxisY, AxisZ;
		RotationMatrixAxes(Rotator, AxisX, AxisY, AxisZ);
		const FQuat Quat = Rotator.Quaternion();
		EXPECT_NEAR(Quat.Size(), 1.0, Tolerance);
		EXPECT_TRUE(VectorsNear(Quat.GetForwardVector(), AxisX));
		EXPECT_TRUE(VectorsNear(Quat.GetRightVector(), AxisY));
		EXPECT_TRUE(VectorsNear(Quat.GetUpVector(), AxisZ));
		EXPECT_TRUE(VectorsNear(Rotator.Vector(), AxisX));
		EXPECT_TRUE(FQuat(Rotator).Equals(Quat, Tolerance));

		const FVector Point(3, -4, 5);
		EXPECT_TRUE(VectorsNear(Rotator.UnrotateVector(Rotator.RotateVector(Point)), Point));
		EXPECT_TRUE(VectorsNear(Rotator.GetInverse().RotateVector(Rotator.RotateVector(Point)), Point, 1.e-5));
	}
}

TEST(MathRotation, QuaternionToRotatorRoundTrips)
{
	for (const FRotator& Rotator : SampleRotators())
	{
		SCOPED_TRACE(Rotator.ToString());
		const FRotator Back = Rotator.Quaternion().Rotator();
		// Every rotator comes back as the same rotation; away from straight up or down also with the same angles.
		EXPECT_TRUE(Back.Quaternion().Equals(Rotator.Quaternion(), 1.e-6)) << Back.ToString();
		if (FMath::Abs(FRotator::NormalizeAxis(Rotator.Pitch)) < 89.0)
		{
			EXPECT_TRUE(Back.Equals(Rotator, 1.e-6)) << Back.ToString();
		}
		EXPECT_TRUE(FRotator(Rotator.Quaternion()).Equals(Back, 1.e-9));
	}
	// Straight up: pitch is exactly 90 and yaw carries the heading.
	const FRotator Up = FRotator(90, 30, 0).Quaternion().Rotator();
	EXPECT_NEAR(Up.Pitch, 90.0, 1.e-9);
	EXPECT_TRUE(VectorsNear(Up.RotateVector(FVector::RightVector), FRotator(90, 30, 0).RotateVector(FVector::RightVector)));
}

TEST(MathRotation, DirectionToRotatorTable)
{
	struct FCase
	{
		FVector Direction;
		FRotator Expected;
	};
	const TArray<FCase> Cases = {
		{ FVector(1, 0, 0), FRotator(0, 0, 0) },
		{ FVector(0, 1, 0), FRotator(0, 90, 0) },
		{ FVector(-1, 0, 0), FRotator(0, 180, 0) },
		{ FVector(0, -5, 0), FRotator(0, -90, 0) },
		{ FVector(0, 0, 2), FRotator(90, 0, 0) },
		{ FVector(1, 1, FMath::Sqrt(2.0)), FRotator(45, 45, 0) },
		{ FVector(1, 0, -1), FRotator(-45, 0, 0) },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Direction.ToString());
		EXPECT_TRUE(Case.Direction.Rotation().Equals(Case.Expected, 1.e-9)) << Case.Direction.Rotation().ToString();
		EXPECT_TRUE(VectorsNear(Case.Direction.Rotation().Vector(), Case.Direction.GetSafeNormal()));
		EXPECT_TRUE(Case.Direction.ToOrientationQuat().Equals(Case.Expected.Quaternion(), 1.e-9));
	}
}

TEST(MathRotation, RotatorNormalizationAndComparison)
{
	struct FCase
	{
		double Angle;
		double Clamped;
		double Normalized;
		double Unwound;
	};
	// ClampAxis gives [0, 360), NormalizeAxis (-180, 180], UnwindDegrees [-180, 180] (it leaves -180 alone).
	const TArray<FCase> Cases = {
		{ 0, 0, 0, 0 }, { 90, 90, 90, 90 }, { 180, 180, 180, 180 }, { -180, 180, 180, -180 }, { 270, 270, -90, -90 },
		{ -90, 270, -90, -90 }, { 360, 0, 0, 0 }, { 540, 180, 180, 180 }, { -450, 270, -90, -90 }, { 725.5, 5.5, 5.5, 5.5 },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Angle);
		EXPECT_NEAR(FRotator::ClampAxis(Case.Angle), Case.Clamped, 1.e-9);
		EXPECT_NEAR(FRotator::NormalizeAxis(Case.Angle), Case.Normalized, 1.e-9);
		EXPECT_NEAR(FMath::UnwindDegrees(Case.Angle), Case.Unwound, 1.e-9);
	}
	const FRotator Wound(370, -190, 720);
	EXPECT_TRUE(Wound.GetNormalized().Equals(FRotator(10, 170, 0), 1.e-9));
	EXPECT_TRUE(Wound.Clamp().Equals(FRotator(10, 170, 0), 1.e-9));
	EXPECT_NEAR(Wound.Clamp().Yaw, 170.0, 1.e-9);
	// Equals compares modulo 360; == is exact.
	EXPECT_TRUE(FRotator(0, 359.99999, 0).Equals(FRotator(0, -0.00001, 0)));
	EXPECT_TRUE(Wound.Equals(FRotator(10, 170, 0)));
	EXPECT_FALSE(Wound == FRotator(10, 170, 0));
	EXPECT_TRUE(FRotator::ZeroRotator.IsZero());
	EXPECT_TRUE(FRotator(360, -720, 0).IsNearlyZero());
}

TEST(MathQuat, CompositionInverseAndAxisAngle)
{
	const FQuat A = FRotator(10, 20, 30).Quaternion();
	const FQuat B = FRotator(-40, 75, 5).Quaternion();
	const FVector Point(1, 2, 3);
	// A * B applies B first.
	EXPECT_TRUE(VectorsNear((A * B).RotateVector(Point), A.RotateVector(B.RotateVector(Point))));
	EXPECT_TRUE(VectorsNear((A * B) * Point, A * (B * Point)));
	EXPECT_TRUE((A * A.Inverse()).Equals(FQuat::Identity, Tolerance));
	EXPECT_TRUE(VectorsNear(A.UnrotateVector(A.RotateVector(Point)), Point));
	// q and -q are the same rotation.
	EXPECT_TRUE(A.Equals(-A));
	EXPECT_FALSE(A.Equals(B));

	const FQuat QuarterTurnAboutUp(FVector::UpVector, UE_DOUBLE_HALF_PI);
	EXPECT_TRUE(QuarterTurnAboutUp.Equals(FRotator(0, 90, 0).Quaternion(), Tolerance));
	EXPECT_NEAR(QuarterTurnAboutUp.GetAngle(), UE_DOUBLE_HALF_PI, Tolerance);
	EXPECT_TRUE(VectorsNear(QuarterTurnAboutUp.GetRotationAxis(), FVector::UpVector));
	EXPECT_NEAR(FQuat::Identity.AngularDistance(QuarterTurnAboutUp), UE_DOUBLE_HALF_PI, Tolerance);
	EXPECT_TRUE(VectorsNear(FVector::ForwardVector.RotateAngleAxis(90, FVector::UpVector), FVector::RightVector));

	const FQuat Between = FQuat::FindBetweenVectors(FVector(2, 0, 0), FVector(0, 0, 3));
	EXPECT_TRUE(VectorsNear(Between.RotateVector(FVector::ForwardVector), FVector::UpVector));
	const FQuat Opposite = FQuat::FindBetweenNormals(FVector::ForwardVector, FVector::BackwardVector);
	EXPECT_TRUE(VectorsNear(Opposite.RotateVector(FVector::ForwardVector), FVector::BackwardVector));

	const FQuat Halfway = FQuat::Slerp(FQuat::Identity, FRotator(0, 90, 0).Quaternion(), 0.5);
	EXPECT_TRUE(Halfway.Equals(FRotator(0, 45, 0).Quaternion(), Tolerance));
}

TEST(MathVector, ArithmeticProductsAndNormals)
{
	// X cross Y is Z in this space too; cross and dot use the engine's operators.
	EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
	EXPECT_EQ(FVector::CrossProduct(FVector::UpVector, FVector::ForwardVector), FVector::RightVector);
	EXPECT_DOUBLE_EQ(FVector(1, 2, 3) | FVector(4, -5, 6), 12.0);
	EXPECT_EQ(FVector(1, 2, 3) + FVector(1, 1, 1) * 2.0, FVector(3, 4, 5));
	EXPECT_EQ(2.0f * FVector(1, 2, 3) - FVector(2), FVector(0, 2, 4));
	EXPECT_EQ(FVector(2, 4, 8) / 2, FVector(1, 2, 4));
	EXPECT_EQ(-FVector(1, -2, 3), FVector(-1, 2, -3));

	const FVector V(3, 4, 12);
	EXPECT_DOUBLE_EQ(V.Size(), 13.0);
	EXPECT_DOUBLE_EQ(V.SizeSquared(), 169.0);
	EXPECT_DOUBLE_EQ(V.Size2D(), 5.0);
	EXPECT_DOUBLE_EQ(FVector::Dist(FVector(1, 1, 1), FVector(4, 5, 13)), 13.0);
	EXPECT_DOUBLE_EQ(FVector::DistSquared(FVector::ZeroVector, V), 169.0);
	EXPECT_DOUBLE_EQ(FVector::Distance(FVector::ZeroVector, V), 13.0);
	EXPECT_TRUE(VectorsNear(V.GetSafeNormal(), FVector(3.0 / 13, 4.0 / 13, 12.0 / 13)));
	EXPECT_EQ(FVector::ZeroVector.GetSafeNormal(), FVector::ZeroVector);
	EXPECT_EQ(FVector(1.e-5, 0, 0).GetSafeNormal(1.e-8, FVector::UpVector), FVector::UpVector);

	FVector ToNormalize(0, 0, -7);
	EXPECT_TRUE(ToNormalize.Normalize());
	EXPECT_EQ(ToNormalize, FVector::DownVector);
	FVector Zero = FVector::ZeroVector;
	EXPECT_FALSE(Zero.Normalize());
	EXPECT_TRUE(Zero.IsZero());

	EXPECT_TRUE(FVector(1.e-5, -1.e-5, 0).IsNearlyZero());
	EXPECT_FALSE(FVector(1.e-3, 0, 0).IsNearlyZero());
	EXPECT_TRUE(FVector(1, 2, 3).Equals(FVector(1.00001, 2, 3)));
	EXPECT_FALSE(FVector(1, 2, 3).Equals(FVector(1.001, 2, 3)));
	EXPECT_EQ(FVector(1, 5, -3).ComponentMin(FVector(2, 4, -4)), FVector(1, 4, -4));
	EXPECT_EQ(FVector(1, 5, -3).ComponentMax(FVector(2, 4, -4)), FVector(2, 5, -3));
	EXPECT_DOUBLE_EQ(FVector(1, 5, -9).GetMax(), 5.0);
	EXPECT_DOUBLE_EQ(FVector(1, 5, -9).GetMin(), -9.0);
	EXPECT_DOUBLE_EQ(FVector(1, 5, -9).GetAbsMax(), 9.0);
	EXPECT_EQ(FVector(1, -5, -9).GetAbs(), FVector(1, 5, 9));
	EXPECT_TRUE(VectorsNear(FVector(10, 0, 0).GetClampedToMaxSize(4), FVector(4, 0, 0)));
	EXPECT_TRUE(VectorsNear(FVector(2, 3, 4).ProjectOnToNormal(FVector::UpVector), FVector(0, 0, 4)));
}

TEST(MathTransform, AppliesScaleThenRotationThenTranslation)
{
	const FTransform Transform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2, 2, 2));
	EXPECT_TRUE(VectorsNear(Transform.TransformPosition(FVector(1, 0, 0)), FVector(10, 2, 0)));
	EXPECT_TRUE(VectorsNear(Transform.TransformVector(FVector(1, 0, 0)), FVector(0, 2, 0)));
	EXPECT_TRUE(VectorsNear(Transform.TransformPositionNoScale(FVector(1, 0, 0)), FVector(10, 1, 0)));
	EXPECT_TRUE(VectorsNear(Transform.InverseTransformPosition(FVector(10, 2, 0)), FVector(1, 0, 0)));
	EXPECT_TRUE(VectorsNear(Transform.InverseTransformVector(FVector(0, 2, 0)), FVector(1, 0, 0)));
	EXPECT_TRUE(Transform.Rotator().Equals(FRotator(0, 90, 0), 1.e-9));
	EXPECT_EQ(Transform.GetLocation(), FVector(10, 0, 0));
	EXPECT_EQ(Transform.GetScale3D(), FVector(2, 2, 2));
	EXPECT_TRUE(VectorsNear(Transform.GetUnitAxis(EAxis::X), FVector::RightVector));
	EXPECT_TRUE(VectorsNear(Transform.GetScaledAxis(EAxis::X), FVector(0, 2, 0)));

	FTransform Moved = FTransform::Identity;
	Moved.SetLocation(FVector(1, 2, 3));
	Moved.SetRotation(FRotator(0, 0, 90).Quaternion());
	Moved.SetScale3D(FVector(3, 3, 3));
	EXPECT_TRUE(VectorsNear(Moved.TransformPosition(FVector(0, 1, 0)), FVector(1, 2, 0)));
	EXPECT_TRUE(FTransform::Identity.TransformPosition(FVector(5, 6, 7)) == FVector(5, 6, 7));
}

TEST(MathTransform, CompositionInverseAndRelativeTransforms)
{
	const TArray<FTransform> Transforms = {
		FTransform::Identity,
		FTransform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2, 2, 2)),
		FTransform(FRotator(30, -45, 10), FVector(-3, 7, 1), FVector(0.5, 0.5, 0.5)),
		FTransform(FRotator(-80, 200, -30), FVector(100, -50, 25)),
		FTransform(FVector(1, 2, 3)),
	};
	const FVector Point(4, -2, 9);
	for (const FTransform& A : Transforms)
	{
		SCOPED_TRACE(A.ToString());
		EXPECT_TRUE(VectorsNear(A.Inverse().TransformPosition(A.TransformPosition(Point)), Point, 1.e-5));
		EXPECT_TRUE((A * A.Inverse()).Equals(FTransform::Identity, 1.e-6));
		for (const FTransform& B : Transforms)
		{
			// A * B applies A first, then B.
			EXPECT_TRUE(VectorsNear((A * B).TransformPosition(Point), B.TransformPosition(A.TransformPosition(Point)), 1.e-5));
			// A relative to B, followed by B, is A again.
			EXPECT_TRUE((A.GetRelativeTransform(B) * B).Equals(A, 1.e-6));
		}
	}
}

TEST(MathTransform, TextFormRoundTrips)
{
	const FTransform Transform(FRotator(0, 90, 0), FVector(10, 2, 3), FVector(2, 2, 2));
	const FString Text = Transform.ToString();
	// "X,Y,Z|Pitch,Yaw,Roll|SX,SY,SZ", six decimals each.
	EXPECT_TRUE(Text.StartsWith(TEXT("10.000000,2.000000,3.000000|"))) << Text;
	EXPECT_TRUE(Text.EndsWith(TEXT("|2.000000,2.000000,2.000000"))) << Text;
	EXPECT_TRUE(Text.Contains(TEXT(",90.000000,"))) << Text;
	FTransform Parsed;
	ASSERT_TRUE(Parsed.InitFromString(Text));
	EXPECT_TRUE(Parsed.Equals(Transform, 1.e-6));
	EXPECT_FALSE(Parsed.InitFromString(TEXT("1,2,3|4,5")));
}

TEST(MathBox, BuildingAndQueries)
{
	FBox Box(ForceInit);
	EXPECT_FALSE(Box.IsValid);
	Box += FVector(1, 5, -2);
	EXPECT_TRUE(Box.IsValid);
	EXPECT_EQ(Box.Min, FVector(1, 5, -2));
	EXPECT_EQ(Box.Max, FVector(1, 5, -2));
	Box += FVector(-3, 7, 4);
	EXPECT_EQ(Box.Min, FVector(-3, 5, -2));
	EXPECT_EQ(Box.Max, FVector(1, 7, 4));
	// An invalid box adds nothing; adding to an invalid box copies.
	Box += FBox(ForceInit);
	EXPECT_EQ(Box, FBox(FVector(-3, 5, -2), FVector(1, 7, 4)));
	FBox Empty(ForceInit);
	Empty += Box;
	EXPECT_TRUE(Empty.IsValid);
	EXPECT_EQ(Empty, Box);

	const TArray<FVector> Points = { FVector(0, 0, 0), FVector(4, -2, 1), FVector(2, 6, -3) };
	const FBox FromPoints(Points);
	EXPECT_TRUE(FromPoints.IsValid);
	EXPECT_EQ(FromPoints.Min, FVector(0, -2, -3));
	EXPECT_EQ(FromPoints.Max, FVector(4, 6, 1));
	EXPECT_FALSE(FBox(TArray<FVector>()).IsValid);

	const FBox Unit(FVector(0, 0, 0), FVector(2, 4, 6));
	EXPECT_EQ(Unit.GetCenter(), FVector(1, 2, 3));
	EXPECT_EQ(Unit.GetExtent(), FVector(1, 2, 3));
	EXPECT_EQ(Unit.GetSize(), FVector(2, 4, 6));
	EXPECT_DOUBLE_EQ(Unit.GetVolume(), 48.0);
	FVector Center, Extents;
	Unit.GetCenterAndExtents(Center, Extents);
	EXPECT_EQ(Center, FVector(1, 2, 3));
	EXPECT_EQ(Extents, FVector(1, 2, 3));

	// IsInside is strict, IsInsideOrOn includes the faces.
	EXPECT_TRUE(Unit.IsInside(FVector(1, 1, 1)));
	EXPECT_FALSE(Unit.IsInside(FVector(0, 1, 1)));
	EXPECT_TRUE(Unit.IsInsideOrOn(FVector(0, 1, 1)));
	EXPECT_FALSE(Unit.IsInsideOrOn(FVector(-0.1, 1, 1)));
	EXPECT_TRUE(Unit.IsInside(FBox(FVector(0.5, 0.5, 0.5), FVector(1, 1, 1))));

	// Touching boxes intersect.
	EXPECT_TRUE(Unit.Intersect(FBox(FVector(2, 0, 0), FVector(3, 1, 1))));
	EXPECT_FALSE(Unit.Intersect(FBox(FVector(2.1, 0, 0), FVector(3, 1, 1))));
	EXPECT_EQ(Unit.Overlap(FBox(FVector(1, 1, 1), FVector(5, 5, 5))), FBox(FVector(1, 1, 1), FVector(2, 4, 5)));
	EXPECT_FALSE(Unit.Overlap(FBox(FVector(10, 10, 10), FVector(11, 11, 11))).IsValid);

	EXPECT_EQ(Unit.ExpandBy(1), FBox(FVector(-1, -1, -1), FVector(3, 5, 7)));
	EXPECT_EQ(Unit.ExpandBy(FVector(1, 0, 2)), FBox(FVector(-1, 0, -2), FVector(3, 4, 8)));
	EXPECT_EQ(Unit.ShiftBy(FVector(1, 1, 1)), FBox(FVector(1, 1, 1), FVector(3, 5, 7)));
	EXPECT_EQ(Unit.MoveTo(FVector::ZeroVector), FBox(FVector(-1, -2, -3), FVector(1, 2, 3)));
	EXPECT_DOUBLE_EQ(Unit.ComputeSquaredDistanceToPoint(FVector(5, 2, 3)), 9.0);
	EXPECT_EQ(Unit.GetClosestPointTo(FVector(5, -1, 3)), FVector(2, 0, 3));
}

TEST(MathBox, TransformByGivesTheBoundsOfTheMovedBox)
{
	const FBox Box(FVector(0, 0, 0), FVector(2, 1, 1));
	// A quarter turn about Z maps X to Y: the 2-long side now lies along -X..0 on Y.
	const FBox Turned = Box.TransformBy(FTransform(FRotator(0, 90, 0), FVector(10, 0, 0)));
	EXPECT_TRUE(Turned.IsValid);
	EXPECT_TRUE(VectorsNear(Turned.Min, FVector(9, 0, 0)));
	EXPECT_TRUE(VectorsNear(Turned.Max, FVector(10, 2, 1)));
	const FBox Scaled = Box.TransformBy(FTransform(FQuat::Identity, FVector::ZeroVector, FVector(3, 3, 3)));
	EXPECT_TRUE(VectorsNear(Scaled.Max, FVector(6, 3, 3)));
	EXPECT_FALSE(FBox(ForceInit).TransformBy(FTransform::Identity).IsValid);
	EXPECT_TRUE(Turned.InverseTransformBy(FTransform(FRotator(0, 90, 0), FVector(10, 0, 0))).Equals(Box, 1.e-9));
}

TEST(MathBox, BoxSphereBoundsFollowTheBox)
{
	const FBox Box(FVector(-1, -2, -2), FVector(1, 2, 2));
	const FBoxSphereBounds Bounds(Box);
	EXPECT_EQ(Bounds.Origin, FVector::ZeroVector);
	EXPECT_EQ(Bounds.BoxExtent, FVector(1, 2, 2));
	EXPECT_DOUBLE_EQ(Bounds.SphereRadius, 3.0);
	EXPECT_EQ(Bounds.GetBox(), Box);

	const FVector Points[] = { FVector(0, 0, 0), FVector(2, 0, 0), FVector(1, 1, 0) };
	const FBoxSphereBounds FromPoints(Points, 3);
	EXPECT_EQ(FromPoints.Origin, FVector(1, 0.5, 0));
	EXPECT_EQ(FromPoints.BoxExtent, FVector(1, 0.5, 0));
	EXPECT_DOUBLE_EQ(FromPoints.SphereRadius, FMath::Sqrt(1.25));

	const FBoxSphereBounds Union = Bounds + FBoxSphereBounds(FVector(10, 0, 0), FVector(1, 1, 1), FMath::Sqrt(3.0));
	EXPECT_EQ(Union.GetBox(), FBox(FVector(-1, -2, -2), FVector(11, 2, 2)));
	const FBoxSphereBounds Moved = Bounds.TransformBy(FTransform(FVector(5, 0, 0)));
	EXPECT_TRUE(VectorsNear(Moved.Origin, FVector(5, 0, 0)));
	EXPECT_NEAR(Moved.SphereRadius, 3.0, Tolerance);
}

TEST(MathColor, FColorLayoutAndHex)
{
	const FColor Color(0x11, 0x22, 0x33, 0x44);
	// Stored B, G, R, A, so that the packed 32-bit value reads 0xAARRGGBB.
	uint8 Bytes[4];
	std::memcpy(Bytes, &Color, 4);
	EXPECT_EQ(Bytes[0], 0x33);
	EXPECT_EQ(Bytes[1], 0x22);
	EXPECT_EQ(Bytes[2], 0x11);
	EXPECT_EQ(Bytes[3], 0x44);
	EXPECT_EQ(Color.DWColor(), 0x44112233u);
	EXPECT_EQ(FColor(0x44112233u), Color);
	EXPECT_EQ(sizeof(FColor), 4u);

	struct FCase
	{
		const char16_t* Hex;
		FColor Expected;
	};
	const TArray<FCase> Cases = {
		{ u"FF0000", FColor(255, 0, 0, 255) },
		{ u"#00ff0080", FColor(0, 255, 0, 128) },
		{ u"0A0B0C0D", FColor(10, 11, 12, 13) },
		{ u"abc", FColor(0xAA, 0xBB, 0xCC, 255) },
		{ u"#fff", FColor(255, 255, 255, 255) },
		{ u"12345", FColor(0, 0, 0, 0) },
		{ u"GG0000", FColor(0, 0, 0, 0) },
		{ u"", FColor(0, 0, 0, 0) },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Hex));
		EXPECT_EQ(FColor::FromHex(FString(Case.Hex)), Case.Expected) << FColor::FromHex(FString(Case.Hex)).ToString();
	}
	EXPECT_EQ(FColor(255, 0, 16, 128).ToHex().ToStdU16(), u"FF001080");
	EXPECT_EQ(FColor::FromHex(Color.ToHex()), Color);
	EXPECT_EQ(FColor(1, 2, 3, 4).ToString().ToStdU16(), u"(R=1,G=2,B=3,A=4)");
	FColor Parsed;
	ASSERT_TRUE(Parsed.InitFromString(TEXT("(R=1,G=2,B=3,A=4)")));
	EXPECT_EQ(Parsed, FColor(1, 2, 3, 4));
	EXPECT_EQ(FColor::Red.WithAlpha(7), FColor(255, 0, 0, 7));
}

TEST(MathColor, SRGBConversionsFollowTheStandardCurve)
{
	// Every 8-bit sRGB value decodes to linear with the IEC 61966-2-1 curve and encodes back to itself.
	for (int32 Value = 0; Value < 256; ++Value)
	{
		const double Normalized = Value / 255.0;
		const double Expected = Normalized <= 0.04045 ? Normalized / 12.92 : std::pow((Normalized + 0.055) / 1.055, 2.4);
		const FColor Color(static_cast<uint8>(Value), static_cast<uint8>(Value), static_cast<uint8>(Value), static_cast<uint8>(Value));
		const FLinearColor Linear(Color);
		ASSERT_NEAR(Linear.R, Expected, 1.e-6) << Value;
		ASSERT_NEAR(FLinearColor::sRGBToLinearTable[Value], Expected, 1.e-6) << Value;
		ASSERT_NEAR(Linear.A, Normalized, 1.e-6) << Value;
		ASSERT_EQ(Linear.ToFColor(true), Color) << Value;
		ASSERT_EQ(Color.ReinterpretAsLinear().ToFColor(false), Color) << Value;
	}
	// Linear 0.5 is sRGB 188; out-of-range components clamp.
	EXPECT_EQ(FLinearColor(0.5f, 0.0f, 1.0f, 1.0f).ToFColor(true), FColor(188, 0, 255, 255));
	EXPECT_EQ(FLinearColor(2.0f, -1.0f, 0.2f, 0.0f).ToFColor(false), FColor(255, 0, 51, 0));
	EXPECT_EQ(FLinearColor(0.2f, 0.4f, 1.0f, 1.0f).QuantizeRound(), FColor(51, 102, 255, 255));
	EXPECT_EQ(FLinearColor::White.ToFColor(true), FColor::White);
	EXPECT_EQ(FLinearColor(FColor::Black), FLinearColor::Black.CopyWithNewOpacity(1.0f));
}

TEST(MathColor, HsvAndTextForms)
{
	const TArray<FLinearColor> Colors = { FLinearColor::Red, FLinearColor::Green, FLinearColor::Blue, FLinearColor(0.2f, 0.6f, 0.4f, 0.5f), FLinearColor::Gray };
	for (const FLinearColor& Color : Colors)
	{
		SCOPED_TRACE(Color.ToString());
		EXPECT_TRUE(Color.LinearRGBToHSV().HSVToLinearRGB().Equals(Color, 1.e-5f));
	}
	const FLinearColor Hsv = FLinearColor::Blue.LinearRGBToHSV();
	EXPECT_FLOAT_EQ(Hsv.R, 240.0f);
	EXPECT_FLOAT_EQ(Hsv.G, 1.0f);
	EXPECT_FLOAT_EQ(Hsv.B, 1.0f);

	EXPECT_EQ(FLinearColor(1.0f, 0.5f, 0.0f, 1.0f).ToString().ToStdU16(), u"(R=1.000000,G=0.500000,B=0.000000,A=1.000000)");
	FLinearColor Parsed;
	ASSERT_TRUE(Parsed.InitFromString(TEXT("(R=0.25,G=0.5,B=0.75)")));
	EXPECT_TRUE(Parsed.Equals(FLinearColor(0.25f, 0.5f, 0.75f, 1.0f)));
	EXPECT_FALSE(Parsed.InitFromString(TEXT("(R=1,G=2)")));
}

TEST(MathText, ToStringFormsAndInitFromString)
{
	struct FCase
	{
		FString Actual;
		const char16_t* Expected;
	};
	const TArray<FCase> Cases = {
		{ FVector(1, 2, 3).ToString(), u"X=1.000 Y=2.000 Z=3.000" },
		{ FVector(-0.5, 1234.5678, 0).ToString(), u"X=-0.500 Y=1234.568 Z=0.000" },
		{ FVector2D(1.5, -2).ToString(), u"X=1.500 Y=-2.000" },
		{ FVector4(1, 2, 3, 4).ToString(), u"X=1.000 Y=2.000 Z=3.000 W=4.000" },
		{ FRotator::ZeroRotator.ToString(), u"P=0.000000 Y=0.000000 R=0.000000" },
		{ FRotator(10, -90.5, 180).ToString(), u"P=10.000000 Y=-90.500000 R=180.000000" },
		{ FQuat::Identity.ToString(), u"X=0.000000000 Y=0.000000000 Z=0.000000000 W=1.000000000" },
		{ FIntPoint(3, -4).ToString(), u"X=3 Y=-4" },
		{ FIntRect(0, 1, 4, 5).ToString(), u"Min=(X=0 Y=1) Max=(X=4 Y=5)" },
		{ FBox(FVector(0, 0, 0), FVector(1, 2, 3)).ToString(), u"IsValid=true, Min=(X=0.000 Y=0.000 Z=0.000), Max=(X=1.000 Y=2.000 Z=3.000)" },
		{ FBox(ForceInit).ToString(), u"IsValid=false, Min=(X=0.000 Y=0.000 Z=0.000), Max=(X=0.000 Y=0.000 Z=0.000)" },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Actual.ToStdU16(), std::u16string(Case.Expected));
	}

	FVector Vector;
	ASSERT_TRUE(Vector.InitFromString(TEXT("X=1.5 Y=-2 Z=3e2")));
	EXPECT_EQ(Vector, FVector(1.5, -2, 300));
	FVector Unchanged(7, 7, 7);
	EXPECT_FALSE(Unchanged.InitFromString(TEXT("X=1 Y=2")));
	EXPECT_EQ(Unchanged, FVector(7, 7, 7));
	FRotator Rotator;
	ASSERT_TRUE(Rotator.InitFromString(FRotator(10, 20, 30).ToString()));
	EXPECT_EQ(Rotator, FRotator(10, 20, 30));
	FVector2D Vector2D;
	ASSERT_TRUE(Vector2D.InitFromString(TEXT("X=4 Y=5")));
	EXPECT_EQ(Vector2D, FVector2D(4, 5));
}

TEST(MathUtility, RoundingClampingAndAngles)
{
	struct FRoundCase
	{
		double Value;
		int64 Floor;
		int64 Ceil;
		int64 Round;
		int64 Trunc;
	};
	// RoundToInt rounds halves up (towards +infinity).
	const TArray<FRoundCase> Cases = {
		{ 2.5, 2, 3, 3, 2 }, { -2.5, -3, -2, -2, -2 }, { 2.4999, 2, 3, 2, 2 }, { -0.5, -1, 0, 0, 0 },
		{ 1.7, 1, 2, 2, 1 }, { -1.7, -2, -1, -2, -1 }, { 3.0, 3, 3, 3, 3 },
	};
	for (const FRoundCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Value);
		EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor);
		EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil);
		EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round);
		EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc);
		EXPECT_EQ(FMath::RoundToInt(float(Case.Value)), int32(Case.Round));
		EXPECT_DOUBLE_EQ(FMath::RoundToFloat(Case.Value), double(Case.Round));
	}
	static_assert(std::is_same_v<decltype(FMath::RoundToInt(1.0)), int64>);
	static_assert(std::is_same_v<decltype(FMath::RoundToInt(1.0f)), int32>);
	EXPECT_DOUBLE_EQ(FMath::RoundHalfFromZero(-2.5), -3.0);
	EXPECT_DOUBLE_EQ(FMath::RoundHalfToZero(-2.5), -2.0);
	EXPECT_DOUBLE_EQ(FMath::RoundHalfToZero(2.5), 2.0);

	EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
	EXPECT_EQ(FMath::Clamp(-5, 0, 3), 0);
	EXPECT_DOUBLE_EQ(FMath::Clamp(0.5, 0.0f, 1.0), 0.5);
	EXPECT_EQ(FMath::Max(2, 7), 7);
	EXPECT_DOUBLE_EQ(FMath::Min(2.0f, 1.5), 1.5);
	EXPECT_EQ(FMath::Sign(-3), -1);
	EXPECT_EQ(FMath::Square(-4), 16);
	EXPECT_DOUBLE_EQ(FMath::Fmod(-370.0, 360.0), -10.0);
	EXPECT_DOUBLE_EQ(FMath::Fmod(5.0, 0.0), 0.0);
	EXPECT_DOUBLE_EQ(FMath::Lerp(10.0, 20.0, 0.25), 12.5);
	EXPECT_TRUE(VectorsNear(FMath::Lerp(FVector(0, 0, 0), FVector(2, 4, 6), 0.5), FVector(1, 2, 3)));
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.0 + 1.e-9));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.001));
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0f, 1.0005, 1.e-3));
	EXPECT_TRUE(FMath::IsNearlyZero(1.e-9));
	EXPECT_TRUE(FMath::IsPowerOfTwo(64u));
	EXPECT_FALSE(FMath::IsPowerOfTwo(96));
	EXPECT_DOUBLE_EQ(FMath::RadiansToDegrees(UE_DOUBLE_PI), 180.0);
	EXPECT_DOUBLE_EQ(FMath::DegreesToRadians(90.0), UE_DOUBLE_HALF_PI);
	EXPECT_NEAR(FMath::Atan2(1.0, 1.0), UE_DOUBLE_PI / 4, 1.e-12);
	EXPECT_NEAR(FMath::Acos(1.0000001), 0.0, 1.e-12) << "clamped to [-1, 1]";
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0, 10), FVector2D(100, 200), 15.0), 200.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueUnclamped(FVector2D(0, 10), FVector2D(100, 200), 15.0), 250.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 0.1, 5.0), 5.0);
	EXPECT_TRUE(FMath::RInterpTo(FRotator(0, 170, 0), FRotator(0, -170, 0), 1.0f, 100.0f).Equals(FRotator(0, -170, 0)));
	EXPECT_TRUE(FMath::RInterpTo(FRotator(0, 170, 0), FRotator(0, -170, 0), 0.25f, 2.0f).Equals(FRotator(0, 180, 0)))
		<< "the short way round, across 180";
	EXPECT_FLOAT_EQ(PI, 3.14159265f);
	EXPECT_LT(UE_KINDA_SMALL_NUMBER, 1.e-3f);
	EXPECT_GT(UE_BIG_NUMBER, 1.e38f);
}

TEST(MathUtility, RandomNumbersStayInRange)
{
	bool bSawMin = false;
	bool bSawMax = false;
	for (int32 Draw = 0; Draw < 2000; ++Draw)
	{
		const int32 Value = FMath::RandRange(-2, 2);
		ASSERT_GE(Value, -2);
		ASSERT_LE(Value, 2);
		bSawMin |= Value == -2;
		bSawMax |= Value == 2;
		const float Fraction = FMath::FRand();
		ASSERT_GE(Fraction, 0.0f);
		ASSERT_LT(Fraction, 1.0f);
		const double Real = FMath::RandRange(5.0, 6.0);
		ASSERT_GE(Real, 5.0);
		ASSERT_LE(Real, 6.0);
		ASSERT_NEAR(FMath::VRand().Size(), 1.0, 1.e-9);
	}
	// Both ends of the inclusive range come up (each misses 2000 draws with probability 0.8^2000).
	EXPECT_TRUE(bSawMin);
	EXPECT_TRUE(bSawMax);
	EXPECT_EQ(FMath::RandRange(7, 7), 7);

	FMath::SRandInit(42);
	const float First = FMath::SRand();
	FMath::SRandInit(42);
	EXPECT_EQ(FMath::SRand(), First);
}

TEST(MathIntTypes, IntPointAndIntRect)
{
	EXPECT_EQ(FIntPoint(1, 2) + FIntPoint(3, 4), FIntPoint(4, 6));
	EXPECT_EQ(FIntPoint(6, 8) / 2, FIntPoint(3, 4));
	EXPECT_EQ(FIntPoint(6, 8) * FIntPoint(2, 3), FIntPoint(12, 24));
	EXPECT_EQ(FIntPoint(3, 4).Size(), 5);
	EXPECT_EQ(FIntPoint(3, -4).GetMax(), 3);
	EXPECT_EQ(FIntPoint::DivideAndRoundUp(FIntPoint(7, 8), 4), FIntPoint(2, 2));
	EXPECT_EQ(FIntPoint::NoneValue, FIntPoint(INDEX_NONE, INDEX_NONE));
	EXPECT_EQ(FVector2D(FIntPoint(3, 4)), FVector2D(3, 4));
	EXPECT_EQ(FVector2D(2.6, -1.4).IntPoint(), FIntPoint(3, -1));

	const FIntRect Rect(0, 0, 4, 3);
	EXPECT_EQ(Rect.Width(), 4);
	EXPECT_EQ(Rect.Height(), 3);
	EXPECT_EQ(Rect.Area(), 12);
	EXPECT_EQ(Rect.Size(), FIntPoint(4, 3));
	// Min is inside, Max is not.
	EXPECT_TRUE(Rect.Contains(FIntPoint(0, 0)));
	EXPECT_FALSE(Rect.Contains(FIntPoint(4, 1)));
	EXPECT_TRUE(FIntRect::Intersect(Rect, FIntRect(3, 2, 10, 10)));
	EXPECT_FALSE(FIntRect::Intersect(Rect, FIntRect(4, 0, 10, 10)));
	FIntRect Clipped = Rect;
	Clipped.Clip(FIntRect(2, 1, 10, 10));
	EXPECT_EQ(Clipped, FIntRect(2, 1, 4, 3));
	FIntRect United = Rect;
	United.Union(FIntRect(-1, 2, 2, 8));
	EXPECT_EQ(United, FIntRect(-1, 0, 4, 8));
	FIntRect Inflated = Rect;
	Inflated.InflateRect(1);
	EXPECT_EQ(Inflated, FIntRect(-1, -1, 5, 4));
}
