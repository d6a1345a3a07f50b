// FLogCapture: the recording output device for tests.
#include "Logging/LogCapture.h"
#include "Logging/LogSuppressionInterface.h"
#include "Misc/OutputDeviceRedirector.h"

FLogCapture::FLogCapture()
{
	FLogSuppressionInterface::Get().PushVerbosityOverride(ELogVerbosity::VeryVerbose);
	GLog->AddOutputDevice(this);
}

FLogCapture::~FLogCapture()
{
	GLog->RemoveOutputDevice(this);
	FLogSuppressionInterface::Get().PopVerbosityOverride();
}

void FLogCapture::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	FLogCaptureEntry Entry;
	Entry.Category = Category;
	Entry.Verbosity = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
	Entry.Message = V ? V : TEXT("");
	std::lock_guard<std::mutex> Lock(Mutex);
	Entries.Add(MoveTemp(Entry));
}

template <typename Predicate>
int32 FLogCapture::CountIf(Predicate Pred) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	int32 Result = 0;
	for (const FLogCaptureEntry& Entry : Entries)
	{
		if (Pred(Entry))
		{
			++Result;
		}
	}
	return Result;
}

bool FLogCapture::Contains(ELogVerbosity::Type Verbosity, const FString& ExactMessage) const
{
	return Count(Verbosity, ExactMessage) > 0;
}

bool FLogCapture::Contains(const FName& Category, ELogVerbosity::Type Verbosity, const FString& ExactMessage) const
{
	return CountIf([&](const FLogCaptureEntry& Entry)
		{ return Entry.Category == Category && Entry.Verbosity == Verbosity && Entry.Message.Equals(ExactMessage, ESearchCase::CaseSensitive); }) > 0;
}

bool FLogCapture::ContainsSubstring(ELogVerbosity::Type Verbosity, const FString& Substring) const
{
	return CountSubstring(Verbosity, Substring) > 0;
}

bool FLogCapture::ContainsSubstring(const FString& Substring) const
{
	return CountIf([&](const FLogCaptureEntry& Entry) { return Entry.Message.Contains(Substring, ESearchCase::CaseSensitive); }) > 0;
}

int32 FLogCapture::Count(ELogVerbosity::Type Verbosity) const
{
	return CountIf([&](const FLogCaptureEntry& Entry) { return Entry.Verbosity == Verbosity; });
}

int32 FLogCapture::Count(ELogVerbosity::Type Verbosity, const FString& ExactMessage) const
{
	return CountIf([&](const FLogCaptureEntry& Entry)
		{ return Entry.Verbosity == Verbosity && Entry.Message.Equals(ExactMessage, ESearchCase::CaseSensitive); });
}

int32 FLogCapture::CountSubstring(ELogVerbosity::Type Verbosity, const FString& Substring) const
{
	return CountIf([&](const FLogCaptureEntry& Entry)
		{ return Entry.Verbosity == Verbosity && Entry.Message.Contains(Substring, ESearchCase::CaseSensitive); });
}

TArray<FLogCaptureEntry> FLogCapture::GetEntries() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Entries;
}

TArray<FLogCaptureEntry> FLogCapture::GetEntries(const FName& Category) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Entries.FilterByPredicate([&](const FLogCaptureEntry& Entry) { return Entry.Category == Category; });
}

FString FLogCapture::ToString() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	FString Result;
	for (const FLogCaptureEntry& Entry : Entries)
	{
		Result += FOutputDeviceHelper::FormatLogLine(Entry.Verbosity, Entry.Category, *Entry.Message);
		Result += TEXT("\n");
	}
	return Result;
}

void FLogCapture::Clear()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Entries.Empty();
}
