// FWebBrowserSettings: the stand-in browser's configuration ([WebBrowser] in the engine ini).
#pragma once

#include "CoreMinimal.h"
#include "DevToolsBrowser.h"

/**
 * [WebBrowser]
 * ChromiumPath=/usr/bin/chromium-headless-shell   the browser; when it is missing the module only records
 * +HostResolverRules=MAP catalog.example.com:443 127.0.0.1:8443   host mapping rules (Chromium's --host-resolver-rules)
 * +TrustedCertificates=/path/ca.pem   PEM files; the public key of every certificate in them is trusted
 * bDisableSandbox=False   runs without Chromium's sandbox (always so when the editor runs as root)
 */
struct FWebBrowserSettings
{
	FString ChromiumPath = TEXT("/usr/bin/chromium-headless-shell");
	TArray<FString> HostResolverRules;
	TArray<FString> TrustedCertificates;
	bool bDisableSandbox = false;

	static FWebBrowserSettings Read();
	bool IsBrowserInstalled() const;
	FDevToolsLaunchSettings ToLaunchSettings() const;
};
