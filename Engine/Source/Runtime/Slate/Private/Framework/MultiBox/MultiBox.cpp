// Multi-boxes: blocks, extenders and the menu and tool bar builders.
#include "Framework/MultiBox/MultiBox.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Framework/MultiBox/MultiBoxExtender.h"

// A shared customization with no name, used by builders that take none.
const FMultiBoxCustomization FMultiBoxCustomization::None(NAME_None);

namespace
{
	/** Lets each extender add its blocks at a named hook; the stack is copied because extenders may push more extenders. */
	template <typename BuilderType>
	void ApplyExtenders(const TArray<TSharedPtr<FExtender>> Extenders, FName InExtensionHook, EExtensionHook::Position HookPosition, BuilderType& Builder)
	{
		// A block added without a hook name never triggers extensions, so only named hooks are
		// extension points.
		if (InExtensionHook.IsNone())
		{
			return;
		}
		for (const TSharedPtr<FExtender>& Extender : Extenders)
		{
			// Null extenders, such as the one pushed when a builder is created without an
			// extender, are skipped.
			if (Extender.IsValid())
			{
				// Apply is overloaded on the builder type, so BuilderType decides which kind of
				// extension runs.
				Extender->Apply(InExtensionHook, HookPosition, Builder);
			}
		}
	}
}

// FMultiBlock

FMultiBlock::FMultiBlock(EMultiBlockType InType, const TSharedPtr<const FUICommandInfo>& InCommand, const TSharedPtr<const FUICommandList>& InCommandList, FName InExtensionHook)
	: Type(InType), Command(InCommand), CommandList(InCommandList), ExtensionHook(InExtensionHook)
{
	// A command-backed block takes its interface action type from the command; the other
	// constructor leaves that to callers.
	if (Command.IsValid())
	{
		UserInterfaceActionType = Command->GetUserInterfaceType();
	}
}

// Blocks built this way run DirectActions instead of a command.
FMultiBlock::FMultiBlock(EMultiBlockType InType, const FUIAction& InAction, FName InExtensionHook)
	: Type(InType), DirectActions(InAction), ExtensionHook(InExtensionHook)
{
}

FText FMultiBlock::GetLabel() const
{
	// A set override wins even when it yields empty text; otherwise the command's label, or empty
	// text when there is no command.
	if (LabelOverride.IsSet())
	{
		return LabelOverride.Get();
	}
	return Command.IsValid() ? Command->GetLabel() : FText::GetEmpty();
}

FText FMultiBlock::GetToolTip() const
{
	if (ToolTipOverride.IsSet())
	{
		return ToolTipOverride.Get();
	}
	return Command.IsValid() ? Command->GetDescription() : FText::GetEmpty();
}

FSlateIcon FMultiBlock::GetIcon() const
{
	// The override must be set and must also hold a set icon; an assigned but unset FSlateIcon
	// falls through to the command's icon.
	if (IconOverride.IsSet() && IconOverride.Get().IsSet())
	{
		return IconOverride.Get();
	}
	return Command.IsValid() ? Command->GetIcon() : FSlateIcon();
}

bool FMultiBlock::Execute() const
{
	// With a command, the block runs only through its command list and returns false when none was
	// captured; DirectActions are not consulted.
	if (Command.IsValid())
	{
		return CommandList.IsValid() && CommandList->ExecuteAction(Command.ToSharedRef());
	}
	// Without a command, the action must first report that it can execute.
	return DirectActions.CanExecute() && DirectActions.Execute();
}

// FMultiBox

FMultiBox::FMultiBox(const EMultiBoxType::Type InType, FMultiBoxCustomization InCustomization, const bool bInShouldCloseWindowAfterMenuSelection)
	: Type(InType), Customization(InCustomization), bShouldCloseWindowAfterMenuSelection(bInShouldCloseWindowAfterMenuSelection)
{
}

TSharedPtr<const FMultiBlock> FMultiBox::FindBlockByLabel(const FString& Label) const
{
	// Linear scan in block order comparing displayed label strings; the first match wins, and a
	// block with empty or unset label matches only an empty search string.
	for (const TSharedRef<const FMultiBlock>& Block : Blocks)
	{
		if (Block->GetLabel().ToString() == Label)
		{
			return Block;
		}
	}
	return TSharedPtr<const FMultiBlock>();
}

TSharedPtr<const FMultiBlock> FMultiBox::FindBlockFromNameAndType(const FName InName, const EMultiBlockType InType) const
{
	for (const TSharedRef<const FMultiBlock>& Block : Blocks)
	{
		// EMultiBlockType::None is a wildcard that matches any block type carrying the given hook.
		if (Block->GetExtensionHook() == InName && (InType == EMultiBlockType::None || Block->GetType() == InType))
		{
			return Block;
		}
	}
	return TSharedPtr<const FMultiBlock>();
}

SMultiBoxWidget::SMultiBoxWidget() = default;

// FExtender

namespace
{
	// Pairs the hook data from FExtensionBase with the delegate for one builder kind; each alias
	// below is a distinct class, which lets ApplyExtensions tell them apart.
	template <typename DelegateType>
	class TExtension : public FExtensionBase
	{
	public:
		DelegateType Delegate;
	};

	using FMenuExtension = TExtension<FMenuExtensionDelegate>;
	using FMenuBarExtension = TExtension<FMenuBarExtensionDelegate>;
	using FToolBarExtension = TExtension<FToolBarExtensionDelegate>;

	// Fills one extension of the requested kind; the caller stores it in its own list.
	template <typename ExtensionType, typename DelegateType>
	TSharedRef<const FExtensionBase> MakeExtension(FName Hook, EExtensionHook::Position Position, const TSharedPtr<const FUICommandList>& CommandList, const DelegateType& Delegate)
	{
		TSharedRef<ExtensionType> Extension = MakeShared<ExtensionType>();
		Extension->Hook = Hook;
		Extension->HookPosition = Position;
		Extension->CommandList = CommandList;
		Extension->Delegate = Delegate;
		return Extension;
	}

	// Runs, in list order, every extension of this builder's kind registered for exactly this hook
	// and position.
	template <typename ExtensionType, typename BuilderType>
	void ApplyExtensions(const TArray<TSharedRef<const FExtensionBase>>& Extensions, FName Hook, EExtensionHook::Position Position, BuilderType& Builder)
	{
		for (const TSharedRef<const FExtensionBase>& Extension : Extensions)
		{
			// The cast filters by builder kind, so a menu extension on the same hook is ignored by
			// a tool bar builder.
			const ExtensionType* Typed = dynamic_cast<const ExtensionType*>(&Extension.Get());
			if (Typed && Typed->Hook == Hook && Typed->HookPosition == Position)
			{
				// The extension's command list is pushed around its delegate so commands it adds
				// bind to that list; the matching pop keeps the builder's stack balanced.
				if (Typed->CommandList.IsValid())
				{
					Builder.PushCommandList(Typed->CommandList.ToSharedRef());
				}
				Typed->Delegate.ExecuteIfBound(Builder);
				if (Typed->CommandList.IsValid())
				{
					Builder.PopCommandList();
				}
			}
		}
	}
}

TSharedRef<const FExtensionBase> FExtender::AddMenuExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
	const TSharedPtr<const FUICommandList>& CommandList, const FMenuExtensionDelegate& MenuExtensionDelegate)
{
	// Extensions keep their add order, which is the order they run at a shared hook.
	TSharedRef<const FExtensionBase> Extension = MakeExtension<FMenuExtension>(ExtensionHook, HookPosition, CommandList, MenuExtensionDelegate);
	Extensions.Add(Extension);
	// The returned handle is what RemoveExtension needs later.
	return Extension;
}

TSharedRef<const FExtensionBase> FExtender::AddMenuBarExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
	const TSharedPtr<const FUICommandList>& CommandList, const FMenuBarExtensionDelegate& MenuBarExtensionDelegate)
{
	TSharedRef<const FExtensionBase> Extension = MakeExtension<FMenuBarExtension>(ExtensionHook, HookPosition, CommandList, MenuBarExtensionDelegate);
	Extensions.Add(Extension);
	return Extension;
}

TSharedRef<const FExtensionBase> FExtender::AddToolBarExtension(FName ExtensionHook, EExtensionHook::Position HookPosition,
	const TSharedPtr<const FUICommandList>& CommandList, const FToolBarExtensionDelegate& ToolBarExtensionDelegate)
{
	TSharedRef<const FExtensionBase> Extension = MakeExtension<FToolBarExtension>(ExtensionHook, HookPosition, CommandList, ToolBarExtensionDelegate);
	Extensions.Add(Extension);
	return Extension;
}

void FExtender::RemoveExtension(const TSharedRef<const FExtensionBase>& Extension)
{
	// Matches by identity of the shared object, so only a handle returned by one of the Add calls
	// removes anything.
	Extensions.Remove(Extension);
}

void FExtender::Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FMenuBuilder& MenuBuilder) const
{
	ApplyExtensions<FMenuExtension>(Extensions, ExtensionHook, HookPosition, MenuBuilder);
}

void FExtender::Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FMenuBarBuilder& MenuBarBuilder) const
{
	ApplyExtensions<FMenuBarExtension>(Extensions, ExtensionHook, HookPosition, MenuBarBuilder);
}

void FExtender::Apply(FName ExtensionHook, EExtensionHook::Position HookPosition, FToolBarBuilder& ToolBarBuilder) const
{
	ApplyExtensions<FToolBarExtension>(Extensions, ExtensionHook, HookPosition, ToolBarBuilder);
}

TSharedPtr<FExtender> FExtender::Combine(const TArray<TSharedPtr<FExtender>>& Extenders)
{
	// The result is always valid, even for empty input; null extenders are skipped, and the
	// combined list holds the same extension objects, in argument order.
	TSharedPtr<FExtender> Combined = MakeShared<FExtender>();
	for (const TSharedPtr<FExtender>& Extender : Extenders)
	{
		if (Extender.IsValid())
		{
			Combined->Extensions.Append(Extender->Extensions);
		}
	}
	return Combined;
}

// FMultiBoxBuilder

FMultiBoxBuilder::FMultiBoxBuilder(const EMultiBoxType::Type InType, FMultiBoxCustomization InCustomization, const bool bInShouldCloseWindowAfterMenuSelection,
	const TSharedPtr<const FUICommandList>& InCommandList, TSharedPtr<FExtender> InExtender, FName InTutorialHighlightName, FName InMenuName)
	: MultiBox(MakeShared<FMultiBox>(InType, InCustomization, bInShouldCloseWindowAfterMenuSelection)), MenuName(InMenuName)
{
	// Each stack starts with one entry, so a top command list exists from the start; the extender
	// entry may be null.
	CommandListStack.Add(InCommandList);
	ExtenderStack.Add(InExtender);
}

void FMultiBoxBuilder::AddEditableText(const FText& InLabel, const FText& InToolTip, const FSlateIcon& InIcon, const TAttribute<FText>& InTextAttribute,
	const FOnTextCommitted& InOnTextCommitted, const FOnTextChanged& InOnTextChanged, bool bInReadOnly)
{
	// The block gets an empty action and no hook, so no extensions run around it.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::EditableText, FUIAction());
	Block->LabelOverride = InLabel;
	Block->ToolTipOverride = InToolTip;
	Block->IconOverride = InIcon;
	AddBlock(Block);
}

TSharedRef<SWidget> FMultiBoxBuilder::MakeWidget()
{
	// The widget holds the same multi-box this builder fills.
	TSharedRef<SMultiBoxWidget> Widget = SNew(SMultiBoxWidget);
	Widget->SetMultiBox(MultiBox);
	return Widget;
}

// FBaseMenuBuilder

FBaseMenuBuilder::FBaseMenuBuilder(const EMultiBoxType::Type InType, const bool bInShouldCloseWindowAfterMenuSelection, TSharedPtr<const FUICommandList> InCommandList,
	bool bInCloseSelfOnly, TSharedPtr<FExtender> InExtender, const ISlateStyle* InStyleSet, FName InTutorialHighlightName, FName InMenuName)
	: FMultiBoxBuilder(InType, FMultiBoxCustomization::None, bInShouldCloseWindowAfterMenuSelection, InCommandList, InExtender, InTutorialHighlightName, InMenuName)
	, bCloseSelfOnly(bInCloseSelfOnly)
	, StyleSet(InStyleSet)
{
}

void FBaseMenuBuilder::AddMenuEntry(const TSharedPtr<const FUICommandInfo> InCommand, FName InExtensionHook, const TAttribute<FText>& InLabelOverride,
	const TAttribute<FText>& InToolTipOverride, const FSlateIcon& InIconOverride, FName InTutorialHighlightName, const TAttribute<EVisibility>& InVisibilityOverride)
{
	// Before extensions run first so their blocks land just ahead of this entry, and After ones
	// just behind it.
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	// Binds to whichever command list is on top at this moment, such as one pushed while an
	// extension runs.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::MenuEntry, InCommand, GetTopCommandList(), InExtensionHook);
	Block->LabelOverride = InLabelOverride;
	Block->ToolTipOverride = InToolTipOverride;
	// Assigned only when set, though GetIcon would fall back to the command's icon either way.
	if (InIconOverride.IsSet())
	{
		Block->IconOverride = InIconOverride;
	}
	Block->VisibilityOverride = InVisibilityOverride;
	Block->TutorialHighlightName = InTutorialHighlightName;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FBaseMenuBuilder::AddMenuEntry(const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FSlateIcon& InIcon, const FUIAction& UIAction,
	FName InExtensionHook, const EUserInterfaceActionType UserInterfaceActionType, FName InTutorialHighlightName, const TAttribute<FText>& InInputBindingOverride,
	const TAttribute<EVisibility>& InVisibilityOverride)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	// With no command, the block runs the given action and its label, tooltip and icon come only
	// from these overrides.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::MenuEntry, UIAction, InExtensionHook);
	Block->LabelOverride = InLabel;
	Block->ToolTipOverride = InToolTip;
	Block->IconOverride = InIcon;
	Block->UserInterfaceActionType = UserInterfaceActionType;
	Block->VisibilityOverride = InVisibilityOverride;
	Block->TutorialHighlightName = InTutorialHighlightName;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FBaseMenuBuilder::AddMenuEntry(const FUIAction& UIAction, const TSharedRef<SWidget> Contents, const FName& InExtensionHook, const TAttribute<FText>& InToolTip,
	const EUserInterfaceActionType UserInterfaceActionType, FName InTutorialHighlightName, const TAttribute<EVisibility>& InVisibilityOverride)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::MenuEntry, UIAction, InExtensionHook);
	// No label override is set here, so GetLabel returns empty text for this block.
	Block->Widget = Contents;
	Block->ToolTipOverride = InToolTip;
	Block->UserInterfaceActionType = UserInterfaceActionType;
	Block->VisibilityOverride = InVisibilityOverride;
	Block->TutorialHighlightName = InTutorialHighlightName;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

// FMenuBuilder

FMenuBuilder::FMenuBuilder(const bool bInShouldCloseWindowAfterMenuSelection, TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender,
	const bool bInCloseSelfOnly, const ISlateStyle* InStyleSet, bool bInSearchable, FName InMenuName, bool bInRecursivelySearchable)
	: FBaseMenuBuilder(EMultiBoxType::Menu, bInShouldCloseWindowAfterMenuSelection, InCommandList, bInCloseSelfOnly, InExtender, InStyleSet, NAME_None, InMenuName)
{
}

void FMenuBuilder::ApplyHook(FName InExtensionHook, EExtensionHook::Position HookPosition)
{
	// Passing *this as FMenuBuilder selects the menu overload of FExtender::Apply, so only menu
	// extensions run here.
	ApplyExtenders(ExtenderStack, InExtensionHook, HookPosition, *this);
}

void FMenuBuilder::BeginSection(FName InExtensionHook, const TAttribute<FText>& InHeadingText)
{
	// The order is Before, heading, First, so First extensions sit at the top of the section,
	// below any heading.
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	CurrentSectionExtensionHook = InExtensionHook;
	// The heading is read once now; the block stores the attribute itself, so a heading empty at
	// this moment never gets a block.
	const FText Heading = InHeadingText.Get(FText::GetEmpty());
	if (!Heading.IsEmpty())
	{
		TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::Heading, FUIAction(), InExtensionHook);
		Block->LabelOverride = InHeadingText;
		AddBlock(Block);
	}
	ApplyHook(InExtensionHook, EExtensionHook::First);
}

void FMenuBuilder::EndSection()
{
	// The hook is read and cleared before extenders run, so a second EndSection without a
	// BeginSection applies nothing, since ApplyExtenders ignores NAME_None.
	const FName SectionHook = CurrentSectionExtensionHook;
	CurrentSectionExtensionHook = NAME_None;
	ApplyHook(SectionHook, EExtensionHook::After);
}

void FMenuBuilder::AddMenuSeparator(FName InExtensionHook)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	// The separator carries the hook, so FindBlockFromNameAndType can find it with
	// EMultiBlockType::Separator.
	AddBlock(MakeShared<FMultiBlock>(EMultiBlockType::Separator, FUIAction(), InExtensionHook));
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FMenuBuilder::AddSubMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip, const FNewMenuDelegate& InSubMenu, const FUIAction& InUIAction,
	FName InExtensionHook, const EUserInterfaceActionType InUserInterfaceActionType, const bool bInOpenSubMenuOnClick, const FSlateIcon& InIcon,
	const bool bInShouldCloseWindowAfterMenuSelection)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	// A submenu is a menu entry that also carries SubMenuDelegate, which builds its contents.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::MenuEntry, InUIAction, InExtensionHook);
	Block->LabelOverride = InMenuLabel;
	Block->ToolTipOverride = InToolTip;
	Block->IconOverride = InIcon;
	Block->SubMenuDelegate = InSubMenu;
	Block->UserInterfaceActionType = InUserInterfaceActionType;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FMenuBuilder::AddSubMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip, const FNewMenuDelegate& InSubMenu, const bool bInOpenSubMenuOnClick,
	const FSlateIcon& InIcon, const bool bInShouldCloseWindowAfterMenuSelection, FName InExtensionHook, FName InTutorialHighlightName)
{
	// Forwards with an empty action and a Button action type.
	AddSubMenu(InMenuLabel, InToolTip, InSubMenu, FUIAction(), InExtensionHook, EUserInterfaceActionType::Button, bInOpenSubMenuOnClick, InIcon,
		bInShouldCloseWindowAfterMenuSelection);
}

void FMenuBuilder::AddSubMenu(const TSharedRef<SWidget> Contents, const FNewMenuDelegate& InSubMenu, const bool bInOpenSubMenuOnClick, const bool bInShouldCloseWindowAfterMenuSelection)
{
	// This overload takes no hook, so extensions never run around this entry.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::MenuEntry, FUIAction());
	Block->Widget = Contents;
	Block->SubMenuDelegate = InSubMenu;
	AddBlock(Block);
}

void FMenuBuilder::AddWidget(TSharedRef<SWidget> InWidget, const FText& Label, bool bNoIndent, bool bSearchable, const TAttribute<FText>& InToolTipText)
{
	// No hook is given, so no extensions run around it; the label becomes the override that
	// FindBlockByLabel compares.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::Widget, FUIAction());
	Block->Widget = InWidget;
	Block->LabelOverride = Label;
	Block->ToolTipOverride = InToolTipText;
	AddBlock(Block);
}

// FMenuBarBuilder

FMenuBarBuilder::FMenuBarBuilder(TSharedPtr<const FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender, const ISlateStyle* InStyleSet, FName InMenuName)
	: FBaseMenuBuilder(EMultiBoxType::MenuBar, true, InCommandList, false, InExtender, InStyleSet, NAME_None, InMenuName)
{
}

void FMenuBarBuilder::ApplyHook(FName InExtensionHook, EExtensionHook::Position HookPosition)
{
	// Selects the menu-bar overload of FExtender::Apply, so only menu-bar extensions run here.
	ApplyExtenders(ExtenderStack, InExtensionHook, HookPosition, *this);
}

void FMenuBarBuilder::AddPullDownMenu(const TAttribute<FText>& InMenuLabel, const TAttribute<FText>& InToolTip, const FNewMenuDelegate& InPullDownMenu,
	FName InExtensionHook, FName InTutorialHighlightName)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	// A pull-down is a menu entry with an empty action whose SubMenuDelegate fills the drop-down.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::MenuEntry, FUIAction(), InExtensionHook);
	Block->LabelOverride = InMenuLabel;
	Block->ToolTipOverride = InToolTip;
	Block->SubMenuDelegate = InPullDownMenu;
	Block->TutorialHighlightName = InTutorialHighlightName;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

// FToolBarBuilder

FToolBarBuilder::FToolBarBuilder(TSharedPtr<const FUICommandList> InCommandList, FMultiBoxCustomization InCustomization, TSharedPtr<FExtender> InExtender,
	const bool InForceSmallIcons)
	: FToolBarBuilder(EMultiBoxType::ToolBar, InCommandList, InCustomization, InExtender, InForceSmallIcons)
{
}

// Tool bars pass false for bShouldCloseWindowAfterMenuSelection.
FToolBarBuilder::FToolBarBuilder(const EMultiBoxType::Type InType, TSharedPtr<const FUICommandList> InCommandList, FMultiBoxCustomization InCustomization,
	TSharedPtr<FExtender> InExtender, const bool InForceSmallIcons)
	: FMultiBoxBuilder(InType, InCustomization, false, InCommandList, InExtender)
{
}

void FToolBarBuilder::ApplyHook(FName InExtensionHook, EExtensionHook::Position HookPosition)
{
	// Selects the tool bar overload of FExtender::Apply, so only tool bar extensions run here.
	ApplyExtenders(ExtenderStack, InExtensionHook, HookPosition, *this);
}

void FToolBarBuilder::AddToolBarButton(const TSharedPtr<const FUICommandInfo> InCommand, FName InExtensionHook, const TAttribute<FText>& InLabelOverride,
	const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride, FName InTutorialHighlightName, FNewMenuDelegate InCustomMenuDelegate,
	TAttribute<EVisibility> InVisibilityOverride)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	// A command-backed button bound to the top command list at this moment, as in
	// FBaseMenuBuilder::AddMenuEntry.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::ToolBarButton, InCommand, GetTopCommandList(), InExtensionHook);
	Block->LabelOverride = InLabelOverride;
	Block->ToolTipOverride = InToolTipOverride;
	// Stored even when unset; GetIcon then falls back to the command's icon.
	Block->IconOverride = InIconOverride;
	// The custom menu delegate goes into the same SubMenuDelegate field that menus use.
	Block->SubMenuDelegate = InCustomMenuDelegate;
	Block->VisibilityOverride = InVisibilityOverride;
	Block->TutorialHighlightName = InTutorialHighlightName;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FToolBarBuilder::AddToolBarButton(const FUIAction& InAction, FName InExtensionHook, const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride,
	const TAttribute<FSlateIcon>& InIconOverride, const EUserInterfaceActionType UserInterfaceActionType, FName InTutorialHighlightName,
	TAttribute<EVisibility> InVisibilityOverride)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	// An action-backed button; its interface action type comes from the argument, not from a
	// command.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::ToolBarButton, InAction, InExtensionHook);
	Block->LabelOverride = InLabelOverride;
	Block->ToolTipOverride = InToolTipOverride;
	Block->IconOverride = InIconOverride;
	Block->UserInterfaceActionType = UserInterfaceActionType;
	Block->VisibilityOverride = InVisibilityOverride;
	Block->TutorialHighlightName = InTutorialHighlightName;
	AddBlock(Block);
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FToolBarBuilder::AddComboButton(const FUIAction& InAction, const FOnGetContent& InMenuContentGenerator, const TAttribute<FText>& InLabelOverride,
	const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride, bool bInSimpleComboBox, FName InTutorialHighlightName,
	TAttribute<EVisibility> InVisibilityOverride)
{
	// Combo buttons take no hook, so extensions never run around them; MenuContentGenerator builds
	// the drop-down content.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::ToolBarComboButton, InAction);
	Block->MenuContentGenerator = InMenuContentGenerator;
	Block->LabelOverride = InLabelOverride;
	Block->ToolTipOverride = InToolTipOverride;
	Block->IconOverride = InIconOverride;
	Block->VisibilityOverride = InVisibilityOverride;
	Block->TutorialHighlightName = InTutorialHighlightName;
	AddBlock(Block);
}

void FToolBarBuilder::AddToolBarWidget(TSharedRef<SWidget> InWidget, const TAttribute<FText>& InLabel, FName InTutorialHighlightName, bool bSearchable)
{
	// A widget block with no hook; the label attribute becomes the label override.
	TSharedRef<FMultiBlock> Block = MakeShared<FMultiBlock>(EMultiBlockType::Widget, FUIAction());
	Block->Widget = InWidget;
	Block->LabelOverride = InLabel;
	Block->TutorialHighlightName = InTutorialHighlightName;
	AddBlock(Block);
}

void FToolBarBuilder::AddWidget(TSharedRef<SWidget> InWidget, FName InTutorialHighlightName, bool bSearchable, EHorizontalAlignment InAlignment)
{
	// Forwards with an empty label attribute.
	AddToolBarWidget(InWidget, TAttribute<FText>(), InTutorialHighlightName, bSearchable);
}

void FToolBarBuilder::AddSeparator(FName InExtensionHook)
{
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	// The separator carries the hook so it can be found by name and type.
	AddBlock(MakeShared<FMultiBlock>(EMultiBlockType::Separator, FUIAction(), InExtensionHook));
	ApplyHook(InExtensionHook, EExtensionHook::After);
}

void FToolBarBuilder::BeginSection(FName InExtensionHook, bool bInSectionShouldHaveSeparator)
{
	// Tool bars add no heading block, so Before and First extensions run back to back.
	ApplyHook(InExtensionHook, EExtensionHook::Before);
	CurrentSectionExtensionHook = InExtensionHook;
	ApplyHook(InExtensionHook, EExtensionHook::First);
}

void FToolBarBuilder::EndSection()
{
	// Same read-then-clear rule as FMenuBuilder::EndSection: a repeated call applies nothing.
	const FName SectionHook = CurrentSectionExtensionHook;
	CurrentSectionExtensionHook = NAME_None;
	ApplyHook(SectionHook, EExtensionHook::After);
}
