// IWebBrowserModule: the "WebBrowser" module's interface, giving the browser singleton.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"

class IWebBrowserSingleton;

class IWebBrowserModule : public IModuleInterface
{
public:
	/** Loads the module when needed. */
	static IWebBrowserModule& Get()
	{
		return FModuleManager::LoadModuleChecked<IWebBrowserModule>("WebBrowser");
	}
	static bool IsAvailable()
	{
		return FModuleManager::Get().IsModuleLoaded("WebBrowser");
	}

	virtual IWebBrowserSingleton* GetSingleton() = 0;
	/** Whether pages can run (false for the stand-in's recording browser). */
	virtual bool IsWebModuleAvailable() const = 0;
};
