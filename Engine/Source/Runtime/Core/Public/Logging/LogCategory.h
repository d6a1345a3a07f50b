// FLogCategoryBase and FLogCategory: named log categories with a runtime verbosity and a compile-time ceiling.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"
#include <atomic>

/** A log category: its name, its current verbosity and the verbosity it starts with. Registers itself by name. */
struct CORE_API FLogCategoryBase
{
	FLogCategoryBase(const TCHAR* CategoryName, ELogVerbosity::Type DefaultVerbosity, ELogVerbosity::Type CompileTimeVerbosity);
	FLogCategoryBase(const FName& CategoryName, ELogVerbosity::Type DefaultVerbosity, ELogVerbosity::Type CompileTimeVerbosity);
	~FLogCategoryBase();

	FLogCategoryBase(const FLogCategoryBase&) = delete;
	FLogCategoryBase& operator=(const FLogCategoryBase&) = delete;

	/** True when a message of this verbosity would not be logged. Fatal messages are never suppressed. */
	FORCEINLINE bool IsSuppressed(ELogVerbosity::Type VerbosityLevel) const
	{
		const uint8 Level = VerbosityLevel & ELogVerbosity::VerbosityMask;
		return Level != ELogVerbosity::Fatal && Level > Verbosity.load(std::memory_order_relaxed);
	}

	FORCEINLINE const FName& GetCategoryName() const { return CategoryFName; }
	FORCEINLINE ELogVerbosity::Type GetVerbosity() const { return static_cast<ELogVerbosity::Type>(Verbosity.load(std::memory_order_relaxed)); }
	UE_STANDIN_ONLY FORCEINLINE ELogVerbosity::Type GetDefaultVerbosity() const { return DefaultVerbosityLevel; }
	FORCEINLINE ELogVerbosity::Type GetCompileTimeVerbosity() const { return CompileTimeVerbosityLevel; }

	/** Sets the runtime verbosity; it cannot rise above the compile-time verbosity. */
	void SetVerbosity(ELogVerbosity::Type NewVerbosity);

	/** Returns to the verbosity the category was declared with. */
	void ResetFromDefault();

private:
	void Register();

	std::atomic<uint8> Verbosity{ELogVerbosity::Log};
	ELogVerbosity::Type DefaultVerbosityLevel;
	ELogVerbosity::Type CompileTimeVerbosityLevel;
	FName CategoryFName;
};

/** A category with its default and compile-time verbosity as template arguments, as declared by the log macros. */
template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
struct FLogCategory : public FLogCategoryBase
{
	static_assert((InDefaultVerbosity & ELogVerbosity::VerbosityMask) < ELogVerbosity::NumVerbosity, "Bogus default verbosity.");
	static_assert(InCompileTimeVerbosity < ELogVerbosity::NumVerbosity, "Bogus compile-time verbosity.");

	static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

	FORCEINLINE explicit FLogCategory(const TCHAR* InCategoryName)
		: FLogCategoryBase(InCategoryName, InDefaultVerbosity, InCompileTimeVerbosity)
	{
	}
};
