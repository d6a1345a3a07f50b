// FHttpPath: the path part of a request URL, normalised (leading slash, no trailing slash).
#pragma once

#include "CoreMinimal.h"

struct HTTPSERVER_API FHttpPath
{
	FHttpPath() = default;
	FHttpPath(const FString& InPath);
	FHttpPath(const TCHAR* InPath) : FHttpPath(FString(InPath)) {}

	const FString& GetPath() const { return Path; }
	void SetPath(const FString& InPath);
	// A path starts with "/" and holds no ".." segment.
	bool IsValidPath() const;
	bool IsRoot() const { return Path == TEXT("/"); }
	bool operator==(const FHttpPath& Other) const { return Path.Equals(Other.Path, ESearchCase::CaseSensitive); }

private:
	FString Path;
};
