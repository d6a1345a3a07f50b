// UEditorEngine: start-up of the editor world, selection, transactions, viewports and timers; GEditor.
#include "Editor.h"

#include "Editor/TransBuffer.h"
#include "Editor/UnrealEdEngine.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "FileHelpers.h"
#include "GameFramework/Actor.h"
#include "LevelEditorViewport.h"
#include "Logging/LogMacros.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "Selection.h"
#include "UnrealEdGlobals.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"

DEFINE_LOG_CATEGORY_STATIC(LogEditor, Log, All);

// Set by Init and cleared by FinishDestroy or the destructor of that same engine. GUnrealEd stays
// null when the engine is not a UUnrealEdEngine.
UEditorEngine* GEditor = nullptr;
UUnrealEdEngine* GUnrealEd = nullptr;

namespace
{
	// Installed by Init as the modify hook. It saves the object into the transaction buffer, and
	// returns false when there is no editor, no buffer or the save fails.
	bool RecordModifiedObject(UObject* Object, bool bAlwaysMarkDirty)
	{
		return GEditor && GEditor->Trans && GEditor->Trans->SaveObject(Object);
	}

	// The created-object hook notes the creation only when an editor with a transaction buffer
	// exists.
	void RecordCreatedObject(UObject* Object)
	{
		if (GEditor && GEditor->Trans)
		{
			GEditor->Trans->NoteObjectCreated(Object);
		}
	}
}

UEditorEngine::UEditorEngine() = default;

UEditorEngine::~UEditorEngine()
{
	// The globals are cleared only while they still point at this engine, so a later engine that
	// has taken over keeps them.
	if (GEditor == this)
	{
		GEditor = nullptr;
		GUnrealEd = nullptr;
	}
}

void UEditorEngine::Init()
{
	// A second call returns before any global or object is touched again.
	if (bEditorInitialized)
	{
		return;
	}
	bEditorInitialized = true;
	GEditor = this;
	GUnrealEd = Cast<UUnrealEdEngine>(this);

	// The buffer exists before the hooks that read GEditor->Trans are installed.
	Trans = NewObject<UTransBuffer>(this, TEXT("TransBuffer"));
	UE::CoreUObject::SetModifyObjectHook(&RecordModifiedObject);
	UE::CoreUObject::SetObjectCreatedHook(&RecordCreatedObject);

	// The selection sets are created before CreateStartupWorld, because SetEditorWorld resets the
	// transaction buffer and clears the actor selection.
	SelectedActors = NewObject<USelection>(this, TEXT("SelectedActors"));
	SelectedComponents = NewObject<USelection>(this, TEXT("SelectedComponents"));
	SelectedObjects = NewObject<USelection>(this, TEXT("SelectedObjects"));
	TimerManager = MakeShared<FTimerManager>();

	EditorWorldContext.WorldType = EWorldType::Editor;
	EditorWorldContext.ContextHandle = FName(TEXT("Context_Editor"));
	CreateStartupWorld();
	CreateHeadlessViewport();
	// Deleted actors are dropped from the selection. FinishDestroy removes this handle.
	LevelActorDeletedHandle = OnLevelActorDeleted().AddUObject(this, &UEditorEngine::OnLevelActorDeletedInternal);

	// The base engine is initialised after the editor world and viewport exist, and editor
	// subsystems are initialised after that.
	Super::Init();
	EditorSubsystemCollection.Initialize(this);
	UE_LOG(LogEditor, Display, TEXT("Editor world: %s"), EditorWorldContext.World() ? *EditorWorldContext.World()->GetPathName() : TEXT("none"));
}

void UEditorEngine::CreateStartupWorld()
{
	// The map the project opens with, as the editor reads it: GameMapsSettings' EditorStartupMap.
	FString StartupMap;
	if (GConfig)
	{
		GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("EditorStartupMap"), StartupMap, GEngineIni);
	}
	// Whitespace is trimmed and an object path is turned into its package name, so /Game/Maps/A.A
	// becomes /Game/Maps/A. An unset key leaves the string empty.
	StartupMap = FPackageName::ObjectPathToPackageName(StartupMap.TrimStartAndEnd());
	if (!StartupMap.IsEmpty())
	{
		// A successful load returns without creating a world. A failed load, or no configured map,
		// falls through to a new empty editor world.
		if (UEditorLoadingAndSavingUtils::LoadMap(StartupMap))
		{
			return;
		}
		UE_LOG(LogEditor, Warning, TEXT("The startup map '%s' could not be loaded; opening an empty map"), *StartupMap);
	}
	SetEditorWorld(UWorld::CreateWorld(EWorldType::Editor, true));
}

void UEditorEngine::CreateHeadlessViewport()
{
	// Both objects are created with new. DestroyHeadlessViewport deletes them, the viewport first.
	HeadlessViewportClient = new FLevelEditorViewportClient();
	HeadlessViewport = new FViewport(HeadlessViewportClient, FIntPoint(1280, 720));
	HeadlessViewportClient->Viewport = HeadlessViewport;
	// A view from the front left, above the floor, toward the origin.
	HeadlessViewportClient->ViewTransformPerspective.SetLocation(FVector(-600.0, -300.0, 350.0));
	HeadlessViewportClient->ViewTransformPerspective.SetRotation(FRotator(-25.0, 25.0, 0.0));
	HeadlessViewportClient->ViewTransformOrthographic.SetLocation(FVector(0.0, 0.0, 1000.0));
	HeadlessViewportClient->ViewTransformOrthographic.SetRotation(FRotator(-90.0, 0.0, 0.0));
	// The client is registered in both client lists and as the current and last-key client, so
	// GetActiveViewport returns this viewport.
	AddLevelViewportClients(HeadlessViewportClient);
	GCurrentLevelEditingViewportClient = HeadlessViewportClient;
	GLastKeyLevelEditingViewportClient = HeadlessViewportClient;
}

void UEditorEngine::DestroyHeadlessViewport()
{
	// Returns at once when there is no viewport, so a second call does nothing.
	if (!HeadlessViewportClient)
	{
		return;
	}
	// The client is removed from the lists and the globals before deletion, so they hold no
	// dangling pointers.
	RemoveLevelViewportClients(HeadlessViewportClient);
	if (GCurrentLevelEditingViewportClient == HeadlessViewportClient)
	{
		GCurrentLevelEditingViewportClient = nullptr;
	}
	if (GLastKeyLevelEditingViewportClient == HeadlessViewportClient)
	{
		GLastKeyLevelEditingViewportClient = nullptr;
	}
	delete HeadlessViewport;
	delete HeadlessViewportClient;
	HeadlessViewport = nullptr;
	HeadlessViewportClient = nullptr;
}

void UEditorEngine::PreExit()
{
	// Subsystems are deinitialised before the base engine's exit. FinishDestroy also calls
	// Deinitialize.
	EditorSubsystemCollection.Deinitialize();
	Super::PreExit();
}

void UEditorEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	Super::Tick(DeltaSeconds, bIdleMode);
	// When FTimerManager reports a manual clock, the world and the editor timer manager tick with
	// a delta of 0 instead of DeltaSeconds.
	const float TimerDelta = FTimerManager::IsManualClock() ? 0.f : DeltaSeconds;
	if (UWorld* World = EditorWorldContext.World(); World && IsValid(World))
	{
		// NewFrame comes before Tick, both for the world's timers and for the editor's own timer
		// manager.
		World->GetTimerManager().NewFrame();
		World->Tick(LEVELTICK_ViewportsOnly, TimerDelta);
	}
	if (TimerManager)
	{
		TimerManager->NewFrame();
		TimerManager->Tick(TimerDelta);
	}
}

void UEditorEngine::FinishDestroy()
{
	// Runs only for an initialised engine, roughly in reverse of Init: subsystems, the delete
	// handler, the viewport, the transactions, the world, the timers, and last the hooks and
	// globals.
	if (bEditorInitialized)
	{
		EditorSubsystemCollection.Deinitialize();
		OnLevelActorDeleted().Remove(LevelActorDeletedHandle);
		DestroyHeadlessViewport();
		if (Trans)
		{
			Trans->Reset(FText::FromString(TEXT("Editor shut down")));
		}
		if (UWorld* World = EditorWorldContext.World())
		{
			World->DestroyWorld(true);
			EditorWorldContext.SetCurrentWorld(nullptr);
		}
		TimerManager.Reset();
		if (GEditor == this)
		{
			UE::CoreUObject::SetModifyObjectHook(nullptr);
			UE::CoreUObject::SetObjectCreatedHook(nullptr);
			GEditor = nullptr;
			GUnrealEd = nullptr;
		}
		bEditorInitialized = false;
	}
	Super::FinishDestroy();
}

FWorldContext& UEditorEngine::GetEditorWorldContext(bool bEnsureIsGWorld)
{
	return EditorWorldContext;
}

FWorldContext* UEditorEngine::GetWorldContextFromWorld(const UWorld* InWorld)
{
	// Only the editor world has a context here. Any other world, or null, gives null.
	return InWorld && EditorWorldContext.World() == InWorld ? &EditorWorldContext : nullptr;
}

void UEditorEngine::SetEditorWorld(UWorld* NewWorld)
{
	UWorld* OldWorld = EditorWorldContext.World();
	// Setting the same world again skips the transaction reset and the deselection.
	if (OldWorld == NewWorld)
	{
		return;
	}
	// Changing worlds first clears the undo history and the actor selection, since both may refer
	// to objects of the old world.
	ResetTransaction(FText::FromString(TEXT("Map change")));
	if (SelectedActors)
	{
		SelectedActors->DeselectAll();
	}
	if (NewWorld)
	{
		NewWorld->WorldType = EWorldType::Editor;
		// The world is rooted so that garbage collection keeps it, and it is initialised only if
		// it is not yet initialised.
		NewWorld->AddToRoot();
		if (!NewWorld->IsInitialized())
		{
			NewWorld->InitWorld();
		}
	}
	EditorWorldContext.SetCurrentWorld(NewWorld);
	if (OldWorld && IsValid(OldWorld))
	{
		// The old world is destroyed only after the context points at the new one, which is passed
		// along to DestroyWorld.
		OldWorld->DestroyWorld(true, NewWorld);
	}
}

int32 UEditorEngine::GetSelectedActorCount() const
{
	return SelectedActors ? SelectedActors->Num() : 0;
}

FSelectionIterator UEditorEngine::GetSelectedActorIterator() const
{
	return FSelectionIterator(*SelectedActors);
}

bool UEditorEngine::CanSelectActor(AActor* Actor, bool bInSelected, bool bSelectEvenIfHidden, bool bWarnIfLevelLocked) const
{
	// Rejects null, invalid or dying actors and actors from other worlds. A hidden actor can
	// always be deselected, but it is selected only with bSelectEvenIfHidden.
	if (!Actor || !IsValid(Actor) || Actor->IsActorBeingDestroyed())
	{
		return false;
	}
	if (Actor->GetWorld() != EditorWorldContext.World())
	{
		return false;
	}
	if (bInSelected && !bSelectEvenIfHidden && Actor->IsHiddenEd())
	{
		return false;
	}
	return true;
}

void UEditorEngine::SelectActor(AActor* Actor, bool bInSelected, bool bNotify, bool bSelectEvenIfHidden, bool bForceRefresh)
{
	if (!SelectedActors || !CanSelectActor(Actor, bInSelected, bSelectEvenIfHidden))
	{
		return;
	}
	// Select runs only when the state actually changes. bForceRefresh only forces the
	// notification.
	const bool bChanged = SelectedActors->IsSelected(Actor) != bInSelected;
	if (bChanged)
	{
		SelectedActors->Select(Actor, bInSelected);
	}
	if (bNotify && (bChanged || bForceRefresh))
	{
		NoteSelectionChange();
	}
}

void UEditorEngine::SelectNone(bool bNoteSelectionChange, bool bDeselectBSPSurfs, bool WarnAboutManyActors)
{
	if (!SelectedActors)
	{
		return;
	}
	// Whether anything was selected is read before clearing, so clearing an empty selection raises
	// no notification.
	const bool bHadSelection = SelectedActors->Num() > 0 || (SelectedComponents && SelectedComponents->Num() > 0);
	// The actor and component deselections run between one Begin and End on the actor set.
	SelectedActors->BeginBatchSelectOperation();
	SelectedActors->DeselectAll();
	if (SelectedComponents)
	{
		SelectedComponents->DeselectAll();
	}
	SelectedActors->EndBatchSelectOperation(false);
	if (bNoteSelectionChange && bHadSelection)
	{
		NoteSelectionChange();
	}
}

void UEditorEngine::NoteSelectionChange(bool bNotify)
{
	if (bNotify && SelectedActors)
	{
		USelection::SelectionChangedEvent.Broadcast(SelectedActors);
	}
}

void UEditorEngine::OnLevelActorDeletedInternal(AActor* Actor)
{
	if (SelectedActors && SelectedActors->IsSelected(Actor))
	{
		SelectedActors->Deselect(Actor);
	}
}

int32 UEditorEngine::BeginTransaction(const TCHAR* TransactionContext, const FText& Description, UObject* PrimaryObject)
{
	// Returns INDEX_NONE when there is no buffer. Otherwise it returns the index from Begin, which
	// CancelTransaction takes.
	if (!Trans)
	{
		return INDEX_NONE;
	}
	const int32 Index = Trans->Begin(TransactionContext, Description);
	if (PrimaryObject)
	{
		Trans->SetPrimaryUndoObject(PrimaryObject);
	}
	return Index;
}

int32 UEditorEngine::BeginTransaction(const FText& Description)
{
	return BeginTransaction(TEXT(""), Description, nullptr);
}

int32 UEditorEngine::EndTransaction()
{
	return Trans ? Trans->End() : 0;
}

void UEditorEngine::CancelTransaction(int32 Index)
{
	if (Trans)
	{
		Trans->Cancel(Index);
	}
}

void UEditorEngine::ResetTransaction(const FText& Reason)
{
	if (Trans)
	{
		Trans->Reset(Reason);
	}
}

bool UEditorEngine::UndoTransaction(bool bCanRedo)
{
	// Returns false when there is no buffer.
	return Trans && Trans->Undo(bCanRedo);
}

bool UEditorEngine::RedoTransaction()
{
	return Trans && Trans->Redo();
}

bool UEditorEngine::IsTransactionActive() const
{
	return Trans && Trans->IsActive();
}

FText UEditorEngine::GetTransactionName() const
{
	return Trans ? Trans->GetUndoContext(false).Title : FText();
}

FViewport* UEditorEngine::GetActiveViewport()
{
	// Prefers the current editing client's viewport, then the first registered client that has
	// one, and otherwise returns null.
	if (GCurrentLevelEditingViewportClient && GCurrentLevelEditingViewportClient->Viewport)
	{
		return GCurrentLevelEditingViewportClient->Viewport;
	}
	for (FLevelEditorViewportClient* Client : LevelViewportClients)
	{
		if (Client && Client->Viewport)
		{
			return Client->Viewport;
		}
	}
	return nullptr;
}

void UEditorEngine::AddLevelViewportClients(FLevelEditorViewportClient* ViewportClient)
{
	if (ViewportClient)
	{
		// AddUnique keeps each client once in each list, so one remove undoes any number of adds.
		LevelViewportClients.AddUnique(ViewportClient);
		AllViewportClients.AddUnique(ViewportClient);
	}
}

void UEditorEngine::RemoveLevelViewportClients(FLevelEditorViewportClient* ViewportClient)
{
	LevelViewportClients.Remove(ViewportClient);
	AllViewportClients.Remove(ViewportClient);
}

UEditorSubsystem* UEditorEngine::GetEditorSubsystemBase(TSubclassOf<UEditorSubsystem> SubsystemClass) const
{
	// Looks in the collection that Init initialised. Cast gives null when the subsystem found is
	// not an editor subsystem.
	return Cast<UEditorSubsystem>(EditorSubsystemCollection.GetSubsystemInternal(SubsystemClass.Get()));
}

UUnrealEdEngine::UUnrealEdEngine() = default;

IMPLEMENT_MODULE(FDefaultModuleImpl, UnrealEd)
