// UMetaData: per-package key/value metadata for the package's objects, saved with the package.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "MetaData.generated.h"

/**
 * The metadata of a package: a key/value map per object and one for the package itself. A package has at
 * most one, created by UPackage::GetMetaData(); it is saved as the package file's MetaData lines.
 */
UCLASS()
class COREUOBJECT_API UMetaData : public UObject
{
	GENERATED_BODY()

public:
	/** Values per object of the package. */
	TMap<FWeakObjectPtr, TMap<FName, FString>> ObjectMetaDataMap;
	/** Values of the package itself. */
	TMap<FName, FString> RootMetaDataMap;

	/** The value of Key for Object, or an empty string. */
	const FString& GetValue(const UObject* Object, const TCHAR* Key);
	const FString& GetValue(const UObject* Object, FName Key);
	/** The value of Key for Object, or null. */
	const FString* FindValue(const UObject* Object, const TCHAR* Key);
	const FString* FindValue(const UObject* Object, FName Key);
	bool HasValue(const UObject* Object, const TCHAR* Key);
	bool HasValue(const UObject* Object, FName Key);
	bool HasObjectValues(const UObject* Object);
	void SetObjectValues(const UObject* Object, const TMap<FName, FString>& ObjectValues);
	void SetObjectValues(const UObject* Object, TMap<FName, FString>&& ObjectValues);
	void SetValue(const UObject* Object, const TCHAR* Key, const TCHAR* Value);
	void SetValue(const UObject* Object, FName Key, const TCHAR* Value);
	void RemoveValue(const UObject* Object, const TCHAR* Key);
	void RemoveValue(const UObject* Object, FName Key);

	/** The metadata map of an object, looked up in the metadata of the object's package; null when it has none. */
	static TMap<FName, FString>* GetMapForObject(const UObject* Object);
	/** Copies all of SourceObject's values to DestObject (replacing DestObject's). */
	static void CopyMetadata(UObject* SourceObject, UObject* DestObject);
	/** Drops entries of objects that are gone or no longer inside the package. */
	void RemoveMetaDataOutsidePackage();
};
