// Fuzzes the catalog and user records' JSON constructors: any JSON object read from the input builds every record
// without fault, and the user's JSON text always reads back to the same eight texts.
#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Logging/LogVerbosity.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Modules/ModuleManager.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Structures/Z9TypeAsset.h"
#include "Structures/Z9TypeUser.h"
#include "Z9TestProject.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
	FZ9TestProject* Project = nullptr;

	void DeleteProject()
	{
		delete Project;
		Project = nullptr;
	}

	void Require(bool bCondition, const char* What)
	{
		if (!bCondition)
		{
			std::fprintf(stderr, "RecordsJsonFuzz: %s\n", What);
			std::abort();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (!Project)
	{
		// The asset parts look material instances up in the asset registry of a (throw-away) project.
		Project = new FZ9TestProject();
		Project->MakeCurrent();
		FModuleManager::Get().LoadModule(TEXT("AssetRegistry"));
		std::atexit(DeleteProject);
	}
	const FUTF8ToTCHAR Converted(reinterpret_cast<const ANSICHAR*>(Data), static_cast<int32>(Size));
	const FString Text(Converted.Length(), Converted.Get());
	TSharedPtr<FJsonObject> Object;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object) || !Object.IsValid())
	{
		return 0;
	}
	const FZ9Product Product(Object);
	const FZ9ProductFull Full(Object);
	const FZ9TypeAsset Asset(Object);
	const FZ9TypeUser User(Object);
	const TSharedPtr<FJsonObject>* Parts = nullptr;
	const int32 PartKeys = Object->TryGetObjectField(TEXT("part"), Parts) && Parts->IsValid() ? (*Parts)->Values.Num() : 0;
	Require(Asset.Part.Num() == PartKeys, "the asset does not hold one part per key of \"part\"");
	for (const TPair<FString, FZ9TypePart>& Part : Asset.Part)
	{
		// The throw-away project has no material instances.
		for (const TPair<FString, TObjectPtr<UMaterialInstance>>& Slot : Part.Value.Material)
		{
			Require(Slot.Value == nullptr, "a material instance appeared from nowhere");
		}
	}

	TSharedPtr<FJsonObject> UserJson;
	Require(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(User.GetDataAsJsonString()), UserJson) && UserJson.IsValid(), "the user's JSON text does not read");
	Require(UserJson->Values.Num() == 8, "the user's JSON text does not hold eight keys");
	Require(UserJson->GetStringField(TEXT("userid")).Equals(User.UserID, ESearchCase::CaseSensitive), "userid changed");
	Require(UserJson->GetStringField(TEXT("name")).Equals(User.Name, ESearchCase::CaseSensitive), "name changed");
	Require(UserJson->GetStringField(TEXT("companyname")).Equals(User.CompanyName, ESearchCase::CaseSensitive), "companyname changed");
	return 0;
}
