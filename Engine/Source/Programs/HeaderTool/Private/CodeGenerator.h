// Writes the .generated.h and .gen.cpp text for one parsed header.
#pragma once

#include "ReflectionModel.h"

#include <string>

namespace HeaderTool
{
	struct FGeneratorOptions
	{
		std::string ModuleName;   // Z9Import
		std::string ApiMacro;     // Z9IMPORT_API
	};

	struct FGeneratedCode
	{
		std::string Header;
		std::string Source;
	};

	FGeneratedCode GenerateCode(const FHeaderDecl& Header, const FGeneratorOptions& Options);
}
