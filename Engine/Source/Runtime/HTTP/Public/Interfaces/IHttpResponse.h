// IHttpResponse: the status code and body of a completed request, and the common status codes.
#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpBase.h"

class IHttpResponse;

namespace EHttpResponseCodes
{
	enum Type
	{
		Unknown = 0,
		Continue = 100,
		Ok = 200,
		Created = 201,
		NoContent = 204,
		PartialContent = 206,
		Moved = 301,
		Redirect = 302,
		NotModified = 304,
		BadRequest = 400,
		Denied = 401,
		Forbidden = 403,
		NotFound = 404,
		ServerError = 500,
		ServiceUnavail = 503,
	};

	inline bool IsOk(int32 StatusCode) { return StatusCode >= 200 && StatusCode <= 206; }
}

class HTTP_API IHttpResponse : public IHttpBase
{
public:
	virtual int32 GetResponseCode() const = 0;
	/** The body decoded as UTF-8 text. */
	virtual FString GetContentAsString() const = 0;
};
