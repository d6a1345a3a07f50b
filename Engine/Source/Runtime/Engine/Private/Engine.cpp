// UEngine: engine subsystem collection and the global GEngine.
#include "Engine/Engine.h"

#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"

// World code checks this pointer for null before it broadcasts editor actor events.
UEngine* GEngine = nullptr;

UEngine::UEngine() = default;

// The flag makes Init run its body once. A second call does nothing until PreExit clears the flag.
void UEngine::Init()
{
	if (bInitialized)
	{
		return;
	}
	bInitialized = true;
	EngineSubsystemCollection.Initialize(this);
}

// Subsystems are deinitialized only after Init has run. A second call, or the call from
// FinishDestroy after an explicit PreExit, does nothing.
void UEngine::PreExit()
{
	if (bInitialized)
	{
		EngineSubsystemCollection.Deinitialize();
		bInitialized = false;
	}
}

void UEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
}

void UEngine::FinishDestroy()
{
	PreExit();
	Super::FinishDestroy();
}

// Returns null when the collection holds no subsystem of that class, or when what it returns is
// not an engine subsystem.
UEngineSubsystem* UEngine::GetEngineSubsystemBase(TSubclassOf<UEngineSubsystem> SubsystemClass) const
{
	return Cast<UEngineSubsystem>(EngineSubsystemCollection.GetSubsystemInternal(SubsystemClass.Get()));
}

class FEngineModule : public IModuleInterface
{
};

IMPLEMENT_MODULE(FEngineModule, Engine)
