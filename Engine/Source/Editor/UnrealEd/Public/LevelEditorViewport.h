// FLevelEditorViewportClient and GCurrentLevelEditingViewportClient: the level editor's viewport of the editor world.
#pragma once

#include "CoreMinimal.h"
#include "EditorViewportClient.h"

class SLevelViewport;

class UNREALED_API FLevelEditorViewportClient : public FEditorViewportClient
{
public:
	FLevelEditorViewportClient();
	explicit FLevelEditorViewportClient(const TSharedPtr<SLevelViewport>& InLevelViewport);
	virtual ~FLevelEditorViewportClient() override;

	/** The editor world. */
	virtual UWorld* GetWorld() const override;
	bool IsLevelEditorClient() const { return true; }
};

/** The level editor viewport that last had focus; null when the level editor has none. */
extern UNREALED_API FLevelEditorViewportClient* GCurrentLevelEditingViewportClient;
/** The level editor viewport that last received a key press. */
extern UNREALED_API FLevelEditorViewportClient* GLastKeyLevelEditingViewportClient;
