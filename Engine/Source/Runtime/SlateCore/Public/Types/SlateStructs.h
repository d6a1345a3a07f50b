// FOptionalSize: a size that may be left unspecified (SBox overrides).
#pragma once

#include "CoreTypes.h"

struct FOptionalSize
{
	/** Unspecified. */
	FOptionalSize() = default;
	FOptionalSize(const float SpecifiedSize) : Size(SpecifiedSize) {}

	bool IsSet() const { return Size != Unspecified; }
	float Get() const { return Size; }

	bool operator==(const FOptionalSize& Other) const { return Size == Other.Size; }
	bool operator!=(const FOptionalSize& Other) const { return Size != Other.Size; }

private:
	static constexpr float Unspecified = -1.0f;
	float Size = Unspecified;
};

#include "Misc/Attribute.h"

/** How a box panel slot takes up space along the box: its desired size (Auto) or a share of what is left (Stretch). */
struct FSizeParam
{
	enum ESizeRule
	{
		SizeRule_Auto,
		SizeRule_Stretch,
		SizeRule_StretchContent,
	};

	ESizeRule SizeRule;
	TAttribute<float> Value;
	TAttribute<float> ShrinkValue;

protected:
	FSizeParam(ESizeRule InTypeOfSize, const TAttribute<float>& InValue) : SizeRule(InTypeOfSize), Value(InValue) {}
};

struct FAuto : public FSizeParam
{
	FAuto() : FSizeParam(SizeRule_Auto, 0.0f) {}
};

struct FStretch : public FSizeParam
{
	FStretch(const TAttribute<float>& StretchAmount) : FSizeParam(SizeRule_Stretch, StretchAmount) {}
	FStretch() : FSizeParam(SizeRule_Stretch, 1.0f) {}
};
