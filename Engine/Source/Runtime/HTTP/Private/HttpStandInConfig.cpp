// Reads the HTTP settings of the Engine and Editor configuration files.
#include "HttpStandInConfig.h"

#include "Misc/ConfigCacheIni.h"

// Starts from the struct's defaults and returns them unchanged when GConfig is not set up yet.
FHttpStandInConfig FHttpStandInConfig::Read()
{
	FHttpStandInConfig Config;
	if (!GConfig)
	{
		return Config;
	}
	// The Engine ini is read first, so any key the Editor ini also has overwrites it; ConnectTo
	// entries from both are appended, and an empty ini name is skipped.
	for (const FString* Ini : { &GEngineIni, &GEditorIni })
	{
		if (Ini->IsEmpty())
		{
			continue;
		}
		GConfig->GetFloat(TEXT("HTTP"), TEXT("HttpConnectionTimeout"), Config.ConnectionTimeoutSeconds, *Ini);
		GConfig->GetFloat(TEXT("HTTP"), TEXT("HttpTimeout"), Config.TotalTimeoutSeconds, *Ini);
		GConfig->GetBool(TEXT("HTTP"), TEXT("AcceptCompressedContent"), Config.bAcceptCompressedContent, *Ini);
		GConfig->GetInt(TEXT("HTTP.Curl"), TEXT("BufferSize"), Config.BufferSize, *Ini);
		GConfig->GetString(TEXT("HTTP.Curl"), TEXT("CACertificateFile"), Config.CACertificateFile, *Ini);
		TArray<FString> Entries;
		GConfig->GetArray(TEXT("HTTP.Curl"), TEXT("ConnectTo"), Entries, *Ini);
		Config.ConnectTo.Append(Entries);
	}
	// Non-positive values fall back to the defaults (a BufferSize of 0 becomes 65536, a connection
	// timeout of -5 becomes 60); TotalTimeoutSeconds is left as read, so 0 stays.
	if (Config.BufferSize <= 0)
	{
		Config.BufferSize = 64 * 1024;
	}
	if (Config.ConnectionTimeoutSeconds <= 0.0f)
	{
		Config.ConnectionTimeoutSeconds = 60.0f;
	}
	return Config;
}
