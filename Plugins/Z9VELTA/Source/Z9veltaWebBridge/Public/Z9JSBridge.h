#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Z9JSBridge.generated.h"

/**
 * The object the catalog page calls as "Z9Bridge": sign-in, session, windows, downloads, library and the event-channel
 * test. Each function acts only while the catalog browser shows a page of the catalog site; for any other page it does
 * nothing and gives its neutral result (false, empty text or nothing).
 */
UCLASS()
class Z9VELTAWEBBRIDGE_API UZ9JSBridge : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void AddAssetDownload(const FString& AssetID, const FString& AssetType);

	UFUNCTION()
	void AddProductToProject(const FString& ProductID);

	UFUNCTION()
	void ClearLibraryData();

	UFUNCTION()
	FString GetLibraryInfo();

	UFUNCTION()
	FString GetUserDetails();

	UFUNCTION()
	bool IsCoreAuthorized();

	UFUNCTION()
	void LogoutUser();

	UFUNCTION()
	void OpenExternalURL(const FString& URL);

	UFUNCTION()
	void OpenOAuthPopup(const FString& URL);

	UFUNCTION()
	void RefreshPanel();

	UFUNCTION()
	void RemoveProductFromLibrary(const FString& ProductID);

	UFUNCTION()
	void SetSessionToken(const FString& Token);

	UFUNCTION()
	void SignIn(const FString& Username, const FString& Password);

	UFUNCTION()
	void TestZ9EventBus();

	UFUNCTION()
	void TriggerAuthCheck();
};
