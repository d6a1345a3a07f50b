// A module library for module-manager tests: logs its start-up and shut-down with its own name.
#include "Logging/LogMacros.h"
#include "Modules/ModuleManager.h"

#ifndef TEST_MODULE_NAME
#error TEST_MODULE_NAME must name the module
#endif

#define TEST_MODULE_STRINGIFY2(X) #X
#define TEST_MODULE_STRINGIFY(X) TEST_MODULE_STRINGIFY2(X)

class FTestLoggingModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		UE_LOG(LogTemp, Display, TEXT("%s started"), TEXT(TEST_MODULE_STRINGIFY(TEST_MODULE_NAME)));
	}
	virtual void ShutdownModule() override
	{
		UE_LOG(LogTemp, Display, TEXT("%s shut down"), TEXT(TEST_MODULE_STRINGIFY(TEST_MODULE_NAME)));
	}
};

IMPLEMENT_MODULE(FTestLoggingModule, TEST_MODULE_NAME)
