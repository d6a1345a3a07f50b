// The HTTP module: curl's global set-up and the manager with its HTTP thread.
#include "HttpModule.h"

#include "CurlHttp.h"
#include "HttpManager.h"
#include "HttpStandInConfig.h"
#include "Modules/ModuleManager.h"

FHttpModule* FHttpModule::Singleton = nullptr;

// Loading the "HTTP" module runs StartupModule, which sets Singleton; the check fails if loading
// did not set it.
FHttpModule& FHttpModule::Get()
{
	if (!Singleton)
	{
		FModuleManager::LoadModuleChecked<FHttpModule>(TEXT("HTTP"));
	}
	check(Singleton);
	return *Singleton;
}

bool FHttpModule::IsAvailable()
{
	return Singleton != nullptr;
}

void FHttpModule::StartupModule()
{
	// Global curl set-up has to come before the manager builds its multi handle and thread, and
	// ShutdownModule deletes the manager before curl_global_cleanup.
	curl_global_init(CURL_GLOBAL_DEFAULT);
	HttpManager = new FHttpManager();
	Singleton = this;
}

void FHttpModule::ShutdownModule()
{
	delete HttpManager;
	HttpManager = nullptr;
	// Clears the static only when it still points at this instance.
	if (Singleton == this)
	{
		Singleton = nullptr;
	}
	curl_global_cleanup();
}

TSharedRef<IHttpRequest, ESPMode::ThreadSafe> FHttpModule::CreateRequest()
{
	// The request is only created here; the manager sees it once it is started.
	return MakeShared<FCurlHttpRequest, ESPMode::ThreadSafe>();
}

FHttpManager& FHttpModule::GetHttpManager()
{
	check(HttpManager);
	return *HttpManager;
}

float FHttpModule::GetHttpConnectionTimeout() const
{
	// The ini files are read again on every call.
	return FHttpStandInConfig::Read().ConnectionTimeoutSeconds;
}

float FHttpModule::GetHttpTotalTimeout() const
{
	return FHttpStandInConfig::Read().TotalTimeoutSeconds;
}

IMPLEMENT_MODULE(FHttpModule, HTTP);
