// FThreadSafeCounter: an atomic 32-bit counter whose operations return the new value.
#pragma once

#include "CoreTypes.h"
#include <atomic>

class FThreadSafeCounter
{
public:
	using IntegerType = int32;

	FThreadSafeCounter() = default;
	FThreadSafeCounter(int32 Value) : Counter(Value) {}
	FThreadSafeCounter(const FThreadSafeCounter& Other) : Counter(Other.GetValue()) {}
	FThreadSafeCounter& operator=(const FThreadSafeCounter&) = delete;

	// Each returns the value after the operation, except Set/Reset which return the previous value.
	int32 Increment() { return ++Counter; }
	int32 Decrement() { return --Counter; }
	int32 Add(int32 Amount) { return Counter.fetch_add(Amount) + Amount; }
	int32 Subtract(int32 Amount) { return Counter.fetch_sub(Amount) - Amount; }
	int32 Set(int32 Value) { return Counter.exchange(Value); }
	int32 Reset() { return Counter.exchange(0); }
	int32 GetValue() const { return Counter.load(); }

private:
	std::atomic<int32> Counter{0};
};
