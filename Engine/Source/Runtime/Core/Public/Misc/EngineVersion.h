// FEngineVersion: an engine version with its branch; Current() is the running engine's (5.4.4).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/EngineVersionBase.h"

class CORE_API FEngineVersion : public FEngineVersionBase
{
public:
	FEngineVersion() = default;
	FEngineVersion(uint16 InMajor, uint16 InMinor, uint16 InPatch, uint32 InChangelist, const FString& InBranch);

	void Set(uint16 InMajor, uint16 InMinor, uint16 InPatch, uint32 InChangelist, const FString& InBranch);
	void Empty();
	// Same numbers, changelist and branch.
	bool ExactMatch(const FEngineVersion& Other) const;
	// True when assets saved by Other can be read by this version.
	bool IsCompatibleWith(const FEngineVersionBase& Other) const;

	// "5.4.4-0+++UE5+Release-5.4", cut after LastComponent.
	FString ToString(EVersionComponent LastComponent = EVersionComponent::Branch) const;
	// Reads the ToString() form; any trailing part may be left out.
	static bool Parse(const FString& Text, FEngineVersion& OutVersion);

	FString GetBranch() const { return Branch.Replace(TEXT("+"), TEXT("/")); }
	const FString& GetBranchDescriptor() const { return Branch; }

	static const FEngineVersion& Current();
	static const FEngineVersion& CompatibleWith();

	friend bool operator==(const FEngineVersion& A, const FEngineVersion& B) { return A.ExactMatch(B); }
	friend bool operator!=(const FEngineVersion& A, const FEngineVersion& B) { return !A.ExactMatch(B); }
	friend bool operator<(const FEngineVersion& A, const FEngineVersion& B) { return GetNewest(A, B, nullptr) == EVersionComparison::Second; }
	friend bool operator>(const FEngineVersion& A, const FEngineVersion& B) { return GetNewest(A, B, nullptr) == EVersionComparison::First; }
	friend bool operator<=(const FEngineVersion& A, const FEngineVersion& B) { return !(A > B); }
	friend bool operator>=(const FEngineVersion& A, const FEngineVersion& B) { return !(A < B); }

private:
	FString Branch;
};
