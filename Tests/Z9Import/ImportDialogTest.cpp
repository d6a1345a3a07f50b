/*
 * Runs FZ9PakImport::ImportPakDialog from the file choice to the toast it raises. The fixture
 * swaps the desktop file dialog for a responder that records each request and either answers with
 * one path or cancels. The tests then read back the notifications the import raised. SetUp clears
 * earlier notifications so every count is per test, and TearDown drops the responder. The cases
 * check the exact dialog request, the success and failure texts, and which icon brush is chosen
 * depending on the registered Z9veltaWebBridgeStyle set.
 */
#include "Brushes/SlateImageBrush.h"
#include "DesktopPlatformModule.h"
#include "Framework/Notifications/NotificationManager.h"
#include "IDesktopPlatform.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Z9ImportTestFixture.h"
#include "Z9PakImport.h"
#include "Widgets/Notifications/SNotificationList.h"

class FZ9ImportDialogTest : public FZ9ImportTest
{
protected:
	void SetUp() override
	{
		FZ9ImportTest::SetUp();
		FModuleManager::Get().LoadModule(TEXT("DesktopPlatform"));
		FSlateNotificationManager::Get().ClearNotificationsForTesting();
	}

	void TearDown() override
	{
		// The responder captures this, so it is removed before the fixture goes away; otherwise a
		// later dialog would call into a dead object.
		FDesktopPlatformModule::SetDialogResponder(nullptr);
		FZ9ImportTest::TearDown();
	}

	/** Answers the next dialogs with Answer (or cancels when it is empty) and records what was asked. */
	void AnswerDialogs(const FString& Answer)
	{
		// Answer is captured by value. Every call appends its request, and returning false with no
		// files is how a cancelled dialog looks to the caller.
		FDesktopPlatformModule::SetDialogResponder([this, Answer](const FFileDialogRequest& Request, TArray<FString>& OutFiles)
		{
			Requests.Add(Request);
			if (Answer.IsEmpty())
			{
				return false;
			}
			OutFiles.Add(Answer);
			return true;
		});
	}

	TArray<TSharedRef<SNotificationItem>> Notifications() const
	{
		return FSlateNotificationManager::Get().GetNotificationsForTesting();
	}

	// Every dialog request in the order asked; tests assert its size to show the import opens one
	// dialog.
	TArray<FFileDialogRequest> Requests;
};

TEST_F(FZ9ImportDialogTest, SuccessCountsEveryAttemptedFileAndUsesTheEngineNoteIcon)
{
	// The only file entry cannot be written (a folder holds its name): still a success, with 1 attempted file.
	IFileManager::Get().MakeDirectory(*ContentPath(TEXT("Z9VELTA/Blocked.uasset")), true);
	const FString Package = WritePackage({FZ9PackageEntry::File(TEXT("Game/Z9VELTA/Blocked.uasset"), TEXT("x"))}, true);
	AnswerDialogs(Package);

	FZ9PakImport::ImportPakDialog();

	// One open-file dialog with no parent window, starting in the project directory and filtered
	// to .z9pak. It has no flags, so multiple selection is off.
	ASSERT_EQ(Requests.Num(), 1);
	EXPECT_EQ(Requests[0].Kind, EFileDialogKind::OpenFile);
	EXPECT_EQ(Requests[0].ParentWindowHandle, nullptr);
	EXPECT_TRUE(Requests[0].Title.Equals(TEXT("Select .z9pak to import")));
	EXPECT_TRUE(Requests[0].DefaultPath.Equals(FPaths::ProjectDir()));
	EXPECT_TRUE(Requests[0].DefaultFile.IsEmpty());
	EXPECT_TRUE(Requests[0].FileTypes.Equals(TEXT("Z9Pak Files (*.z9pak)|*.z9pak")));
	EXPECT_EQ(Requests[0].Flags, 0u);

	const TArray<TSharedRef<SNotificationItem>> Items = Notifications();
	ASSERT_EQ(Items.Num(), 1);
	EXPECT_TRUE(Items[0]->GetText().ToString().Equals(TEXT("Imported 1 files into Content/"))) << Items[0]->GetText().ToString();
	EXPECT_EQ(Items[0]->GetCompletionState(), SNotificationItem::CS_Success);
	EXPECT_FLOAT_EQ(Items[0]->GetExpireDuration(), 5.0f);
	EXPECT_FLOAT_EQ(Items[0]->GetFadeOutDuration(), 0.5f);
	EXPECT_TRUE(Items[0]->IsFireAndForget());
	// No Z9veltaWebBridgeStyle set is registered here, so the engine note brush is used.
	EXPECT_EQ(Items[0]->GetImage(), FAppStyle::GetBrush(TEXT("MessageLog.Note")));
}

TEST_F(FZ9ImportDialogTest, FailureShowsTheExtractionErrorWithTheWebBridgeIcon)
{
	FSlateStyleSet Style(TEXT("Z9veltaWebBridgeStyle"));
	FSlateImageBrush* Icon = new FSlateImageBrush(FName(TEXT("Icon")), FVector2D(16.0, 16.0));
	Style.Set(TEXT("Z9VELTA.NotificationIcon"), Icon);
	ASSERT_TRUE(FSlateStyleRegistry::RegisterSlateStyle(Style));

	// A directory entry plus the manifest yields no content file, which the import reports as a
	// failure.
	const FString Package = WritePackage({FZ9PackageEntry::Directory(TEXT("Game/")), FZ9PackageEntry::File(TEXT("manifest.json"), TEXT("{}"))}, true);
	AnswerDialogs(Package);
	FZ9PakImport::ImportPakDialog();
	// Style lives on this stack frame, so it must leave the registry before the test returns.
	FSlateStyleRegistry::UnRegisterSlateStyle(Style);

	const TArray<TSharedRef<SNotificationItem>> Items = Notifications();
	ASSERT_EQ(Items.Num(), 1);
	EXPECT_TRUE(Items[0]->GetText().ToString().Equals(TEXT("Import failed: No files were processed from the package"))) << Items[0]->GetText().ToString();
	EXPECT_EQ(Items[0]->GetCompletionState(), SNotificationItem::CS_Fail);
	EXPECT_EQ(Items[0]->GetImage(), Icon);
}

TEST_F(FZ9ImportDialogTest, StyleWithoutTheIconFallsBackToTheEngineNote)
{
	FSlateStyleSet Style(TEXT("Z9veltaWebBridgeStyle"));
	ASSERT_TRUE(FSlateStyleRegistry::RegisterSlateStyle(Style));
	// A path with no file behind it fails with the open error. The registered set has no
	// Z9VELTA.NotificationIcon, so the icon falls back.
	AnswerDialogs(Project.GetDir() / TEXT("Missing.z9pak"));
	FZ9PakImport::ImportPakDialog();
	FSlateStyleRegistry::UnRegisterSlateStyle(Style);

	const TArray<TSharedRef<SNotificationItem>> Items = Notifications();
	ASSERT_EQ(Items.Num(), 1);
	EXPECT_TRUE(Items[0]->GetText().ToString().Equals(TEXT("Import failed: Cannot open or too small .z9pak")));
	EXPECT_EQ(Items[0]->GetImage(), FAppStyle::GetBrush(TEXT("MessageLog.Note")));
}

TEST_F(FZ9ImportDialogTest, CancelledDialogImportsNothingAndSaysNothing)
{
	// An empty answer makes the responder cancel: the dialog is still asked once, but nothing is
	// imported, shown or logged under the Z9PakImport prefix.
	AnswerDialogs(FString());
	FZ9PakImport::ImportPakDialog();
	EXPECT_EQ(Requests.Num(), 1);
	EXPECT_TRUE(Notifications().IsEmpty());
	EXPECT_FALSE(Log.ContainsSubstring(TEXT("Z9PakImport:"))) << Log.ToString();
}
