// FCString: C-string helpers on TCHAR strings (length, compare, number parsing).
#pragma once

#include "CoreTypes.h"
#include "Misc/Char.h"

struct CORE_API FCString
{
	static int32 Strlen(const TCHAR* S);
	static int32 Strcmp(const TCHAR* A, const TCHAR* B);
	static int32 Stricmp(const TCHAR* A, const TCHAR* B);
	static int32 Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static int32 Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static const TCHAR* Strstr(const TCHAR* Haystack, const TCHAR* Needle);
	static const TCHAR* Stristr(const TCHAR* Haystack, const TCHAR* Needle);
	static const TCHAR* Strchr(const TCHAR* S, TCHAR C);
	static int32 Atoi(const TCHAR* S);
	static int64 Atoi64(const TCHAR* S);
	static float Atof(const TCHAR* S);
	static double Atod(const TCHAR* S);
	static int64 Strtoi64(const TCHAR* S, TCHAR** End, int32 Base);
	static uint64 Strtoui64(const TCHAR* S, TCHAR** End, int32 Base);
	static bool ToBool(const TCHAR* S);
	static bool IsNumeric(const TCHAR* S);
};
