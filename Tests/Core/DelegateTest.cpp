// Tests of single-cast, multicast and dynamic delegates, FDelegateHandle, TFunction, TUniqueFunction and TFunctionRef.
#include "Delegates/Delegate.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"
#include "Templates/UnrealTemplate.h"
#include "UObject/WeakObjectHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Core only declares UObject. These tests use an empty stand-in and a small object table behind the weak
// handle hooks, in place of CoreUObject's object array.
class UObject
{
};

DECLARE_DELEGATE(FSimpleTestDelegate);
DECLARE_DELEGATE_OneParam(FIntTestDelegate, int32);
DECLARE_DELEGATE_RetVal(int32, FCounterTestDelegate);
DECLARE_DELEGATE_RetVal_TwoParams(int32, FSumTestDelegate, int32, int32);
DECLARE_MULTICAST_DELEGATE(FSimpleTestMulticast);
DECLARE_MULTICAST_DELEGATE_OneParam(FIntTestMulticast, int32);
DECLARE_TS_MULTICAST_DELEGATE_OneParam(FIntTestTSMulticast, int32);
DECLARE_DYNAMIC_DELEGATE_OneParam(FOnTestDynamic, int32, Value);
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FOnTestDynamicRetVal, int32, Value);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnTestDynamicMulticast, int32, Value);

namespace
{
	using FCallLog = std::vector<std::string>;

	FCallLog Sorted(FCallLog Log)
	{
		std::sort(Log.begin(), Log.end());
		return Log;
	}

	FCallLog* GStaticLog = nullptr;

	void StaticHandler(int32 Value)
	{
		GStaticLog->push_back("Static:" + std::to_string(Value));
	}

	void StaticHandlerWithPayload(int32 Value, std::string Tag)
	{
		GStaticLog->push_back("Static:" + std::to_string(Value) + "/" + Tag);
	}

	int32 StaticSum(int32 A, int32 B)
	{
		return A + B;
	}

	int32 Triple(int32 Value)
	{
		return Value * 3;
	}

	struct FListener : TSharedFromThis<FListener>
	{
		FListener(FCallLog& InLog, std::string InName)
			: Log(InLog)
			, Name(std::move(InName))
		{
		}

		void OnInt(int32 Value)
		{
			Log.push_back(Name + ":" + std::to_string(Value));
		}

		void OnIntConst(int32 Value) const
		{
			Log.push_back(Name + ":" + std::to_string(Value) + "(const)");
		}

		void OnDone(int32 Value, int32 RequestId)
		{
			Log.push_back(Name + ":" + std::to_string(Value) + "#" + std::to_string(RequestId));
		}

		int32 Sum(int32 A, int32 B)
		{
			return A + B + Bias;
		}

		FIntTestDelegate MakeCallback(int32 RequestId)
		{
			return FIntTestDelegate::CreateSP(this, &FListener::OnDone, RequestId);
		}

		FDelegateHandle Subscribe(FIntTestMulticast& Multicast, int32 RequestId)
		{
			return Multicast.AddSP(this, &FListener::OnDone, RequestId);
		}

		int32 Unsubscribe(FIntTestMulticast& Multicast)
		{
			return Multicast.RemoveAll(this);
		}

		FCallLog& Log;
		std::string Name;
		int32 Bias = 100;
	};

	// The fake object array: a slot per object and a serial number per slot, bumped when the slot is reused.
	struct FFakeObjectSlot
	{
		const UObject* Object = nullptr;
		int32 SerialNumber = 0;
	};

	std::vector<FFakeObjectSlot> GFakeObjects;

	FWeakObjectHandle MakeFakeHandle(const UObject* Object)
	{
		for (size_t Index = 0; Index < GFakeObjects.size(); ++Index)
		{
			if (GFakeObjects[Index].Object == Object)
			{
				return FWeakObjectHandle{static_cast<int32>(Index), GFakeObjects[Index].SerialNumber};
			}
		}
		return FWeakObjectHandle();
	}

	UObject* ResolveFakeHandle(const FWeakObjectHandle& Handle)
	{
		if (Handle.ObjectIndex < 0 || Handle.ObjectIndex >= static_cast<int32>(GFakeObjects.size()))
		{
			return nullptr;
		}
		const FFakeObjectSlot& Slot = GFakeObjects[Handle.ObjectIndex];
		return Slot.SerialNumber == Handle.SerialNumber ? const_cast<UObject*>(Slot.Object) : nullptr;
	}

	class UFakeObject : public UObject
	{
	public:
		UFakeObject(FCallLog& InLog, std::string InName)
			: Log(InLog)
			, Name(std::move(InName))
		{
			for (FFakeObjectSlot& Slot : GFakeObjects)
			{
				if (Slot.Object == nullptr)
				{
					Slot.Object = this;
					++Slot.SerialNumber;
					return;
				}
			}
			GFakeObjects.push_back(FFakeObjectSlot{this, 1});
		}

		~UFakeObject()
		{
			for (FFakeObjectSlot& Slot : GFakeObjects)
			{
				if (Slot.Object == this)
				{
					Slot.Object = nullptr;
				}
			}
		}

		void OnInt(int32 Value)
		{
			Log.push_back(Name + ":" + std::to_string(Value));
			if (OnCallHook)
			{
				OnCallHook();
			}
		}

		void OnOther(int32 Value)
		{
			Log.push_back(Name + ":other" + std::to_string(Value));
		}

		void OnIntConst(int32 Value) const
		{
			Log.push_back(Name + ":" + std::to_string(Value) + "(const)");
		}

		int32 Twice(int32 Value)
		{
			return Value * 2;
		}

		FCallLog& Log;
		std::string Name;
		TFunction<void()> OnCallHook;
	};
}

// ---------------------------------------------------------------------------------------------------------------
// Handles

TEST(DelegateHandleTest, DefaultHandleIsInvalidAndEveryBindingGetsAFreshOne)
{
	FDelegateHandle Default;
	EXPECT_FALSE(Default.IsValid());
	EXPECT_EQ(FIntTestDelegate().GetHandle(), Default);

	FCallLog Log;
	TSharedRef<FListener> Shared = MakeShared<FListener>(Log, "SP");
	FListener Raw(Log, "Raw");
	const FIntTestDelegate Delegates[] = {
		FIntTestDelegate::CreateStatic(&StaticHandler),
		FIntTestDelegate::CreateStatic(&StaticHandler),
		FIntTestDelegate::CreateLambda([](int32) {}),
		FIntTestDelegate::CreateRaw(&Raw, &FListener::OnInt),
		FIntTestDelegate::CreateRaw(&Raw, &FListener::OnInt),
		FIntTestDelegate::CreateSP(Shared, &FListener::OnInt),
		Shared->MakeCallback(1),
	};
	std::vector<FDelegateHandle> Handles;
	for (const FIntTestDelegate& Delegate : Delegates)
	{
		EXPECT_TRUE(Delegate.GetHandle().IsValid());
		EXPECT_EQ(std::count(Handles.begin(), Handles.end(), Delegate.GetHandle()), 0);
		Handles.push_back(Delegate.GetHandle());
	}

	FIntTestDelegate Copy = Delegates[3];
	EXPECT_EQ(Copy.GetHandle(), Delegates[3].GetHandle()) << "a copy is the same binding";

	FDelegateHandle Handle = Delegates[0].GetHandle();
	Handle.Reset();
	EXPECT_FALSE(Handle.IsValid());
}

// ---------------------------------------------------------------------------------------------------------------
// Single-cast delegates

TEST(DelegateTest, EveryBindingKindCallsItsTargetWithParametersAndPayload)
{
	FCallLog Log;
	GStaticLog = &Log;
	TSharedRef<FListener> Shared = MakeShared<FListener>(Log, "SP");
	FListener Raw(Log, "Raw");
	const std::string Captured = "Lambda";

	struct FCase
	{
		const char* Name;
		FIntTestDelegate Delegate;
		std::string Expected;
	};
	const FCase Cases[] = {
		{"Static", FIntTestDelegate::CreateStatic(&StaticHandler), "Static:1"},
		{"Static with payload", FIntTestDelegate::CreateStatic(&StaticHandlerWithPayload, std::string("tag")), "Static:1/tag"},
		{"Lambda with capture", FIntTestDelegate::CreateLambda([&Log, Captured](int32 Value) { Log.push_back(Captured + ":" + std::to_string(Value)); }), "Lambda:1"},
		{"Lambda with payload", FIntTestDelegate::CreateLambda([&Log](int32 Value, int32 Extra) { Log.push_back("Payload:" + std::to_string(Value) + "#" + std::to_string(Extra)); }, 9), "Payload:1#9"},
		{"Raw", FIntTestDelegate::CreateRaw(&Raw, &FListener::OnInt), "Raw:1"},
		{"Raw const", FIntTestDelegate::CreateRaw(static_cast<const FListener*>(&Raw), &FListener::OnIntConst), "Raw:1(const)"},
		{"Raw with payload", FIntTestDelegate::CreateRaw(&Raw, &FListener::OnDone, 42), "Raw:1#42"},
		{"SP from TSharedRef", FIntTestDelegate::CreateSP(Shared, &FListener::OnInt), "SP:1"},
		{"SP from TSharedPtr, const", FIntTestDelegate::CreateSP(TSharedPtr<FListener>(Shared), &FListener::OnIntConst), "SP:1(const)"},
		{"SP from this with payload", Shared->MakeCallback(7), "SP:1#7"},
		{"SP lambda", FIntTestDelegate::CreateSPLambda(Shared, [&Log](int32 Value) { Log.push_back("SPLambda:" + std::to_string(Value)); }), "SPLambda:1"},
	};
	for (const FCase& Case : Cases)
	{
		Log.clear();
		EXPECT_TRUE(Case.Delegate.IsBound()) << Case.Name;
		EXPECT_TRUE(Case.Delegate.ExecuteIfBound(1)) << Case.Name;
		Case.Delegate.Execute(1);
		EXPECT_EQ(Log, (FCallLog{Case.Expected, Case.Expected})) << Case.Name;
	}
	GStaticLog = nullptr;
}

TEST(DelegateTest, BindReplacesTheBindingAndUnbindClearsIt)
{
	FCallLog Log;
	FListener Raw(Log, "Raw");
	FIntTestDelegate Delegate;
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound(1));

	Delegate.BindRaw(&Raw, &FListener::OnInt);
	EXPECT_TRUE(Delegate.IsBoundToObject(&Raw));
	const FDelegateHandle RawHandle = Delegate.GetHandle();
	Delegate.BindLambda([&Log](int32 Value) { Log.push_back("Lambda:" + std::to_string(Value)); });
	EXPECT_NE(Delegate.GetHandle(), RawHandle);
	EXPECT_FALSE(Delegate.IsBoundToObject(&Raw));
	Delegate.Execute(2);

	Delegate.Unbind();
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.GetHandle().IsValid());
	EXPECT_FALSE(Delegate.ExecuteIfBound(3));
	EXPECT_EQ(Log, (FCallLog{"Lambda:2"}));
}

TEST(DelegateTest, RetValDelegatesReturnTheBoundResult)
{
	FCallLog Log;
	TSharedRef<FListener> Shared = MakeShared<FListener>(Log, "SP");
	struct FCase
	{
		const char* Name;
		FSumTestDelegate Delegate;
		int32 Expected;
	};
	const FCase Cases[] = {
		{"Static", FSumTestDelegate::CreateStatic(&StaticSum), 5},
		{"SP", FSumTestDelegate::CreateSP(Shared, &FListener::Sum), 105},
		{"Lambda", FSumTestDelegate::CreateLambda([](int32 A, int32 B) { return A * B; }), 6},
		{"Lambda with payload", FSumTestDelegate::CreateLambda([](int32 A, int32 B, int32 C) { return A + B + C; }, 10), 15},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Delegate.Execute(2, 3), Case.Expected) << Case.Name;
	}
}

TEST(DelegateTest, SharedPointerBindingIsSilencedOnceTheObjectDies)
{
	FCallLog Log;
	TSharedPtr<FListener> Listener = MakeShared<FListener>(Log, "L");
	const FIntTestDelegate Method = FIntTestDelegate::CreateSP(Listener.ToSharedRef(), &FListener::OnInt);
	const FIntTestDelegate FromThis = Listener->MakeCallback(3);
	const FIntTestDelegate Lambda = FIntTestDelegate::CreateSPLambda(Listener, [&Log](int32 Value) { Log.push_back("SPLambda"); });
	FIntTestMulticast Multicast;
	Multicast.AddSP(Listener.ToSharedRef(), &FListener::OnInt);
	Listener->Subscribe(Multicast, 4);
	Multicast.AddLambda([&Log](int32 Value) { Log.push_back("Other:" + std::to_string(Value)); });
	EXPECT_EQ(Listener.GetSharedReferenceCount(), 1) << "bindings must not keep the object alive";

	Multicast.Broadcast(1);
	EXPECT_EQ(Sorted(Log), (FCallLog{"L:1", "L:1#4", "Other:1"}));

	Listener.Reset();
	Log.clear();
	for (const FIntTestDelegate* Delegate : {&Method, &FromThis, &Lambda})
	{
		EXPECT_FALSE(Delegate->IsBound());
		EXPECT_FALSE(Delegate->ExecuteIfBound(1));
	}
	Multicast.Broadcast(2);
	Multicast.Broadcast(3);
	EXPECT_EQ(Log, (FCallLog{"Other:2", "Other:3"}));
	EXPECT_TRUE(Multicast.IsBound());
}

TEST(DelegateTest, SharedPointerBindingKeepsTheObjectAliveDuringTheCall)
{
	struct FSelfReleasing : TSharedFromThis<FSelfReleasing>
	{
		explicit FSelfReleasing(bool& bInDestroyed)
			: bDestroyed(bInDestroyed)
		{
		}

		~FSelfReleasing()
		{
			bDestroyed = true;
		}

		void OnCall()
		{
			Owner->Reset();
			bAliveAfterRelease = !bDestroyed;
		}

		bool& bDestroyed;
		TSharedPtr<FSelfReleasing>* Owner = nullptr;
		bool bAliveAfterRelease = false;
	};

	bool bDestroyed = false;
	bool bAliveAfterRelease = false;
	TSharedPtr<FSelfReleasing> Object = MakeShared<FSelfReleasing>(bDestroyed);
	Object->Owner = &Object;
	FSimpleTestDelegate Delegate = FSimpleTestDelegate::CreateSP(Object.ToSharedRef(), &FSelfReleasing::OnCall);
	FSimpleTestDelegate Probe = FSimpleTestDelegate::CreateSPLambda(Object, [&bAliveAfterRelease, Raw = Object.Get()]() { bAliveAfterRelease = Raw->bAliveAfterRelease; });

	Probe.Execute();
	EXPECT_FALSE(bAliveAfterRelease);
	Delegate.Execute();
	EXPECT_TRUE(bDestroyed);
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Object.IsValid());
}

TEST(DelegateTest, LambdaStateBelongsToEachDelegateCopy)
{
	FCounterTestDelegate Counter = FCounterTestDelegate::CreateLambda([Count = 0]() mutable { return ++Count; });
	EXPECT_EQ(Counter.Execute(), 1);
	EXPECT_EQ(Counter.Execute(), 2);

	FCounterTestDelegate Copy = Counter;
	EXPECT_EQ(Copy.Execute(), 3);
	EXPECT_EQ(Counter.Execute(), 3);

	TSharedPtr<int32> Captured = MakeShared<int32>(5);
	FCounterTestDelegate Holder = FCounterTestDelegate::CreateLambda([Captured]() { return *Captured; });
	EXPECT_EQ(Captured.GetSharedReferenceCount(), 2);
	EXPECT_EQ(Holder.Execute(), 5);
	Holder.Unbind();
	EXPECT_EQ(Captured.GetSharedReferenceCount(), 1);
}

TEST(DelegateTest, DelegateMayUnbindItselfWhileExecuting)
{
	FCallLog Log;
	FSimpleTestDelegate Delegate;
	const std::string Captured = "captures still usable";
	Delegate.BindLambda([&Delegate, &Log, Captured]()
	{
		Delegate.Unbind();
		Log.push_back(Captured);
	});
	Delegate.Execute();
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_EQ(Log, (FCallLog{"captures still usable"}));
}

TEST(DelegateDeathTest, ExecutingAnUnboundOrDeadDelegateIsFatal)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	FCallLog Log;
	FIntTestDelegate Unbound;
	EXPECT_DEATH(Unbound.Execute(1), "Assertion failed");

	FIntTestDelegate Dead;
	{
		TSharedRef<FListener> Listener = MakeShared<FListener>(Log, "L");
		Dead.BindSP(Listener, &FListener::OnInt);
	}
	EXPECT_DEATH(Dead.Execute(1), "Assertion failed");

	TFunction<void()> Empty;
	EXPECT_DEATH(Empty(), "Assertion failed");
}

// ---------------------------------------------------------------------------------------------------------------
// Multicast delegates

TEST(MulticastDelegateTest, HandlesIdentifyAndRemoveSingleBindings)
{
	FCallLog Log;
	FIntTestMulticast Multicast;
	EXPECT_FALSE(Multicast.IsBound());
	const FDelegateHandle A = Multicast.AddLambda([&Log](int32 Value) { Log.push_back("A"); });
	const FDelegateHandle B = Multicast.AddLambda([&Log](int32 Value) { Log.push_back("B"); });
	const FIntTestDelegate Single = FIntTestDelegate::CreateLambda([&Log](int32 Value) { Log.push_back("C"); });
	const FDelegateHandle C = Multicast.Add(Single);
	EXPECT_EQ(C, Single.GetHandle());
	EXPECT_FALSE(Multicast.Add(FIntTestDelegate()).IsValid());
	EXPECT_TRUE(A != B && B != C && A != C);

	EXPECT_TRUE(Multicast.Remove(B));
	EXPECT_FALSE(Multicast.Remove(B));
	EXPECT_FALSE(Multicast.Remove(FDelegateHandle()));
	Multicast.Broadcast(0);
	EXPECT_EQ(Sorted(Log), (FCallLog{"A", "C"}));

	Multicast.Clear();
	EXPECT_FALSE(Multicast.IsBound());
	Multicast.Broadcast(0);
	EXPECT_EQ(Log.size(), 2u);
}

TEST(MulticastDelegateTest, RemoveAllDropsEveryBindingOfThatObject)
{
	FCallLog Log;
	GStaticLog = &Log;
	TSharedRef<FListener> Shared = MakeShared<FListener>(Log, "SP");
	FListener Raw(Log, "Raw");
	FIntTestMulticast Multicast;
	Multicast.AddSP(Shared, &FListener::OnInt);
	Shared->Subscribe(Multicast, 8);
	Multicast.AddSPLambda(Shared, [&Log](int32 Value) { Log.push_back("SPLambda"); });
	Multicast.AddRaw(&Raw, &FListener::OnInt);
	Multicast.AddStatic(&StaticHandler);
	EXPECT_TRUE(Multicast.IsBoundToObject(&Shared.Get()));
	EXPECT_TRUE(Multicast.IsBoundToObject(&Raw));

	EXPECT_EQ(Shared->Unsubscribe(Multicast), 3);
	EXPECT_FALSE(Multicast.IsBoundToObject(&Shared.Get()));
	EXPECT_EQ(Multicast.RemoveAll(nullptr), 0);
	Multicast.Broadcast(5);
	EXPECT_EQ(Sorted(Log), (FCallLog{"Raw:5", "Static:5"}));
	GStaticLog = nullptr;
}

TEST(MulticastDelegateTest, BindingsRemovingEachOtherDuringBroadcastRunExactlyOnce)
{
	FCallLog Log;
	FSimpleTestMulticast Multicast;
	FDelegateHandle First;
	FDelegateHandle Second;
	First = Multicast.AddLambda([&]() { Log.push_back("First"); Multicast.Remove(Second); });
	Second = Multicast.AddLambda([&]() { Log.push_back("Second"); Multicast.Remove(First); });

	Multicast.Broadcast();
	ASSERT_EQ(Log.size(), 1u) << "whichever runs first removes the other before it is called";
	Multicast.Broadcast();
	EXPECT_EQ(Log, (FCallLog{Log[0], Log[0]}));
}

TEST(MulticastDelegateTest, BindingRemovingItselfDuringBroadcastRunsOnce)
{
	FCallLog Log;
	FSimpleTestMulticast Multicast;
	FDelegateHandle OneShot;
	const std::string Captured = "OneShot";
	OneShot = Multicast.AddLambda([&Log, &Multicast, &OneShot, Captured]()
	{
		EXPECT_TRUE(Multicast.Remove(OneShot));
		Log.push_back(Captured);
	});
	Multicast.AddLambda([&Log]() { Log.push_back("Steady"); });

	Multicast.Broadcast();
	Multicast.Broadcast();
	EXPECT_EQ(Sorted(Log), (FCallLog{"OneShot", "Steady", "Steady"}));
}

TEST(MulticastDelegateTest, BindingAddedDuringBroadcastWaitsForTheNextOne)
{
	FCallLog Log;
	FSimpleTestMulticast Multicast;
	bool bAdded = false;
	Multicast.AddLambda([&]()
	{
		Log.push_back("Adder");
		if (!bAdded)
		{
			bAdded = true;
			Multicast.AddLambda([&Log]() { Log.push_back("Late"); });
		}
	});

	Multicast.Broadcast();
	EXPECT_EQ(Log, (FCallLog{"Adder"}));
	Multicast.Broadcast();
	EXPECT_EQ(Sorted(Log), (FCallLog{"Adder", "Adder", "Late"}));
}

TEST(MulticastDelegateTest, ClearDuringBroadcastStopsTheRemainingBindings)
{
	int32 Calls = 0;
	FSimpleTestMulticast Multicast;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Multicast.AddLambda([&]()
		{
			++Calls;
			Multicast.Clear();
		});
	}
	Multicast.Broadcast();
	EXPECT_EQ(Calls, 1);
	EXPECT_FALSE(Multicast.IsBound());
}

TEST(MulticastDelegateTest, NestedBroadcastReachesEveryBinding)
{
	FCallLog Log;
	FIntTestMulticast Multicast;
	Multicast.AddLambda([&](int32 Depth)
	{
		Log.push_back("Outer" + std::to_string(Depth));
		if (Depth == 0)
		{
			Multicast.Broadcast(1);
		}
	});
	Multicast.AddLambda([&Log](int32 Depth) { Log.push_back("Inner" + std::to_string(Depth)); });
	Multicast.Broadcast(0);
	EXPECT_EQ(Sorted(Log), (FCallLog{"Inner0", "Inner1", "Outer0", "Outer1"}));
}

TEST(MulticastDelegateTest, CopiesHaveTheirOwnInvocationList)
{
	FCallLog Log;
	FSimpleTestMulticast Original;
	const FDelegateHandle Handle = Original.AddLambda([&Log]() { Log.push_back("Shared"); });
	FSimpleTestMulticast Copy = Original;
	Copy.AddLambda([&Log]() { Log.push_back("CopyOnly"); });
	EXPECT_TRUE(Original.Remove(Handle));
	Original.Broadcast();
	Copy.Broadcast();
	EXPECT_EQ(Sorted(Log), (FCallLog{"CopyOnly", "Shared"}));
}

TEST(MulticastDelegateTest, ThreadSafeMulticastAcceptsConcurrentAddsAndBroadcasts)
{
	FIntTestTSMulticast Multicast;
	std::atomic<int32> Calls{0};
	std::vector<std::thread> Threads;
	for (int32 ThreadIndex = 0; ThreadIndex < 4; ++ThreadIndex)
	{
		Threads.emplace_back([&]()
		{
			for (int32 Index = 0; Index < 200; ++Index)
			{
				Multicast.AddLambda([&Calls](int32 Value) { Calls.fetch_add(Value); });
				Multicast.Broadcast(0);
			}
		});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	Multicast.Broadcast(1);
	EXPECT_EQ(Calls.load(), 4 * 200);
}

// ---------------------------------------------------------------------------------------------------------------
// UObject bindings, through a fake object table behind the weak handle hooks

class UObjectDelegateTest : public testing::Test
{
protected:
	virtual void SetUp() override
	{
		SavedMake = GMakeWeakObjectHandle;
		SavedResolve = GResolveWeakObjectHandle;
		GMakeWeakObjectHandle = &MakeFakeHandle;
		GResolveWeakObjectHandle = &ResolveFakeHandle;
		GFakeObjects.clear();
	}

	virtual void TearDown() override
	{
		GMakeWeakObjectHandle = SavedMake;
		GResolveWeakObjectHandle = SavedResolve;
		GFakeObjects.clear();
	}

	FWeakObjectHandle (*SavedMake)(const UObject*) = nullptr;
	UObject* (*SavedResolve)(const FWeakObjectHandle&) = nullptr;
};

TEST_F(UObjectDelegateTest, UObjectBindingsRunOnlyWhileTheObjectLives)
{
	FCallLog Log;
	TUniquePtr<UFakeObject> Object = MakeUnique<UFakeObject>(Log, "Obj");
	const FIntTestDelegate Method = FIntTestDelegate::CreateUObject(Object.Get(), &UFakeObject::OnInt);
	const FIntTestDelegate ConstMethod = FIntTestDelegate::CreateUObject(static_cast<const UFakeObject*>(Object.Get()), &UFakeObject::OnIntConst);
	const FIntTestDelegate WeakLambda = FIntTestDelegate::CreateWeakLambda(Object.Get(), [&Log](int32 Value) { Log.push_back("Weak:" + std::to_string(Value)); });
	FIntTestMulticast Multicast;
	Multicast.AddUObject(Object.Get(), &UFakeObject::OnInt);
	Multicast.AddWeakLambda(Object.Get(), [&Log](int32 Value) { Log.push_back("MultiWeak:" + std::to_string(Value)); });

	EXPECT_EQ(Method.GetUObject(), Object.Get());
	EXPECT_TRUE(Method.IsBoundToObject(Object.Get()));
	for (const FIntTestDelegate* Delegate : {&Method, &ConstMethod, &WeakLambda})
	{
		EXPECT_TRUE(Delegate->ExecuteIfBound(1));
	}
	Multicast.Broadcast(2);
	EXPECT_EQ(Sorted(Log), (FCallLog{"MultiWeak:2", "Obj:1", "Obj:1(const)", "Obj:2", "Weak:1"}));

	Object.Reset();
	Log.clear();
	for (const FIntTestDelegate* Delegate : {&Method, &ConstMethod, &WeakLambda})
	{
		EXPECT_FALSE(Delegate->IsBound());
		EXPECT_FALSE(Delegate->ExecuteIfBound(1));
		EXPECT_EQ(Delegate->GetUObject(), nullptr);
	}
	EXPECT_FALSE(Multicast.IsBound());
	Multicast.Broadcast(3);
	EXPECT_TRUE(Log.empty());
}

TEST_F(UObjectDelegateTest, ReusedObjectSlotDoesNotReviveEarlierBindings)
{
	FCallLog Log;
	TUniquePtr<UFakeObject> First = MakeUnique<UFakeObject>(Log, "First");
	const FIntTestDelegate ToFirst = FIntTestDelegate::CreateUObject(First.Get(), &UFakeObject::OnInt);
	First.Reset();
	UFakeObject Second(Log, "Second");
	ASSERT_EQ(GFakeObjects.size(), 1u) << "the second object takes over the first one's slot";

	EXPECT_FALSE(ToFirst.ExecuteIfBound(1));
	const FIntTestDelegate ToSecond = FIntTestDelegate::CreateUObject(&Second, &UFakeObject::OnInt);
	EXPECT_TRUE(ToSecond.ExecuteIfBound(2));
	EXPECT_EQ(Log, (FCallLog{"Second:2"}));
}

TEST_F(UObjectDelegateTest, RemoveAllDropsUObjectAndWeakLambdaBindings)
{
	FCallLog Log;
	UFakeObject Object(Log, "Obj");
	FIntTestMulticast Multicast;
	Multicast.AddUObject(&Object, &UFakeObject::OnInt);
	Multicast.AddWeakLambda(&Object, [&Log](int32 Value) { Log.push_back("Weak"); });
	Multicast.AddLambda([&Log](int32 Value) { Log.push_back("Free"); });
	EXPECT_TRUE(Multicast.IsBoundToObject(&Object));
	EXPECT_EQ(Multicast.RemoveAll(&Object), 2);
	Multicast.Broadcast(1);
	EXPECT_EQ(Log, (FCallLog{"Free"}));
}

TEST(UObjectDelegateWithoutObjectSystemTest, UObjectBindingsNeedTheObjectSystem)
{
	FCallLog Log;
	UFakeObject Object(Log, "Obj");
	const FIntTestDelegate Method = FIntTestDelegate::CreateUObject(&Object, &UFakeObject::OnInt);
	EXPECT_FALSE(Method.IsBound());
	EXPECT_FALSE(Method.ExecuteIfBound(1));
	EXPECT_TRUE(Log.empty());
	GFakeObjects.clear();
}

// ---------------------------------------------------------------------------------------------------------------
// Dynamic delegates

TEST_F(UObjectDelegateTest, DynamicDelegateBindsExecutesAndFollowsTheObject)
{
	FCallLog Log;
	TUniquePtr<UFakeObject> Object = MakeUnique<UFakeObject>(Log, "Obj");
	FOnTestDynamic Delegate;
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound(0));

	Delegate.BindDynamic(Object.Get(), &UFakeObject::OnInt);
	EXPECT_TRUE(Delegate.IsBound());
	EXPECT_EQ(Delegate.GetUObject(), Object.Get());
	Delegate.Execute(1);
	EXPECT_TRUE(Delegate.ExecuteIfBound(2));

	FOnTestDynamicRetVal RetVal;
	RetVal.BindDynamic(Object.Get(), &UFakeObject::Twice);
	EXPECT_EQ(RetVal.Execute(21), 42);

	FOnTestDynamic Copy = Delegate;
	EXPECT_TRUE(Copy == Delegate);
	Delegate.Unbind();
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_TRUE(Copy.IsBound());

	Object.Reset();
	EXPECT_FALSE(Copy.IsBound());
	EXPECT_FALSE(Copy.ExecuteIfBound(3));
	EXPECT_FALSE(RetVal.IsBound());
	EXPECT_EQ(Log, (FCallLog{"Obj:1", "Obj:2"}));
}

TEST_F(UObjectDelegateTest, DynamicMulticastAddsRemovesAndComparesByObjectAndFunction)
{
	FCallLog Log;
	UFakeObject First(Log, "A");
	TUniquePtr<UFakeObject> Second = MakeUnique<UFakeObject>(Log, "B");
	FOnTestDynamicMulticast Multicast;
	EXPECT_FALSE(Multicast.IsBound());

	Multicast.AddDynamic(&First, &UFakeObject::OnInt);
	Multicast.AddUniqueDynamic(&First, &UFakeObject::OnInt);
	Multicast.AddDynamic(&First, &UFakeObject::OnOther);
	Multicast.AddDynamic(Second.Get(), &UFakeObject::OnInt);
	EXPECT_TRUE(Multicast.IsBound());
	EXPECT_TRUE(Multicast.IsAlreadyBound(&First, &UFakeObject::OnInt));
	EXPECT_FALSE(Multicast.IsAlreadyBound(Second.Get(), &UFakeObject::OnOther));

	Multicast.Broadcast(1);
	EXPECT_EQ(Log, (FCallLog{"A:1", "A:other1", "B:1"})) << "dynamic bindings run in the order they were added";

	Log.clear();
	Multicast.RemoveDynamic(&First, &UFakeObject::OnInt);
	EXPECT_FALSE(Multicast.IsAlreadyBound(&First, &UFakeObject::OnInt));
	Multicast.Broadcast(2);
	EXPECT_EQ(Log, (FCallLog{"A:other2", "B:2"}));

	Log.clear();
	Multicast.RemoveAll(&First);
	Multicast.Broadcast(3);
	EXPECT_EQ(Log, (FCallLog{"B:3"}));

	Log.clear();
	Second.Reset();
	EXPECT_FALSE(Multicast.IsBound());
	Multicast.Broadcast(4);
	EXPECT_TRUE(Log.empty());
}

TEST_F(UObjectDelegateTest, DynamicMulticastBroadcastsTheListAsItStood)
{
	FCallLog Log;
	UFakeObject First(Log, "A");
	UFakeObject Second(Log, "B");
	FOnTestDynamicMulticast Multicast;
	FOnTestDynamic SingleToSecond;
	SingleToSecond.BindDynamic(&Second, &UFakeObject::OnInt);
	First.OnCallHook = [&Multicast, &SingleToSecond]() { Multicast.AddUnique(SingleToSecond); };
	Multicast.AddDynamic(&First, &UFakeObject::OnInt);

	Multicast.Broadcast(1);
	EXPECT_EQ(Log, (FCallLog{"A:1"}));
	EXPECT_TRUE(Multicast.Contains(SingleToSecond));
	Multicast.Broadcast(2);
	EXPECT_EQ(Log, (FCallLog{"A:1", "A:2", "B:2"}));
}

// ---------------------------------------------------------------------------------------------------------------
// TFunction, TUniqueFunction and TFunctionRef

TEST(FunctionTest, TFunctionCopiesItsCallable)
{
	TFunction<int32(int32)> AddOffset = [Offset = 10](int32 Value) { return Value + Offset; };
	TFunction<int32(int32)> Copy = AddOffset;
	AddOffset = nullptr;
	EXPECT_TRUE(AddOffset == nullptr);
	EXPECT_FALSE(AddOffset);
	EXPECT_TRUE(Copy != nullptr);
	EXPECT_EQ(Copy(5), 15);

	int32 (*NullFunction)(int32) = nullptr;
	const TFunction<int32(int32)> FromNull = NullFunction;
	EXPECT_FALSE(FromNull);
	const TFunction<int32(int32)> FromFunction = &Triple;
	EXPECT_EQ(FromFunction(2), 6);

	int32 Calls = 0;
	TFunction<void()> DiscardsResult = [&Calls]() { return ++Calls; };
	DiscardsResult();
	DiscardsResult.Reset();
	EXPECT_FALSE(DiscardsResult);
	EXPECT_EQ(Calls, 1);
}

TEST(FunctionTest, TUniqueFunctionTakesMoveOnlyCaptures)
{
	FCallLog Log;
	struct FOwned
	{
		explicit FOwned(FCallLog& InLog) : Log(InLog) {}
		~FOwned() { Log.push_back("destroyed"); }
		FCallLog& Log;
		int32 Value = 41;
	};

	TUniqueFunction<int32()> Function = [Owned = MakeUnique<FOwned>(Log)]() { return Owned->Value + 1; };
	EXPECT_EQ(Function(), 42);
	TUniqueFunction<int32()> Moved = MoveTemp(Function);
	EXPECT_FALSE(Function);
	EXPECT_EQ(Moved(), 42);
	EXPECT_TRUE(Log.empty());
	Moved.Reset();
	EXPECT_EQ(Log, (FCallLog{"destroyed"}));

	const TFunction<int32()> Copyable = []() { return 7; };
	TUniqueFunction<int32()> FromFunction = Copyable;
	EXPECT_EQ(FromFunction(), 7);
	TUniqueFunction<int32()> FromEmpty = TFunction<int32()>();
	EXPECT_FALSE(FromEmpty);
}

TEST(FunctionTest, TFunctionRefCallsWithoutOwning)
{
	auto Apply = [](TFunctionRef<int32(int32)> Function, int32 Value) { return Function(Value); };
	int32 Calls = 0;
	auto Counting = [&Calls](int32 Value)
	{
		++Calls;
		return Value * 10;
	};
	const TFunction<int32(int32)> Owning = [](int32 Value) { return Value - 1; };

	struct FCase
	{
		const char* Name;
		int32 Actual;
		int32 Expected;
	};
	const FCase Cases[] = {
		{"lambda", Apply(Counting, 2), 20},
		{"function", Apply(Triple, 2), 6},
		{"function pointer", Apply(&Triple, 3), 9},
		{"TFunction", Apply(Owning, 3), 2},
		{"temporary lambda", Apply([](int32 Value) { return -Value; }, 4), -4},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Actual, Case.Expected) << Case.Name;
	}
	EXPECT_EQ(Calls, 1);
}
