// FEngineVersionBase: major, minor, patch and changelist of an engine version, and how two versions compare.
#pragma once

#include "CoreTypes.h"

enum class EVersionComponent
{
	Major,
	Minor,
	Patch,
	Changelist,
	Branch,
};

enum class EVersionComparison
{
	Neither,
	First,
	Second,
};

class CORE_API FEngineVersionBase
{
public:
	FEngineVersionBase() : Major(0), Minor(0), Patch(0), Changelist(0) {}
	FEngineVersionBase(uint16 InMajor, uint16 InMinor, uint16 InPatch = 0, uint32 InChangelist = 0)
		: Major(InMajor), Minor(InMinor), Patch(InPatch), Changelist(InChangelist) {}

	uint32 GetMajor() const { return Major; }
	uint32 GetMinor() const { return Minor; }
	uint32 GetPatch() const { return Patch; }
	// The changelist without the licensee bit.
	uint32 GetChangelist() const { return Changelist & 0x7fffffffu; }
	bool IsLicenseeVersion() const { return (Changelist & 0x80000000u) != 0; }
	bool IsEmpty() const { return Major == 0 && Minor == 0 && Patch == 0; }
	bool HasChangelist() const { return GetChangelist() != 0; }

	// Which version is newer; OutComponent (if given) names the first component that differs. Changelists
	// are compared only when both versions have one and both are, or both are not, licensee versions.
	static EVersionComparison GetNewest(const FEngineVersionBase& First, const FEngineVersionBase& Second, EVersionComponent* OutComponent);

	static uint32 EncodeLicenseeChangelist(uint32 Changelist) { return Changelist | 0x80000000u; }

protected:
	uint16 Major;
	uint16 Minor;
	uint16 Patch;
	uint32 Changelist;
};
