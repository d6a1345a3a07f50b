#include "Containers/StringConv.h"
#include "DesktopPlatformModule.h"
#include "HAL/PlatformProcess.h"
#include "Z9ScopedEnvironment.h"

#include <gtest/gtest.h>

// UE 5.4 on Linux: the desktop platform's user temporary folder is FPlatformProcess::UserTempDir(), $TMPDIR exactly
// as set or /var/tmp, with no separator added.
TEST(DesktopPlatformBaseFolderTest, UserTempPathIsTmpDirAsSetElseVarTmp)
{
	struct FCase
	{
		const char* TempDir;
		const TCHAR* Expected;
	};
	const FCase Cases[] = {
		{nullptr, TEXT("/var/tmp")},
		{"/tmp/z9-user", TEXT("/tmp/z9-user")},
		{"/tmp/z9-user/", TEXT("/tmp/z9-user/")},
	};
	IDesktopPlatform* DesktopPlatform = FDesktopPlatformModule::Get();
	ASSERT_NE(DesktopPlatform, nullptr);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.TempDir ? Case.TempDir : "(unset)");
		FZ9ScopedEnvironment Environment("TMPDIR", Case.TempDir);
		EXPECT_EQ(DesktopPlatform->GetUserTempPath(), Case.Expected);
		EXPECT_EQ(DesktopPlatform->GetUserTempPath(), FString(FPlatformProcess::UserTempDir()));
	}
}
