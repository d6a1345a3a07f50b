#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"
#include "Framework/Commands/UICommandInfo.h"

/** The web bridge's UI commands: open the catalog tab, and show the catalog page of the selected product or finish (Alt+R). */
class Z9VELTAWEBBRIDGE_API FZ9veltaWebBridgeCommands : public TCommands<FZ9veltaWebBridgeCommands>
{
public:
	FZ9veltaWebBridgeCommands();

	virtual void RegisterCommands() override;

	TSharedPtr<FUICommandInfo> OpenPluginWindow;
	TSharedPtr<FUICommandInfo> ViewProductDetails;
};
