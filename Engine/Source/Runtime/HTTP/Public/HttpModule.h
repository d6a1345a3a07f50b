// FHttpModule: the HTTP module; creates requests and owns the manager that runs them.
#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpRequest.h"
#include "Modules/ModuleInterface.h"

class FHttpManager;

/**
 * Requests run on libcurl's multi interface on an HTTP thread of its own; their completion, progress and
 * header delegates run on the game thread, and a response body stream is written from the HTTP thread.
 * Redirects are followed; the response records the URL it finally came from. Configuration, read when a
 * request starts (the Engine ini, then the Editor ini):
 *   [HTTP] HttpConnectionTimeout (seconds, default 60), HttpTimeout (seconds, 0: none, the default),
 *   AcceptCompressedContent (default true: every encoding libcurl decodes is offered)
 *   [HTTP.Curl] BufferSize: libcurl's receive buffer in bytes (default 64 KiB)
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
