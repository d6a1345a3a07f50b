// The export dialog: its modal window, its two boxes with their defaults, and what its buttons and the title
// bar's close button do.
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "SZ9OutlinerExportDialog.h"
#include "SlateWidgetQuery.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

namespace
{
	// One call of the export delegate, holding the two strings it received.
	struct FExportCall
	{
		FString ProjectName;
		FString Revision;
	};

	/** What a user does in the dialog: type into the boxes (unless null), then press a button or close the window. */
	struct FUserAction
	{
		// A null pointer leaves a box untouched, while an empty string clears it.
		const TCHAR* ProjectName = nullptr;
		const TCHAR* Revision = nullptr;
		/** "Export CSV", "Cancel" or empty for the title bar's close button. */
		FString Button;
	};
}

class FZ9OutlinerExportDialogTest : public ::testing::Test
{
protected:
	void TearDown() override { FSlateApplication::Get().SetModalWindowResponder(nullptr); }

	/** Opens the dialog; the responder records the window and its initial box texts, then acts. */
	TArray<FExportCall> Run(const FUserAction& Action, bool bBindExport = true)
	{
		// Calls lives on this frame and is captured by reference. The test relies on OpenDialog
		// running the modal responder before it returns, so every export call is already recorded
		// when Calls is returned.
		TArray<FExportCall> Calls;
		// Action is copied into the responder. ShownWindow, InitialTexts and Texts are stored on
		// the fixture so the test can inspect them after Run.
		FSlateApplication::Get().SetModalWindowResponder([this, Action, &Calls](TSharedRef<SWindow> Window) {
			ShownWindow = Window;
			TArray<TSharedRef<SEditableTextBox>> Boxes = SlateWidgetQuery::FindWidgetsOfClass<SEditableTextBox>(Window);
			ASSERT_EQ(Boxes.Num(), 2);
			// These are read before any typing, so they are the defaults the dialog filled in.
			InitialTexts = {Boxes[0]->GetText().ToString(), Boxes[1]->GetText().ToString()};
			Texts = SlateWidgetQuery::CollectTexts(Window);
			if (Action.ProjectName)
			{
				Boxes[0]->SimulateTyping(FText::FromString(Action.ProjectName));
			}
			if (Action.Revision)
			{
				Boxes[1]->SimulateTyping(FText::FromString(Action.Revision));
			}
			// An empty button name closes the window the way the title bar's close button would,
			// without pressing either button.
			if (Action.Button.IsEmpty())
			{
				Window->RequestDestroyWindow();
				return;
			}
			TSharedPtr<SButton> Button = SlateWidgetQuery::FindButtonWithText(Window, Action.Button);
			ASSERT_TRUE(Button.IsValid());
			Button->SimulateClick();
		});
		FOnZ9OutlinerExport OnExport;
		if (bBindExport)
		{
			// The delegate checks that the window is still open when it fires, which means the
			// export runs before the dialog closes.
			OnExport.BindLambda([this, &Calls](const FString& ProjectName, const FString& Revision) {
				EXPECT_FALSE(ShownWindow->IsWindowClosed());
				Calls.Add({ProjectName, Revision});
			});
		}
		// The default project name passed here is Apartment; the revision box is expected to
		// default to 01.
		SZ9OutlinerExportDialog::OpenDialog(TEXT("Apartment"), OnExport);
		return Calls;
	}

	TSharedPtr<SWindow> ShownWindow;
	TArray<FString> InitialTexts;
	TArray<FString> Texts;
};

TEST_F(FZ9OutlinerExportDialogTest, WindowShowsTheBoxesWithTheirDefaults)
{
	Run({nullptr, nullptr, TEXT("Cancel")});
	ASSERT_TRUE(ShownWindow.IsValid());
	EXPECT_EQ(ShownWindow->GetTitle().ToString(), TEXT("Export Product Schedule"));
	EXPECT_EQ(ShownWindow->GetSizingRule(), ESizingRule::Autosized);
	EXPECT_TRUE(ShownWindow->HasCloseBox());
	EXPECT_FALSE(ShownWindow->HasMaximizeBox());
	EXPECT_FALSE(ShownWindow->HasMinimizeBox());
	EXPECT_TRUE(ShownWindow->IsModalWindow());
	// After Cancel, the modal window is closed.
	EXPECT_TRUE(ShownWindow->IsWindowClosed());
	EXPECT_EQ(InitialTexts, (TArray<FString>{TEXT("Apartment"), TEXT("01")}));
	// The collected texts are the title, the two labels and the buttons, with Cancel before Export
	// CSV; the boxes' own texts are not among them.
	EXPECT_EQ(Texts, (TArray<FString>{TEXT("Export Product Schedule"), TEXT("Project Name:"), TEXT("Revision:"), TEXT("Cancel"), TEXT("Export CSV")}));
}

TEST_F(FZ9OutlinerExportDialogTest, ButtonsAndCloseBoxDecideWhatIsExported)
{
	struct FCase
	{
		const char* Name;
		FUserAction Action;
		TArray<FString> Expected;
	};
	// An empty Expected means no export call is made. Clearing the project box yields Untitled
	// Project rather than the Apartment passed in, while whitespace-only or padded input passes
	// through untouched.
	const FCase Cases[] = {
		{"defaults exported", {nullptr, nullptr, TEXT("Export CSV")}, {TEXT("Apartment"), TEXT("01")}},
		{"typed texts exported as typed", {TEXT("A/B C\\D"), TEXT("2"), TEXT("Export CSV")}, {TEXT("A/B C\\D"), TEXT("2")}},
		{"cleared boxes give the defaults", {TEXT(""), TEXT(""), TEXT("Export CSV")}, {TEXT("Untitled Project"), TEXT("01")}},
		{"blanks are not trimmed", {TEXT("   "), TEXT(" 3 "), TEXT("Export CSV")}, {TEXT("   "), TEXT(" 3 ")}},
		{"cancel exports nothing", {TEXT("X"), nullptr, TEXT("Cancel")}, {}},
		{"title bar close exports nothing", {TEXT("X"), nullptr, FString()}, {}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const TArray<FExportCall> Calls = Run(Case.Action);
		if (Case.Expected.Num() == 0)
		{
			EXPECT_EQ(Calls.Num(), 0);
		}
		else
		{
			ASSERT_EQ(Calls.Num(), 1);
			EXPECT_EQ(Calls[0].ProjectName, Case.Expected[0]);
			EXPECT_EQ(Calls[0].Revision, Case.Expected[1]);
		}
		// Every case, whether it exports or not, ends with the window closed.
		EXPECT_TRUE(ShownWindow->IsWindowClosed());
	}
}

TEST_F(FZ9OutlinerExportDialogTest, UnboundExportOnlyClosesTheWindow)
{
	// Passing false leaves the delegate unbound, so Export CSV calls nothing but still closes the
	// window.
	const TArray<FExportCall> Calls = Run({nullptr, nullptr, TEXT("Export CSV")}, false);
	EXPECT_EQ(Calls.Num(), 0);
	EXPECT_TRUE(ShownWindow->IsWindowClosed());
}

TEST_F(FZ9OutlinerExportDialogTest, WidgetOnItsOwnExportsWithoutAWindow)
{
	TArray<FString> Exported;
	TSharedRef<SZ9OutlinerExportDialog> Dialog = SNew(SZ9OutlinerExportDialog)
		.OnExport_Lambda([&Exported](const FString& ProjectName, const FString& Revision) { Exported.Add(ProjectName + TEXT("|") + Revision); });
	const TArray<TSharedRef<SEditableTextBox>> Boxes = SlateWidgetQuery::FindWidgetsOfClass<SEditableTextBox>(Dialog);
	ASSERT_EQ(Boxes.Num(), 2);
	// Built directly rather than through OpenDialog, the boxes start at Untitled Project and 01.
	EXPECT_EQ(Boxes[0]->GetText().ToString(), TEXT("Untitled Project"));
	EXPECT_EQ(Boxes[1]->GetText().ToString(), TEXT("01"));
	// The top-level window count before the clicks, used to show that Cancel opens and closes no
	// window.
	const int32 Windows = FSlateApplication::Get().GetTopLevelWindows().Num();

	SlateWidgetQuery::FindButtonWithText(Dialog, TEXT("Export CSV"))->SimulateClick();
	EXPECT_EQ(Exported, TArray<FString>{TEXT("Untitled Project|01")});

	// Cancel without a window exports nothing, opens or closes no window, and leaves the dialog as it was.
	Boxes[0]->SimulateTyping(FText::FromString(TEXT("Loft")));
	SlateWidgetQuery::FindButtonWithText(Dialog, TEXT("Cancel"))->SimulateClick();
	EXPECT_EQ(Exported.Num(), 1);
	EXPECT_EQ(FSlateApplication::Get().GetTopLevelWindows().Num(), Windows);
	SlateWidgetQuery::FindButtonWithText(Dialog, TEXT("Export CSV"))->SimulateClick();
	// The typed Loft survived Cancel, and the untouched revision is still 01.
	EXPECT_EQ(Exported, (TArray<FString>{TEXT("Untitled Project|01"), TEXT("Loft|01")}));
}
