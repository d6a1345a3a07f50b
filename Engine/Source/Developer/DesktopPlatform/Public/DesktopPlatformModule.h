// FDesktopPlatformModule: the DesktopPlatform module and the headless dialog answering.
//
// Headless dialogs are answered by the responder a test or the host installs with SetDialogResponder: it gets the
// request and fills the chosen paths; returning false (or having no responder) cancels the dialog. The host may also
// answer the next open-file dialog from the command line with -OpenFileDialogAnswer=<path>[;<path>...] (used once,
// before the responder is asked).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "IDesktopPlatform.h"
#include "Modules/ModuleInterface.h"
#include "Templates/Function.h"
#include "Templates/UniquePtr.h"

using FFileDialogResponder UE_STANDIN_ONLY = TFunction<bool(const FFileDialogRequest&, TArray<FString>&)>;

class DESKTOPPLATFORM_API FDesktopPlatformModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** The desktop platform (the module is loaded if needed). */
	static IDesktopPlatform* Get();
	/** The desktop platform if the module is loaded, else null. */
	static IDesktopPlatform* TryGet();

	/** Installs the function that answers dialogs; an empty function removes it. */
	UE_STANDIN_ONLY static void SetDialogResponder(FFileDialogResponder InResponder);
	/** Answers the next open-file dialog with these paths (what -OpenFileDialogAnswer does). */
	UE_STANDIN_ONLY static void SetNextOpenFileDialogAnswer(const TArray<FString>& InPaths);

protected:
	TUniquePtr<IDesktopPlatform> DesktopPlatform;
};
