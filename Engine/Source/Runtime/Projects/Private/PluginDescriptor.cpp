// Reading .uplugin files.
#include "PluginDescriptor.h"

#include "Dom/JsonObject.h"
#include "Misc/FileHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

bool FPluginDescriptor::Load(const FString& FileName, FText* OutFailReason)
{
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *FileName))
	{
		if (OutFailReason) *OutFailReason = FText::FromString(FString::Printf(TEXT("Cannot read '%s'"), *FileName));
		return false;
	}
	return Read(Text, OutFailReason);
}

bool FPluginDescriptor::Read(const FString& Text, FText* OutFailReason)
{
	TSharedPtr<FJsonObject> Object;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object) || !Object.IsValid())
	{
		if (OutFailReason) *OutFailReason = FText::FromString(TEXT("Plug-in descriptor is not valid JSON"));
		return false;
	}
	Object->TryGetNumberField(TEXT("Version"), Version);
	Object->TryGetStringField(TEXT("VersionName"), VersionName);
	Object->TryGetStringField(TEXT("FriendlyName"), FriendlyName);
	Object->TryGetStringField(TEXT("Description"), Description);
	Object->TryGetStringField(TEXT("Category"), Category);
	Object->TryGetStringField(TEXT("CreatedBy"), CreatedBy);
	Object->TryGetStringField(TEXT("EngineVersion"), EngineVersion);
	Object->TryGetBoolField(TEXT("CanContainContent"), bCanContainContent);
	Modules.Reset();
	const TArray<TSharedPtr<FJsonValue>>* ModuleValues = nullptr;
	if (Object->TryGetArrayField(TEXT("Modules"), ModuleValues))
	{
		for (const TSharedPtr<FJsonValue>& Value : *ModuleValues)
		{
			const TSharedPtr<FJsonObject>* ModuleObject = nullptr;
			FModuleDescriptor Module;
			if (!Value.IsValid() || !Value->TryGetObject(ModuleObject) || !Module.Read(**ModuleObject, OutFailReason))
			{
				return false;
			}
			Modules.Add(Module);
		}
	}
	return true;
}
