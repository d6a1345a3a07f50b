// FCommandLine and FParse: building, storing and reading command lines.
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <gtest/gtest.h>

TEST(Parse, Values)
{
	const TCHAR* Line = TEXT("Demo.uproject -Port=30011 -Name=\"Big Chair\" -List=a,b) -ServerPort=1 -Ratio=0.5 -Bool=yes -Neg=-3");
	const struct
	{
		const TCHAR* Match;
		bool bStopOnSeparator;
		bool bFound;
		const TCHAR* Expected;
	} Cases[] = {
		{TEXT("Port="), true, true, TEXT("30011")},
		{TEXT("port="), true, true, TEXT("30011")},
		{TEXT("Name="), true, true, TEXT("Big Chair")},
		{TEXT("List="), true, true, TEXT("a")},
		{TEXT("List="), false, true, TEXT("a,b)")},
		{TEXT("Missing="), true, false, TEXT("")},
	};
	for (const auto& Case : Cases)
	{
		FString Value;
		EXPECT_EQ(FParse::Value(Line, Case.Match, Value, Case.bStopOnSeparator), Case.bFound) << FString(Case.Match);
		EXPECT_EQ(Value, FString(Case.Expected)) << FString(Case.Match);
	}
	int32 Port = 0;
	EXPECT_TRUE(FParse::Value(Line, TEXT("Port="), Port));
	EXPECT_EQ(Port, 30011);
	int32 Neg = 0;
	EXPECT_TRUE(FParse::Value(Line, TEXT("Neg="), Neg));
	EXPECT_EQ(Neg, -3);
	uint32 Unsigned = 5;
	EXPECT_FALSE(FParse::Value(Line, TEXT("Neg="), Unsigned));
	EXPECT_FALSE(FParse::Value(Line, TEXT("Name="), Port));
	float Ratio = 0;
	EXPECT_TRUE(FParse::Value(Line, TEXT("Ratio="), Ratio));
	EXPECT_FLOAT_EQ(Ratio, 0.5f);
	bool bFlag = false;
	EXPECT_TRUE(FParse::Bool(Line, TEXT("Bool="), bFlag));
	EXPECT_TRUE(bFlag);
	TCHAR Buffer[4];
	EXPECT_TRUE(FParse::Value(Line, TEXT("Name="), Buffer, 4));
	EXPECT_EQ(FString(Buffer), FString(TEXT("Big")));
}

TEST(Parse, Params)
{
	const TCHAR* Line = TEXT("Demo.uproject -unattended /nosplash -LogCmds=\"x\" path/to/file -Flag2");
	const struct
	{
		const TCHAR* Param;
		bool bExpected;
	} Cases[] = {
		{TEXT("unattended"), true}, {TEXT("UNATTENDED"), true}, {TEXT("nosplash"), true}, {TEXT("unattend"), false},
		{TEXT("LogCmds"), false}, {TEXT("to"), false}, {TEXT("Flag"), false}, {TEXT("Flag2"), true},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(FParse::Param(Line, Case.Param), Case.bExpected) << FString(Case.Param);
	}
}

TEST(Parse, TokensCommandsAndQuotedStrings)
{
	const TCHAR* Stream = TEXT("  first \"second token\" -Key=\"a b\" last");
	TArray<FString> Tokens;
	FString Token;
	while (FParse::Token(Stream, Token, false))
	{
		Tokens.Add(Token);
	}
	EXPECT_EQ(Tokens, (TArray<FString>{TEXT("first"), TEXT("second token"), TEXT("-Key=\"a b\""), TEXT("last")}));

	const TCHAR* Command = TEXT("  Log LogTemp Verbose");
	EXPECT_FALSE(FParse::Command(&Command, TEXT("Lo")));
	EXPECT_TRUE(FParse::Command(&Command, TEXT("log")));
	EXPECT_EQ(FString(Command), FString(TEXT("LogTemp Verbose")));

	FString Quoted;
	int32 Used = 0;
	EXPECT_TRUE(FParse::QuotedString(TEXT("\"a\\\"b\\\\c\\nd\" rest"), Quoted, &Used));
	EXPECT_EQ(Quoted, FString(TEXT("a\"b\\c\nd")));
	EXPECT_EQ(Used, 12);
	EXPECT_FALSE(FParse::QuotedString(TEXT("\"never closed"), Quoted));
	EXPECT_EQ(FParse::HexNumber(TEXT("0x1F")), 31u);
	EXPECT_EQ(FParse::HexNumber(TEXT("ff")), 255u);

	const TCHAR* Lines = TEXT("one\r\ntwo\nthree");
	FString Line;
	TArray<FString> Read;
	while (FParse::Line(&Lines, Line))
	{
		Read.Add(Line);
	}
	EXPECT_EQ(Read, (TArray<FString>{TEXT("one"), TEXT("two"), TEXT("three")}));
}

TEST(CommandLine, SetGetAppendAndBuild)
{
	const FString Saved = FCommandLine::Get();
	FCommandLine::Set(TEXT("Demo.uproject -unattended"));
	EXPECT_EQ(FString(FCommandLine::Get()), FString(TEXT("Demo.uproject -unattended")));
	EXPECT_TRUE(FCommandLine::IsInitialized());
	FCommandLine::Append(TEXT(" -LogTimes"));
	EXPECT_TRUE(FParse::Param(FCommandLine::Get(), TEXT("LogTimes")));

	char Program[] = "HeadlessEditor";
	char Project[] = "/srv/My Projects/Demo.uproject";
	char Switch[] = "-LogCmds=LogTemp Verbose";
	char Plain[] = "-unattended";
	char* Args[] = {Program, Project, Switch, Plain};
	const FString Built = FCommandLine::BuildFromArgV(nullptr, 4, Args, nullptr);
	EXPECT_EQ(Built, FString(TEXT("\"/srv/My Projects/Demo.uproject\" -LogCmds=\"LogTemp Verbose\" -unattended")));
	FString LogCmds;
	EXPECT_TRUE(FParse::Value(*Built, TEXT("LogCmds="), LogCmds, false));
	EXPECT_EQ(LogCmds, FString(TEXT("LogTemp Verbose")));

	TArray<FString> Tokens, Switches;
	FCommandLine::Parse(*Built, Tokens, Switches);
	EXPECT_EQ(Tokens, TArray<FString>{TEXT("/srv/My Projects/Demo.uproject")});
	EXPECT_EQ(Switches, (TArray<FString>{TEXT("LogCmds=\"LogTemp Verbose\""), TEXT("unattended")}));
	FCommandLine::Set(*Saved);
}
