// UEditorEngine: the editor's engine: the editor world and its context, selection, undo and redo, the level
// viewports, the editor timer manager and the editor subsystems.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "EditorSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "TimerManager.h"
#include "Templates/SubclassOf.h"
#include "EditorEngine.generated.h"

class AActor;
class FEditorViewportClient;
class FLevelEditorViewportClient;
class FViewport;
class USelection;
class UTransactor;
class UWorld;

UCLASS(config = Engine, transient)
class UNREALED_API UEditorEngine : public UEngine
{
	GENERATED_BODY()

public:
	UEditorEngine();
	virtual ~UEditorEngine() override;

	/** The undo and redo history. */
	UPROPERTY()
	TObjectPtr<UTransactor> Trans;

	virtual void Init() override;
	virtual void PreExit() override;
	/** Ticks the editor world and the editor timer manager (by no time while FTimerManager's manual clock is on). */
	virtual void Tick(float DeltaSeconds, bool bIdleMode) override;
	virtual void FinishDestroy() override;

	// Worlds.
	/** The context of the world the level editor edits. */
	FWorldContext& GetEditorWorldContext(bool bEnsureIsGWorld = false);
	virtual FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld) override;
	/** Stand-in: makes NewWorld the edited world; the previous one is destroyed and the undo history reset. */
	UE_STANDIN_ONLY void SetEditorWorld(UWorld* NewWorld);

	// Selection.
	USelection* GetSelectedActors() const { return SelectedActors; }
	USelection* GetSelectedObjects() const { return SelectedObjects; }
	USelection* GetSelectedComponents() const { return SelectedComponents; }
	int32 GetSelectedActorCount() const;
	/** Iterates the selected actors in selection order. */
	class FSelectionIterator GetSelectedActorIterator() const;
	/** Selects or deselects one actor; with bNotify a change is noted (SelectionChangedEvent). */
	virtual void SelectActor(AActor* Actor, bool bInSelected, bool bNotify, bool bSelectEvenIfHidden = false, bool bForceRefresh = false);
	/** Deselects every actor; with bNoteSelectionChange a change is noted. */
	virtual void SelectNone(bool bNoteSelectionChange, bool bDeselectBSPSurfs, bool WarnAboutManyActors = true);
	/** False for a null or destroyed actor, an actor of another world, or (unless bSelectEvenIfHidden) a hidden one. */
	virtual bool CanSelectActor(AActor* Actor, bool bInSelected, bool bSelectEvenIfHidden = false, bool bWarnIfLevelLocked = false) const;
	/** Tells listeners that the actor selection changed. */
	virtual void NoteSelectionChange(bool bNotify = true);

	// Transactions.
	int32 BeginTransaction(const TCHAR* TransactionContext, const FText& Description, UObject* PrimaryObject);
	int32 BeginTransaction(const FText& Description);
	int32 EndTransaction();
	void CancelTransaction(int32 Index);
	void ResetTransaction(const FText& Reason);
	bool UndoTransaction(bool bCanRedo = true);
	bool RedoTransaction();
	bool IsTransactionActive() const;
	FText GetTransactionName() const;
	bool CanTransact() const { return Trans != nullptr; }

	// Viewports.
	/** The viewport of the current level editing viewport client, else of the first level viewport; null without one. */
	FViewport* GetActiveViewport();
	const TArray<FLevelEditorViewportClient*>& GetLevelViewportClients() const { return LevelViewportClients; }
	const TArray<FEditorViewportClient*>& GetAllViewportClients() const { return AllViewportClients; }
	void AddLevelViewportClients(FLevelEditorViewportClient* ViewportClient);
	void RemoveLevelViewportClients(FLevelEditorViewportClient* ViewportClient);
	void RedrawLevelEditingViewports(bool bInvalidateHitProxies = true) {}

	/** The editor's own timers, ticked with the editor's frames. */
	TSharedRef<FTimerManager> GetTimerManager() { return TimerManager.ToSharedRef(); }

	// Editor subsystems.
	template <typename TSubsystemClass>
	TSubsystemClass* GetEditorSubsystem() const
	{
		return EditorSubsystemCollection.GetSubsystem<TSubsystemClass>();
	}
	UEditorSubsystem* GetEditorSubsystemBase(TSubclassOf<UEditorSubsystem> SubsystemClass) const;

private:
	void CreateStartupWorld();
	void CreateHeadlessViewport();
	void DestroyHeadlessViewport();
	void OnLevelActorDeletedInternal(AActor* Actor);

	UPROPERTY()
	TObjectPtr<USelection> SelectedActors;

	UPROPERTY()
	TObjectPtr<USelection> SelectedComponents;

	UPROPERTY()
	TObjectPtr<USelection> SelectedObjects;

	FWorldContext EditorWorldContext;
	TSharedPtr<FTimerManager> TimerManager;
	FObjectSubsystemCollection<UEditorSubsystem> EditorSubsystemCollection;
	TArray<FEditorViewportClient*> AllViewportClients;
	TArray<FLevelEditorViewportClient*> LevelViewportClients;
	FLevelEditorViewportClient* HeadlessViewportClient = nullptr;
	FViewport* HeadlessViewport = nullptr;
	FDelegateHandle LevelActorDeletedHandle;
	bool bEditorInitialized = false;
};
