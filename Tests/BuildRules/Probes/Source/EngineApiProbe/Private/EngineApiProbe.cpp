// A plug-in source that uses engine API only, beside text that merely names what the build rule refuses.
#include "CoreMinimal.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/UnrealMemory.h"
#include "Templates/UniquePtr.h"

// Comments may name std::memcpy, mkstemp(Template) and <unistd.h>.
/* So may block comments: fopen(Path, "w"); std::string Text; */

int32 WriteBytes(const FString& Path, const uint8* Data, int32 Count)
{
	const TCHAR* Note = TEXT("std::memcpy, mkstemp(Template) and ::write(Fd) in a text are only text");
	const TCHAR* Raw = TEXT(R"(a raw "std::string" with ::rename(From, To))");
	const ANSICHAR Quote = '"';
	const int32 Limit = 1'000'000;
	TUniquePtr<IFileHandle> Handle(FPlatformFileManager::Get().GetPlatformFile().OpenWrite(*Path));
	if (!Handle || Count > Limit || !Handle->Write(Data, Count) || !Handle->Flush())
	{
		return 0;
	}
	uint8 Head[4] = {};
	FMemory::Memcpy(Head, Data, Count < 4 ? Count : 4);
	return Note && Raw && Quote ? Count : Head[0];
}
