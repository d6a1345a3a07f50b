// FEngineVersionBase comparison and FEngineVersion text forms.
#include "Misc/EngineVersion.h"
#include "Runtime/Launch/Resources/Version.h"

EVersionComparison FEngineVersionBase::GetNewest(const FEngineVersionBase& First, const FEngineVersionBase& Second, EVersionComponent* OutComponent)
{
	auto Compare = [OutComponent](uint32 A, uint32 B, EVersionComponent Component, EVersionComparison& OutResult)
	{
		if (A == B)
		{
			return false;
		}
		if (OutComponent) *OutComponent = Component;
		OutResult = A > B ? EVersionComparison::First : EVersionComparison::Second;
		return true;
	};
	EVersionComparison Result = EVersionComparison::Neither;
	if (Compare(First.GetMajor(), Second.GetMajor(), EVersionComponent::Major, Result)
		|| Compare(First.GetMinor(), Second.GetMinor(), EVersionComponent::Minor, Result)
		|| Compare(First.GetPatch(), Second.GetPatch(), EVersionComponent::Patch, Result))
	{
		return Result;
	}
	if (First.HasChangelist() && Second.HasChangelist() && First.IsLicenseeVersion() == Second.IsLicenseeVersion()
		&& Compare(First.GetChangelist(), Second.GetChangelist(), EVersionComponent::Changelist, Result))
	{
		return Result;
	}
	if (OutComponent) *OutComponent = EVersionComponent::Changelist;
	return EVersionComparison::Neither;
}

FEngineVersion::FEngineVersion(uint16 InMajor, uint16 InMinor, uint16 InPatch, uint32 InChangelist, const FString& InBranch)
{
	Set(InMajor, InMinor, InPatch, InChangelist, InBranch);
}

void FEngineVersion::Set(uint16 InMajor, uint16 InMinor, uint16 InPatch, uint32 InChangelist, const FString& InBranch)
{
	Major = InMajor;
	Minor = InMinor;
	Patch = InPatch;
	Changelist = InChangelist;
	Branch = InBranch.Replace(TEXT("/"), TEXT("+"));
}

void FEngineVersion::Empty()
{
	Set(0, 0, 0, 0, FString());
}

bool FEngineVersion::ExactMatch(const FEngineVersion& Other) const
{
	return Major == Other.Major && Minor == Other.Minor && Patch == Other.Patch && Changelist == Other.Changelist
		&& Branch.Equals(Other.Branch, ESearchCase::CaseSensitive);
}

bool FEngineVersion::IsCompatibleWith(const FEngineVersionBase& Other) const
{
	return Other.IsEmpty() || GetNewest(*this, Other, nullptr) != EVersionComparison::Second;
}

FString FEngineVersion::ToString(EVersionComponent LastComponent) const
{
	FString Result = FString::Printf(TEXT("%u"), static_cast<uint32>(Major));
	if (LastComponent >= EVersionComponent::Minor)
	{
		Result += FString::Printf(TEXT(".%u"), static_cast<uint32>(Minor));
	}
	if (LastComponent >= EVersionComponent::Patch)
	{
		Result += FString::Printf(TEXT(".%u"), static_cast<uint32>(Patch));
	}
	if (LastComponent >= EVersionComponent::Changelist)
	{
		Result += FString::Printf(TEXT("-%u"), GetChangelist());
	}
	if (LastComponent >= EVersionComponent::Branch && !Branch.IsEmpty())
	{
		Result += TEXT("+");
		Result += Branch;
	}
	return Result;
}

bool FEngineVersion::Parse(const FString& Text, FEngineVersion& OutVersion)
{
	const TCHAR* C = *Text;
	auto ReadNumber = [&C](uint32 Max, uint32& Out) -> bool
	{
		uint64 Value = 0;
		int32 Digits = 0;
		while (FChar::IsDigit(*C))
		{
			Value = Value * 10 + (*C - TEXT('0'));
			if (Value > Max) return false;
			++C;
			++Digits;
		}
		Out = static_cast<uint32>(Value);
		return Digits > 0;
	};
	uint32 NewMajor = 0, NewMinor = 0, NewPatch = 0, NewChangelist = 0;
	if (!ReadNumber(0xFFFF, NewMajor) || *C++ != TEXT('.') || !ReadNumber(0xFFFF, NewMinor))
	{
		return false;
	}
	if (*C == TEXT('.'))
	{
		++C;
		if (!ReadNumber(0xFFFF, NewPatch)) return false;
	}
	if (*C == TEXT('-'))
	{
		++C;
		if (!ReadNumber(0xFFFFFFFFu, NewChangelist)) return false;
	}
	FString NewBranch;
	if (*C == TEXT('+'))
	{
		NewBranch = FString(C + 1);
	}
	else if (*C != 0)
	{
		return false;
	}
	OutVersion.Set(static_cast<uint16>(NewMajor), static_cast<uint16>(NewMinor), static_cast<uint16>(NewPatch), NewChangelist, NewBranch);
	return true;
}

const FEngineVersion& FEngineVersion::Current()
{
	static const FEngineVersion Version(ENGINE_MAJOR_VERSION, ENGINE_MINOR_VERSION, ENGINE_PATCH_VERSION, BUILT_FROM_CHANGELIST, FString(TEXT(BRANCH_NAME)));
	return Version;
}

const FEngineVersion& FEngineVersion::CompatibleWith()
{
	static const FEngineVersion Version(ENGINE_MAJOR_VERSION, ENGINE_MINOR_VERSION, 0, BUILT_FROM_CHANGELIST, FString(TEXT(BRANCH_NAME)));
	return Version;
}
