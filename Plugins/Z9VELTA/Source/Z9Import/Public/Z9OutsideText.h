#pragma once

#include "CoreMinimal.h"

/**
 * Checks on text that comes from outside the editor (MCP request bodies, web-service replies, archive entry names),
 * made before the engine decodes or parses it. Every module that takes such text links this one.
 */
struct Z9IMPORT_API FZ9OutsideText
{
	/**
	 * Deepest nesting of JSON objects and arrays taken from outside. The engine's JSON reader has no limit of its own
	 * and its values free their children recursively, so deeper text could exhaust the stack.
	 */
	static constexpr int32 MaxJsonDepth = 64;

	/**
	 * Whether the bytes are UTF-8 that the engine's conversion keeps as it is: well-formed (RFC 3629: shortest forms,
	 * no surrogates, nothing above U+10FFFF) and without U+FFFE or U+FFFF, which the conversion turns into "?".
	 */
	static bool IsValidUtf8(const uint8* Bytes, int64 NumBytes);

	/**
	 * Whether JSON text nests objects and arrays no deeper than MaxDepth; brackets inside strings do not count. Only
	 * the nesting is looked at, in one pass without recursion: whether the text is JSON is the reader's to say.
	 */
	static bool IsJsonDepthWithin(const FString& Text, int32 MaxDepth = MaxJsonDepth);
};
