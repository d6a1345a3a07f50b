// FLogCapture: records every log line while it exists, with all categories raised to VeryVerbose, for tests.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "Misc/OutputDevice.h"
#include "UObject/NameTypes.h"
#include <mutex>

/** One captured log line. */
struct UE_STANDIN_ONLY FLogCaptureEntry
{
	FName Category;
	ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
	FString Message;
};

/**
 * Registers with GLog for its lifetime and raises every log category (also ones registered meanwhile) to
 * VeryVerbose; the destructor unregisters and gives every category back the verbosity it had. Captures nest.
 * Message comparisons are exact and case-sensitive.
 */
class UE_STANDIN_ONLY CORE_API FLogCapture : public FOutputDevice
{
public:
	FLogCapture();
	virtual ~FLogCapture() override;

	FLogCapture(const FLogCapture&) = delete;
	FLogCapture& operator=(const FLogCapture&) = delete;

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	virtual bool CanBeUsedOnAnyThread() const override { return true; }
	virtual bool CanBeUsedOnMultipleThreads() const override { return true; }

	/** Whether a line with exactly this text was logged at this verbosity. */
	bool Contains(ELogVerbosity::Type Verbosity, const FString& ExactMessage) const;
	bool Contains(const FName& Category, ELogVerbosity::Type Verbosity, const FString& ExactMessage) const;
	/** Whether a line at this verbosity contains the text. */
	bool ContainsSubstring(ELogVerbosity::Type Verbosity, const FString& Substring) const;
	/** Whether a line at any verbosity contains the text. */
	bool ContainsSubstring(const FString& Substring) const;

	/** Lines at this verbosity. */
	int32 Count(ELogVerbosity::Type Verbosity) const;
	/** Lines at this verbosity with exactly this text. */
	int32 Count(ELogVerbosity::Type Verbosity, const FString& ExactMessage) const;
	/** Lines at this verbosity that contain the text. */
	int32 CountSubstring(ELogVerbosity::Type Verbosity, const FString& Substring) const;

	TArray<FLogCaptureEntry> GetEntries() const;
	TArray<FLogCaptureEntry> GetEntries(const FName& Category) const;
	/** Every captured line in the editor's format, one per line (handy in test failure messages). */
	FString ToString() const;
	void Clear();

private:
	template <typename Predicate>
	int32 CountIf(Predicate Pred) const;

	mutable std::mutex Mutex;
	TArray<FLogCaptureEntry> Entries;
};
