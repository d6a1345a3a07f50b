// HeaderTool run as a child process: headers it rejects (with file:line), what it writes, and unchanged reruns.
#include "CoreUObjectTestSupport.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
	namespace fs = std::filesystem;

	struct FRunResult
	{
		int ExitCode = -1;
		std::string Output;
	};

	// Runs HeaderTool with Arguments; stdout and stderr are captured together.
	FRunResult RunHeaderTool(const std::vector<std::string>& Arguments, const fs::path& WorkDir)
	{
		FRunResult Result;
		const std::string OutputFile = (WorkDir / "headertool-output.txt").string();
		std::vector<std::string> Storage = { HEADERTOOL_PATH };
		Storage.insert(Storage.end(), Arguments.begin(), Arguments.end());
		std::vector<char*> Argv;
		for (std::string& Argument : Storage)
		{
			Argv.push_back(Argument.data());
		}
		Argv.push_back(nullptr);

		posix_spawn_file_actions_t Actions;
		posix_spawn_file_actions_init(&Actions);
		posix_spawn_file_actions_addopen(&Actions, 1, OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		posix_spawn_file_actions_adddup2(&Actions, 1, 2);
		pid_t Pid = 0;
		const int SpawnError = posix_spawn(&Pid, HEADERTOOL_PATH, &Actions, nullptr, Argv.data(), environ);
		posix_spawn_file_actions_destroy(&Actions);
		if (SpawnError != 0)
		{
			Result.Output = "spawn failed";
			return Result;
		}
		int Status = 0;
		waitpid(Pid, &Status, 0);
		Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
		std::ifstream Stream(OutputFile);
		std::stringstream Buffer;
		Buffer << Stream.rdbuf();
		Result.Output = Buffer.str();
		return Result;
	}

	void WriteText(const fs::path& Path, const std::string& Text)
	{
		fs::create_directories(Path.parent_path());
		std::ofstream Stream(Path, std::ios::binary);
		Stream << Text;
	}

	std::string ReadText(const fs::path& Path)
	{
		std::ifstream Stream(Path, std::ios::binary);
		std::stringstream Buffer;
		Buffer << Stream.rdbuf();
		return Buffer.str();
	}

	const char* const HeaderPrologue =
		"#pragma once\n"                            // 1
		"#include \"CoreMinimal.h\"\n"              // 2
		"#include \"Bad.generated.h\"\n"            // 3
		"UENUM() enum EPlain { PlainA, PlainB };\n" // 4
		"UCLASS()\n"                                // 5
		"class UBad : public UObject\n"             // 6
		"{\n"                                       // 7
		"\tGENERATED_BODY()\n";                     // 8
	const int BadLine = 9;
}

TEST(HeaderTool, RejectsUnsupportedDeclarationsWithFileAndLine)
{
	FTestTempDir Temp;
	ASSERT_TRUE(Temp.IsValid());
	const fs::path Root(Temp.NativePath());
	struct FCase
	{
		std::string Body;  // line 9 of the header
		std::string Message;
	};
	const FCase Cases[] = {
		{ "\tUPROPERTY() std::string Name;\n", "unsupported type 'std::string' of property 'Name' in 'UBad'" },
		{ "\tUPROPERTY() int Count;\n", "use a sized integer type" },
		{ "\tUPROPERTY() TSharedPtr<FJsonObject> Json;\n", "template 'TSharedPtr' is not a reflected container" },
		{ "\tUPROPERTY() FStruct* Pointer;\n", "only pointers to UObject classes can be reflected" },
		{ "\tUPROPERTY() UObject Value;\n", "UObject classes can only be referenced through a pointer" },
		{ "\tUPROPERTY() EPlain Kind;\n", "use TEnumAsByte<EPlain>" },
		{ "\tUPROPERTY() uint8 bFlag : 1;\n", "bit-field properties are not supported" },
		{ "\tUPROPERTY(Bogus) int32 Value;\n", "unknown property specifier 'Bogus'" },
		{ "\tUFUNCTION() void Run(int32);\n", "every parameter of UFUNCTION 'Run' needs a name" },
		{ "\tUFUNCTION() void Run(TUniquePtr<int32> Value);\n", "unsupported type 'TUniquePtr<int32>' of parameter 'Value' of function 'Run'" },
		{ "\tUFUNCTION(Server) void Run();\n", "network function specifier 'Server' is not supported" },
	};
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Message);
		const fs::path Dir = Root / ("case" + std::to_string(Index++));
		const fs::path Header = Dir / "Public" / "Bad.h";
		WriteText(Header, std::string(HeaderPrologue) + Case.Body + "};\n");
		const fs::path Output = Dir / "Generated";
		const FRunResult Result = RunHeaderTool({ "--module", "TestMod", "--api", "TESTMOD_API", "--output", Output.string(), Header.string() }, Dir);
		EXPECT_EQ(Result.ExitCode, 1);
		const std::string Expected = Header.string() + ":" + std::to_string(BadLine) + ": error: ";
		EXPECT_NE(Result.Output.find(Expected), std::string::npos) << Result.Output;
		EXPECT_NE(Result.Output.find(Case.Message), std::string::npos) << Result.Output;
		EXPECT_FALSE(fs::exists(Output / "Bad.generated.h"));
	}
}

TEST(HeaderTool, RejectsBrokenTypeDeclarations)
{
	FTestTempDir Temp;
	ASSERT_TRUE(Temp.IsValid());
	const fs::path Root(Temp.NativePath());
	struct FCase
	{
		std::string Header;
		int Line;
		std::string Message;
	};
	const FCase Cases[] = {
		{ "#pragma once\nUCLASS()\nclass UNoBody : public UObject\n{\n\tint32 X;\n};\n", 3, "'UNoBody' has no GENERATED_BODY()" },
		{ "#pragma once\n\nUINTERFACE()\nclass UThing : public UInterface {};\n", 3, "UINTERFACE is not supported" },
		{ "#pragma once\nUCLASS()\nclass UNoSuper\n{\n\tGENERATED_BODY()\n};\n", 3, "class 'UNoSuper' must derive from UObject" },
		{ "#pragma once\nstruct FPlain\n{\n\tUPROPERTY() int32 X;\n};\n", 4, "UPROPERTY must be declared inside a UCLASS or USTRUCT body" },
		{ "#pragma once\nUCLASS(NotASpecifier)\nclass UOdd : public UObject\n{\n\tGENERATED_BODY()\n};\n", 2, "unknown class specifier 'NotASpecifier'" },
	};
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Message);
		const fs::path Dir = Root / ("broken" + std::to_string(Index++));
		const fs::path Header = Dir / "Public" / "Broken.h";
		WriteText(Header, Case.Header);
		const FRunResult Result = RunHeaderTool({ "--module", "TestMod", "--api", "TESTMOD_API", "--output", (Dir / "Generated").string(), Header.string() }, Dir);
		EXPECT_EQ(Result.ExitCode, 1);
		EXPECT_NE(Result.Output.find(Header.string() + ":" + std::to_string(Case.Line) + ": error: " + Case.Message), std::string::npos) << Result.Output;
	}
}

TEST(HeaderTool, WritesGeneratedFilesOnlyWhenTheyChange)
{
	FTestTempDir Temp;
	ASSERT_TRUE(Temp.IsValid());
	const fs::path Root(Temp.NativePath());
	const fs::path Header = Root / "Module" / "Public" / "Sub" / "Good.h";
	WriteText(Header,
		"#pragma once\n"
		"#include \"CoreMinimal.h\"\n"
		"#include \"Good.generated.h\"\n"
		"// UCLASS() in a comment is not a declaration\n"
		"DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGood, bool, bValue);\n"
		"/** A good class */\n"
		"UCLASS()\n"
		"class GOOD_API UGood : public UObject\n"
		"{\n"
		"\tGENERATED_BODY()\n"
		"public:\n"
		"\tUPROPERTY() TMap<FString, TArray<FString>> Groups;\n"
		"\tUPROPERTY() FOnGood OnGood;\n"
		"\tUFUNCTION() FString Text() const { return TEXT(\"UCLASS()\"); }\n"
		"};\n");
	const fs::path Output = Root / "Generated";
	const std::vector<std::string> Arguments = { "--module", "Good", "--api", "GOOD_API", "--output", Output.string(), Header.string() };
	FRunResult Result = RunHeaderTool(Arguments, Root);
	ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
	const std::string Generated = ReadText(Output / "Good.generated.h");
	const std::string Source = ReadText(Output / "Good.gen.cpp");
	EXPECT_NE(Generated.find("#define CURRENT_FILE_ID FID_Good_Public_Sub_Good_h"), std::string::npos);
	EXPECT_NE(Generated.find("#define FID_Good_Public_Sub_Good_h_10_GENERATED_BODY"), std::string::npos);
	EXPECT_NE(Source.find("#include \"Sub/Good.h\""), std::string::npos);
	EXPECT_NE(Source.find("FMulticastInlineDelegateProperty"), std::string::npos);
	EXPECT_NE(Source.find("TEXT(\"A good class\")"), std::string::npos);
	EXPECT_NE(Source.find("TEXT(\"/Script/Good\")"), std::string::npos);

	// A second run with the same input leaves the files untouched.
	const auto HeaderTime = fs::last_write_time(Output / "Good.generated.h");
	const auto SourceTime = fs::last_write_time(Output / "Good.gen.cpp");
	fs::last_write_time(Output / "Good.generated.h", HeaderTime - std::chrono::seconds(10));
	fs::last_write_time(Output / "Good.gen.cpp", SourceTime - std::chrono::seconds(10));
	Result = RunHeaderTool(Arguments, Root);
	ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
	EXPECT_EQ(fs::last_write_time(Output / "Good.generated.h"), HeaderTime - std::chrono::seconds(10));
	EXPECT_EQ(fs::last_write_time(Output / "Good.gen.cpp"), SourceTime - std::chrono::seconds(10));
}

TEST(HeaderTool, UsageErrorsExitWithStatusTwo)
{
	FTestTempDir Temp;
	ASSERT_TRUE(Temp.IsValid());
	const fs::path Root(Temp.NativePath());
	const FRunResult Missing = RunHeaderTool({ "--module", "Only" }, Root);
	EXPECT_EQ(Missing.ExitCode, 2);
	EXPECT_NE(Missing.Output.find("usage: HeaderTool"), std::string::npos);
	const FRunResult Unknown = RunHeaderTool({ "--frobnicate" }, Root);
	EXPECT_EQ(Unknown.ExitCode, 2);
}
