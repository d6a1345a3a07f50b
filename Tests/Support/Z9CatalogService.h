// Starts the catalog-service stand-in (Z9CatalogService.py: HTTPS on loopback, replies from a JSON scenario)
// as a child process, points the HTTP module at it, and reads back the requests it saw.
#pragma once

#include "CoreMinimal.h"
#include "Z9ChildProcess.h"

/** One request as the service saw it on the wire. */
struct FZ9RecordedRequest
{
	FString Method;
	/** "https", or "http" for a plain connection. */
	FString Scheme;
	/** The Host header's name without the port, in lower case. */
	FString Host;
	/** The request target: path and query. */
	FString Target;
	FString Path;
	FString Query;
	/** Headers in wire order, repeats kept. */
	TArray<TPair<FString, FString>> Headers;
	FString Body;
	TArray<uint8> BodyBytes;
	/** Cookies of the Cookie headers, in order. */
	TArray<TPair<FString, FString>> Cookies;

	bool HasHeader(const FString& Name) const;
	/** The first value of the header (names compare without regard to case), or empty. */
	FString GetHeader(const FString& Name) const;
	/** Header names in wire order. */
	TArray<FString> GetHeaderNames() const;
};

class FZ9CatalogService
{
public:
	FZ9CatalogService() = default;
	~FZ9CatalogService();
	FZ9CatalogService(const FZ9CatalogService&) = delete;
	FZ9CatalogService& operator=(const FZ9CatalogService&) = delete;

	/**
	 * Makes certificates for Hosts (default: "z9velta.com", "*.z9velta.com", "localhost"), starts the service
	 * with the scenario and waits until it listens.
	 */
	bool Start(const FString& ScenarioJson, const TArray<FString>& Hosts = TArray<FString>(), FString* OutError = nullptr);
	void Stop();
	bool IsRunning() const { return Port > 0; }

	/** Replaces the scenario (the service reads it at its next request) and forgets the requests seen. */
	bool SetScenario(const FString& ScenarioJson);
	void ClearRequests();
	TArray<FZ9RecordedRequest> GetRequests() const;

	int32 GetPort() const { return Port; }
	const FString& GetWorkDir() const { return WorkDir; }
	/** The certificate authority that signed the service's certificate. */
	FString GetCAFile() const { return WorkDir / TEXT("ca.pem"); }

	/**
	 * Writes the HTTP module's settings into the Engine configuration (in memory): trust GetCAFile() and send every
	 * connection, whatever host and port the URL names, to this service. With bTrustService false the certificate
	 * authority is left out, so the service's certificate is not trusted.
	 */
	void ConfigureHttp(bool bTrustService = true) const;
	/** Removes those settings. */
	static void ClearHttpConfig();

	/** The path of the service script in the source tree. */
	static FString GetScriptPath();

private:
	FZ9ChildProcess Process;
	FString WorkDir;
	int32 Port = 0;
};
