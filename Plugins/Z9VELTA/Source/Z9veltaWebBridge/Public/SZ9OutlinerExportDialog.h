#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SEditableTextBox;
class SWindow;
struct FZ9SceneProduct;

DECLARE_DELEGATE_TwoParams(FOnZ9OutlinerExport, const FString& /*ProjectName*/, const FString& /*Revision*/);

/** Modal dialog content that asks for the project name and revision of a product schedule. */
class Z9VELTAWEBBRIDGE_API SZ9OutlinerExportDialog : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SZ9OutlinerExportDialog)
		: _DefaultProjectName(TEXT("Untitled Project"))
		, _DefaultRevision(TEXT("01"))
		{}
		SLATE_ARGUMENT(FString, DefaultProjectName)
		SLATE_ARGUMENT(FString, DefaultRevision)
		SLATE_EVENT(FOnZ9OutlinerExport, OnExport)
	SLATE_END_ARGS()

	virtual ~SZ9OutlinerExportDialog() override;

	void Construct(const FArguments& InArgs);

	/** Shows the dialog modally over the editor; returns once its window has closed. */
	static void OpenDialog(const FString& DefaultProjectName, FOnZ9OutlinerExport OnExport);

private:
	FReply OnCancelClicked();
	FReply OnExportClicked();

	TSharedPtr<SWindow> ParentWindow;
	TSharedPtr<SEditableTextBox> ProjectNameTextBox;
	TSharedPtr<SEditableTextBox> RevisionTextBox;
	FOnZ9OutlinerExport OnExport;
};

/** Builds the CSV product schedule of the placed catalog products and writes it where the user picks. */
class Z9VELTAWEBBRIDGE_API FZ9OutlinerCSVExporter
{
public:
	FZ9OutlinerCSVExporter& operator=(const FZ9OutlinerCSVExporter&) = default;
	FZ9OutlinerCSVExporter& operator=(FZ9OutlinerCSVExporter&&) = default;

	static FString GenerateCSV(const TMap<FString, TSharedPtr<FZ9SceneProduct>>& Products, const FString& ProjectName, const FString& Revision);
	/**
	 * Asks for a file through the save dialog and writes the text there as UTF-8 (through a temporary file beside it
	 * that then takes its place, so a failed export leaves an existing file whole); true when written.
	 */
	static bool SaveCSVToFile(const FString& CSVContent, const FString& DefaultFileName);

private:
	static FString EscapeCSVField(const FString& Field);
};
