/*
 * Sends requests to one fixed web-service address and keeps a cookie jar for that service. Every
 * request goes through SetRequestHeaders, which attaches the jar only when the URL shares the
 * service's origin. JSON requests are bound to HandleRequestResponse, which refuses replies that
 * ended at another origin after redirects. It takes Set-Cookie values only when the request's
 * Cookie header still matches the jar, then hands the decoded JSON object to the caller's
 * callback. The jar stays in clear in memory but is written to config in a protected one-entry
 * form: SaveConfigWithProtectedJar swaps it in only around SaveConfig, and PostInitProperties
 * undoes it after LoadConfig.
 */
#include "ApiWrapper.h"

#include "Dom/JsonValue.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "HttpModule.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Misc/CoreDelegates.h"
#include "Misc/Paths.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "Templates/UniquePtr.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"
#include "Z9Core.h"
#include "Z9CookieJar.h"
#include "Z9OutsideText.h"
#include "Z9QueryEncoding.h"

// Weak, so an instance that has been collected makes GetInstance create a new one; the instance it
// creates is rooted, so that instance is not collected while the process runs.
TWeakObjectPtr<UApiWrapper> UApiWrapper::Singleton;

namespace
{
	/** The web service's base address: a fixed value, not a setting. */
	const TCHAR* const ServiceBaseAddress = TEXT("https://api.z9velta.com/api");
	const TCHAR* const JsonContentType = TEXT("application/json; charset=utf-8");
	// Sent as Content-Type by MakeRequestFileUpload in place of the JSON type; nothing else about
	// the upload depends on it.
	const TCHAR* const UploadContentType = TEXT("application/x-file-upload; charset=utf-8");

	/** Scheme and authority (host, and port when not the scheme's default) in lower case; empty when the URL has none. */
	FString GetOrigin(const FString& URL)
	{
		const int32 SchemeEnd = URL.Find(TEXT("://"), ESearchCase::CaseSensitive);
		// A missing "://" (INDEX_NONE) or an empty scheme such as "://x" (0) both mean no origin.
		if (SchemeEnd <= 0)
		{
			return FString();
		}
		const FString Scheme = URL.Left(SchemeEnd).ToLower();
		const FString Rest = URL.Mid(SchemeEnd + 3);
		int32 AuthorityEnd = Rest.Len();
		for (const TCHAR Stop : { TCHAR('/'), TCHAR('?'), TCHAR('#'), TCHAR('\\') })
		{
			int32 At = INDEX_NONE;
			if (Rest.FindChar(Stop, At) && At < AuthorityEnd)
			{
				AuthorityEnd = At;
			}
		}
		FString Authority = Rest.Left(AuthorityEnd).ToLower();
		int32 At = INDEX_NONE;
		if (Authority.IsEmpty() || Authority.FindChar(TCHAR('@'), At))
		{
			// No host, or a user part: never the service.
			return FString();
		}
		if ((Scheme == TEXT("https") && Authority.EndsWith(TEXT(":443"))) || (Scheme == TEXT("http") && Authority.EndsWith(TEXT(":80"))))
		{
			Authority.LeftChopInline(Scheme == TEXT("https") ? 4 : 3);
		}
		return Scheme + TEXT("://") + Authority;
	}

	/** Whether a reply's body decodes as it was sent; the engine's conversion turns invalid UTF-8 into other text. */
	bool IsValidUtf8Body(const IHttpResponse& Response)
	{
		const TArray<uint8>& Content = Response.GetContent();
		// Checked on the raw bytes, before GetContentAsString converts them and the difference can
		// no longer be seen.
		if (FZ9OutsideText::IsValidUtf8(Content.GetData(), Content.Num()))
		{
			return true;
		}
		UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: A web-service reply that is not valid UTF-8 is refused"));
		return false;
	}

	/** RFC 6265 cookie-octet: visible ASCII except double quote, comma, semicolon and backslash. */
	bool IsCookieOctet(const TCHAR Char)
	{
		// The gaps in these ranges are exactly 0x22, 0x2C, 0x3B and 0x5C; space, controls and
		// anything above 0x7E also fall outside.
		return Char == 0x21 || (Char >= 0x23 && Char <= 0x2B) || (Char >= 0x2D && Char <= 0x3A) || (Char >= 0x3C && Char <= 0x5B)
			|| (Char >= 0x5D && Char <= 0x7E);
	}

	/** An HTTP token character: visible ASCII except the separators. */
	bool IsCookieNameChar(const TCHAR Char)
	{
		if (Char <= 0x20 || Char >= 0x7F)
		{
			return false;
		}
		// Any character in this list, or a space, control or non-ASCII character, makes the name
		// invalid.
		for (const TCHAR* Separator = TEXT("()<>@,;:\\\"/[]?={}"); *Separator; ++Separator)
		{
			if (Char == *Separator)
			{
				return false;
			}
		}
		return true;
	}
}

UApiWrapper::UApiWrapper(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void UApiWrapper::PostInitProperties()
{
	Super::PostInitProperties();
	// Config values are copied from the class default object after the constructor; the jar is read here, afresh.
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		// Emptied first so the jar holds only what LoadConfig reads, not the values copied in
		// earlier.
		CookieJar.Empty();
		LoadConfig();
		// Must follow LoadConfig: it turns the stored protected entry back into clear name/value
		// pairs.
		UnprotectLoadedJar();
	}
}

UApiWrapper::~UApiWrapper() = default;

// Returns the live instance or creates one in the transient package, records it weakly and roots
// it.
UApiWrapper* UApiWrapper::GetInstance()
{
	if (UApiWrapper* Existing = Singleton.Get())
	{
		return Existing;
	}
	UApiWrapper* Created = NewObject<UApiWrapper>(GetTransientPackage());
	Singleton = Created;
	Created->AddToRoot();
	return Created;
}

const FString& UApiWrapper::GetServiceBaseURL()
{
	// Built once, on the first call, and shared by every later caller.
	static const FString BaseURL(ServiceBaseAddress);
	return BaseURL;
}

// True only for a non-empty name whose every character is a token character; "sid" passes, "s id"
// and "" fail.
bool UApiWrapper::IsValidCookieName(const FString& Name)
{
	if (Name.IsEmpty())
	{
		return false;
	}
	for (const TCHAR Char : Name)
	{
		if (!IsCookieNameChar(Char))
		{
			return false;
		}
	}
	return true;
}

bool UApiWrapper::IsValidCookieValue(const FString& Value)
{
	int32 Start = 0;
	int32 End = Value.Len();
	// One pair of enclosing double quotes is allowed and skipped: "\"abc\"" checks only abc. A
	// lone "\"" has length 1, is checked as an octet and fails. An empty value is valid.
	if (End >= 2 && Value[0] == TCHAR('"') && Value[End - 1] == TCHAR('"'))
	{
		++Start;
		--End;
	}
	for (int32 Index = Start; Index < End; ++Index)
	{
		if (!IsCookieOctet(Value[Index]))
		{
			return false;
		}
	}
	return true;
}

void UApiWrapper::Get(FString Path, FApiResponseCallback Callback)
{
	MakeRequest(TEXT("GET"), GetServiceBaseURL() + Path, FString(), MoveTemp(Callback));
}

void UApiWrapper::GetForSession(FString Path, FApiSessionResponseCallback Callback)
{
	// Weak on this, so the callback is dropped if the wrapper is gone. It reads
	// bReplyForCurrentSession, which HandleRequestResponse sets only while the callback runs.
	Get(MoveTemp(Path), FApiResponseCallback::CreateWeakLambda(this, [this, Callback](bool bSuccess, TSharedPtr<FJsonObject> Reply)
	{
		Callback.ExecuteIfBound(bSuccess, Reply, bReplyForCurrentSession);
	}));
}

void UApiWrapper::Post(FString Path, TSharedPtr<FJsonObject> Body, FApiResponseCallback Callback)
{
	const FString URL = GetServiceBaseURL() + Path;
	FString Text;
	// A null body, or one that fails to serialize, reports failure at once, before any request is
	// made.
	if (!SerializeJSON(Body, Text))
	{
		Callback.ExecuteIfBound(false, nullptr);
		return;
	}
	MakeRequest(TEXT("POST"), URL, Text, MoveTemp(Callback));
}

void UApiWrapper::Delete(FString Path, TSharedPtr<FJsonObject> Body, FApiResponseCallback Callback)
{
	const FString URL = GetServiceBaseURL() + Path;
	FString Text;
	if (!SerializeJSON(Body, Text))
	{
		Callback.ExecuteIfBound(false, nullptr);
		return;
	}
	MakeRequest(TEXT("DELETE"), URL, Text, MoveTemp(Callback));
}

void UApiWrapper::GetProductByAssetName(FString AssetName, FApiResponseCallback Callback)
{
	// The asset name is encoded so its characters cannot alter the query; limit=1 asks for a
	// single match.
	const FString Query = FString::Printf(TEXT("?q=asset_name:%s&limit=1"), *Z9QueryEncoding::Encode(AssetName));
	const FString Path = FString::Printf(TEXT("/asset/list%s"), *Query);
	Get(Path, FApiResponseCallback::CreateLambda([Callback](bool bSuccess, TSharedPtr<FJsonObject> Reply)
	{
		if (!bSuccess || !Reply.IsValid())
		{
			UE_LOG(LogZ9VELTA, Warning, TEXT("GetProductByAssetName: API request failed"));
			Callback.ExecuteIfBound(false, nullptr);
			return;
		}
		const TArray<TSharedPtr<FJsonValue>>* Results = nullptr;
		if (!Reply->TryGetArrayField(TEXT("results"), Results) || Results->Num() == 0)
		{
			UE_LOG(LogZ9VELTA, Warning, TEXT("GetProductByAssetName: No products found in response"));
			Callback.ExecuteIfBound(false, nullptr);
			return;
		}
		// Only the first entry of "results" is used; a null or non-object entry is a failure.
		const TSharedPtr<FJsonValue>& First = (*Results)[0];
		const TSharedPtr<FJsonObject>* Product = nullptr;
		if (!First.IsValid() || !First->TryGetObject(Product) || !Product->IsValid())
		{
			UE_LOG(LogZ9VELTA, Warning, TEXT("GetProductByAssetName: Invalid product object"));
			Callback.ExecuteIfBound(false, nullptr);
			return;
		}
		Callback.ExecuteIfBound(true, *Product);
	}));
}

void UApiWrapper::DownloadFile(FString FileURL, FString SavePath, FOnFileDownloadProgress OnProgress, FOnFileDownloadResult OnResult)
{
	const FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetVerb(TEXT("GET"));
	Request->SetURL(FileURL);
	// Cookies go with the download only when FileURL lies at the service's origin.
	SetRequestHeaders(Request, FileURL, JsonContentType);

	Request->OnRequestProgress64().BindLambda([OnProgress](FHttpRequestPtr InRequest, uint64 BytesSent, uint64 BytesReceived)
	{
		if (!OnProgress.IsBound() || !InRequest.IsValid())
		{
			return;
		}
		const FHttpResponsePtr Response = InRequest->GetResponse();
		// A zero or unknown content length reports no progress. Example: 512 of 2048 bytes
		// received gives 0.25.
		if (Response.IsValid() && Response->GetContentLength() > 0)
		{
			OnProgress.Execute(static_cast<float>(static_cast<double>(BytesReceived) / static_cast<double>(Response->GetContentLength())));
		}
	});

	Request->OnProcessRequestComplete().BindLambda([SavePath, OnResult](FHttpRequestPtr InRequest, FHttpResponsePtr Response, bool bConnectedSuccessfully)
	{
		// Only status 200 counts as a download; any other code or a missing response reports
		// failure with an empty path.
		if (!Response.IsValid() || Response->GetResponseCode() != 200)
		{
			UE_LOG(LogZ9VELTA, Error, TEXT("HTTP Download failed!"));
			OnResult.ExecuteIfBound(false, FString());
			return;
		}
		IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
		FString Folder;
		FString FileName;
		FString Extension;
		// Only Folder is used. The folder is created when absent, and failure to create it ends
		// the download.
		FPaths::Split(SavePath, Folder, FileName, Extension);
		if (!PlatformFile.DirectoryExists(*Folder) && !PlatformFile.CreateDirectoryTree(*Folder))
		{
			UE_LOG(LogZ9VELTA, Error, TEXT("Error creating directory for downloaded file!"));
			OnResult.ExecuteIfBound(false, FString());
			return;
		}
		// Opened for writing without append, so an existing file at SavePath is replaced.
		TUniquePtr<IFileHandle> File(PlatformFile.OpenWrite(*SavePath, false, false));
		if (!File)
		{
			UE_LOG(LogZ9VELTA, Error, TEXT("Error saving file!"));
			OnResult.ExecuteIfBound(false, FString());
			return;
		}
		const TArray<uint8>& Content = Response->GetContent();
		const bool bWritten = File->Write(Content.GetData(), Content.Num()) && File->Flush();
		// The handle is closed before DeleteFile so the partial file can be removed.
		File.Reset();
		if (!bWritten)
		{
			// A short write (a full disk) is a failed download, not a saved file.
			PlatformFile.DeleteFile(*SavePath);
			UE_LOG(LogZ9VELTA, Error, TEXT("Error saving file!"));
			OnResult.ExecuteIfBound(false, FString());
			return;
		}
		UE_LOG(LogZ9VELTA, Log, TEXT("Successfully downloaded file!"));
		OnResult.ExecuteIfBound(true, SavePath);
	});

	Request->ProcessRequest();
	UE_LOG(LogZ9VELTA, Log, TEXT("Downloading file %s"), *FileURL);
}

// Writes pretty-printed text; OutString is left as it was whenever false is returned.
bool UApiWrapper::SerializeJSON(TSharedPtr<FJsonObject> JsonObject, FString& OutString)
{
	if (!JsonObject.IsValid())
	{
		return false;
	}
	FString Text;
	const TSharedRef<TJsonWriter<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>::Create(&Text);
	if (!FJsonSerializer::Serialize(JsonObject.ToSharedRef(), Writer))
	{
		return false;
	}
	OutString = MoveTemp(Text);
	return true;
}

// Fails for text whose top level is not a JSON object; OutObject is changed only on success.
bool UApiWrapper::DeserializeJSON(FString JsonString, TSharedPtr<FJsonObject>& OutObject)
{
	// Text nested too deep never reaches the engine's reader, whose values would free it recursively.
	if (!FZ9OutsideText::IsJsonDepthWithin(JsonString))
	{
		UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: JSON nested deeper than %d levels is refused"), FZ9OutsideText::MaxJsonDepth);
		return false;
	}
	TSharedPtr<FJsonObject> Parsed;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(JsonString), Parsed) || !Parsed.IsValid())
	{
		return false;
	}
	OutObject = Parsed;
	return true;
}

TMap<FString, FString> UApiWrapper::GetCookies() const
{
	// Returns a copy of the clear jar; changing it does not change the stored cookies.
	return CookieJar;
}

void UApiWrapper::SetCookie(const FString& Name, const FString& Value)
{
	// Add replaces a value stored under the same name, and each call writes the config at once.
	CookieJar.Add(Name, Value);
	SaveConfigWithProtectedJar();
}

void UApiWrapper::ClearCookies()
{
	CookieJar.Empty();
	SaveConfigWithProtectedJar();
}

void UApiWrapper::MakeRequest(FString Method, FString URL, FString Body, FApiResponseCallback Callback)
{
	const FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetVerb(Method);
	Request->SetURL(URL);
	// The JSON content type is set even for GET requests that carry no body.
	SetRequestHeaders(Request, URL, JsonContentType);
	if (!Body.IsEmpty())
	{
		Request->SetContentAsString(Body);
	}
	// The callback rides along as a payload, so each request carries its own and it is released
	// when the delegate is unbound.
	Request->OnProcessRequestComplete().BindUObject(this, &UApiWrapper::HandleRequestResponse, MoveTemp(Callback));
	// Done before sending, so the jar is saved at engine exit even while replies are still
	// outstanding.
	SubscribeToPreExit();
	Request->ProcessRequest();
}

void UApiWrapper::MakeRequestFileUpload(FString Method, FString URL, FString FilePath, FApiResponseCallback Callback)
{
	const FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetVerb(Method);
	Request->SetURL(URL);
	SetRequestHeaders(Request, URL, UploadContentType);
	// A file that cannot be attached is reported synchronously through the callback, before any
	// request exists.
	if (!Request->SetContentAsStreamedFile(FilePath))
	{
		// Nothing is sent; the caller hears of it through its callback.
		UE_LOG(LogZ9VELTA, Error, TEXT("Z9VELTA: Could not attach %s to the upload"), *FilePath);
		Callback.ExecuteIfBound(false, nullptr);
		return;
	}
	Request->OnProcessRequestComplete().BindUObject(this, &UApiWrapper::HandleRequestResponse, MoveTemp(Callback));
	SubscribeToPreExit();
	Request->ProcessRequest();
}

void UApiWrapper::HandleRequestResponse(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully, FApiResponseCallback Callback)
{
	// A reply that ended elsewhere after redirects is not the web service's: its cookies are not taken and the
	// request has failed.
	if (Response.IsValid() && GetOrigin(Response->GetEffectiveURL()) != GetOrigin(GetServiceBaseURL()))
	{
		UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: A web-service reply came from %s after redirects and is refused"), *GetOrigin(Response->GetEffectiveURL()));
		Callback.ExecuteIfBound(false, nullptr);
		if (Request.IsValid())
		{
			Request->OnProcessRequestComplete().Unbind();
		}
		return;
	}

	// The session the request was sent with, against the one the jar holds before this reply changes it.
	const bool bSessionUnchanged = Request.IsValid() && Request->GetHeader(TEXT("Cookie")) == BuildCookieHeader();

	if (bConnectedSuccessfully && Response.IsValid())
	{
		// A reply to a request of an earlier session speaks for that session: its cookies would overwrite the new one.
		const TArray<FString> Headers = bSessionUnchanged ? Response->GetAllHeaders() : TArray<FString>();
		for (const FString& Header : Headers)
		{
			FString Name;
			FString Value;
			if (!Header.Split(TEXT(":"), &Name, &Value))
			{
				continue;
			}
			Name.TrimStartAndEndInline();
			Value.TrimStartAndEndInline();
			if (Name.IsEmpty() || !Name.Equals(TEXT("Set-Cookie"), ESearchCase::IgnoreCase))
			{
				continue;
			}
			// Repeated Set-Cookie headers arrive joined by ", ": every cookie of the header counts.
			for (const FString& SetCookie : FZ9CookieJar::SplitSetCookieValue(Value))
			{
				// Example: "sid=abc; Path=/; HttpOnly" becomes "sid=abc", giving name "sid" and
				// value "abc". The split is at the first '=', so "a=b=c" gives value "b=c".
				FString CookieText = SetCookie;
				int32 Semicolon = INDEX_NONE;
				if (CookieText.FindChar(TCHAR(';'), Semicolon))
				{
					CookieText.LeftInline(Semicolon);
				}
				CookieText.TrimStartAndEndInline();
				FString CookieName;
				FString CookieValue;
				if (!CookieText.Split(TEXT("="), &CookieName, &CookieValue))
				{
					UE_LOG(LogZ9VELTA, Warning, TEXT("[Cookie Debug] Malformed Set-Cookie header (no '=' found)"));
					continue;
				}
				CookieName.TrimStartAndEndInline();
				CookieValue.TrimStartAndEndInline();
				// A name differing only in case replaces the stored entry, name included.
				CookieJar.Add(CookieName, CookieValue);
			}
		}
		// Written whenever the request connected and a response exists, even when no Set-Cookie
		// header was taken.
		SaveConfigWithProtectedJar();
	}

	TSharedPtr<FJsonObject> Reply;
	// Set only for the duration of the callback, then restored to true so later readers see the
	// default.
	bReplyForCurrentSession = bSessionUnchanged;
	// The callback's flag is the connection result, whatever the status code. A body that is not
	// valid UTF-8 or not a JSON object gives false with no reply.
	if (Response.IsValid() && IsValidUtf8Body(*Response) && DeserializeJSON(Response->GetContentAsString(), Reply))
	{
		Callback.ExecuteIfBound(bConnectedSuccessfully, Reply);
	}
	else
	{
		Callback.ExecuteIfBound(false, nullptr);
	}
	bReplyForCurrentSession = true;

	if (Request.IsValid())
	{
		// Unbinding releases the callback payload held by the request's delegate.
		Request->OnProcessRequestComplete().Unbind();
	}
}

void UApiWrapper::SaveCookieJar()
{
	SaveConfigWithProtectedJar();
}

void UApiWrapper::SetRequestHeaders(const FHttpRequestRef& Request, const FString& URL, const TCHAR* ContentType) const
{
	Request->SetHeader(TEXT("User-Agent"), TEXT("X-Z9VELTA-Unreal-Plugin"));
	Request->SetHeader(TEXT("Content-Type"), ContentType);
	const FString ServiceOrigin = GetOrigin(GetServiceBaseURL());
	// An empty service origin would match every URL without an origin, so it is checked before
	// comparing.
	if (!ServiceOrigin.IsEmpty() && GetOrigin(URL) == ServiceOrigin)
	{
		int32 LeftOut = 0;
		Request->SetHeader(TEXT("Cookie"), BuildCookieHeader(&LeftOut));
		if (LeftOut > 0)
		{
			UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: %d stored cookies whose name or value is not valid are not sent"), LeftOut);
		}
	}
}

// Example: a jar of a=1 and b=2 gives "a=1; b=2; " (in the map's order, with a trailing
// separator). An empty jar gives an empty string. OutLeftOut counts the entries skipped.
FString UApiWrapper::BuildCookieHeader(int32* OutLeftOut) const
{
	FString Cookies;
	int32 LeftOut = 0;
	for (const TPair<FString, FString>& Cookie : CookieJar)
	{
		// A name or value outside the cookie grammar could end the header or add cookies of its own.
		if (!IsValidCookieName(Cookie.Key) || !IsValidCookieValue(Cookie.Value))
		{
			++LeftOut;
			continue;
		}
		Cookies += Cookie.Key + TEXT("=") + Cookie.Value + TEXT("; ");
	}
	if (OutLeftOut)
	{
		*OutLeftOut = LeftOut;
	}
	return Cookies;
}

void UApiWrapper::SubscribeToPreExit()
{
	// Keeps a single binding however many requests are sent.
	if (!FCoreDelegates::OnEnginePreExit.IsBoundToObject(this))
	{
		FCoreDelegates::OnEnginePreExit.AddUObject(this, &UApiWrapper::SaveCookieJar);
	}
}

// Example: a two-cookie jar is saved as one entry under FZ9CookieJar::ProtectedEntryKey. If
// Protect fails, an empty jar is saved. In either case the clear jar is back in memory after
// SaveConfig.
void UApiWrapper::SaveConfigWithProtectedJar()
{
	TMap<FString, FString> ClearJar = CookieJar;
	TMap<FString, FString> StoredJar;
	if (ClearJar.Num() > 0)
	{
		FString Protected;
		if (FZ9CookieJar::Protect(ClearJar, Protected))
		{
			StoredJar.Add(FZ9CookieJar::ProtectedEntryKey, Protected);
		}
		else
		{
			UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: The cookie jar could not be protected and is not stored"));
		}
	}
	CookieJar = MoveTemp(StoredJar);
	SaveConfig();
	CookieJar = MoveTemp(ClearJar);
}

void UApiWrapper::UnprotectLoadedJar()
{
	if (!FZ9CookieJar::IsProtectedForm(CookieJar))
	{
		// Empty, or an older jar stored in clear: used as read and stored protected at the next save.
		return;
	}
	TMap<FString, FString> ClearJar;
	// FindChecked relies on IsProtectedForm having confirmed the entry. When unprotecting fails,
	// ClearJar stays empty and the jar is cleared.
	if (!FZ9CookieJar::Unprotect(CookieJar.FindChecked(FZ9CookieJar::ProtectedEntryKey), ClearJar))
	{
		UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: The stored cookie jar could not be unprotected; it is ignored"));
	}
	CookieJar = MoveTemp(ClearJar);
}
