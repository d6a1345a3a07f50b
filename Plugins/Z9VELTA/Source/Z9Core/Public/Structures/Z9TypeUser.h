#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Z9TypeUser.generated.h"

/** The type of role users can have */
UENUM()
enum EZ9RoleType
{
	User,
	Admin,
};

/** A struct containing information about an user */
USTRUCT()
struct Z9CORE_API FZ9TypeUser
{
	GENERATED_BODY()

	UPROPERTY()
	FString UserID = TEXT("N/A");

	UPROPERTY()
	FString EmailAddress = TEXT("N/A");

	UPROPERTY()
	FString Name = TEXT("N/A");

	UPROPERTY()
	FString DateCreated;

	UPROPERTY()
	TEnumAsByte<EZ9RoleType> Role = EZ9RoleType::User;

	UPROPERTY()
	FString LastName;

	UPROPERTY()
	FString Country;

	UPROPERTY()
	FString Job;

	UPROPERTY()
	FString CompanyName;

	UPROPERTY()
	int32 Coins = 0;

	FZ9TypeUser();
	/** Reads the eight text keys of a profile reply; a missing key gives the empty text. */
	FZ9TypeUser(const TSharedPtr<FJsonObject>& JsonObject);
	FZ9TypeUser(const FZ9TypeUser& Other);
	FZ9TypeUser(FZ9TypeUser&& Other);
	~FZ9TypeUser();
	FZ9TypeUser& operator=(const FZ9TypeUser& Other);
	FZ9TypeUser& operator=(FZ9TypeUser&& Other);

	/** The user as one line of JSON: the eight text fields, "key": "value" pairs separated by ",". */
	FString GetDataAsJsonString() const;
};
