// IHttpBase: what requests and responses share: URL, headers, content.
#pragma once

#include "CoreMinimal.h"

class HTTP_API IHttpBase
{
public:
	virtual ~IHttpBase() = default;

	virtual FString GetURL() const = 0;
	/** The decoded value of a query parameter of the URL, or empty. */
	virtual FString GetURLParameter(const FString& ParameterName) const = 0;
	/** The header's value, or empty; names compare without regard to case. */
	virtual FString GetHeader(const FString& HeaderName) const = 0;
	/** Every header as "Name: Value", in the order the names were first set or received. */
	virtual TArray<FString> GetAllHeaders() const = 0;
	virtual FString GetContentType() const = 0;
	/** The Content-Length (0 when not known). */
	virtual uint64 GetContentLength() const = 0;
	virtual const TArray<uint8>& GetContent() const = 0;
};
