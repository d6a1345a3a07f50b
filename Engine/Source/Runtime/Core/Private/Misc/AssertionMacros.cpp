// Fatal check and ensure reporting.
#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <cstdlib>

namespace UE::Assert
{
	void Fail(const char* Expr, const char* File, int Line, const char* Message)
	{
		std::fprintf(stderr, "Assertion failed: %s [%s:%d] %s\n", Expr, File, Line, Message);
		std::fflush(stderr);
		std::abort();
	}

	bool EnsureFailed(const char* Expr, const char* File, int Line)
	{
		std::fprintf(stderr, "Ensure condition failed: %s [%s:%d]\n", Expr, File, Line);
		return false;
	}
}
