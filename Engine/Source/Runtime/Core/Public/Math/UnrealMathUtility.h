// FMath: the engine's scalar math (min/max/clamp, rounding, trigonometry, interpolation, random numbers) and constants.
#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#define UE_PI (3.1415926535897932f)
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_BIG_NUMBER (3.4e+38f)
#define UE_EULERS_NUMBER (2.71828182845904523536f)
#define UE_GOLDEN_RATIO (1.6180339887498948482045868343656381f)
#define UE_FLOAT_NON_FRACTIONAL (8388608.f)
#define UE_DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
#define UE_DOUBLE_BIG_NUMBER (3.4e+38)
#define UE_DOUBLE_EULERS_NUMBER (2.7182818284590452353602874713527)
#define UE_DOUBLE_NON_FRACTIONAL (4503599627370496.0)
#define UE_MAX_FLT (3.402823466e+38f)
#define UE_INV_PI (0.31830988618f)
#define UE_HALF_PI (1.57079632679f)
#define UE_TWO_PI (6.28318530717f)
#define UE_PI_SQUARED (9.86960440108f)
#define UE_DOUBLE_INV_PI (0.31830988618379067154)
#define UE_DOUBLE_HALF_PI (1.57079632679489661923)
#define UE_DOUBLE_TWO_PI (6.28318530717958647692)
#define UE_DOUBLE_PI_SQUARED (9.86960440108935861883)
#define UE_SQRT_2 (1.4142135623730950488016887242097f)
#define UE_SQRT_3 (1.7320508075688772935274463415059f)
#define UE_INV_SQRT_2 (0.70710678118654752440084436210485f)
#define UE_INV_SQRT_3 (0.57735026918962576450914878050196f)
#define UE_HALF_SQRT_2 (0.70710678118654752440084436210485f)
#define UE_HALF_SQRT_3 (0.86602540378443864676372317075294f)
#define UE_DOUBLE_SQRT_2 (1.4142135623730950488016887242097)
#define UE_DOUBLE_SQRT_3 (1.7320508075688772935274463415059)
#define UE_DOUBLE_INV_SQRT_2 (0.70710678118654752440084436210485)
#define UE_DELTA (0.00001f)
#define UE_DOUBLE_DELTA (0.00001)
#define UE_FLOAT_NORMAL_THRESH (0.0001f)
#define UE_DOUBLE_NORMAL_THRESH (0.0001)
#define UE_THRESH_POINT_ON_PLANE (0.10f)
#define UE_THRESH_POINTS_ARE_SAME (0.00002f)
#define UE_THRESH_NORMALS_ARE_PARALLEL (0.999845f)
#define UE_THRESH_NORMALS_ARE_ORTHOGONAL (0.017455f)
#define UE_THRESH_VECTOR_NORMALIZED (0.01f)
#define UE_THRESH_QUAT_NORMALIZED (0.01f)
#define UE_DOUBLE_THRESH_VECTOR_NORMALIZED (0.01)
#define UE_DOUBLE_THRESH_QUAT_NORMALIZED (0.01)

// The pre-5.1 names, still accepted by the engine.
#define PI UE_PI
#define SMALL_NUMBER UE_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER
#define BIG_NUMBER UE_BIG_NUMBER
#define HALF_PI UE_HALF_PI
#define DOUBLE_PI UE_DOUBLE_PI
#define DOUBLE_SMALL_NUMBER UE_DOUBLE_SMALL_NUMBER
#define DOUBLE_KINDA_SMALL_NUMBER UE_DOUBLE_KINDA_SMALL_NUMBER
#define THRESH_VECTOR_NORMALIZED UE_THRESH_VECTOR_NORMALIZED
#define THRESH_QUAT_NORMALIZED UE_THRESH_QUAT_NORMALIZED

struct FMath
{
	// Mixed float/double arguments compute in double, as in the engine.
	template <typename A, typename B>
	using TMixed = std::enable_if_t<std::is_floating_point_v<A> && std::is_floating_point_v<B> && !std::is_same_v<A, B>, double>;

	template <typename T>
	static constexpr T Min(const T A, const T B) { return (A <= B) ? A : B; }
	template <typename T>
	static constexpr T Max(const T A, const T B) { return (A >= B) ? A : B; }
	template <typename A, typename B>
	static constexpr TMixed<A, B> Min(const A X, const B Y) { return Min<double>(double(X), double(Y)); }
	template <typename A, typename B>
	static constexpr TMixed<A, B> Max(const A X, const B Y) { return Max<double>(double(X), double(Y)); }
	template <typename T>
	static constexpr T Min3(const T A, const T B, const T C) { return Min(Min(A, B), C); }
	template <typename T>
	static constexpr T Max3(const T A, const T B, const T C) { return Max(Max(A, B), C); }
	template <typename T>
	static constexpr T Clamp(const T X, const T InMin, const T InMax) { return X < InMin ? InMin : (X < InMax ? X : InMax); }
	template <typename A, typename B, typename C>
		requires(std::is_floating_point_v<A> && std::is_floating_point_v<B> && std::is_floating_point_v<C> && !(std::is_same_v<A, B> && std::is_same_v<B, C>))
	static constexpr double Clamp(const A X, const B InMin, const C InMax) { return Clamp<double>(double(X), double(InMin), double(InMax)); }
	template <typename T>
	static constexpr T Abs(const T A) { return (A < T(0)) ? -A : A; }
	template <typename T>
	static constexpr T Sign(const T A) { return (A > T(0)) ? T(1) : ((A < T(0)) ? T(-1) : T(0)); }
	template <typename T>
	static constexpr T Square(const T A) { return A * A; }
	template <typename T>
	static constexpr T Cube(const T A) { return A * A * A; }
	template <typename T>
	static constexpr bool IsWithin(const T& TestValue, const T& MinValue, const T& MaxValue) { return TestValue >= MinValue && TestValue < MaxValue; }
	template <typename T>
	static constexpr bool IsWithinInclusive(const T& TestValue, const T& MinValue, const T& MaxValue) { return TestValue >= MinValue && TestValue <= MaxValue; }

	static float Sqrt(float Value) { return std::sqrt(Value); }
	static double Sqrt(double Value) { return std::sqrt(Value); }
	static float InvSqrt(float Value) { return 1.0f / std::sqrt(Value); }
	static double InvSqrt(double Value) { return 1.0 / std::sqrt(Value); }
	static float Pow(float A, float B) { return std::pow(A, B); }
	static double Pow(double A, double B) { return std::pow(A, B); }
	static float Loge(float Value) { return std::log(Value); }
	static double Loge(double Value) { return std::log(Value); }
	static float LogX(float Base, float Value) { return Loge(Value) / Loge(Base); }
	static double LogX(double Base, double Value) { return Loge(Value) / Loge(Base); }
	static float Log2(float Value) { return std::log2(Value); }
	static double Log2(double Value) { return std::log2(Value); }
	static float Exp(float Value) { return std::exp(Value); }
	static double Exp(double Value) { return std::exp(Value); }
	static float Exp2(float Value) { return std::exp2(Value); }
	static double Exp2(double Value) { return std::exp2(Value); }
	static float Sin(float Value) { return std::sin(Value); }
	static double Sin(double Value) { return std::sin(Value); }
	static float Cos(float Value) { return std::cos(Value); }
	static double Cos(double Value) { return std::cos(Value); }
	static float Tan(float Value) { return std::tan(Value); }
	static double Tan(double Value) { return std::tan(Value); }
	static float Atan(float Value) { return std::atan(Value); }
	static double Atan(double Value) { return std::atan(Value); }
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static double Atan2(double Y, double X) { return std::atan2(Y, X); }
	// Asin/Acos clamp their argument to [-1, 1] first, so that rounding errors do not give NaN.
	static float Asin(float Value) { return std::asin(Clamp(Value, -1.0f, 1.0f)); }
	static double Asin(double Value) { return std::asin(Clamp(Value, -1.0, 1.0)); }
	static float Acos(float Value) { return std::acos(Clamp(Value, -1.0f, 1.0f)); }
	static double Acos(double Value) { return std::acos(Clamp(Value, -1.0, 1.0)); }
	static void SinCos(float* ScalarSin, float* ScalarCos, float Value) { *ScalarSin = std::sin(Value); *ScalarCos = std::cos(Value); }
	static void SinCos(double* ScalarSin, double* ScalarCos, double Value) { *ScalarSin = std::sin(Value); *ScalarCos = std::cos(Value); }

	static bool IsNaN(float A) { return std::isnan(A); }
	static bool IsNaN(double A) { return std::isnan(A); }
	static bool IsFinite(float A) { return std::isfinite(A); }
	static bool IsFinite(double A) { return std::isfinite(A); }
	static bool IsNegativeOrNegativeZero(double A) { return std::signbit(A); }

	// Rounding to integers: float arguments give int32, double arguments int64 (as in the engine since 5.0).
	static int32 TruncToInt32(float F) { return static_cast<int32>(F); }
	static int32 TruncToInt32(double F) { return static_cast<int32>(F); }
	static int64 TruncToInt64(double F) { return static_cast<int64>(F); }
	static int32 TruncToInt(float F) { return TruncToInt32(F); }
	static int64 TruncToInt(double F) { return TruncToInt64(F); }
	static float TruncToFloat(float F) { return std::trunc(F); }
	static double TruncToFloat(double F) { return std::trunc(F); }
	static double TruncToDouble(double F) { return std::trunc(F); }
	static int32 FloorToInt32(float F) { return static_cast<int32>(std::floor(F)); }
	static int32 FloorToInt32(double F) { return static_cast<int32>(std::floor(F)); }
	static int64 FloorToInt64(double F) { return static_cast<int64>(std::floor(F)); }
	static int32 FloorToInt(float F) { return FloorToInt32(F); }
	static int64 FloorToInt(double F) { return FloorToInt64(F); }
	static float FloorToFloat(float F) { return std::floor(F); }
	static double FloorToFloat(double F) { return std::floor(F); }
	static double FloorToDouble(double F) { return std::floor(F); }
	// Halves round up (towards positive infinity): RoundToInt(-2.5) is -2.
	static int32 RoundToInt32(float F) { return FloorToInt32(F + 0.5f); }
	static int32 RoundToInt32(double F) { return FloorToInt32(F + 0.5); }
	static int64 RoundToInt64(double F) { return FloorToInt64(F + 0.5); }
	static int32 RoundToInt(float F) { return RoundToInt32(F); }
	static int64 RoundToInt(double F) { return RoundToInt64(F); }
	static float RoundToFloat(float F) { return FloorToFloat(F + 0.5f); }
	static double RoundToFloat(double F) { return FloorToFloat(F + 0.5); }
	static double RoundToDouble(double F) { return FloorToDouble(F + 0.5); }
	static int32 CeilToInt32(float F) { return static_cast<int32>(std::ceil(F)); }
	static int32 CeilToInt32(double F) { return static_cast<int32>(std::ceil(F)); }
	static int64 CeilToInt64(double F) { return static_cast<int64>(std::ceil(F)); }
	static int32 CeilToInt(float F) { return CeilToInt32(F); }
	static int64 CeilToInt(double F) { return CeilToInt64(F); }
	static float CeilToFloat(float F) { return std::ceil(F); }
	static double CeilToFloat(double F) { return std::ceil(F); }
	static double CeilToDouble(double F) { return std::ceil(F); }
	static float RoundHalfFromZero(float F) { return std::round(F); }
	static double RoundHalfFromZero(double F) { return std::round(F); }
	static float RoundHalfToZero(float F) { return F < 0.0f ? -std::ceil(-F - 0.5f) : std::ceil(F - 0.5f); }
	static double RoundHalfToZero(double F) { return F < 0.0 ? -std::ceil(-F - 0.5) : std::ceil(F - 0.5); }
	// The fractional part towards negative infinity (Frac(-1.25) is 0.75); Fractional keeps the sign (-0.25).
	static float Frac(float Value) { return Value - FloorToFloat(Value); }
	static double Frac(double Value) { return Value - FloorToDouble(Value); }
	static float Fractional(float Value) { return Value - TruncToFloat(Value); }
	static double Fractional(double Value) { return Value - TruncToDouble(Value); }
	// Floating point remainder with the sign of X; 0 when Y is (nearly) zero.
	static float Fmod(float X, float Y) { return std::fabs(Y) <= 1.e-8f ? 0.0f : std::fmod(X, Y); }
	static double Fmod(double X, double Y) { return std::fabs(Y) <= 1.e-8 ? 0.0 : std::fmod(X, Y); }
	template <typename A, typename B>
	static TMixed<A, B> Fmod(A X, B Y) { return Fmod(static_cast<double>(X), static_cast<double>(Y)); }

	// Any mix of float and double; the difference is taken in the wider type.
	template <typename A, typename B>
		requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B>)
	static bool IsNearlyEqual(A X, B Y, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
	{
		using C = std::common_type_t<A, B>;
		return Abs(static_cast<C>(X) - static_cast<C>(Y)) <= ErrorTolerance;
	}
	template <typename T>
		requires std::is_arithmetic_v<T>
	static bool IsNearlyZero(T Value, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
	{
		return Abs(Value) <= ErrorTolerance;
	}

	template <typename T>
	static constexpr bool IsPowerOfTwo(T Value) { return (Value & (Value - 1)) == T(0); }
	static uint32 FloorLog2(uint32 Value) { uint32 Result = 0; while (Value >>= 1) ++Result; return Result; }
	static uint32 CeilLogTwo(uint32 Arg) { return Arg <= 1 ? 0 : FloorLog2(Arg - 1) + 1; }
	static uint32 RoundUpToPowerOfTwo(uint32 Arg) { return 1u << CeilLogTwo(Arg); }
	template <typename T>
	static constexpr T DivideAndRoundUp(T Dividend, T Divisor) { return (Dividend + Divisor - 1) / Divisor; }
	template <typename T>
	static constexpr T DivideAndRoundDown(T Dividend, T Divisor) { return Dividend / Divisor; }

	template <typename T, typename U>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha) { return static_cast<T>(A + Alpha * (B - A)); }
	template <typename T>
	static T SmoothStep(T A, T B, T X)
	{
		if (X < A) return T(0);
		if (X >= B) return T(1);
		const T Fraction = (X - A) / (B - A);
		return Fraction * Fraction * (T(3) - T(2) * Fraction);
	}
	template <typename T>
	static T GetRangePct(T MinValue, T MaxValue, T Value)
	{
		const T Divisor = MaxValue - MinValue;
		if (IsNearlyZero(static_cast<double>(Divisor)))
		{
			return (Value >= MaxValue) ? T(1) : T(0);
		}
		return (Value - MinValue) / Divisor;
	}
	template <typename T>
	static T GetMappedRangeValueUnclamped(const UE::Math::TVector2<T>& InputRange, const UE::Math::TVector2<T>& OutputRange, const T Value);
	template <typename T>
	static T GetMappedRangeValueClamped(const UE::Math::TVector2<T>& InputRange, const UE::Math::TVector2<T>& OutputRange, const T Value);

	template <typename T>
	static T RadiansToDegrees(const T& RadVal) { return RadVal * (T(180) / T(UE_DOUBLE_PI)); }
	template <typename T>
	static T DegreesToRadians(const T& DegVal) { return DegVal * (T(UE_DOUBLE_PI) / T(180)); }
	// Into [-180, 180] (180 and -180 are both left alone).
	template <typename T>
	static T UnwindDegrees(T A)
	{
		while (A > T(180)) A -= T(360);
		while (A < T(-180)) A += T(360);
		return A;
	}
	// Into [-PI, PI].
	template <typename T>
	static T UnwindRadians(T A)
	{
		while (A > T(UE_DOUBLE_PI)) A -= T(UE_DOUBLE_TWO_PI);
		while (A < T(-UE_DOUBLE_PI)) A += T(UE_DOUBLE_TWO_PI);
		return A;
	}
	template <typename T>
	static T FindDeltaAngleDegrees(T A1, T A2) { return UnwindDegrees(A2 - A1); }
	template <typename T>
	static T ClampAngle(T AngleDegrees, T MinAngleDegrees, T MaxAngleDegrees)
	{
		const T MaxDelta = ClampAxisDegrees(MaxAngleDegrees - MinAngleDegrees) * T(0.5);
		const T RangeCenter = ClampAxisDegrees(MinAngleDegrees + MaxDelta);
		const T DeltaFromCenter = NormalizeAxisDegrees(AngleDegrees - RangeCenter);
		if (DeltaFromCenter > MaxDelta) return NormalizeAxisDegrees(RangeCenter + MaxDelta);
		if (DeltaFromCenter < -MaxDelta) return NormalizeAxisDegrees(RangeCenter - MaxDelta);
		return NormalizeAxisDegrees(AngleDegrees);
	}
	// Into [0, 360).
	template <typename T>
	static T ClampAxisDegrees(T Angle)
	{
		Angle = Fmod(Angle, T(360));
		if (Angle < T(0)) Angle += T(360);
		return Angle;
	}
	// Into (-180, 180].
	template <typename T>
	static T NormalizeAxisDegrees(T Angle)
	{
		Angle = ClampAxisDegrees(Angle);
		if (Angle > T(180)) Angle -= T(360);
		return Angle;
	}

	// Moves Current towards Target by a fraction of the distance that grows with DeltaTime * InterpSpeed.
	template <typename T>
	static T FInterpTo(T Current, T Target, T DeltaTime, T InterpSpeed)
	{
		if (InterpSpeed <= T(0)) return Target;
		const T Dist = Target - Current;
		if (Square(Dist) < T(UE_SMALL_NUMBER)) return Target;
		return Current + Dist * Clamp<T>(DeltaTime * InterpSpeed, T(0), T(1));
	}
	// Moves Current towards Target by at most DeltaTime * InterpSpeed.
	template <typename T>
	static T FInterpConstantTo(T Current, T Target, T DeltaTime, T InterpSpeed)
	{
		const T Dist = Target - Current;
		if (Square(Dist) < T(UE_SMALL_NUMBER)) return Target;
		const T Step = InterpSpeed * DeltaTime;
		return Current + Clamp<T>(Dist, -Step, Step);
	}
	static CORE_API FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static CORE_API FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static CORE_API FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed);
	static CORE_API FRotator RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);

	// Random numbers from one process-wide generator; RandInit/SRandInit reseed it.
	static CORE_API int32 Rand();
	static CORE_API void RandInit(int32 Seed);
	static CORE_API float FRand();
	static CORE_API void SRandInit(int32 Seed);
	static CORE_API float SRand();
	static CORE_API int32 RandHelper(int32 A);
	static CORE_API int64 RandHelper64(int64 A);
	// Inclusive of both ends.
	static int32 RandRange(int32 Min, int32 Max) { const int64 Range = int64(Max) - int64(Min) + 1; return Min + static_cast<int32>(RandHelper64(Range)); }
	static int64 RandRange(int64 Min, int64 Max) { return Min + RandHelper64(Max - Min + 1); }
	static float RandRange(float InMin, float InMax) { return InMin + (InMax - InMin) * FRand(); }
	static double RandRange(double InMin, double InMax) { return InMin + (InMax - InMin) * static_cast<double>(FRand()); }
	static float FRandRange(float InMin, float InMax) { return RandRange(InMin, InMax); }
	static bool RandBool() { return RandRange(0, 1) == 1; }
	// A random unit vector.
	static CORE_API FVector VRand();

	template <typename T>
	static T GridSnap(T Location, T Grid) { return (Grid == T(0)) ? Location : (FloorToFloat((Location + Grid / T(2)) / Grid) * Grid); }
	template <typename T>
	static T Wrap(const T X, const T Min, const T Max)
	{
		const T Size = Max - Min;
		if (Size == T(0)) return Max;
		T EndVal = X;
		while (EndVal < Min) EndVal += Size;
		while (EndVal > Max) EndVal -= Size;
		return EndVal;
	}
};

template <typename T>
T FMath::GetMappedRangeValueUnclamped(const UE::Math::TVector2<T>& InputRange, const UE::Math::TVector2<T>& OutputRange, const T Value)
{
	return Lerp(OutputRange.X, OutputRange.Y, GetRangePct(InputRange.X, InputRange.Y, Value));
}

template <typename T>
T FMath::GetMappedRangeValueClamped(const UE::Math::TVector2<T>& InputRange, const UE::Math::TVector2<T>& OutputRange, const T Value)
{
	const T ClampedPct = Clamp<T>(GetRangePct(InputRange.X, InputRange.Y, Value), T(0), T(1));
	return Lerp(OutputRange.X, OutputRange.Y, ClampedPct);
}
