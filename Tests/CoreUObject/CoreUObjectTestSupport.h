// Shared test support of the CoreUObject tests: a temporary folder, a package per test and UTF-8 text for messages.
#pragma once

#include "CoreMinimal.h"
#include "Containers/StringConv.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstdlib>
#include <filesystem>
#include <string>

/** A temporary folder, removed with its contents when the test ends. */
class FTestTempDir
{
public:
	FTestTempDir()
	{
		std::string Template = (std::filesystem::temp_directory_path() / "z9uobjecttest-XXXXXX").string();
		if (char* Created = mkdtemp(Template.data()))
		{
			Root = Created;
		}
	}
	~FTestTempDir()
	{
		if (!Root.empty())
		{
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
		}
	}
	FTestTempDir(const FTestTempDir&) = delete;
	FTestTempDir& operator=(const FTestTempDir&) = delete;

	bool IsValid() const { return !Root.empty(); }
	FString Path() const { return FString(Root.c_str()); }
	const std::string& NativePath() const { return Root; }

private:
	std::string Root;
};

/** A package whose name is unique to the running test, so that tests do not see each other's objects. */
inline UPackage* MakeTestPackage(const TCHAR* Suffix = TEXT(""))
{
	static int32 Counter = 0;
	return CreatePackage(*FString::Printf(TEXT("/Temp/CoreUObjectTest_%d%s"), Counter++, Suffix));
}

/** UTF-8 text for GoogleTest messages (SCOPED_TRACE and the like). */
inline std::string Utf8(const FString& Value)
{
	return std::string(TCHAR_TO_UTF8(*Value));
}
