// SDockTab: label, content, activation and closing.
#include "Widgets/Docking/SDockTab.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/SWindow.h"

SDockTab::SDockTab() = default;

SDockTab::~SDockTab() = default;

void SDockTab::Construct(const FArguments& InArgs)
{
	// Only the fallback label comes from elsewhere: TryInvokeTab sets the spawner display name
	// after construction.
	TabRole = InArgs._TabRole;
	TabLabel = InArgs._Label;
	ContentPadding = InArgs._ContentPadding;
	bShouldAutosize = InArgs._ShouldAutosize;
	OnTabClosed = InArgs._OnTabClosed;
	OnTabActivated = InArgs._OnTabActivated;
	OnCanCloseTab = InArgs._OnCanCloseTab;
	ChildSlot.Padding(InArgs._ContentPadding)[InArgs._Content.Widget];
}

FText SDockTab::GetTabLabel() const
{
	// An unset label, or one that evaluates to empty text, falls back to the spawner's display
	// name, so a tab with no label shows the name its spawner gave it.
	if (TabLabel.IsSet())
	{
		const FText Label = TabLabel.Get();
		if (!Label.IsEmpty())
		{
			return Label;
		}
	}
	return SpawnerDisplayName;
}

void SDockTab::SetContent(TSharedRef<SWidget> InContent)
{
	ChildSlot[InContent];
}

TSharedRef<SWidget> SDockTab::GetContent()
{
	return ChildSlot.GetWidget();
}

bool SDockTab::RequestCloseTab()
{
	// Returns false with no side effects when the tab is already closed or CanCloseTab vetoes;
	// true means the close ran.
	if (!bIsOpen || !CanCloseTab())
	{
		return false;
	}
	CloseTabImmediately();
	return true;
}

void SDockTab::CloseTabImmediately()
{
	if (!bIsOpen)
	{
		return;
	}
	// Cleared first so re-entrant calls stop at the check above; destroying the window fires its
	// closed event, whose handler calls back into this method.
	bIsOpen = false;
	// The tab may lose its last owner (its window) below.
	TSharedRef<SDockTab> Self = SharedThis(this);
	// Listeners run before the manager drops the tab from its live list and before the window is
	// destroyed.
	OnTabClosed.ExecuteIfBound(Self);
	if (TSharedPtr<FTabManager> Manager = MyTabManager.Pin())
	{
		Manager->OnTabClosing(Self);
	}
	if (TSharedPtr<SWindow> Window = ParentWindow.Pin())
	{
		ParentWindow.Reset();
		// Destruction is skipped when the window is already closed, as when the close began from
		// the window itself.
		if (!Window->IsWindowClosed())
		{
			// Without a running Slate application the window is destroyed directly.
			if (FSlateApplication::IsInitialized())
			{
				FSlateApplication::Get().DestroyWindowImmediately(Window.ToSharedRef());
			}
			else
			{
				Window->DestroyWindowImmediately();
			}
		}
		// The closed window lets go of the tab and its content.
		Window->SetContent(SNullWidget::NullWidget);
	}
}

void SDockTab::ActivateInParent(ETabActivationCause InActivationCause)
{
	// Activating a closed tab does nothing; otherwise the global manager records this tab before
	// the activation callback runs.
	if (!bIsOpen)
	{
		return;
	}
	FGlobalTabmanager::Get()->SetActiveTab(SharedThis(this));
	OnTabActivated.ExecuteIfBound(SharedThis(this), InActivationCause);
}

bool SDockTab::IsActive() const
{
	// Compares raw pointers against the global active tab; a closed tab never counts as active,
	// even while still recorded there.
	return bIsOpen && FGlobalTabmanager::Get()->GetActiveTab().Get() == this;
}
