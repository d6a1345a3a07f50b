// FPluginDescriptor: the contents of a .uplugin file.
#pragma once

#include "CoreMinimal.h"
#include "ModuleDescriptor.h"

struct PROJECTS_API FPluginDescriptor
{
	int32 Version = 1;
	FString VersionName;
	FString FriendlyName;
	FString Description;
	FString Category;
	FString CreatedBy;
	FString EngineVersion;
	bool bCanContainContent = false;
	TArray<FModuleDescriptor> Modules;

	bool Load(const FString& FileName, FText* OutFailReason = nullptr);
	bool Read(const FString& Text, FText* OutFailReason = nullptr);
};
