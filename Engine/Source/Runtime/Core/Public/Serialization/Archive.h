// FArchive: the engine's binary serialization stream (loading or saving), with operator<< for numbers and strings.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

/**
 * A byte stream that is either loading (reading into the values given to operator<<) or saving (writing
 * them). Numbers are stored little-endian; bool as a 32-bit 0/1; FString as the engine stores it: an int32
 * count including the terminating zero (negative for UTF-16 text), then the characters.
 */
class CORE_API FArchive
{
public:
	FArchive() = default;
	FArchive(const FArchive&) = default;
	FArchive& operator=(const FArchive&) = default;
	virtual ~FArchive() = default;

	virtual void Serialize(void* V, int64 Length) {}
	virtual int64 Tell() { return INDEX_NONE; }
	virtual int64 TotalSize() { return INDEX_NONE; }
	virtual bool AtEnd();
	virtual void Seek(int64 InPos) {}
	virtual void Flush() {}
	/** Finishes the stream; returns false when anything failed. */
	virtual bool Close() { return !ArIsError; }
	virtual FString GetArchiveName() const { return TEXT("FArchive"); }

	FORCEINLINE bool IsLoading() const { return ArIsLoading; }
	FORCEINLINE bool IsSaving() const { return ArIsSaving; }
	FORCEINLINE bool IsError() const { return ArIsError; }
	FORCEINLINE bool IsPersistent() const { return ArIsPersistent; }
	FORCEINLINE bool IsTransacting() const { return false; }
	FORCEINLINE bool IsCriticalError() const { return ArIsCriticalError; }
	void SetIsLoading(bool bIsLoading) { ArIsLoading = bIsLoading; }
	void SetIsSaving(bool bIsSaving) { ArIsSaving = bIsSaving; }
	void SetIsPersistent(bool bIsPersistent) { ArIsPersistent = bIsPersistent; }
	void SetError() { ArIsError = true; }
	void SetCriticalError() { ArIsError = true; ArIsCriticalError = true; }
	void ClearError() { ArIsError = false; ArIsCriticalError = false; }

	/** Reads or writes raw bytes. */
	void ByteOrderSerialize(void* V, int64 Length) { Serialize(V, Length); }

	FArchive& operator<<(uint8& Value) { Serialize(&Value, 1); return *this; }
	FArchive& operator<<(int8& Value) { Serialize(&Value, 1); return *this; }
	FArchive& operator<<(uint16& Value) { Serialize(&Value, 2); return *this; }
	FArchive& operator<<(int16& Value) { Serialize(&Value, 2); return *this; }
	FArchive& operator<<(uint32& Value) { Serialize(&Value, 4); return *this; }
	FArchive& operator<<(int32& Value) { Serialize(&Value, 4); return *this; }
	FArchive& operator<<(uint64& Value) { Serialize(&Value, 8); return *this; }
	FArchive& operator<<(int64& Value) { Serialize(&Value, 8); return *this; }
	FArchive& operator<<(float& Value) { Serialize(&Value, 4); return *this; }
	FArchive& operator<<(double& Value) { Serialize(&Value, 8); return *this; }
	FArchive& operator<<(bool& Value);
	FArchive& operator<<(FString& Value);
	template <typename T>
	FArchive& operator<<(TArray<T>& Array)
	{
		int32 Num = Array.Num();
		*this << Num;
		if (IsLoading())
		{
			if (Num < 0 || (TotalSize() >= 0 && Num > TotalSize() - Tell()))
			{
				SetError();
				Array.Empty();
				return *this;
			}
			Array.Empty(Num);
			Array.SetNum(Num);
		}
		for (int32 Index = 0; Index < Num && !IsError(); ++Index)
		{
			*this << Array[Index];
		}
		return *this;
	}

protected:
	bool ArIsLoading = false;
	bool ArIsSaving = false;
	bool ArIsError = false;
	bool ArIsCriticalError = false;
	bool ArIsPersistent = false;
};
