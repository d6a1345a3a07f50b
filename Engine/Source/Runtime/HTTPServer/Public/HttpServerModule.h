// FHttpServerModule: the HTTP server's listeners, one per port, each with its router.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Templates/SharedPointer.h"

class IHttpRouter;

class HTTPSERVER_API FHttpServerModule : public IModuleInterface
{
public:
	FHttpServerModule();
	virtual ~FHttpServerModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	static FHttpServerModule& Get();
	static bool IsAvailable();

	// The router of the port's listener, made on first request. Listeners bind only while listeners are started
	// (StartAllListeners): then a new listener binds at once, and with bFailOnBindFailure no router comes back when
	// that fails; before that the router comes back unbound and StartAllListeners binds it.
	TSharedPtr<IHttpRouter> GetHttpRouter(uint32 Port, bool bFailOnBindFailure = false);
	// Starts every listener not yet listening (a bind failure is logged as an Error) and lets new ones bind at once.
	void StartAllListeners();
	// Stops every listener; a request still waiting for its handler gets 503 and its connection closes.
	void StopAllListeners();
	// Whether a connection of any listener is reading a request, waiting for its handler or writing its response.
	bool HasPendingListeners() const;

	// Stand-in: whether any listener listens.
	UE_STANDIN_ONLY bool IsAnyListenerActive() const;
	// Stand-in: the port a listener actually listens on (differs from the asked port under -HttpServerPortMap=);
	// -1 when it does not listen.
	UE_STANDIN_ONLY int32 GetBoundPort(uint32 Port) const;

private:
	struct FImpl;
	FImpl* Impl;
};
