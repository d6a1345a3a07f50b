// The plug-in manager: discovery of .uplugin files for the open project and loading of their modules.
#include "Interfaces/IPluginManager.h"

#include "Dom/JsonObject.h"
#include "HAL/FileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

DEFINE_LOG_CATEGORY_STATIC(LogPluginManager, Log, All);

namespace
{
	class FPlugin final : public IPlugin
	{
	public:
		FPlugin(const FString& InFileName, const FPluginDescriptor& InDescriptor, bool bInEnabled)
			: FileName(InFileName), Name(FPaths::GetBaseFilename(InFileName)), Descriptor(InDescriptor), bEnabled(bInEnabled)
		{
		}

		virtual const FString& GetName() const override { return Name; }
		virtual const FString& GetFriendlyName() const override { return Descriptor.FriendlyName.IsEmpty() ? Name : Descriptor.FriendlyName; }
		virtual FString GetDescriptorFileName() const override { return FileName; }
		virtual FString GetBaseDir() const override { return FPaths::GetPath(FileName); }
		virtual FString GetContentDir() const override { return GetBaseDir() / TEXT("Content"); }
		virtual FString GetMountedAssetPath() const override { return FString(TEXT("/")) + Name + TEXT("/"); }
		virtual bool CanContainContent() const override { return Descriptor.bCanContainContent; }
		virtual bool IsEnabled() const override { return bEnabled; }
		virtual const FPluginDescriptor& GetDescriptor() const override { return Descriptor; }

	private:
		FString FileName;
		FString Name;
		FPluginDescriptor Descriptor;
		bool bEnabled;
	};

	class FPluginManager final : public IPluginManager
	{
	public:
		virtual void RefreshPluginsList() override
		{
			Plugins.Reset();
			TMap<FString, bool> ProjectSettings;
			TArray<FString> SearchDirs{FPaths::ProjectPluginsDir()};
			ReadProjectFile(ProjectSettings, SearchDirs);

			TSet<FString> Seen;
			for (const FString& Dir : SearchDirs)
			{
				TArray<FString> Found;
				IFileManager::Get().FindFilesRecursive(Found, *Dir, TEXT("*.uplugin"), true, false);
				Found.Sort();
				for (const FString& File : Found)
				{
					const FString PluginName = FPaths::GetBaseFilename(File);
					if (Seen.Contains(PluginName))
					{
						continue;
					}
					FPluginDescriptor Descriptor;
					FText Reason;
					if (!Descriptor.Load(File, &Reason))
					{
						UE_LOG(LogPluginManager, Error, TEXT("Plug-in '%s' could not be read: %s"), *File, *Reason.ToString());
						continue;
					}
					Seen.Add(PluginName);
					const bool* Setting = ProjectSettings.Find(PluginName);
					Plugins.Add(MakeShared<FPlugin>(FPaths::ConvertRelativePathToFull(File), Descriptor, Setting ? *Setting : true));
				}
			}
		}

		virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) override
		{
			for (const TSharedRef<IPlugin>& Plugin : Plugins)
			{
				if (Plugin->GetName() == Name)
				{
					return Plugin;
				}
			}
			return nullptr;
		}

		virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() override
		{
			return Plugins.FilterByPredicate([](const TSharedRef<IPlugin>& Plugin) { return Plugin->IsEnabled(); });
		}

		virtual TArray<TSharedRef<IPlugin>> GetDiscoveredPlugins() override { return Plugins; }

		virtual bool LoadModulesForEnabledPlugins(ELoadingPhase::Type LoadingPhase) override
		{
			bool bAllLoaded = true;
			for (const TSharedRef<IPlugin>& Plugin : GetEnabledPlugins())
			{
				for (const FModuleDescriptor& Module : Plugin->GetDescriptor().Modules)
				{
					if (Module.LoadingPhase != LoadingPhase || !Module.IsLoadedInCurrentConfiguration())
					{
						continue;
					}
					EModuleLoadResult Result;
					if (!FModuleManager::Get().LoadModuleWithFailureReason(Module.Name, Result))
					{
						UE_LOG(LogPluginManager, Error, TEXT("Plug-in '%s' failed to load module '%s'"), *Plugin->GetName(), *Module.Name.ToString());
						bAllLoaded = false;
					}
				}
			}
			return bAllLoaded;
		}

	private:
		static void ReadProjectFile(TMap<FString, bool>& OutSettings, TArray<FString>& InOutSearchDirs)
		{
			FString Text;
			const FString ProjectFile = FPaths::GetProjectFilePath();
			if (ProjectFile.IsEmpty() || !FFileHelper::LoadFileToString(Text, *ProjectFile))
			{
				return;
			}
			TSharedPtr<FJsonObject> Object;
			if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object) || !Object.IsValid())
			{
				UE_LOG(LogPluginManager, Error, TEXT("Project file '%s' is not valid JSON"), *ProjectFile);
				return;
			}
			const TArray<TSharedPtr<FJsonValue>>* Entries = nullptr;
			if (Object->TryGetArrayField(TEXT("Plugins"), Entries))
			{
				for (const TSharedPtr<FJsonValue>& Entry : *Entries)
				{
					const TSharedPtr<FJsonObject>* EntryObject = nullptr;
					FString Name;
					bool bEnabled = true;
					if (Entry.IsValid() && Entry->TryGetObject(EntryObject) && (*EntryObject)->TryGetStringField(TEXT("Name"), Name))
					{
						(*EntryObject)->TryGetBoolField(TEXT("Enabled"), bEnabled);
						OutSettings.Add(Name, bEnabled);
					}
				}
			}
			const TArray<TSharedPtr<FJsonValue>>* ExtraDirs = nullptr;
			if (Object->TryGetArrayField(TEXT("AdditionalPluginDirectories"), ExtraDirs))
			{
				for (const TSharedPtr<FJsonValue>& Dir : *ExtraDirs)
				{
					FString Path;
					if (Dir.IsValid() && Dir->TryGetString(Path))
					{
						InOutSearchDirs.Add(FPaths::ConvertRelativePathToFull(FPaths::ProjectDir(), Path));
					}
				}
			}
		}

		TArray<TSharedRef<IPlugin>> Plugins;
	};
}

IPluginManager& IPluginManager::Get()
{
	static FPluginManager Manager;
	return Manager;
}

class FProjectsModule : public IModuleInterface
{
};

IMPLEMENT_MODULE(FProjectsModule, Projects)
