// ILevelEditor: the level editor widget; keys it receives run its command list (which includes the global actions).
#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UICommandList.h"
#include "Widgets/SCompoundWidget.h"

class LEVELEDITOR_API ILevelEditor : public SCompoundWidget
{
public:
	/** The level editor's action command list. */
	virtual const TSharedPtr<FUICommandList>& GetLevelEditorActions() const = 0;
};
