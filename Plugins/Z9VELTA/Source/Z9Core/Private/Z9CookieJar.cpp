/*
 * Splits Set-Cookie header values into single cookies and converts the cookie jar to and from the
 * protected text kept in the configuration. Protect writes the map as a JSON array of [name,
 * value] string pairs, encodes it as UTF-8, seals it with FZ9UserDataProtection and stores it as
 * the version prefix followed by Base64. Unprotect undoes these steps in reverse order and fails
 * at the first step that does not fit. IsProtectedForm tells a stored jar in that form from one
 * holding plain cookies.
 */
#include "Z9CookieJar.h"

#include "Dom/JsonValue.h"
#include "Misc/Base64.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "Z9UserDataProtection.h"

const TCHAR* const FZ9CookieJar::ProtectedEntryKey = TEXT("@Protected");

namespace
{
	// The version of the protected form. Jars of an earlier form do not open; they are ignored and the user signs in again.
	const TCHAR* const ProtectedPrefix = TEXT("v2:");

	// These are the characters an HTTP token may hold; a name made of them is what
	// SplitSetCookieValue looks for after a comma.
	bool IsTokenChar(TCHAR Char)
	{
		if ((Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z') || (Char >= '0' && Char <= '9'))
		{
			return true;
		}
		switch (Char)
		{
		case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-': case '.': case '^': case '_': case '`': case '|': case '~':
			return true;
		default:
			return false;
		}
	}

	bool IsCookieAttribute(const FString& Name)
	{
		const TCHAR* const Attributes[] = { TEXT("Expires"), TEXT("Max-Age"), TEXT("Domain"), TEXT("Path"), TEXT("Secure"), TEXT("HttpOnly"), TEXT("SameSite"), TEXT("Partitioned") };
		for (const TCHAR* Attribute : Attributes)
		{
			if (Name.Equals(Attribute, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}
}

TArray<FString> FZ9CookieJar::SplitSetCookieValue(const FString& HeaderValue)
{
	TArray<FString> Cookies;
	int32 Start = 0;
	const int32 Length = HeaderValue.Len();
	for (int32 Index = 0; Index < Length; ++Index)
	{
		if (HeaderValue[Index] != TCHAR(','))
		{
			continue;
		}
		int32 NameStart = Index + 1;
		while (NameStart < Length && (HeaderValue[NameStart] == TCHAR(' ') || HeaderValue[NameStart] == TCHAR('\t')))
		{
			++NameStart;
		}
		int32 NameEnd = NameStart;
		while (NameEnd < Length && IsTokenChar(HeaderValue[NameEnd]))
		{
			++NameEnd;
		}
		// The next cookie starts with "name=", or is a bare name (malformed, still its own header).
		int32 After = NameEnd;
		while (After < Length && (HeaderValue[After] == TCHAR(' ') || HeaderValue[After] == TCHAR('\t')))
		{
			++After;
		}
		const bool bNameThenEquals = NameEnd < Length && HeaderValue[NameEnd] == TCHAR('=');
		const bool bBareName = After == Length || HeaderValue[After] == TCHAR(';') || HeaderValue[After] == TCHAR(',');
		// The split happens only where the comma is followed by a token that then has "=" or
		// stands alone, and that token is not an attribute name (compared ignoring case). In "a=1;
		// Path=/, b=2" the comma before b gives "a=1; Path=/" and "b=2". The text ", Secure" does
		// not split, and neither does a date's ", 21 Oct", where the token is followed by a space
		// and more text.
		if (NameEnd > NameStart && (bNameThenEquals || bBareName) && !IsCookieAttribute(HeaderValue.Mid(NameStart, NameEnd - NameStart)))
		{
			Cookies.Add(HeaderValue.Mid(Start, Index - Start));
			Start = NameStart;
			// Whitespace after the comma is skipped, and the loop's increment resumes at the
			// name's first character.
			Index = NameStart - 1;
		}
	}
	// The last piece is always added, so an empty value yields one empty string and a value with
	// no split yields itself.
	Cookies.Add(HeaderValue.Mid(Start));
	return Cookies;
}

bool FZ9CookieJar::Protect(const TMap<FString, FString>& Jar, FString& OutText)
{
	TArray<TSharedPtr<FJsonValue>> Pairs;
	for (const TPair<FString, FString>& Entry : Jar)
	{
		TArray<TSharedPtr<FJsonValue>> Pair;
		Pair.Add(MakeShared<FJsonValueString>(Entry.Key));
		Pair.Add(MakeShared<FJsonValueString>(Entry.Value));
		Pairs.Add(MakeShared<FJsonValueArray>(Pair));
	}
	FString Json;
	if (!FJsonSerializer::Serialize(Pairs, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Json)))
	{
		return false;
	}
	const FTCHARToUTF8 Utf8(*Json);
	TArray<uint8> Clear;
	Clear.Append(reinterpret_cast<const uint8*>(Utf8.Get()), Utf8.Length());
	TArray<uint8> Sealed;
	const bool bProtected = FZ9UserDataProtection::Protect(Clear, Sealed);
	// The plain bytes are zeroed whether or not sealing succeeded.
	FMemory::Memzero(Clear.GetData(), Clear.Num());
	if (!bProtected)
	{
		return false;
	}
	OutText = FString(ProtectedPrefix) + FBase64::Encode(Sealed);
	return true;
}

bool FZ9CookieJar::Unprotect(const FString& Text, TMap<FString, FString>& OutJar)
{
	if (!Text.StartsWith(ProtectedPrefix, ESearchCase::CaseSensitive))
	{
		return false;
	}
	TArray<uint8> Sealed;
	if (!FBase64::Decode(Text.Mid(FCString::Strlen(ProtectedPrefix)), Sealed))
	{
		return false;
	}
	TArray<uint8> Clear;
	if (!FZ9UserDataProtection::Unprotect(Sealed, Clear))
	{
		return false;
	}
	// A conversion with a length is not zero-terminated.
	const FUTF8ToTCHAR Converted(reinterpret_cast<const ANSICHAR*>(Clear.GetData()), Clear.Num());
	const FString Json(Converted.Length(), Converted.Get());
	FMemory::Memzero(Clear.GetData(), Clear.Num());
	TArray<TSharedPtr<FJsonValue>> Pairs;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Json), Pairs))
	{
		return false;
	}
	TMap<FString, FString> Jar;
	for (const TSharedPtr<FJsonValue>& Pair : Pairs)
	{
		const TArray<TSharedPtr<FJsonValue>>* Parts = nullptr;
		FString Name;
		FString Value;
		// Any element that is not an array of exactly two strings fails the whole jar; the pairs
		// are collected in a local map, so OutJar stays as it was on every failure.
		if (!Pair.IsValid() || !Pair->TryGetArray(Parts) || Parts->Num() != 2 || !(*Parts)[0]->TryGetString(Name) || !(*Parts)[1]->TryGetString(Value))
		{
			return false;
		}
		// A repeated name keeps the later value.
		Jar.Add(Name, Value);
	}
	OutJar = MoveTemp(Jar);
	return true;
}

bool FZ9CookieJar::IsProtectedForm(const TMap<FString, FString>& StoredJar)
{
	return StoredJar.Num() == 1 && StoredJar.Contains(ProtectedEntryKey);
}
