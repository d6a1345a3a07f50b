// FLogSuppressionInterface: the registry of log categories by name, and runtime verbosity changes such as -LogCmds.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

struct FLogCategoryBase;

/**
 * Every log category registers here under its name (several categories may share a name, e.g. static ones in
 * different files; a change by name applies to all of them). Verbosity settings for names that are not
 * registered yet are kept and applied when such a category appears.
 */
class CORE_API FLogSuppressionInterface
{
public:
	static FLogSuppressionInterface& Get();

	/** Called by every category when it is constructed and destroyed. */
	void AssociateSuppress(FLogCategoryBase* Category);
	void DisassociateSuppress(FLogCategoryBase* Category);

	/**
	 * Applies the [Core.Log] section of the engine ini (when the config system is up), then the command line's
	 * -LogCmds="..." value.
	 */
	void ProcessConfigAndCommandLine();

	/**
	 * Applies a list such as "LogTemp Verbose, LogZ9Mcp VeryVerbose, global Warning". Each entry is a category
	 * name (or "global" for every category) and a verbosity name; "default"/"reset" restores the declared
	 * verbosity and "off"/"none" silences the category. Returns false when any entry was not understood
	 * (the other entries are still applied).
	 */
	UE_STANDIN_ONLY bool ApplyLogCommands(const TCHAR* Commands);

	/** Sets the verbosity of every category with this name, now and for ones registered later. */
	UE_STANDIN_ONLY void SetCategoryVerbosity(const FName& CategoryName, ELogVerbosity::Type Verbosity);

	/** Sets every category, now and for ones registered later. */
	UE_STANDIN_ONLY void SetGlobalVerbosity(ELogVerbosity::Type Verbosity);

	/** Forgets stored settings and returns every category to its declared verbosity. */
	UE_STANDIN_ONLY void ResetToDefaults();

	/** The first category registered with this name, or nullptr. */
	UE_STANDIN_ONLY FLogCategoryBase* FindCategory(const FName& CategoryName) const;

	/** The names of all registered categories, in registration order, without duplicates. */
	UE_STANDIN_ONLY TArray<FName> GetCategoryNames() const;

	/**
	 * Raises every category (including ones registered meanwhile) to the given verbosity until the matching
	 * PopVerbosityOverride, which restores what each category had before. Overrides nest.
	 */
	UE_STANDIN_ONLY void PushVerbosityOverride(ELogVerbosity::Type Verbosity);
	UE_STANDIN_ONLY void PopVerbosityOverride();

private:
	FLogSuppressionInterface();
	~FLogSuppressionInterface();

	struct FImpl;
	FImpl* Impl;
};

/** Shorthand for FLogSuppressionInterface::Get().ApplyLogCommands, e.g. with a -LogCmds= value. */
UE_STANDIN_ONLY CORE_API bool ApplyLogCommands(const FString& Commands);
