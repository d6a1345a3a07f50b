// FModuleManager: loads modules by name (statically registered or from lib<Name>.so), owns their module objects,
// starts them and shuts them down in reverse load order. IMPLEMENT_MODULE declares a module's entry point.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Modules/ModuleInterface.h"
#include "Templates/UniquePtr.h"
#include "UObject/NameTypes.h"
#include "Misc/AssertionMacros.h"

#include <functional>
#include <mutex>

enum class EModuleChangeReason
{
	ModuleLoaded,
	ModuleUnloaded,
	PluginDirectoryChanged,
};

enum class EModuleLoadResult
{
	Success,
	FileNotFound,
	FileIncompatible,
	CouldNotBeLoadedByOS,
	FailedToInitialize,
};

DECLARE_MULTICAST_DELEGATE_TwoParams(FModulesChangedEvent, FName, EModuleChangeReason);

class CORE_API FModuleManager
{
public:
	using FInitializeModuleFunction = IModuleInterface* (*)();

	static FModuleManager& Get();

	IModuleInterface* LoadModule(const FName InModuleName);
	IModuleInterface* LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult& OutFailureReason);
	IModuleInterface& LoadModuleChecked(const FName InModuleName);
	IModuleInterface* GetModule(const FName InModuleName);
	bool IsModuleLoaded(const FName InModuleName) const;
	bool ModuleExists(const TCHAR* ModuleName) const;
	bool UnloadModule(const FName InModuleName, bool bIsShutdown = false);
	void UnloadModulesAtShutdown();
	// Names of the loaded modules, in load order.
	UE_STANDIN_ONLY TArray<FName> GetLoadedModuleNames() const;
	int32 GetModuleCount() const;

	template <typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(const FName ModuleName)
	{
		return static_cast<TModuleInterface&>(Get().LoadModuleChecked(ModuleName));
	}
	template <typename TModuleInterface>
	static TModuleInterface* LoadModulePtr(const FName ModuleName)
	{
		return static_cast<TModuleInterface*>(Get().LoadModule(ModuleName));
	}
	template <typename TModuleInterface>
	static TModuleInterface& GetModuleChecked(const FName ModuleName)
	{
		IModuleInterface* Module = Get().GetModule(ModuleName);
		check(Module);
		return static_cast<TModuleInterface&>(*Module);
	}
	template <typename TModuleInterface>
	static TModuleInterface* GetModulePtr(const FName ModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(ModuleName));
	}

	FModulesChangedEvent& OnModulesChanged() { return ModulesChangedEvent; }

	// Stand-in: where lib<Name>.so files are looked for, besides the running program's folder.
	void AddBinariesDirectory(const FString& Directory);
	// Called by IMPLEMENT_MODULE's static registrant when a module's library is loaded.
	void RegisterStaticallyLinkedModule(const FName InModuleName, FInitializeModuleFunction InInitializer);

private:
	FModuleManager() = default;

	struct FModuleInfo
	{
		FName Name;
		IModuleInterface* Module = nullptr;
		void* LibraryHandle = nullptr;
		// Set when start-up returns, so that modules loaded by another's start-up shut down after it.
		int32 LoadOrder = 0;
	};

	FInitializeModuleFunction FindInitializer(const FName InModuleName, void*& OutHandle, EModuleLoadResult& OutFailure);
	FModuleInfo* FindLoaded(const FName InModuleName);
	const FModuleInfo* FindLoaded(const FName InModuleName) const;

	mutable std::recursive_mutex Mutex;
	TArray<FModuleInfo> LoadedModules;
	TMap<FName, FInitializeModuleFunction> StaticInitializers;
	TArray<FString> BinariesDirectories;
	int32 NextLoadOrder = 1;
	FModulesChangedEvent ModulesChangedEvent;
};

// A module with no code of its own.
class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	virtual bool IsGameModule() const override { return true; }
};

template <typename ModuleClass>
struct FStaticallyLinkedModuleRegistrant
{
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), []() -> IModuleInterface* { return new ModuleClass(); });
	}
};

// Exports InitializeModule (the entry point that creates the module object) and registers the module by name when
// its library is loaded, so that a library linked directly into a program is found without a file lookup.
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	extern "C" DLLEXPORT IModuleInterface* InitializeModule() { return new ModuleImplClass(); } \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName));

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, GameName, GameModuleName) IMPLEMENT_MODULE(ModuleImplClass, GameName)
