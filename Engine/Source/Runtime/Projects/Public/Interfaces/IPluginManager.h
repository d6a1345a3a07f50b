// IPluginManager and IPlugin: plug-ins discovered in the project (and its extra plug-in folders), their
// descriptors, folders and module lists; loads their modules by loading phase.
#pragma once

#include "CoreMinimal.h"
#include "PluginDescriptor.h"

class PROJECTS_API IPlugin
{
public:
	virtual ~IPlugin() = default;
	virtual const FString& GetName() const = 0;
	virtual const FString& GetFriendlyName() const = 0;
	virtual FString GetDescriptorFileName() const = 0;
	// Folder holding the .uplugin file, without a trailing slash.
	virtual FString GetBaseDir() const = 0;
	virtual FString GetContentDir() const = 0;
	// "/<Name>/" when the plug-in has content.
	virtual FString GetMountedAssetPath() const = 0;
	virtual bool CanContainContent() const = 0;
	virtual bool IsEnabled() const = 0;
	virtual const FPluginDescriptor& GetDescriptor() const = 0;
};

class PROJECTS_API IPluginManager
{
public:
	virtual ~IPluginManager() = default;
	static IPluginManager& Get();

	// Looks for .uplugin files under the project's Plugins folder and the project's AdditionalPluginDirectories.
	virtual void RefreshPluginsList() = 0;
	virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) = 0;
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() = 0;
	virtual TArray<TSharedRef<IPlugin>> GetDiscoveredPlugins() = 0;
	// Loads, in descriptor order, the modules of every enabled plug-in that belong to the phase; false if one failed.
	virtual bool LoadModulesForEnabledPlugins(ELoadingPhase::Type LoadingPhase) = 0;
};
