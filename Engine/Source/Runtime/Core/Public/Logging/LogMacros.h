// UE_LOG, UE_CLOG and the log category declaration macros; declares LogTemp.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"
#include <type_traits>

namespace UE::Logging::Private
{
	/** Sends a formatted message of a category to GLog. */
	CORE_API void BasicLog(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Message);

	/** Sends a fatal message to GLog, flushes it, reports it through GError and ends the process. */
	[[noreturn]] CORE_API void BasicFatalLog(const FLogCategoryBase& Category, const ANSICHAR* File, int32 Line, const TCHAR* Message);

	template <typename CategoryType>
	inline constexpr ELogVerbosity::Type TCompileTimeVerbosity = std::remove_cvref_t<CategoryType>::CompileTimeVerbosity;
}

/** True when messages of this verbosity are compiled in for the category and not suppressed at runtime. */
#define UE_LOG_ACTIVE(CategoryName, Verbosity) \
	(((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <= ::UE::Logging::Private::TCompileTimeVerbosity<decltype(CategoryName)>) && \
		!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))

#define UE_GET_LOG_VERBOSITY(CategoryName) CategoryName.GetVerbosity()
#define UE_SET_LOG_VERBOSITY(CategoryName, Verbosity) CategoryName.SetVerbosity(ELogVerbosity::Verbosity)

/**
 * Logs a printf-style message (%s takes a const TCHAR*, pass *Str) to a category at a verbosity, e.g.
 * UE_LOG(LogTemp, Warning, TEXT("Missing %s"), *Name). Fatal logs the message and ends the process.
 */
#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		constexpr uint8 UE_LogLevel = ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask; \
		if constexpr (UE_LogLevel == ELogVerbosity::Fatal) \
		{ \
			::UE::Logging::Private::BasicFatalLog(CategoryName, __FILE__, __LINE__, *FString::Printf(Format __VA_OPT__(,) __VA_ARGS__)); \
		} \
		else if constexpr (UE_LogLevel <= ELogVerbosity::COMPILED_IN_MINIMUM_VERBOSITY && \
			UE_LogLevel <= ::UE::Logging::Private::TCompileTimeVerbosity<decltype(CategoryName)>) \
		{ \
			if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity)) \
			{ \
				::UE::Logging::Private::BasicLog(CategoryName, ELogVerbosity::Verbosity, *FString::Printf(Format __VA_OPT__(,) __VA_ARGS__)); \
			} \
		} \
	} while (0)

/** UE_LOG when Condition holds; the condition is only evaluated when the message would be logged. */
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if (UE_LOG_ACTIVE(CategoryName, Verbosity) && (Condition)) \
		{ \
			UE_LOG(CategoryName, Verbosity, Format __VA_OPT__(,) __VA_ARGS__); \
		} \
	} while (0)

/** Runs a statement only when the category would log at this verbosity. */
#define UE_SUPPRESS(CategoryName, Verbosity, ExecuteIfUnsuppressed) \
	do \
	{ \
		if (UE_LOG_ACTIVE(CategoryName, Verbosity)) \
		{ \
			ExecuteIfUnsuppressed; \
		} \
	} while (0)

/** Declares a category defined elsewhere with DEFINE_LOG_CATEGORY; prefix with the module's *_API to share it. */
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern struct FLogCategory##CategoryName : public ::FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName;

/** Defines a category declared with DECLARE_LOG_CATEGORY_EXTERN. */
#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

/** Declares and defines a category private to one source file. */
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static struct FLogCategory##CategoryName : public ::FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName;

/** Declares a category as a static member of a class; define it with DEFINE_LOG_CATEGORY_CLASS. */
#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static struct FLogCategory##CategoryName : public ::FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName;

#define DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName) Class::FLogCategory##CategoryName Class::CategoryName;

/** The general-purpose category. */
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
