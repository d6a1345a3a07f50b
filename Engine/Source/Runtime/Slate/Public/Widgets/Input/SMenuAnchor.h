// SMenuAnchor: content that can open a menu next to it. Headless, an open menu is a widget the anchor holds.
#pragma once

#include "CoreTypes.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SMenuAnchor : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SMenuAnchor)
		: _Content()
		, _MenuContent()
		, _Placement(MenuPlacement_BelowAnchor)
		, _FitInWindow(true)
		, _UseApplicationMenuStack(true)
		{}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_ARGUMENT(TSharedPtr<SWidget>, MenuContent)
		SLATE_EVENT(FOnGetContent, OnGetMenuContent)
		SLATE_EVENT(FOnIsOpenChanged, OnMenuOpenChanged)
		SLATE_ATTRIBUTE(EMenuPlacement, Placement)
		SLATE_ARGUMENT(bool, FitInWindow)
		SLATE_ARGUMENT(bool, UseApplicationMenuStack)
	SLATE_END_ARGS()

	SMenuAnchor();
	void Construct(const FArguments& InArgs);

	/** Opens the menu (its content comes from OnGetMenuContent when bound, else from MenuContent) or closes it. */
	virtual void SetIsOpen(bool InIsOpen, const bool bFocusMenu = true, const int32 FocusUserIndex = 0);
	bool IsOpen() const { return bIsOpen; }
	bool ShouldOpenDueToClick() const { return !bIsOpen; }

	void SetContent(TSharedRef<SWidget> InContent) { ChildSlot[InContent]; }
	void SetMenuContent(TSharedRef<SWidget> InMenuContent) { MenuContent = InMenuContent; }
	UE_STANDIN_ONLY void SetOnGetMenuContent(FOnGetContent InOnGetMenuContent) { OnGetMenuContent = MoveTemp(InOnGetMenuContent); }
	UE_STANDIN_ONLY void SetOnMenuOpenChanged(FOnIsOpenChanged InOnMenuOpenChanged) { OnMenuOpenChanged = MoveTemp(InOnMenuOpenChanged); }
	UE_STANDIN_ONLY EMenuPlacement GetMenuPlacement() const { return Placement.Get(); }
	void SetMenuPlacement(TAttribute<EMenuPlacement> InMenuPlacement) { Placement = MoveTemp(InMenuPlacement); }

	/** The menu shown while open; null while closed. */
	UE_STANDIN_ONLY TSharedPtr<SWidget> GetOpenMenuContent() const { return bIsOpen ? OpenMenuContent : TSharedPtr<SWidget>(); }

protected:
	TSharedPtr<SWidget> MenuContent;
	TSharedPtr<SWidget> OpenMenuContent;
	FOnGetContent OnGetMenuContent;
	FOnIsOpenChanged OnMenuOpenChanged;
	TAttribute<EMenuPlacement> Placement;
	bool bIsOpen = false;
};
