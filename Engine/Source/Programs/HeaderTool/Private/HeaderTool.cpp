// HeaderTool: generates reflection code (X.generated.h, X.gen.cpp) for the headers of one module.
//
// Usage: HeaderTool --module <ModuleName> --api <MODULE_API> --output <dir> <header.h>...
// Errors are printed as "file:line: error: message" and make the tool exit with status 1.

#include "CodeGenerator.h"
#include "HeaderParser.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

	void PrintUsage()
	{
		std::cerr << "usage: HeaderTool --module <ModuleName> --api <MODULE_API> --output <dir> <header.h>...\n";
	}

	bool ReadFile(const std::string& Path, std::string& Out)
	{
		std::ifstream File(Path, std::ios::binary);
		if (!File)
		{
			return false;
		}
		std::ostringstream Buffer;
		Buffer << File.rdbuf();
		Out = Buffer.str();
		return true;
	}

	// Writes Content unless the file already holds exactly that, so that unchanged output does not trigger rebuilds.
	bool WriteIfChanged(const fs::path& Path, const std::string& Content)
	{
		std::string Existing;
		if (ReadFile(Path.string(), Existing) && Existing == Content)
		{
			return true;
		}
		const fs::path Temp = Path.string() + ".tmp";
		{
			std::ofstream File(Temp, std::ios::binary | std::ios::trunc);
			if (!File)
			{
				return false;
			}
			File << Content;
			if (!File)
			{
				return false;
			}
		}
		std::error_code Error;
		fs::rename(Temp, Path, Error);
		return !Error;
	}

	// The part of Path after its module folder ("Public/Foo/Bar.h"), or empty when it is not inside Public/Private/Classes.
	std::string ModuleRelative(const std::string& Path)
	{
		const std::string Generic = fs::path(Path).generic_string();
		size_t Best = std::string::npos;
		for (const char* Folder : { "/Public/", "/Private/", "/Classes/" })
		{
			size_t Found = Generic.rfind(Folder);
			if (Found != std::string::npos && (Best == std::string::npos || Found > Best))
			{
				Best = Found;
			}
		}
		return Best == std::string::npos ? std::string() : Generic.substr(Best + 1);
	}

	std::string Sanitize(const std::string& Text)
	{
		std::string Out;
		for (char C : Text)
		{
			Out += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
		}
		return Out;
	}
}

int main(int ArgC, char** ArgV)
{
	HeaderTool::FGeneratorOptions Options;
	std::string OutputDir;
	std::vector<std::string> Inputs;
	for (int I = 1; I < ArgC; ++I)
	{
		const std::string Arg = ArgV[I];
		if ((Arg == "--module" || Arg == "--api" || Arg == "--output") && I + 1 < ArgC)
		{
			const std::string Value = ArgV[++I];
			if (Arg == "--module")
			{
				Options.ModuleName = Value;
			}
			else if (Arg == "--api")
			{
				Options.ApiMacro = Value;
			}
			else
			{
				OutputDir = Value;
			}
		}
		else if (Arg.rfind("--", 0) == 0)
		{
			std::cerr << "HeaderTool: unknown option '" << Arg << "'\n";
			PrintUsage();
			return 2;
		}
		else
		{
			Inputs.push_back(Arg);
		}
	}
	if (Options.ModuleName.empty() || Options.ApiMacro.empty() || OutputDir.empty())
	{
		PrintUsage();
		return 2;
	}

	std::vector<HeaderTool::FDiagnostic> Diagnostics;
	std::vector<HeaderTool::FHeaderDecl> Headers;
	std::map<std::string, std::string> SeenBaseNames;
	for (const std::string& Input : Inputs)
	{
		std::string Source;
		if (!ReadFile(Input, Source))
		{
			Diagnostics.push_back({ Input, 0, "cannot read the file" });
			continue;
		}
		HeaderTool::FHeaderDecl Header;
		Header.Path = Input;
		Header.BaseName = fs::path(Input).stem().string();
		const std::string Relative = ModuleRelative(Input);
		Header.ModuleRelativePath = Relative.empty() ? fs::path(Input).filename().string() : Relative;
		if (Relative.empty())
		{
			Header.IncludePath = fs::absolute(Input).generic_string();
		}
		else
		{
			Header.IncludePath = Relative.substr(Relative.find('/') + 1);
		}
		Header.FileId = "FID_" + Sanitize(Options.ModuleName) + "_" + Sanitize(Header.ModuleRelativePath);
		if (auto It = SeenBaseNames.find(Header.BaseName); It != SeenBaseNames.end())
		{
			Diagnostics.push_back({ Input, 0, "another reflected header of module " + Options.ModuleName + " has the same name: " + It->second });
			continue;
		}
		SeenBaseNames[Header.BaseName] = Input;
		HeaderTool::ParseHeader(Input, Source, Header, Diagnostics);
		Headers.push_back(std::move(Header));
	}
	HeaderTool::ResolveTypes(Headers, Diagnostics);
	if (!Diagnostics.empty())
	{
		std::stable_sort(Diagnostics.begin(), Diagnostics.end(), [](const HeaderTool::FDiagnostic& A, const HeaderTool::FDiagnostic& B)
		{
			return A.Path != B.Path ? A.Path < B.Path : A.Line < B.Line;
		});
		for (const HeaderTool::FDiagnostic& Diagnostic : Diagnostics)
		{
			std::cerr << Diagnostic.Path << ":" << Diagnostic.Line << ": error: " << Diagnostic.Message << "\n";
		}
		return 1;
	}

	std::error_code Error;
	fs::create_directories(OutputDir, Error);
	if (Error)
	{
		std::cerr << OutputDir << ":0: error: cannot create the output folder: " << Error.message() << "\n";
		return 1;
	}
	for (const HeaderTool::FHeaderDecl& Header : Headers)
	{
		const HeaderTool::FGeneratedCode Code = HeaderTool::GenerateCode(Header, Options);
		const fs::path Base = fs::path(OutputDir) / Header.BaseName;
		if (!WriteIfChanged(Base.string() + ".generated.h", Code.Header) || !WriteIfChanged(Base.string() + ".gen.cpp", Code.Source))
		{
			std::cerr << Header.Path << ":0: error: cannot write generated files to " << OutputDir << "\n";
			return 1;
		}
	}
	return 0;
}
