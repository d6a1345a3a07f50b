/*
 * Defines the plugin's editor command set. The constructor names the command context and ties its
 * icons to the plugin's style set. RegisterCommands creates two buttons: OpenPluginWindow, with no
 * default shortcut, and ViewProductDetails, bound to Alt+R.
 */
#include "Z9veltaWebBridgeCommands.h"

#include "Framework/Commands/InputChord.h"
#include "Framework/Commands/UICommandInfo.h"
#include "InputCoreTypes.h"
#include "Internationalization/Internationalization.h"
#include "Z9veltaWebBridgeStyle.h"

#define LOCTEXT_NAMESPACE "FZ9veltaWebBridgeModule"

FZ9veltaWebBridgeCommands::FZ9veltaWebBridgeCommands()
	: TCommands<FZ9veltaWebBridgeCommands>(TEXT("Z9veltaWebBridge"), NSLOCTEXT("Contexts", "Z9veltaWebBridge", "Z9veltaWebBridge Plugin"), NAME_None,
		FZ9veltaWebBridgeStyle::GetStyleSetName())
{
}

void FZ9veltaWebBridgeCommands::RegisterCommands()
{
	UI_COMMAND(OpenPluginWindow, "Z9 Catalog", "Browse and download Z9VELTA assets", EUserInterfaceActionType::Button, FInputChord());
	UI_COMMAND(ViewProductDetails, "View Z9 Product/Finish Details", "Open product or finish details for selected Z9 asset", EUserInterfaceActionType::Button,
		FInputChord(EKeys::R, EModifierKey::Alt));
}

#undef LOCTEXT_NAMESPACE
