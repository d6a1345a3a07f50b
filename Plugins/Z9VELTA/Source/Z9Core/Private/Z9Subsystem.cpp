/*
 * Subsystem that tracks the user's login against the backend and owns the library record.
 * Initialize starts a session check, makes sure the project and shared data folders exist, loads
 * the library file (or starts a new one and saves it), and creates the download queue manager.
 * Each request reply runs in a callback that holds only a weak pointer to the subsystem, updates
 * bIsUserLoggedIn and CurrentUser, and reports through OnUserLoginChanged, OnUserLogin or
 * OnTFARequired. SaveFileRegistry and LoadLibrary resolve the library path and pass Z9FileRegistry
 * to FZ9LibraryFile.
 */
#include "Z9Subsystem.h"

#include "ApiWrapper.h"
#include "DownloadQueue.h"
#include "Dom/JsonObject.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "Styling/AppStyle.h"
#include "Styling/ISlateStyle.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateStyleRegistry.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"
#include "Z9Core.h"
#include "Z9CorePaths.h"
#include "Z9LibraryFile.h"

namespace
{
	/** The reply's boolean "status"; false when it is missing. */
	bool GetStatus(const TSharedPtr<FJsonObject>& Reply)
	{
		// A null reply, a missing field or a false value all give false.
		bool bStatus = false;
		return Reply.IsValid() && Reply->TryGetBoolField(TEXT("status"), bStatus) && bStatus;
	}

	FString GetStringOrEmpty(const TSharedPtr<FJsonObject>& Reply, const TCHAR* Field)
	{
		// Stays empty when the reply is null or has no such string field, so the notification
		// shown to the user may be blank.
		FString Value;
		if (Reply.IsValid())
		{
			Reply->TryGetStringField(Field, Value);
		}
		return Value;
	}
}

UZ9Subsystem::~UZ9Subsystem() = default;

void UZ9Subsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	UE_LOG(LogZ9VELTA, Log, TEXT("Z9VELTA: Plugin initialized"));

	CheckUserLoginState();

	const FString ProjectFolder = FPaths::ProjectContentDir() + TEXT("Z9VELTA");
	const FString SharedFolder = FZ9CorePaths::GetSharedDataFolder();
	UE_LOG(LogZ9VELTA, Warning, TEXT("Z9 Caching Path is %s"), *SharedFolder);

	IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
	// The project folder is created under Content; the "cache" subfolder is created only when the
	// shared folder itself could be made.
	if (!PlatformFile.DirectoryExists(*ProjectFolder))
	{
		UE_LOG(LogZ9VELTA, Warning, TEXT("Z9velta Base Directory doesn't exist. Creating one."));
		PlatformFile.CreateDirectory(*ProjectFolder);
	}
	if (!PlatformFile.DirectoryExists(*SharedFolder))
	{
		UE_LOG(LogZ9VELTA, Warning, TEXT("Z9 Download Path doesn't exist! Creating it."));
		if (FZ9CorePaths::CreateSharedDataFolder())
		{
			PlatformFile.CreateDirectory(*(SharedFolder + TEXT("/cache")));
		}
	}

	// Load fails when the path is unavailable, when the file is missing, or when it is damaged
	// with no whole backup. The registry then gets a new 32-digit lower-case GUID as its ID and is
	// written out, so the next load finds it.
	if (LoadLibrary(Z9FileRegistry))
	{
		UE_LOG(LogZ9VELTA, Warning, TEXT("Z9Library loaded."));
	}
	else
	{
		UE_LOG(LogZ9VELTA, Warning, TEXT("Z9Library couldn't be loaded. Creating a new one!"));
		Z9FileRegistry.LibraryID = FGuid::NewGuid().ToString(EGuidFormats::DigitsLower);
		SaveFileRegistry();
	}

	if (!DownloadManager)
	{
		// Created once, with this subsystem as its outer.
		DownloadManager = NewObject<UDownloadQueueManager>(this);
	}

	UE_LOG(LogZ9VELTA, Warning, TEXT("Z9velta Subsystem Initialized!"));
}

// The returned flag is read right after the request is handed over, so it reflects the reply only
// if the callback has already run; OnUserLoginChanged reports the outcome.
bool UZ9Subsystem::CheckUserLoginState()
{
	TWeakObjectPtr<UZ9Subsystem> WeakThis(this);
	UApiWrapper::GetInstance()->GetForSession(TEXT("/account/getProfile"), FApiSessionResponseCallback::CreateLambda(
		[WeakThis](bool bSuccess, TSharedPtr<FJsonObject> Reply, bool bForCurrentSession)
		{
			// The subsystem may be gone by the time the reply arrives; the reply is then dropped.
			UZ9Subsystem* This = WeakThis.Get();
			if (!This)
			{
				return;
			}
			// The answer is about the session the check was sent with; a session stored since then is not touched.
			if (!bForCurrentSession)
			{
				UE_LOG(LogZ9VELTA, Log, TEXT("Z9VELTA: A session check answered for an earlier session is ignored"));
				return;
			}
			// With no reply, the state becomes logged out but the cookies are kept, so a later
			// check can still succeed with the same session.
			if (!Reply.IsValid())
			{
				This->bIsUserLoggedIn = false;
				This->OnUserLoginChanged.Broadcast(false);
				UE_LOG(LogZ9VELTA, Warning, TEXT("Z9VELTA: Could not verify login - check internet connection"));
				return;
			}
			if (GetStatus(Reply))
			{
				This->CurrentUser = FZ9TypeUser(Reply);
				This->bIsUserLoggedIn = true;
				This->OnUserLoginChanged.Broadcast(true);
				UE_LOG(LogZ9VELTA, Log, TEXT("Z9VELTA: User authenticated"));
			}
			else
			{
				// Cookies are cleared only when the server answers that the session is not valid
				// (and in LogoutUser).
				UApiWrapper::GetInstance()->ClearCookies();
				This->bIsUserLoggedIn = false;
				This->OnUserLoginChanged.Broadcast(false);
				UE_LOG(LogZ9VELTA, Log, TEXT("Z9VELTA: Session expired, please login"));
			}
		}));
	return bIsUserLoggedIn;
}

void UZ9Subsystem::LoginUser(const FString& Mail, const FString& Password)
{
	TSharedPtr<FJsonObject> Body = MakeShared<FJsonObject>();
	Body->SetStringField(TEXT("mail"), Mail);
	Body->SetStringField(TEXT("password"), Password);
	// rememberMe is always sent as true.
	Body->SetBoolField(TEXT("rememberMe"), true);

	TWeakObjectPtr<UZ9Subsystem> WeakThis(this);
	// bSuccess is not read; the outcome comes from the reply and its status field.
	UApiWrapper::GetInstance()->Post(TEXT("/user/v2/login"), Body, TDelegate<void(bool, TSharedPtr<FJsonObject>)>::CreateLambda(
		[WeakThis, Mail](bool bSuccess, TSharedPtr<FJsonObject> Reply)
		{
			UZ9Subsystem* This = WeakThis.Get();
			if (!This)
			{
				return;
			}
			if (!Reply.IsValid())
			{
				ShowZ9Notification(TEXT("Error contacting the Z9VELTA backend. Please try again later!"));
				UE_LOG(LogZ9VELTA, Error, TEXT("Error logging in! Error contacting the Z9VELTA backend."));
				return;
			}
			if (GetStatus(Reply))
			{
				bool bRequiresUnlock = false;
				// When a second factor is needed, login stops here: nothing is broadcast to login
				// listeners until IdentUser succeeds.
				if (Reply->TryGetBoolField(TEXT("RequiresUnlock"), bRequiresUnlock) && bRequiresUnlock)
				{
					This->OnTFARequired.Broadcast();
					ShowZ9Notification(TEXT("Two Factor Required!"));
					return;
				}
				UE_LOG(LogZ9VELTA, Log, TEXT("Successfully logged in user %s"), *Mail);
				// The flag is not set directly; a fresh profile check fills CurrentUser and
				// broadcasts the login change.
				This->CheckUserLoginState();
				ShowZ9Notification(TEXT("Successfully logged in as ") + Mail);
				return;
			}
			const FString Message = GetStringOrEmpty(Reply, TEXT("message"));
			This->OnUserLogin.Broadcast(false);
			UE_LOG(LogZ9VELTA, Error, TEXT("Error logging in: %s"), *Message);
			ShowZ9Notification(Message);
		}));
}

void UZ9Subsystem::IdentUser(const FString& Code)
{
	TSharedPtr<FJsonObject> Body = MakeShared<FJsonObject>();
	Body->SetStringField(TEXT("tfa"), Code);

	TWeakObjectPtr<UZ9Subsystem> WeakThis(this);
	UApiWrapper::GetInstance()->Post(TEXT("/user/ident"), Body, TDelegate<void(bool, TSharedPtr<FJsonObject>)>::CreateLambda(
		[WeakThis](bool bSuccess, TSharedPtr<FJsonObject> Reply)
		{
			UZ9Subsystem* This = WeakThis.Get();
			// An invalid reply is ignored without any notice to the user.
			if (!This || !Reply.IsValid())
			{
				return;
			}
			if (GetStatus(Reply))
			{
				This->OnUserLogin.Broadcast(true);
				UE_LOG(LogZ9VELTA, Log, TEXT("Successfully logged in!"));
				This->CheckUserLoginState();
			}
			else
			{
				ShowZ9Notification(GetStringOrEmpty(Reply, TEXT("message")));
			}
		}));
}

void UZ9Subsystem::LogoutUser()
{
	// Logout is local only: no request goes to the server.
	UApiWrapper::GetInstance()->ClearCookies();
	bIsUserLoggedIn = false;
	OnUserLoginChanged.Broadcast(false);
}

void UZ9Subsystem::SetLoginState(bool bLoggedIn)
{
	// Sets the state without touching cookies.
	bIsUserLoggedIn = bLoggedIn;
	OnUserLoginChanged.Broadcast(bLoggedIn);
}

void UZ9Subsystem::InstallProduct(const FString& ProductID)
{
	if (DownloadManager)
	{
		DownloadManager->EnqueueDownload(ProductID, TEXT("product"));
	}
	else
	{
		UE_LOG(LogZ9VELTA, Error, TEXT("Download Manager wasn't valid. This should never happen!"));
	}
}

const FSlateBrush* UZ9Subsystem::GetZ9NotificationIcon()
{
	// Falls back to the engine's note brush when the style is not registered or lacks the icon.
	if (const ISlateStyle* Style = FSlateStyleRegistry::FindSlateStyle(TEXT("Z9veltaWebBridgeStyle")))
	{
		if (const FSlateBrush* Brush = Style->GetOptionalBrush(TEXT("Z9VELTA.NotificationIcon"), nullptr, nullptr))
		{
			return Brush;
		}
	}
	return FAppStyle::GetBrush(TEXT("MessageLog.Note"));
}

void UZ9Subsystem::SaveFileRegistry()
{
	FString LibraryPath;
	// When no library path can be resolved, nothing is written, and the result of Save is not
	// checked.
	if (FZ9CorePaths::GetLibraryFilePath(LibraryPath))
	{
		FZ9LibraryFile::Save(Z9FileRegistry, LibraryPath);
	}
}

bool UZ9Subsystem::LoadLibrary(FZ9FileRegistry& Registry)
{
	FString LibraryPath;
	return FZ9CorePaths::GetLibraryFilePath(LibraryPath) && FZ9LibraryFile::Load(Registry, LibraryPath);
}
