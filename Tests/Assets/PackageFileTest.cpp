// The package text form: writing and parsing round trips, and clean failures on malformed or unknown files.
#include "UObject/PackageFile.h"

#include "TestCaseName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace
{
	bool ParseText(const std::string& Text, FPackageFileContents& OutContents, FString& OutError, bool bSummaryOnly = false)
	{
		return FPackageFile::Parse(reinterpret_cast<const uint8*>(Text.data()), static_cast<int64>(Text.size()), OutContents, OutError, bSummaryOnly);
	}

	std::string ToBytes(const TArray<uint8>& Bytes)
	{
		return std::string(reinterpret_cast<const char*>(Bytes.GetData()), Bytes.Num());
	}

	FPackageFileContents MakeContents()
	{
		FPackageFileContents Contents;
		Contents.Version = FPackageFile::CurrentVersion;
		Contents.PackageName = TEXT("/Game/Props/SM_Chair");
		Contents.Imports = {TEXT("/Game/Materials/MI_Wood.MI_Wood")};

		FPackageFileObject Mesh;
		Mesh.Name = TEXT("SM_Chair");
		Mesh.ClassPath = TEXT("/Script/Engine.StaticMesh");
		Mesh.Flags = TEXT("Public|Standalone");
		// Text that needs every escape, non-ASCII text, a character outside the BMP and a lone surrogate.
		const TCHAR Tricky[] = {u'"', u'\\', u'\n', u'\r', u'\t', 0x01, 0x7F, u'\u00e9', u'\u65e5', 0xD83D, 0xDE00, 0xD800, u'x', 0};
		Mesh.Properties = {{TEXT("Note"), FString(Tricky)}, {TEXT("StaticMaterials"), TEXT("((MaterialInterface=None))")}, {TEXT("Empty"), FString()}};

		FPackageFileObject UserData;
		UserData.Name = TEXT("UserData_0");
		UserData.ClassPath = TEXT("/Script/AssetTestTypes.TestProductUserData");
		UserData.OuterPath = TEXT("SM_Chair");
		UserData.Properties = {{TEXT("ProductID"), TEXT("\"P-100\"")}};

		FPackageFileObject Inner;
		Inner.Name = TEXT("Inner");
		Inner.ClassPath = TEXT("/Script/AssetTestTypes.TestOtherUserData");
		Inner.OuterPath = TEXT("SM_Chair:UserData_0");

		Contents.Objects = {Mesh, UserData, Inner};
		Contents.Tags = {{TEXT("SM_Chair"), TEXT("Vendor"), TEXT("Z9")}};
		Contents.MetaData = {{FString(), TEXT("PackageNote"), TEXT("root")}, {TEXT("SM_Chair:UserData_0.Inner"), TEXT("Key"), TEXT("Value\nwith lines")}};
		return Contents;
	}
}

TEST(PackageFileTest, WriteThenParseGivesTheSameContents)
{
	const FPackageFileContents Written = MakeContents();
	TArray<uint8> Bytes;
	FPackageFile::Write(Written, Bytes);

	FPackageFileContents Read;
	FString Error;
	ASSERT_TRUE(FPackageFile::Parse(Bytes.GetData(), Bytes.Num(), Read, Error)) << Error;
	EXPECT_EQ(Read.Version, FPackageFile::CurrentVersion);
	EXPECT_EQ(Read.PackageName, Written.PackageName);
	EXPECT_EQ(Read.Imports, Written.Imports);
	ASSERT_EQ(Read.Objects.Num(), Written.Objects.Num());
	for (int32 Index = 0; Index < Written.Objects.Num(); ++Index)
	{
		const FPackageFileObject& A = Written.Objects[Index];
		const FPackageFileObject& B = Read.Objects[Index];
		EXPECT_TRUE(A.Name.Equals(B.Name, ESearchCase::CaseSensitive));
		EXPECT_TRUE(A.ClassPath.Equals(B.ClassPath, ESearchCase::CaseSensitive));
		EXPECT_TRUE(A.OuterPath.Equals(B.OuterPath, ESearchCase::CaseSensitive));
		EXPECT_TRUE(A.Flags.Equals(B.Flags, ESearchCase::CaseSensitive));
		ASSERT_EQ(A.Properties.Num(), B.Properties.Num());
		for (int32 Property = 0; Property < A.Properties.Num(); ++Property)
		{
			EXPECT_TRUE(A.Properties[Property].Name.Equals(B.Properties[Property].Name, ESearchCase::CaseSensitive));
			EXPECT_EQ(A.Properties[Property].Value.ToStdU16(), B.Properties[Property].Value.ToStdU16()) << "property " << A.Properties[Property].Name;
		}
	}
	EXPECT_EQ(Read.Objects[2].GetRelativePath(), FString(TEXT("SM_Chair:UserData_0.Inner")));
	ASSERT_EQ(Read.Tags.Num(), 1);
	EXPECT_EQ(Read.Tags[0].Value, FString(TEXT("Z9")));
	ASSERT_EQ(Read.MetaData.Num(), 2);
	EXPECT_TRUE(Read.MetaData[0].ObjectPath.IsEmpty());
	EXPECT_EQ(Read.MetaData[1].Value.ToStdU16(), std::u16string(u"Value\nwith lines"));
}

TEST(PackageFileTest, WrittenTextIsLineOrientedUtf8)
{
	TArray<uint8> Bytes;
	FPackageFile::Write(MakeContents(), Bytes);
	const std::string Text = ToBytes(Bytes);

	EXPECT_EQ(Text.rfind("Z9UASSET 1\nPackage \"/Game/Props/SM_Chair\"\n", 0), 0u) << Text;
	EXPECT_NE(Text.find("Object \"SM_Chair\" \"/Script/Engine.StaticMesh\" \"\" \"Public|Standalone\"\n"), std::string::npos);
	EXPECT_NE(Text.find("\tProperty \"ProductID\" \"\\\"P-100\\\"\"\n"), std::string::npos);
	// Control characters and the lone surrogate are escaped; other text is plain UTF-8.
	EXPECT_NE(Text.find("\\\"\\\\\\n\\r\\t\\u0001\\u007F\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\\uD800x"), std::string::npos) << Text;
	EXPECT_EQ(Text.substr(Text.size() - 4), "End\n");
	EXPECT_EQ(Text.find('\0'), std::string::npos);
}

TEST(PackageFileTest, CommentsBlankLinesCrLfAndByteOrderMarkAreAccepted)
{
	const std::string Text =
		"\xEF\xBB\xBFZ9UASSET 1\r\n"
		"# a comment\r\n"
		"\r\n"
		"Object \"M_Base\" \"/Script/Engine.Material\" \"\" \"Public\"\r\n"
		"   \tProperty \"A\"  \"1\"\r\n"
		"End\r\n"
		"\r\n"
		"# trailing comment\r\n";
	FPackageFileContents Contents;
	FString Error;
	ASSERT_TRUE(ParseText(Text, Contents, Error)) << Error;
	ASSERT_EQ(Contents.Objects.Num(), 1);
	EXPECT_EQ(Contents.Objects[0].Properties[0].Value, FString(TEXT("1")));
	EXPECT_TRUE(Contents.PackageName.IsEmpty());
}

TEST(PackageFileTest, SummaryKeepsTheObjectTableAndDropsValues)
{
	TArray<uint8> Bytes;
	FPackageFile::Write(MakeContents(), Bytes);
	FPackageFileContents Summary;
	FString Error;
	ASSERT_TRUE(FPackageFile::Parse(Bytes.GetData(), Bytes.Num(), Summary, Error, true)) << Error;
	ASSERT_EQ(Summary.Objects.Num(), 3);
	EXPECT_EQ(Summary.Objects[0].ClassPath, FString(TEXT("/Script/Engine.StaticMesh")));
	ASSERT_EQ(Summary.Objects[1].Properties.Num(), 1);
	EXPECT_TRUE(Summary.Objects[1].Properties[0].Value.IsEmpty());
	EXPECT_EQ(Summary.Tags.Num(), 1);
}

struct FMalformedCase
{
	const char* Description;
	std::string Text;
	const char16_t* ExpectedError;
};

void PrintTo(const FMalformedCase& Case, std::ostream* Stream)
{
	*Stream << Case.Description;
}


class PackageFileMalformedTest : public ::testing::TestWithParam<FMalformedCase>
{
};

TEST_P(PackageFileMalformedTest, FailsWithAClearMessage)
{
	const FMalformedCase& Case = GetParam();
	FPackageFileContents Contents;
	FString Error;
	EXPECT_FALSE(ParseText(Case.Text, Contents, Error)) << Case.Description;
	EXPECT_TRUE(Error.Contains(Case.ExpectedError)) << Case.Description << ": " << Error;
}

namespace
{
	const std::string Header = "Z9UASSET 1\n";
	const std::string Mesh = "Object \"SM\" \"/Script/Engine.StaticMesh\" \"\" \"Public\"\n";
}

INSTANTIATE_TEST_SUITE_P(Cases, PackageFileMalformedTest, ::testing::Values(
	FMalformedCase{"empty file", "", u"empty file"},
	FMalformedCase{"another format", "PK\x03\x04 zip data", u"not a package file"},
	FMalformedCase{"newer version", "Z9UASSET 2\nEnd\n", u"unsupported package version 2 (this build reads version 1)"},
	FMalformedCase{"far future version", "Z9UASSET 40000\nEnd\n", u"unsupported package version 40000"},
	FMalformedCase{"version is not a number", "Z9UASSET one\nEnd\n", u"line 1: malformed version"},
	FMalformedCase{"version followed by text", "Z9UASSET 1 beta\nEnd\n", u"malformed version"},
	FMalformedCase{"header only", Header, u"truncated package (missing End)"},
	FMalformedCase{"cut off after an object", Header + Mesh, u"missing End"},
	FMalformedCase{"cut off inside a string", Header + "Object \"SM\" \"/Script/Eng", u"line 2: unterminated string"},
	FMalformedCase{"unknown keyword", Header + "Frobnicate \"x\"\nEnd\n", u"line 2: unknown keyword 'Frobnicate'"},
	FMalformedCase{"property before any object", Header + "Property \"A\" \"1\"\nEnd\n", u"Property before any Object"},
	FMalformedCase{"too few values", Header + "Object \"SM\" \"/Script/Engine.StaticMesh\" \"\"\nEnd\n", u"Object takes 4 value(s), found 3"},
	FMalformedCase{"unquoted value", Header + "Object SM \"/Script/Engine.StaticMesh\" \"\" \"\"\nEnd\n", u"values must be quoted"},
	FMalformedCase{"values run together", Header + "Object \"SM\"\"/Script/Engine.StaticMesh\" \"\" \"\"\nEnd\n", u"expected a space after a string"},
	FMalformedCase{"unknown escape", Header + Mesh + "Property \"A\" \"\\q\"\nEnd\n", u"line 3: unknown escape sequence"},
	FMalformedCase{"short unicode escape", Header + Mesh + "Property \"A\" \"\\u12\"\nEnd\n", u"four hex digits"},
	FMalformedCase{"raw control character", Header + Mesh + "Property \"A\" \"a\x01z\"\nEnd\n", u"control character"},
	FMalformedCase{"invalid UTF-8", Header + Mesh + "Property \"A\" \"\xC3\x28\"\nEnd\n", u"invalid UTF-8"},
	FMalformedCase{"overlong UTF-8", Header + Mesh + "Property \"A\" \"\xC0\xAF\"\nEnd\n", u"invalid UTF-8"},
	FMalformedCase{"encoded surrogate", Header + Mesh + "Property \"A\" \"\xED\xA0\x80\"\nEnd\n", u"invalid UTF-8"},
	FMalformedCase{"NUL byte", Header + Mesh + std::string("Property \"A\" \"a\0b\"\nEnd\n", 21), u"NUL byte"},
	FMalformedCase{"outer not declared", Header + "Object \"Data\" \"/Script/Engine.AssetUserData\" \"SM\" \"\"\nEnd\n", u"outer 'SM' is not an earlier object"},
	FMalformedCase{"duplicate object", Header + Mesh + Mesh + "End\n", u"line 3: duplicate object 'SM'"},
	FMalformedCase{"duplicate property", Header + Mesh + "Property \"A\" \"1\"\nProperty \"a\" \"2\"\nEnd\n", u"duplicate property 'a'"},
	FMalformedCase{"unknown flag", Header + "Object \"SM\" \"/Script/Engine.StaticMesh\" \"\" \"Public|RootSet\"\nEnd\n", u"unknown object flags"},
	FMalformedCase{"name with a path separator", Header + "Object \"S.M\" \"/Script/Engine.StaticMesh\" \"\" \"\"\nEnd\n", u"invalid object name 'S.M'"},
	FMalformedCase{"class is not a path", Header + "Object \"SM\" \"StaticMesh\" \"\" \"\"\nEnd\n", u"invalid class path"},
	FMalformedCase{"import is not a path", Header + "Import \"MI_Wood\"\nEnd\n", u"is not an object path"},
	FMalformedCase{"metadata of an unknown object", Header + Mesh + "MetaData \"Other\" \"K\" \"V\"\nEnd\n", u"not an object of the package"},
	FMalformedCase{"tag of an inner object", Header + Mesh + "Tag \"SM:Sub\" \"K\" \"V\"\nEnd\n", u"not a top-level object"},
	FMalformedCase{"package name after objects", Header + Mesh + "Package \"/Game/SM\"\nEnd\n", u"Package must come once"},
	FMalformedCase{"package name with a dot", Header + "Package \"/Game/SM.SM\"\nEnd\n", u"is not a long package name"},
	FMalformedCase{"content after End", Header + "End\n" + Mesh, u"content after End"},
	FMalformedCase{"End with values", Header + "End \"x\"\n", u"End takes 0 value(s)"}),
	CaseName<FMalformedCase>);
