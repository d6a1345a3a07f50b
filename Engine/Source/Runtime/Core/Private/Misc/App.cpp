// FApp state, shared by the host loop and the modules.
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Runtime/Launch/Resources/Version.h"
#include <atomic>
#include <mutex>

namespace
{
	struct FAppState
	{
		std::mutex Mutex;
		FString ProjectName;
		std::atomic<bool> bUnattended{false};
		std::atomic<double> CurrentTime{0.0};
		std::atomic<double> LastTime{0.0};
		std::atomic<double> DeltaTime{1.0 / 30.0};
		std::atomic<double> IdleTime{0.0};
	};

	FAppState& State()
	{
		static FAppState Instance;
		return Instance;
	}
}

const TCHAR* FApp::GetProjectName()
{
	// Kept per thread so the pointer stays valid while another thread renames the project.
	thread_local FString Copy;
	FAppState& App = State();
	std::lock_guard<std::mutex> Lock(App.Mutex);
	Copy = App.ProjectName;
	return *Copy;
}

void FApp::SetProjectName(const TCHAR* InProjectName)
{
	FAppState& App = State();
	std::lock_guard<std::mutex> Lock(App.Mutex);
	App.ProjectName = InProjectName ? InProjectName : TEXT("");
}

bool FApp::HasProjectName()
{
	FAppState& App = State();
	std::lock_guard<std::mutex> Lock(App.Mutex);
	return !App.ProjectName.IsEmpty() && App.ProjectName != TEXT("None");
}

FString FApp::GetBranchName()
{
	return FString(TEXT(BRANCH_NAME));
}

const TCHAR* FApp::GetBuildVersion()
{
	return TEXT(BRANCH_NAME) TEXT("-CL-0");
}

FGuid FApp::GetSessionId()
{
	static const FGuid SessionId = FGuid::NewGuid();
	return SessionId;
}

FGuid FApp::GetInstanceId()
{
	static const FGuid InstanceId = FGuid::NewGuid();
	return InstanceId;
}

bool FApp::IsUnattended()
{
	return State().bUnattended.load() || FParse::Param(FCommandLine::Get(), TEXT("unattended"));
}

void FApp::SetUnattended(bool bInUnattended)
{
	State().bUnattended.store(bInUnattended);
}

double FApp::GetCurrentTime() { return State().CurrentTime.load(); }
void FApp::SetCurrentTime(double Seconds) { State().CurrentTime.store(Seconds); }
double FApp::GetLastTime() { return State().LastTime.load(); }
void FApp::UpdateLastTime() { State().LastTime.store(State().CurrentTime.load()); }
double FApp::GetDeltaTime() { return State().DeltaTime.load(); }
void FApp::SetDeltaTime(double Seconds) { State().DeltaTime.store(Seconds); }
double FApp::GetIdleTime() { return State().IdleTime.load(); }
void FApp::SetIdleTime(double Seconds) { State().IdleTime.store(Seconds); }
