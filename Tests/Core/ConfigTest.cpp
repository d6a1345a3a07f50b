// Configuration: ini text rules, layers of a real temporary project, and values that survive saving and re-reading.
#include "CoreTestTempDir.h"
#include "Logging/LogSuppressionInterface.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

DEFINE_LOG_CATEGORY_STATIC(LogZ9ConfigTest, Log, All);

namespace
{
	// A project folder with Default*.ini files; GConfig is set up for it and torn down afterwards.
	class ConfigTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Temp.IsValid());
			SavedProject = FPaths::GetProjectFilePath();
			ProjectDir = Temp / TEXT("Demo");
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("{}"), *(ProjectDir / TEXT("Demo.uproject"))));
			ASSERT_TRUE(FFileHelper::SaveStringToFile(
				TEXT("; Editor defaults\n"
					 "[/Script/Z9Import.Z9Settings]\n"
					 "ServerUrl=https://catalog.example.com\n"
					 "RetryCount = 3 \n"
					 "bAutoImport=True\n"
					 "Scale=1.25\n"
					 "+Paths=/Game/A\n"
					 "+Paths=/Game/B\n"
					 "\n"
					 "[Untouched]\n"
					 "Key=Value\n"),
				*(ProjectDir / TEXT("Config/DefaultEditor.ini"))));
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("[Core.Log]\nLogZ9ConfigTest=VeryVerbose\n"), *(ProjectDir / TEXT("Config/DefaultEngine.ini"))));
			FPaths::SetProjectFilePath(ProjectDir / TEXT("Demo.uproject"));
			FConfigCacheIni::InitializeConfigSystem();
		}

		void TearDown() override
		{
			delete GConfig;
			GConfig = nullptr;
			FPaths::SetProjectFilePath(SavedProject);
			FLogSuppressionInterface::Get().ResetToDefaults();
		}

		// Writes everything and starts a new config system that reads the files again.
		void SaveAndReload()
		{
			GConfig->Flush(false);
			FConfigCacheIni::InitializeConfigSystem();
		}

		FString UserEditorIni() const { return ProjectDir / TEXT("Saved/Config/LinuxEditor/Editor.ini"); }

		FString ReadUserEditorIni() const
		{
			FString Text;
			FFileHelper::LoadFileToString(Text, *UserEditorIni());
			return Text;
		}

		FCoreTestTempDir Temp;
		FString SavedProject;
		FString ProjectDir;
		const TCHAR* Section = TEXT("/Script/Z9Import.Z9Settings");
	};
}

TEST_F(ConfigTest, GlobalFileNamesPointIntoTheSavedFolder)
{
	EXPECT_EQ(GEditorIni, UserEditorIni());
	EXPECT_EQ(GEngineIni, ProjectDir / TEXT("Saved/Config/LinuxEditor/Engine.ini"));
	EXPECT_EQ(GGameIni, ProjectDir / TEXT("Saved/Config/LinuxEditor/Game.ini"));
	EXPECT_EQ(GEditorPerProjectIni, ProjectDir / TEXT("Saved/Config/LinuxEditor/EditorPerProjectUserSettings.ini"));
	EXPECT_TRUE(GConfig->IsReadyForUse());
}

TEST_F(ConfigTest, ReadsDefaults)
{
	FString Url;
	EXPECT_TRUE(GConfig->GetString(Section, TEXT("ServerUrl"), Url, GEditorIni));
	EXPECT_EQ(Url, FString(TEXT("https://catalog.example.com")));
	int32 Retries = 0;
	EXPECT_TRUE(GConfig->GetInt(Section, TEXT("retrycount"), Retries, GEditorIni));
	EXPECT_EQ(Retries, 3);
	bool bAuto = false;
	EXPECT_TRUE(GConfig->GetBool(Section, TEXT("bAutoImport"), bAuto, GEditorIni));
	EXPECT_TRUE(bAuto);
	float Scale = 0;
	double ScaleDouble = 0;
	EXPECT_TRUE(GConfig->GetFloat(Section, TEXT("Scale"), Scale, GEditorIni));
	EXPECT_TRUE(GConfig->GetDouble(Section, TEXT("Scale"), ScaleDouble, GEditorIni));
	EXPECT_FLOAT_EQ(Scale, 1.25f);
	EXPECT_DOUBLE_EQ(ScaleDouble, 1.25);
	TArray<FString> Paths;
	EXPECT_EQ(GConfig->GetArray(Section, TEXT("Paths"), Paths, GEditorIni), 2);
	EXPECT_EQ(Paths, (TArray<FString>{TEXT("/Game/A"), TEXT("/Game/B")}));

	FString Missing(TEXT("unchanged"));
	EXPECT_FALSE(GConfig->GetString(Section, TEXT("Nope"), Missing, GEditorIni));
	EXPECT_FALSE(GConfig->GetString(TEXT("NoSection"), TEXT("Key"), Missing, GEditorIni));
	EXPECT_FALSE(GConfig->GetString(Section, TEXT("ServerUrl"), Missing, TEXT("")));
	EXPECT_EQ(Missing, FString(TEXT("unchanged")));
	EXPECT_EQ(GConfig->GetIntOrDefault(Section, TEXT("Nope"), 9, GEditorIni), 9);
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("ServerUrl"), TEXT("Editor")), FString(TEXT("https://catalog.example.com")));
	// Nothing changed, so nothing was written.
	GConfig->Flush(false);
	EXPECT_FALSE(FPaths::FileExists(UserEditorIni()));
}

TEST_F(ConfigTest, ValueSurvivesWriteAndReread)
{
	GConfig->SetString(Section, TEXT("ServerUrl"), TEXT("https://staging.example.com"), GEditorIni);
	GConfig->SetString(Section, TEXT("NewKey"), TEXT("Fresh value"), GEditorIni);
	GConfig->SetBool(Section, TEXT("bAutoImport"), false, GEditorIni);
	GConfig->SetInt(Section, TEXT("RetryCount"), 3, GEditorIni);
	GConfig->SetFloat(TEXT("Numbers"), TEXT("Float"), 0.5f, GEditorIni);
	GConfig->SetDouble(TEXT("Numbers"), TEXT("Double"), -2.25, GEditorIni);
	EXPECT_TRUE(GConfig->FindConfigFile(GEditorIni)->Dirty);

	// Flushing with removal from the cache makes the next read come from disk.
	GConfig->Flush(true, GEditorIni);
	EXPECT_TRUE(FPaths::FileExists(UserEditorIni()));
	EXPECT_EQ(GConfig->FindConfigFile(GEditorIni), nullptr);
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("ServerUrl"), GEditorIni), FString(TEXT("https://staging.example.com")));

	SaveAndReload();
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("ServerUrl"), GEditorIni), FString(TEXT("https://staging.example.com")));
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("NewKey"), GEditorIni), FString(TEXT("Fresh value")));
	EXPECT_FALSE(GConfig->GetBoolOrDefault(Section, TEXT("bAutoImport"), true, GEditorIni));
	EXPECT_EQ(GConfig->GetIntOrDefault(Section, TEXT("RetryCount"), 0, GEditorIni), 3);
	EXPECT_FLOAT_EQ(GConfig->GetFloatOrDefault(TEXT("Numbers"), TEXT("Float"), 0.f, GEditorIni), 0.5f);
	EXPECT_DOUBLE_EQ(GConfig->GetDoubleOrDefault(TEXT("Numbers"), TEXT("Double"), 0.0, GEditorIni), -2.25);

	// Only what differs from the defaults is in the user's file.
	const FString Saved = ReadUserEditorIni();
	EXPECT_TRUE(Saved.Contains(TEXT("ServerUrl=https://staging.example.com"))) << Saved;
	EXPECT_TRUE(Saved.Contains(TEXT("bAutoImport=False"))) << Saved;
	EXPECT_TRUE(Saved.Contains(TEXT("Double=-2.250000"))) << Saved;
	EXPECT_FALSE(Saved.Contains(TEXT("RetryCount"))) << Saved;
	EXPECT_FALSE(Saved.Contains(TEXT("Untouched"))) << Saved;
}

TEST_F(ConfigTest, ArraysRoundTrip)
{
	const TArray<FString> Wanted = {TEXT("/Game/X"), TEXT("/Game/Y"), TEXT("/Game/X"), TEXT("")};
	GConfig->SetArray(Section, TEXT("Paths"), Wanted, GEditorIni);
	GConfig->SetArray(TEXT("Lists"), TEXT("Fresh"), {TEXT("one"), TEXT("two")}, GEditorIni);
	SaveAndReload();

	TArray<FString> Loaded;
	EXPECT_EQ(GConfig->GetArray(Section, TEXT("Paths"), Loaded, GEditorIni), 4);
	EXPECT_EQ(Loaded, Wanted);
	EXPECT_EQ(GConfig->GetArray(TEXT("Lists"), TEXT("Fresh"), Loaded, GEditorIni), 2);
	EXPECT_EQ(Loaded, (TArray<FString>{TEXT("one"), TEXT("two")}));

	const FString Saved = ReadUserEditorIni();
	EXPECT_TRUE(Saved.Contains(TEXT("!Paths=ClearArray\n+Paths=/Game/X\n+Paths=/Game/Y\n.Paths=/Game/X\n+Paths=\n"), ESearchCase::CaseSensitive)) << Saved;
	EXPECT_TRUE(Saved.Contains(TEXT("[Lists]\n+Fresh=one\n+Fresh=two\n"), ESearchCase::CaseSensitive)) << Saved;

	// Back to the defaults: the user's file no longer overrides the key.
	GConfig->SetArray(Section, TEXT("Paths"), {TEXT("/Game/A"), TEXT("/Game/B")}, GEditorIni);
	SaveAndReload();
	EXPECT_FALSE(ReadUserEditorIni().Contains(TEXT("Paths"))) << ReadUserEditorIni();
	EXPECT_EQ(GConfig->GetArray(Section, TEXT("Paths"), Loaded, GEditorIni), 2);
}

TEST_F(ConfigTest, SectionsRoundTrip)
{
	GConfig->SetString(TEXT("Z9.Window"), TEXT("Width"), TEXT("1280"), GEditorIni);
	GConfig->SetString(TEXT("Z9.Window"), TEXT("Height"), TEXT("720"), GEditorIni);
	GConfig->SetString(TEXT("Z9.Window"), TEXT("Title"), TEXT("Z9 Importer – Ü"), GEditorIni);
	EXPECT_TRUE(GConfig->EmptySection(TEXT("Untouched"), GEditorIni));
	EXPECT_TRUE(GConfig->RemoveKey(Section, TEXT("Scale"), GEditorIni));
	EXPECT_FALSE(GConfig->RemoveKey(Section, TEXT("Scale"), GEditorIni));
	SaveAndReload();

	TArray<FString> Lines;
	ASSERT_TRUE(GConfig->GetSection(TEXT("Z9.Window"), Lines, GEditorIni));
	EXPECT_EQ(Lines, (TArray<FString>{TEXT("Width=1280"), TEXT("Height=720"), TEXT("Title=Z9 Importer – Ü")}));
	EXPECT_TRUE(GConfig->DoesSectionExist(TEXT("Untouched"), GEditorIni));
	ASSERT_TRUE(GConfig->GetSection(TEXT("Untouched"), Lines, GEditorIni));
	EXPECT_EQ(Lines.Num(), 0);
	EXPECT_FALSE(GConfig->GetSection(TEXT("Absent"), Lines, GEditorIni));
	float Scale = 0;
	EXPECT_FALSE(GConfig->GetFloat(Section, TEXT("Scale"), Scale, GEditorIni));
	EXPECT_TRUE(ReadUserEditorIni().Contains(TEXT("!Scale=ClearArray"))) << ReadUserEditorIni();

	const FConfigSection* Found = GConfig->GetSection(TEXT("Z9.Window"), false, GEditorIni);
	ASSERT_NE(Found, nullptr);
	EXPECT_EQ(Found->Num(), 3);
	ASSERT_NE(Found->Find(FName(TEXT("height"))), nullptr);
	EXPECT_EQ(Found->Find(FName(TEXT("height")))->GetValue(), FString(TEXT("720")));
}

TEST_F(ConfigTest, AwkwardValuesAreQuoted)
{
	const TCHAR* Values[] = {
		TEXT("  leading and trailing  "),
		TEXT("two\nlines\r\nand a tab\t"),
		TEXT("\"already quoted\""),
		TEXT("back\\slash \"inner\" quotes"),
		TEXT("=equals=signs="),
		TEXT("; not a comment"),
		TEXT(""),
	};
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Values)); ++Index)
	{
		GConfig->SetString(TEXT("Awkward"), *FString::Printf(TEXT("Value%d"), Index), Values[Index], GEditorIni);
	}
	SaveAndReload();
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Values)); ++Index)
	{
		FString Loaded;
		EXPECT_TRUE(GConfig->GetString(TEXT("Awkward"), *FString::Printf(TEXT("Value%d"), Index), Loaded, GEditorIni)) << Index;
		EXPECT_TRUE(Loaded.Equals(Values[Index], ESearchCase::CaseSensitive)) << Index << ": [" << Loaded << "]";
	}
	const FString Saved = ReadUserEditorIni();
	EXPECT_TRUE(Saved.Contains(TEXT("Value0=\"  leading and trailing  \""), ESearchCase::CaseSensitive)) << Saved;
	EXPECT_TRUE(Saved.Contains(TEXT("Value1=\"two\\nlines\\r\\nand a tab\\t\""), ESearchCase::CaseSensitive)) << Saved;
	EXPECT_TRUE(Saved.Contains(TEXT("Value4==equals=signs="), ESearchCase::CaseSensitive)) << Saved;
}

TEST_F(ConfigTest, ShortNamesAndCustomFiles)
{
	GConfig->SetString(Section, TEXT("ViaShortName"), TEXT("yes"), TEXT("Editor"));
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("ViaShortName"), GEditorIni), FString(TEXT("yes")));

	const FString Custom = Temp / TEXT("Elsewhere/Z9Custom.ini");
	GConfig->SetString(TEXT("Custom"), TEXT("Token"), TEXT("abc123"), Custom);
	GConfig->SetArray(TEXT("Custom"), TEXT("Hosts"), {TEXT("a.example"), TEXT("b.example")}, Custom);
	GConfig->Flush(false, Custom);
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Custom));
	EXPECT_EQ(Text, FString(TEXT("[Custom]\nToken=abc123\n+Hosts=a.example\n+Hosts=b.example\n")));

	FConfigCacheIni Fresh(EConfigCacheType::DiskBacked);
	EXPECT_EQ(Fresh.GetStr(TEXT("Custom"), TEXT("Token"), Custom), FString(TEXT("abc123")));
	TArray<FString> Hosts;
	EXPECT_EQ(Fresh.GetArray(TEXT("Custom"), TEXT("Hosts"), Hosts, Custom), 2);
}

TEST_F(ConfigTest, TemporaryCacheNeverWrites)
{
	const FString Custom = Temp / TEXT("temporary.ini");
	FConfigCacheIni Memory(EConfigCacheType::Temporary);
	Memory.SetString(TEXT("S"), TEXT("K"), TEXT("V"), Custom);
	Memory.Flush(false);
	EXPECT_EQ(Memory.GetStr(TEXT("S"), TEXT("K"), Custom), FString(TEXT("V")));
	EXPECT_FALSE(FPaths::FileExists(Custom));
}

TEST_F(ConfigTest, LogSettingsComeFromEngineIni)
{
	EXPECT_EQ(LogZ9ConfigTest.GetVerbosity(), ELogVerbosity::VeryVerbose);
}

TEST(ConfigText, LineRules)
{
	const struct
	{
		const TCHAR* Layers[2];
		const TCHAR* Key;
		const TCHAR* Expected;
	} Cases[] = {
		{{TEXT("[S]\nK=1\n"), TEXT("[S]\nK=2\n")}, TEXT("K"), TEXT("2")},
		{{TEXT("[S]\nK=1\nK=2\n"), nullptr}, TEXT("K"), TEXT("1|2")},
		{{TEXT("[S]\nK=1\nK=2\n"), TEXT("[S]\nK=3\n")}, TEXT("K"), TEXT("3")},
		{{TEXT("[S]\n+K=a\n+K=b\n"), TEXT("[S]\n+K=a\n+K=c\n")}, TEXT("K"), TEXT("a|b|c")},
		{{TEXT("[S]\n+K=a\n"), TEXT("[S]\n.K=a\n")}, TEXT("K"), TEXT("a|a")},
		{{TEXT("[S]\n+K=a\n+K=b\n"), TEXT("[S]\n-K=a\n")}, TEXT("K"), TEXT("b")},
		{{TEXT("[S]\n+K=a\n+K=b\n"), TEXT("[S]\n!K=ClearArray\n+K=z\n")}, TEXT("K"), TEXT("z")},
		{{TEXT("[S]\n; K=commented\nK = spaced value \n"), nullptr}, TEXT("K"), TEXT("spaced value")},
		{{TEXT("K=before any section\n[S]\n"), nullptr}, TEXT("K"), TEXT("")},
		{{TEXT("[S]\r\nK=\"quoted \\\"x\\\"\"\r\n"), nullptr}, TEXT("K"), TEXT("quoted \"x\"")},
		{{TEXT("[S]\nK=\"unbalanced\n"), nullptr}, TEXT("K"), TEXT("\"unbalanced")},
		{{TEXT("[S]\nPath=(A=1,B=\"x\")\n"), nullptr}, TEXT("Path"), TEXT("(A=1,B=\"x\")")},
		{{TEXT("[S]\nk=lower\n"), TEXT("[S]\nK=upper\n")}, TEXT("K"), TEXT("upper")},
	};
	for (const auto& Case : Cases)
	{
		FConfigFile File;
		for (const TCHAR* Layer : Case.Layers)
		{
			if (Layer)
			{
				File.CombineFromBuffer(Layer);
			}
		}
		TArray<FString> Values;
		File.GetArray(TEXT("S"), Case.Key, Values);
		EXPECT_TRUE(FString::Join(Values, TEXT("|")).Equals(Case.Expected, ESearchCase::CaseSensitive))
			<< FString(Case.Layers[0]) << " => " << FString::Join(Values, TEXT("|"));
	}
}

TEST(ConfigText, ValueExpansion)
{
	const FString Saved = FPaths::GetProjectFilePath();
	FPaths::SetProjectFilePath(TEXT("/srv/Demo/Demo.uproject"));
	const FConfigValue Value(TEXT("%GAMEDIR%Content/%GAME%.txt"));
	EXPECT_EQ(Value.GetValue(), FString(TEXT("/srv/Demo/Content/Demo.txt")));
	EXPECT_EQ(Value.GetSavedValue(), FString(TEXT("%GAMEDIR%Content/%GAME%.txt")));
	EXPECT_EQ(FConfigValue::CollapseValue(TEXT("/srv/Demo/Saved/x")), FString(TEXT("%GAMEDIR%Saved/x")));
	FPaths::SetProjectFilePath(Saved);
}
