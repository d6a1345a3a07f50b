// FCString: C-string helpers on TCHAR strings.
#include "Misc/CString.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace
{
	std::string Narrow(const TCHAR* S)
	{
		std::string Out;
		for (; S && *S; ++S)
		{
			Out.push_back(*S < 128 ? static_cast<char>(*S) : '?');
		}
		return Out;
	}
}

int32 FCString::Strlen(const TCHAR* S)
{
	int32 N = 0;
	while (S && S[N]) ++N;
	return N;
}

int32 FCString::Strcmp(const TCHAR* A, const TCHAR* B)
{
	for (;; ++A, ++B)
	{
		if (*A != *B) return *A < *B ? -1 : 1;
		if (!*A) return 0;
	}
}

namespace
{
	// As the engine's: two ASCII characters compare with their letters lowered, any other pair by its code units; the
	// result is the difference of the first pair that differs. Returns true with OutResult when the strings are settled.
	bool CompareIgnoringAsciiCase(TCHAR A, TCHAR B, int32& OutResult)
	{
		const int32 CA = A;
		const int32 CB = B;
		if (CA == CB)
		{
			OutResult = 0;
			return CA == 0;
		}
		OutResult = ((CA | CB) & ~0x7F) == 0 ? FChar::ToLower(A) - FChar::ToLower(B) : CA - CB;
		return OutResult != 0;
	}
}

int32 FCString::Stricmp(const TCHAR* A, const TCHAR* B)
{
	for (;; ++A, ++B)
	{
		int32 Result = 0;
		if (CompareIgnoringAsciiCase(*A, *B, Result)) return Result;
	}
}

int32 FCString::Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	for (; Count > 0; --Count, ++A, ++B)
	{
		if (*A != *B) return *A < *B ? -1 : 1;
		if (!*A) return 0;
	}
	return 0;
}

int32 FCString::Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	for (; Count > 0; --Count, ++A, ++B)
	{
		int32 Result = 0;
		if (CompareIgnoringAsciiCase(*A, *B, Result)) return Result;
	}
	return 0;
}

const TCHAR* FCString::Strstr(const TCHAR* Haystack, const TCHAR* Needle)
{
	const int32 N = Strlen(Needle);
	for (; *Haystack; ++Haystack)
	{
		if (Strncmp(Haystack, Needle, N) == 0) return Haystack;
	}
	return N == 0 ? Haystack : nullptr;
}

const TCHAR* FCString::Stristr(const TCHAR* Haystack, const TCHAR* Needle)
{
	const int32 N = Strlen(Needle);
	for (; *Haystack; ++Haystack)
	{
		if (Strnicmp(Haystack, Needle, N) == 0) return Haystack;
	}
	return N == 0 ? Haystack : nullptr;
}

const TCHAR* FCString::Strchr(const TCHAR* S, TCHAR C)
{
	for (; *S; ++S)
	{
		if (*S == C) return S;
	}
	return C == 0 ? S : nullptr;
}

int32 FCString::Atoi(const TCHAR* S) { return static_cast<int32>(std::strtol(Narrow(S).c_str(), nullptr, 10)); }
int64 FCString::Atoi64(const TCHAR* S) { return std::strtoll(Narrow(S).c_str(), nullptr, 10); }
float FCString::Atof(const TCHAR* S) { return std::strtof(Narrow(S).c_str(), nullptr); }
double FCString::Atod(const TCHAR* S) { return std::strtod(Narrow(S).c_str(), nullptr); }

int64 FCString::Strtoi64(const TCHAR* S, TCHAR** End, int32 Base)
{
	const std::string N = Narrow(S);
	char* NEnd = nullptr;
	const int64 V = std::strtoll(N.c_str(), &NEnd, Base);
	if (End) *End = const_cast<TCHAR*>(S) + (NEnd - N.c_str());
	return V;
}

uint64 FCString::Strtoui64(const TCHAR* S, TCHAR** End, int32 Base)
{
	const std::string N = Narrow(S);
	char* NEnd = nullptr;
	const uint64 V = std::strtoull(N.c_str(), &NEnd, Base);
	if (End) *End = const_cast<TCHAR*>(S) + (NEnd - N.c_str());
	return V;
}

bool FCString::ToBool(const TCHAR* S)
{
	if (!S) return false;
	if (Stricmp(S, u"true") == 0 || Stricmp(S, u"yes") == 0 || Stricmp(S, u"on") == 0) return true;
	if (Stricmp(S, u"false") == 0 || Stricmp(S, u"no") == 0 || Stricmp(S, u"off") == 0) return false;
	return Atoi(S) != 0;
}

// Same rules as the engine: optional sign, digits, at most one dot, nothing else.
bool FCString::IsNumeric(const TCHAR* S)
{
	if (!S || !*S) return false;
	if (*S == '-' || *S == '+') ++S;
	bool bHasDot = false;
	bool bHasDigit = false;
	for (; *S; ++S)
	{
		if (*S == '.')
		{
			if (bHasDot) return false;
			bHasDot = true;
		}
		else if (FChar::IsDigit(*S))
		{
			bHasDigit = true;
		}
		else
		{
			return false;
		}
	}
	return bHasDigit || bHasDot;
}
