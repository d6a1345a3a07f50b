// Owner-only folders and error texts for the core module's Linux code.
#include "Z9LinuxFolders.h"

#include "Containers/StringConv.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

FString Z9LinuxFolders::ErrorText(int Error)
{
	return FString::Printf(TEXT("%s (errno %d)"), UTF8_TO_TCHAR(strerror(Error)), Error);
}

bool Z9LinuxFolders::MakeOwnerOnlyFolders(const FString& Folder, int& OutError)
{
	const FTCHARToUTF8 Utf8(*Folder);
	TArray<ANSICHAR> Path;
	Path.Append(Utf8.Get(), Utf8.Length());
	Path.Add('\0');
	// Each '/' and the final terminator cut the path into a prefix that is made in turn; starting
	// at 1 skips the leading '/' of an absolute path.
	for (int32 Index = 1; Index < Path.Num(); ++Index)
	{
		if (Path[Index] != '/' && Path[Index] != '\0')
		{
			continue;
		}
		const ANSICHAR Kept = Path[Index];
		Path[Index] = '\0';
		// EEXIST counts as success, so existing folders keep their mode.
		const bool bMade = ::mkdir(Path.GetData(), S_IRWXU) == 0 || errno == EEXIST;
		// errno is read right after mkdir, before restoring the byte.
		const int Error = errno;
		Path[Index] = Kept;
		if (!bMade)
		{
			OutError = Error;
			return false;
		}
	}
	return true;
}
