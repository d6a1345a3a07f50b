// Request verbs and response codes of the HTTP server.
#pragma once

#include "CoreTypes.h"
#include "Misc/EnumClassFlags.h"

// Bit flags that combine with | through ENUM_CLASS_FLAGS, so VERB_GET | VERB_POST is 3. VERB_NONE
// has no bit set.
enum class EHttpServerRequestVerbs : uint16
{
	VERB_NONE = 0,
	VERB_GET = 1 << 0,
	VERB_POST = 1 << 1,
	VERB_PUT = 1 << 2,
	VERB_PATCH = 1 << 3,
	VERB_DELETE = 1 << 4,
	VERB_OPTIONS = 1 << 5,
};
ENUM_CLASS_FLAGS(EHttpServerRequestVerbs);

// Each value equals its HTTP status number, for example NotFound is 404. Unknown (0) is what a
// response holds before a code is set.
enum class EHttpServerResponseCodes : uint16
{
	Unknown = 0,
	Continue = 100,
	Ok = 200,
	Created = 201,
	Accepted = 202,
	NoContent = 204,
	BadRequest = 400,
	Denied = 401,
	Forbidden = 403,
	NotFound = 404,
	BadMethod = 405,
	RequestTimeout = 408,
	RequestTooLarge = 413,
	ServerError = 500,
	NotSupported = 501,
	ServiceUnavail = 503,
};
