// Log categories, verbosity names, the category registry and the UE_LOG back end.
#include "Logging/LogCategory.h"
#include "Logging/CoreLogCategories.h"
#include "Logging/LogMacros.h"
#include "Logging/LogSuppressionInterface.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceError.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Parse.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

DEFINE_LOG_CATEGORY(LogTemp);
DEFINE_LOG_CATEGORY(LogCore);
DEFINE_LOG_CATEGORY(LogInit);
DEFINE_LOG_CATEGORY(LogExit);
DEFINE_LOG_CATEGORY(LogExec);
DEFINE_LOG_CATEGORY(LogHAL);
DEFINE_LOG_CATEGORY(LogSerialization);
DEFINE_LOG_CATEGORY(LogStreaming);
DEFINE_LOG_CATEGORY(LogOutputDevice);
DEFINE_LOG_CATEGORY(LogLoad);
DEFINE_LOG_CATEGORY(LogProcess);

namespace
{
	const TCHAR* const GVerbosityNames[] = {
		TEXT("NoLogging"), TEXT("Fatal"), TEXT("Error"), TEXT("Warning"), TEXT("Display"), TEXT("Log"), TEXT("Verbose"), TEXT("VeryVerbose"),
	};
}

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	const uint8 Level = Verbosity & ELogVerbosity::VerbosityMask;
	return Level < ELogVerbosity::NumVerbosity ? GVerbosityNames[Level] : TEXT("UknownVerbosity");
}

bool TryParseLogVerbosity(const TCHAR* String, ELogVerbosity::Type& OutVerbosity)
{
	if (!String)
	{
		return false;
	}
	const FString Name = FString(String).TrimStartAndEnd();
	for (uint8 Level = 0; Level < ELogVerbosity::NumVerbosity; ++Level)
	{
		if (Name.Equals(GVerbosityNames[Level], ESearchCase::IgnoreCase))
		{
			OutVerbosity = static_cast<ELogVerbosity::Type>(Level);
			return true;
		}
	}
	if (Name.Equals(TEXT("All"), ESearchCase::IgnoreCase))
	{
		OutVerbosity = ELogVerbosity::All;
		return true;
	}
	if (Name.Equals(TEXT("None"), ESearchCase::IgnoreCase) || Name.Equals(TEXT("Off"), ESearchCase::IgnoreCase))
	{
		OutVerbosity = ELogVerbosity::NoLogging;
		return true;
	}
	return false;
}

ELogVerbosity::Type ParseLogVerbosityFromString(const FString& String)
{
	ELogVerbosity::Type Result = ELogVerbosity::NoLogging;
	TryParseLogVerbosity(*String, Result);
	return Result;
}

FLogCategoryBase::FLogCategoryBase(const TCHAR* CategoryName, ELogVerbosity::Type DefaultVerbosity, ELogVerbosity::Type CompileTimeVerbosity)
	: FLogCategoryBase(FName(CategoryName), DefaultVerbosity, CompileTimeVerbosity)
{
}

FLogCategoryBase::FLogCategoryBase(const FName& CategoryName, ELogVerbosity::Type DefaultVerbosity, ELogVerbosity::Type CompileTimeVerbosity)
	: DefaultVerbosityLevel(static_cast<ELogVerbosity::Type>(DefaultVerbosity & ELogVerbosity::VerbosityMask))
	, CompileTimeVerbosityLevel(CompileTimeVerbosity)
	, CategoryFName(CategoryName)
{
	Verbosity.store(std::min<uint8>(DefaultVerbosityLevel, CompileTimeVerbosityLevel), std::memory_order_relaxed);
	Register();
}

FLogCategoryBase::~FLogCategoryBase()
{
	FLogSuppressionInterface::Get().DisassociateSuppress(this);
}

void FLogCategoryBase::Register()
{
	FLogSuppressionInterface::Get().AssociateSuppress(this);
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	const uint8 Level = NewVerbosity & ELogVerbosity::VerbosityMask;
	Verbosity.store(std::min<uint8>(std::min<uint8>(Level, ELogVerbosity::All), CompileTimeVerbosityLevel), std::memory_order_relaxed);
}

void FLogCategoryBase::ResetFromDefault()
{
	SetVerbosity(DefaultVerbosityLevel);
}

// ---------------------------------------------------------------------------------------------------------------
// Registry

struct FLogSuppressionInterface::FImpl
{
	mutable std::recursive_mutex Mutex;
	// Registration order is kept so that name listings are stable.
	std::vector<FLogCategoryBase*> Categories;
	// Settings by name (lower-case FName comparison index), applied to categories registered later.
	std::vector<std::pair<FName, ELogVerbosity::Type>> NamedSettings;
	bool bHasGlobalSetting = false;
	ELogVerbosity::Type GlobalSetting = ELogVerbosity::Log;

	struct FOverride
	{
		ELogVerbosity::Type Verbosity;
		std::vector<std::pair<FLogCategoryBase*, ELogVerbosity::Type>> Saved;
	};
	std::vector<FOverride> Overrides;

	// The verbosity a category should have from its declaration and the stored settings.
	ELogVerbosity::Type SettledVerbosity(const FLogCategoryBase* Category) const
	{
		ELogVerbosity::Type Result = Category->GetDefaultVerbosity();
		if (bHasGlobalSetting)
		{
			Result = GlobalSetting;
		}
		for (const auto& Setting : NamedSettings)
		{
			if (Setting.first == Category->GetCategoryName())
			{
				Result = Setting.second;
			}
		}
		return Result;
	}

	// Applies a verbosity, or records it as the value to restore when an override is active.
	void Apply(FLogCategoryBase* Category, ELogVerbosity::Type Verbosity)
	{
		if (Overrides.empty())
		{
			Category->SetVerbosity(Verbosity);
			return;
		}
		for (auto& Saved : Overrides.front().Saved)
		{
			if (Saved.first == Category)
			{
				Saved.second = Verbosity;
			}
		}
	}
};

FLogSuppressionInterface& FLogSuppressionInterface::Get()
{
	// Never destroyed: categories in other modules may unregister during process exit.
	static FLogSuppressionInterface* Instance = new FLogSuppressionInterface();
	return *Instance;
}

FLogSuppressionInterface::FLogSuppressionInterface() : Impl(new FImpl()) {}
FLogSuppressionInterface::~FLogSuppressionInterface() { delete Impl; }

void FLogSuppressionInterface::AssociateSuppress(FLogCategoryBase* Category)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	Impl->Categories.push_back(Category);
	const ELogVerbosity::Type Settled = Impl->SettledVerbosity(Category);
	if (Impl->Overrides.empty())
	{
		Category->SetVerbosity(Settled);
		return;
	}
	// The outermost override restores what the category would have had; inner ones restore the raised level.
	for (size_t Index = 0; Index < Impl->Overrides.size(); ++Index)
	{
		const ELogVerbosity::Type Before = Index == 0 ? Settled : Impl->Overrides[Index - 1].Verbosity;
		Impl->Overrides[Index].Saved.emplace_back(Category, Before);
	}
	Category->SetVerbosity(Impl->Overrides.back().Verbosity);
}

void FLogSuppressionInterface::DisassociateSuppress(FLogCategoryBase* Category)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	auto& Categories = Impl->Categories;
	Categories.erase(std::remove(Categories.begin(), Categories.end(), Category), Categories.end());
	for (auto& Override : Impl->Overrides)
	{
		auto& Saved = Override.Saved;
		Saved.erase(std::remove_if(Saved.begin(), Saved.end(), [Category](const auto& Entry) { return Entry.first == Category; }), Saved.end());
	}
}

void FLogSuppressionInterface::SetCategoryVerbosity(const FName& CategoryName, ELogVerbosity::Type Verbosity)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	auto& Settings = Impl->NamedSettings;
	Settings.erase(std::remove_if(Settings.begin(), Settings.end(), [&CategoryName](const auto& Entry) { return Entry.first == CategoryName; }), Settings.end());
	Settings.emplace_back(CategoryName, Verbosity);
	for (FLogCategoryBase* Category : Impl->Categories)
	{
		if (Category->GetCategoryName() == CategoryName)
		{
			Impl->Apply(Category, Verbosity);
		}
	}
}

void FLogSuppressionInterface::SetGlobalVerbosity(ELogVerbosity::Type Verbosity)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	// A global setting replaces every earlier per-category one.
	Impl->NamedSettings.clear();
	Impl->bHasGlobalSetting = true;
	Impl->GlobalSetting = Verbosity;
	for (FLogCategoryBase* Category : Impl->Categories)
	{
		Impl->Apply(Category, Verbosity);
	}
}

void FLogSuppressionInterface::ResetToDefaults()
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	Impl->NamedSettings.clear();
	Impl->bHasGlobalSetting = false;
	for (FLogCategoryBase* Category : Impl->Categories)
	{
		Impl->Apply(Category, Category->GetDefaultVerbosity());
	}
}

bool FLogSuppressionInterface::ApplyLogCommands(const TCHAR* Commands)
{
	if (!Commands)
	{
		return true;
	}
	bool bAllUnderstood = true;
	TArray<FString> Entries;
	FString(Commands).ParseIntoArray(Entries, TEXT(","), true);
	for (const FString& RawEntry : Entries)
	{
		TArray<FString> Words;
		RawEntry.ParseIntoArrayWS(Words);
		if (Words.Num() == 0)
		{
			continue;
		}
		if (Words.Num() != 2)
		{
			UE_LOG(LogCore, Warning, TEXT("Log command '%s' is not of the form '<Category> <Verbosity>'"), *RawEntry.TrimStartAndEnd());
			bAllUnderstood = false;
			continue;
		}
		const FString& Name = Words[0];
		const FString& Level = Words[1];
		const bool bGlobal = Name.Equals(TEXT("global"), ESearchCase::IgnoreCase);
		if (Level.Equals(TEXT("default"), ESearchCase::IgnoreCase) || Level.Equals(TEXT("reset"), ESearchCase::IgnoreCase))
		{
			if (bGlobal)
			{
				ResetToDefaults();
				continue;
			}
			std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
			auto& Settings = Impl->NamedSettings;
			const FName CategoryName(*Name);
			Settings.erase(std::remove_if(Settings.begin(), Settings.end(), [&CategoryName](const auto& Entry) { return Entry.first == CategoryName; }), Settings.end());
			for (FLogCategoryBase* Category : Impl->Categories)
			{
				if (Category->GetCategoryName() == CategoryName)
				{
					Impl->Apply(Category, Impl->SettledVerbosity(Category));
				}
			}
			continue;
		}
		ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
		if (!TryParseLogVerbosity(*Level, Verbosity))
		{
			UE_LOG(LogCore, Warning, TEXT("Unknown log verbosity '%s' for '%s'"), *Level, *Name);
			bAllUnderstood = false;
			continue;
		}
		if (bGlobal)
		{
			SetGlobalVerbosity(Verbosity);
		}
		else
		{
			SetCategoryVerbosity(FName(*Name), Verbosity);
		}
	}
	return bAllUnderstood;
}

bool ApplyLogCommands(const FString& Commands)
{
	return FLogSuppressionInterface::Get().ApplyLogCommands(*Commands);
}

void FLogSuppressionInterface::ProcessConfigAndCommandLine()
{
	if (GConfig)
	{
		TArray<FString> Lines;
		if (GConfig->GetSection(TEXT("Core.Log"), Lines, GEngineIni))
		{
			for (const FString& Line : Lines)
			{
				FString Name, Level;
				if (Line.Split(TEXT("="), &Name, &Level))
				{
					ApplyLogCommands(*(Name.TrimStartAndEnd() + TEXT(" ") + Level.TrimStartAndEnd()));
				}
			}
		}
	}
	FString Commands;
	if (FParse::Value(FCommandLine::Get(), TEXT("LogCmds="), Commands, false))
	{
		ApplyLogCommands(*Commands);
	}
}

FLogCategoryBase* FLogSuppressionInterface::FindCategory(const FName& CategoryName) const
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	for (FLogCategoryBase* Category : Impl->Categories)
	{
		if (Category->GetCategoryName() == CategoryName)
		{
			return Category;
		}
	}
	return nullptr;
}

TArray<FName> FLogSuppressionInterface::GetCategoryNames() const
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	TArray<FName> Names;
	for (FLogCategoryBase* Category : Impl->Categories)
	{
		Names.AddUnique(Category->GetCategoryName());
	}
	return Names;
}

void FLogSuppressionInterface::PushVerbosityOverride(ELogVerbosity::Type Verbosity)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	FImpl::FOverride Override;
	Override.Verbosity = Verbosity;
	for (FLogCategoryBase* Category : Impl->Categories)
	{
		// Inside an outer override, the value to restore is what the category would settle to, not the raised level.
		const ELogVerbosity::Type Before = Impl->Overrides.empty() ? Category->GetVerbosity() : Impl->Overrides.back().Verbosity;
		Override.Saved.emplace_back(Category, Before);
		Category->SetVerbosity(Verbosity);
	}
	Impl->Overrides.push_back(std::move(Override));
}

void FLogSuppressionInterface::PopVerbosityOverride()
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	if (Impl->Overrides.empty())
	{
		return;
	}
	FImpl::FOverride Override = std::move(Impl->Overrides.back());
	Impl->Overrides.pop_back();
	for (const auto& Saved : Override.Saved)
	{
		Saved.first->SetVerbosity(Saved.second);
	}
}

// ---------------------------------------------------------------------------------------------------------------
// UE_LOG back end

namespace UE::Logging::Private
{
	void BasicLog(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Message)
	{
		GLog->Serialize(Message, Verbosity, Category.GetCategoryName());
	}

	void BasicFatalLog(const FLogCategoryBase& Category, const ANSICHAR* File, int32 Line, const TCHAR* Message)
	{
		GLog->Serialize(Message, ELogVerbosity::Fatal, Category.GetCategoryName());
		GLog->Flush();
		const FString Report = FString::Printf(TEXT("%s [%hs:%d]"), Message, File, Line);
		if (GError)
		{
			GError->Serialize(*Report, ELogVerbosity::Fatal, Category.GetCategoryName());
			GError->HandleError();
		}
		std::fflush(nullptr);
		std::abort();
	}
}
