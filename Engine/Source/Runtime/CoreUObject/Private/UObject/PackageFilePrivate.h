// Helpers shared by package saving, package loading and metadata.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UPackage;
class UMetaData;

namespace UE::CoreUObject::Private
{
	/** The name of a package's metadata object, "PackageMetaData". */
	const FName& GetPackageMetaDataName();
	UMetaData* FindPackageMetaData(const UPackage* Package);

	/** Object's path inside Package: "Asset", "Asset:Sub", "Asset:Sub.Inner"; empty for the package itself. */
	FString GetPathInPackage(const UObject* Object, const UPackage* Package);

	/** The object flags a package file stores. */
	constexpr EObjectFlags SavedObjectFlags = RF_Public | RF_Standalone | RF_Transactional;
	FString ObjectFlagsToText(EObjectFlags Flags);
	EObjectFlags TextToObjectFlags(const FString& Text);
}
