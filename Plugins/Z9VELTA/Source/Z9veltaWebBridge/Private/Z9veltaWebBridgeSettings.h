#pragma once

#include "CoreMinimal.h"

/** Fixed addresses of the web-bridge module. */
namespace Z9veltaWebBridgeSettings
{
	/** Scheme and host of the catalog web application, without a trailing slash. */
	inline const TCHAR* const CatalogSiteBaseAddress = TEXT("https://catalog.z9velta.com");
}
