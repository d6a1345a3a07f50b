/*
 * Shows a modal Slate dialog that asks for a project name and revision, then turns the scanned
 * scene products into a CSV product schedule and saves it where the user chooses. OpenDialog
 * builds the window and the dialog and blocks in Slate's modal loop until the window closes. The
 * Export button fills in defaults for empty fields and passes both texts to the caller's delegate
 * before closing the window. GenerateCSV writes a fixed header block, one row per product sorted
 * by brand and then name, and a total, passing every text field through EscapeCSVField.
 * SaveCSVToFile asks for a path through the desktop platform's save dialog and writes the file
 * through a temporary file.
 */
#include "SZ9OutlinerExportDialog.h"

#include "DesktopPlatformModule.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/FileManager.h"
#include "IDesktopPlatform.h"
#include "Interfaces/IPluginManager.h"
#include "Internationalization/Internationalization.h"
#include "Misc/DateTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Misc/Timespan.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"
#include "Z9FileReplace.h"
#include "Z9OutlinerScanner.h"

#define LOCTEXT_NAMESPACE "Z9OutlinerExportDialog"

// Export dialog

SZ9OutlinerExportDialog::~SZ9OutlinerExportDialog() = default;

void SZ9OutlinerExportDialog::Construct(const FArguments& InArgs)
{
	OnExport = InArgs._OnExport;

	// Uses the core style's plain button when the app style has no "PrimaryButton" style, so the
	// Export button is styled either way.
	const FButtonStyle* ExportButtonStyle = FAppStyle::Get().HasWidgetStyle<FButtonStyle>(TEXT("PrimaryButton"))
		? &FAppStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("PrimaryButton"))
		: &FCoreStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("Button"));

	ChildSlot
	[
		SNew(SBorder)
		.BorderImage(FAppStyle::GetBrush(TEXT("ToolPanel.GroupBorder")))
		.Padding(16.0f)
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 0.0f, 0.0f, 16.0f)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("DialogTitle", "Export Product Schedule"))
				.Font(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 14))
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 0.0f, 0.0f, 4.0f)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("ProjectNameLabel", "Project Name:"))
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 0.0f, 0.0f, 12.0f)
			[
				SAssignNew(ProjectNameTextBox, SEditableTextBox)
				.Text(FText::FromString(InArgs._DefaultProjectName))
				.MinDesiredWidth(300.0f)
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 0.0f, 0.0f, 4.0f)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("RevisionLabel", "Revision:"))
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 0.0f, 0.0f, 20.0f)
			[
				SAssignNew(RevisionTextBox, SEditableTextBox)
				.Text(FText::FromString(InArgs._DefaultRevision))
				.MinDesiredWidth(100.0f)
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.HAlign(HAlign_Right)
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot()
				.AutoWidth()
				.Padding(0.0f, 0.0f, 8.0f, 0.0f)
				[
					SNew(SButton)
					.Text(LOCTEXT("CancelButton", "Cancel"))
					.OnClicked(this, &SZ9OutlinerExportDialog::OnCancelClicked)
				]
				+ SHorizontalBox::Slot()
				.AutoWidth()
				[
					SNew(SButton)
					.ButtonStyle(ExportButtonStyle)
					.Text(LOCTEXT("ExportButton", "Export CSV"))
					.OnClicked(this, &SZ9OutlinerExportDialog::OnExportClicked)
				]
			]
		]
	];
}

void SZ9OutlinerExportDialog::OpenDialog(const FString& DefaultProjectName, FOnZ9OutlinerExport OnExport)
{
	TSharedRef<SWindow> Window = SNew(SWindow)
		.Title(LOCTEXT("WindowTitle", "Export Product Schedule"))
		.SizingRule(ESizingRule::Autosized)
		.HasCloseButton(true)
		.SupportsMaximize(false)
		.SupportsMinimize(false);

	// The revision box starts at "01", the same value OnExportClicked uses when the box is left
	// empty.
	TSharedRef<SZ9OutlinerExportDialog> Dialog = SNew(SZ9OutlinerExportDialog)
		.DefaultProjectName(DefaultProjectName)
		.DefaultRevision(TEXT("01"))
		.OnExport(OnExport);
	// ParentWindow is set before the modal loop starts, because the Cancel and Export buttons
	// close the dialog through it.
	Dialog->ParentWindow = Window;
	Window->SetContent(Dialog);

	// AddModalWindow returns only after the window is destroyed, whether by Cancel, Export or the
	// title bar's close button, so the next line runs afterwards.
	FSlateApplication::Get().AddModalWindow(Window, FSlateApplication::Get().GetActiveTopLevelWindow(), false);
	// The window has closed; let go of it so that the window and its content can be freed.
	Dialog->ParentWindow.Reset();
}

FReply SZ9OutlinerExportDialog::OnCancelClicked()
{
	if (ParentWindow.IsValid())
	{
		ParentWindow->RequestDestroyWindow();
	}
	return FReply::Handled();
}

FReply SZ9OutlinerExportDialog::OnExportClicked()
{
	// Empty boxes fall back to defaults, so the delegate never receives an empty name or revision:
	// a blank name becomes "Untitled Project" and a blank revision becomes "01".
	FString ProjectName = ProjectNameTextBox.IsValid() ? ProjectNameTextBox->GetText().ToString() : FString();
	FString Revision = RevisionTextBox.IsValid() ? RevisionTextBox->GetText().ToString() : FString();
	if (ProjectName.IsEmpty())
	{
		ProjectName = TEXT("Untitled Project");
	}
	if (Revision.IsEmpty())
	{
		Revision = TEXT("01");
	}
	// The delegate runs before the window is destroyed, so any work it starts, such as the save
	// dialog, happens while the modal window is still open.
	OnExport.ExecuteIfBound(ProjectName, Revision);
	if (ParentWindow.IsValid())
	{
		ParentWindow->RequestDestroyWindow();
	}
	return FReply::Handled();
}

// CSV product schedule

FString FZ9OutlinerCSVExporter::EscapeCSVField(const FString& Field)
{
	// An empty field is returned unchanged, which also keeps the Field[0] read below within range.
	if (Field.IsEmpty())
	{
		return Field;
	}
	// Texts come from the web service and the user; a spreadsheet would run one that starts like a formula.
	FString Safe = Field;
	const TCHAR First = Field[0];
	// A field starting with one of these characters gets a leading apostrophe, so "=SUM(A1)" is
	// written as "'=SUM(A1)".
	if (First == TEXT('=') || First == TEXT('+') || First == TEXT('-') || First == TEXT('@') || First == TEXT('\t') || First == TEXT('\r'))
	{
		Safe = TEXT("'") + Field;
	}
	// Fields holding a comma, quote or line break are wrapped in quotes with inner quotes doubled:
	// say "hi", ok becomes "say ""hi"", ok".
	if (Safe.Contains(TEXT(",")) || Safe.Contains(TEXT("\"")) || Safe.Contains(TEXT("\n")) || Safe.Contains(TEXT("\r")))
	{
		return TEXT("\"") + Safe.Replace(TEXT("\""), TEXT("\"\"")) + TEXT("\"");
	}
	return Safe;
}

FString FZ9OutlinerCSVExporter::GenerateCSV(const TMap<FString, TSharedPtr<FZ9SceneProduct>>& Products, const FString& ProjectName, const FString& Revision)
{
	// Eleven empty fields, the same width as the eleven-column table header written below.
	const TCHAR* EmptyLine = TEXT(",,,,,,,,,,\n");
	FString CSV;
	CSV += TEXT("Z9VELTA - Product Schedule,,,,,,,,,,\n");
	CSV += EmptyLine;
	CSV += FString::Printf(TEXT("Project:,%s,,,,,,,,,,\n"), *EscapeCSVField(ProjectName));
	CSV += FString::Printf(TEXT("Date:,%s,,,,,,,,,,\n"), *FDateTime::Now().ToString(TEXT("%Y-%m-%d")));
	CSV += FString::Printf(TEXT("Revision:,%s,,,,,,,,,,\n"), *EscapeCSVField(Revision));
	CSV += EmptyLine;
	CSV += TEXT("Prepared by:,,,,,,,,,,\n");
	CSV += TEXT("Name:,,,,,,,,,,\n");
	CSV += TEXT("Company:,,,,,,,,,,\n");
	CSV += TEXT("Email:,,,,,,,,,,\n");
	CSV += EmptyLine;
	CSV += TEXT("FURNITURE SCHEDULE,,,,,,,,,,\n");
	CSV += TEXT("Qty,Brand,Product,Collection,Designer,Category,Dimensions,Weight,Notes,Product URL,Description\n");

	TArray<TSharedPtr<FZ9SceneProduct>> Sorted;
	Products.GenerateValueArray(Sorted);
	// Null entries are dropped before sorting, because the comparator dereferences both of its
	// arguments.
	Sorted.RemoveAll([](const TSharedPtr<FZ9SceneProduct>& Product) { return !Product.IsValid(); });
	// Sorts by brand ignoring case, and by product name when the brands compare equal.
	Sorted.Sort([](const TSharedPtr<FZ9SceneProduct>& A, const TSharedPtr<FZ9SceneProduct>& B) {
		const int32 ByBrand = FCString::Stricmp(*A->Info.Brand, *B->Info.Brand);
		if (ByBrand != 0)
		{
			return ByBrand < 0;
		}
		return FCString::Stricmp(*A->Info.Name, *B->Info.Name) < 0;
	});

	int32 Total = 0;
	for (const TSharedPtr<FZ9SceneProduct>& Product : Sorted)
	{
		const FZ9ProductInfo& Info = Product->Info;
		// Quantity is the product's valid actor count from GetValidActorCount, and Total adds
		// these up for the TOTAL ITEMS line.
		const int32 Quantity = Product->GetValidActorCount();
		Total += Quantity;
		CSV += FString::Printf(TEXT("%d,"), Quantity);
		CSV += EscapeCSVField(Info.Brand) + TEXT(",");
		CSV += EscapeCSVField(Info.Name) + TEXT(",");
		CSV += EscapeCSVField(Info.Collection) + TEXT(",");
		CSV += EscapeCSVField(Info.Designer) + TEXT(",");
		CSV += EscapeCSVField(Info.Category) + TEXT(",");
		CSV += EscapeCSVField(Info.Dimensions) + TEXT(",");
		CSV += EscapeCSVField(Info.Weight) + TEXT(",");
		// The Notes column is always written empty.
		CSV += TEXT(",");
		CSV += EscapeCSVField(Info.ProductURL) + TEXT(",");
		CSV += EscapeCSVField(Info.Description) + TEXT("\n");
	}

	// This version string is used only when IPluginManager does not find the plugin.
	FString Version = TEXT("0.6.0");
	if (const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("Z9VELTA")))
	{
		Version = Plugin->GetDescriptor().VersionName;
	}

	CSV += EmptyLine;
	// Total counts actors, not rows: two products with 3 and 2 actors give "5,TOTAL ITEMS".
	CSV += FString::Printf(TEXT("%d,TOTAL ITEMS,,,,,,,,,,\n"), Total);
	CSV += EmptyLine;
	CSV += FString::Printf(TEXT("Generated by Z9VELTA Plugin v%s,,,,,,,,,,\n"), *Version);
	return CSV;
}

bool FZ9OutlinerCSVExporter::SaveCSVToFile(const FString& CSVContent, const FString& DefaultFileName)
{
	IDesktopPlatform* DesktopPlatform = FDesktopPlatformModule::Get();
	if (!DesktopPlatform)
	{
		UE_LOG(LogTemp, Error, TEXT("FZ9OutlinerCSVExporter: Desktop platform not available"));
		return false;
	}

	// The handle stays null when Slate is not initialized or the active window has no native
	// window, and the save dialog then opens without a parent.
	const void* ParentWindowHandle = nullptr;
	if (FSlateApplication::IsInitialized())
	{
		const TSharedPtr<SWindow> ParentWindow = FSlateApplication::Get().GetActiveTopLevelWindow();
		if (ParentWindow.IsValid() && ParentWindow->GetNativeWindow().IsValid())
		{
			ParentWindowHandle = ParentWindow->GetNativeWindow()->GetOSWindowHandle();
		}
	}

	TArray<FString> OutFiles;
	const bool bChosen = DesktopPlatform->SaveFileDialog(ParentWindowHandle, TEXT("Save Product Schedule"), FPaths::ProjectDir(), DefaultFileName,
		TEXT("CSV Files (*.csv)|*.csv"), EFileDialogFlags::None, OutFiles);
	if (!bChosen || OutFiles.Num() == 0)
	{
		UE_LOG(LogTemp, Log, TEXT("FZ9OutlinerCSVExporter: Save dialog cancelled"));
		return false;
	}

	// Only the first chosen path is used. ".csv" is appended when the path lacks it, ignoring
	// case, so "Schedule" becomes "Schedule.csv" while "Schedule.CSV" is kept as it is.
	FString Path = OutFiles[0];
	if (!Path.EndsWith(TEXT(".csv"), ESearchCase::IgnoreCase))
	{
		Path += TEXT(".csv");
	}
	// Written whole beside the chosen file first and then moved into its place, so that a full disk or a failed
	// move leaves an existing schedule there whole and no partial file.
	const FString TempPath = FZ9FileReplace::MakeTemporaryName(Path);
	if (!FFileHelper::SaveStringToFile(CSVContent, *TempPath, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get()))
	{
		// After a failed write the temporary file is deleted, and control falls through to the
		// error log and the false return.
		IFileManager::Get().Delete(*TempPath, false, false, true);
	}
	else if (FZ9FileReplace::MoveIntoPlace(TempPath, Path))
	{
		// Runs only after the temporary file has been moved onto the chosen path.
		FZ9FileReplace::RemoveLeftovers(Path);
		UE_LOG(LogTemp, Log, TEXT("FZ9OutlinerCSVExporter: Saved CSV to %s"), *Path);
		return true;
	}
	UE_LOG(LogTemp, Error, TEXT("FZ9OutlinerCSVExporter: Failed to save CSV to %s"), *Path);
	return false;
}

#undef LOCTEXT_NAMESPACE
