// FThreadSafeCounter64: an atomic 64-bit counter whose operations return the new value.
#pragma once

#include "CoreTypes.h"
#include <atomic>

class FThreadSafeCounter64
{
public:
	using IntegerType = int64;

	FThreadSafeCounter64() = default;
	FThreadSafeCounter64(int64 Value) : Counter(Value) {}
	FThreadSafeCounter64(const FThreadSafeCounter64& Other) : Counter(Other.GetValue()) {}
	FThreadSafeCounter64& operator=(const FThreadSafeCounter64&) = delete;

	int64 Increment() { return ++Counter; }
	int64 Decrement() { return --Counter; }
	int64 Add(int64 Amount) { return Counter.fetch_add(Amount) + Amount; }
	int64 Subtract(int64 Amount) { return Counter.fetch_sub(Amount) - Amount; }
	int64 Set(int64 Value) { return Counter.exchange(Value); }
	int64 Reset() { return Counter.exchange(0); }
	int64 GetValue() const { return Counter.load(); }

private:
	std::atomic<int64> Counter{0};
};
