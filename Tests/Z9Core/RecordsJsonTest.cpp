// The download, library, catalog and user records: defaults and the exact JSON text they produce or read.
#include "Dom/JsonObject.h"
#include "Logging/LogCapture.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Structures/Z9Downloads.h"
#include "Structures/Z9TypeAsset.h"
#include "Structures/Z9TypeUser.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// Returns a null pointer when parsing fails; the EXPECT reports the offending text but does
	// not stop the test, so later lines that dereference the result check IsValid first.
	TSharedPtr<FJsonObject> Parse(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
		EXPECT_TRUE(FJsonSerializer::Deserialize(Reader, Object)) << Text;
		return Object;
	}

	// Re-serializes with the condensed policy so that two objects can be compared as plain text;
	// ToSharedRef needs a non-null object.
	FString Condensed(const TSharedPtr<FJsonObject>& Object)
	{
		FString Out;
		FJsonSerializer::Serialize(Object.ToSharedRef(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Out));
		return Out;
	}

	// Builds one saved file and one installed product that holds one download file. The saved
	// product name has quotes and a backslash, which exercises escaping in both the condensed and
	// the pretty writers.
	FZ9FileRegistry MakeLibrary()
	{
		FZ9FileRegistry Library;
		Library.LibraryID = TEXT("0123456789abcdef0123456789abcdef");
		FZ9SavedFile Saved;
		Saved.FileName = TEXT("p1.cache");
		Saved.ProductID = TEXT("p1");
		Saved.ProductName = TEXT("Chair \"Lounge\" \\ 2");
		Library.Files.Add(Saved);
		FZ9InstalledProduct Installed;
		Installed.ProductName = TEXT("Sofa");
		Installed.SizeInMB = 12;
		FZ9DownloadFile File;
		File.FileURL = TEXT("https://dl.z9velta.com/p2.z9pak");
		File.Downloaded = true;
		File.ProductID = TEXT("p2");
		File.ProductName = TEXT("Sofa");
		Installed.Files.Add(File);
		Library.InstalledProducts.Add(Installed);
		return Library;
	}
}

// Pins the key order libraryId, files, installedProducts. Empty arrays are written as [] rather
// than left out.
TEST(Z9RecordsJson, EmptyLibraryCondensedHasKeysInOrderWithoutWhitespace)
{
	EXPECT_EQ(FZ9FileRegistry().ToJsonString(false), TEXT(R"({"libraryId":"","files":[],"installedProducts":[]})"));
}

// Fields that MakeLibrary leaves unset show their defaults here: brandName and imageUrl are
// "None", assetType is "product" and unrealPath is empty. Keys are JSON names, not member names;
// for example, FileURL is written as url and ProductID as productid or product.
TEST(Z9RecordsJson, LibraryCondensedTextIsPinned)
{
	const FString Expected = TEXT(R"({"libraryId":"0123456789abcdef0123456789abcdef",)")
		TEXT(R"("files":[{"productid":"p1","filename":"p1.cache","name":"Chair \"Lounge\" \\ 2","assetType":"product"}],)")
		TEXT(R"("installedProducts":[{"productName":"Sofa","brandName":"None","imageUrl":"None","sizeInMB":12,)")
		TEXT(R"("files":[{"url":"https://dl.z9velta.com/p2.z9pak","downloaded":true,"unrealPath":"","product":"p2","name":"Sofa"}]}]})");
	EXPECT_EQ(MakeLibrary().ToJsonString(false), Expected);
}

// The pretty form indents with tabs, ends lines with CRLF, puts a space after each colon and has
// no newline after the closing brace. The name's escapes appear doubled because the expected text
// is itself a C++ literal.
TEST(Z9RecordsJson, LibraryPrettyTextIsPinned)
{
	const FString Expected = FString(TEXT("{\r\n"))
		+ TEXT("\t\"libraryId\": \"0123456789abcdef0123456789abcdef\",\r\n")
		+ TEXT("\t\"files\": [\r\n")
		+ TEXT("\t\t{\r\n")
		+ TEXT("\t\t\t\"productid\": \"p1\",\r\n")
		+ TEXT("\t\t\t\"filename\": \"p1.cache\",\r\n")
		+ TEXT("\t\t\t\"name\": \"Chair \\\"Lounge\\\" \\\\ 2\",\r\n")
		+ TEXT("\t\t\t\"assetType\": \"product\"\r\n")
		+ TEXT("\t\t}\r\n")
		+ TEXT("\t],\r\n")
		+ TEXT("\t\"installedProducts\": [\r\n")
		+ TEXT("\t\t{\r\n")
		+ TEXT("\t\t\t\"productName\": \"Sofa\",\r\n")
		+ TEXT("\t\t\t\"brandName\": \"None\",\r\n")
		+ TEXT("\t\t\t\"imageUrl\": \"None\",\r\n")
		+ TEXT("\t\t\t\"sizeInMB\": 12,\r\n")
		+ TEXT("\t\t\t\"files\": [\r\n")
		+ TEXT("\t\t\t\t{\r\n")
		+ TEXT("\t\t\t\t\t\"url\": \"https://dl.z9velta.com/p2.z9pak\",\r\n")
		+ TEXT("\t\t\t\t\t\"downloaded\": true,\r\n")
		+ TEXT("\t\t\t\t\t\"unrealPath\": \"\",\r\n")
		+ TEXT("\t\t\t\t\t\"product\": \"p2\",\r\n")
		+ TEXT("\t\t\t\t\t\"name\": \"Sofa\"\r\n")
		+ TEXT("\t\t\t\t}\r\n")
		+ TEXT("\t\t\t]\r\n")
		+ TEXT("\t\t}\r\n")
		+ TEXT("\t]\r\n")
		+ TEXT("}");
	EXPECT_EQ(MakeLibrary().ToJsonString(true), Expected);
}

// Comparing the condensed re-serializations ignores whitespace, so both forms must carry the same
// value. The name check shows that the escaped quotes and backslash read back to the original
// characters.
TEST(Z9RecordsJson, PrettyAndCondensedParseToTheSameValue)
{
	const FZ9FileRegistry Library = MakeLibrary();
	const TSharedPtr<FJsonObject> FromPretty = Parse(Library.ToJsonString(true));
	const TSharedPtr<FJsonObject> FromCondensed = Parse(Library.ToJsonString(false));
	ASSERT_TRUE(FromPretty.IsValid() && FromCondensed.IsValid());
	EXPECT_EQ(Condensed(FromPretty), Condensed(FromCondensed));
	EXPECT_EQ(FromPretty->GetArrayField(TEXT("files"))[0]->AsObject()->GetStringField(TEXT("name")), TEXT("Chair \"Lounge\" \\ 2"));
}

TEST(Z9RecordsJson, DefaultRecordsAndTheirJson)
{
	// FileURL defaults to lowercase "none", while the product-level strings default to "None". The
	// case-sensitive checks below pin that difference.
	EXPECT_EQ(Condensed(FZ9DownloadFile().ToJson()), TEXT(R"({"url":"none","downloaded":false,"unrealPath":"","product":"","name":""})"));
	EXPECT_EQ(Condensed(FZ9SavedFile().ToJson()), TEXT(R"({"productid":"","filename":"","name":"","assetType":"product"})"));
	EXPECT_EQ(Condensed(FZ9InstalledProduct().ToJson()), TEXT(R"({"productName":"None","brandName":"None","imageUrl":"None","sizeInMB":0,"files":[]})"));

	const FZ9DownloadQueueItem Item;
	EXPECT_EQ(Item.DownloadID, TEXT("None"));
	EXPECT_TRUE(Item.DownloadID.Equals(TEXT("None"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Item.DownloadType, EDownloadType::Product);
	// DownloadType must stay one byte wide.
	EXPECT_EQ(sizeof(Item.DownloadType), 1u);
	EXPECT_EQ(Item.ToDownload, 0);
	EXPECT_TRUE(FZ9DownloadFile().FileURL.Equals(TEXT("none"), ESearchCase::CaseSensitive));
}

// Reflection must list the five properties in this declaration order.
TEST(Z9RecordsJson, ReflectionMakesRecordsWithTheirDefaults)
{
	UScriptStruct* Struct = FZ9InstalledProduct::StaticStruct();
	ASSERT_NE(Struct, nullptr);
	TArray<FString> Names;
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		Names.Add(It->GetName());
	}
	EXPECT_EQ(Names, (TArray<FString>{ TEXT("ProductName"), TEXT("BrandName"), TEXT("ImageURL"), TEXT("SizeInMB"), TEXT("Files") }));

	TArray<uint8> Memory;
	// Initializing a zeroed buffer through the struct runs the member defaults, so BrandName
	// becomes "None" instead of staying empty.
	Memory.SetNumZeroed(Struct->GetStructureSize());
	Struct->InitializeStruct(Memory.GetData());
	EXPECT_EQ(reinterpret_cast<FZ9InstalledProduct*>(Memory.GetData())->BrandName, TEXT("None"));
	// This pairs with InitializeStruct to destruct the FString members it constructed.
	Struct->DestroyStruct(Memory.GetData());

	UEnum* Enum = StaticEnum<EDownloadType>();
	ASSERT_NE(Enum, nullptr);
	// The enum value 1 must keep this display name.
	EXPECT_EQ(Enum->GetDisplayNameTextByValue(1).ToString(), TEXT("Finish Collection"));
}

TEST(Z9RecordsJson, UserJsonStringIsPinnedAndEscaped)
{
	// The default user writes "N/A" for userid, mail and name and empty strings for the rest. It
	// uses a space after each colon but none after each comma.
	EXPECT_EQ(FZ9TypeUser().GetDataAsJsonString(),
		TEXT(R"({"userid": "N/A","mail": "N/A","name": "N/A","datecreated": "","lastname": "","country": "","job": "","companyname": ""})"));

	FZ9TypeUser User;
	User.Name = TEXT("Ann \"A\" \\ B\n");
	User.Country = TEXT("Österreich");
	const FString Text = User.GetDataAsJsonString();
	EXPECT_TRUE(Text.Contains(TEXT(R"("name": "Ann \"A\" \\ B\n")"), ESearchCase::CaseSensitive)) << Text;
	const TSharedPtr<FJsonObject> Parsed = Parse(Text);
	ASSERT_TRUE(Parsed.IsValid());
	TArray<FString> Keys;
	for (const auto& Pair : Parsed->Values)
	{
		Keys.Add(Pair.Key);
	}
	// The parsed keys keep the order in which they were written.
	EXPECT_EQ(Keys, (TArray<FString>{ TEXT("userid"), TEXT("mail"), TEXT("name"), TEXT("datecreated"), TEXT("lastname"), TEXT("country"), TEXT("job"), TEXT("companyname") }));
	EXPECT_EQ(Parsed->GetStringField(TEXT("name")), User.Name);
	EXPECT_EQ(Parsed->GetStringField(TEXT("country")), User.Country);
}

TEST(Z9RecordsJson, UserFromJson)
{
	// An empty object gives empty strings, unlike the "N/A" defaults. A null pointer leaves those
	// defaults in place.
	const FZ9TypeUser Empty(Parse(TEXT("{}")));
	EXPECT_TRUE(Empty.UserID.IsEmpty());
	EXPECT_TRUE(Empty.EmailAddress.IsEmpty());
	EXPECT_TRUE(Empty.Name.IsEmpty());
	EXPECT_EQ(Empty.Role, EZ9RoleType::User);
	EXPECT_EQ(Empty.Coins, 0);

	const FZ9TypeUser FromNull(TSharedPtr<FJsonObject>{});
	EXPECT_EQ(FromNull.UserID, TEXT("N/A"));

	const FZ9TypeUser User(Parse(TEXT(R"({"status":true,"userid":"u1","mail":"a@b.c","name":"Ann","datecreated":"2024-01-01",)"
		R"("lastname":"Lee","country":"AT","job":"Designer","companyname":"Studio","role":"admin","coins":99})")));
	EXPECT_EQ(User.UserID, TEXT("u1"));
	EXPECT_EQ(User.EmailAddress, TEXT("a@b.c"));
	EXPECT_EQ(User.CompanyName, TEXT("Studio"));
	// Role and coins in the JSON are not taken: "admin" and 99 still yield User and 0.
	EXPECT_EQ(User.Role, EZ9RoleType::User);
	EXPECT_EQ(User.Coins, 0);
}

TEST(Z9RecordsJson, ProductNumbersTruncateTowardZero)
{
	struct FCase
	{
		const TCHAR* Json;
		int32 Price;
	};
	// Prices are cut toward zero (12.9 becomes 12, -3.7 becomes -3), and a numeric string is
	// accepted. Values out of range clamp to the int32 limits, and a missing key gives 0. Both
	// product types must agree on every case.
	const FCase Cases[] = {
		{ TEXT(R"({"price": 12.9})"), 12 },
		{ TEXT(R"({"price": -3.7})"), -3 },
		{ TEXT(R"({"price": "41"})"), 41 },
		{ TEXT(R"({"price": 1e300})"), MAX_int32 },
		{ TEXT(R"({"price": -1e300})"), MIN_int32 },
		{ TEXT(R"({})"), 0 },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FZ9Product(Parse(Case.Json)).Price, Case.Price) << FString(Case.Json);
		EXPECT_EQ(FZ9ProductFull(Parse(Case.Json)).Price, Case.Price) << FString(Case.Json);
	}
}

TEST(Z9RecordsJson, ProductFromJson)
{
	const FZ9Product Product(Parse(TEXT(R"({"name":"Chair","brand":"B","category":"Seating","price":5,"description":"d","id":"p1","images":["a.jpg","b.jpg"]})")));
	EXPECT_EQ(Product.ProductName, TEXT("Chair"));
	EXPECT_EQ(Product.ProductID, TEXT("p1"));
	EXPECT_EQ(Product.Images, (TArray<FString>{ TEXT("a.jpg"), TEXT("b.jpg") }));

	const FZ9ProductFull Full(Parse(TEXT(R"({"id":"p2","dimension":{"height":80,"width":200.6,"length":95},"collection":"C","version":3,"weight":7.9})")));
	// dimension maps length to X, width to Y and height to Z and truncates each value, so 200.6
	// becomes 200. Weight 7.9 likewise becomes 7.
	EXPECT_EQ(Full.Dimensions, FVector(95.0, 200.0, 80.0));
	EXPECT_EQ(Full.Collection, TEXT("C"));
	EXPECT_EQ(Full.Version, 3);
	EXPECT_EQ(Full.Weight, 7);

	// A dimension that is not an object leaves the zero vector, while the other fields are still
	// read.
	const FZ9ProductFull NoDimension(Parse(TEXT(R"({"dimension":"wide","collection":"C2","version":2,"weight":1})")));
	EXPECT_EQ(NoDimension.Dimensions, FVector::ZeroVector);
	EXPECT_EQ(NoDimension.Collection, TEXT("C2"));
	EXPECT_EQ(NoDimension.Version, 2);
}

TEST(Z9RecordsJson, AssetFromJsonAndDefaults)
{
	// A default asset has version 1, is valid and is not starred.
	const FZ9TypeAsset Default;
	EXPECT_EQ(Default.Version, 1);
	EXPECT_TRUE(Default.bIsValid);
	EXPECT_FALSE(Default.bIsStarred);

	const FZ9TypeAsset Asset(Parse(TEXT(R"({"_id":"a1","asset_name":"SM_Chair","name":"Chair","brand_id":"b1","brand":"B","category":"Seating",)"
		R"("collection":"C","description":"d","parent":"p","variant":"v","url":["u1","u2"],"tags":["t"],"price":9.5})")));
	EXPECT_EQ(Asset.AssetID, TEXT("a1"));
	EXPECT_EQ(Asset.AssetName, TEXT("SM_Chair"));
	EXPECT_EQ(Asset.FriendlyName, TEXT("Chair"));
	EXPECT_EQ(Asset.Variant, TEXT("v"));
	EXPECT_EQ(Asset.Url, (TArray<FString>{ TEXT("u1"), TEXT("u2") }));
	EXPECT_EQ(Asset.Tags, (TArray<FString>{ TEXT("t") }));
	// The price of 9.5 is truncated to 9.
	EXPECT_EQ(Asset.Price, 9);
	// The getter's 0 replaces the default 1.
	EXPECT_EQ(Asset.Version, 0);
	EXPECT_TRUE(Asset.bIsValid);
	// Part stays empty for this input.
	EXPECT_EQ(Asset.Part.Num(), 0);
}
