// FHttpServerResponse factories and FHttpPath normalisation.
#include "HttpServerResponse.h"
#include "HttpPath.h"

namespace
{
	// UTF-8 bytes of UTF-16 text, sized before they are written; an unpaired surrogate becomes U+FFFD.
	void AppendUtf8(const FString& Text, TArray<uint8>& Out)
	{
		const TCHAR* const Chars = *Text;
		const int32 Length = Text.Len();
		// Or-ing every code unit gives a value below 0x80 exactly when each unit is ASCII, which
		// allows one copy pass with no sizing.
		uint32 Any = 0;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			Any |= Chars[Index];
		}
		if (Any < 0x80)
		{
			// ASCII: one byte per character.
			const int32 Start = Out.Num();
			Out.AddUninitialized(Length);
			uint8* Write = Out.GetData() + Start;
			for (int32 Index = 0; Index < Length; ++Index)
			{
				Write[Index] = static_cast<uint8>(Chars[Index]);
			}
			return;
		}
		// The first pass counts bytes by the same rules as the writing pass, so AddUninitialized
		// reserves exactly what is written. For example, "aé€" counts 1 + 2 + 3 = 6 bytes, and a
		// surrogate pair counts 4 bytes for its two units.
		int64 Bytes = 0;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const uint32 Char = Chars[Index];
			if (Char < 0x80)
			{
				Bytes += 1;
			}
			else if (Char < 0x800)
			{
				Bytes += 2;
			}
			else if (Char >= 0xD800 && Char < 0xDC00 && Index + 1 < Length && Chars[Index + 1] >= 0xDC00 && Chars[Index + 1] < 0xE000)
			{
				Bytes += 4;
				++Index;
			}
			else
			{
				Bytes += 3;
			}
		}
		const int32 Start = Out.Num();
		Out.AddUninitialized(static_cast<int32>(Bytes));
		uint8* Write = Out.GetData() + Start;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			uint32 Char = Chars[Index];
			if (Char < 0x80)
			{
				*Write++ = static_cast<uint8>(Char);
				continue;
			}
			if (Char < 0x800)
			{
				*Write++ = static_cast<uint8>(0xC0 | (Char >> 6));
				*Write++ = static_cast<uint8>(0x80 | (Char & 0x3F));
				continue;
			}
			if (Char >= 0xD800 && Char < 0xDC00 && Index + 1 < Length && Chars[Index + 1] >= 0xDC00 && Chars[Index + 1] < 0xE000)
			{
				// Example: the pair 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
				// which is written as four bytes.
				Char = 0x10000 + ((Char - 0xD800) << 10) + (static_cast<uint32>(Chars[++Index]) - 0xDC00);
				*Write++ = static_cast<uint8>(0xF0 | (Char >> 18));
				*Write++ = static_cast<uint8>(0x80 | ((Char >> 12) & 0x3F));
				*Write++ = static_cast<uint8>(0x80 | ((Char >> 6) & 0x3F));
				*Write++ = static_cast<uint8>(0x80 | (Char & 0x3F));
				continue;
			}
			// A lone surrogate, either a high one without a following low or a low one by itself,
			// is written as U+FFFD in the three bytes the counting pass reserved.
			if (Char >= 0xD800 && Char < 0xE000)
			{
				Char = 0xFFFD;
			}
			*Write++ = static_cast<uint8>(0xE0 | (Char >> 12));
			*Write++ = static_cast<uint8>(0x80 | ((Char >> 6) & 0x3F));
			*Write++ = static_cast<uint8>(0x80 | (Char & 0x3F));
		}
	}

	// Backslash escapes for the error body's JSON strings.
	FString Escaped(const FString& Text)
	{
		// Only quote, backslash, newline, carriage return and tab are escaped; every other
		// character is copied as it is.
		FString Out;
		Out.Reserve(Text.Len());
		for (const TCHAR C : Text)
		{
			switch (C)
			{
			case '"': Out += TEXT("\\\""); break;
			case '\\': Out += TEXT("\\\\"); break;
			case '\n': Out += TEXT("\\n"); break;
			case '\r': Out += TEXT("\\r"); break;
			case '\t': Out += TEXT("\\t"); break;
			default: Out.AppendChar(C); break;
			}
		}
		return Out;
	}
}

TUniquePtr<FHttpServerResponse> FHttpServerResponse::Create(const FString& Text, FString ContentType)
{
	TUniquePtr<FHttpServerResponse> Response = MakeUnique<FHttpServerResponse>();
	Response->Code = EHttpServerResponseCodes::Ok;
	AppendUtf8(Text, Response->Body);
	// The charset is appended here, so callers pass the bare type, such as "application/json".
	Response->Headers.Add(TEXT("content-type"), TArray<FString>{ContentType + TEXT(";charset=utf-8")});
	return Response;
}

TUniquePtr<FHttpServerResponse> FHttpServerResponse::Create(TArray<uint8>&& RawBytes, FString ContentType)
{
	TUniquePtr<FHttpServerResponse> Response = MakeUnique<FHttpServerResponse>(MoveTemp(RawBytes));
	Response->Code = EHttpServerResponseCodes::Ok;
	Response->Headers.Add(TEXT("content-type"), TArray<FString>{MoveTemp(ContentType)});
	return Response;
}

TUniquePtr<FHttpServerResponse> FHttpServerResponse::Ok()
{
	TUniquePtr<FHttpServerResponse> Response = MakeUnique<FHttpServerResponse>();
	Response->Code = EHttpServerResponseCodes::NoContent;
	return Response;
}

TUniquePtr<FHttpServerResponse> FHttpServerResponse::Error(EHttpServerResponseCodes ResponseCode, const FString& ErrorCode, const FString& ErrorMessage)
{
	// Built by the text Create, so the body is UTF-8 and the type gets the charset. The 200 that
	// Create sets is then replaced by the given code.
	TUniquePtr<FHttpServerResponse> Response = Create(
		FString::Printf(TEXT("{\"errorCode\": \"%s\", \"errorMessage\": \"%s\"}"), *Escaped(ErrorCode), *Escaped(ErrorMessage)), TEXT("application/json"));
	Response->Code = ResponseCode;
	return Response;
}

FHttpPath::FHttpPath(const FString& InPath)
{
	SetPath(InPath);
}

void FHttpPath::SetPath(const FString& InPath)
{
	Path = InPath;
	// Trailing slashes go but a lone "/" stays: "/api//" becomes "/api" and "///" becomes "/". An
	// empty path stays empty.
	while (Path.Len() > 1 && Path.EndsWith(TEXT("/"), ESearchCase::CaseSensitive))
	{
		Path.LeftChopInline(1);
	}
}

bool FHttpPath::IsValidPath() const
{
	if (!Path.StartsWith(TEXT("/"), ESearchCase::CaseSensitive))
	{
		return false;
	}
	TArray<FString> Segments;
	// Empty segments are culled, so "/a//b" is valid. "/a/../b" is refused while "/a..b" is
	// accepted, because only a whole ".." segment counts.
	Path.ParseIntoArray(Segments, TEXT("/"), true);
	return !Segments.Contains(FString(TEXT("..")));
}
