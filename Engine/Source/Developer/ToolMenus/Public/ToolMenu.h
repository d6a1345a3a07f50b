// UToolMenu: one named menu or tool bar: its type, parent, sections and entries.
#pragma once

#include "CoreMinimal.h"
#include "Framework/MultiBox/MultiBoxDefs.h"
#include "ToolMenuContext.h"
#include "ToolMenuSection.h"
#include "UObject/Object.h"
#include "ToolMenu.generated.h"

UCLASS()
class TOOLMENUS_API UToolMenu : public UObject
{
	GENERATED_BODY()

public:
	UToolMenu();

	/** Adds a section (owned by the current owner scope); a section of that name already present is returned as is. */
	FToolMenuSection& AddSection(const FName SectionName, const TAttribute<FText>& InLabel = TAttribute<FText>(), const FToolMenuInsert InPosition = FToolMenuInsert());
	FToolMenuSection* FindSection(const FName SectionName);
	const FToolMenuSection* FindSection(const FName SectionName) const;
	FToolMenuSection& FindOrAddSection(const FName SectionName);
	FToolMenuSection& FindOrAddSection(const FName SectionName, const TAttribute<FText>& InLabel, const FToolMenuInsert InPosition = FToolMenuInsert());
	void RemoveSection(const FName SectionName);
	void AddMenuEntry(const FName SectionName, const FToolMenuEntry& Args);

	FName GetMenuName() const { return MenuName; }
	bool IsRegistered() const { return bRegistered; }
	UE_STANDIN_ONLY EMultiBoxType::Type GetMenuType() const { return MenuType; }
	UE_STANDIN_ONLY const TArray<FToolMenuSection>& GetSections() const { return Sections; }

	FName MenuName;
	FName MenuParent;
	EMultiBoxType::Type MenuType = EMultiBoxType::Menu;
	FToolMenuOwner MenuOwner;
	FToolMenuContext Context;
	bool bRegistered = false;
	bool bShouldCloseWindowAfterMenuSelection = true;
	TArray<FToolMenuSection> Sections;
};
