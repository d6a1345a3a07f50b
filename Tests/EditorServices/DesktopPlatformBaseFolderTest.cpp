#include "Containers/StringConv.h"
#include "DesktopPlatformModule.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
	// Sets environment variables for one test and gives them back afterwards.
	class FScopedEnvironment
	{
	public:
		~FScopedEnvironment()
		{
			for (const auto& [Name, Value] : Saved)
			{
				if (Value)
				{
					setenv(Name.c_str(), Value->c_str(), 1);
				}
				else
				{
					unsetenv(Name.c_str());
				}
			}
		}
		void Set(const char* Name, const char* Value)
		{
			const char* Old = std::getenv(Name);
			Saved.push_back({Name, Old ? std::optional<std::string>(Old) : std::nullopt});
			if (Value)
			{
				setenv(Name, Value, 1);
			}
			else
			{
				unsetenv(Name);
			}
		}

	private:
		std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
	};
}

TEST(DesktopPlatformBaseFolderTest, UserTempPathWithoutTmpDirIsTheUsersOwnLastingFolder)
{
	const FString Home = FPaths::ConvertRelativePathToFull(FString(TEXT("/tmp/z9-home-")) + FString::FromInt(static_cast<int32>(getpid())));
	IFileManager::Get().MakeDirectory(*Home, true);
	FScopedEnvironment Environment;
	Environment.Set("TMPDIR", nullptr);
	Environment.Set("XDG_DATA_HOME", nullptr);
	Environment.Set("HOME", TCHAR_TO_UTF8(*Home));

	IDesktopPlatform* DesktopPlatform = FDesktopPlatformModule::Get();
	const FString First = DesktopPlatform->GetUserTempPath();
	EXPECT_EQ(First, Home + TEXT("/.local/share/UnrealEngine/Temp/"));
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*First));
	// The same text every time, so that "../Z9" beside it names one lasting folder.
	EXPECT_EQ(DesktopPlatform->GetUserTempPath(), First);
	EXPECT_TRUE(IFileManager::Get().MakeDirectory(*(First + TEXT("../Z9")), true));
	EXPECT_TRUE(IFileManager::Get().DirectoryExists(*(Home + TEXT("/.local/share/UnrealEngine/Z9"))));

	Environment.Set("XDG_DATA_HOME", TCHAR_TO_UTF8(*(Home + TEXT("/data"))));
	EXPECT_EQ(DesktopPlatform->GetUserTempPath(), Home + TEXT("/data/UnrealEngine/Temp/"));
	IFileManager::Get().DeleteDirectory(*Home, false, true);
}
