#include "Misc/EngineVersion.h"
#include "Misc/EngineVersionComparison.h"
#include "Runtime/Launch/Resources/Version.h"

#include <gtest/gtest.h>

namespace
{
	std::string Utf8(const FString& S) { return ToUtf8(S); }
}

TEST(FEngineVersionTest, CurrentIsFiveFourFour)
{
	const FEngineVersion& Current = FEngineVersion::Current();
	EXPECT_EQ(Current.GetMajor(), 5u);
	EXPECT_EQ(Current.GetMinor(), 4u);
	EXPECT_EQ(Current.GetPatch(), 4u);
	EXPECT_EQ(Current.GetChangelist(), 0u);
	EXPECT_EQ(Utf8(Current.GetBranchDescriptor()), "++UE5+Release-5.4");
	EXPECT_EQ(Utf8(Current.GetBranch()), "//UE5/Release-5.4");
	EXPECT_EQ(ENGINE_MAJOR_VERSION, 5);
	EXPECT_EQ(ENGINE_MINOR_VERSION, 4);
	EXPECT_STREQ(ENGINE_VERSION_STRING, "5.4.4-0+++UE5+Release-5.4");
	EXPECT_TRUE(UE_VERSION_NEWER_THAN(5, 3, 0));
	EXPECT_FALSE(UE_VERSION_NEWER_THAN(5, 4, 4));
	EXPECT_TRUE(UE_VERSION_OLDER_THAN(5, 5, 0));
	EXPECT_FALSE(UE_VERSION_OLDER_THAN(5, 4, 4));
}

TEST(FEngineVersionTest, ToStringStopsAtTheRequestedComponent)
{
	const struct { EVersionComponent Last; const char* Expected; } Cases[] = {
		{EVersionComponent::Major, "5"},
		{EVersionComponent::Minor, "5.4"},
		{EVersionComponent::Patch, "5.4.4"},
		{EVersionComponent::Changelist, "5.4.4-0"},
		{EVersionComponent::Branch, "5.4.4-0+++UE5+Release-5.4"},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Utf8(FEngineVersion::Current().ToString(Case.Last)), Case.Expected);
	}
}

TEST(FEngineVersionTest, ParsesItsTextForm)
{
	FEngineVersion Parsed;
	ASSERT_TRUE(FEngineVersion::Parse(FEngineVersion::Current().ToString(), Parsed));
	EXPECT_EQ(Parsed, FEngineVersion::Current());
	ASSERT_TRUE(FEngineVersion::Parse(FString(TEXT("4.27")), Parsed));
	EXPECT_EQ(Parsed.GetMajor(), 4u);
	EXPECT_EQ(Parsed.GetMinor(), 27u);
	EXPECT_EQ(Parsed.GetPatch(), 0u);
	for (const TCHAR* Bad : {TEXT(""), TEXT("5"), TEXT("5.x"), TEXT("5.4.4-"), TEXT("5.4 extra"), TEXT("70000.1")})
	{
		EXPECT_FALSE(FEngineVersion::Parse(FString(Bad), Parsed)) << ToUtf8(FString(Bad));
	}
}

TEST(FEngineVersionTest, Comparisons)
{
	const struct { FEngineVersion A; FEngineVersion B; EVersionComparison Newest; EVersionComponent Component; } Cases[] = {
		{FEngineVersion(5, 4, 4, 0, FString()), FEngineVersion(5, 3, 9, 0, FString()), EVersionComparison::First, EVersionComponent::Minor},
		{FEngineVersion(4, 27, 2, 0, FString()), FEngineVersion(5, 0, 0, 0, FString()), EVersionComparison::Second, EVersionComponent::Major},
		{FEngineVersion(5, 4, 3, 0, FString()), FEngineVersion(5, 4, 4, 0, FString()), EVersionComparison::Second, EVersionComponent::Patch},
		{FEngineVersion(5, 4, 4, 200, FString()), FEngineVersion(5, 4, 4, 100, FString()), EVersionComparison::First, EVersionComponent::Changelist},
		{FEngineVersion(5, 4, 4, 0, FString()), FEngineVersion(5, 4, 4, 100, FString()), EVersionComparison::Neither, EVersionComponent::Changelist},
	};
	for (const auto& Case : Cases)
	{
		EVersionComponent Component = EVersionComponent::Branch;
		EXPECT_EQ(FEngineVersionBase::GetNewest(Case.A, Case.B, &Component), Case.Newest) << Utf8(Case.A.ToString()) << " vs " << Utf8(Case.B.ToString());
		EXPECT_EQ(Component, Case.Component);
	}
	EXPECT_TRUE(FEngineVersion(5, 3, 0, 0, FString()) < FEngineVersion::Current());
	EXPECT_TRUE(FEngineVersion::Current().IsCompatibleWith(FEngineVersion(5, 3, 0, 0, FString())));
	EXPECT_FALSE(FEngineVersion::Current().IsCompatibleWith(FEngineVersion(5, 5, 0, 0, FString())));
	EXPECT_NE(FEngineVersion(5, 4, 4, 0, FString(TEXT("A"))), FEngineVersion(5, 4, 4, 0, FString(TEXT("B"))));
}
