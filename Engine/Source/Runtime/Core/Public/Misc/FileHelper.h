// FFileHelper: whole-file reads and writes of bytes, text and lines, with the engine's text encodings.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/FileManager.h"
#include "Templates/Function.h"

class IPlatformFile;

struct CORE_API FFileHelper
{
	enum class EHashOptions
	{
		None = 0,
		EnableVerify = 1 << 0,
		ErrorMissingHash = 1 << 1,
	};

	enum class EEncodingOptions
	{
		/** Plain bytes when every character is ASCII, otherwise UTF-16LE with a byte order mark. */
		AutoDetect,
		/** One byte per character (characters above 0xFF become '?'). */
		ForceAnsi,
		/** UTF-16LE with a byte order mark. */
		ForceUnicode,
		/** UTF-8 with a byte order mark. */
		ForceUTF8,
		/** UTF-8 without a byte order mark. */
		ForceUTF8WithoutBOM,
	};

	/** Reads a whole file; false (with a warning unless FILEREAD_Silent) when it is missing or unreadable. */
	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = 0);

	/**
	 * Reads a text file. A byte order mark selects UTF-16LE, UTF-16BE or UTF-8; without one the bytes are
	 * read as UTF-8.
	 */
	static bool LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags = EHashOptions::None, uint32 ReadFlags = 0);
	static bool LoadFileToString(FString& Result, IPlatformFile* PlatformFile, const TCHAR* Filename, EHashOptions VerifyFlags = EHashOptions::None, uint32 ReadFlags = 0);

	/** Reads a text file as lines (line breaks \n, \r\n or \r; the break after the last line does not add an empty line). */
	static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);
	static bool LoadFileToStringArrayWithPredicate(TArray<FString>& Result, const TCHAR* Filename, TFunctionRef<bool(const FString&)> Predicate);

	/** Decodes text bytes as LoadFileToString does. */
	static void BufferToString(FString& Result, const uint8* Buffer, int32 Size);

	/** Writes bytes to a file (creating its folders); FILEWRITE_Append appends. */
	static bool SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);

	/** Writes text to a file (creating its folders) in the chosen encoding; FILEWRITE_Append appends. */
	static bool SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect,
		IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);

	/** Writes each line followed by a line break. */
	static bool SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect,
		IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);
};
