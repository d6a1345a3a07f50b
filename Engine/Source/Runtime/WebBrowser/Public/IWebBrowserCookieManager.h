// IWebBrowserCookieManager and FWebBrowserCookie: setting and deleting cookies of the embedded browser's store.
#pragma once

#include "CoreMinimal.h"
#include "Misc/DateTime.h"
#include "Templates/Function.h"

struct FWebBrowserCookie
{
	FString Name;
	FString Value;
	/** Empty: a host cookie of the URL's host; otherwise a domain cookie (the URL's host must lie in it). */
	FString Domain;
	/** Empty: the URL's own path decides. */
	FString Path;
	/** Sent over HTTPS only; may be set only for an https URL. */
	bool bSecure = false;
	/** Not visible to the page's scripts. */
	bool bHttpOnly = false;
	/** Expires at Expires; otherwise a session cookie. */
	bool bHasExpires = false;
	FDateTime Expires;
};

class IWebBrowserCookieManager
{
public:
	typedef FWebBrowserCookie FCookie;

	virtual ~IWebBrowserCookieManager() = default;

	/**
	 * Sets a cookie for a valid URL. Completed runs later on the game thread with whether the browser stored it:
	 * false for an invalid URL, a domain the URL's host does not belong to, or a secure cookie for a URL that is not https.
	 */
	virtual void SetCookie(const FString& URL, const FCookie& Cookie, TFunction<void(bool)> Completed = nullptr) = 0;

	/**
	 * Deletes matching cookies. Both URL and CookieName empty: every cookie. A URL alone: the host cookies of its host.
	 * A URL and a name: the host and domain cookies of that name that the URL would be sent. An empty URL with a name
	 * deletes every cookie, as the engine's browser does. Completed runs later on the game thread with the number deleted.
	 */
	virtual void DeleteCookies(const FString& URL = TEXT(""), const FString& CookieName = TEXT(""), TFunction<void(int)> Completed = nullptr) = 0;
};
