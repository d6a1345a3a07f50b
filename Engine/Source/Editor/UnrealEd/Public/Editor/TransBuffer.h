// UTransBuffer: the editor's undo and redo queue.
#pragma once

#include "CoreMinimal.h"
#include "Editor/Transactor.h"
#include "UObject/GCObject.h"
#include "TransBuffer.generated.h"

UCLASS(transient)
class UNREALED_API UTransBuffer : public UTransactor
{
	GENERATED_BODY()

public:
	UTransBuffer();
	virtual ~UTransBuffer() override;

	virtual int32 Begin(const TCHAR* SessionContext, const FText& Description) override;
	virtual int32 End() override;
	virtual void Cancel(int32 StartIndex = 0) override;
	virtual void Reset(const FText& Reason) override;
	virtual bool Undo(bool bCanRedo = true) override;
	virtual bool Redo() override;
	virtual bool CanUndo(FText* Text = nullptr) override;
	virtual bool CanRedo(FText* Text = nullptr) override;
	virtual bool IsActive() override { return ActiveCount > 0; }
	virtual int32 GetQueueLength() const override { return UndoBuffer.Num(); }
	virtual int32 GetUndoCount() const override { return UndoCount; }
	virtual const FTransaction* GetTransaction(int32 QueueIndex) const override;
	virtual FTransactionContext GetUndoContext(bool bCheckWhetherUndoPossible = true) override;
	virtual FTransactionContext GetRedoContext() override;
	virtual void SetPrimaryUndoObject(UObject* Object) override;
	virtual bool IsObjectInTransactionBuffer(const UObject* Object) const override;
	virtual bool SaveObject(UObject* Object) override;
	UE_STANDIN_ONLY virtual void NoteObjectCreated(UObject* Object) override;

	virtual void BeginDestroy() override;

	/** Broadcast after an undo or redo, with the transaction's context and whether it was an undo. */
	DECLARE_EVENT_TwoParams(UTransBuffer, FOnTransactorUndoRedo, const FTransactionContext&, bool);
	FOnTransactorUndoRedo& OnUndo() { return UndoEvent; }
	FOnTransactorUndoRedo& OnRedo() { return RedoEvent; }

private:
	/** Keeps recorded objects alive (also while they are garbage) and the recorded references valid. */
	class FReferencer : public FGCObject
	{
	public:
		explicit FReferencer(UTransBuffer& InOwner) : Owner(InOwner) {}
		virtual void AddReferencedObjects(FReferenceCollector& Collector) override;
		virtual FString GetReferencerName() const override { return TEXT("UTransBuffer"); }

	private:
		UTransBuffer& Owner;
	};

	FTransaction* GetActiveTransaction() const;
	void AddRootReference(UObject* Object);
	void ReleaseTransaction(FTransaction* Transaction);
	void RemoveTransactionsFrom(int32 Index);

	TArray<FTransaction*> UndoBuffer;
	int32 UndoCount = 0;
	int32 ActiveCount = 0;
	/** Objects the buffer put in the root set, with the number of transactions recording them. */
	TMap<UObject*, int32> RootedObjects;
	TMap<UObject*, int32> RecordedObjects;
	FReferencer* Referencer = nullptr;
	FOnTransactorUndoRedo UndoEvent;
	FOnTransactorUndoRedo RedoEvent;
};
