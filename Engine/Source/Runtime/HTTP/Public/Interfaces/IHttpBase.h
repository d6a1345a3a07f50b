// IHttpBase: what requests and responses share: URL, status, headers, content.
#pragma once

#include "CoreMinimal.h"

namespace EHttpRequestStatus
{
	enum Type
	{
		NotStarted,
		Processing,
		Failed,
		Succeeded,
	};

	inline const TCHAR* ToString(const Type Value)
	{
		switch (Value)
		{
		case NotStarted: return TEXT("NotStarted");
		case Processing: return TEXT("Processing");
		case Failed: return TEXT("Failed");
		case Succeeded: return TEXT("Succeeded");
		}
		return TEXT("Unknown");
	}

	inline bool IsFinished(const Type Value) { return Value == Failed || Value == Succeeded; }
}

enum class EHttpFailureReason : uint8
{
	None,
	ConnectionError,
	Cancelled,
	TimedOut,
	Other,
};

class HTTP_API IHttpBase
{
public:
	virtual ~IHttpBase() = default;

	virtual FString GetURL() const = 0;
	/** The URL after redirects (the request's URL until a reply has come). */
	virtual const FString& GetEffectiveURL() const = 0;
	virtual EHttpRequestStatus::Type GetStatus() const = 0;
	/** Why the request failed, when its status is Failed. */
	virtual EHttpFailureReason GetFailureReason() const = 0;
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
