// Per-user data protection on Windows: the data protection API in user scope, without any prompt.
#include "Z9UserDataProtection.h"

#include "Z9Core.h"

#include "Windows/AllowWindowsPlatformTypes.h"
THIRD_PARTY_INCLUDES_START
#include <wincrypt.h>
THIRD_PARTY_INCLUDES_END
#include "Windows/HideWindowsPlatformTypes.h"

// SDK names that PostWindowsApi.h leaves defined and that would rename plug-in members in the files a unity build
// puts after this one (UZ9Subsystem::LoadLibrary).
#undef LoadLibrary

namespace Z9UserDataProtectionWindows
{
	bool Transform(bool bProtect, const TArray<uint8>& Input, TArray<uint8>& OutResult)
	{
		OutResult.Empty();
		DATA_BLOB In;
		In.pbData = const_cast<uint8*>(Input.GetData());
		In.cbData = static_cast<::DWORD>(Input.Num());
		DATA_BLOB Out;
		Out.pbData = nullptr;
		Out.cbData = 0;
		const ::BOOL bDone = bProtect
			? ::CryptProtectData(&In, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &Out)
			: ::CryptUnprotectData(&In, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &Out);
		if (!bDone)
		{
			const uint32 Error = static_cast<uint32>(::GetLastError());
			if (bProtect)
			{
				UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: Windows data protection failed (error %u)"), Error);
			}
			return false;
		}
		const bool bFits = Out.cbData <= static_cast<::DWORD>(MAX_int32);
		if (bFits)
		{
			OutResult.Append(Out.pbData, static_cast<int32>(Out.cbData));
		}
		::SecureZeroMemory(Out.pbData, Out.cbData);
		::LocalFree(Out.pbData);
		return bFits;
	}
}

bool FZ9UserDataProtection::Protect(const TArray<uint8>& Data, TArray<uint8>& OutProtected)
{
	return Z9UserDataProtectionWindows::Transform(true, Data, OutProtected);
}

bool FZ9UserDataProtection::Unprotect(const TArray<uint8>& Protected, TArray<uint8>& OutData)
{
	return Z9UserDataProtectionWindows::Transform(false, Protected, OutData);
}
