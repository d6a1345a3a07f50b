/*
 * Builds one listener's settings in two layers. First the Default* keys of [HTTPServer.Listeners]
 * in the engine ini are read over the struct's defaults. Then the ListenerOverrides entry for the
 * requested port replaces whichever fields it names. Without a config system the struct defaults
 * come back unchanged.
 */
#include "HttpServerConfig.h"

#include "Logging/LogMacros.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"

DEFINE_LOG_CATEGORY_STATIC(LogHttpServerConfig, Log, All);

FHttpServerListenerConfig FHttpServerConfig::GetListenerConfig(uint32 Port)
{
	const TCHAR* const Section = TEXT("HTTPServer.Listeners");
	FHttpServerListenerConfig Config;
	if (!GConfig)
	{
		return Config;
	}
	GConfig->GetString(Section, TEXT("DefaultBindAddress"), Config.BindAddress, GEngineIni);
	GConfig->GetInt(Section, TEXT("DefaultBufferSize"), Config.BufferSize, GEngineIni);
	GConfig->GetInt(Section, TEXT("DefaultConnectionsBacklogSize"), Config.ConnectionsBacklogSize, GEngineIni);
	GConfig->GetInt(Section, TEXT("DefaultMaxConnectionsAcceptPerFrame"), Config.MaxConnectionsAcceptPerFrame, GEngineIni);
	GConfig->GetBool(Section, TEXT("DefaultReuseAddressAndPort"), Config.bReuseAddressAndPort, GEngineIni);

	TArray<FString> Overrides;
	GConfig->GetArray(Section, TEXT("ListenerOverrides"), Overrides, GEngineIni);
	for (FString Entry : Overrides)
	{
		// Each entry is a copy. Trimming it and dropping the parentheses turns
		// "(Port=30011,BufferSize=4096)" into "Port=30011,BufferSize=4096" for FParse.
		Entry.TrimStartAndEndInline();
		Entry.ReplaceInline(TEXT("("), TEXT(""));
		Entry.ReplaceInline(TEXT(")"), TEXT(""));
		uint32 EntryPort = 0;
		if (!FParse::Value(*Entry, TEXT("Port="), EntryPort))
		{
			UE_LOG(LogHttpServerConfig, Error, TEXT("ListenerOverride: %s does not specify required Port parameter"), *Entry);
			continue;
		}
		if (EntryPort != Port)
		{
			continue;
		}
		// Fields the entry leaves out keep the values read from the Default* keys.
		FParse::Value(*Entry, TEXT("BindAddress="), Config.BindAddress);
		FParse::Value(*Entry, TEXT("BufferSize="), Config.BufferSize);
		FParse::Value(*Entry, TEXT("ConnectionsBacklogSize="), Config.ConnectionsBacklogSize);
		FParse::Value(*Entry, TEXT("MaxConnectionsAcceptPerFrame="), Config.MaxConnectionsAcceptPerFrame);
		FParse::Bool(*Entry, TEXT("ReuseAddressAndPort="), Config.bReuseAddressAndPort);
		// The first matching entry wins, and a later entry for the same port is ignored.
		break;
	}
	return Config;
}
