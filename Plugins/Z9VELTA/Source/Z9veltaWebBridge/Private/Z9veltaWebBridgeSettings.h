#pragma once

#include "CoreMinimal.h"

/** Fixed addresses of the web-bridge module. */
namespace Z9veltaWebBridgeSettings
{
	/** Scheme and host of the catalog web application, without a trailing slash. */
	inline const TCHAR* const CatalogSiteBaseAddress = TEXT("https://catalog.z9velta.com");
	/** The parent domain that the catalog site and the web service share, with a leading dot. */
	inline const TCHAR* const CookieDomain = TEXT(".z9velta.com");
}
