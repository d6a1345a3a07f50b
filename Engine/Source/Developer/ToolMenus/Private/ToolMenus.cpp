// The menu registry, menus, sections, entries, owners, start-up callbacks and menu generation.
#include "ToolMenus.h"

#include "CoreGlobals.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/MultiBox/MultiBox.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Logging/LogMacros.h"
#include "Misc/CoreDelegates.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "Widgets/SNullWidget.h"

DEFINE_LOG_CATEGORY_STATIC(LogToolMenus, Log, All);

namespace
{
	// The single registry: Get creates it on first use, TryGet only returns it, and
	// ShutdownRegistry clears it.
	UToolMenus* GRegistry = nullptr;

	/** Where an entry goes in the list, by its insert position; an unknown reference puts it at the end. */
	template <typename ItemType>
	int32 FindInsertIndex(const TArray<ItemType>& Items, const FToolMenuInsert& Position)
	{
		// The same rules place both entries and sections, since each carries a Name and an
		// InsertPosition.
		switch (Position.Position)
		{
			case EToolMenuInsertType::First:
			{
				// After the entries that asked to be first before it, so that several firsts keep their order.
				int32 Index = 0;
				// For example, with [F1 (First), A, B], a new First item gets index 1, so it lands
				// after F1 and before A.
				while (Index < Items.Num() && Items[Index].InsertPosition.Position == EToolMenuInsertType::First)
				{
					++Index;
				}
				return Index;
			}
			case EToolMenuInsertType::Before:
			case EToolMenuInsertType::After:
				// The first item with the reference name decides. In [A, B, C], After B gives
				// index 2 and Before B gives index 1.
				for (int32 Index = 0; Index < Items.Num(); ++Index)
				{
					if (Items[Index].Name == Position.Name)
					{
						return Position.Position == EToolMenuInsertType::Before ? Index : Index + 1;
					}
				}
				return Items.Num();
			// Any other insert type appends at the end, just like an unknown reference above.
			default:
				return Items.Num();
		}
	}

	FToolMenuEntry& InsertEntry(FToolMenuSection& Section, const FToolMenuEntry& Entry)
	{
		const int32 Index = FindInsertIndex(Section.Blocks, Entry.InsertPosition);
		Section.Blocks.Insert(Entry, Index);
		// The reference points into Blocks and stays valid only until Blocks next changes.
		return Section.Blocks[Index];
	}

	/** A delegate that makes the menu widget of a combo button or sub-menu when it opens. */
	FOnGetContent MakeContentGenerator(const FNewToolMenuChoice& Choice, const FToolMenuContext& Context)
	{
		// The first bound choice wins, in this order: ready content, legacy builder, tool menu,
		// widget.
		if (Choice.OnGetContent.IsBound())
		{
			return Choice.OnGetContent;
		}
		if (Choice.NewMenuLegacy.IsBound())
		{
			// The delegate is copied into the lambda, so the generator does not depend on Choice
			// outliving it.
			const FNewMenuDelegate MakeMenu = Choice.NewMenuLegacy;
			return FOnGetContent::CreateLambda([MakeMenu]() {
				FMenuBuilder Builder(true, nullptr);
				MakeMenu.ExecuteIfBound(Builder);
				return Builder.MakeWidget();
			});
		}
		if (Choice.NewToolMenuDelegate.IsBound())
		{
			const FNewToolMenuDelegate MakeMenu = Choice.NewToolMenuDelegate;
			return FOnGetContent::CreateLambda([MakeMenu, Context]() -> TSharedRef<SWidget> {
				// Each opening builds a new transient menu that carries the context captured when
				// the widget was made. That menu is turned straight into a widget, without merging
				// any registered hierarchy.
				UToolMenu* Menu = NewObject<UToolMenu>(GetTransientPackage());
				Menu->Context = Context;
				MakeMenu.ExecuteIfBound(Menu);
				return UToolMenus::Get()->GenerateWidget(Menu);
			});
		}
		if (Choice.NewToolMenuWidget.IsBound())
		{
			const FNewToolMenuWidget MakeWidget = Choice.NewToolMenuWidget;
			return FOnGetContent::CreateLambda([MakeWidget, Context]() { return MakeWidget.Execute(Context); });
		}
		// With nothing bound, the generator is unbound and no content can be made.
		return FOnGetContent();
	}
}

// FToolMenuOwnerScoped

FToolMenuOwnerScoped::FToolMenuOwnerScoped(const FToolMenuOwner InOwner) : Owner(InOwner)
{
	// Entries and sections created while this object lives take their owner from the top of the
	// owner stack.
	UToolMenus::Get()->PushOwner(Owner);
}

FToolMenuOwnerScoped::~FToolMenuOwnerScoped()
{
	// TryGet is used so that a scope ending after ShutdownRegistry neither recreates the registry
	// nor pops from it.
	if (UToolMenus* Registry = UToolMenus::TryGet())
	{
		Registry->PopOwner(Owner);
	}
}

// FToolMenuContext

FToolMenuContext::FToolMenuContext(TSharedPtr<FUICommandList> InCommandList, TSharedPtr<FExtender> InExtender, UObject* InContext) : ContextObject(InContext)
{
	// Null command lists and extenders are skipped.
	AppendCommandList(InCommandList);
	if (InExtender.IsValid())
	{
		Extenders.Add(InExtender);
	}
}

void FToolMenuContext::AppendCommandList(const TSharedRef<FUICommandList>& InCommandList)
{
	// AddUnique keeps the lists in order and ignores a list that is already present.
	CommandLists.AddUnique(InCommandList);
}

void FToolMenuContext::AppendCommandList(const TSharedPtr<FUICommandList>& InCommandList)
{
	if (InCommandList.IsValid())
	{
		CommandLists.AddUnique(InCommandList);
	}
}

const FUIAction* FToolMenuContext::GetActionForCommand(TSharedPtr<const FUICommandInfo> Command, TSharedPtr<const FUICommandList>& OutCommandList) const
{
	// Lists are searched in the order they were appended. The first list that maps the command
	// wins and is returned through OutCommandList.
	for (const TSharedPtr<FUICommandList>& List : CommandLists)
	{
		if (const FUIAction* Action = List.IsValid() ? List->GetActionForCommand(Command) : nullptr)
		{
			OutCommandList = List;
			return Action;
		}
	}
	OutCommandList.Reset();
	return nullptr;
}

// FToolUIActionChoice

FToolUIActionChoice::FToolUIActionChoice(const TSharedPtr<const FUICommandInfo>& InCommand, const FUICommandList& InCommandList)
{
	// The command is resolved once, right here. If the list has no action for it, this constructor
	// sets nothing.
	if (const FUIAction* Mapped = InCommandList.GetActionForCommand(InCommand))
	{
		Action = *Mapped;
		bHasAction = true;
	}
}

FUIAction FToolUIActionChoice::ToUIAction(const FToolMenuContext& InContext) const
{
	// A resolved UI action takes precedence over a tool action.
	if (bHasAction)
	{
		return Action;
	}
	if (!bHasToolAction)
	{
		return FUIAction();
	}
	// The tool action and the context are copied into each lambda, so each call passes that copied
	// context. The returned action stays usable after this choice and the caller's context are
	// gone.
	const FToolUIAction Tool = ToolAction;
	FUIAction Result;
	if (Tool.ExecuteAction.IsBound())
	{
		Result.ExecuteAction = FExecuteAction::CreateLambda([Tool, InContext]() { Tool.ExecuteAction.ExecuteIfBound(InContext); });
	}
	// Only bound delegates are wrapped; the others stay unbound in the result.
	if (Tool.CanExecuteAction.IsBound())
	{
		Result.CanExecuteAction = FCanExecuteAction::CreateLambda([Tool, InContext]() { return Tool.CanExecuteAction.Execute(InContext); });
	}
	if (Tool.GetActionCheckState.IsBound())
	{
		Result.GetActionCheckState = FGetActionCheckState::CreateLambda([Tool, InContext]() { return Tool.GetActionCheckState.Execute(InContext); });
	}
	if (Tool.IsActionVisibleDelegate.IsBound())
	{
		Result.IsActionVisibleDelegate = FIsActionButtonVisible::CreateLambda([Tool, InContext]() { return Tool.IsActionVisibleDelegate.Execute(InContext); });
	}
	return Result;
}

// FToolMenuEntry

FToolMenuEntry::FToolMenuEntry()
{
	// TryGet, not Get, so a default-constructed entry never creates the registry. Without a
	// registry the owner stays unset until AddEntry fills it in.
	if (UToolMenus* Registry = UToolMenus::TryGet())
	{
		Owner = Registry->CurrentOwner();
	}
}

FToolMenuEntry::FToolMenuEntry(const FToolMenuOwner InOwner, const FName InName, EMultiBlockType InType) : Name(InName), Owner(InOwner), Type(InType)
{
}

FToolMenuEntry FToolMenuEntry::InitMenuEntry(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip,
	const TAttribute<FSlateIcon>& InIcon, const FToolUIActionChoice& InAction, const EUserInterfaceActionType UserInterfaceActionType, const FName InTutorialHighlightName)
{
	// Get creates the registry when needed and then supplies the current owner.
	FToolMenuEntry Entry(UToolMenus::Get()->CurrentOwner(), InName, EMultiBlockType::MenuEntry);
	Entry.Label = InLabel;
	Entry.ToolTip = InToolTip;
	Entry.Icon = InIcon;
	Entry.Action = InAction;
	Entry.UserInterfaceActionType = UserInterfaceActionType;
	Entry.TutorialHighlightName = InTutorialHighlightName;
	return Entry;
}

FToolMenuEntry FToolMenuEntry::InitMenuEntry(const TSharedPtr<const FUICommandInfo>& InCommand, const TAttribute<FText>& InLabelOverride,
	const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride, const FName InTutorialHighlightName, const TOptional<FName> InNameOverride)
{
	// The name comes from the override, else from the command's name, else None.
	const FName Name = InNameOverride.IsSet() ? InNameOverride.GetValue() : (InCommand.IsValid() ? InCommand->GetCommandName() : FName());
	FToolMenuEntry Entry(UToolMenus::Get()->CurrentOwner(), Name, EMultiBlockType::MenuEntry);
	Entry.Command = InCommand;
	Entry.Label = InLabelOverride;
	Entry.ToolTip = InToolTipOverride;
	Entry.Icon = InIconOverride;
	Entry.TutorialHighlightName = InTutorialHighlightName;
	if (InCommand.IsValid())
	{
		// Without a command, the action type keeps its default.
		Entry.UserInterfaceActionType = InCommand->GetUserInterfaceType();
	}
	return Entry;
}

FToolMenuEntry FToolMenuEntry::InitMenuEntryWithCommandList(const TSharedPtr<const FUICommandInfo>& InCommand, const TSharedPtr<const FUICommandList>& InCommandList,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride,
	const FName InTutorialHighlightName, const TOptional<FName> InNameOverride)
{
	FToolMenuEntry Entry = InitMenuEntry(InCommand, InLabelOverride, InToolTipOverride, InIconOverride, InTutorialHighlightName, InNameOverride);
	// When the menu is generated, a list stored on the entry is searched instead of the context's
	// lists.
	Entry.CommandList = InCommandList;
	return Entry;
}

FToolMenuEntry FToolMenuEntry::InitToolBarButton(const FName InName, const FToolUIActionChoice& InAction, const TAttribute<FText>& InLabel,
	const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon, const EUserInterfaceActionType UserInterfaceActionType, FName InTutorialHighlightName)
{
	FToolMenuEntry Entry = InitMenuEntry(InName, InLabel, InToolTip, InIcon, InAction, UserInterfaceActionType, InTutorialHighlightName);
	// The same as a menu entry except for the block type.
	Entry.Type = EMultiBlockType::ToolBarButton;
	return Entry;
}

FToolMenuEntry FToolMenuEntry::InitToolBarButton(const TSharedPtr<const FUICommandInfo>& InCommand, const TAttribute<FText>& InLabelOverride,
	const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride, FName InTutorialHighlightName, const TOptional<FName> InNameOverride)
{
	FToolMenuEntry Entry = InitMenuEntry(InCommand, InLabelOverride, InToolTipOverride, InIconOverride, InTutorialHighlightName, InNameOverride);
	Entry.Type = EMultiBlockType::ToolBarButton;
	return Entry;
}

FToolMenuEntry FToolMenuEntry::InitComboButton(const FName InName, const FToolUIActionChoice& InAction, const FNewToolMenuChoice& InMenuContentGenerator,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride, bool bInSimpleComboBox,
	FName InTutorialHighlightName)
{
	FToolMenuEntry Entry(UToolMenus::Get()->CurrentOwner(), InName, EMultiBlockType::ToolBarComboButton);
	Entry.Action = InAction;
	Entry.Label = InLabelOverride;
	Entry.ToolTip = InToolTipOverride;
	Entry.Icon = InIconOverride;
	// The generator is turned into a content delegate only when the widget is built.
	Entry.ToolBarData.ComboButtonContextMenuGenerator = InMenuContentGenerator;
	Entry.ToolBarData.bSimpleComboBox = bInSimpleComboBox;
	Entry.TutorialHighlightName = InTutorialHighlightName;
	return Entry;
}

FToolMenuEntry FToolMenuEntry::InitSubMenu(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FNewToolMenuChoice& InMakeMenu,
	bool bInOpenSubMenuOnClick, const TAttribute<FSlateIcon>& InIcon, const bool bInShouldCloseWindowAfterMenuSelection)
{
	FToolMenuEntry Entry(UToolMenus::Get()->CurrentOwner(), InName, EMultiBlockType::MenuEntry);
	Entry.Label = InLabel;
	Entry.ToolTip = InToolTip;
	Entry.Icon = InIcon;
	Entry.SubMenuData = InMakeMenu;
	// GenerateWidget attaches a content generator only to entries that have this flag.
	Entry.bIsSubMenu = true;
	Entry.bOpenSubMenuOnClick = bInOpenSubMenuOnClick;
	Entry.bShouldCloseWindowAfterMenuSelection = bInShouldCloseWindowAfterMenuSelection;
	return Entry;
}

FToolMenuEntry FToolMenuEntry::InitSeparator(const FName InName)
{
	return FToolMenuEntry(UToolMenus::Get()->CurrentOwner(), InName, EMultiBlockType::Separator);
}

FToolMenuEntry FToolMenuEntry::InitWidget(const FName InName, const TSharedRef<SWidget>& InWidget, const FText& Label, bool bNoIndent, bool bSearchable,
	bool bNoPadding, const FText& InToolTipText)
{
	FToolMenuEntry Entry(UToolMenus::Get()->CurrentOwner(), InName, EMultiBlockType::Widget);
	Entry.Widget = InWidget;
	Entry.Label = Label;
	Entry.ToolTip = InToolTipText;
	return Entry;
}

void FToolMenuEntry::SetCommandList(const TSharedPtr<const FUICommandList>& InCommandList)
{
	CommandList = InCommandList;
}

const FUIAction* FToolMenuEntry::GetActionForCommand(const FToolMenuContext& InContext, TSharedPtr<const FUICommandList>& OutCommandList) const
{
	if (!Command.IsValid())
	{
		OutCommandList.Reset();
		return nullptr;
	}
	// The entry's own list wins and is returned even when it has no action for the command.
	if (CommandList.IsValid())
	{
		OutCommandList = CommandList;
		return CommandList->GetActionForCommand(Command);
	}
	// Otherwise the context's lists are searched in order.
	return InContext.GetActionForCommand(Command, OutCommandList);
}

// FToolMenuSection

FToolMenuEntry& FToolMenuSection::AddEntry(const FToolMenuEntry& Args)
{
	FToolMenuEntry Entry = Args;
	// An entry made without a registry or outside any owner scope is stamped with the owner that
	// is current when it is added.
	if (!Entry.Owner.IsSet())
	{
		Entry.Owner = UToolMenus::Get()->CurrentOwner();
	}
	if (!Entry.Name.IsNone())
	{
		// A name clash only warns: both entries stay, and FindEntry then returns the earlier one
		// in the list.
		for (const FToolMenuEntry& Existing : Blocks)
		{
			if (Existing.Name == Entry.Name)
			{
				UE_LOG(LogToolMenus, Warning, TEXT("Section '%s' already has an entry named '%s'; both are kept."), *Name.ToString(), *Entry.Name.ToString());
				break;
			}
		}
	}
	// The entry is placed by its InsertPosition, relative to the entries already in the section.
	return InsertEntry(*this, Entry);
}

FToolMenuEntry& FToolMenuSection::AddMenuEntry(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const TAttribute<FSlateIcon>& InIcon,
	const FToolUIActionChoice& InAction, const EUserInterfaceActionType UserInterfaceActionType, const FName InTutorialHighlightName)
{
	return AddEntry(FToolMenuEntry::InitMenuEntry(InName, InLabel, InToolTip, InIcon, InAction, UserInterfaceActionType, InTutorialHighlightName));
}

FToolMenuEntry& FToolMenuSection::AddMenuEntry(const TSharedPtr<const FUICommandInfo>& InCommand, const TAttribute<FText>& InLabelOverride,
	const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride, const FName InTutorialHighlightName, const TOptional<FName> InNameOverride)
{
	return AddEntry(FToolMenuEntry::InitMenuEntry(InCommand, InLabelOverride, InToolTipOverride, InIconOverride, InTutorialHighlightName, InNameOverride));
}

FToolMenuEntry& FToolMenuSection::AddMenuEntry(const FName InNameOverride, const TSharedPtr<const FUICommandInfo>& InCommand, const TAttribute<FText>& InLabelOverride,
	const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride, const FName InTutorialHighlightName)
{
	return AddEntry(FToolMenuEntry::InitMenuEntry(InCommand, InLabelOverride, InToolTipOverride, InIconOverride, InTutorialHighlightName, InNameOverride));
}

FToolMenuEntry& FToolMenuSection::AddMenuEntryWithCommandList(const TSharedPtr<const FUICommandInfo>& InCommand, const TSharedPtr<const FUICommandList>& InCommandList,
	const TAttribute<FText>& InLabelOverride, const TAttribute<FText>& InToolTipOverride, const TAttribute<FSlateIcon>& InIconOverride,
	const FName InTutorialHighlightName, const TOptional<FName> InNameOverride)
{
	return AddEntry(FToolMenuEntry::InitMenuEntryWithCommandList(InCommand, InCommandList, InLabelOverride, InToolTipOverride, InIconOverride,
		InTutorialHighlightName, InNameOverride));
}

FToolMenuEntry& FToolMenuSection::AddSubMenu(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FNewToolMenuChoice& InMakeMenu,
	bool bInOpenSubMenuOnClick, const TAttribute<FSlateIcon>& InIcon, const bool bShouldCloseWindowAfterMenuSelection)
{
	return AddEntry(FToolMenuEntry::InitSubMenu(InName, InLabel, InToolTip, InMakeMenu, bInOpenSubMenuOnClick, InIcon, bShouldCloseWindowAfterMenuSelection));
}

FToolMenuEntry& FToolMenuSection::AddSeparator(const FName InName)
{
	return AddEntry(FToolMenuEntry::InitSeparator(InName));
}

FToolMenuEntry* FToolMenuSection::FindEntry(const FName InName)
{
	for (FToolMenuEntry& Entry : Blocks)
	{
		if (Entry.Name == InName)
		{
			// Returns the first match in list order.
			return &Entry;
		}
	}
	return nullptr;
}

const FToolMenuEntry* FToolMenuSection::FindEntry(const FName InName) const
{
	return const_cast<FToolMenuSection*>(this)->FindEntry(InName);
}

int32 FToolMenuSection::RemoveEntry(const FName InName)
{
	// Every entry with the name is removed, duplicates included, and the number removed is
	// returned.
	return Blocks.RemoveAll([InName](const FToolMenuEntry& Entry) { return Entry.Name == InName; });
}

// UToolMenu

UToolMenu::UToolMenu() = default;

FToolMenuSection& UToolMenu::AddSection(const FName SectionName, const TAttribute<FText>& InLabel, const FToolMenuInsert InPosition)
{
	// An existing section keeps its place and its owner. Only a set label replaces the old one,
	// and InPosition is ignored.
	if (FToolMenuSection* Existing = FindSection(SectionName))
	{
		if (InLabel.IsSet())
		{
			Existing->Label = InLabel;
		}
		return *Existing;
	}
	FToolMenuSection Section;
	Section.Name = SectionName;
	Section.Label = InLabel;
	Section.InsertPosition = InPosition;
	// The owner lets UnregisterOwnerInternal remove the sections this owner added.
	Section.Owner = UToolMenus::Get()->CurrentOwner();
	const int32 Index = FindInsertIndex(Sections, InPosition);
	Sections.Insert(Section, Index);
	// The reference points into Sections and stays valid only until Sections next changes.
	return Sections[Index];
}

FToolMenuSection* UToolMenu::FindSection(const FName SectionName)
{
	for (FToolMenuSection& Section : Sections)
	{
		if (Section.Name == SectionName)
		{
			return &Section;
		}
	}
	return nullptr;
}

const FToolMenuSection* UToolMenu::FindSection(const FName SectionName) const
{
	return const_cast<UToolMenu*>(this)->FindSection(SectionName);
}

FToolMenuSection& UToolMenu::FindOrAddSection(const FName SectionName)
{
	if (FToolMenuSection* Existing = FindSection(SectionName))
	{
		return *Existing;
	}
	return AddSection(SectionName);
}

FToolMenuSection& UToolMenu::FindOrAddSection(const FName SectionName, const TAttribute<FText>& InLabel, const FToolMenuInsert InPosition)
{
	if (FToolMenuSection* Existing = FindSection(SectionName))
	{
		// Unlike AddSection, this keeps an existing section's label unchanged.
		return *Existing;
	}
	return AddSection(SectionName, InLabel, InPosition);
}

void UToolMenu::RemoveSection(const FName SectionName)
{
	// Every section with the name is removed, along with its entries.
	Sections.RemoveAll([SectionName](const FToolMenuSection& Section) { return Section.Name == SectionName; });
}

void UToolMenu::AddMenuEntry(const FName SectionName, const FToolMenuEntry& Args)
{
	// The section is created on demand if it does not exist yet.
	FindOrAddSection(SectionName).AddEntry(Args);
}

// UToolMenus

FSimpleMulticastDelegate UToolMenus::StartupCallbacks;
// Holds the OnPostEngineInit subscription while startup callbacks are waiting, and is unset
// otherwise.
TOptional<FDelegateHandle> UToolMenus::InternalStartupCallbackHandle;

UToolMenus::UToolMenus() = default;

UToolMenus* UToolMenus::Get()
{
	if (!GRegistry)
	{
		// GRegistry is a plain pointer that garbage collection does not see, so the registry is
		// rooted to keep it alive.
		GRegistry = NewObject<UToolMenus>(GetTransientPackage());
		GRegistry->AddToRoot();
	}
	return GRegistry;
}

UToolMenus* UToolMenus::TryGet()
{
	return GRegistry;
}

void UToolMenus::ShutdownRegistry()
{
	// Unsubscribes first, so a later engine-init broadcast cannot run callbacks after the registry
	// is gone.
	if (InternalStartupCallbackHandle.IsSet())
	{
		FCoreDelegates::OnPostEngineInit.Remove(InternalStartupCallbackHandle.GetValue());
		InternalStartupCallbackHandle.Reset();
	}
	StartupCallbacks.Clear();
	if (GRegistry)
	{
		for (const auto& Pair : GRegistry->Menus)
		{
			// Menus are unrooted so garbage collection can collect them. The next Get then makes a
			// new, empty registry.
			Pair.Value->RemoveFromRoot();
		}
		GRegistry->Menus.Empty();
		GRegistry->RemoveFromRoot();
		GRegistry = nullptr;
	}
}

bool UToolMenus::IsToolMenuUIEnabled()
{
	// Menus have a UI only when a Slate application exists.
	return FSlateApplication::IsInitialized();
}

UToolMenu* UToolMenus::RegisterMenu(const FName Name, const FName Parent, EMultiBoxType::Type Type, bool bWarnIfAlreadyRegistered)
{
	UToolMenu* Menu = FindMenu(Name);
	// An already registered menu is returned unchanged; its parent, type and owner are not
	// updated.
	if (Menu && Menu->bRegistered)
	{
		if (bWarnIfAlreadyRegistered)
		{
			UE_LOG(LogToolMenus, Warning, TEXT("Menu '%s' is already registered."), *Name.ToString());
		}
		return Menu;
	}
	if (!Menu)
	{
		// A menu that has only been extended so far becomes registered here, keeping the sections
		// already added to it.
		Menu = ExtendMenu(Name);
	}
	Menu->MenuParent = Parent;
	Menu->MenuType = Type;
	// This is the owner for which UnregisterOwner later unregisters the menu.
	Menu->MenuOwner = CurrentOwner();
	Menu->bRegistered = true;
	return Menu;
}

UToolMenu* UToolMenus::ExtendMenu(const FName Name)
{
	if (UToolMenu* Existing = FindMenu(Name))
	{
		return Existing;
	}
	// The placeholder is created inside the registry, rooted and listed in Menus. It stays
	// unregistered until RegisterMenu, so sections and entries can be added before the menu itself
	// is registered.
	UToolMenu* Menu = NewObject<UToolMenu>(this);
	Menu->MenuName = Name;
	Menu->AddToRoot();
	Menus.Add(Name, Menu);
	return Menu;
}

UToolMenu* UToolMenus::FindMenu(const FName Name)
{
	UToolMenu** Found = Menus.Find(Name);
	return Found ? *Found : nullptr;
}

bool UToolMenus::IsMenuRegistered(const FName Name) const
{
	UToolMenu* const* Found = Menus.Find(Name);
	// A menu that was only extended exists but does not count as registered.
	return Found && (*Found)->bRegistered;
}

void UToolMenus::RemoveMenu(const FName MenuName)
{
	if (UToolMenu** Found = Menus.Find(MenuName))
	{
		(*Found)->RemoveFromRoot();
		// The menu's sections and entries go with it, including those that other owners added.
		Menus.Remove(MenuName);
	}
}

void UToolMenus::CollectHierarchy(const FName Name, TArray<UToolMenu*>& OutHierarchy)
{
	OutHierarchy.Reset();
	FName Current = Name;
	// Walks up the parent chain, inserting each menu at the front. If C's parent is B and B's is
	// A, the result is [A, B, C]. A missing parent ends the chain there, so with A missing the
	// result is [B, C].
	while (!Current.IsNone())
	{
		UToolMenu* Menu = FindMenu(Current);
		// A menu already collected means the parents form a loop, so the walk stops.
		if (!Menu || OutHierarchy.Contains(Menu))
		{
			break;
		}
		OutHierarchy.Insert(Menu, 0);
		Current = Menu->MenuParent;
	}
}

UToolMenu* UToolMenus::GenerateMenu(const FName Name, const FToolMenuContext& InMenuContext)
{
	TArray<UToolMenu*> Hierarchy;
	CollectHierarchy(Name, Hierarchy);
	// A new transient menu is made on each call; the registered menus themselves are never
	// changed.
	UToolMenu* Generated = NewObject<UToolMenu>(GetTransientPackage());
	Generated->MenuName = Name;
	Generated->Context = InMenuContext;
	Generated->bRegistered = true;
	for (UToolMenu* Menu : Hierarchy)
	{
		// The type and close behavior come from the last registered menu in the chain, the one
		// nearest to Name. Unregistered placeholders contribute only sections.
		if (Menu->bRegistered)
		{
			Generated->MenuType = Menu->MenuType;
			Generated->bShouldCloseWindowAfterMenuSelection = Menu->bShouldCloseWindowAfterMenuSelection;
		}
		for (const FToolMenuSection& Section : Menu->Sections)
		{
			FToolMenuSection* Target = Generated->FindSection(Section.Name);
			if (!Target)
			{
				FToolMenuSection Copy = Section;
				// Entries are dropped from the copy and re-added one by one below, so each one
				// lands by its own InsertPosition.
				Copy.Blocks.Reset();
				// A section new to the merge is placed by its own position among the sections
				// merged so far.
				const int32 Index = FindInsertIndex(Generated->Sections, Section.InsertPosition);
				Generated->Sections.Insert(Copy, Index);
				Target = &Generated->Sections[Index];
			}
			else if (!Target->Label.IsSet() && Section.Label.IsSet())
			{
				// The first label set along the chain, going from parent to child, is the one
				// kept.
				Target->Label = Section.Label;
			}
			for (const FToolMenuEntry& Entry : Section.Blocks)
			{
				// Child entries are inserted after the parents' entries, so a child's After or
				// Before can name a parent's entry. Duplicate names across levels are all kept.
				InsertEntry(*Target, Entry);
			}
		}
	}
	return Generated;
}

TSharedRef<SWidget> UToolMenus::GenerateWidget(const FName Name, const FToolMenuContext& InMenuContext)
{
	// An unknown name gives an empty widget, while a menu that was only extended is still
	// generated.
	if (!FindMenu(Name))
	{
		return SNullWidget::NullWidget;
	}
	return GenerateWidget(GenerateMenu(Name, InMenuContext));
}

TSharedRef<SWidget> UToolMenus::GenerateWidget(UToolMenu* GeneratedMenu)
{
	if (!GeneratedMenu)
	{
		return SNullWidget::NullWidget;
	}
	const FToolMenuContext& Context = GeneratedMenu->Context;
	TSharedRef<FMultiBox> Box = MakeShared<FMultiBox>(GeneratedMenu->MenuType, FMultiBoxCustomization::None, GeneratedMenu->bShouldCloseWindowAfterMenuSelection);
	// Section headings are added only for menus, not for toolbars.
	const bool bIsMenu = GeneratedMenu->MenuType == EMultiBoxType::Menu;
	for (const FToolMenuSection& Section : GeneratedMenu->Sections)
	{
		// A section without entries is not shown, not even its heading.
		if (Section.Blocks.Num() == 0)
		{
			continue;
		}
		// A bound label is evaluated once here to decide whether to show a heading, while the
		// heading block keeps the attribute itself.
		const FText SectionLabel = Section.Label.Get(FText::GetEmpty());
		if (bIsMenu && !SectionLabel.IsEmpty())
		{
			TSharedRef<FMultiBlock> Heading = MakeShared<FMultiBlock>(EMultiBlockType::Heading, FUIAction(), Section.Name);
			Heading->LabelOverride = Section.Label;
			Box->AddMultiBlock(Heading);
		}
		for (const FToolMenuEntry& Entry : Section.Blocks)
		{
			TSharedPtr<FMultiBlock> Block;
			switch (Entry.Type)
			{
				case EMultiBlockType::MenuEntry:
				case EMultiBlockType::ToolBarButton:
					if (Entry.IsCommand())
					{
						TSharedPtr<const FUICommandList> List;
						// The returned action is not used; only the list found is handed to the
						// block along with the command.
						Entry.GetActionForCommand(Context, List);
						Block = MakeShared<FMultiBlock>(Entry.Type, Entry.GetCommand(), List, Entry.Name);
					}
					else
					{
						Block = MakeShared<FMultiBlock>(Entry.Type, Entry.GetActionChoice().ToUIAction(Context), Entry.Name);
						// The entry's action type is set only on blocks built from an action
						// choice.
						Block->UserInterfaceActionType = Entry.UserInterfaceActionType;
					}
					if (Entry.IsSubMenu())
					{
						// A sub-menu can also be a command or action entry; the content generator
						// is added on top of that.
						Block->MenuContentGenerator = MakeContentGenerator(Entry.GetSubMenuChoice(), Context);
					}
					break;
				case EMultiBlockType::ToolBarComboButton:
					Block = MakeShared<FMultiBlock>(Entry.Type, Entry.GetActionChoice().ToUIAction(Context), Entry.Name);
					Block->MenuContentGenerator = MakeContentGenerator(Entry.ToolBarData.ComboButtonContextMenuGenerator, Context);
					break;
				case EMultiBlockType::Widget:
					Block = MakeShared<FMultiBlock>(Entry.Type, FUIAction(), Entry.Name);
					Block->Widget = Entry.GetWidget();
					break;
				// Separators and any other type get a block with no action.
				default:
					Block = MakeShared<FMultiBlock>(Entry.Type, FUIAction(), Entry.Name);
					break;
			}
			// Overrides are copied only when they are set, so the block keeps its own defaults
			// otherwise.
			if (Entry.Label.IsSet())
			{
				Block->LabelOverride = Entry.Label;
			}
			if (Entry.ToolTip.IsSet())
			{
				Block->ToolTipOverride = Entry.ToolTip;
			}
			if (Entry.Icon.IsSet())
			{
				Block->IconOverride = Entry.Icon;
			}
			Block->TutorialHighlightName = Entry.TutorialHighlightName;
			Box->AddMultiBlock(Block.ToSharedRef());
		}
	}
	TSharedRef<SMultiBoxWidget> Widget = SNew(SMultiBoxWidget);
	Widget->SetMultiBox(Box);
	return Widget;
}

FDelegateHandle UToolMenus::RegisterStartupCallback(const FSimpleMulticastDelegate::FDelegate& InDelegate)
{
	// Once Slate is up and the engine is running, the callback runs at once and the returned
	// handle is empty, so unregistering with that handle does nothing.
	if (IsToolMenuUIEnabled() && GIsRunning)
	{
		InDelegate.ExecuteIfBound();
		return FDelegateHandle();
	}
	const FDelegateHandle Handle = StartupCallbacks.Add(InDelegate);
	// A single OnPostEngineInit subscription serves all waiting callbacks.
	if (!InternalStartupCallbackHandle.IsSet())
	{
		InternalStartupCallbackHandle = FCoreDelegates::OnPostEngineInit.AddStatic(&UToolMenus::PrivateStartupCallback);
	}
	return Handle;
}

void UToolMenus::UnRegisterStartupCallback(FDelegateHandle InHandle)
{
	// Only callbacks still waiting can be removed; those already run or dropped are gone.
	StartupCallbacks.Remove(InHandle);
}

void UToolMenus::UnRegisterStartupCallback(const void* UserPointer)
{
	StartupCallbacks.RemoveAll(UserPointer);
}

void UToolMenus::PrivateStartupCallback()
{
	if (InternalStartupCallbackHandle.IsSet())
	{
		// Unsubscribes before broadcasting, so the subscription fires only once.
		FCoreDelegates::OnPostEngineInit.Remove(InternalStartupCallbackHandle.GetValue());
		InternalStartupCallbackHandle.Reset();
	}
	// Callbacks run once; without a Slate application there are no menus to register and they are dropped.
	if (IsToolMenuUIEnabled())
	{
		StartupCallbacks.Broadcast();
	}
	StartupCallbacks.Clear();
}

FToolMenuOwner UToolMenus::CurrentOwner() const
{
	// With an empty stack, the owner is unset.
	return OwnerStack.Num() > 0 ? OwnerStack.Last() : FToolMenuOwner();
}

void UToolMenus::PopOwner(const FToolMenuOwner InOwner)
{
	// Searches from the top and removes the most recent matching push, even when it is not on top.
	// Popping A from [A, B, A] leaves [A, B]. An owner that was never pushed is ignored.
	for (int32 Index = OwnerStack.Num() - 1; Index >= 0; --Index)
	{
		if (OwnerStack[Index] == InOwner)
		{
			OwnerStack.RemoveAt(Index);
			return;
		}
	}
}

void UToolMenus::UnregisterOwner(FToolMenuOwner InOwner)
{
	// Without a registry there is nothing to unregister.
	if (UToolMenus* Registry = TryGet())
	{
		Registry->UnregisterOwnerInternal(InOwner);
	}
}

void UToolMenus::UnregisterOwnerInternal(FToolMenuOwner InOwner)
{
	// An unset owner is ignored, so entries made outside any owner scope are never removed this
	// way.
	if (!InOwner.IsSet())
	{
		return;
	}
	// Every menu is cleaned, whether registered or only extended.
	for (const auto& Pair : Menus)
	{
		UToolMenu* Menu = Pair.Value;
		for (FToolMenuSection& Section : Menu->Sections)
		{
			Section.Blocks.RemoveAll([&InOwner](const FToolMenuEntry& Entry) { return Entry.Owner == InOwner; });
		}
		// A section the owner added goes too, unless others still have entries in it.
		Menu->Sections.RemoveAll([&InOwner](const FToolMenuSection& Section) { return Section.Owner == InOwner && Section.Blocks.Num() == 0; });
		// The menu stays in the registry along with any sections others still fill.
		// IsMenuRegistered returns false until RegisterMenu registers it again.
		if (Menu->bRegistered && Menu->MenuOwner == InOwner)
		{
			Menu->bRegistered = false;
		}
	}
}
