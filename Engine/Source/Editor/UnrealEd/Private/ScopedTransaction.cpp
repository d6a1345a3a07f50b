// FScopedTransaction: begins an editor transaction and ends it when it goes out of scope.
#include "ScopedTransaction.h"

#include "Editor.h"

FScopedTransaction::FScopedTransaction(const FText& SessionName, const bool bShouldActuallyTransact)
{
	// The short constructor records no context and no primary object.
	Construct(TEXT(""), SessionName, nullptr, bShouldActuallyTransact);
}

FScopedTransaction::FScopedTransaction(const TCHAR* TransactionContext, const FText& SessionName, UObject* PrimaryObject, const bool bShouldActuallyTransact)
{
	Construct(TransactionContext, SessionName, PrimaryObject, bShouldActuallyTransact);
}

void FScopedTransaction::Construct(const TCHAR* TransactionContext, const FText& SessionName, UObject* PrimaryObject, const bool bShouldActuallyTransact)
{
	// No transaction begins when transacting is off, there is no editor, or the editor can't
	// transact. Index is then not assigned here, and the destructor and Cancel treat -1 as nothing
	// to end.
	if (bShouldActuallyTransact && GEditor && GEditor->CanTransact())
	{
		Index = GEditor->BeginTransaction(TransactionContext, SessionName, PrimaryObject);
	}
}

FScopedTransaction::~FScopedTransaction()
{
	if (Index != -1 && GEditor)
	{
		GEditor->EndTransaction();
	}
}

void FScopedTransaction::Cancel()
{
	if (Index != -1 && GEditor)
	{
		GEditor->CancelTransaction(Index);
	}
	// Setting Index to -1 keeps the destructor from also ending the cancelled transaction.
	Index = -1;
}
