#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "HttpFwd.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "ApiWrapper.generated.h"

DECLARE_DYNAMIC_DELEGATE_OneParam(FOnFileDownloadProgress, float, Progress);
DECLARE_DYNAMIC_DELEGATE_TwoParams(FOnFileDownloadResult, bool, bSuccess, const FString&, FilePath);

/** Reply of a web-service request: the success flag and the reply's JSON object (null when no usable reply came). */
using FApiResponseCallback = TDelegate<void(bool, TSharedPtr<FJsonObject>)>;
/**
 * Reply of a request about the session: as FApiResponseCallback, then whether the session the request was sent with
 * is still the client's (false when the cookie jar changed while the request ran).
 */
using FApiSessionResponseCallback = TDelegate<void(bool, TSharedPtr<FJsonObject>, bool)>;

/**
 * Singleton-like object responsible for connecting with the Z9VELTA API
 */
UCLASS(config=Editor)
class Z9CORE_API UApiWrapper : public UObject
{
	GENERATED_BODY()

public:
	UApiWrapper(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	virtual ~UApiWrapper() override;
	/** Loads the configuration and opens the protected cookie jar. */
	virtual void PostInitProperties() override;

	/** The one client, created on first use and kept in the root set. */
	static UApiWrapper* GetInstance();

	void Get(FString Path, FApiResponseCallback Callback);
	/** As Get; the reply also says whether it is about the session the client holds now. */
	void GetForSession(FString Path, FApiSessionResponseCallback Callback);
	void Post(FString Path, TSharedPtr<FJsonObject> Body, FApiResponseCallback Callback);
	void Delete(FString Path, TSharedPtr<FJsonObject> Body, FApiResponseCallback Callback);
	/** Looks one asset up by name: "/asset/list?q=asset_name:<name>&limit=1"; the callback gets the first result. */
	void GetProductByAssetName(FString AssetName, FApiResponseCallback Callback);
	/** Fetches FileURL (a full URL) and writes the body to SavePath when the reply's status is 200. */
	void DownloadFile(FString FileURL, FString SavePath, FOnFileDownloadProgress OnProgress, FOnFileDownloadResult OnResult);

	/** Pretty-printed JSON text; OutString is set only on success. */
	bool SerializeJSON(TSharedPtr<FJsonObject> JsonObject, FString& OutString);
	/** True, with OutObject set, only when the text is a JSON document whose top value is an object. */
	bool DeserializeJSON(FString JsonString, TSharedPtr<FJsonObject>& OutObject);

	TMap<FString, FString> GetCookies() const;
	void SetCookie(const FString& Name, const FString& Value);
	void ClearCookies();

	/** The web service's base address (HTTPS, path "/api", no trailing slash); request paths are appended to it. */
	static const FString& GetServiceBaseURL();

	/** Whether the text can be a cookie's name: an HTTP token (visible ASCII characters other than separators). */
	static bool IsValidCookieName(const FString& Name);
	/** Whether the text can be a cookie's value: cookie-octets of RFC 6265, optionally within a pair of double quotes. */
	static bool IsValidCookieValue(const FString& Value);

private:
	void MakeRequest(FString Method, FString URL, FString Body, FApiResponseCallback Callback);
	void MakeRequestFileUpload(FString Method, FString URL, FString FilePath, FApiResponseCallback Callback);
	void HandleRequestResponse(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully, FApiResponseCallback Callback);
	void SaveCookieJar();

	/** Sets the client's headers; "Cookie" only when the URL is on the web service's scheme and host. */
	void SetRequestHeaders(const FHttpRequestRef& Request, const FString& URL, const TCHAR* ContentType) const;
	/** The "Cookie" header's value from the jar; entries whose name or value is not valid are left out (and counted). */
	FString BuildCookieHeader(int32* OutLeftOut = nullptr) const;
	void SubscribeToPreExit();
	/** Saves the configuration with the jar protected for the current user. */
	void SaveConfigWithProtectedJar();
	/** Turns a protected jar read from the configuration into the clear jar; a jar stored in clear stays as read. */
	void UnprotectLoadedJar();

	static TWeakObjectPtr<UApiWrapper> Singleton;

	/** A list of cookies to remember to store authentication */
	UPROPERTY(Config)
	TMap<FString, FString> CookieJar;

	/** While a reply's callback runs: whether the jar still held the session the request was sent with. */
	bool bReplyForCurrentSession = true;
};
