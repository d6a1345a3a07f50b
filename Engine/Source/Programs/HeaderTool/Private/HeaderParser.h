// Reads the reflected declarations (UCLASS, USTRUCT, UENUM, UPROPERTY, UFUNCTION) of a header into its FHeaderDecl.
#pragma once

#include "HeaderTokenizer.h"
#include "ReflectionModel.h"

#include <string>
#include <vector>

namespace HeaderTool
{
	// Parses one header's source. Returns false when it found errors (added to Diagnostics).
	bool ParseHeader(const std::string& Path, const std::string& Source, FHeaderDecl& OutHeader, std::vector<FDiagnostic>& Diagnostics);

	// Resolves every property and parameter type of the module's headers against the types they declare;
	// reports unsupported types. Returns false on errors.
	bool ResolveTypes(std::vector<FHeaderDecl>& Headers, std::vector<FDiagnostic>& Diagnostics);

	// Turns a documentation comment into tool tip text: markers and leading '*' removed, lines trimmed.
	std::string CommentToToolTip(const std::string& Comment);
}
