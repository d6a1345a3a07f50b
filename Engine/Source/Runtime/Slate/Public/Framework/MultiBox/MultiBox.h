// FMultiBox and FMultiBlock: the entries a menu or tool bar builder recorded, for display and inspection.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxDefs.h"
#include "Framework/SlateDelegates.h"
#include "Misc/Attribute.h"
#include "Templates/SharedPointer.h"
#include "Textures/SlateIcon.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FMenuBuilder;
DECLARE_DELEGATE_OneParam(FNewMenuDelegate, FMenuBuilder&);

/** One entry of a menu or tool bar. */
class SLATE_API FMultiBlock
{
public:
	FMultiBlock(EMultiBlockType InType, const TSharedPtr<const FUICommandInfo>& InCommand, const TSharedPtr<const FUICommandList>& InCommandList,
		FName InExtensionHook = NAME_None);
	FMultiBlock(EMultiBlockType InType, const FUIAction& InAction, FName InExtensionHook = NAME_None);
	virtual ~FMultiBlock() = default;

	EMultiBlockType GetType() const { return Type; }
	/** The action of an entry made from an FUIAction (not from a command). */
	const FUIAction& GetDirectActions() const { return DirectActions; }
	/** The command of an entry made from a command; null otherwise. */
	TSharedPtr<const FUICommandInfo> GetAction() const { return Command; }
	TSharedPtr<const FUICommandList> GetActionList() const { return CommandList; }
	FName GetExtensionHook() const { return ExtensionHook; }

	/** The label: the override if set, else the command's label. */
	UE_STANDIN_ONLY FText GetLabel() const;
	UE_STANDIN_ONLY FText GetToolTip() const;
	/** The icon: the override if set, else the command's icon. */
	UE_STANDIN_ONLY FSlateIcon GetIcon() const;
	UE_STANDIN_ONLY EUserInterfaceActionType GetUserInterfaceActionType() const { return UserInterfaceActionType; }
	UE_STANDIN_ONLY TSharedPtr<SWidget> GetWidget() const { return Widget; }
	UE_STANDIN_ONLY const FNewMenuDelegate& GetSubMenuDelegate() const { return SubMenuDelegate; }
	UE_STANDIN_ONLY const FOnGetContent& GetMenuContentGenerator() const { return MenuContentGenerator; }
	UE_STANDIN_ONLY bool IsSubMenu() const { return SubMenuDelegate.IsBound(); }
	UE_STANDIN_ONLY bool IsVisible() const { return !VisibilityOverride.IsSet() || VisibilityOverride.Get().IsVisible(); }

	/** Runs the entry as a click would: the command through its list, or the direct action. */
	UE_STANDIN_ONLY bool Execute() const;

	UE_STANDIN_ONLY TAttribute<FText> LabelOverride;
	UE_STANDIN_ONLY TAttribute<FText> ToolTipOverride;
	UE_STANDIN_ONLY TAttribute<FSlateIcon> IconOverride;
	TAttribute<EVisibility> VisibilityOverride;
	EUserInterfaceActionType UserInterfaceActionType = EUserInterfaceActionType::Button;
	TSharedPtr<SWidget> Widget;
	FNewMenuDelegate SubMenuDelegate;
	FOnGetContent MenuContentGenerator;
	FName TutorialHighlightName;

private:
	EMultiBlockType Type;
	TSharedPtr<const FUICommandInfo> Command;
	TSharedPtr<const FUICommandList> CommandList;
	FUIAction DirectActions;
	FName ExtensionHook;
};

/** The recorded entries of one menu or tool bar. */
class SLATE_API FMultiBox : public TSharedFromThis<FMultiBox>
{
public:
	FMultiBox(const EMultiBoxType::Type InType, FMultiBoxCustomization InCustomization, const bool bInShouldCloseWindowAfterMenuSelection);

	EMultiBoxType::Type GetType() const { return Type; }
	bool ShouldCloseWindowAfterMenuSelection() const { return bShouldCloseWindowAfterMenuSelection; }
	const TArray<TSharedRef<const FMultiBlock>>& GetBlocks() const { return Blocks; }
	void AddMultiBlock(TSharedRef<const FMultiBlock> InBlock) { Blocks.Add(InBlock); }
	UE_STANDIN_ONLY void RemoveMultiBlock(TSharedRef<const FMultiBlock> InBlock) { Blocks.Remove(InBlock); }
	UE_STANDIN_ONLY bool IsEmpty() const { return Blocks.Num() == 0; }

	/** The first block whose label is Label; null when none. */
	UE_STANDIN_ONLY TSharedPtr<const FMultiBlock> FindBlockByLabel(const FString& Label) const;
	/** The first block of the type whose name (extension hook) is InName; EMultiBlockType::None matches any type. */
	TSharedPtr<const FMultiBlock> FindBlockFromNameAndType(const FName InName, const EMultiBlockType InType) const;

private:
	EMultiBoxType::Type Type;
	FMultiBoxCustomization Customization;
	bool bShouldCloseWindowAfterMenuSelection;
	TArray<TSharedRef<const FMultiBlock>> Blocks;
};

/** The widget a builder makes; it keeps the multi-box it shows. */
class SLATE_API SMultiBoxWidget : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SMultiBoxWidget) {}
	SLATE_END_ARGS()

	SMultiBoxWidget();
	void Construct(const FArguments& InArgs) {}

	void SetMultiBox(const TSharedRef<FMultiBox>& InMultiBox) { MultiBox = InMultiBox; }
	TSharedPtr<const FMultiBox> GetMultiBox() const { return MultiBox; }

private:
	TSharedPtr<FMultiBox> MultiBox;
};
