// FMenuBuilder, FMenuBarBuilder and FToolBarBuilder: record menu and tool bar entries into a multi-box.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBox.h"
#include "Framework/MultiBox/MultiBoxDefs.h"
#include "Framework/MultiBox/MultiBoxExtender.h"
#include "Framework/SlateDelegates.h"
#include "Styling/CoreStyle.h"
#include "Textures/SlateIcon.h"

class SLATE_API FMultiBoxBuilder
{
public:
	FMultiBoxBuilder(const EMultiBoxType::Type InType, FMultiBoxCustomization InCustomization, const bool bInShouldCloseWindowAfterMenuSelection,
		const TSharedPtr<const FUICommandList>& InCommandList, TSharedPtr<FExtender> InExtender = TSharedPtr<FExtender>(), FName InTutorialHighlightName = NAME_None,
		FName InMenuName = NAME_None);
	virtual ~FMultiBoxBuilder() = default;

	void AddEditableText(const FText& InLabel, const FText& InToolTip, const FSlateIcon& InIcon, const TAttribute<FText>& InTextAttribute,
		const FOnTextCommitted& InOnTextCommitted = FOnTextCommitted(), const FOnTextChanged& InOnTextChanged = FOnTextChanged(), bool bInReadOnly = false);

	void PushCommandList(const TSharedRef<const FUICommandList> CommandList) { CommandListStack.Add(CommandList); }
	void PopCommandList()
	{
		if (CommandListStack.Num() > 0) CommandListStack.Pop();
	}
	TSharedPtr<const FUICommandList> GetTopCommandList() const { return CommandListStack.Num() > 0 ? CommandListStack.Last() : TSharedPtr<const FUICommandList>(); }
	void PushExtender(TSharedRef<FExtender> InExtender) { ExtenderStack.Add(InExtender); }
	void PopExtender()
	{
		if (ExtenderStack.Num() > 0) ExtenderStack.Pop();
	}
	const TSharedRef<FMultiBox>& GetMultiBox() const { return MultiBox; }

	/** A widget showing the recorded entries. */
	virtual TSharedRef<SWidget> MakeWidget();

protected:
	/** Runs the extensions registered for the hook and position. */
	virtual void ApplyHook(FName InExtensionHook, EExtensionHook::Position HookPosition) = 0;
	UE_STANDIN_ONLY void AddBlock(const TSharedRef<FMultiBlock>& Block) { MultiBox->AddMultiBlock(Block); }

	TArray<TSharedPtr<const FUICommandList>> CommandListStack;
	TArray<TSharedPtr<FExtender>> ExtenderStack;
	TSharedRef<FMultiBox> MultiBox;
	FName MenuName;
};

class SLATE_API FBaseMenuBuilder : public FMultiBoxBuilder
{
public:
	FBaseMenuBuilder(const EMultiBoxType::Type InType, const bool bInShouldCloseWindowAfterMenuSelection, TSharedPtr<const FUICommandList> InCommandList,
		bool bInCloseSelfOnly, TSharedPtr<FExtender> InExtender = TSharedPtr<FExtender>(), const ISlateStyle* InStyleSet = &FCoreStyle::Get(),
		FName InTutorialHighlightName = NAME_None, FName InMenuName = NAME_None);

	/** An entry running a command (through the builder's command list). */
	void AddMenuEntry(const TSharedPtr<const FUICommandInfo> InCommand, FName InExtensionHook = NAME_None, const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(), const FSlateIcon& InIconOverride = FSlateIcon(), FName InTutorialHighlightName = NAME_None,
		const TAttribute<EVisibility>& InVisibilityOverride = TAttribute<EVisibility>());
	/** An entry running an action. */
	void AddMenuEntry(const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FSlateIcon& InIcon, const FUIAction& UIAction,
		FName InExtensionHook = NAME_None, const EUserInterfaceActionType UserInterfaceActionType = EUserInterfaceActionType::Button,
		FName InTutorialHighlightName = NAME_None, const TAttribute<FText>& InInputBindingOverride = TAttribute<FText>(),
		const TAttribute<EVisibility>& InVisibilityOverride = TAttribute<EVisibility>());
	/** An entry showing a widget and running an action. */
	void AddMenuEntry(const FUIAction& UIAction, const TSharedRef<SWidget> Contents, const FName& InExtensionHook = NAME_None,
		const TAttribute<FText>& InToolTip = TAttribute<FText>(), const EUserInterfaceActionType UserInterfaceActionType = EUserInterfaceActionType::Button,
		FName InTutorialHighlightName = NAME_None, const TAttribute<EVisibility>& InVisibilityOverride = TAttribute<EVisibility>());

protected:
	bool bCloseSelfOnly;
	UE_STANDIN_ONLY const ISlateStyle* StyleSet;
};

class SLATE_API FMenuBuilder : public FBaseMenuBuilder
{
public:
	FMenuBuilder(const bool bInShouldCloseWindowAfterMenuSelection, TSharedPtr<const FUICommandList> InCommandList,
		TSharedPtr<FExtender> InExtender = TSharedPtr<FExtender>(), const bool bInCloseSelfOnly = false, const ISlateStyle* InStyleSet = &FCoreStyle::Get(),
		bool bInSearchable = true, FName InMenuName = NAME_None, bool bInRecursivelySearchable = true);

	/** Starts a section (with a heading when the text is not empty); extensions at the hook run around it. */
	void BeginSection(FName InExtensionHook, const TAttribute<FText>& InHeadingText = TAttribute<FText>());
	void EndSection();
	void AddMenuSeparator(FName InExtensionHook = NAME_None);
	void AddSeparator(FName InExtensionHook = NAME_None) { AddMenuSeparator(InExtensionHook); }

	void AddSubMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip, const FNewMenuDelegate& InSubMenu,
		const FUIAction& InUIAction, FName InExtensionHook, const EUserInterfaceActionType InUserInterfaceActionType, const bool bInOpenSubMenuOnClick = false,
		const FSlateIcon& InIcon = FSlateIcon(), const bool bInShouldCloseWindowAfterMenuSelection = true);
	void AddSubMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip, const FNewMenuDelegate& InSubMenu,
		const bool bInOpenSubMenuOnClick = false, const FSlateIcon& InIcon = FSlateIcon(), const bool bInShouldCloseWindowAfterMenuSelection = true,
		FName InExtensionHook = NAME_None, FName InTutorialHighlightName = NAME_None);
	void AddSubMenu(const TSharedRef<SWidget> Contents, const FNewMenuDelegate& InSubMenu, const bool bInOpenSubMenuOnClick = false,
		const bool bInShouldCloseWindowAfterMenuSelection = true);

	void AddWidget(TSharedRef<SWidget> InWidget, const FText& Label, bool bNoIndent = false, bool bSearchable = true,
		const TAttribute<FText>& InToolTipText = TAttribute<FText>());

protected:
	virtual void ApplyHook(FName InExtensionHook, EExtensionHook::Position HookPosition) override;

private:
	FName CurrentSectionExtensionHook;
	bool bSectionNeedsToBeApplied = false;
};

class SLATE_API FMenuBarBuilder : public FBaseMenuBuilder
{
public:
	FMenuBarBuilder(TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender = TSharedPtr<FExtender>(),
		const ISlateStyle* InStyleSet = &FCoreStyle::Get(), FName InMenuName = NAME_None);

	/** A pull-down menu filled by InPullDownMenu when it opens. */
	void AddPullDownMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip, const FNewMenuDelegate& InPullDownMenu,
		FName InExtensionHook = NAME_None, FName InTutorialHighlightName = NAME_None);

protected:
	virtual void ApplyHook(FName InExtensionHook, EExtensionHook::Position HookPosition) override;
};

class SLATE_API FToolBarBuilder : public FMultiBoxBuilder
{
public:
	FToolBarBuilder(TSharedPtr<const FUICommandList> InCommandList, FMultiBoxCustomization InCustomization,
		TSharedPtr<FExtender> InExtender = TSharedPtr<FExtender>(), const bool InForceSmallIcons = false);

	/** A button running a command (through the builder's command list). */
	void AddToolBarButton(const TSharedPtr<const FUICommandInfo> InCommand, FName InExtensionHook = NAME_None, const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(), const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(),
		FName InTutorialHighlightName = NAME_None, FNewMenuDelegate InCustomMenuDelegate = FNewMenuDelegate(),
		TAttribute<EVisibility> InVisibilityOverride = TAttribute<EVisibility>());
	/** A button running an action. */
	void AddToolBarButton(const FUIAction& InAction, FName InExtensionHook = NAME_None, const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(), const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(),
		const EUserInterfaceActionType UserInterfaceActionType = EUserInterfaceActionType::Button, FName InTutorialHighlightName = NAME_None,
		TAttribute<EVisibility> InVisibilityOverride = TAttribute<EVisibility>());
	/** A button that opens a menu made by InMenuContentGenerator. */
	void AddComboButton(const FUIAction& InAction, const FOnGetContent& InMenuContentGenerator, const TAttribute<FText>& InLabelOverride = TAttribute<FText>(),
		const TAttribute<FText>& InToolTipOverride = TAttribute<FText>(), const TAttribute<FSlateIcon>& InIconOverride = TAttribute<FSlateIcon>(),
		bool bInSimpleComboBox = false, FName InTutorialHighlightName = NAME_None, TAttribute<EVisibility> InVisibilityOverride = TAttribute<EVisibility>());
	void AddToolBarWidget(TSharedRef<SWidget> InWidget, const TAttribute<FText>& InLabel = TAttribute<FText>(), FName InTutorialHighlightName = NAME_None,
		bool bSearchable = true);
	void AddWidget(TSharedRef<SWidget> InWidget, FName InTutorialHighlightName = NAME_None, bool bSearchable = true,
		EHorizontalAlignment InAlignment = HAlign_Fill);
	void AddSeparator(FName InExtensionHook = NAME_None);

	void BeginSection(FName InExtensionHook, bool bInSectionShouldHaveSeparator = true);
	void EndSection();
	void BeginBlockGroup() {}
	void EndBlockGroup() {}
	void SetLabelVisibility(EVisibility InLabelVisibility) { LabelVisibility = InLabelVisibility; }
	void SetIsFocusable(bool bInIsFocusable) {}

protected:
	FToolBarBuilder(const EMultiBoxType::Type InType, TSharedPtr<const FUICommandList> InCommandList, FMultiBoxCustomization InCustomization,
		TSharedPtr<FExtender> InExtender, const bool InForceSmallIcons);

	virtual void ApplyHook(FName InExtensionHook, EExtensionHook::Position HookPosition) override;

private:
	FName CurrentSectionExtensionHook;
	EVisibility LabelVisibility = EVisibility::Visible;
};

class SLATE_API FSlimHorizontalToolBarBuilder : public FToolBarBuilder
{
public:
	FSlimHorizontalToolBarBuilder(TSharedPtr<const FUICommandList> InCommandList, FMultiBoxCustomization InCustomization,
		TSharedPtr<FExtender> InExtender = TSharedPtr<FExtender>(), const bool InForceSmallIcons = false)
		: FToolBarBuilder(EMultiBoxType::SlimHorizontalToolBar, InCommandList, InCustomization, InExtender, InForceSmallIcons)
	{
	}
};
