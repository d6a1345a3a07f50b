// FFeedbackContext and GWarn: log output that also keeps the warnings and errors reported through it.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/OutputDevice.h"
#include <mutex>

/** Forwards text to GLog and remembers warnings and errors (as formatted log lines). */
class CORE_API FFeedbackContext : public FOutputDevice
{
public:
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	virtual bool CanBeUsedOnAnyThread() const override { return true; }

	bool TreatWarningsAsErrors = false;

	int32 GetNumErrors() const;
	int32 GetNumWarnings() const;
	void GetErrorsAndWarningsAndEmpty(TArray<FString>& OutWarningsAndErrors);
	void ClearWarningsAndErrors();

	/** Progress reporting; the headless editor has no progress window, so these only track nesting. */
	virtual void BeginSlowTask() { ++SlowTaskDepth; }
	virtual void EndSlowTask() { if (SlowTaskDepth > 0) --SlowTaskDepth; }
	virtual bool StatusUpdate(int32 Numerator, int32 Denominator, const TCHAR* StatusText = nullptr) { return true; }
	virtual bool ReceivedUserCancel() { return false; }
	UE_STANDIN_ONLY bool IsSlowTaskActive() const { return SlowTaskDepth > 0; }

private:
	mutable std::mutex Mutex;
	TArray<FString> Warnings;
	TArray<FString> Errors;
	int32 SlowTaskDepth = 0;
};

/** The feedback context of the editor. */
extern CORE_API FFeedbackContext* GWarn;
