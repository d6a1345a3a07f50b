// Records the core subsystem's dynamic events.
#include "Z9CoreTestListener.h"

// Each string is the exact token that tests compare against Events, and their order records the
// order in which the events fired.
void UZ9CoreTestListener::HandleLoginChanged(bool bLoggedIn)
{
	Events.Add(bLoggedIn ? TEXT("changed:true") : TEXT("changed:false"));
}

void UZ9CoreTestListener::HandleTFARequired()
{
	Events.Add(TEXT("tfa"));
}

void UZ9CoreTestListener::HandleUserLogin(bool bStatus)
{
	Events.Add(bStatus ? TEXT("login:true") : TEXT("login:false"));
}

#include "Modules/ModuleManager.h"

// Registers the listener module with the default implementation, so UZ9CoreTestListener is
// available to the tests that bind it.
IMPLEMENT_MODULE(FDefaultModuleImpl, Z9CoreTestListener)
