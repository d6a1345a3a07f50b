// The text of a page's call into a bound object: the call's number, a space, and the call as JSON read with a depth limit.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>

namespace UE::WebBrowser::Private
{
	/** The deepest nesting of arrays and objects that a call's JSON may have (a call itself is two deep). */
	inline constexpr int PageCallMaxDepth = 64;

	struct FPageCall
	{
		/** The page's number for the call, which settles its promise; 0 when the text does not start with one. */
		int64_t Id = 0;
		/** The call: an object with "object", "function" and "args"; set only when the text is understood. */
		rapidjson::Document Call;
	};

	/**
	 * Reads Length bytes of Text into Out. False when the text is not understood: no number, JSON that does not parse,
	 * nests deeper than PageCallMaxDepth or holds a string that is not well-formed UTF-8 (a lone surrogate), or JSON
	 * that is not an object. Out.Id is set as soon as the number is read.
	 */
	bool ParsePageCall(const char* Text, size_t Length, FPageCall& Out);
}
