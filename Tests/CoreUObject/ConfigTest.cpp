// Config properties: SaveConfig writes the class's section of the editor ini on disk, LoadConfig reads it back.
#include "CoreUObjectTestSupport.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "ReflectionTestTypes.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	const TCHAR* const Section = TEXT("/Script/CoreUObjectTestTypes.TestConfigObject");

	// A project folder with its own editor configuration; GConfig is set up for it and torn down afterwards.
	class ConfigTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Temp.IsValid());
			SavedProject = FPaths::GetProjectFilePath();
			ProjectDir = Temp.Path() / TEXT("Project");
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("{}"), *(ProjectDir / TEXT("Project.uproject"))));
			FPaths::SetProjectFilePath(ProjectDir / TEXT("Project.uproject"));
			FConfigCacheIni::InitializeConfigSystem();
			ASSERT_NE(GConfig, nullptr);
			ASSERT_FALSE(GEditorIni.IsEmpty());
			// SaveConfig also updates the class default object: keep its values to put them back afterwards.
			DefaultsSnapshot = NewObject<UTestConfigObject>(MakeTestPackage());
			DefaultsSnapshot->AddToRoot();
		}

		void TearDown() override
		{
			UTestConfigObject* Default = GetMutableDefault<UTestConfigObject>();
			for (TFieldIterator<FProperty> It(UTestConfigObject::StaticClass()); It; ++It)
			{
				It->CopyCompleteValue_InContainer(Default, DefaultsSnapshot);
			}
			DefaultsSnapshot->RemoveFromRoot();
			delete GConfig;
			GConfig = nullptr;
			FPaths::SetProjectFilePath(SavedProject);
		}

		// Starts a new config system that reads the files again.
		void Reload()
		{
			FConfigCacheIni::InitializeConfigSystem();
		}

		FString ReadEditorIni() const
		{
			FString Text;
			FFileHelper::LoadFileToString(Text, *GEditorIni);
			return Text;
		}

		static bool HasLine(const FString& Text, const FString& Line)
		{
			TArray<FString> Lines;
			Text.ParseIntoArrayLines(Lines);
			for (const FString& Candidate : Lines)
			{
				if (Candidate.TrimStartAndEnd().Equals(Line, ESearchCase::CaseSensitive))
				{
					return true;
				}
			}
			return false;
		}

		FTestTempDir Temp;
		UTestConfigObject* DefaultsSnapshot = nullptr;
		FString SavedProject;
		FString ProjectDir;
	};
}

TEST_F(ConfigTest, SaveConfigWritesTheClassSectionInTextForm)
{
	EXPECT_EQ(UTestConfigObject::StaticClass()->GetConfigName(), GEditorIni);
	UTestConfigObject* Object = NewObject<UTestConfigObject>(MakeTestPackage());
	Object->ServerName = TEXT("catalog.example.com");
	Object->RetryCount = 5;
	Object->bEnabled = true;
	Object->Ratio = 0.75f;
	Object->Color = ETestColor::Blue;
	Object->Entries = { TEXT("first"), TEXT("second, with comma") };
	Object->Inner.Count = 2;
	Object->Inner.Label = TEXT("lbl");
	Object->SetCookie(TEXT("sid"), TEXT("abc"));
	Object->SetCookie(TEXT("Other"), TEXT("x y"));
	Object->NotInConfig = TEXT("changed");
	Object->SaveConfig();

	const FString Ini = ReadEditorIni();
	const TCHAR* const ExpectedLines[] = {
		TEXT("[/Script/CoreUObjectTestTypes.TestConfigObject]"),
		TEXT("ServerName=catalog.example.com"),
		TEXT("RetryCount=5"),
		TEXT("bEnabled=True"),
		TEXT("Ratio=0.750000"),
		TEXT("Color=Blue"),
		TEXT("+Entries=first"),
		TEXT("+Entries=second, with comma"),
		TEXT("Inner=(Count=2,Label=\"lbl\",Ref=None)"),
		TEXT("CookieJar=((\"sid\", \"abc\"),(\"Other\", \"x y\"))"),
	};
	for (const TCHAR* Line : ExpectedLines)
	{
		SCOPED_TRACE(Utf8(Line));
		EXPECT_TRUE(HasLine(Ini, Line)) << Utf8(Ini);
	}
	EXPECT_FALSE(Ini.Contains(TEXT("NotInConfig")));
}

TEST_F(ConfigTest, LoadConfigReadsSavedValuesBack)
{
	UTestConfigObject* Saved = NewObject<UTestConfigObject>(MakeTestPackage());
	Saved->ServerName = TEXT("saved-server");
	Saved->RetryCount = 9;
	Saved->bEnabled = true;
	Saved->Ratio = 0.125f;
	Saved->Color = ETestColor::Green;
	Saved->Entries = { TEXT("a"), TEXT("b (c)") };
	Saved->Inner.Label = TEXT("quoted \"label\"");
	Saved->SetCookie(TEXT("z9token"), TEXT("token=123"));
	Saved->SaveConfig();
	Reload();

	UTestConfigObject* Loaded = NewObject<UTestConfigObject>(MakeTestPackage());
	Loaded->LoadConfig();
	EXPECT_EQ(Loaded->ServerName, FString(TEXT("saved-server")));
	EXPECT_EQ(Loaded->RetryCount, 9);
	EXPECT_TRUE(Loaded->bEnabled);
	EXPECT_EQ(Loaded->Ratio, 0.125f);
	EXPECT_EQ(Loaded->Color, ETestColor::Green);
	EXPECT_EQ(Loaded->Entries, (TArray<FString>{ TEXT("a"), TEXT("b (c)") }));
	EXPECT_EQ(Loaded->Inner.Label, FString(TEXT("quoted \"label\"")));
	ASSERT_EQ(Loaded->GetCookies().Num(), 1);
	EXPECT_EQ(*Loaded->GetCookies().Find(TEXT("z9token")), FString(TEXT("token=123")));
	EXPECT_EQ(Loaded->NotInConfig, FString(TEXT("untouched")));
}

TEST_F(ConfigTest, MissingAndUnreadableKeysKeepTheirValues)
{
	GConfig->SetString(Section, TEXT("RetryCount"), TEXT("not a number"), GEditorIni);
	GConfig->SetString(Section, TEXT("ServerName"), TEXT("from-ini"), GEditorIni);
	GConfig->SetString(Section, TEXT("Color"), TEXT("Purple"), GEditorIni);
	UTestConfigObject* Object = NewObject<UTestConfigObject>(MakeTestPackage());
	Object->LoadConfig();
	EXPECT_EQ(Object->ServerName, FString(TEXT("from-ini")));
	EXPECT_EQ(Object->RetryCount, 1);
	EXPECT_EQ(Object->Color, ETestColor::Red);
	EXPECT_FALSE(Object->bEnabled);
	EXPECT_TRUE(Object->Entries.IsEmpty());
}

TEST_F(ConfigTest, NewObjectsStartFromTheDefaultObjectsConfigValues)
{
	GConfig->SetString(Section, TEXT("ServerName"), TEXT("default-from-ini"), GEditorIni);
	GConfig->SetArray(Section, TEXT("Entries"), { TEXT("x"), TEXT("y") }, GEditorIni);
	UTestConfigObject* Default = GetMutableDefault<UTestConfigObject>();
	Default->LoadConfig();
	Default->NotInConfig = TEXT("not copied");

	UTestConfigObject* Object = NewObject<UTestConfigObject>(MakeTestPackage());
	EXPECT_EQ(Object->ServerName, FString(TEXT("default-from-ini")));
	EXPECT_EQ(Object->Entries, (TArray<FString>{ TEXT("x"), TEXT("y") }));
	EXPECT_EQ(Object->NotInConfig, FString(TEXT("untouched")));
}

TEST_F(ConfigTest, ExplicitFileNameIsUsed)
{
	const FString OtherIni = Temp.Path() / TEXT("Other.ini");
	UTestConfigObject* Object = NewObject<UTestConfigObject>(MakeTestPackage());
	Object->RetryCount = 77;
	Object->SaveConfig(CPF_Config, *OtherIni);
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *OtherIni));
	EXPECT_TRUE(HasLine(Text, TEXT("RetryCount=77")));
	EXPECT_FALSE(ReadEditorIni().Contains(TEXT("RetryCount=77")));

	UTestConfigObject* Loaded = NewObject<UTestConfigObject>(MakeTestPackage());
	Loaded->LoadConfig(nullptr, *OtherIni);
	EXPECT_EQ(Loaded->RetryCount, 77);
}
