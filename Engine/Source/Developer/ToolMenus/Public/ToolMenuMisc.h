// FToolMenuInsert: where a section or entry goes relative to another one.
#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

enum class EToolMenuInsertType : uint8
{
	/** At the end. */
	Default,
	Before,
	After,
	/** At the start. */
	First,
};

struct TOOLMENUS_API FToolMenuInsert
{
	FToolMenuInsert() = default;
	FToolMenuInsert(FName InName, EToolMenuInsertType InPosition) : Name(InName), Position(InPosition) {}

	bool IsDefault() const { return Position == EToolMenuInsertType::Default; }
	bool IsBeforeOrAfter() const { return Position == EToolMenuInsertType::Before || Position == EToolMenuInsertType::After; }
	bool operator==(const FToolMenuInsert& Other) const { return Name == Other.Name && Position == Other.Position; }
	bool operator!=(const FToolMenuInsert& Other) const { return !(*this == Other); }

	FName Name;
	EToolMenuInsertType Position = EToolMenuInsertType::Default;
};
