// Runs the catalog-service stand-in and reads its request log.
#include "Z9CatalogService.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "HAL/FileManager.h"
#include "Misc/Base64.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace
{
	FString FindPython()
	{
		for (const char* Candidate : { "/usr/bin/python3", "/usr/local/bin/python3" })
		{
			if (::access(Candidate, X_OK) == 0)
			{
				return FString(UTF8_TO_TCHAR(Candidate));
			}
		}
		return TEXT("/usr/bin/python3");
	}

	FString ScenarioPath(const FString& WorkDir)
	{
		return WorkDir / TEXT("scenario.json");
	}
}

bool FZ9RecordedRequest::HasHeader(const FString& Name) const
{
	return Headers.ContainsByPredicate([&Name](const TPair<FString, FString>& Header) { return Header.Key.Equals(Name, ESearchCase::IgnoreCase); });
}

FString FZ9RecordedRequest::GetHeader(const FString& Name) const
{
	for (const TPair<FString, FString>& Header : Headers)
	{
		if (Header.Key.Equals(Name, ESearchCase::IgnoreCase))
		{
			return Header.Value;
		}
	}
	return FString();
}

TArray<FString> FZ9RecordedRequest::GetHeaderNames() const
{
	TArray<FString> Names;
	for (const TPair<FString, FString>& Header : Headers)
	{
		Names.Add(Header.Key);
	}
	return Names;
}

FZ9CatalogService::~FZ9CatalogService()
{
	Stop();
}

FString FZ9CatalogService::GetScriptPath()
{
	return FString(UTF8_TO_TCHAR(Z9_SOURCE_DIR)) / TEXT("Tests/Support/Z9CatalogService.py");
}

bool FZ9CatalogService::Start(const FString& ScenarioJson, const TArray<FString>& Hosts, FString* OutError)
{
	Stop();
	WorkDir = FPaths::Combine(FString(UTF8_TO_TCHAR(P_tmpdir)), FString(TEXT("Z9CatalogService-")) + FGuid::NewGuid().ToString(EGuidFormats::Digits));
	IFileManager::Get().MakeDirectory(*WorkDir, true);
	if (!SetScenario(ScenarioJson))
	{
		if (OutError) *OutError = TEXT("cannot write the scenario");
		return false;
	}
	TArray<FString> Arguments = { GetScriptPath(), TEXT("--dir"), WorkDir, TEXT("--scenario"), ScenarioPath(WorkDir) };
	for (const FString& Host : Hosts)
	{
		Arguments.Add(TEXT("--host"));
		Arguments.Add(Host);
	}
	if (!Process.Start(FindPython(), Arguments))
	{
		if (OutError) *OutError = TEXT("cannot start python3");
		return false;
	}
	const FString Marker = TEXT("Z9CatalogService listening on 127.0.0.1:");
	if (!Process.WaitForOutput(Marker, 30.0))
	{
		if (OutError) *OutError = TEXT("the service did not start: ") + Process.GetOutput();
		return false;
	}
	const FString Output = Process.GetOutput();
	const int32 At = Output.Find(Marker);
	Port = FCString::Atoi(*Output.Mid(At + Marker.Len()));
	if (Port <= 0)
	{
		if (OutError) *OutError = TEXT("no port in: ") + Output;
		return false;
	}
	return true;
}

void FZ9CatalogService::Stop()
{
	if (Port > 0 || Process.Signal(0))
	{
		int ExitCode = 0;
		Process.Signal(SIGTERM);
		if (!Process.WaitForExit(10.0, ExitCode))
		{
			Process.Signal(SIGKILL);
			Process.WaitForExit(10.0, ExitCode);
		}
	}
	Port = 0;
	if (!WorkDir.IsEmpty())
	{
		IFileManager::Get().DeleteDirectory(*WorkDir, false, true);
		WorkDir.Empty();
	}
}

bool FZ9CatalogService::SetScenario(const FString& ScenarioJson)
{
	// Written beside and renamed, so that the service never reads half a file.
	const FString Temp = WorkDir / TEXT("scenario.json.new");
	if (!FFileHelper::SaveStringToFile(ScenarioJson, *Temp, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
	{
		return false;
	}
	const bool bMoved = IFileManager::Get().Move(*ScenarioPath(WorkDir), *Temp, true);
	ClearRequests();
	return bMoved;
}

void FZ9CatalogService::ClearRequests()
{
	FFileHelper::SaveStringToFile(FString(), *(WorkDir / TEXT("requests.jsonl")));
}

TArray<FZ9RecordedRequest> FZ9CatalogService::GetRequests() const
{
	TArray<FZ9RecordedRequest> Requests;
	FString Text;
	FFileHelper::LoadFileToString(Text, *(WorkDir / TEXT("requests.jsonl")));
	TArray<FString> Lines;
	Text.ParseIntoArrayLines(Lines, true);
	for (const FString& Line : Lines)
	{
		TSharedPtr<FJsonObject> Object;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Line), Object) || !Object.IsValid())
		{
			continue;
		}
		FZ9RecordedRequest Request;
		Request.Method = Object->GetStringField(TEXT("method"));
		Request.Scheme = Object->GetStringField(TEXT("scheme"));
		Request.Host = Object->GetStringField(TEXT("host"));
		Request.Target = Object->GetStringField(TEXT("target"));
		Request.Path = Object->GetStringField(TEXT("path"));
		Request.Query = Object->GetStringField(TEXT("query"));
		Request.Body = Object->GetStringField(TEXT("body"));
		FBase64::Decode(Object->GetStringField(TEXT("bodyBase64")), Request.BodyBytes);
		for (const TSharedPtr<FJsonValue>& Pair : Object->GetArrayField(TEXT("headers")))
		{
			const TArray<TSharedPtr<FJsonValue>>& Parts = Pair->AsArray();
			Request.Headers.Emplace(Parts[0]->AsString(), Parts[1]->AsString());
		}
		for (const TSharedPtr<FJsonValue>& Pair : Object->GetArrayField(TEXT("cookies")))
		{
			const TArray<TSharedPtr<FJsonValue>>& Parts = Pair->AsArray();
			Request.Cookies.Emplace(Parts[0]->AsString(), Parts[1]->AsString());
		}
		Requests.Add(MoveTemp(Request));
	}
	return Requests;
}

void FZ9CatalogService::ConfigureHttp(bool bTrustService) const
{
	check(GConfig);
	ClearHttpConfig();
	if (bTrustService)
	{
		GConfig->SetString(TEXT("HTTP.Curl"), TEXT("CACertificateFile"), *GetCAFile(), GEngineIni);
	}
	// Any host, any port: nothing a test sends can leave the machine.
	GConfig->SetArray(TEXT("HTTP.Curl"), TEXT("ConnectTo"), { FString::Printf(TEXT("::127.0.0.1:%d"), Port) }, GEngineIni);
}

void FZ9CatalogService::ClearHttpConfig()
{
	if (GConfig)
	{
		GConfig->RemoveKey(TEXT("HTTP.Curl"), TEXT("CACertificateFile"), GEngineIni);
		GConfig->RemoveKey(TEXT("HTTP.Curl"), TEXT("ConnectTo"), GEngineIni);
	}
}
