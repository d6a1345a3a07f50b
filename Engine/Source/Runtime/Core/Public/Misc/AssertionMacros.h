// check/verify/ensure macros: fatal checks abort with a message, ensures log once and go on.
#pragma once

#include "HAL/Platform.h"

namespace UE::Assert
{
	[[noreturn]] DLLEXPORT void Fail(const char* Expr, const char* File, int Line, const char* Message);
	DLLEXPORT bool EnsureFailed(const char* Expr, const char* File, int Line);
}

#define check(expr) do { if (!(expr)) { ::UE::Assert::Fail(#expr, __FILE__, __LINE__, ""); } } while (0)
#define checkf(expr, ...) do { if (!(expr)) { ::UE::Assert::Fail(#expr, __FILE__, __LINE__, "checkf"); } } while (0)
#define checkSlow(expr) check(expr)
#define checkNoEntry() ::UE::Assert::Fail("unreachable", __FILE__, __LINE__, "")
#define verify(expr) check(expr)
#define verifyf(expr, ...) check(expr)
#define ensure(expr) ((expr) || ::UE::Assert::EnsureFailed(#expr, __FILE__, __LINE__))
#define ensureMsgf(expr, ...) ensure(expr)
#define ensureAlways(expr) ensure(expr)
#define ensureAlwaysMsgf(expr, ...) ensure(expr)
