// FHttpServerModule: the HTTP server's listeners, one per port, each with its router.
#pragma once

#include "CoreMinimal.h"
#include "IHttpRouter.h"
#include "Modules/ModuleInterface.h"
#include "Templates/SharedPointer.h"

class FHttpListener;

class HTTPSERVER_API FHttpServerModule : public IModuleInterface
{
public:
	FHttpServerModule();
	virtual ~FHttpServerModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	static FHttpServerModule& Get();
	static bool IsAvailable();

	// The router of the port's listener, made on first request. With bFailOnBindFailure the port is bound at once
	// and no router comes back when that fails; otherwise binding waits for StartAllListeners.
	TSharedPtr<IHttpRouter> GetHttpRouter(uint32 Port, bool bFailOnBindFailure = false);
	void StartAllListeners();
	// Stops every listener; a request still waiting for its handler gets 503 and its connection closes.
	void StopAllListeners();
	bool HasPendingListeners() const;
	UE_STANDIN_ONLY bool IsAnyListenerActive() const;

	// Stand-in: the port a listener actually listens on (differs from the asked port under -HttpServerPortMap=).
	UE_STANDIN_ONLY int32 GetBoundPort(uint32 Port) const;

private:
	struct FImpl;
	FImpl* Impl;
};
