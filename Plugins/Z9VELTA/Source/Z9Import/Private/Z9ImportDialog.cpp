#include "CoreMinimal.h"
#include "DesktopPlatformModule.h"
#include "HAL/IConsoleManager.h"
#include "IDesktopPlatform.h"
#include "Misc/Paths.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Z9ImportNotification.h"
#include "Z9PakImport.h"

void FZ9PakImport::ImportPakDialog()
{
	IDesktopPlatform* DesktopPlatform = FDesktopPlatformModule::Get();
	if (!DesktopPlatform)
	{
		return;
	}

	TArray<FString> ChosenFiles;
	const bool bChosen = DesktopPlatform->OpenFileDialog(
		nullptr,
		TEXT("Select .z9pak to import"),
		FPaths::ProjectDir(),
		TEXT(""),
		TEXT("Z9Pak Files (*.z9pak)|*.z9pak"),
		EFileDialogFlags::None,
		ChosenFiles);
	if (!bChosen || ChosenFiles.IsEmpty())
	{
		return;
	}

	TArray<FString> ExtractedFiles;
	FString Error;
	if (ExtractZ9PakToContent(ChosenFiles[0], &ExtractedFiles, &Error, FString()))
	{
		ShowImportNotification(FText::FromString(FString::Printf(TEXT("Imported %d files into Content/"), ExtractedFiles.Num())), SNotificationItem::CS_Success);
	}
	else
	{
		ShowImportNotification(FText::FromString(FString::Printf(TEXT("Import failed: %s"), *Error)), SNotificationItem::CS_Fail);
	}
}

namespace
{
	// The manual import as an editor console command (also reachable through -ExecCmds on the editor's command line).
	FAutoConsoleCommand ImportPakCommand(
		TEXT("Z9VELTA.ImportPak"),
		TEXT("Picks a .z9pak package in the open-file dialog and imports it into Content."),
		FConsoleCommandDelegate::CreateStatic(&FZ9PakImport::ImportPakDialog));
}
