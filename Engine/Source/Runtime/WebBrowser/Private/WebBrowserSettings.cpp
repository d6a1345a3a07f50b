// FWebBrowserSettings: reading the configuration and turning it into the browser's command line.
#include "WebBrowserSettings.h"

#include "Misc/ConfigCacheIni.h"
#include "WebBrowserLog.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <cstdio>
#include <unistd.h>

namespace
{
	const TCHAR* const Section = TEXT("WebBrowser");

	// Base64 of the SHA-256 of each certificate's SubjectPublicKeyInfo, as Chromium's trusted key list takes them.
	bool ReadPublicKeyHashes(const FString& File, std::vector<std::string>& OutHashes)
	{
		// fopen returns null when the file is missing or cannot be read, and the caller then warns
		// that nothing from it is trusted.
		FILE* Stream = std::fopen(ToUtf8(File).c_str(), "rb");
		if (!Stream)
		{
			return false;
		}
		int32 Count = 0;
		// PEM_read_X509 returns null at the end of the file or at the first block it cannot read,
		// so reading stops there, and certificates read before that point still count.
		while (X509* Certificate = PEM_read_X509(Stream, nullptr, nullptr, nullptr))
		{
			unsigned char* Der = nullptr;
			// With Der null on entry, i2d_X509_PUBKEY allocates the encoding itself, which is why
			// Der is freed after each certificate.
			const int DerLength = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(Certificate), &Der);
			if (DerLength > 0)
			{
				unsigned char Digest[SHA256_DIGEST_LENGTH];
				SHA256(Der, static_cast<size_t>(DerLength), Digest);
				// A 32-byte digest encodes to 44 Base64 characters plus the terminating NUL that
				// EVP_EncodeBlock writes, which fits in 64 bytes.
				unsigned char Encoded[64];
				const int EncodedLength = EVP_EncodeBlock(Encoded, Digest, SHA256_DIGEST_LENGTH);
				OutHashes.emplace_back(reinterpret_cast<const char*>(Encoded), static_cast<size_t>(EncodedLength));
				++Count;
			}
			OPENSSL_free(Der);
			X509_free(Certificate);
		}
		std::fclose(Stream);
		// True only when this file added at least one hash.
		return Count > 0;
	}
}

FWebBrowserSettings FWebBrowserSettings::Read()
{
	FWebBrowserSettings Settings;
	// Without a configuration, the defaults declared in the struct are used.
	if (!GConfig)
	{
		return Settings;
	}
	FString Path;
	if (GConfig->GetString(Section, TEXT("ChromiumPath"), Path, GEngineIni))
	{
		Settings.ChromiumPath = Path;
	}
	GConfig->GetArray(Section, TEXT("HostResolverRules"), Settings.HostResolverRules, GEngineIni);
	GConfig->GetArray(Section, TEXT("TrustedCertificates"), Settings.TrustedCertificates, GEngineIni);
	GConfig->GetBool(Section, TEXT("bDisableSandbox"), Settings.bDisableSandbox, GEngineIni);
	return Settings;
}

bool FWebBrowserSettings::IsBrowserInstalled() const
{
	// Exists and is executable by this process; an empty path means no browser.
	return !ChromiumPath.IsEmpty() && access(ToUtf8(ChromiumPath).c_str(), X_OK) == 0;
}

FDevToolsLaunchSettings FWebBrowserSettings::ToLaunchSettings() const
{
	FDevToolsLaunchSettings Launch;
	Launch.Executable = ToUtf8(ChromiumPath);
	// Running as root always turns the sandbox off, whatever the ini says.
	Launch.bNoSandbox = bDisableSandbox || geteuid() == 0;
	if (HostResolverRules.Num() > 0)
	{
		Launch.Switches.push_back("--host-resolver-rules=" + ToUtf8(FString::Join(HostResolverRules, TEXT(", "))));
	}
	std::vector<std::string> Hashes;
	for (const FString& File : TrustedCertificates)
	{
		if (!ReadPublicKeyHashes(File, Hashes))
		{
			UE_LOG(LogWebBrowser, Warning, TEXT("No certificate could be read from '%s'; it is not trusted."), *File);
		}
	}
	if (!Hashes.empty())
	{
		std::string List;
		for (const std::string& Hash : Hashes)
		{
			// All files' hashes are joined with commas into one switch.
			List += (List.empty() ? "" : ",") + Hash;
		}
		Launch.Switches.push_back("--ignore-certificate-errors-spki-list=" + List);
	}
	return Launch;
}
