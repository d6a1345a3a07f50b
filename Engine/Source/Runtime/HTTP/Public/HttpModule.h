// FHttpModule: the HTTP module; creates requests and owns the manager that runs them on the game thread.
#pragma once

#include "CoreMinimal.h"
#include "HttpFwd.h"
#include "Modules/ModuleInterface.h"

class FHttpManager;

/**
 * Requests run on libcurl's multi interface, driven by the core ticker on the game thread, so their
 * delegates arrive there. Configuration, read when a request starts (the Engine ini, then the Editor ini):
 *   [HTTP] HttpConnectionTimeout (seconds, default 60), HttpTimeout (seconds, 0: none, the default)
 *   [HTTP.Curl] CACertificateFile: a PEM file of trusted certificate authorities (default: the system's)
 *   [HTTP.Curl] +ConnectTo=HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT, as curl's --connect-to: the
 *   connection for HOST:PORT goes to the other address while the URL, Host header and TLS checks keep HOST.
 */
class HTTP_API FHttpModule : public IModuleInterface
{
public:
	static FHttpModule& Get();
	UE_STANDIN_ONLY static bool IsAvailable();

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	TSharedRef<IHttpRequest, ESPMode::ThreadSafe> CreateRequest();
	FHttpManager& GetHttpManager();

	float GetHttpConnectionTimeout() const;
	float GetHttpTotalTimeout() const;

private:
	FHttpManager* HttpManager = nullptr;
	static FHttpModule* Singleton;
};
