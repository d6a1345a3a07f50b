// CaseName: a GoogleTest parameter name built from a case's Description.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

/** A test name from a case description: its letters and digits, words joined in camel case. */
template <typename CaseType>
std::string CaseName(const ::testing::TestParamInfo<CaseType>& Info)
{
	std::string Name;
	bool bUpper = true;
	for (const char* C = Info.param.Description; *C; ++C)
	{
		if (std::isalnum(static_cast<unsigned char>(*C)))
		{
			Name += bUpper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*C))) : *C;
			bUpper = false;
		}
		else
		{
			bUpper = true;
		}
	}
	return Name;
}
