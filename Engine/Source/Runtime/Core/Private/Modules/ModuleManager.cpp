// FModuleManager: module lookup, loading through dlopen, start-up and shut-down.
#include "Modules/ModuleManager.h"

#include "Containers/StringConv.h"

#include <dlfcn.h>
#include <string>
#include <unistd.h>
#include <climits>

namespace
{
	FString ExecutableDirectory()
	{
		char Buffer[PATH_MAX] = {};
		const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
		if (Length <= 0)
		{
			return FString();
		}
		const FString Path = FromUtf8(Buffer, static_cast<SIZE_T>(Length));
		int32 Slash = INDEX_NONE;
		return Path.FindLastChar('/', Slash) ? Path.Left(Slash) : FString();
	}
}

FModuleManager& FModuleManager::Get()
{
	// Never destroyed: module libraries register into it from static initialisers in any order.
	static FModuleManager* Instance = new FModuleManager();
	return *Instance;
}

void FModuleManager::AddBinariesDirectory(const FString& Directory)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	BinariesDirectories.AddUnique(Directory);
}

void FModuleManager::RegisterStaticallyLinkedModule(const FName InModuleName, FInitializeModuleFunction InInitializer)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	StaticInitializers.Add(InModuleName, InInitializer);
}

FModuleManager::FModuleInfo* FModuleManager::FindLoaded(const FName InModuleName)
{
	return LoadedModules.FindByPredicate([&InModuleName](const FModuleInfo& Info) { return Info.Name == InModuleName; });
}

const FModuleManager::FModuleInfo* FModuleManager::FindLoaded(const FName InModuleName) const
{
	return LoadedModules.FindByPredicate([&InModuleName](const FModuleInfo& Info) { return Info.Name == InModuleName; });
}

FModuleManager::FInitializeModuleFunction FModuleManager::FindInitializer(const FName InModuleName, void*& OutHandle, EModuleLoadResult& OutFailure)
{
	OutHandle = nullptr;
	if (const FInitializeModuleFunction* Registered = StaticInitializers.Find(InModuleName))
	{
		return *Registered;
	}
	TArray<FString> Directories = BinariesDirectories;
	Directories.Add(ExecutableDirectory());
	for (const FString& Directory : Directories)
	{
		const FString LibraryPath = Directory / (FString(TEXT("lib")) + InModuleName.ToString() + TEXT(".so"));
		const std::string NativePath = ToUtf8(LibraryPath);
		if (access(NativePath.c_str(), F_OK) != 0)
		{
			continue;
		}
		void* Handle = dlopen(NativePath.c_str(), RTLD_NOW | RTLD_LOCAL);
		if (!Handle)
		{
			OutFailure = EModuleLoadResult::CouldNotBeLoadedByOS;
			fprintf(stderr, "Module '%s' could not be loaded: %s\n", ToUtf8(InModuleName.ToString()).c_str(), dlerror());
			return nullptr;
		}
		OutHandle = Handle;
		// Loading the library ran its static registrant; fall back to its exported entry point.
		if (const FInitializeModuleFunction* Registered = StaticInitializers.Find(InModuleName))
		{
			return *Registered;
		}
		if (void* Symbol = dlsym(Handle, "InitializeModule"))
		{
			return reinterpret_cast<FInitializeModuleFunction>(Symbol);
		}
		OutFailure = EModuleLoadResult::FileIncompatible;
		return nullptr;
	}
	OutFailure = EModuleLoadResult::FileNotFound;
	return nullptr;
}

IModuleInterface* FModuleManager::LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult& OutFailureReason)
{
	std::unique_lock<std::recursive_mutex> Lock(Mutex);
	if (FModuleInfo* Existing = FindLoaded(InModuleName))
	{
		OutFailureReason = EModuleLoadResult::Success;
		return Existing->Module;
	}
	void* Handle = nullptr;
	const FInitializeModuleFunction Initializer = FindInitializer(InModuleName, Handle, OutFailureReason);
	if (!Initializer)
	{
		return nullptr;
	}
	IModuleInterface* Module = Initializer();
	if (!Module)
	{
		OutFailureReason = EModuleLoadResult::FailedToInitialize;
		return nullptr;
	}
	// Listed before start-up, so that a module may look itself up while starting.
	LoadedModules.Add(FModuleInfo{InModuleName, Module, Handle});
	Lock.unlock();
	Module->StartupModule();
	{
		std::lock_guard<std::recursive_mutex> OrderLock(Mutex);
		if (FModuleInfo* Info = FindLoaded(InModuleName))
		{
			Info->LoadOrder = NextLoadOrder++;
		}
	}
	Module->PostLoadCallback();
	OutFailureReason = EModuleLoadResult::Success;
	ModulesChangedEvent.Broadcast(InModuleName, EModuleChangeReason::ModuleLoaded);
	return Module;
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName)
{
	EModuleLoadResult Ignored;
	return LoadModuleWithFailureReason(InModuleName, Ignored);
}

IModuleInterface& FModuleManager::LoadModuleChecked(const FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName);
	if (!Module)
	{
		fprintf(stderr, "Required module '%s' could not be loaded\n", ToUtf8(InModuleName.ToString()).c_str());
	}
	check(Module);
	return *Module;
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FModuleInfo* Info = FindLoaded(InModuleName);
	return Info ? Info->Module : nullptr;
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return FindLoaded(InModuleName) != nullptr;
}

bool FModuleManager::ModuleExists(const TCHAR* ModuleName) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FName Name(ModuleName);
	if (FindLoaded(Name) || StaticInitializers.Contains(Name))
	{
		return true;
	}
	TArray<FString> Directories = BinariesDirectories;
	Directories.Add(ExecutableDirectory());
	for (const FString& Directory : Directories)
	{
		const std::string NativePath = ToUtf8(Directory / (FString(TEXT("lib")) + ModuleName + TEXT(".so")));
		if (access(NativePath.c_str(), F_OK) == 0)
		{
			return true;
		}
	}
	return false;
}

bool FModuleManager::UnloadModule(const FName InModuleName, bool bIsShutdown)
{
	IModuleInterface* Module = nullptr;
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		const int32 Index = LoadedModules.IndexOfByPredicate([&InModuleName](const FModuleInfo& Info) { return Info.Name == InModuleName; });
		if (Index == INDEX_NONE)
		{
			return false;
		}
		Module = LoadedModules[Index].Module;
		LoadedModules.RemoveAt(Index);
	}
	Module->PreUnloadCallback();
	Module->ShutdownModule();
	delete Module;
	// Libraries stay mapped: objects and registrations they created may outlive the module object.
	ModulesChangedEvent.Broadcast(InModuleName, EModuleChangeReason::ModuleUnloaded);
	return true;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	// Reverse load order (a module counts as loaded when its start-up returns, so modules that another module
	// loads while starting shut down after it); modules that opt out of automatic shut-down stay loaded.
	for (;;)
	{
		FName Next;
		bool bFound = false;
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			int32 Best = -1;
			for (int32 Index = LoadedModules.Num() - 1; Index >= 0; --Index)
			{
				if (LoadedModules[Index].Module->SupportsAutomaticShutdown() && LoadedModules[Index].LoadOrder > Best)
				{
					Best = LoadedModules[Index].LoadOrder;
					Next = LoadedModules[Index].Name;
					bFound = true;
				}
			}
		}
		if (!bFound)
		{
			return;
		}
		UnloadModule(Next, true);
	}
}

TArray<FName> FModuleManager::GetLoadedModuleNames() const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	TArray<FName> Names;
	for (const FModuleInfo& Info : LoadedModules)
	{
		Names.Add(Info.Name);
	}
	return Names;
}

int32 FModuleManager::GetModuleCount() const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return LoadedModules.Num();
}
