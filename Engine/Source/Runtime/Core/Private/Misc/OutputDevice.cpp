// FOutputDevice, the log line format, GLog, GError, GWarn and the standard-output and file devices.
#include "Misc/OutputDevice.h"
#include "Containers/UnrealString.h"
#include "Containers/StringConv.h"
#include "HAL/FileManager.h"
#include "Misc/FeedbackContext.h"
#include "Misc/OutputDeviceError.h"
#include "Misc/OutputDeviceFile.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdOutput.h"
#include "Misc/Paths.h"
#include "UObject/NameTypes.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
	const std::chrono::steady_clock::time_point GProcessStart = std::chrono::steady_clock::now();

	double SecondsSinceStart()
	{
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - GProcessStart).count();
	}

	void WriteUtf8Line(FILE* Stream, const FString& Line)
	{
		const std::string Utf8 = ToUtf8(Line);
		std::fwrite(Utf8.data(), 1, Utf8.size(), Stream);
		std::fputc('\n', Stream);
	}
}

void FOutputDevice::Log(const TCHAR* S)
{
	Serialize(S, ELogVerbosity::Log, NAME_None);
}

void FOutputDevice::Log(ELogVerbosity::Type Verbosity, const TCHAR* S)
{
	Serialize(S, Verbosity, NAME_None);
}

void FOutputDevice::Log(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Str)
{
	Serialize(Str, Verbosity, Category);
}

void FOutputDevice::Log(const FString& S)
{
	Log(*S);
}

void FOutputDevice::Log(ELogVerbosity::Type Verbosity, const FString& S)
{
	Log(Verbosity, *S);
}

void FOutputDevice::Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& S)
{
	Log(Category, Verbosity, *S);
}

FString FOutputDeviceHelper::FormatLogTime(ELogTimes::Type LogTime, const double Time)
{
	switch (LogTime)
	{
	case ELogTimes::UTC:
	case ELogTimes::Local:
	{
		const auto Now = std::chrono::system_clock::now();
		const std::time_t Seconds = std::chrono::system_clock::to_time_t(Now);
		const int32 Millis = static_cast<int32>(std::chrono::duration_cast<std::chrono::milliseconds>(Now.time_since_epoch()).count() % 1000);
		std::tm Parts{};
		if (LogTime == ELogTimes::UTC)
		{
			gmtime_r(&Seconds, &Parts);
		}
		else
		{
			localtime_r(&Seconds, &Parts);
		}
		return FString::Printf(TEXT("[%04d.%02d.%02d-%02d.%02d.%02d:%03d]"), Parts.tm_year + 1900, Parts.tm_mon + 1, Parts.tm_mday,
			Parts.tm_hour, Parts.tm_min, Parts.tm_sec, Millis);
	}
	case ELogTimes::SinceGStartTime:
		return FString::Printf(TEXT("[%8.3f]"), Time >= 0.0 ? Time : SecondsSinceStart());
	default:
		return FString();
	}
}

FString FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message, ELogTimes::Type LogTime, const double Time)
{
	FString Line = FormatLogTime(LogTime, Time);
	if (!Category.IsNone())
	{
		Line += Category.ToString();
		Line += TEXT(": ");
	}
	const uint8 Level = Verbosity & ELogVerbosity::VerbosityMask;
	if (Level != ELogVerbosity::Log && Level != ELogVerbosity::NoLogging)
	{
		Line += ToString(static_cast<ELogVerbosity::Type>(Level));
		Line += TEXT(": ");
	}
	if (Message)
	{
		Line += Message;
	}
	return Line;
}

// ---------------------------------------------------------------------------------------------------------------
// GLog

struct FOutputDeviceRedirector::FImpl
{
	std::recursive_mutex Mutex;
	std::vector<FOutputDevice*> Devices;
	bool bBacklogEnabled = false;
	struct FLine
	{
		FString Text;
		ELogVerbosity::Type Verbosity;
		FName Category;
		double Time;
	};
	std::vector<FLine> Backlog;
	std::thread::id PrimaryThread = std::this_thread::get_id();
};

FOutputDeviceRedirector::FOutputDeviceRedirector() : Impl(new FImpl()) {}
FOutputDeviceRedirector::~FOutputDeviceRedirector() { delete Impl; }

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	// Never destroyed: modules may log while the process exits.
	static FOutputDeviceRedirector* Instance = new FOutputDeviceRedirector();
	return Instance;
}

FOutputDeviceRedirector* GetGlobalLogSingleton()
{
	return FOutputDeviceRedirector::Get();
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* OutputDevice)
{
	if (!OutputDevice)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	for (FOutputDevice* Existing : Impl->Devices)
	{
		if (Existing == OutputDevice)
		{
			return;
		}
	}
	Impl->Devices.push_back(OutputDevice);
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* OutputDevice)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	auto& Devices = Impl->Devices;
	for (auto It = Devices.begin(); It != Devices.end();)
	{
		It = *It == OutputDevice ? Devices.erase(It) : It + 1;
	}
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* OutputDevice)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	for (FOutputDevice* Existing : Impl->Devices)
	{
		if (Existing == OutputDevice)
		{
			return true;
		}
	}
	return false;
}

void FOutputDeviceRedirector::EnableBacklog(bool bEnable)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	Impl->bBacklogEnabled = bEnable;
	if (!bEnable)
	{
		Impl->Backlog.clear();
	}
}

void FOutputDeviceRedirector::SerializeBacklog(FOutputDevice* OutputDevice)
{
	if (!OutputDevice)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	for (const FImpl::FLine& Line : Impl->Backlog)
	{
		OutputDevice->Serialize(*Line.Text, Line.Verbosity, Line.Category, Line.Time);
	}
}

void FOutputDeviceRedirector::SetCurrentThreadAsPrimaryThread()
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	Impl->PrimaryThread = std::this_thread::get_id();
}

void FOutputDeviceRedirector::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	Serialize(V, Verbosity, Category, SecondsSinceStart());
}

void FOutputDeviceRedirector::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category, const double Time)
{
	const TCHAR* Text = V ? V : TEXT("");
	// Devices are called one line at a time under the lock, so no device sees lines interleaved or after removal.
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	if (Impl->bBacklogEnabled)
	{
		Impl->Backlog.push_back({FString(Text), Verbosity, Category, Time});
	}
	// A device may add or remove devices while it runs; iterate over a copy.
	const std::vector<FOutputDevice*> Devices = Impl->Devices;
	for (FOutputDevice* Device : Devices)
	{
		Device->Serialize(Text, Verbosity, Category, Time);
	}
}

void FOutputDeviceRedirector::Flush()
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	const std::vector<FOutputDevice*> Devices = Impl->Devices;
	for (FOutputDevice* Device : Devices)
	{
		Device->Flush();
	}
}

void FOutputDeviceRedirector::TearDown()
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	const std::vector<FOutputDevice*> Devices = std::move(Impl->Devices);
	Impl->Devices.clear();
	for (FOutputDevice* Device : Devices)
	{
		Device->Flush();
		Device->TearDown();
	}
}

// ---------------------------------------------------------------------------------------------------------------
// GError and GWarn

namespace
{
	class FOutputDeviceStdError final : public FOutputDeviceError
	{
	public:
		constexpr FOutputDeviceStdError() = default;

		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			WriteUtf8Line(stderr, FString(TEXT("Fatal error: ")) + (V ? V : TEXT("")));
			std::fflush(stderr);
		}
		virtual void HandleError() override
		{
			std::fflush(stdout);
			std::fflush(stderr);
		}
		virtual bool CanBeUsedOnAnyThread() const override { return true; }
	};

	FOutputDeviceStdError GStdErrorDevice;
	FFeedbackContext GDefaultFeedbackContext;
}

FOutputDeviceError* GError = &GStdErrorDevice;
FFeedbackContext* GWarn = &GDefaultFeedbackContext;

void FFeedbackContext::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	const uint8 Level = Verbosity & ELogVerbosity::VerbosityMask;
	if (Level == ELogVerbosity::Error || Level == ELogVerbosity::Warning)
	{
		const bool bError = Level == ELogVerbosity::Error || TreatWarningsAsErrors;
		const FString Line = FOutputDeviceHelper::FormatLogLine(bError ? ELogVerbosity::Error : ELogVerbosity::Warning, Category, V);
		std::lock_guard<std::mutex> Lock(Mutex);
		(bError ? Errors : Warnings).Add(Line);
	}
	GLog->Serialize(V, Verbosity, Category);
}

int32 FFeedbackContext::GetNumErrors() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Errors.Num();
}

int32 FFeedbackContext::GetNumWarnings() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Warnings.Num();
}

void FFeedbackContext::GetErrorsAndWarningsAndEmpty(TArray<FString>& OutWarningsAndErrors)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	OutWarningsAndErrors = MoveTemp(Errors);
	OutWarningsAndErrors.Append(Warnings);
	Errors.Empty();
	Warnings.Empty();
}

void FFeedbackContext::ClearWarningsAndErrors()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Errors.Empty();
	Warnings.Empty();
}

// ---------------------------------------------------------------------------------------------------------------
// Standard output and file devices

void FOutputDeviceStdOutput::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	WriteUtf8Line(stdout, FOutputDeviceHelper::FormatLogLine(Verbosity, Category, V, LogTimes));
	const uint8 Level = Verbosity & ELogVerbosity::VerbosityMask;
	if (Level <= ELogVerbosity::Warning)
	{
		std::fflush(stdout);
	}
}

void FOutputDeviceStdOutput::Flush()
{
	std::fflush(stdout);
}

FOutputDevice* GetStandardOutputDevice()
{
	static FOutputDeviceStdOutput* Device = new FOutputDeviceStdOutput();
	return Device;
}

FOutputDeviceFile::FOutputDeviceFile(const TCHAR* InFilename, bool bDisableBackup)
{
	if (InFilename && *InFilename)
	{
		Filename = InFilename;
	}
	else
	{
		const FString ProjectFile = FPaths::GetProjectFilePath();
		const FString Base = ProjectFile.IsEmpty() ? FString(TEXT("Editor")) : FPaths::GetBaseFilename(ProjectFile);
		Filename = FPaths::ProjectLogDir() / (Base + TEXT(".log"));
	}
}

FOutputDeviceFile::~FOutputDeviceFile()
{
	TearDown();
}

bool FOutputDeviceFile::OpenIfNeeded()
{
	if (File || bOpenFailed)
	{
		return File != nullptr;
	}
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(Filename), true);
	File = std::fopen(TCHAR_TO_UTF8(*Filename), "ab");
	bOpenFailed = File == nullptr;
	return File != nullptr;
}

void FOutputDeviceFile::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (OpenIfNeeded())
	{
		WriteUtf8Line(File, FOutputDeviceHelper::FormatLogLine(Verbosity, Category, V, ELogTimes::UTC));
	}
}

void FOutputDeviceFile::Flush()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (File)
	{
		std::fflush(File);
	}
}

void FOutputDeviceFile::TearDown()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (File)
	{
		std::fclose(File);
		File = nullptr;
	}
}
