#pragma once

#include "CoreMinimal.h"
#include "Subsystems/EngineSubsystem.h"
#include "Structures/Z9Downloads.h"
#include "Structures/Z9TypeUser.h"
#include "Z9Subsystem.generated.h"

class FJsonObject;
class UDownloadQueueManager;
struct FSlateBrush;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnZ9UserLoginChanged, bool, bloginStatus);
DECLARE_MULTICAST_DELEGATE(FOnZ9LibraryUpdated);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnTFARequired);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUserLogin, bool, status);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnZ9InstalledProductsUpdated);

/**
 * The core service of the plug-in: sign-in state and current user, the local library and the download manager.
 */
UCLASS(config = Editor)
class Z9CORE_API UZ9Subsystem : public UEngineSubsystem
{
	GENERATED_BODY()

public:
	virtual ~UZ9Subsystem() override;

	/** Fires when a session check has an answer, at sign-out and at SetLoginState, with the sign-in state. */
	UPROPERTY()
	FOnZ9UserLoginChanged OnUserLoginChanged;

	/** Fires after every saved change of the library. */
	FOnZ9LibraryUpdated OnLibraryUpdated;

	/** Fires when a sign-in needs a two-factor code. */
	UPROPERTY()
	FOnTFARequired OnTFARequired;

	/** Fires with false when a sign-in is refused, with true when a two-factor code is accepted. */
	UPROPERTY()
	FOnUserLogin OnUserLogin;

	/** The local library. */
	UPROPERTY()
	FZ9FileRegistry Z9FileRegistry;

	UPROPERTY()
	bool isDragging = false;

	/** Sends the session check; returns the sign-in flag as it is now (the answer arrives later). */
	bool CheckUserLoginState();
	/** Password sign-in. */
	void LoginUser(const FString& Mail, const FString& Password);
	/** Sends a two-factor code. */
	void IdentUser(const FString& Code);
	/** Local sign-out: empties the session's cookie jar. */
	void LogoutUser();
	void SetLoginState(bool bLoggedIn);
	bool GetLoginState() const { return bIsUserLoggedIn; }
	FZ9TypeUser GetCurrentUser() const { return CurrentUser; }
	UDownloadQueueManager* GetDownloadManager() const { return DownloadManager; }
	TArray<FZ9InstalledProduct> GetInstalledProducts() const { return Z9FileRegistry.InstalledProducts; }
	/** Queues the product as a download of type "product". */
	void InstallProduct(const FString& ProductID);

	/** The image of every core notification: the web bridge's notification icon, or the engine's note icon. */
	static const FSlateBrush* GetZ9NotificationIcon();

	/** Adds a downloaded file (its JSON object: "product", "name", "assetType") to the library. */
	void RegisterLibraryFile(const TSharedPtr<FJsonObject>& FileObject, const bool& bUnused);

	UFUNCTION()
	void RegisterLibraryProduct(const FZ9InstalledProduct& InstalledProduct);

	UFUNCTION()
	void RemoveProductFromLibrary(FString ProductID);

	UFUNCTION()
	void ClearLibrary();

	UFUNCTION()
	void AddInstalledProductToProject(FString ProductID);

	UFUNCTION()
	void NavigateContentBrowserToExtractedAssets(const TArray<FString>& ExtractedFiles, bool bIsFinishCollection);

protected:
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;

	/** Writes the library to the library file. */
	void SaveFileRegistry();
	/** Reads the library file into Registry; false when it is missing or corrupted. */
	bool LoadLibrary(FZ9FileRegistry& Registry);

private:
	UPROPERTY(Config)
	TArray<FString> DownloadedTexturePacks;

	UPROPERTY(Config)
	TArray<FString> DownloadedProducts;

protected:
	UPROPERTY()
	bool bIsUserLoggedIn = false;

	UPROPERTY()
	FZ9TypeUser CurrentUser;

	UPROPERTY()
	TObjectPtr<UDownloadQueueManager> DownloadManager;
};
