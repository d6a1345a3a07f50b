// FHttpServerModule: listeners over non-blocking sockets, bound where [HTTPServer.Listeners] says, served by a few
// socket loops so that no slow client holds up another; a route handler may answer later from any thread.
#include "HttpServerModule.h"

#include "HttpListener.h"
#include "HttpServerLoop.h"
#include "Logging/LogMacros.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"
#include "Modules/ModuleManager.h"

#include <map>
#include <memory>
#include <mutex>

DEFINE_LOG_CATEGORY_STATIC(LogHttpServerModule, Log, All);

namespace
{
	// -HttpServerPortMap=30011:0,8080:18080 listens on the second port when the first is asked for (0: any free
	// port); without the option, PortMap= of [HTTPServer.Listeners] in the engine ini gives the same list.
	TMap<uint32, uint32> ReadPortMap()
	{
		TMap<uint32, uint32> Map;
		FString Spec;
		if (!FParse::Value(FCommandLine::Get(), TEXT("HttpServerPortMap="), Spec, /*bShouldStopOnSeparator*/ false)
			&& !(GConfig && GConfig->GetString(TEXT("HTTPServer.Listeners"), TEXT("PortMap"), Spec, GEngineIni)))
		{
			return Map;
		}
		TArray<FString> Pairs;
		// Empty pieces are culled. Each pair splits at its first ":" and is kept only when both
		// sides are numeric, so "30011:0,bad,8080:18080" yields 30011→0 and 8080→18080. A repeated
		// source port takes the later target, since TMap::Add replaces.
		Spec.ParseIntoArray(Pairs, TEXT(","), true);
		for (const FString& Pair : Pairs)
		{
			FString From, To;
			if (Pair.Split(TEXT(":"), &From, &To) && From.IsNumeric() && To.IsNumeric())
			{
				Map.Add(static_cast<uint32>(FCString::Atoi(*From)), static_cast<uint32>(FCString::Atoi(*To)));
			}
		}
		return Map;
	}
}

// Mutex guards Listeners and bListenersEnabled for every public call. Loops is created on first
// need, and each listener is handed a reference to it, so listeners are always destroyed before
// it.
struct FHttpServerModule::FImpl
{
	mutable std::mutex Mutex;
	std::unique_ptr<FHttpServerLoops> Loops;
	std::map<uint32, std::unique_ptr<FHttpListener>> Listeners;
	bool bListenersEnabled = false;

	FHttpServerLoops& GetLoops()
	{
		if (!Loops)
		{
			Loops = std::make_unique<FHttpServerLoops>();
		}
		return *Loops;
	}

	std::unique_ptr<FHttpListener> MakeListener(uint32 Port)
	{
		// The port map is read anew for each listener, and a port missing from the map listens on
		// the asked port itself.
		const TMap<uint32, uint32> PortMap = ReadPortMap();
		const uint32* Mapped = PortMap.Find(Port);
		return std::make_unique<FHttpListener>(Port, Mapped ? *Mapped : Port, GetLoops());
	}

	void StopAll()
	{
		// Cleared before stopping, so a later GetHttpRouter makes unbound listeners until
		// StartAllListeners runs again.
		bListenersEnabled = false;
		for (auto& Entry : Listeners)
		{
			Entry.second->StopListening();
		}
	}
};

FHttpServerModule::FHttpServerModule() : Impl(new FImpl())
{
}

FHttpServerModule::~FHttpServerModule()
{
	{
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		// Listeners are stopped and destroyed here while the loops still exist, because delete
		// Impl then destroys the loops.
		Impl->StopAll();
		Impl->Listeners.clear();
	}
	delete Impl;
}

void FHttpServerModule::StartupModule()
{
}

void FHttpServerModule::ShutdownModule()
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	Impl->StopAll();
	Impl->Listeners.clear();
	// Loops go last, after every listener that used them; a later GetHttpRouter creates a fresh
	// set through GetLoops.
	Impl->Loops.reset();
}

FHttpServerModule& FHttpServerModule::Get()
{
	return FModuleManager::LoadModuleChecked<FHttpServerModule>(TEXT("HTTPServer"));
}

bool FHttpServerModule::IsAvailable()
{
	return FModuleManager::Get().IsModuleLoaded(TEXT("HTTPServer"));
}

TSharedPtr<IHttpRouter> FHttpServerModule::GetHttpRouter(uint32 Port, bool bFailOnBindFailure)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	auto Existing = Impl->Listeners.find(Port);
	if (Existing != Impl->Listeners.end())
	{
		// While listeners are disabled an unbound listener is expected, so it is returned as it
		// is.
		if (!Impl->bListenersEnabled || Existing->second->IsListening())
		{
			return Existing->second->GetRouter();
		}
		// Listeners run, yet this one is not bound: it is replaced by a new one that tries again.
		UE_LOG(LogHttpServerModule, Error, TEXT("The existing listener for port %u is not listening/bound and listeners are still enabled"), Port);
		Impl->Listeners.erase(Existing);
	}
	std::unique_ptr<FHttpListener> Listener = Impl->MakeListener(Port);
	// Example: before StartAllListeners this check is skipped and an unbound router comes back.
	// After it, a failed bind with bFailOnBindFailure false still stores the listener and returns
	// its router. The next call for that port finds it unbound and replaces it.
	if (Impl->bListenersEnabled && !Listener->StartListening())
	{
		UE_LOG(LogHttpServerModule, Warning, TEXT("Failed to start listening on port %u (bFailOnBindFailure %s)"), Port, bFailOnBindFailure ? TEXT("true") : TEXT("false"));
		if (bFailOnBindFailure)
		{
			return nullptr;
		}
	}
	TSharedPtr<IHttpRouter> Router = Listener->GetRouter();
	Impl->Listeners.emplace(Port, MoveTemp(Listener));
	return Router;
}

void FHttpServerModule::StartAllListeners()
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	Impl->bListenersEnabled = true;
	UE_LOG(LogHttpServerModule, Log, TEXT("Starting all listeners..."));
	for (auto& Entry : Impl->Listeners)
	{
		// Listeners already bound are left alone. A failed start here leaves the listener unbound,
		// and GetHttpRouter replaces it on its next call for that port.
		if (!Entry.second->IsListening())
		{
			Entry.second->StartListening();
		}
	}
	UE_LOG(LogHttpServerModule, Log, TEXT("All listeners started"));
}

void FHttpServerModule::StopAllListeners()
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	UE_LOG(LogHttpServerModule, Log, TEXT("Stopping all listeners..."));
	Impl->StopAll();
	UE_LOG(LogHttpServerModule, Log, TEXT("All listeners stopped"));
}

bool FHttpServerModule::HasPendingListeners() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	for (const auto& Entry : Impl->Listeners)
	{
		if (Entry.second->HasPendingConnections())
		{
			return true;
		}
	}
	return false;
}

bool FHttpServerModule::IsAnyListenerActive() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	for (const auto& Entry : Impl->Listeners)
	{
		if (Entry.second->IsListening())
		{
			return true;
		}
	}
	return false;
}

int32 FHttpServerModule::GetBoundPort(uint32 Port) const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	auto Existing = Impl->Listeners.find(Port);
	// Also -1 when no listener was ever made for the port.
	return Existing != Impl->Listeners.end() ? Existing->second->GetBoundPort() : -1;
}

IMPLEMENT_MODULE(FHttpServerModule, HTTPServer)
