// Stand-in for a syntax check of the plug-in's Windows sources: the module interface's declaration.
#pragma once

class IModuleInterface
{
public:
	virtual ~IModuleInterface() {}
	virtual void StartupModule() {}
	virtual void ShutdownModule() {}
};
