// FMath's random numbers and the vector and rotator interpolation helpers.
#include "Math/UnrealMathUtility.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include <mutex>
#include <random>

namespace
{
	std::mutex GRandMutex;
	std::mt19937& RandEngine()
	{
		static std::mt19937 Engine(std::random_device{}());
		return Engine;
	}
	// The seeded sequence behind SRand, a linear congruential generator.
	int32 GSRandSeed = 0;
}

int32 FMath::Rand()
{
	std::lock_guard<std::mutex> Lock(GRandMutex);
	return static_cast<int32>(RandEngine()() & 0x7FFFFFFF);
}

void FMath::RandInit(int32 Seed)
{
	std::lock_guard<std::mutex> Lock(GRandMutex);
	RandEngine().seed(static_cast<uint32>(Seed));
}

float FMath::FRand()
{
	std::lock_guard<std::mutex> Lock(GRandMutex);
	// 24 random bits give every float in [0, 1) with equal spacing.
	return static_cast<float>(RandEngine()() >> 8) * (1.0f / 16777216.0f);
}

void FMath::SRandInit(int32 Seed)
{
	std::lock_guard<std::mutex> Lock(GRandMutex);
	GSRandSeed = Seed;
}

float FMath::SRand()
{
	std::lock_guard<std::mutex> Lock(GRandMutex);
	GSRandSeed = static_cast<int32>(static_cast<uint32>(GSRandSeed) * 196314165u + 907633515u);
	return static_cast<float>((static_cast<uint32>(GSRandSeed) >> 8)) * (1.0f / 16777216.0f);
}

int32 FMath::RandHelper(int32 A)
{
	return A > 0 ? static_cast<int32>(RandHelper64(A)) : 0;
}

int64 FMath::RandHelper64(int64 A)
{
	if (A <= 0)
	{
		return 0;
	}
	std::lock_guard<std::mutex> Lock(GRandMutex);
	std::uniform_int_distribution<int64> Distribution(0, A - 1);
	return Distribution(RandEngine());
}

FVector FMath::VRand()
{
	// Uniform on the sphere: rejection sampling inside the unit ball, then normalizing.
	for (;;)
	{
		const FVector Candidate(FRand() * 2.0 - 1.0, FRand() * 2.0 - 1.0, FRand() * 2.0 - 1.0);
		const double LengthSquared = Candidate.SizeSquared();
		if (LengthSquared <= 1.0 && LengthSquared > 1.e-4)
		{
			return Candidate * (1.0 / FMath::Sqrt(LengthSquared));
		}
	}
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.0f)
	{
		return Target;
	}
	const FVector Dist = Target - Current;
	if (Dist.SizeSquared() < UE_KINDA_SMALL_NUMBER)
	{
		return Target;
	}
	return Current + Dist * FMath::Clamp<double>(double(DeltaTime) * InterpSpeed, 0.0, 1.0);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	const FVector Delta = Target - Current;
	const double DeltaM = Delta.Size();
	const double MaxStep = double(InterpSpeed) * DeltaTime;
	if (DeltaM > MaxStep)
	{
		if (MaxStep > 0.0)
		{
			return Current + Delta / DeltaM * MaxStep;
		}
		return Current;
	}
	return Target;
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.0f)
	{
		return Target;
	}
	const FVector2D Dist = Target - Current;
	if (Dist.SizeSquared() < UE_KINDA_SMALL_NUMBER)
	{
		return Target;
	}
	return Current + Dist * FMath::Clamp<double>(double(DeltaTime) * InterpSpeed, 0.0, 1.0);
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	if (DeltaTime == 0.0f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.0f)
	{
		return Target;
	}
	// Along the shortest way round for every axis.
	const FRotator Delta = (Target - Current).GetNormalized();
	if (Delta.IsNearlyZero())
	{
		return Target;
	}
	const FRotator DeltaMove = Delta * FMath::Clamp<double>(double(DeltaTime) * InterpSpeed, 0.0, 1.0);
	return (Current + DeltaMove).GetNormalized();
}
