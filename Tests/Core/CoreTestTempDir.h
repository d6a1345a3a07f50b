// A temporary folder for a test, removed with everything in it when the test ends.
#pragma once

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class FCoreTestTempDir
{
public:
	FCoreTestTempDir()
	{
		std::string Template = (std::filesystem::temp_directory_path() / "z9coretest-XXXXXX").string();
		if (char* Created = mkdtemp(Template.data()))
		{
			Root = Created;
		}
	}
	~FCoreTestTempDir()
	{
		if (!Root.empty())
		{
			std::error_code Ignored;
			std::filesystem::permissions(Root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, Ignored);
			std::filesystem::remove_all(Root, Ignored);
		}
	}
	FCoreTestTempDir(const FCoreTestTempDir&) = delete;
	FCoreTestTempDir& operator=(const FCoreTestTempDir&) = delete;

	bool IsValid() const { return !Root.empty(); }
	/** The folder, without a trailing slash. */
	FString Path() const { return FString(UTF8_TO_TCHAR(Root.c_str())); }
	FString operator/(const FString& Relative) const { return Path() / Relative; }
	const std::string& NativePath() const { return Root; }

private:
	std::string Root;
};
